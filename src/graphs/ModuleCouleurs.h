#pragma once
// The system's predefined colour table, handed out by number, and darkened copies of
// pictures.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Color.h"

namespace platform {
class Picture;
}

namespace ModuleCouleurs {

// Entry 0 is black; InitialisationModuleCouleurs appends the 24 others.
extern std::vector<platform::Color> gCouleurPredefinie;

// Fills the table (again from entry 0 when called twice).
void InitialisationModuleCouleurs();
// The entry n modulo the table's count (n of 0 or more; a negative n counts as its
// absolute value).
platform::Color gCouleurNumero(int32_t n);
// A new picture: the given one with every channel v made trunc(v × (1 − |f|)), |f|
// capped at 1; a transparent picture keeps its 255 channels. nullptr for nullptr.
std::shared_ptr<platform::Picture> gImageFoncee(const std::shared_ptr<platform::Picture>& image, double facteur);

} // namespace ModuleCouleurs
