#include "algebra/CSystemeLineaireEquations.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <unordered_map>
#include <utility>

#include "algebra/CFractionExacte.h"
#include "algebra/CFractionFP.h"
#include "algebra/CFormePolynomiale.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "algebra/ModuleExpAlgFormesPolynomiales.h"
#include "algebra/ModuleExpAlgFractions.h"
#include "core/CAssertion.h"
#include "platform/Cede.h"
#include "platform/Texte.h"
#include "platform/Thread.h"

using namespace ModuleExpAlg;

namespace {

constexpr NatureLitteral kNatureConstante = 1;
constexpr NatureLitteral kNatureInconnue = 3;

constexpr CodeErreurExpAlg kEquationNulle = 100;
constexpr CodeErreurExpAlg kEquationContradictoire = 101;
constexpr CodeErreurExpAlg kTropDInconnues = 110;
constexpr CodeErreurExpAlg kSystemeSingulier = 111;

// The symbolic zero test of the coefficients: the number 0, or a tree whose rational
// fraction has a numerator without a non-zero term. The literals' current values
// are never looked at, so that a solution stays valid when a value is edited.
bool EstNul(const CExpAlg& e) {
    return e.EstLeNombre(0.0) || CFractionFP::ExpressionIdentiquementNulle(e);
}

inline size_t Z(int i) { return static_cast<size_t>(i - 1); }

void VerifierNature(bool condition) {
    CAssertion::CodeCorrect(condition, CodeAssertion::kPrecondition);
}

} // namespace

// --------------------------------------------------------------------- equations

bool CSystemeLineaireEquations::NouvelleEquation(const PFormeLineaire& forme) {
    const int p = forme->NombreInconnues();
    if (p == 0) {
        // The constant part alone: 0 = 0, or a contradiction. Told symbolically, as the
        // solvers tell it, rather than from the literals' present values.
        errExp = EstNul(*forme->c) ? kEquationNulle : kEquationContradictoire;
        return false;
    }
    equation.push_back(forme);
    size_t u = equation.size();
    while (u >= 2 && equation[u - 1]->NombreInconnues() < equation[u - 2]->NombreInconnues()) {
        std::swap(equation[u - 1], equation[u - 2]);
        --u;
        platform::Cede();
    }
    return true;
}

void CSystemeLineaireEquations::Reset() {
    for (auto& f : equation) {
        if (f) f->Reset();
        platform::Cede();
    }
    equation.clear();
    b.clear();
    numeroEquation.clear();
    m.clear();
    minv.clear();
    elimination_.reset();
    for (auto& l : x) {
        if (l) l->index = 0;
        platform::Cede();
    }
    x.clear();
    nbInconnues = 0;
}

// -------------------------------------------------------------------- resolution

bool CSystemeLineaireEquations::StockerFormule(CLitteral& inconnue, PExpAlg formule) {
    auto fraction = std::make_shared<CFractionFP>(*formule);
    // A formula without rational fraction (a shape that the fractions do not take)
    // leaves the unknown unsolved; errExp says why.
    if (!fraction->num) return false;
    inconnue.formule = std::move(formule);
    inconnue.formuleFraction = std::move(fraction);
    return true;
}

bool CSystemeLineaireEquations::Resolution() {
    estResolu = false;
    elimination_.reset();
    if (!ConstructionMatrices()) return false;
    const int n = nbInconnues;
    if (n == 0) {
        estResolu = true;
        return true;
    }
    if (n >= 2) {
        estResolu = Diagonalisation();
        return estResolu;
    }
    // One unknown: m(1,1)·x(1) = b(1). A coefficient that is identically zero was not
    // stored: the equation does not determine the unknown.
    if (!m[0][0]) {
        errExp = kSystemeSingulier;
        return false;
    }
    if (!StockerFormule(*x[0], ExpRapport(b[0]->Clone(), m[0][0]->Clone()))) return false;
    minv[0][0] = ExpInverse(m[0][0]->Clone());
    numeroEquation[0] = 1;
    estResolu = true;
    return true;
}

bool CSystemeLineaireEquations::CalculValeursInconnues() {
    CAssertion::CodeCorrect(estResolu, CodeAssertion::kPrecondition);
    for (int i = 1; i <= nbInconnues; ++i) {
        CLitteral& l = *x[Z(i)];
        const auto& f = l.formuleFraction;
        if (!f || !f->num) return false;
        const double d = f->den ? f->den->ValeurNumerique() : 1.0;
        if (d == 0.0) return false;
        l.valeur = f->num->ValeurNumerique() / d;
        platform::Cede();
    }
    return true;
}

// ----------------------------------------------------------------------- matrices

bool CSystemeLineaireEquations::ConstructionMatrices() {
    const int n = static_cast<int>(equation.size());
    if (n == 0) {
        nbInconnues = 0;
        return true;
    }
    const auto un = static_cast<size_t>(n);
    m.assign(un, std::vector<PExpAlg>(un));
    minv.assign(un, std::vector<PExpAlg>(un));
    b.assign(un, nullptr);
    numeroEquation.assign(un, 0);
    for (int i = 1; i <= n; ++i) {
        const CFormeLineaire& f = *equation[Z(i)];
        b[Z(i)] = ExpOpposee(f.c->Clone());
        const int p = f.NombreInconnues();
        for (int j = 1; j <= p; ++j) {
            const CLitteralPtr& u = f.x[Z(j)];
            if (u->index == 0) {
                x.push_back(u);
                u->index = static_cast<int32_t>(x.size());
                if (u->index > n) {
                    errExp = kTropDInconnues;
                    return false;
                }
            }
            // Every listed unknown is numbered and counted; a coefficient that is
            // identically zero is left out of the matrix, so it is never a pivot.
            const PExpAlg& a = f.a[Z(j)];
            if (!EstNul(*a)) m[Z(u->index)][Z(i)] = a->Clone();
            platform::Cede();
        }
        platform::Cede();
    }
    nbInconnues = static_cast<int32_t>(x.size());
    if (nbInconnues < n) {
        errExp = kSystemeSingulier;
        return false;
    }
    for (int i = 1; i <= n; ++i) {
        minv[Z(i)][Z(i)] = ExpNombre(1.0);
        numeroEquation[Z(i)] = i;
        platform::Cede();
    }
    return true;
}

bool CSystemeLineaireEquations::ConstructionFormeLineaireDesInconnues(const PExpAlg& e,
                                                                      PFormeLineaire& forme) const {
    forme = std::make_shared<CFormeLineaire>();
    if (!forme) ExpAlgErreurFatale(5);
    for (int k = 1; k <= nbInconnues; ++k) {
        forme->x.push_back(x[Z(k)]);
        forme->a.push_back(ExpNombre(0.0));
        platform::Cede();
    }
    forme->c = ExpNombre(0.0);
    auto numeroDe = [this](const CLitteral& l) -> int32_t {
        return (l.index >= 1 && l.index <= nbInconnues && x[Z(l.index)].get() == &l) ? l.index : 0;
    };
    auto refuser = [&forme]() {
        forme->Reset();
        return false;
    };
    switch (e->nature) {
    case NatureExpAlg::kNombre:
        forme->c = e->Clone();
        return true;
    case NatureExpAlg::kLitteral: {
        const CLitteral& l = *e->litteral;
        if (l.nature == kNatureInconnue) {
            const int32_t k = numeroDe(l);
            if (k == 0) return refuser();
            forme->a[Z(k)] = ExpNombre(1.0);
            return true;
        }
        VerifierNature(l.nature == kNatureConstante);
        forme->c = e->Clone();
        return true;
    }
    case NatureExpAlg::kOperation:
        break;
    default:
        VerifierNature(false);
        return false;
    }
    if (e->operateur != OperateurExpAlg::kSomme) {
        PExpAlg q;
        int32_t k = 0;
        if (!CoefficientFormeLineaireDansExpression(e, q, k)) return refuser();
        if (k > 0) forme->a[Z(k)] = std::move(q);
        else forme->c = std::move(q);
        return true;
    }
    for (const auto& o : e->operande) {
        if (o->EstUnNombre()) {
            forme->c = ExpSomme(std::move(forme->c), o->Clone());
        } else if (o->EstUnLitteral()) {
            const CLitteral& l = *o->litteral;
            if (l.nature == kNatureInconnue) {
                const int32_t k = numeroDe(l);
                if (k == 0) return refuser();
                forme->a[Z(k)] = ExpSomme(std::move(forme->a[Z(k)]), ExpNombre(1.0));
            } else {
                VerifierNature(l.nature == kNatureConstante);
                forme->c = ExpSomme(std::move(forme->c), o->Clone());
            }
        } else if (o->EstUneOperation()) {
            PExpAlg q;
            int32_t k = 0;
            if (!CoefficientFormeLineaireDansExpression(o, q, k)) return refuser();
            if (k > 0) forme->a[Z(k)] = ExpSomme(std::move(forme->a[Z(k)]), std::move(q));
            else forme->c = ExpSomme(std::move(forme->c), std::move(q));
        } else {
            VerifierNature(false);
        }
        platform::Cede();
    }
    return true;
}

bool CSystemeLineaireEquations::CoefficientFormeLineaireDansExpression(const PExpAlg& e,
                                                                      PExpAlg& coefficient,
                                                                      int32_t& numero) const {
    auto refuser = [&]() {
        coefficient.reset();
        numero = 0;
        return false;
    };
    // The number of an unknown of this system, 0 for any other literal object.
    auto numeroDe = [this](const CLitteral& l) -> int32_t {
        return (l.index >= 1 && l.index <= nbInconnues && x[Z(l.index)].get() == &l) ? l.index : 0;
    };
    VerifierNature(e->EstUneOperation());
    if (!e->ContientUnLitteralDeNatureVarInconnue()) {
        coefficient = e->Clone();
        numero = 0;
        return true;
    }
    switch (e->operateur) {
    case OperateurExpAlg::kOpposee: {
        VerifierNature(e->NombreOperandes() == 1);
        const PExpAlg& o = e->operande[0];
        if (o->EstUnLitteral()) {
            // The opposite of a bare unknown: coefficient -1 on it.
            const int32_t k = numeroDe(*o->litteral);
            if (o->litteral->nature != kNatureInconnue || k == 0) return refuser();
            coefficient = ExpNombre(-1.0);
            numero = k;
            return true;
        }
        PExpAlg q;
        int32_t k = 0;
        if (!CoefficientFormeLineaireDansExpression(o, q, k)) return refuser();
        coefficient = ExpOpposee(std::move(q));
        numero = k;
        return true;
    }
    case OperateurExpAlg::kProduit: {
        PExpAlg q = ExpNombre(1.0);
        int32_t k = 0;
        for (const auto& f : e->operande) {
            if (f->EstUnNombre()) {
                q = ExpProduit(std::move(q), f->Clone());
            } else if (f->EstUnLitteral()) {
                const CLitteral& l = *f->litteral;
                if (l.nature == kNatureInconnue) {
                    if (k != 0) return refuser();  // a product of two unknowns
                    k = numeroDe(l);
                    if (k == 0) return refuser();  // not an unknown of this system
                } else {
                    VerifierNature(l.nature == kNatureConstante);
                    q = ExpProduit(std::move(q), f->Clone());
                }
            } else if (f->EstUneOperation()) {
                // An unknown inside an inverse, a power or a function is not linear.
                if (f->ContientUnLitteralDeNatureVarInconnue()) return refuser();
                q = ExpProduit(std::move(q), f->Clone());
            } else {
                VerifierNature(false);
            }
            platform::Cede();
        }
        coefficient = std::move(q);
        numero = k;
        return true;
    }
    default:
        return refuser();
    }
}

// -------------------------------------------------------------------- elimination
//
// The elimination works on exact fractions of integer polynomials in lowest terms
// (CFractionExacte): every entry has no common factor between its numerator and its
// denominator, so nothing swells, and equal values have equal representations. The
// steps are those of the Gauss-Jordan elimination (choice of the unknowns, of the
// pivots, exchanges, the zero tests), but the row operations are recorded instead of
// being applied to the whole inverse: a column of the inverse is the recorded
// operations applied to a column of the identity, computed for the right-hand sides
// that are present, and for the others only when the inverse is listed.

namespace {

// The same term part: the same variables and terms (coefficients equal).
bool TermesEgaux(const CFormePolynomiale& f, const CFormePolynomiale& g) {
    if (f.x != g.x || f.t.size() != g.t.size()) return false;
    for (size_t k = 0; k < f.t.size(); ++k)
        if (f.t[k].v != g.t[k].v || f.t[k].p != g.t[k].p) return false;
    return true;
}

// The trees of the forms of one resolution. The literal nodes are made once by the
// literal builder and copied afterwards, and the tree of a denominator met again
// (the entries of the inverse matrix mostly share one) is not built again.
class ArbresDeFormes {
public:
    // The tree of a fraction, kept compact: the quotient built by the builders, except
    // that a numerator sum over a denominator sum stays one product of the two
    // (the product builder would copy the inverse of the denominator into every term).
    // With `partage`, such a product's inverse of the denominator is one node shared
    // by every tree made so for that denominator (the entries of the inverse matrix,
    // which are only read and copied); otherwise the tree is wholly its own.
    PExpAlg Fraction(const CFractionFP& f, bool partage) {
        PExpAlg n = Construire(*f.num);
        if (!f.den) return n;
        Denominateur& d = Trouver(*f.den);
        if (n->EstOperation(OperateurExpAlg::kSomme) && d.arbre->EstOperation(OperateurExpAlg::kSomme)) {
            PExpAlg p = NouveauNoeud(NatureExpAlg::kOperation, OperateurExpAlg::kProduit);
            p->operande.push_back(std::move(n));
            if (partage) {
                if (!d.inverse) d.inverse = ExpInverse(d.arbre->Clone());
                p->operande.push_back(d.inverse);
            } else {
                p->operande.push_back(ExpInverse(d.arbre->Clone()));
            }
            return p;
        }
        return ExpRapport(std::move(n), d.arbre->Clone());
    }

private:
    struct Denominateur {
        PFormePolynomiale forme;
        PExpAlg arbre;
        PExpAlg inverse;
    };

    Denominateur& Trouver(const CFormePolynomiale& forme) {
        for (auto& d : denominateurs_)
            if (d.forme->facteur == forme.facteur && d.forme->exposantFacteur == forme.exposantFacteur &&
                TermesEgaux(*d.forme, forme))
                return d;
        denominateurs_.push_back({forme.Clone(), Construire(forme), nullptr});
        return denominateurs_.back();
    }

    PExpAlg Litteral(const std::shared_ptr<CLitteral>& l) {
        auto it = litteraux_.find(l.get());
        if (it == litteraux_.end()) {
            PExpAlg noeud = ExpLitteral(l);
            CAssertion::CodeCorrect(noeud != nullptr, CodeAssertion::kPrecondition);
            it = litteraux_.emplace(l.get(), std::move(noeud)).first;
        }
        return it->second->Clone();
    }

    // The canonical tree of a form: its expanded terms gathered by the sum builder in
    // one pass (the same canonical sum as adding the monomials one at a time, which
    // costs a pass over the growing sum for every term).
    PExpAlg Construire(const CFormePolynomiale& forme) {
        PFormePolynomiale developpee;
        const CFormePolynomiale* f = &forme;
        if (!forme.facteur.empty()) {
            developpee = forme.Clone();
            developpee->Developper();
            f = developpee.get();
        }
        std::vector<PExpAlg> monomes;
        monomes.reserve(f->t.size());
        const int nv = f->NombreVariables();
        std::vector<PExpAlg> facteurs;
        for (const CTermeFP& terme : f->t) {
            if (terme.v == 0.0) continue;
            // The monomial as the product builder makes it: the number (left out when
            // it is 1) and the literals and powers of literals, put in canonical order
            // at once; a lone factor stands alone.
            facteurs.clear();
            for (int j = 1; j <= nv; ++j) {
                const int32_t e = terme.P(j);
                if (e == 1) {
                    facteurs.push_back(Litteral(f->Variable(j)));
                } else if (e >= 2) {
                    facteurs.push_back(ExpPuissance(Litteral(f->Variable(j)),
                                                    ExpNombre(static_cast<double>(e))));
                }
            }
            const double c = terme.v < 0 ? -terme.v : terme.v;
            PExpAlg m;
            if (facteurs.empty()) {
                m = ExpNombre(c);
            } else if (facteurs.size() == 1 && c == 1.0) {
                m = std::move(facteurs[0]);
            } else {
                m = NouveauNoeud(NatureExpAlg::kOperation, OperateurExpAlg::kProduit);
                m->operande.reserve(facteurs.size() + 1);
                if (c != 1.0) m->operande.push_back(ExpNombre(c));
                for (auto& x : facteurs) m->operande.push_back(std::move(x));
                for (auto& o : m->operande) o->estClassee = false;
                m->OrdonnerOperandes();
            }
            monomes.push_back(terme.v < 0 ? ExpOpposee(std::move(m)) : std::move(m));
            platform::Cede();
        }
        if (monomes.empty()) return ExpNombre(0.0);
        return ExpSigma(monomes);
    }

    std::unordered_map<const CLitteral*, PExpAlg> litteraux_;
    std::deque<Denominateur> denominateurs_;
};

using Exacte = CFractionExacte;
using LigneExacte = std::vector<std::optional<Exacte>>;

// The literals of a form (variables and factors).
void LitterauxDe(const CFormePolynomiale* f, std::vector<std::shared_ptr<CLitteral>>& l) {
    if (!f) return;
    for (const auto& v : f->x) l.push_back(v);
    for (const auto& v : f->facteur) l.push_back(v);
}

// A polynomial of a context, owned.
class Polynome {
public:
    explicit Polynome(const fmpz_mpoly_ctx_struct* ctx) : ctx_(ctx) { fmpz_mpoly_init(p, ctx_); }
    Polynome(const Polynome& o) : ctx_(o.ctx_) {
        fmpz_mpoly_init(p, ctx_);
        fmpz_mpoly_set(p, o.p, ctx_);
    }
    Polynome(Polynome&& o) noexcept : ctx_(o.ctx_) {
        fmpz_mpoly_init(p, ctx_);
        fmpz_mpoly_swap(p, o.p, ctx_);
    }
    Polynome& operator=(const Polynome& o) {
        if (this != &o) fmpz_mpoly_set(p, o.p, ctx_);
        return *this;
    }
    Polynome& operator=(Polynome&& o) noexcept {
        fmpz_mpoly_swap(p, o.p, ctx_);
        return *this;
    }
    ~Polynome() { fmpz_mpoly_clear(p, ctx_); }
    bool EstNul() const { return fmpz_mpoly_is_zero(p, ctx_); }
    bool EstUn() const { return fmpz_mpoly_is_one(p, ctx_); }
    fmpz_mpoly_t p;

private:
    const fmpz_mpoly_ctx_struct* ctx_;
};

using PolynomeOpt = std::optional<Polynome>;

// (p·a - m·b) / q, each of a, m, b possibly absent (zero); absent when the result is
// zero. The division is exact (the fraction-free elimination's identity).
PolynomeOpt Combinaison(const Polynome& p, const PolynomeOpt& a, const PolynomeOpt& m, const PolynomeOpt& b,
                        const Polynome& q, const fmpz_mpoly_ctx_struct* ctx) {
    const bool avecA = a.has_value(), avecMB = m && b;
    if (!avecA && !avecMB) return std::nullopt;
    Polynome r(ctx);
    if (avecA) fmpz_mpoly_mul(r.p, p.p, a->p, ctx);
    if (avecMB) {
        Polynome t(ctx);
        fmpz_mpoly_mul(t.p, m->p, b->p, ctx);
        fmpz_mpoly_sub(r.p, r.p, t.p, ctx);
    }
    if (r.EstNul()) return std::nullopt;
    if (!q.EstUn()) {
        const int exacte = fmpz_mpoly_divides(r.p, r.p, q.p, ctx);
        CAssertion::CodeCorrect(exacte != 0, CodeAssertion::kPrecondition);
    }
    return r;
}

} // namespace

// The resolution's record: fraction-free Gauss-Jordan elimination on the equations
// with their denominators cleared (equation i multiplied by the polynomial
// echelles[i], the lcm of its denominators), the row operations kept so that any
// column of the inverse is obtained without eliminating again.
//
// Step k (pivot p_k, previous pivot p_(k-1), 1 before the first) replaces every row
// r other than k by (p_k·row_r - a(r, k)·row_k) / p_(k-1), a division that is exact
// (Sylvester's identity); after the n steps the matrix is D·I, D = p_(n-1) the
// determinant of the cleared matrix up to its sign. Applied to a vector v, the steps
// give D·C⁻¹·v, C the cleared matrix: the entries stay polynomials, and the only
// gcds are those that put each result in lowest terms.
struct CSystemeLineaireEquations::Elimination {
    struct Etape {
        size_t echange;  // row exchanged with row k before the step (k for none)
        Polynome pivot;
        std::vector<PolynomeOpt> multiplicateurs;  // a(r, k) before the step
    };
    Exacte::PContexte contexte;
    std::vector<Polynome> echelles;  // per equation, in the equations' first order
    std::vector<Etape> etapes;
    std::vector<bool> colonneFaite;

    const fmpz_mpoly_ctx_struct* Ctx() const { return contexte->ctx; }
    const Polynome& Determinant() const { return etapes.back().pivot; }

    // D·C⁻¹·v, v given in the equations' first order, the result by unknown.
    std::vector<PolynomeOpt> Appliquer(std::vector<PolynomeOpt> v) const {
        const fmpz_mpoly_ctx_struct* ctx = Ctx();
        Polynome un(ctx);
        fmpz_mpoly_one(un.p, ctx);
        const Polynome* precedent = &un;
        for (size_t k = 0; k < etapes.size(); ++k) {
            const Etape& e = etapes[k];
            if (e.echange != k) std::swap(v[k], v[e.echange]);
            for (size_t r = 0; r < v.size(); ++r)
                if (r != k) v[r] = Combinaison(e.pivot, v[r], e.multiplicateurs[r], v[k], *precedent, ctx);
            precedent = &e.pivot;
        }
        return v;
    }

    // The entries y / D in lowest terms.
    LigneExacte Fractions(const std::vector<PolynomeOpt>& y) const {
        LigneExacte f(y.size());
        for (size_t k = 0; k < y.size(); ++k) {
            if (!y[k]) continue;
            f[k].emplace(contexte);
            f[k]->AffecterQuotient(y[k]->p, Determinant().p);
        }
        return f;
    }

    // Column c of the inverse (its entries for the unknowns 1..n), as exact fractions:
    // the inverse of A = diag(echelles)⁻¹·C is C⁻¹·diag(echelles).
    LigneExacte Colonne(size_t c) const {
        std::vector<PolynomeOpt> v(etapes.size());
        v[c] = echelles[c];
        return Fractions(Appliquer(std::move(v)));
    }
};

void CSystemeLineaireEquations::CompleterMatriceInverse() const {
    if (!elimination_) return;
    ArbresDeFormes arbres;
    const size_t n = elimination_->etapes.size();
    for (size_t c = 0; c < n; ++c) {
        if (elimination_->colonneFaite[c]) continue;
        const LigneExacte v = elimination_->Colonne(c);
        for (size_t k = 0; k < n; ++k) {
            if (v[k]) minv[c][k] = arbres.Fraction(*v[k]->FractionFP(), false);
            else minv[c][k].reset();
        }
        elimination_->colonneFaite[c] = true;
        platform::Cede();
    }
}

bool CSystemeLineaireEquations::Diagonalisation() {
    const int n = nbInconnues;
    const auto un = static_cast<size_t>(n);
    elimination_.reset();
    // Phase 1: the fractions of the coefficients and right-hand sides, over the
    // literals that they hold.
    std::vector<std::vector<PFractionFP>> fm(un, std::vector<PFractionFP>(un));
    std::vector<PFractionFP> fb(un);
    std::vector<std::shared_ptr<CLitteral>> litteraux;
    for (size_t i = 0; i < un; ++i) {
        for (size_t j = 0; j < un; ++j) {
            if (m[j][i]) {
                fm[j][i] = std::make_shared<CFractionFP>(*m[j][i]);
                if (!fm[j][i]->num) return false;
                LitterauxDe(fm[j][i]->num.get(), litteraux);
                LitterauxDe(fm[j][i]->den.get(), litteraux);
            }
        }
        fb[i] = std::make_shared<CFractionFP>(*b[i]);
        if (!fb[i]->num) return false;
        LitterauxDe(fb[i]->num.get(), litteraux);
        LitterauxDe(fb[i]->den.get(), litteraux);
        platform::Cede();
    }
    std::sort(litteraux.begin(), litteraux.end());
    litteraux.erase(std::unique(litteraux.begin(), litteraux.end()), litteraux.end());
    auto elim = std::make_shared<Elimination>();
    elim->contexte = std::make_shared<const Exacte::Contexte>(std::move(litteraux));
    const Exacte::PContexte& contexte = elim->contexte;
    const fmpz_mpoly_ctx_struct* ctx = contexte->ctx;
    // Phase 2: the exact fractions, and each equation multiplied by the lcm of its
    // denominators: a[j][i] the polynomial coefficient of unknown j in equation i.
    std::vector<std::vector<std::optional<Exacte>>> w(un, std::vector<std::optional<Exacte>>(un));
    std::vector<std::optional<Exacte>> secondMembre(un);
    for (size_t i = 0; i < un; ++i) {
        for (size_t j = 0; j < un; ++j) {
            if (!fm[j][i]) continue;
            Exacte e(contexte);
            if (!e.Affecter(*fm[j][i])) {
                errExp = 7;
                return false;
            }
            if (!e.EstNulle()) w[j][i] = std::move(e);
        }
        Exacte e(contexte);
        if (!e.Affecter(*fb[i])) {
            errExp = 7;
            return false;
        }
        if (!e.EstNulle()) secondMembre[i] = std::move(e);
    }
    std::vector<Polynome> echelles;
    for (size_t i = 0; i < un; ++i) {
        Polynome l(ctx), g(ctx), q(ctx);
        fmpz_mpoly_one(l.p, ctx);
        auto inclure = [&](const Exacte& e) {
            if (fmpz_mpoly_is_one(e.den, ctx)) return;
            fmpz_mpoly_gcd(g.p, l.p, e.den, ctx);
            fmpz_mpoly_divexact(q.p, e.den, g.p, ctx);
            fmpz_mpoly_mul(l.p, l.p, q.p, ctx);
        };
        for (size_t j = 0; j < un; ++j)
            if (w[j][i]) inclure(*w[j][i]);
        if (secondMembre[i]) inclure(*secondMembre[i]);
        echelles.push_back(std::move(l));
    }
    std::vector<std::vector<PolynomeOpt>> a(un, std::vector<PolynomeOpt>(un));
    for (size_t i = 0; i < un; ++i) {
        for (size_t j = 0; j < un; ++j) {
            if (!w[j][i]) continue;
            Polynome q(ctx);
            fmpz_mpoly_divexact(q.p, echelles[i].p, w[j][i]->den, ctx);
            a[j][i].emplace(ctx);
            fmpz_mpoly_mul(a[j][i]->p, w[j][i]->num, q.p, ctx);
        }
    }
    w.clear();
    elim->echelles = echelles;  // `echelles` follows the rows as they are exchanged
    // Phase 3: the elimination.
    Polynome un1(ctx);
    fmpz_mpoly_one(un1.p, ctx);
    const Polynome* precedent = &un1;
    for (int k = 1; k <= n; ++k) {
        const size_t zk = Z(k);
        if (k < n) {
            // The unknown with the most empty entries in the remaining equations first.
            int garde = k;
            int compteMax = 0;
            for (int p = k; p <= n; ++p) {
                int compte = 0;
                for (int q = k; q <= n; ++q)
                    if (!a[Z(p)][Z(q)]) ++compte;
                if (compte > compteMax) {
                    compteMax = compte;
                    garde = p;
                }
            }
            if (compteMax == n - k + 1) {
                errExp = kTropDInconnues;
                return false;
            }
            if (compteMax >= 1 && garde != k) {
                const size_t zp = Z(garde);
                std::swap(a[zk], a[zp]);
                std::swap(m[zk], m[zp]);
                std::swap(x[zk], x[zp]);
                x[zk]->index = k;
                x[zp]->index = garde;
            }
        } else if (!a[zk][zk]) {
            errExp = kSystemeSingulier;
            return false;
        }
        // The pivot: the present entry of least complexity, the lowest equation on a
        // tie. The entry of the uncleared system is a(r, k) / (echelle_r·p_(k-1)).
        int pivot = 0;
        int candidats = 0;
        for (int r = k; r <= n; ++r)
            if (a[zk][Z(r)]) ++candidats;
        int32_t complexiteMin = 0;
        for (int r = k; r <= n && k < n; ++r) {
            const auto& e = a[zk][Z(r)];
            if (!e) continue;
            if (candidats == 1) {
                pivot = r;
                break;
            }
            Polynome d(ctx);
            fmpz_mpoly_mul(d.p, echelles[Z(r)].p, precedent->p, ctx);
            Exacte f(contexte);
            f.AffecterQuotient(e->p, d.p);
            const int32_t c = f.Complexite();
            if (pivot == 0 || c < complexiteMin) {
                pivot = r;
                complexiteMin = c;
            }
        }
        if (k == n) pivot = n;
        Elimination::Etape etape{zk, Polynome(ctx), std::vector<PolynomeOpt>(un)};
        if (pivot != k) {
            const size_t zr = Z(pivot);
            for (size_t c = 0; c < un; ++c) std::swap(a[c][zk], a[c][zr]);
            std::swap(numeroEquation[zk], numeroEquation[zr]);
            std::swap(echelles[zk], echelles[zr]);
            etape.echange = zr;
        }
        etape.pivot = *a[zk][zk];
        for (size_t r = 0; r < un; ++r) {
            if (r == zk) continue;
            for (size_t c = zk + 1; c < un; ++c)
                a[c][r] = Combinaison(etape.pivot, a[c][r], a[zk][r], a[c][zk], *precedent, ctx);
            etape.multiplicateurs[r] = std::move(a[zk][r]);
            a[zk][r].reset();
        }
        elim->etapes.push_back(std::move(etape));
        precedent = &elim->etapes.back().pivot;
        platform::Cede();
    }
    elim->colonneFaite.assign(un, false);
    // Phase 4: the columns of the inverse for the right-hand sides that are present,
    // and the formula of each unknown, the sum of minv(j, i) × b(j); its fraction is
    // D·C⁻¹ applied to the cleared right-hand sides, over D.
    ArbresDeFormes arbres;
    for (auto& ligne : minv)
        for (auto& e : ligne) e.reset();
    std::vector<PolynomeOpt> secondMembreNettoye(un);
    for (size_t j = 0; j < un; ++j) {
        if (!secondMembre[j]) continue;
        const LigneExacte colonne = elim->Colonne(j);
        for (size_t k = 0; k < un; ++k)
            if (colonne[k]) minv[j][k] = arbres.Fraction(*colonne[k]->FractionFP(), false);
        elim->colonneFaite[j] = true;
        Polynome q(ctx);
        fmpz_mpoly_divexact(q.p, elim->echelles[j].p, secondMembre[j]->den, ctx);
        secondMembreNettoye[j].emplace(ctx);
        fmpz_mpoly_mul(secondMembreNettoye[j]->p, secondMembre[j]->num, q.p, ctx);
        platform::Cede();
    }
    const LigneExacte solution = elim->Fractions(elim->Appliquer(std::move(secondMembreNettoye)));
    elimination_ = elim;
    for (size_t i = 0; i < un; ++i) {
        std::vector<PExpAlg> termes;
        for (size_t j = 0; j < un; ++j)
            if (secondMembre[j] && minv[j][i]) termes.push_back(ExpProduit(minv[j][i]->Clone(), b[j]->Clone()));
        x[i]->formule = termes.empty() ? ExpNombre(0.0) : ExpSigma(termes);
        x[i]->formuleFraction = solution[i] ? solution[i]->FractionFP() : Exacte(contexte).FractionFP();
        platform::Cede();
        if (platform::UserCancelled()) return false;
    }
    return true;
}

// ----------------------------------------------------------------------- listings

namespace {
const std::string kFinLigne = platform::EndOfLine;
const std::string kTab = "\t";
std::string Str(long long k) { return platform::TexteEntier(k); }
std::string TexteEntree(const PExpAlg& e) { return e ? e->Texte(false) : std::string("0"); }
} // namespace

std::string CSystemeLineaireEquations::TexteEquations() const {
    std::string s;
    for (const auto& f : equation) {
        s += f->Formule()->Texte(false) + " =  0 " + kFinLigne;
        platform::Cede();
    }
    return s;
}

std::string CSystemeLineaireEquations::TexteMatriceM() const {
    const int n = nbInconnues;
    std::string s = "Inconnues";
    for (int k = 1; k <= n; ++k) {
        s += "x(" + Str(k) + ")=" + x[Z(k)]->Notation() + kTab;
        platform::Cede();
    }
    s += kFinLigne + "Matrice du système" + kFinLigne;
    for (int i = 1; i <= n; ++i) {
        for (int k = 1; k <= n; ++k) {
            s += "m(" + Str(k) + "," + Str(i) + ")=" + TexteEntree(m[Z(k)][Z(i)]) + kTab;
            platform::Cede();
        }
        s += kFinLigne;
        platform::Cede();
    }
    s += "Coefficients constants" + kFinLigne;
    for (int i = 1; i <= n; ++i) {
        s += "b(" + Str(i) + ")=" + TexteEntree(b[Z(i)]) + kTab;
        platform::Cede();
    }
    return s + kFinLigne;
}

std::string CSystemeLineaireEquations::TexteMatriceMInverse() const {
    CompleterMatriceInverse();
    const int n = nbInconnues;
    std::string s = kFinLigne + "Matrice inverse du système" + kFinLigne;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            s += "minv(" + Str(j) + "," + Str(i) + ")=" + TexteEntree(minv[Z(j)][Z(i)]) + kFinLigne;
            platform::Cede();
        }
        platform::Cede();
    }
    return s;
}

std::string CSystemeLineaireEquations::TexteResultats() const {
    std::string s = "Solution : " + kFinLigne;
    for (const auto& l : x) {
        s += l->Notation() + " =" + platform::TexteDouble(l->valeur) + kFinLigne;
        const auto& f = l->formuleFraction;
        if (f && f->num) {
            s += f->num->Texte() + kFinLigne;
            if (f->den) s += "-----------------------------" + kFinLigne + f->den->Texte() + kFinLigne;
        }
        s += kFinLigne;
        platform::Cede();
    }
    return s;
}
