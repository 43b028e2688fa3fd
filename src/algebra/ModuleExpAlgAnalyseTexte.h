#pragma once
// Formula text to expression tree: the lexer cuts a typed formula into tokens (numbers,
// notations of the engine's current literal table, operators, parentheses, function
// names) and inserts the implicit products; the parser reduces the token list through
// the simplifying builders. Both run inside the engine-use bracket; a fault leaves its
// code in errExp and, for the lexer's faults, the character range of the fault in
// indexErreur1 and indexErreur2 (1-based).
#include <cstdint>
#include <string>

#include "algebra/CExpAlg.h"

namespace ModuleExpAlg {

// The tree of a formula text, or nullptr with errExp set to the reason. A formula
// whose powers and products would cost the builders more than a fixed budget of
// work or memory (about a tenth of a second, about fifty megabytes), priced over the
// whole text before each step is built, is refused with error 8, as is an exponent
// that is not a whole number from 0 to kExposantMax and a tree of more than
// kHauteurFormuleMax levels (half the engine's recursion budget, CDepassementPile).
PExpAlg ExpTexte(const std::string& texte);
inline constexpr int32_t kHauteurFormuleMax = 1000;
// The largest exponent a formula text may write: a whole number from 0 to this.
inline constexpr int32_t kExposantMax = 1000;

// ---------------------------------------------------------------- the lexer
// Fills listeSymboles from the text; errExp := 1, or an error code with its range.
void AnalyseLexicale(const std::string& texte);
// "+" 1, "-" 2, "*" 3, "/" 4, "^" 5; `code` is left alone when false.
bool EstUneOperation(const std::string& c, int32_t& code);
// A function name (case ignored) and its operator code, 6 to 13.
bool EstUneFonction(const std::string& nom, int32_t& code);
// Read one identifier or number at the start of `reste` and append its token.
// `longueur` receives the characters read, or the length of the error range.
bool AnalyseIdentificateur(const std::string& reste, int32_t& longueur);
bool AnalyseNombre(const std::string& reste, int32_t& longueur);
// The lexer's number automaton, which whatever shows or checks a formula text cuts its
// numbers with: the state after the character c read in state `etat` (1 the integer
// part, 2 just after the separator "." or ",", 3 the decimal part, 4 just after the e
// or E, 5 just after the exponent's sign, 6 the exponent's digits); 0 when c is not
// part of the number, -1 when the number is badly written there.
int gEtatNombreSuivant(int etat, char32_t c);

// ---------------------------------------------------------------- the parser
// Reduces the whole token list to one operand; errExp tells the outcome.
void AnalyseSyntaxique();
// Positions (from 1) of an innermost pair of parentheses of the token list.
bool SousListeEntreParentheses(int32_t& ouvrante, int32_t& fermante);
// Reduces the tokens from `premier` to `dernier` to one operand at `premier`.
bool AnalyseSousListe(int32_t premier, int32_t dernier);

} // namespace ModuleExpAlg
