#pragma once
// Installs the panels of the equation checker and of the formula definitions, and
// the typesetting of the definition records.
namespace ModuleEquationsQt {
void Installer();
}
