/*
 * Supplies CGrapheur with its container through a replaceable factory.
 */
#include "graphs/qt/ModuleGraphesQt.h"

#include "graphs/CGrapheur.h"
#include "graphs/qt/ConteneurGraphe.h"

namespace ModuleGraphesQt {

// Must run before the factory is used; each factory call allocates a new container.
void Installer() {
    CGrapheur::fabriqueConteneur = [](CGrapheur& g) -> IConteneurGraphe* { return new ConteneurGraphe(g); };
}

} // namespace ModuleGraphesQt
