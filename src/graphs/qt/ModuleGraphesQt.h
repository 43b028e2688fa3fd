#pragma once
// Installs the graph panel as the panel of every graph instrument.
namespace ModuleGraphesQt {
void Installer();
}
