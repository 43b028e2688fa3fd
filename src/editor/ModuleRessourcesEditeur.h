#pragma once
// The application's pictures as the editors see them. The pictures belong to the
// application layer, above the editors: the application installs the provider at
// start-up, and the editors ask for a picture by its resource name. Without a
// provider, or for an unknown name, the answer is a null pixmap (a palette button
// then shows its tool number).
#include <QPixmap>

#include <functional>
#include <string>

namespace ModuleRessourcesEditeur {

inline std::function<QPixmap(const std::string& nom)> gFournisseurImages;

QPixmap gImage(const std::string& nom);

} // namespace ModuleRessourcesEditeur
