#include "algebra/ModuleExpAlgAnalyseTexte.h"

#include <algorithm>
#include <utility>
#include <cmath>
#include <vector>

#include "algebra/CDepassementPile.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "algebra/ModuleExpAlgPrixFormule.h"
#include "platform/Cede.h"
#include "platform/Texte.h"

namespace ModuleExpAlg {

namespace {

using namespace ModuleExpAlgPrixFormule;

// Token kinds (NatureExpAlg) and operators (OperateurExpAlg) the lexer and parser use.
constexpr int32_t kNombre = NatureExpAlg::kNombre;
constexpr int32_t kLitteral = NatureExpAlg::kLitteral;
constexpr int32_t kOperation = NatureExpAlg::kOperation;
constexpr int32_t kOuvrante = NatureExpAlg::kParentheseOuvrante;
constexpr int32_t kFermante = NatureExpAlg::kParentheseFermante;
constexpr int32_t kOperateur = NatureExpAlg::kOperateurBinaire;
constexpr int32_t kFonction = NatureExpAlg::kNomFonction;

using Texte32 = std::vector<char32_t>;

std::string Car(char32_t c) { return platform::EncodeUtf8(c); }

// Token at a position from 1.
PExpAlg& Jeton(int32_t k) { return listeSymboles[static_cast<size_t>(k - 1)]; }
int32_t NombreJetons() { return static_cast<int32_t>(listeSymboles.size()); }
void Supprimer(int32_t k) { listeSymboles.erase(listeSymboles.begin() + (k - 1)); }
void Inserer(int32_t k, PExpAlg jeton) {
    listeSymboles.insert(listeSymboles.begin() + (k - 1), std::move(jeton));
}

bool EstOperande(const PExpAlg& j) {
    return j && (j->nature == kNombre || j->nature == kLitteral || j->nature == kOperation);
}
bool EstOperateur(const PExpAlg& j, int32_t code) {
    return j && j->nature == kOperateur && j->operateur == code;
}

void AjouterJeton(int32_t nature, int32_t operateur) {
    listeSymboles.push_back(NouveauNoeud(nature, operateur));
}

bool EstLettre(char32_t c) { return EstUneLettre(Car(c)); }
bool EstChiffre(char32_t c) { return c >= '0' && c <= '9'; }

// Identifier at `debut` (0-based) of the text.
bool Identificateur(const Texte32& t, size_t debut, int32_t& longueur) {
    size_t fin = debut;
    while (fin < t.size() && (EstLettre(t[fin]) || EstChiffre(t[fin]))) {
        ++fin;
        platform::Cede();
    }
    longueur = static_cast<int32_t>(fin - debut);
    std::string nom = platform::FromCodePoints(Texte32(t.begin() + static_cast<std::ptrdiff_t>(debut),
                                                       t.begin() + static_cast<std::ptrdiff_t>(fin)));
    int32_t code = 0;
    if (EstUneFonction(nom, code)) {
        AjouterJeton(kFonction, code);
        return true;
    }
    if (gLitteraux && gLitteraux->Contient(nom)) {
        AjouterJeton(kLitteral, 0);
        listeSymboles.back()->litteral = gLitteraux->GetLitteral(nom);
        return true;
    }
    errExp = 4;
    return false;
}

} // namespace

int gEtatNombreSuivant(int etat, char32_t c) {
    const bool chiffre = EstChiffre(c);
    const bool separateur = c == U'.' || c == U',';
    const bool e = c == U'e' || c == U'E';
    const bool signe = c == U'+' || c == U'-';
    switch (etat) {
    case 1: return chiffre ? 1 : separateur ? 2 : e ? 4 : 0;
    case 2: return chiffre ? 3 : -1;
    case 3: return chiffre ? 3 : separateur ? -1 : e ? 4 : 0;
    case 4: return chiffre ? 6 : signe ? 5 : -1;
    case 5: return chiffre ? 6 : -1;
    default: return chiffre ? 6 : 0;
    }
}

namespace {

// Number at `debut` (0-based) of the text, read by the automaton of its states:
// 1 integer part, 2 just after the separator, 3 decimal part, 4 just after "e",
// 5 just after the exponent sign, 6 exponent digits.
bool Nombre(const Texte32& t, size_t debut, int32_t& longueur) {
    int etat = 1;
    int32_t p = 1;
    for (;; ++p) {
        size_t i = debut + static_cast<size_t>(p - 1);
        char32_t c = i < t.size() ? t[i] : U'\0';
        const int suivant = gEtatNombreSuivant(etat, c);  // 0 end, -1 error
        platform::Cede();
        if (suivant == -1) {
            errExp = 18;
            longueur = p;
            return false;
        }
        if (suivant == 0) break;
        etat = suivant;
    }
    longueur = p - 1;
    std::string texte;
    for (int32_t k = 0; k < longueur; ++k) {
        char32_t c = t[debut + static_cast<size_t>(k)];
        texte += c == U',' ? '.' : static_cast<char>(c);
    }
    double v = platform::Val(texte);
    if (std::isinf(v)) {
        errExp = 17;
        return false;
    }
    AjouterJeton(kNombre, 0);
    listeSymboles.back()->nombre = v;
    return true;
}

void Lexique(const Texte32& t) {
    indexErreur1 = 0;
    indexErreur2 = 0;
    const int32_t n = static_cast<int32_t>(t.size());
    int32_t profondeur = 0;
    if (n == 0) {
        errExp = 13;
        return;
    }
    int32_t i = 0;
    char32_t c = 0;
    do {
        ++i;
        c = t[static_cast<size_t>(i - 1)];
        int32_t code = 0;
        if (EstLettre(c) || EstChiffre(c)) {
            int32_t longueur = 0;
            bool lu = EstLettre(c) ? Identificateur(t, static_cast<size_t>(i - 1), longueur)
                                   : Nombre(t, static_cast<size_t>(i - 1), longueur);
            if (!lu) {
                indexErreur1 = i;
                indexErreur2 = i + longueur - 1;
                return;
            }
            i += longueur - 1;
        } else if (EstUneOperation(Car(c), code)) {
            AjouterJeton(kOperateur, code);
        } else if (c == U'(') {
            AjouterJeton(kOuvrante, 0);
            ++profondeur;
        } else if (c == U')') {
            if (--profondeur < 0) {
                errExp = 15;
                indexErreur1 = indexErreur2 = i;
                return;
            }
            AjouterJeton(kFermante, 0);
        } else if (c == U' ' || c == U'\r') {
            // a blank separates tokens
        } else {
            errExp = 14;
            indexErreur1 = indexErreur2 = i;
            return;
        }
        platform::Cede();
    } while (i < n && c != U'\r');

    if (profondeur > 0) {
        errExp = 16;
        indexErreur1 = 1;
        indexErreur2 = n;
        return;
    }

    // Implicit products: an operand or closing parenthesis followed by an operand,
    // an opening parenthesis or a function name.
    for (int32_t k = 1; k < NombreJetons(); ++k) {
        int32_t a = Jeton(k)->nature, b = Jeton(k + 1)->nature;
        if ((a == kNombre || a == kLitteral || a == kFermante) &&
            (b == kLitteral || b == kNombre || b == kOuvrante || b == kFonction)) {
            Inserer(k + 1, NouveauNoeud(kOperateur, OperateurExpAlg::kProduit));
            ++k;
        }
        platform::Cede();
    }
    errExp = 1;
}

// True when a number node of the tree holds an infinity or NaN.
bool ContientUnNombreNonFini(const CExpAlg& n) {
    CDepassementPile::Garde garde;
    if (n.nature == kNombre) return !std::isfinite(n.nombre);
    for (const auto& o : n.operande)
        if (o && ContientUnNombreNonFini(*o)) return true;
    return false;
}

// Puts a builder's result in place of the tokens from `gauche` to `droite`; false
// when the builder reported a fault. A folded number that is not finite is error 17
// wherever it stands in the result: the builders' own code 17 may have been reset by
// a number node made later in the same call (a doubled term, a squared factor).
bool Remplacer(int32_t gauche, int32_t droite, PExpAlg resultat) {
    if (errExp == 1 && resultat && ContientUnNombreNonFini(*resultat)) errExp = 17;
    if (errExp != 1) return false;
    if (!resultat) {
        errExp = 2;
        return false;
    }
    Jeton(gauche) = std::move(resultat);
    for (int32_t k = droite; k > gauche; --k) Supprimer(k);
    return true;
}

// After a reduction whose result stands at `position`: the tokens' nodes, less the
// `consommes` nodes of the tokens it replaced.
void Recompter(int32_t position, double consommes) {
    gRecompter(NombreDeNoeuds(*Jeton(position)) - consommes);
}

// Whether the binary operator at k, in the sub-list premier..dernier, has an operand
// on each side: error 22 when it stands at an end, 23 when a neighbour is not an
// operand.
bool OperandesDeChaqueCote(int32_t k, int32_t premier, int32_t dernier) {
    if (k == premier || k == dernier) {
        errExp = 22;
        return false;
    }
    if (!EstOperande(Jeton(k - 1)) || !EstOperande(Jeton(k + 1))) {
        errExp = 23;
        return false;
    }
    return true;
}

// Puts the result of the binary operator at k in place of it and its two operands,
// the sub-list ending at dernier shortening by two; false as Remplacer.
bool ReductionBinaire(int32_t k, int32_t& dernier, PExpAlg resultat) {
    if (!Remplacer(k - 1, k + 1, std::move(resultat))) return false;
    dernier -= 2;
    platform::Cede();
    return true;
}

} // namespace

bool EstUneOperation(const std::string& c, int32_t& code) {
    static const char* const operateurs[] = {"+", "-", "*", "/", "^"};
    for (int32_t k = 0; k < 5; ++k) {
        if (c == operateurs[k]) {
            code = k + 1;
            return true;
        }
    }
    return false;
}

bool EstUneFonction(const std::string& nom, int32_t& code) {
    for (int32_t k = OperateurExpAlg::kSin; k <= OperateurExpAlg::kAbs; ++k) {
        if (static_cast<size_t>(k) < texteOperateur.size() &&
            platform::TexteEgal(nom, texteOperateur[static_cast<size_t>(k)])) {
            code = k;
            return true;
        }
    }
    return false;
}

bool AnalyseIdentificateur(const std::string& reste, int32_t& longueur) {
    return Identificateur(platform::CodePoints(reste), 0, longueur);
}

bool AnalyseNombre(const std::string& reste, int32_t& longueur) {
    return Nombre(platform::CodePoints(reste), 0, longueur);
}

void AnalyseLexicale(const std::string& texte) { Lexique(platform::CodePoints(texte)); }

bool SousListeEntreParentheses(int32_t& ouvrante, int32_t& fermante) {
    if (NombreJetons() < 2) return false;
    for (int32_t f = 2; f <= NombreJetons(); ++f) {
        if (Jeton(f)->nature != kFermante) continue;
        for (int32_t o = f - 1; o >= 1; --o) {
            if (Jeton(o)->nature == kOuvrante) {
                ouvrante = o;
                fermante = f;
                return true;
            }
        }
        return false;
    }
    return false;
}

bool AnalyseSousListe(int32_t premier, int32_t dernier) {
    if (dernier < premier) {
        errExp = 21;
        return false;
    }
    if (premier == dernier) {
        if (EstOperande(Jeton(premier))) return true;
        errExp = 2;
        return false;
    }

    // Functions.
    for (int32_t k = premier; k <= dernier; ++k) {
        PExpAlg& f = Jeton(k);
        if (f->nature != kFonction) continue;
        if (k == dernier) {
            errExp = 19;
            return false;
        }
        const PExpAlg& argument = Jeton(k + 1);
        if (!EstOperande(argument)) {
            errExp = 20;
            return false;
        }
        if (argument->nature == kNombre) {
            if (f->operateur == OperateurExpAlg::kRacine && argument->nombre < 0) {
                errExp = 11;
                return false;
            }
            if (f->operateur == OperateurExpAlg::kLn && !(argument->nombre > 0)) {
                errExp = 12;
                return false;
            }
        }
        f->nature = kOperation;
        f->operande.push_back(argument);
        Supprimer(k + 1);
        --dernier;
        platform::Cede();
    }

    // Powers, from left to right.
    for (int32_t k = premier; k <= dernier;) {
        if (!EstOperateur(Jeton(k), OperateurExpAlg::kPuissance)) {
            ++k;
            continue;
        }
        if (k == premier || k == dernier) {
            errExp = 22;
            return false;
        }
        if (!EstOperande(Jeton(k - 1))) {
            errExp = 23;
            return false;
        }
        const PExpAlg& exposant = Jeton(k + 1);
        if (exposant->nature != kNombre || !(exposant->nombre >= 0) || exposant->nombre > kExposantMax ||
            exposant->nombre != std::round(exposant->nombre)) {
            errExp = 8;
            return false;
        }
        const double consommes = NombreDeNoeuds(*Jeton(k - 1)) + 2;
        if (!gPayer(PrixPuissance(*Jeton(k - 1), exposant->nombre))) return false;
        PExpAlg base = std::move(Jeton(k - 1)), puissance = std::move(Jeton(k + 1));
        if (!ReductionBinaire(k, dernier, ExpPuissance(std::move(base), std::move(puissance)))) return false;
        Recompter(k - 1, consommes);
    }

    // Products and quotients, from left to right.
    for (int32_t k = premier; k <= dernier;) {
        const bool produit = EstOperateur(Jeton(k), OperateurExpAlg::kProduit);
        const bool quotient = EstOperateur(Jeton(k), OperateurExpAlg::kInverse);
        if (!produit && !quotient) {
            ++k;
            continue;
        }
        if (!OperandesDeChaqueCote(k, premier, dernier)) return false;
        if (quotient && Jeton(k + 1)->nature == kNombre && Jeton(k + 1)->nombre == 0) {
            errExp = 7;
            return false;
        }
        const Forme fa = FormeDe(*Jeton(k - 1));
        Prix prix;
        if (produit) {
            prix = PrixProduit(fa, FormeDe(*Jeton(k + 1)));
        } else {
            const Prix inverse = PrixInverse(*Jeton(k + 1));
            prix = PrixProduit(fa, inverse.resultat);
            prix.travail += inverse.travail;
            prix.pic = std::max(prix.pic, inverse.pic);
        }
        const double consommes = fa.noeuds + NombreDeNoeuds(*Jeton(k + 1)) + 1;
        if (!gPayer(prix)) return false;
        PExpAlg a = std::move(Jeton(k - 1)), b = std::move(Jeton(k + 1));
        PExpAlg r = produit ? ExpProduit(std::move(a), std::move(b)) : ExpRapport(std::move(a), std::move(b));
        if (!ReductionBinaire(k, dernier, std::move(r))) return false;
        Recompter(k - 1, consommes);
    }

    // Sums and differences, from left to right; a leading minus reads as 0 - x.
    for (int32_t k = premier; k <= dernier;) {
        const bool somme = EstOperateur(Jeton(k), OperateurExpAlg::kSomme);
        const bool difference = EstOperateur(Jeton(k), OperateurExpAlg::kOpposee);
        if (!somme && !difference) {
            ++k;
            continue;
        }
        if (difference && k == premier) {
            PExpAlg zero = NouveauNoeud(kNombre, 0);
            Inserer(k, std::move(zero));
            ++k;
            ++dernier;
        }
        if (!OperandesDeChaqueCote(k, premier, dernier)) return false;
        const Forme fa = FormeDe(*Jeton(k - 1));
        const Forme fb = FormeDe(*Jeton(k + 1));
        if (!gPayer(PrixSomme(fa, fb, difference))) return false;
        PExpAlg a = std::move(Jeton(k - 1)), b = std::move(Jeton(k + 1));
        PExpAlg r = somme ? ExpSomme(std::move(a), std::move(b)) : ExpDifference(std::move(a), std::move(b));
        if (!ReductionBinaire(k, dernier, std::move(r))) return false;
        Recompter(k - 1, fa.noeuds + fb.noeuds + 1);
    }

    if (dernier == premier) return true;
    errExp = 2;
    return false;
}

void AnalyseSyntaxique() {
    gDebutFormule(NombreJetons());
    int32_t ouvrante = 0, fermante = 0;
    while (SousListeEntreParentheses(ouvrante, fermante)) {
        if (!AnalyseSousListe(ouvrante + 1, fermante - 1)) return;
        Supprimer(ouvrante + 2);
        Supprimer(ouvrante);
        platform::Cede();
    }
    AnalyseSousListe(1, NombreJetons());
}

static_assert(kHauteurFormuleMax <= CDepassementPile::kProfondeurMax / 2);

namespace {
// The number of levels of a tree, walked without recursion.
int32_t Hauteur(const CExpAlg& racine) {
    int32_t hauteur = 0;
    std::vector<std::pair<const CExpAlg*, int32_t>> aVoir{{&racine, 1}};
    while (!aVoir.empty()) {
        auto [n, niveau] = aVoir.back();
        aVoir.pop_back();
        hauteur = std::max(hauteur, niveau);
        for (const auto& o : n->operande)
            if (o) aVoir.push_back({o.get(), niveau + 1});
    }
    return hauteur;
}
} // namespace

PExpAlg ExpTexte(const std::string& texte) {
    listeSymboles.clear();
    AnalyseLexicale(texte);
    PExpAlg resultat;
    if (errExp == 1) {
        try {
            AnalyseSyntaxique();
        } catch (const CDepassementPile&) {
            // Nested too deep for the engine's walks: refused as too complex.
            errExp = 8;
        }
        if (errExp == 1 && !listeSymboles.empty()) resultat = listeSymboles.front();
        // Every later walk of the tree must stay within the budget, with room left for
        // the formulas it will be put in.
        if (resultat && Hauteur(*resultat) > kHauteurFormuleMax) errExp = 8;
    }
    listeSymboles.clear();
    return errExp == 1 ? resultat : nullptr;
}

} // namespace ModuleExpAlg
