#include "editor/ModuleRessourcesEditeur.h"

namespace ModuleRessourcesEditeur {

QPixmap gImage(const std::string& nom) { return gFournisseurImages ? gFournisseurImages(nom) : QPixmap(); }

} // namespace ModuleRessourcesEditeur
