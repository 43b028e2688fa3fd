#include "algebra/ModuleExpAlgPrixFormule.h"

#include <algorithm>
#include <cmath>

#include "algebra/CDepassementPile.h"
#include "algebra/ModuleExpAlg.h"

namespace ModuleExpAlgPrixFormule {

namespace {

constexpr int32_t kNombre = NatureExpAlg::kNombre;
constexpr int32_t kOperation = NatureExpAlg::kOperation;

} // namespace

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


namespace {

// The work of the formula being parsed, and the nodes of its tokens.
double travailFormule = 0;
double noeudsVivants = 0;

// Adds the price of a builder call; false with error 8 when the formula passes its budget.
} // namespace

bool gPayer(const Prix& p) {
    travailFormule += p.travail;
    if (travailFormule > kTravailMax || noeudsVivants + p.pic > kNoeudsMax) {
        ModuleExpAlg::errExp = 8;
        return false;
    }
    return true;
}
void gDebutFormule(double noeuds) {
    travailFormule = 0;
    noeudsVivants = noeuds;
}

void gRecompter(double difference) { noeudsVivants += difference; }

} // namespace ModuleExpAlgPrixFormule
