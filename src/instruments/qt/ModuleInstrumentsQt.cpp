/*
 * Registers one maker with CDescripteurFiltre and one with CGrapheurBode; each builds a new panel
 * on the instrument passed to it and hands it back through its interface as a raw pointer.
 */
#include "instruments/qt/ModuleInstrumentsQt.h"

#include "instruments/CDescripteurFiltre.h"
#include "instruments/CGrapheurBode.h"
#include "instruments/qt/ConteneurDescriptionFiltre.h"
#include "instruments/qt/ConteneurGrapheBode.h"

namespace ModuleInstrumentsQt {

void Installer() {
    CDescripteurFiltre::fabriqueConteneur = [](CDescripteurFiltre& d) -> IConteneurDescriptionFiltre* {
        return new ConteneurDescriptionFiltre(d);
    };
    CGrapheurBode::fabriqueConteneurBode = [](CGrapheurBode& g) -> IConteneurGraphe* {
        return new ConteneurGrapheBode(g);
    };
}

} // namespace ModuleInstrumentsQt
