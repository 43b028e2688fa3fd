/*
 * Registers with COscilloscope a maker that builds a new ConteneurOscilloscope on the instrument
 * passed to it.
 */
#include "instruments/qt/ModuleOscilloscopeQt.h"

#include "instruments/COscilloscope.h"
#include "instruments/qt/ConteneurOscilloscope.h"

namespace ModuleOscilloscopeQt {

void Installer() {
    COscilloscope::fabriqueConteneur = [](COscilloscope& o) -> IConteneurOscilloscope* {
        return new ConteneurOscilloscope(o);
    };
}

} // namespace ModuleOscilloscopeQt
