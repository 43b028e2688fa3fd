#pragma once
// Installs the oscilloscope's panel maker (the instrument has no panel without it).
namespace ModuleOscilloscopeQt {
void Installer();
}
