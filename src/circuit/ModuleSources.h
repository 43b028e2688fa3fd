#pragma once
// What the sources and the active components share: the body of every source symbol
// (a circle between two leads, with the mark of the drawing norm and the arrow), the
// placing of a notation beside a symbol, the caution message of a refused edit, and
// the reading checks of their records.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Color.h"
#include "platform/Group2D.h"

class CLitteral;
class CObjectStream;
class CPosition;
class CStyleTexte2D;

namespace ModuleSources {

// Appends the body of a source symbol around the pixel anchor o at scale e, turned by
// alpha quarter turns: the circle, the leads, then for a voltage source the diameter
// along the leads ("normeEU") and the arrow beside the leads; for a current source the
// bar across the circle and the arrow on the first lead ("normeEU") or the arrow inside
// the circle ("normeUS"). Every arrow points toward the first terminal.
void DessinerCorpsSource(platform::Group2D& g, const CPosition& o, int32_t e, int32_t alpha, bool tension,
                         platform::Color couleur);

// Appends the notation text placed at o + position × e (pixels), its own alignment
// offset kept, lowered by dy pixels.
void DessinerNotation(platform::Group2D& g, const std::string& texte, CStyleTexte2D& style, platform::Color couleur,
                      bool gras, const CPosition& o, const CPosition& position, int32_t e, double dy);

// Shows a refused edit's message as a caution in the active document's message panel.
void AfficherAvertissement(const std::string& message);

// Reading checks: a literal read for a field must be there and of the kind the field
// holds; a pair of terminal numbers must be the two given numbers in either order.
bool LitteralAcceptable(const std::shared_ptr<CLitteral>& l, int32_t grandeur);
bool Permutation(int32_t a, int32_t b, int32_t x, int32_t y);

} // namespace ModuleSources

namespace ModuleSources {
// Appends the sine sign of an AC controlled source, one grid step in from its first
// terminal on the side away from its arrow, by the block's angle alone.
void AjouterSigneSinusCommande(platform::Group2D& g, const CPosition& ancrage, int32_t alpha, int32_t e,
                               platform::Color couleur);
} // namespace ModuleSources
