/*
 * Cuts a formula text into pieces and builds the search and the renaming of notations on that one
 * cut, so that both agree on what a name is. The functions that take a string first decode it to
 * code points, because pieces hold code point positions, and Extrait turns a piece back into
 * UTF-8. Renaming joins all the pieces again in order, so it relies on a cut without gap or
 * overlap.
 */
#include "algebra/ModuleExpAlgNotationsTexte.h"

#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgAnalyseTexte.h"
#include "platform/Cede.h"
#include "platform/Texte.h"

namespace ModuleExpAlg {

namespace {

using Texte32 = std::vector<char32_t>;

bool Lettre(char32_t c) { return EstUneLettre(platform::EncodeUtf8(c)); }
bool Chiffre(char32_t c) { return c >= U'0' && c <= U'9'; }

// The piece must come from this same t: its bounds are used unchecked.
std::string Extrait(const Texte32& t, const MorceauTexteFormule& m) {
    return platform::FromCodePoints(Texte32(t.begin() + static_cast<std::ptrdiff_t>(m.debut),
                                            t.begin() + static_cast<std::ptrdiff_t>(m.debut + m.longueur)));
}

} // namespace

std::vector<MorceauTexteFormule> gMorceauxTexteFormule(const Texte32& t) {
    std::vector<MorceauTexteFormule> morceaux;
    size_t i = 0;
    while (i < t.size()) {
        MorceauTexteFormule m;
        m.debut = i;
        if (Lettre(t[i])) {
            // A name runs over letters and digits, as the reader's identifiers do.
            size_t fin = i + 1;
            while (fin < t.size() && (Lettre(t[fin]) || Chiffre(t[fin]))) ++fin;
            m.longueur = fin - i;
            int32_t code = 0;
            // Extrait reads m.longueur, so the length has to be set before this call.
            m.genre = EstUneFonction(Extrait(t, m), code) ? MorceauTexteFormule::kFonction : MorceauTexteFormule::kNom;
        } else if (Chiffre(t[i])) {
            // A number runs as far as the reader's automaton takes it; a badly written
            // one ends before the character the automaton refuses.
            int etat = 1;
            // The first digit is taken without asking the automaton, which goes on from state 1;
            // "2e1" thus gives one piece of length 3.
            size_t fin = i + 1;
            while (fin < t.size()) {
                const int suivant = gEtatNombreSuivant(etat, t[fin]);
                if (suivant <= 0) break;
                etat = suivant;
                ++fin;
            }
            m.genre = MorceauTexteFormule::kNombre;
            m.longueur = fin - i;
            m.etatFinal = etat;
        } else {
            m.genre = MorceauTexteFormule::kAutre;
            m.longueur = 1;
        }
        // Every branch gives a length of at least 1, so the loop always advances.
        i += m.longueur;
        morceaux.push_back(m);
        platform::Cede();
    }
    return morceaux;
}

std::vector<std::string> gNotationsDuTexte(const std::string& texte) {
    const Texte32 t = platform::CodePoints(texte);
    std::vector<std::string> noms;
    for (const auto& m : gMorceauxTexteFormule(t))
        if (m.genre == MorceauTexteFormule::kNom) noms.push_back(Extrait(t, m));
    return noms;
}

bool gTexteNommeLaNotation(const std::string& texte, const std::string& notation) {
    for (const auto& n : gNotationsDuTexte(texte))
        if (platform::TexteEgal(n, notation)) return true;
    return false;
}

std::string gRenommerNotationDansTexte(const std::string& texte, const std::string& ancienne,
                                       const std::string& nouvelle) {
    // Beyond this point n.front() needs a new name with a first character.
    if (ancienne.empty() || nouvelle.empty()) return texte;
    const Texte32 t = platform::CodePoints(texte);
    const Texte32 n = platform::CodePoints(nouvelle);
    const auto morceaux = gMorceauxTexteFormule(t);
    std::string resultat;
    bool renomme = false;
    for (size_t k = 0; k < morceaux.size(); ++k) {
        const auto& m = morceaux[k];
        const std::string piece = Extrait(t, m);
        // A function name is copied as it is, even when it equals the old notation.
        if (m.genre != MorceauTexteFormule::kNom || !platform::TexteEgal(piece, ancienne)) {
            resultat += piece;
            continue;
        }
        // A number just before would read the new name's first letter as its own.
        if (k > 0 && morceaux[k - 1].genre == MorceauTexteFormule::kNombre &&
            gEtatNombreSuivant(morceaux[k - 1].etatFinal, n.front()) > 0)
            resultat += " ";
        // Renaming x to e1 in "2x+x" gives "2 e1+e1". In "2 x" the piece before the name is the
        // blank, not the number, so no second blank is added.
        resultat += nouvelle;
        renomme = true;
    }
    // Without a match the caller gets its own text back, not one rebuilt from code points.
    return renomme ? resultat : texte;
}

} // namespace ModuleExpAlg
