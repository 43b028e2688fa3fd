#pragma once
// The application's pictures and cursors as the editors see them. The pictures belong to the
// application layer, above the editors: the application installs the provider at
// start-up, and the editors ask for a picture by its resource name. Without a
// provider, or for an unknown name, the answer is a null pixmap (a palette button
// then shows its tool number).
#include <QCursor>
#include <QPixmap>

#include <functional>
#include <optional>
#include <string>

namespace ModuleRessourcesEditeur {

inline std::function<QPixmap(const std::string& nom)> gFournisseurImages;

QPixmap gImage(const std::string& nom);

// The application's mouse cursors by their resource id (168 to 172), drawn by the
// application layer, which installs the provider with the pictures'. Nothing without
// a provider or for an unknown id.
inline std::function<std::optional<QCursor>(int id)> gFournisseurCurseurs;

std::optional<QCursor> gCurseur(int id);

} // namespace ModuleRessourcesEditeur
