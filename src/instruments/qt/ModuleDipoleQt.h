#pragma once
// Installs the equivalent-dipole panel as the panel of both modellers.
namespace ModuleDipoleQt {
void Installer();
}
