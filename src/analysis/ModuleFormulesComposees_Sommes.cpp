// The sums that the tree of a definition certainly holds, told from its plan alone:
// what a writer bounded to shorter sums (a line of the Solution) needs to give the
// text up without building a tree that copies the readings' long quotients.
//
// The estimate follows the construction of the tree (ModuleFormulesComposees.cpp) node
// by node, with what each builder may do to a sum it is given. A reading's quotient
// over a long denominator is one product of its numerator sum and the inverse of its
// denominator sum, never multiplied out; the builders take such a sum away only
// through a term or a factor identical to a tree that holds it (an opposite, an
// inverse, a like term), or through a product by 0 or a power 0. So a sum is kept:
//   - behind a guard: in a tree of more terms than the limit (NombreTermes), every
//     guarded product and power of it is one node of its operands as they stand, and
//     the guarded inverse keeps that count;
//   - in a sum, an opposite, and, behind a function, a product by nonzero rational
//     operands, whenever none of the other operands holds a sum as long as it: none
//     can then be identical to a tree that holds it;
//   - in a sum, in a term that holds a reading's sum of more terms than the limit
//     behind a guard, when every other operand holds fewer of one of the long readings
//     that the term holds (a product of two readings beside the products of others, a
//     square beside a product): no term of theirs can be identical to it.
// Anything else is not known (0): the tree is then built, as before, when it is read.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "algebra/CExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "analysis/ModuleFormulesComposeesPlan.h"

using namespace NatureExpAlg;
using namespace OperateurExpAlg;

namespace ModuleFormulesComposees::interne {

namespace {

constexpr int64_t kSansBorne = std::numeric_limits<int64_t>::max();

int64_t Plus(int64_t a, int64_t b) { return a > kSansBorne - b ? kSansBorne : a + b; }
int64_t Fois(int64_t a, int64_t b) { return a != 0 && b > kSansBorne / a ? kSansBorne : a * b; }

// The top of a tree that holds a kept sum, as far as it is known.
enum class Haut { kInconnu, kSomme, kProduit, kPuissance, kInversePuissance, kInverse, kOpposee, kFonction };

struct Estimation {
    // Every sum of the tree has at most `borne` terms (kSansBorne: no bound known).
    int64_t borne = 0;
    // The tree is a rational expression of the literals, without function, not 0.
    bool rationnelleNonNulle = false;
    // > 0: the tree holds a sum of `garde` terms that no builder above takes away.
    int64_t garde = 0;
    // With garde: the tree counts more terms than the limit (NombreTermes); otherwise
    // the kept sum may be behind a function.
    bool visible = false;
    Haut haut = Haut::kInconnu;
    // With garde: the builders' square root certainly leaves the tree under the root
    // as it stands (RacineTelleQuelle).
    bool racineTelleQuelle = false;
    // The readings of the tree whose quotient holds a sum of more terms than the limit
    // (a long reading), by class of equal fractions, each with the number of times the
    // tree holds it: its factors', a power's exponent times its base's, the largest of
    // a sum's operands'. Only such a reading's quotient holds a sum that long (a
    // canonical tree or a guarded expansion holds no sum of more terms than the limit),
    // and a guarded product or power of it is one node of its operands as they stand.
    std::vector<std::pair<int32_t, int64_t>> longues;
    // The tree holds its long readings that many times exactly: no sum, no function and
    // no power that is not whole stands between them and its top, which is no sum.
    bool compteExact = true;
    // The tree holds a reading without exact fraction (its own tree, of any sums).
    bool lectureSansExacte = false;

    void Garder(int64_t g, bool v, Haut h, bool racine) {
        garde = g;
        visible = v;
        haut = h;
        racineTelleQuelle = racine;
    }
};

// What RacineTelleQuelle says of a top other than a product: anything but a number is
// left under the root as it stands.
bool RacineTelleQuellePar(Haut h) { return h != Haut::kProduit && h != Haut::kInconnu; }

// The terms of p·echelle that the tree builders write: those whose coefficient is not
// 0 as a double (an integer other than 0 is not, unless the factor takes it there).
int64_t TermesEcrits(const fmpz_mpoly_t p, const fmpz_mpoly_ctx_struct* ctx, double echelle) {
    const slong n = fmpz_mpoly_length(p, ctx);
    if (echelle == 1.0) return n;
    int64_t k = 0;
    for (slong i = 0; i < n; ++i) k += fmpz_get_d(p->coeffs + i) * echelle != 0.0;
    return k;
}

class Estimateur {
public:
    explicit Estimateur(const Plan& p) : plan_(p), limite_(p.limite), classes_(p.lectures.size(), -1) {
        // Readings of equal fractions (the same num and den) write the same quotient.
        for (size_t k = 0; k < p.lectures.size(); ++k) {
            if (!p.lectures[k].exacte) continue;
            classes_[k] = static_cast<int32_t>(k);
            for (size_t j = 0; j < k; ++j)
                if (p.lectures[j].exacte && Exacte::Egales(*p.lectures[j].exacte, *p.lectures[k].exacte)) {
                    classes_[k] = classes_[j];
                    break;
                }
        }
    }

    // As Construction::Construire builds node i.
    Estimation De(int32_t i, bool dansUnePartie) {
        const Noeud& n = plan_.noeuds[static_cast<size_t>(i)];
        if (!dansUnePartie && n.rationnelle) {
            if (n.exacte && n.exacte->PairesDeTermesQuotient() <= limite_) return Canonique(*Placee(n));
            dansUnePartie = true;
        }
        if (n.operateur == kAucun) {
            if (n.lecture >= 0) {
                const Lecture& l = plan_.lectures[static_cast<size_t>(n.lecture)];
                if (dansUnePartie && l.exacte) {
                    Estimation e = Quotient(*l.exacte);
                    if (Longue(*l.exacte)) e.longues = {{classes_[static_cast<size_t>(n.lecture)], 1}};
                    return e;
                }
                Estimation e;
                e.borne = kSansBorne;  // the reading's own tree
                e.compteExact = false;
                e.lectureSansExacte = true;
                return e;
            }
            Estimation e;
            e.rationnelleNonNulle = n.feuille->nature == kLitteral || !n.feuille->EstLeNombre(0);
            return e;
        }
        std::vector<Estimation> o;
        o.reserve(n.operandes.size());
        for (int32_t k : n.operandes) o.push_back(De(k, dansUnePartie));
        Estimation r;
        switch (n.operateur) {
        case kSomme: r = Somme(o); break;
        case kProduit: r = Produit(o); break;
        case kOpposee: r = Opposee(o[0]); break;
        case kInverse: r = Inverse(o[0]); break;
        case kPuissance: r = Puissance(o[0], n.nombre); break;
        default: r = Fonction(o[0], n.operateur); break;
        }
        Longues(r, n, o);
        return r;
    }

private:
    // The canonical tree of a fraction (CArbresDeFormes::Fraction): its numerator's
    // and its denominator's sums, nothing kept.
    Estimation Canonique(const Exacte& f) const {
        Estimation e;
        double echelle = 1.0;
        const bool den = f.DenominateurEcrit(echelle);
        const fmpz_mpoly_ctx_struct* ctx = f.GetContexte()->ctx;
        const int64_t n = TermesEcrits(f.num, ctx, echelle), d = den ? TermesEcrits(f.den, ctx, echelle) : 0;
        e.borne = std::max(n >= 2 ? n : 0, d >= 2 ? d : 0);
        e.rationnelleNonNulle = n > 0;
        return e;
    }

    // A reading's quotient: over a denominator sum, the product of the numerator sum
    // and of the inverse of the denominator sum, as they stand; kept when that product
    // counts more terms than the limit.
    Estimation Quotient(const Exacte& f) const {
        Estimation e = Canonique(f);
        double echelle = 1.0;
        if (!f.DenominateurEcrit(echelle)) return e;
        const fmpz_mpoly_ctx_struct* ctx = f.GetContexte()->ctx;
        const int64_t n = TermesEcrits(f.num, ctx, echelle), d = TermesEcrits(f.den, ctx, echelle);
        if (n >= 2 && d >= 2 && Plus(n, d) > limite_) e.Garder(std::max(n, d), true, Haut::kProduit, true);
        return e;
    }

    // Sums of the tree: the top one flattens the operands' sums, each operand counts
    // one term otherwise.
    static int64_t BorneSomme(const std::vector<Estimation>& o) {
        int64_t b = 0;
        for (const Estimation& e : o) b = Plus(b, std::max<int64_t>(e.borne, 1));
        return b;
    }
    // Sums that the guarded builders make: a product or a power multiplied out within
    // the limit; the sums of the operands otherwise.
    int64_t BorneDeveloppee(int64_t borne, int64_t produit) const {
        if (borne == 0) return 0;
        return std::min(produit, std::max(borne, limite_));
    }

    // The one operand that holds the longest kept sum when no other operand holds a
    // sum as long; nullptr otherwise.
    static const Estimation* SeulGarde(const std::vector<Estimation>& o) {
        const Estimation* x = nullptr;
        for (const Estimation& e : o)
            if (e.garde > 0 && (!x || e.garde > x->garde)) x = &e;
        if (!x) return nullptr;
        for (const Estimation& e : o)
            if (&e != x && e.borne >= x->garde) return nullptr;
        return x;
    }

    Estimation Somme(const std::vector<Estimation>& o) const {
        Estimation r;
        r.borne = BorneSomme(o);
        // The other terms, flattened in, cannot be like the kept one's. The sum may be
        // left with that term alone.
        if (const Estimation* x = SeulGarde(o)) r.Garder(x->garde, x->visible, Haut::kInconnu, x->racineTelleQuelle);
        else if (const Estimation* y = TermeDistinct(o))
            r.Garder(y->garde, y->visible, Haut::kInconnu, y->racineTelleQuelle);
        return r;
    }

    // Whether the quotient of f writes a sum of more terms than the limit.
    bool Longue(const Exacte& f) const {
        double echelle = 1.0;
        const bool den = f.DenominateurEcrit(echelle);
        const fmpz_mpoly_ctx_struct* ctx = f.GetContexte()->ctx;
        return TermesEcrits(f.num, ctx, echelle) > limite_ || (den && TermesEcrits(f.den, ctx, echelle) > limite_);
    }

    // Whether a's long readings are each held by b at least as many times.
    static bool Inclus(const Estimation& a, const Estimation& b) {
        for (const auto& [c, k] : a.longues) {
            auto it = std::find_if(b.longues.begin(), b.longues.end(), [c = c](const auto& x) { return x.first == c; });
            if (it == b.longues.end() || it->second < k) return false;
        }
        return true;
    }

    // The operand of a sum, the longest kept sum of those that qualify, that no other
    // operand's term can be identical to, so that the builders' sum keeps it as it
    // stands: a term (no sum at its top) that holds a sum of more terms than the limit
    // behind a guard, and holds its long readings exactly so many times, where every
    // other operand holds fewer of one of them (a term identical to it would hold as
    // many). nullptr when none does, or when an operand holds a reading without exact
    // fraction.
    static const Estimation* TermeDistinct(const std::vector<Estimation>& o) {
        const Estimation* x = nullptr;
        for (const Estimation& e : o)
            if (e.lectureSansExacte) return nullptr;
        for (const Estimation& e : o) {
            if (e.garde <= 0 || !e.visible || !e.compteExact || e.longues.empty()) continue;
            if (x && x->garde >= e.garde) continue;
            bool distinct = true;
            for (const Estimation& autre : o)
                if (&autre != &e && Inclus(e, autre)) distinct = false;
            if (distinct) x = &e;
        }
        return x;
    }

    // The long readings of node n's tree from its operands', and whether their counts
    // are exact.
    void Longues(Estimation& r, const Noeud& n, const std::vector<Estimation>& o) const {
        r.longues.clear();
        r.lectureSansExacte = false;
        for (const Estimation& e : o) r.lectureSansExacte = r.lectureSansExacte || e.lectureSansExacte;
        auto ajouter = [&r](int32_t c, int64_t k, bool somme) {
            for (auto& x : r.longues)
                if (x.first == c) {
                    x.second = somme ? std::max(x.second, k) : Plus(x.second, k);
                    return;
                }
            r.longues.emplace_back(c, k);
        };
        switch (n.operateur) {
        case kSomme:
            for (const Estimation& e : o)
                for (const auto& [c, k] : e.longues) ajouter(c, k, true);
            r.compteExact = false;
            return;
        case kProduit:
            r.compteExact = !r.lectureSansExacte;
            for (const Estimation& e : o) {
                r.compteExact = r.compteExact && e.compteExact;
                for (const auto& [c, k] : e.longues) ajouter(c, k, false);
            }
            return;
        case kOpposee:
        case kInverse:
            r.longues = o[0].longues;
            r.compteExact = o[0].compteExact;
            return;
        case kPuissance:
            if (PuissanceEntiere(n.nombre)) {
                const auto e = static_cast<int64_t>(n.nombre);
                for (const auto& [c, k] : o[0].longues)
                    if (e > 0) r.longues.emplace_back(c, Fois(k, e));
                r.compteExact = o[0].compteExact;
                return;
            }
            r.longues = o[0].longues;
            r.compteExact = false;
            return;
        default:
            r.longues = o[0].longues;
            r.compteExact = false;
            return;
        }
    }

    Estimation Produit(const std::vector<Estimation>& o) const {
        Estimation r;
        int64_t b = 0, produit = 1;
        bool nonNul = true;
        for (const Estimation& e : o) {
            b = std::max(b, e.borne);
            produit = Fois(produit, std::max<int64_t>(e.borne, 1));
            nonNul = nonNul && e.rationnelleNonNulle;
        }
        r.borne = BorneDeveloppee(b, produit);
        r.rationnelleNonNulle = nonNul;
        // From the first operand of more terms than the limit on, each guarded product
        // is one node of the two as they stand.
        size_t premier = o.size();
        int64_t garde = 0;
        for (size_t k = 0; k < o.size(); ++k)
            if (o[k].garde > 0 && o[k].visible) {
                premier = std::min(premier, k);
                garde = std::max(garde, o[k].garde);
            }
        if (garde > 0) {
            // After two such steps, the top's first factor is a product of them, which the
            // root leaves as it stands; after one, the kept operand is a factor.
            const size_t etapes = o.size() - std::max<size_t>(premier, 1);
            const bool racine = etapes >= 2 || (o[premier].haut != Haut::kPuissance &&
                                                o[premier].haut != Haut::kInversePuissance &&
                                                o[premier].haut != Haut::kInconnu);
            r.Garder(garde, true, Haut::kProduit, racine);
            return r;
        }
        // Behind a function: the builders' product by rational operands, none 0, none
        // holding a sum as long.
        const Estimation* x = SeulGarde(o);
        if (!x || (x->haut != Haut::kFonction && x->haut != Haut::kInverse && x->haut != Haut::kPuissance &&
                   x->haut != Haut::kInversePuissance))
            return r;
        for (const Estimation& e : o)
            if (&e != x && (e.garde > 0 || !e.rationnelleNonNulle)) return r;
        r.Garder(x->garde, false, Haut::kInconnu, x->haut == Haut::kFonction || x->haut == Haut::kInverse);
        return r;
    }

    static Estimation Opposee(const Estimation& x) {
        Estimation r = x;
        if (!x.garde) return r;
        switch (x.haut) {
        case Haut::kPuissance:
        case Haut::kInversePuissance:
        case Haut::kInverse:
        case Haut::kFonction: r.haut = Haut::kOpposee; break;
        case Haut::kSomme: break;
        case Haut::kProduit:
            // Its coefficient negated, or an opposite node over it.
            r.haut = Haut::kInconnu;
            break;
        default:
            r.haut = Haut::kInconnu;
            r.racineTelleQuelle = false;
            break;
        }
        if (r.haut == Haut::kOpposee) r.racineTelleQuelle = true;
        return r;
    }

    Estimation Inverse(const Estimation& x) const {
        Estimation r;
        r.borne = BorneDeveloppee(x.borne, kSansBorne);
        r.rationnelleNonNulle = x.rationnelleNonNulle;
        if (!x.garde) return r;
        Haut h = Haut::kInconnu;
        switch (x.haut) {
        case Haut::kProduit: h = Haut::kProduit; break;
        case Haut::kOpposee: h = Haut::kOpposee; break;
        case Haut::kPuissance: h = Haut::kInversePuissance; break;
        case Haut::kInversePuissance: h = Haut::kPuissance; break;
        case Haut::kSomme:
        case Haut::kFonction: h = Haut::kInverse; break;
        default: break;
        }
        if (x.visible) {
            // The inverse of each factor, multiplied under the guard: the counts stay.
            r.Garder(x.garde, true, h, RacineTelleQuellePar(h));
        } else if (x.haut == Haut::kFonction || x.haut == Haut::kPuissance || x.haut == Haut::kInversePuissance) {
            r.Garder(x.garde, false, h, RacineTelleQuellePar(h));
        }
        return r;
    }

    Estimation Puissance(const Estimation& x, double exposant) const {
        Estimation r;
        if (!PuissanceEntiere(exposant)) {
            // One node of the base and the exponent, as they stand.
            // (A whole power of it multiplies the exponents: its top is told only over a
            // function or a count beyond the limit.)
            r.borne = x.borne;
            if (x.garde)
                r.Garder(x.garde, x.visible, x.visible || x.haut == Haut::kFonction ? Haut::kPuissance : Haut::kInconnu,
                         true);
            return r;
        }
        const auto e = static_cast<int64_t>(exposant);
        if (e == 0) {
            r.rationnelleNonNulle = true;
            return r;
        }
        if (e == 1) return x;
        int64_t puissance = 1;
        for (int64_t k = 0; k < e && puissance < kSansBorne; ++k)
            puissance = Fois(puissance, std::max<int64_t>(x.borne, 1));
        r.borne = BorneDeveloppee(x.borne, puissance);
        r.rationnelleNonNulle = x.rationnelleNonNulle;
        if (!x.garde) return r;
        // Of a function, whose count is 1, the builders' power node.
        if (x.visible) r.Garder(x.garde, true, Haut::kPuissance, true);
        else if (x.haut == Haut::kFonction) r.Garder(x.garde, false, Haut::kPuissance, true);
        return r;
    }

    static Estimation Fonction(const Estimation& x, int32_t code) {
        Estimation r;
        if (code == kRacine) {
            // Under the root as it stands, or the root taken out of powers (which may
            // multiply a base out).
            const bool telleQuelle = x.garde > 0 && x.racineTelleQuelle;
            r.borne = telleQuelle || x.borne == 0 ? x.borne : kSansBorne;
            if (telleQuelle) r.Garder(x.garde, false, Haut::kFonction, true);
            return r;
        }
        r.borne = x.borne;
        if (!x.garde) return r;
        // tan of atn, ln of exp, exp of ln give the inner tree; abs the argument or its
        // opposite.
        const bool interieur = code == kAbs || x.haut == Haut::kFonction || x.haut == Haut::kInconnu;
        r.Garder(x.garde, false, interieur ? Haut::kInconnu : Haut::kFonction, !interieur);
        return r;
    }

    const Plan& plan_;
    int64_t limite_;
    std::vector<int32_t> classes_;  // each reading's class of equal fractions, -1 without exact fraction
};

} // namespace

int64_t SommeCertaine(const Plan& p) {
    if (p.noeuds.empty()) return 0;
    return Estimateur(p).De(p.Racine(), false).garde;
}

} // namespace ModuleFormulesComposees::interne
