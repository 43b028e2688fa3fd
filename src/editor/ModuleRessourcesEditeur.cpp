/*
 * Forwards each request to the installed provider, tested first because calling an empty
 * std::function throws.
 */
#include "editor/ModuleRessourcesEditeur.h"

namespace ModuleRessourcesEditeur {

QPixmap gImage(const std::string& nom) { return gFournisseurImages ? gFournisseurImages(nom) : QPixmap(); }

std::optional<QCursor> gCurseur(int id) {
    return gFournisseurCurseurs ? gFournisseurCurseurs(id) : std::nullopt;
}

} // namespace ModuleRessourcesEditeur
