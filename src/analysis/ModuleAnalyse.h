#pragma once
// What the analysis layer gives the rest of the program besides its classes.

namespace ModuleAnalyse {

// Installs the analysis layer's maker of dipole models, through which the components
// build their models, and the maker of the sinusoidal chain of the resolution driver.
void EnregistrerClasses();

} // namespace ModuleAnalyse
