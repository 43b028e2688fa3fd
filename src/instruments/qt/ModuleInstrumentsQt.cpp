#include "instruments/qt/ModuleInstrumentsQt.h"

#include "instruments/CDescripteurFiltre.h"
#include "instruments/qt/ConteneurDescriptionFiltre.h"

namespace ModuleInstrumentsQt {

void Installer() {
    CDescripteurFiltre::fabriqueConteneur = [](CDescripteurFiltre& d) -> IConteneurDescriptionFiltre* {
        return new ConteneurDescriptionFiltre(d);
    };
}

} // namespace ModuleInstrumentsQt
