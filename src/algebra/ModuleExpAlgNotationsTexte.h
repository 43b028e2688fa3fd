#pragma once
// The notations that a formula text names, found as the formula reader finds them: a
// name is a letter followed by letters and digits, a number is cut by the reader's own
// number automaton (so that the "e1" of "2e1" is an exponent, not a name), and a
// function name is no notation. A rename rewrites the whole names that equal the old
// notation (letter case ignored, as notations compare) and leaves every other
// character of the text as it was typed.
#include <cstdint>
#include <string>
#include <vector>

namespace ModuleExpAlg {

// One piece of a formula text, in code points from 0.
struct MorceauTexteFormule {
    enum Genre { kNom, kFonction, kNombre, kAutre };
    Genre genre = kAutre;
    size_t debut = 0;
    size_t longueur = 0;
    // For a number: the state of the number automaton after its last character.
    int etatFinal = 0;
};

// The pieces of the text, in order; every code point belongs to exactly one piece.
std::vector<MorceauTexteFormule> gMorceauxTexteFormule(const std::vector<char32_t>& texte);

// The names of the text that are not function names, in order, repeats included.
std::vector<std::string> gNotationsDuTexte(const std::string& texte);

// Whether the text names the notation (letter case ignored).
bool gTexteNommeLaNotation(const std::string& texte, const std::string& notation);

// The text with every name equal to `ancienne` (letter case ignored) written
// `nouvelle`. Where the new name would run into the number before it (a name beginning
// with e or E right after "2"), a blank keeps them apart, as the reader then reads the
// product the text meant.
std::string gRenommerNotationDansTexte(const std::string& texte, const std::string& ancienne,
                                       const std::string& nouvelle);

} // namespace ModuleExpAlg
