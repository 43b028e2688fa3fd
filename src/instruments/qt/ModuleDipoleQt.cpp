/*
 * Registers with CModeliseurDipole a maker that builds a new ConteneurDipoleEquivalent on the
 * modeller passed to it.
 */
#include "instruments/qt/ModuleDipoleQt.h"

#include "instruments/CModeliseurDipole.h"
#include "instruments/qt/ConteneurDipoleEquivalent.h"

namespace ModuleDipoleQt {

void Installer() {
    CModeliseurDipole::fabriqueConteneur = [](CModeliseurDipole& m) -> IConteneurDipole* {
        return new ConteneurDipoleEquivalent(m);
    };
}

} // namespace ModuleDipoleQt
