#pragma once
// Codes and characters shared by the formula typesetter and the formula editor.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Color.h"

namespace ModuleFormules2D {

// The kinds of formula items (the `type` of every CItemFormule2D).
namespace TypeItemFormule {
inline constexpr int32_t kAutre = 0;
inline constexpr int32_t kLettre = 1;
inline constexpr int32_t kChiffre = 2;
inline constexpr int32_t kOperateur = 3;
inline constexpr int32_t kParentheseOuvrante = 4;
inline constexpr int32_t kParentheseFermante = 5;
inline constexpr int32_t kSeparateurDecimal = 6;
inline constexpr int32_t kEspace = 7;
inline constexpr int32_t kFormule = 8;
inline constexpr int32_t kNumerateur = 9;
inline constexpr int32_t kDenominateur = 10;
inline constexpr int32_t kBase = 11;
inline constexpr int32_t kExposant = 12;
inline constexpr int32_t kRadicande = 13;
inline constexpr int32_t kFraction = 14;
inline constexpr int32_t kPuissance = 15;
inline constexpr int32_t kRacine = 16;
inline constexpr int32_t kBarreFraction = 17;
inline constexpr int32_t kSignePuissance = 18;
inline constexpr int32_t kSigneRacine = 19;
} // namespace TypeItemFormule

// The vertical placement of an item's text.
namespace PlacementItemFormule {
inline constexpr int32_t kNormal = 0;
inline constexpr int32_t kExposant = 1;
inline constexpr int32_t kIndice = 2;
} // namespace PlacementItemFormule

// Height of one formula line, in pixels.
inline constexpr int32_t kHauteurLigne = 15;

// The complex-notation marker, the root sign and the two caret-move characters of
// linear formula text.
inline const std::string kMarqueurNotationComplexe = "\u00A9";
inline const std::string kCaractereRacine = "\u221A";
inline constexpr char32_t kCaractereCurseurSuivant = 29;
inline constexpr char32_t kCaractereCurseurPrecedent = 28;

// The colour of a selected structure sign, and black.
inline constexpr platform::Color kCouleurSigneSelectionne = platform::Color(0x0A, 0x47, 0xFF);
inline constexpr platform::Color kNoir = platform::Color(0, 0, 0);

// The standard formula alphabet (built from the special characters in force).
std::string gAlphabet2DStandard();

// Where the name of a function (sin, cos, tan, atn, ln, exp, sqrt, abs, in any case)
// that ends a run of letters and digits begins, as the formula-text reader cuts the
// run (from its start, numbers and names one after the other, the last a name): its
// position from 0 in the run, -1 when the run ends with no function's name. The
// reader applies that function to the operand after it: 2ln, as 2 ln, ends with one
// (from 1); Rln and ln2 are names, and 2eln is no number.
int32_t gDebutFonctionFinale(const std::vector<char32_t>& mot);

// Whether the reader takes the character into a name or a number: a letter or a digit.
bool gDansUnMot(char32_t c);

} // namespace ModuleFormules2D
