#pragma once
// A paragraph cut into full lines ahead of its layout, for texts the program writes
// itself (the help): each line begins at a word and takes every word that fits the
// width, and the lines are joined by line ends. Laid out at that width and format, the
// text then shows exactly these lines: the framer keeps a line that fits whole, where
// its own breaking would open the next line with the blank it broke at.
#include <cstdint>
#include <string>

class CFormatTexte;

namespace ModuleLignesPleines {

// The paragraph with a line end in place of each blank that ends a full line, and the
// other blanks of that run dropped. Line ends already in the text stay. A word wider
// than the room stands alone on its line (the framer then cuts it); a format that the
// framer refuses at that width gives the text back as it was.
std::string TexteEnLignesPleines(const std::string& paragraphe, int32_t largeur, const CFormatTexte& format);

} // namespace ModuleLignesPleines
