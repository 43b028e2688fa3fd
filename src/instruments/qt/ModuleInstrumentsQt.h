#pragma once
// Installs the panel makers of the frequency-response instruments.
namespace ModuleInstrumentsQt {
void Installer();
}
