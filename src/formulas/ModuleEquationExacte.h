#pragma once
// Whether the two sides of a typed equation are exactly equal, decided on exact
// rational fractions read from the typed text itself: every number is read as the
// decimal it was typed as (0.1 is 1/10), so that 0.1 R + 0.2 R = 0.3 R holds, which
// the engine's canonical trees, built with floating-point coefficients, cannot
// tell. The checker's identity and compatibility tests ask it first and keep the
// engine's answer for what it does not cover.
#include <cstdint>
#include <string>

class CEquationLectures;

namespace ModuleEquationExacte {

// What the exact readings answer beside 1 (the difference is 0) and 0 (it is not): a
// side divides by an expression that is 0.
inline constexpr int32_t kDivisionParZero = -2;

// 1 when left minus right is exactly 0, 0 when it is not, kDivisionParZero when a side
// divides by an expression that is exactly 0 (with `avecFractions`, by quantities of
// the running state that are 0 whatever the values; with `ac`, once j^2 = -1, as
// j*j + 1 is), -1 when the texts hold a shape
// this reading does not cover (a function, a power whose exponent is not a whole
// constant from 0 to 1000, a literal outside the current table) or a text that the
// engine's grammar refuses. A text is read as the
// engine reads it: powers group from the left, a minus sign only opens a text or a
// parenthesis. With `avecFractions`, every literal that carries a result fraction (a
// quantity solved in the running circuit state) stands for that fraction; with `ac`,
// j^2 = -1. With `lectures`, the result fractions are taken from the check's readings,
// converted once for all the texts it reads, and with `telleQuelle` too an AC reading
// kept exact as its exact fraction (CEquationLectures::FractionExacte: for a text that
// gDifferenceAuPoint read as kNulleAuPoint only). Runs inside the engine-use bracket;
// the engine's error code is left at 1.
int32_t gDifferenceNulle(const std::string& gauche, const std::string& droite, bool avecFractions, bool ac,
                         CEquationLectures* lectures = nullptr, bool telleQuelle = false);

// Left minus right, every literal that carries a result fraction standing for it, at
// the point of `lectures`, read with the grammar and the pieces of gDifferenceNulle:
inline constexpr int32_t kNonNulleAuPoint = 1;  // not 0 there: gDifferenceNulle gives 0
inline constexpr int32_t kNulleAuPoint = 0;     // 0 there, every piece and divisor with a value not 0
inline constexpr int32_t kIndecise = -1;        // a piece or a divisor without a value there: nothing told
// A fraction that is 0 has the value 0 at every point where its pieces have one, so a
// value not 0 rules the text out exactly.
int32_t gDifferenceAuPoint(const std::string& gauche, const std::string& droite, CEquationLectures& lectures);

// The same for an equation of constants only, each literal read as its value (its
// shortest decimal spelling), and one that carries a result fraction (a definition) as
// that fraction's exact value at those values, not as the double it was rounded to;
// with `ac`, j stays the imaginary unit and a source is its modulus. kDivisionParZero
// for a division by 0, which the caller reports; -1 too for a difference that is not
// exactly 0 over a fraction whose coefficients were rounded to doubles (0.1, 1/3),
// which only a test within their digits can tell.
int32_t gValeurDifferenceNulle(const std::string& gauche, const std::string& droite, bool ac);

} // namespace ModuleEquationExacte
