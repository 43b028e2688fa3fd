#include "algebra/ModuleExpAlgAnalyseTexte.h"

#include <algorithm>
#include <utility>
#include <cmath>
#include <vector>

#include "algebra/CDepassementPile.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "platform/Cede.h"
#include "platform/Texte.h"

namespace ModuleExpAlg {

namespace {

// Token kinds (NatureExpAlg) and operators (OperateurExpAlg) the lexer and parser use.
constexpr int32_t kNombre = NatureExpAlg::kNombre;
constexpr int32_t kLitteral = NatureExpAlg::kLitteral;
constexpr int32_t kOperation = NatureExpAlg::kOperation;
constexpr int32_t kOuvrante = NatureExpAlg::kParentheseOuvrante;
constexpr int32_t kFermante = NatureExpAlg::kParentheseFermante;
constexpr int32_t kOperateur = NatureExpAlg::kOperateurBinaire;
constexpr int32_t kFonction = NatureExpAlg::kNomFonction;

// Largest exponent a formula text may write: a whole number from 0 to this.
constexpr double kExposantMax = 1000;

// ------------------------------------------------------- the price of a formula
//
// The builders expand every power and every product of sums, and gather the terms
// of each sum they make: a short typed text can ask for millions of terms. Before each
// reduction the parser prices the builder's work from the operands it is about to
// give (their terms and nodes), adds it to the work of the formula so far, and
// refuses the formula with error 8, like an unacceptable exponent, when the whole
// work or the nodes alive at once would pass the budget. The prices are upper bounds
// that follow the builders' own steps: a product of two sums makes every product of
// their terms, then orders and gathers them in one sum (binary insertion into the
// operand array, neighbours compared, like terms removed); a power of a sum is the
// product of its copies from the left, each partial result having at most the number
// of monomials of its degree in the terms of the base.
//
// Work is counted in units of about a nanosecond of a current desktop machine, so
// that no formula keeps the window busy for more than about a tenth of a second;
// nodes of about a hundred bytes each, so that one formula never takes more than
// about fifty megabytes.
constexpr double kTravailMax = 8.0e7;
constexpr double kNoeudsMax = 5.0e5;
// Unit costs: a node read, copied or compared; an operand moved in an operand array.
constexpr double kParNoeud = 13.0;
constexpr double kParDeplacement = 1.1;

// A count beyond every budget, kept finite so that no price becomes NaN.
constexpr double kHorsBudget = 1e30;

// What the price of a builder call needs to know of a tree.
struct Forme {
    double termes = 1;       // terms of a top sum, else 1
    double noeuds = 1;       // nodes of the whole tree
    double noeudsTerme = 1;  // nodes of its largest term (the tree itself when not a sum)
    // Nodes of the largest monomial that its terms' distinct factors can make: a number
    // times each factor to some power, or to the inverse of some power.
    double noeudsMonome = 1;
    bool somme = false;
    // Inverses of sums among the factors of one term (at most), and the shape of the
    // largest of those sums. Two such factors that meet in a product of monomials are
    // gathered into the inverse of a power of the sum, which the power builder expands.
    double inverses = 0;
    double invTermes = 1;
    double invNoeudsTerme = 1;
    double invMonome = 1;
};

// The sum under the largest inverse of a sum of f.
Forme SommeInverse(const Forme& f) {
    Forme s;
    s.somme = f.invTermes > 1;
    s.termes = f.invTermes;
    s.noeudsTerme = f.invNoeudsTerme;
    s.noeuds = f.invTermes * f.invNoeudsTerme + 1;
    s.noeudsMonome = f.invMonome;
    return s;
}

void MettreInverse(Forme& f, double inverses, const Forme& somme) {
    f.inverses = inverses;
    f.invTermes = somme.termes;
    f.invNoeudsTerme = somme.noeudsTerme;
    f.invMonome = somme.noeudsMonome;
}

struct Prix {
    double travail = 0;  // work of the call
    double pic = 0;      // nodes alive at once during the call, besides the other tokens
    Forme resultat;      // upper bounds on the shape of the result
};

double Log2(double x) { return std::log2(x + 2); }

double NombreDeNoeuds(const CExpAlg& e) {
    CDepassementPile::Garde garde;
    double n = 1;
    for (const auto& o : e.operande)
        if (o) n += NombreDeNoeuds(*o);
    return n;
}

// The bound of Forme::noeudsMonome for the terms of a sum, from its distinct factors
// (told apart up to a number of them, beyond which every factor counts).
double NoeudsMonome(const CExpAlg& somme) {
    constexpr size_t kFacteursDistinctsMax = 64;
    std::vector<const CExpAlg*> vus;
    double noeuds = 2;
    double tous = 2;
    bool distincts = true;
    auto ajouter = [&](const CExpAlg& facteur) {
        if (facteur.nature == kNombre) return;
        // The base of a power, or of the power under an inverse.
        const CExpAlg* base = &facteur;
        if (base->EstOperation(OperateurExpAlg::kInverse) && !base->operande.empty()) base = base->operande[0].get();
        if (base->EstOperation(OperateurExpAlg::kPuissance) && !base->operande.empty()) base = base->operande[0].get();
        const double n = NombreDeNoeuds(*base) + 4;
        tous += n;
        if (!distincts) return;
        for (const CExpAlg* v : vus)
            if (v->EstIdentiqueA(*base)) return;
        if (vus.size() == kFacteursDistinctsMax) {
            distincts = false;
            return;
        }
        vus.push_back(base);
        noeuds += n;
    };
    for (const auto& terme : somme.operande) {
        const CExpAlg& u = terme->EstOperation(OperateurExpAlg::kOpposee) && !terme->operande.empty()
                               ? *terme->operande[0]
                               : *terme;
        if (u.EstOperation(OperateurExpAlg::kProduit)) {
            for (const auto& f : u.operande) ajouter(*f);
        } else {
            ajouter(u);
        }
    }
    return distincts ? noeuds : tous;
}

Forme FormeDe(const CExpAlg& e);

// Records in f the inverses of sums among the factors of the term t.
void InversesDuTerme(Forme& f, const CExpAlg& t) {
    double compte = 0;
    auto voir = [&](const CExpAlg& facteur) {
        if (!facteur.EstOperation(OperateurExpAlg::kInverse) || facteur.operande.empty() ||
            !facteur.operande[0]->EstOperation(OperateurExpAlg::kSomme))
            return;
        ++compte;
        const Forme somme = FormeDe(*facteur.operande[0]);
        if (somme.noeuds > SommeInverse(f).noeuds || f.inverses == 0)
            MettreInverse(f, f.inverses, somme);
    };
    const CExpAlg& u = t.EstOperation(OperateurExpAlg::kOpposee) && !t.operande.empty() ? *t.operande[0] : t;
    if (u.EstOperation(OperateurExpAlg::kProduit)) {
        for (const auto& facteur : u.operande) voir(*facteur);
    } else {
        voir(u);
    }
    f.inverses = std::max(f.inverses, compte);
}

Forme FormeDe(const CExpAlg& e) {
    CDepassementPile::Garde garde;
    Forme f;
    if (e.EstOperation(OperateurExpAlg::kSomme)) {
        f.somme = true;
        f.termes = e.NombreOperandes();
        f.noeudsTerme = 0;
        for (const auto& o : e.operande) {
            const double n = o ? NombreDeNoeuds(*o) : 1;
            f.noeuds += n;
            f.noeudsTerme = std::max(f.noeudsTerme, n);
            if (o) InversesDuTerme(f, *o);
        }
        f.noeudsMonome = std::max(f.noeudsTerme, NoeudsMonome(e));
    } else {
        f.noeuds = NombreDeNoeuds(e);
        f.noeudsTerme = f.noeuds;
        f.noeudsMonome = f.noeuds + 4;
        InversesDuTerme(f, e);
    }
    return f;
}

// The shape of the sum s to the whole power j: at most the monomials of degree j in
// its terms, each at most the size of its largest monomial.
Forme PuissanceDeSomme(const Forme& s, double j) {
    if (!s.somme || j <= 1) return s;
    double binome = 1;
    double puissance = 1;
    for (double k = 1; k <= j; ++k) {
        binome = binome * (k + s.termes - 1) / k;
        puissance *= s.termes;
        // Far beyond any budget: no need to count further.
        if (std::min(binome, puissance) * s.noeudsTerme > kNoeudsMax) {
            binome = puissance = kHorsBudget;
            break;
        }
    }
    const double w = std::min(j * (s.noeudsTerme + 2), s.noeudsMonome);
    Forme r;
    r.somme = true;
    r.termes = std::min(binome, puissance);
    r.noeudsTerme = w;
    r.noeuds = r.termes * w + 1;
    r.noeudsMonome = s.noeudsMonome;
    return r;
}

Forme NonSomme(double noeuds) {
    Forme f;
    f.noeuds = f.noeudsTerme = noeuds;
    f.noeudsMonome = noeuds + 4;
    return f;
}

Forme SommeDe(double termes, double noeudsTerme, double noeudsMonome) {
    if (termes <= 1) return NonSomme(noeudsTerme);
    Forme f;
    f.termes = termes;
    f.noeuds = termes * noeudsTerme + 1;
    f.noeudsTerme = noeudsTerme;
    f.noeudsMonome = noeudsMonome;
    f.somme = true;
    return f;
}

// `nouveaux` terms of `noeuds` nodes ordered into a sum that ends with `total` terms:
// each goes in by bisection and moves the operands after it, the gathering pass
// compares neighbours and each like term removed moves the operands after it.
double PrixRangement(double nouveaux, double total, double noeuds) {
    return nouveaux * Log2(total) * noeuds * kParNoeud + 2 * nouveaux * total * kParDeplacement +
           total * noeuds * kParNoeud;
}

// The product of two monomials: their factors copied, ordered and gathered.
double PrixMonomes(double noeuds) { return noeuds * Log2(noeuds) * kParNoeud; }

// ExpProduit of trees of shapes a and b.
Prix PrixProduit(const Forme& a, const Forme& b) {
    Prix p;
    // Inverses of sums on both sides: each product of monomials may square the
    // larger sum, and its terms then hold that square.
    double carre = 0;
    double croissance = 0;
    Forme inverse;
    double inverses = std::max(a.inverses, b.inverses);
    if (a.inverses > 0 || b.inverses > 0) {
        const Forme sa = SommeInverse(a);
        const Forme sb = SommeInverse(b);
        inverse = a.inverses > 0 && (b.inverses == 0 || sa.noeuds >= sb.noeuds) ? sa : sb;
    }
    if (a.inverses > 0 && b.inverses > 0) {
        const Prix q = PrixProduit(inverse, inverse);
        carre = std::min(a.inverses, b.inverses) * q.travail;
        croissance = std::min(a.inverses, b.inverses) * q.resultat.noeuds;
        inverse = q.resultat;
    }
    if (!a.somme && !b.somme) {
        p.travail = PrixMonomes(a.noeuds + b.noeuds) + carre;
        p.resultat = NonSomme(a.noeuds + b.noeuds + 4 + croissance);
        p.pic = p.resultat.noeuds;
    } else {
        const double n = a.termes * b.termes;
        const double monome = a.noeudsMonome + b.noeudsMonome + croissance;
        const double w = std::min(a.noeudsTerme + b.noeudsTerme + 4 + croissance, monome);
        p.travail = n * (PrixMonomes(a.noeudsTerme + b.noeudsTerme) + carre) + PrixRangement(n, n, w);
        p.resultat = SommeDe(n, w, monome);
        p.pic = p.resultat.noeuds + a.noeuds + b.noeuds;
    }
    if (inverses > 0) MettreInverse(p.resultat, inverses, inverse);
    return p;
}

// The product of `suivant` into the running product `r` of a chain of builder calls.
void Enchainer(Prix& r, const Prix& suivant, bool premier) {
    r.travail += suivant.travail;
    r.pic = std::max(r.pic, suivant.pic);
    if (premier) {
        r.resultat = suivant.resultat;
        return;
    }
    const Prix m = PrixProduit(r.resultat, suivant.resultat);
    r.travail += m.travail;
    r.pic = std::max(r.pic, m.pic);
    r.resultat = m.resultat;
}

// ExpPuissance of a sum of shape f to the whole exponent n (2 or more): n - 1 products
// from the left, the k-th of a partial result with the k-th power's terms.
Prix PrixPuissanceSomme(const Forme& f, double n) {
    Prix p;
    const double t = f.termes;
    const double w1 = f.noeudsTerme;
    // A monomial never has more nodes than a number times every distinct factor of
    // the base to some power.
    double wMax = f.noeudsMonome;
    // Terms holding inverses of a sum S: at the k-th product they may hold the
    // inverse of S^k, squared from S^(k/2) in a product of two monomials.
    const Forme inverse = SommeInverse(f);
    auto croissance = [&](double k) {
        return f.inverses > 0 ? f.inverses * PuissanceDeSomme(inverse, k).noeuds : 0.0;
    };
    double binome = 1;     // monomials of degree k in t letters: C(k + t - 1, t - 1)
    double puissance = 1;  // t^k
    double pk = 1;
    for (double k = 1; k < n; ++k) {
        binome = binome * (k + t - 1) / k;
        puissance *= t;
        pk = std::min(binome, puissance);
        const double wk = std::min(k * (w1 + 2), wMax) + croissance(k);
        const double wSuivant = std::min((k + 1) * (w1 + 2), wMax) + croissance(k + 1);
        const double produits = pk * t;
        double carre = 0;
        if (f.inverses > 0) {
            const Forme moitie = PuissanceDeSomme(inverse, std::ceil((k + 1) / 2));
            carre = f.inverses * PrixProduit(moitie, moitie).travail;
        }
        p.travail += produits * (PrixMonomes(wk + w1) + carre) + PrixRangement(produits, produits, wSuivant);
        p.pic = std::max(p.pic, produits * wSuivant + pk * wk);
        if (p.travail > kTravailMax || p.pic > kNoeudsMax) break;
    }
    binome = binome * (n + t - 1) / n;
    puissance *= t;
    wMax += croissance(n);
    p.resultat = SommeDe(std::min(binome, puissance), std::min(n * (w1 + 2) + croissance(n), wMax), wMax);
    if (f.inverses > 0) MettreInverse(p.resultat, f.inverses, PuissanceDeSomme(inverse, n));
    return p;
}

// ExpPuissance(base, n), following the builder through products, inverses and
// opposites down to the sums it expands.
Prix PrixPuissance(const CExpAlg& base, double n) {
    CDepassementPile::Garde garde;
    const Forme f = FormeDe(base);
    Prix p;
    p.travail = f.noeuds * kParNoeud;
    p.resultat = f;
    if (n <= 1 || base.nature != kOperation) return p;
    switch (base.operateur) {
    case OperateurExpAlg::kSomme: {
        Prix s = PrixPuissanceSomme(f, n);
        s.travail += p.travail;
        return s;
    }
    case OperateurExpAlg::kProduit: {
        Prix r;
        bool premier = true;
        for (const auto& o : base.operande) {
            Enchainer(r, PrixPuissance(*o, n), premier);
            premier = false;
            if (r.travail > kTravailMax) break;
        }
        r.travail += p.travail;
        return r;
    }
    case OperateurExpAlg::kInverse:
    case OperateurExpAlg::kOpposee: {
        Prix r = PrixPuissance(*base.operande[0], n);
        r.travail += p.travail;
        // The inverse of an expanded sum is one factor; an opposite goes into its terms.
        if (base.operateur == OperateurExpAlg::kInverse) {
            const Forme somme = r.resultat;
            r.resultat = NonSomme(somme.noeuds + 1);
            if (somme.somme) MettreInverse(r.resultat, 1, somme);
        }
        return r;
    }
    default:
        p.resultat = NonSomme(f.noeuds + 2);
        return p;
    }
}

// ExpInverse(e): an inverse gives back its operand, a product the product of the
// inverses of its factors.
Prix PrixInverse(const CExpAlg& e) {
    CDepassementPile::Garde garde;
    if (e.nature == kOperation && !e.operande.empty()) {
        switch (e.operateur) {
        case OperateurExpAlg::kInverse: {
            Prix p;
            p.resultat = FormeDe(*e.operande[0]);
            p.travail = p.resultat.noeuds * kParNoeud;
            return p;
        }
        case OperateurExpAlg::kOpposee: return PrixInverse(*e.operande[0]);
        case OperateurExpAlg::kProduit: {
            Prix r;
            bool premier = true;
            for (const auto& o : e.operande) {
                Enchainer(r, PrixInverse(*o), premier);
                premier = false;
                if (r.travail > kTravailMax) break;
            }
            return r;
        }
        default: break;
        }
    }
    Prix p;
    const Forme f = FormeDe(e);
    p.travail = f.noeuds * kParNoeud;
    p.resultat = NonSomme(f.noeuds + 1);
    return p;
}

// ExpSomme of trees of shapes a and b (ExpDifference first spreads the opposite over
// the terms of b, one sum at a time).
Prix PrixSomme(const Forme& a, const Forme& b, bool difference) {
    Prix p;
    const double total = a.termes + b.termes;
    const double w = std::max(a.noeudsTerme, b.noeudsTerme);
    p.travail = PrixRangement(std::min(a.termes, b.termes), total, w) + (a.noeuds + b.noeuds) * kParNoeud;
    if (difference) p.travail += PrixRangement(b.termes, b.termes, b.noeudsTerme);
    p.resultat = SommeDe(total, w, a.noeudsMonome + b.noeudsMonome);
    if (a.inverses > 0 || b.inverses > 0) {
        const Forme sa = SommeInverse(a);
        const Forme sb = SommeInverse(b);
        MettreInverse(p.resultat, std::max(a.inverses, b.inverses),
                      a.inverses > 0 && (b.inverses == 0 || sa.noeuds >= sb.noeuds) ? sa : sb);
    }
    p.pic = b.noeuds;
    return p;
}

// The work of the formula being parsed, and the nodes of its tokens.
double travailFormule = 0;
double noeudsVivants = 0;

// Adds the price of a builder call; false with error 8 when the formula passes its budget.
bool Payer(const Prix& p) {
    travailFormule += p.travail;
    if (travailFormule > kTravailMax || noeudsVivants + p.pic > kNoeudsMax) {
        errExp = 8;
        return false;
    }
    return true;
}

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
    noeudsVivants += NombreDeNoeuds(*Jeton(position)) - consommes;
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
        if (!Payer(PrixPuissance(*Jeton(k - 1), exposant->nombre))) return false;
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
        if (!Payer(prix)) return false;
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
        if (!Payer(PrixSomme(fa, fb, difference))) return false;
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
    travailFormule = 0;
    noeudsVivants = NombreJetons();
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
