/*
 * Carries out exact arithmetic on fractions of two integer polynomials (FLINT's fmpz_mpoly) whose
 * variables are the literals of a shared Contexte. Values enter from polynomial forms, expression
 * trees or ready polynomials, and the operations give back fractions in lowest terms whose
 * denominator leads with a positive coefficient. A denominator is either owned or borrowed from a
 * DenominateurCommun: denCommun_ tells which, and a borrowed one must be let go before den is
 * written. Doubles come back only at the end, by summing the terms with the literals' current
 * values; long denominators are remembered in the context and FormeNumerique keeps a flat copy for
 * repeated evaluation. Fractions that are combined must belong to the same context, since a
 * polynomial knows its variables only by their rank in it.
 */
#include "algebra/CFractionExacte.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>

#include "algebra/CDepassementPile.h"
#include "algebra/CExpAlg.h"
#include "algebra/CFormesDeBalayage.h"
#include "algebra/CFractionExacteInterne.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgFormesPolynomiales.h"
#include "algebra/ModuleMemoirePolynomes.h"
#include "core/CAssertion.h"
#include "platform/Thread.h"

using namespace fraction_exacte;
using ModuleMemoirePolynomes::SansException;
using ModuleMemoirePolynomes::Sorties;

namespace {

double ValeurPolynome(const fmpz_mpoly_t p, const CFractionExacte::Contexte& contexte);

} // namespace


// ------------------------------------------------------------------------ context

CFractionExacte::Contexte::Contexte(std::vector<std::shared_ptr<CLitteral>> l) : litteraux(std::move(l)) {
    // The rank after this sort is the variable's number in every polynomial of the context, and
    // under ORD_LEX it also decides the order of the terms. Sorting by ID makes both independent
    // of the order in which the literals were supplied.
    std::stable_sort(litteraux.begin(), litteraux.end(),
                     [](const auto& a, const auto& b) { return a->ID < b->ID; });
    // emplace keeps the first entry, so a literal listed twice answers with its lower rank. The
    // keys are addresses: another object with the same ID is not found.
    for (size_t i = 0; i < litteraux.size(); ++i) positions.emplace(litteraux[i].get(), static_cast<int>(i));
    ModuleMemoirePolynomes::gInstallation();
    // There is at least one variable even without literals. Exponent buffers must therefore be
    // sized by fmpz_mpoly_ctx_nvars, not by litteraux.size(): for a context of pure numbers these
    // are 1 and 0.
    fmpz_mpoly_ctx_init(ctx, std::max<slong>(1, static_cast<slong>(litteraux.size())), ORD_LEX);
}

// The remembered polynomials are cleared one by one while ctx still exists, because
// fmpz_mpoly_clear needs it; ctx itself goes last.
CFractionExacte::Contexte::~Contexte() {
    SansException sansException;
    for (auto& m : memoires_) fmpz_mpoly_clear(m->p, ctx);
    memoires_.clear();
    for (auto& v : valeurs_) fmpz_mpoly_clear(v->p, ctx);
    valeurs_.clear();
    for (auto& v : valeursFormes_) fmpz_mpoly_clear(v->p, ctx);
    valeursFormes_.clear();
    fmpz_mpoly_ctx_clear(ctx);
}

// Gives -1 for a literal the context does not know; callers test it before using the result as an
// index.
int CFractionExacte::Contexte::Position(const CLitteral* l) const {
    auto it = positions.find(l);
    return it == positions.end() ? -1 : it->second;
}

// ----------------------------------------------------------------- construction

CFractionExacte::CFractionExacte(PContexte contexte) : contexte_(std::move(contexte)) {
    // A new fraction is 0/1: fmpz_mpoly_init leaves both polynomials at zero, so the denominator
    // still has to be set to 1.
    fmpz_mpoly_init(num, contexte_->ctx);
    fmpz_mpoly_init(den, contexte_->ctx);
    // A refusal leaves no object, so no destructor: what the writing took stays listed.
    Sorties sorties{num, den};
    fmpz_mpoly_one(den, contexte_->ctx);
}

CFractionExacte::CFractionExacte(const CFractionExacte& autre)
    : std::enable_shared_from_this<CFractionExacte>(), contexte_(autre.contexte_) {
    fmpz_mpoly_init(num, contexte_->ctx);
    fmpz_mpoly_init(den, contexte_->ctx);
    {
        // A refusal leaves no object, so no destructor: what the writing took goes
        // back with the guard.
        Sorties sorties{num, den};
        fmpz_mpoly_set(num, autre.num, contexte_->ctx);
        // A borrowed denominator is not duplicated: the copy takes a reference to the same common
        // one below, which spares copying what may be a very long polynomial.
        if (!autre.denCommun_) fmpz_mpoly_set(den, autre.den, contexte_->ctx);
    }
    // A shared denominator is never listed: its arrays are the common one's.
    if (autre.denCommun_) PartagerDen(autre.denCommun_);
}

// The context is copied, not moved, because the source still needs it in its destructor. The
// source is left with a zero denominator as well as a zero numerator, so it may only be destroyed
// or assigned afterwards.
CFractionExacte::CFractionExacte(CFractionExacte&& autre) noexcept
    : std::enable_shared_from_this<CFractionExacte>(), contexte_(autre.contexte_) {
    fmpz_mpoly_init(num, contexte_->ctx);
    fmpz_mpoly_init(den, contexte_->ctx);
    Echanger(autre);
}

// contexte_ is left as it is, so both sides must already share one context.
CFractionExacte& CFractionExacte::operator=(const CFractionExacte& autre) {
    if (this != &autre) {
        // If this fraction borrows its denominator, writing into den would change the common
        // arrays for all their other holders. If the source borrows, the old denominator has no
        // further use.
        if (autre.denCommun_ || denCommun_) LacherDen();
        {
            Sorties sorties{num, den};
            fmpz_mpoly_set(num, autre.num, contexte_->ctx);
            if (!autre.denCommun_) fmpz_mpoly_set(den, autre.den, contexte_->ctx);
        }
        if (autre.denCommun_) PartagerDen(autre.denCommun_);
    }
    return *this;
}

// Assigns by swapping: the source leaves with the former value of this fraction and frees it in
// its own destructor. Moving a fraction onto itself changes nothing.
CFractionExacte& CFractionExacte::operator=(CFractionExacte&& autre) noexcept {
    Echanger(autre);
    return *this;
}

// den and denCommun_ have to travel together: den's arrays separated from the reference that keeps
// them alive would be freed twice or left dangling. Both fractions need the same context, which is
// not exchanged.
void CFractionExacte::Echanger(CFractionExacte& autre) noexcept {
    fmpz_mpoly_swap(num, autre.num, contexte_->ctx);
    fmpz_mpoly_swap(den, autre.den, contexte_->ctx);
    denCommun_.swap(autre.denCommun_);
    // What each one holds now is filed where its new holder is listed; a shared
    // denominator is the common one's, never filed.
    ModuleMemoirePolynomes::gRanger(num);
    ModuleMemoirePolynomes::gRanger(autre.num);
    if (!denCommun_) ModuleMemoirePolynomes::gRanger(den);
    if (!autre.denCommun_) ModuleMemoirePolynomes::gRanger(autre.den);
}

// Only an owned denominator is cleared here. The arrays of a borrowed one belong to the
// DenominateurCommun, and this fraction merely drops its reference.
CFractionExacte::~CFractionExacte() {
    SansException sansException;
    fmpz_mpoly_clear(num, contexte_->ctx);
    if (!denCommun_) fmpz_mpoly_clear(den, contexte_->ctx);
}

// Turns a borrowed denominator into an owned one with the same value, before something writes to
// it. The copy is finished before den is touched, so a copy cut short leaves the fraction as it
// was, still borrowing.
void CFractionExacte::DenPropre() {
    if (!denCommun_) return;
    PolynomeLocal copie(contexte_->ctx);
    {
        Sorties sortie{copie.p};
        fmpz_mpoly_set(copie.p, den, contexte_->ctx);
    }
    // den, shared, is forgotten: it takes the copy's arrays, which the copy gives up.
    fmpz_mpoly_init(den, contexte_->ctx);
    // Comes after den has been reset, since dropping what may be the last reference can free the
    // arrays den was pointing to.
    denCommun_.reset();
    ModuleMemoirePolynomes::gEchanger(den, copie.p, contexte_->ctx);
}

// Leaves den owned and equal to zero, not 1, so each caller has to write or share a denominator
// next. A borrowed den is initialised over without a clear, which would free arrays that other
// fractions still read.
void CFractionExacte::LacherDen() {
    if (denCommun_) {
        fmpz_mpoly_init(den, contexte_->ctx);
        denCommun_.reset();
        return;
    }
    SansException sansException;
    fmpz_mpoly_clear(den, contexte_->ctx);
    fmpz_mpoly_init(den, contexte_->ctx);
}

// The argument is held by value: if this fraction had the last other reference to the same
// denominator, LacherDen would otherwise destroy it before its arrays are taken.
void CFractionExacte::PartagerDen(std::shared_ptr<const DenominateurCommun> d) {
    LacherDen();
    // The same arrays, never written through den nor freed by this fraction.
    *den = *d->p_;
    denCommun_ = std::move(d);
}

// Puts the num already in place over d and ends in lowest terms. It first tries to borrow d, or a
// quotient of it, and falls back to an owned copy that Reduire works on. With num = x·y and d =
// x·(y+z), a shared monomial g = x leaves y over the common quotient y+z.
void CFractionExacte::SurDenominateurCommun(const DenominateurCommun& d) {
    const fmpz_mpoly_ctx_struct* ctx = contexte_->ctx;
    PolynomeLocal g(ctx);
    if (PrimitifPremierAuDenominateurCommun(d, g.p)) {
        // In lowest terms over d, or over d divided by the monomial that the two term
        // contents share: that quotient is made once for all the numerators that share
        // the same monomial with d (a resistor across a source divides the determinant
        // and most numerators), instead of a quotient of its own for each.
        std::shared_ptr<const DenominateurCommun> partage;
        if (fmpz_mpoly_is_one(g.p, ctx)) {
            // lock() gives null when d is not held by a shared_ptr; the fraction then goes on to
            // its own copy below, with num still untouched.
            partage = d.weak_from_this().lock();
        } else if (fmpz_mpoly_length(g.p, ctx) == 1 && (partage = d.QuotientParMonome(g.p))) {
            Sorties sortie{num};
            // num is divided only once the matching quotient of d has been obtained; otherwise the
            // fallback would start from a numerator that no longer goes with d.
            fmpz_mpoly_divexact(num, num, g.p, ctx);
        }
        if (partage) {
            PartagerDen(std::move(partage));
            return;
        }
    }
    // The denominator has to be an owned copy here, because the reduction may write to it.
    fmpz_mpoly_set(den, d.p_, ctx);
    Reduire(&d);
}

// Rewrites a form with double coefficients as p·2^exposant2, p having integer coefficients,
// without any rounding. It refuses a coefficient that is not finite, a negative exponent, and an
// unknown variable that really occurs. After a refusal p may be partly filled and exposant2 is not
// set; a zero form gives p = 0 and exponent 0.
bool CFractionExacte::Polynome(const CFormePolynomiale& forme, fmpz_mpoly_t p, slong& exposant2) const {
    const fmpz_mpoly_ctx_struct* ctx = contexte_->ctx;
    PFormePolynomiale developpee;
    const CFormePolynomiale* f = &forme.FormeDeveloppee(developpee);
    std::vector<int> position(f->x.size());
    for (size_t i = 0; i < f->x.size(); ++i) {
        position[i] = contexte_->Position(f->x[i].get());
        if (position[i] < 0) {
            // A variable of degree 0 may stay listed; any other must be known.
            if (f->d.size() > i && f->d[i] > 0) return false;
        }
    }
    // Each coefficient M·2^e with M odd; the smallest e is taken out of all of them.
    struct Coef {
        int64_t m;
        int e;
    };
    std::vector<Coef> coefs;
    coefs.reserve(f->t.size());
    int emin = 0;
    bool premier = true;
    for (const CTermeFP& t : f->t) {
        if (!std::isfinite(t.v)) return false;
        if (t.v == 0.0) {
            coefs.push_back({0, 0});
            continue;
        }
        // A finite double has at most 53 significant bits, so its fraction times 2^53 is an exact
        // integer, then halved until odd. For 0.75, frexp gives 0.75 and 0, M starts at 3·2^51
        // with e = -53, and 51 halvings end at M = 3, e = -2. Zero was set aside above, as the
        // loop would never end on it.
        int e = 0;
        const double m = std::frexp(t.v, &e);
        auto M = static_cast<int64_t>(std::ldexp(m, 53));
        e -= 53;
        while ((M & 1) == 0) {
            M /= 2;
            ++e;
        }
        coefs.push_back({M, e});
        // The minimum starts from the first nonzero coefficient, not from 0, so a common power of
        // two is taken out as well: 6 = 3·2^1 and 20 = 5·2^2 give emin = 1 and the integers 3 and
        // 10.
        if (premier || e < emin) emin = e;
        premier = false;
    }
    fmpz_mpoly_zero(p, ctx);
    const slong nv = fmpz_mpoly_ctx_nvars(ctx);
    std::vector<ulong> exps(static_cast<size_t>(nv));
    fmpz_t c;
    fmpz_init(c);
    for (size_t k = 0; k < f->t.size(); ++k) {
        if (coefs[k].m == 0) continue;
        std::fill(exps.begin(), exps.end(), 0);
        const CTermeFP& t = f->t[k];
        for (size_t i = 0; i < f->x.size() && i < t.p.size(); ++i) {
            if (t.p[i] == 0) continue;
            if (position[i] < 0 || t.p[i] < 0) {
                fmpz_clear(c);
                return false;
            }
            // Added rather than assigned, so two columns of the form that name the same literal
            // multiply together.
            exps[static_cast<size_t>(position[i])] += static_cast<ulong>(t.p[i]);
        }
        fmpz_set_si(c, coefs[k].m);
        // The shift is never negative since emin is the smallest exponent. For 0.75 and 2, that is
        // 3·2^-2 and 1·2^1, emin is -2 and the integers are 3 and 8.
        fmpz_mul_2exp(c, c, static_cast<ulong>(coefs[k].e - emin));
        fmpz_mpoly_push_term_fmpz_ui(p, c, exps.data(), ctx);
    }
    fmpz_clear(c);
    // Pushed terms stand in the form's order, which need not be that of the context. Sorting must
    // come before combining, which merges only neighbours with equal exponents; the other
    // polynomial functions expect both to have been done.
    fmpz_mpoly_sort_terms(p, ctx);
    fmpz_mpoly_combine_like_terms(p, ctx);
    exposant2 = emin;
    return true;
}

// Sets the fraction to n/d, or to n when d is null. False means that a form could not be converted
// or that d is zero; num and den may then be half written, so the fraction must be assigned again
// before it is used.
bool CFractionExacte::Affecter(const CFormePolynomiale& n, const CFormePolynomiale* d) {
    const fmpz_mpoly_ctx_struct* ctx = contexte_->ctx;
    LacherDen();
    Sorties sorties{num, den};
    slong en = 0, ed = 0;
    if (!Polynome(n, num, en)) return false;
    if (d) {
        if (!Polynome(*d, den, ed)) return false;
        if (fmpz_mpoly_is_zero(den, ctx)) return false;
    } else {
        fmpz_mpoly_one(den, ctx);
    }
    // num·2^en / (den·2^ed)
    fmpz_t deux;
    fmpz_init(deux);
    fmpz_one(deux);
    // The leftover power of two goes to whichever side keeps the integers whole. For 0.75 over
    // 0.5, num = 3 with en = -2 and den = 1 with ed = -1, so den is doubled and the result is 3/2.
    if (en > ed) {
        fmpz_mul_2exp(deux, deux, static_cast<ulong>(en - ed));
        fmpz_mpoly_scalar_mul_fmpz(num, num, deux, ctx);
    } else if (ed > en) {
        fmpz_mul_2exp(deux, deux, static_cast<ulong>(ed - en));
        fmpz_mpoly_scalar_mul_fmpz(den, den, deux, ctx);
    }
    fmpz_clear(deux);
    Reduire();
    return true;
}

// An integer over 1 is already in lowest terms, so no reduction follows.
void CFractionExacte::AffecterEntier(long c) {
    LacherDen();
    Sorties sorties{num, den};
    fmpz_mpoly_set_si(num, c, contexte_->ctx);
    fmpz_mpoly_one(den, contexte_->ctx);
}

// Neither argument may be this fraction's own den, which is emptied first, and d may not be its
// num, which is overwritten before d is read.
void CFractionExacte::AffecterQuotient(const fmpz_mpoly_t n, const fmpz_mpoly_t d) {
    LacherDen();
    Sorties sorties{num, den};
    fmpz_mpoly_set(num, n, contexte_->ctx);
    fmpz_mpoly_set(den, d, contexte_->ctx);
    Reduire();
}

void CFractionExacte::AffecterQuotient(const fmpz_mpoly_t n, const DenominateurCommun& d) {
    // The contexts must be the same object: in another one the same exponent vector could stand
    // for other literals.
    CAssertion::CodeCorrect(d.contexte_ == contexte_, CodeAssertion::kPrecondition);
    LacherDen();
    Sorties sorties{num, den};
    fmpz_mpoly_set(num, n, contexte_->ctx);
    SurDenominateurCommun(d);
}

// Unlike AffecterQuotient, this takes the numerator's terms instead of copying them, so the caller
// must not count on n's value afterwards.
void CFractionExacte::PrendreQuotient(fmpz_mpoly_t n, const DenominateurCommun& d) {
    CAssertion::CodeCorrect(d.contexte_ == contexte_, CodeAssertion::kPrecondition);
    LacherDen();
    ModuleMemoirePolynomes::gEchanger(num, n, contexte_->ctx);
    // The terms taken are filed under this guard as it opens: given up with the
    // numerator when a refusal below cuts the reduction, they go back with it.
    Sorties sorties{num, den};
    SurDenominateurCommun(d);
}

// ------------------------------------------------------------------- arithmetic

bool CFractionExacte::EstNulle() const { return fmpz_mpoly_is_zero(num, contexte_->ctx); }

// Comparing both parts with 1 is enough only because fractions are kept in lowest terms with a
// positive leading denominator; 2/2 or (-1)/(-1) would be missed.
bool CFractionExacte::EstUn() const {
    return fmpz_mpoly_is_one(num, contexte_->ctx) && fmpz_mpoly_is_one(den, contexte_->ctx);
}

// Only the numerator is negated, which keeps the denominator's sign rule and lets a borrowed
// denominator stay shared.
void CFractionExacte::ChangerDeSigne() {
    Sorties sorties{num};
    fmpz_mpoly_neg(num, num, contexte_->ctx);
}

namespace {

// r = a·b, without a product when a factor is 1 (r distinct from a and b).
void Produit(fmpz_mpoly_t r, const fmpz_mpoly_t a, const fmpz_mpoly_t b, const fmpz_mpoly_ctx_struct* ctx) {
    if (fmpz_mpoly_is_one(a, ctx)) fmpz_mpoly_set(r, b, ctx);
    else if (fmpz_mpoly_is_one(b, ctx)) fmpz_mpoly_set(r, a, ctx);
    else fmpz_mpoly_mul(r, a, b, ctx);
}

// The sum or difference over lowest terms: with g = gcd(b, d), a/b + c/d =
// (a·(d/g) + c·(b/g)) / (b·(d/g)), whose only possible common factors lie in g.
CFractionExacte Combiner(const CFractionExacte& x, const CFractionExacte& y, bool soustraire,
                         const fmpz_mpoly_ctx_struct* ctx) {
    // A null operand costs no gcd and no product. For 0 - y the copy of y still has its sign
    // changed.
    if (y.EstNulle()) return x;
    if (x.EstNulle()) {
        CFractionExacte r(y);
        if (soustraire) r.ChangerDeSigne();
        return r;
    }
    CFractionExacte r(x.GetContexte());
    Sorties sorties{r.num, r.den};
    fmpz_mpoly_t g, bd, db, t;
    fmpz_mpoly_init(g, ctx);
    fmpz_mpoly_init(bd, ctx);
    fmpz_mpoly_init(db, ctx);
    fmpz_mpoly_init(t, ctx);
    // g = gcd(b, d); over one denominator (the common case) no copy and no product.
    const bool memeDenominateur = fmpz_mpoly_equal(x.den, y.den, ctx);
    // With equal denominators, pg stands for their gcd without computing it, and g, bd and db stay
    // unused.
    const fmpz_mpoly_struct* pg = x.den;
    if (memeDenominateur) {
        if (soustraire) fmpz_mpoly_sub(r.num, x.num, y.num, ctx);
        else fmpz_mpoly_add(r.num, x.num, y.num, ctx);
    } else {
        fraction_exacte::Pgcd(g, x.den, y.den, ctx);
        pg = g;
        fmpz_mpoly_divexact(bd, x.den, g, ctx);  // b/g
        fmpz_mpoly_divexact(db, y.den, g, ctx);  // d/g
        Produit(r.num, x.num, db, ctx);
        Produit(t, y.num, bd, ctx);
        if (soustraire) fmpz_mpoly_sub(r.num, r.num, t, ctx);
        else fmpz_mpoly_add(r.num, r.num, t, ctx);
    }
    // A sum that cancels is brought back to 0/1, so that null has a single representation.
    if (fmpz_mpoly_is_zero(r.num, ctx)) {
        fmpz_mpoly_one(r.den, ctx);
    } else if (fmpz_mpoly_is_one(pg, ctx)) {
        // With coprime denominators, and both operands in lowest terms, nothing can cancel and the
        // second gcd is skipped.
        Produit(r.den, x.den, y.den, ctx);
    } else {
        // For 1/(x·y) - 1/(x·(x+y)), g = x, bd = y and db = x+y. The numerator is (x+y) - y = x,
        // so t = x cancels and the result is 1/(y·(x+y)). Taking the gcd with g instead of the
        // whole denominator keeps it small.
        fraction_exacte::Pgcd(t, r.num, pg, ctx);
        const bool simplifie = !fmpz_mpoly_is_one(t, ctx);
        if (simplifie) fmpz_mpoly_divexact(r.num, r.num, t, ctx);
        // b·(d/g), over what cancelled.
        if (memeDenominateur) {
            if (simplifie) fmpz_mpoly_divexact(r.den, y.den, t, ctx);
            else fmpz_mpoly_set(r.den, y.den, ctx);
        } else {
            Produit(r.den, bd, y.den, ctx);
            if (simplifie) fmpz_mpoly_divexact(r.den, r.den, t, ctx);
        }
    }
    // The leading coefficient of the denominator is kept positive, so that equal fractions have
    // equal parts and the comparisons of denominators can recognise them.
    if (fmpz_sgn(fmpz_mpoly_leadcoeff(r.den)) < 0) {
        fmpz_mpoly_neg(r.num, r.num, ctx);
        fmpz_mpoly_neg(r.den, r.den, ctx);
    }
    fmpz_mpoly_clear(g, ctx);
    fmpz_mpoly_clear(bd, ctx);
    fmpz_mpoly_clear(db, ctx);
    fmpz_mpoly_clear(t, ctx);
    return r;
}

// p1/q1 · p2/q2 with the cross gcds taken out first. A numerator equal to the other
// denominator (the shared denominator of two readings of one resolution, in a quotient
// of them) cancels whole, without a gcd of the two.
void Multiplier(CFractionExacte& r, const fmpz_mpoly_t p1, const fmpz_mpoly_t q1, const fmpz_mpoly_t p2,
                const fmpz_mpoly_t q2, const fmpz_mpoly_ctx_struct* ctx) {
    Sorties sorties{r.num, r.den};
    fmpz_mpoly_t g1, g2, a, b, c, d, un;
    for (auto* p : {g1, g2, a, b, c, d, un}) fmpz_mpoly_init(p, ctx);
    fmpz_mpoly_one(un, ctx);
    // For (N1/D) / (N2/D) the call receives p1 = N1, q1 = D, p2 = D, q2 = N2. egaux2 is then true,
    // D disappears from both sides as 1, and only the gcd of N1 and N2 is left to compute.
    const bool egaux1 = fmpz_mpoly_equal(p1, q2, ctx), egaux2 = fmpz_mpoly_equal(p2, q1, ctx);
    if (!egaux1) fraction_exacte::Pgcd(g1, p1, q2, ctx);
    if (!egaux2) fraction_exacte::Pgcd(g2, p2, q1, ctx);
    // x / g, without a division by 1; 1 when x is the gcd itself.
    auto quotient = [ctx, &un](fmpz_mpoly_t q, const fmpz_mpoly_t x, const fmpz_mpoly_t g,
                              bool entier) -> const fmpz_mpoly_struct* {
        if (entier) return un;
        if (fmpz_mpoly_is_one(g, ctx)) return x;
        fmpz_mpoly_divexact(q, x, g, ctx);
        return q;
    };
    // The pointers refer to an argument, to a quotient or to un, whichever avoids a copy; they
    // stay valid because the local polynomials are cleared only after both products.
    const fmpz_mpoly_struct* pa = quotient(a, p1, g1, egaux1);
    const fmpz_mpoly_struct* pd = quotient(d, q2, g1, egaux1);
    const fmpz_mpoly_struct* pc = quotient(c, p2, g2, egaux2);
    const fmpz_mpoly_struct* pb = quotient(b, q1, g2, egaux2);
    // No gcd is needed after these products: each input fraction is in lowest terms, so common
    // factors could lie only across the two, and g1 and g2 have removed them.
    Produit(r.num, pa, pc, ctx);
    Produit(r.den, pb, pd, ctx);
    if (fmpz_mpoly_is_zero(r.num, ctx)) fmpz_mpoly_one(r.den, ctx);
    // Needed above all for quotients, where the divisor's numerator, which may lead with a
    // negative coefficient, becomes part of the denominator.
    if (fmpz_sgn(fmpz_mpoly_leadcoeff(r.den)) < 0) {
        fmpz_mpoly_neg(r.num, r.num, ctx);
        fmpz_mpoly_neg(r.den, r.den, ctx);
    }
    for (auto* p : {g1, g2, a, b, c, d, un}) fmpz_mpoly_clear(p, ctx);
}

} // namespace

CFractionExacte CFractionExacte::SommeOuDifference(const CFractionExacte& a, const CFractionExacte& b,
                                                   bool soustraire) {
    const fmpz_mpoly_ctx_struct* ctx = a.contexte_->ctx;
    // Null operands, constant denominators and differing denominators go to Combiner. What remains
    // is a shared denominator that contains variables.
    if (a.EstNulle() || b.EstNulle() || fmpz_mpoly_is_fmpz(a.den, ctx) || !fmpz_mpoly_equal(a.den, b.den, ctx))
        return Combiner(a, b, soustraire, ctx);
    // Over one denominator (two potentials of a resolution): the numerators' sum over
    // it, in lowest terms through the denominator's images, which the context keeps,
    // without the gcd of the whole sum when they prove it coprime.
    CFractionExacte r(a.contexte_);
    Sorties sorties{r.num, r.den};
    if (soustraire) fmpz_mpoly_sub(r.num, a.num, b.num, ctx);
    else fmpz_mpoly_add(r.num, a.num, b.num, ctx);
    fmpz_mpoly_set(r.den, a.den, ctx);
    r.Reduire();
    return r;
}

CFractionExacte CFractionExacte::Somme(const CFractionExacte& a, const CFractionExacte& b) {
    return SommeOuDifference(a, b, false);
}

CFractionExacte CFractionExacte::Difference(const CFractionExacte& a, const CFractionExacte& b) {
    return SommeOuDifference(a, b, true);
}

CFractionExacte CFractionExacte::Produit(const CFractionExacte& a, const CFractionExacte& b) {
    CFractionExacte r(a.contexte_);
    // r is still 0/1 from its constructor, which is the right answer for a null factor.
    if (a.EstNulle() || b.EstNulle()) return r;
    Multiplier(r, a.num, a.den, b.num, b.den, a.contexte_->ctx);
    return r;
}

// Divides by multiplying with b turned over. b must not be null when a is not, since its numerator
// becomes a denominator; ValeurArbre tests this before it inverts.
CFractionExacte CFractionExacte::Quotient(const CFractionExacte& a, const CFractionExacte& b) {
    CFractionExacte r(a.contexte_);
    if (a.EstNulle()) return r;
    Multiplier(r, a.num, a.den, b.den, b.num, a.contexte_->ctx);
    return r;
}

// ------------------------------------------------------------------ trees, values

namespace {

// The exact value of a tree (see AffecterArbre), absent when it has none.
std::optional<CFractionExacte> ValeurArbre(
    const CExpAlg& e, const CFractionExacte::PContexte& contexte,
    const std::function<const CFractionExacte*(const CLitteral&)>& remplacement) {
    // Opened in each call, because the function recurses as deep as the tree.
    CDepassementPile::Garde garde;
    const fmpz_mpoly_ctx_struct* ctx = contexte->ctx;
    switch (e.nature) {
    case NatureExpAlg::kNombre: {
        CFractionExacte r(contexte);
        // The number is taken at its exact binary value: 0.1 becomes an odd integer over a power
        // of two, not 1/10. An infinite or undefined number gives no value.
        if (!r.Affecter(*ModuleExpAlg::FPNombre(e.nombre), nullptr)) return std::nullopt;
        return r;
    }
    case NatureExpAlg::kLitteral: {
        if (!e.litteral) return std::nullopt;
        // The replacement is asked before the context, so it can also give a value to a literal
        // the context does not know. A null answer means the literal stands for itself.
        if (remplacement)
            if (const CFractionExacte* f = remplacement(*e.litteral)) {
                if (f->GetContexte() != contexte) return std::nullopt;
                return *f;
            }
        const int i = contexte->Position(e.litteral.get());
        if (i < 0) return std::nullopt;
        CFractionExacte r(contexte);
        Sorties sorties{r.num};
        fmpz_mpoly_gen(r.num, static_cast<slong>(i), ctx);
        return r;
    }
    case NatureExpAlg::kOperation:
        break;
    default:
        return std::nullopt;
    }
    if (e.operande.empty()) return std::nullopt;
    switch (e.operateur) {
    case OperateurExpAlg::kSomme:
    case OperateurExpAlg::kProduit: {
        const bool somme = e.operateur == OperateurExpAlg::kSomme;
        std::optional<CFractionExacte> r;
        for (const auto& o : e.operande) {
            auto v = ValeurArbre(*o, contexte, remplacement);
            if (!v) return std::nullopt;
            // The first operand becomes the running result, so no neutral element is needed and a
            // single operand passes through unchanged.
            if (!r) r = std::move(v);
            else r = somme ? CFractionExacte::Somme(*r, *v) : CFractionExacte::Produit(*r, *v);
        }
        return r;
    }
    case OperateurExpAlg::kOpposee: {
        if (e.operande.size() != 1) return std::nullopt;
        auto v = ValeurArbre(*e.operande[0], contexte, remplacement);
        if (v) v->ChangerDeSigne();
        return v;
    }
    case OperateurExpAlg::kInverse: {
        if (e.operande.size() != 1) return std::nullopt;
        auto v = ValeurArbre(*e.operande[0], contexte, remplacement);
        // The inverse of an expression that is exactly zero has no value, and this makes the whole
        // tree absent.
        if (!v || v->EstNulle()) return std::nullopt;
        CFractionExacte un(contexte);
        un.AffecterEntier(1);
        return CFractionExacte::Quotient(un, *v);
    }
    case OperateurExpAlg::kPuissance: {
        if (e.operande.size() != 2 || !e.operande[1]->EstUnNombre()) return std::nullopt;
        const double x = e.operande[1]->nombre;
        // Only whole exponents from 0 to 64 are expanded; 0.5, -1, an infinity or NaN leave the
        // tree without a value. Exponent 0 gives 1, even over a null base, but the base must still
        // have a value itself.
        if (x != std::floor(x) || x < 0 || x > 64) return std::nullopt;
        auto v = ValeurArbre(*e.operande[0], contexte, remplacement);
        if (!v) return std::nullopt;
        CFractionExacte r(contexte);
        r.AffecterEntier(1);
        for (int k = 0; k < static_cast<int>(x); ++k) r = CFractionExacte::Produit(r, *v);
        return r;
    }
    default:
        return std::nullopt;
    }
}

// Sums the terms in the polynomial's order, each being its coefficient multiplied by the variables
// one at a time: 3·x²·y at x = 2, y = 5 is 3·2·2·5 = 60. FormeNumerique::Valeur repeats the same
// sequence of operations so that both round alike; a change to one must be made in the other.
double ValeurPolynome(const fmpz_mpoly_t p, const CFractionExacte::Contexte& contexte) {
    const fmpz_mpoly_ctx_struct* ctx = contexte.ctx;
    const slong n = fmpz_mpoly_length(p, ctx);
    std::vector<ulong> exps(static_cast<size_t>(fmpz_mpoly_ctx_nvars(ctx)));
    std::vector<double> valeurs(contexte.litteraux.size());
    for (size_t i = 0; i < valeurs.size(); ++i) valeurs[i] = contexte.litteraux[i]->valeur;
    double somme = 0.0;
    for (slong k = 0; k < n; ++k) {
        fmpz_mpoly_get_term_exp_ui(exps.data(), p, k, ctx);
        double t = fmpz_get_d(p->coeffs + k);
        for (size_t i = 0; i < valeurs.size(); ++i)
            for (ulong e = 0; e < exps[i]; ++e) t *= valeurs[i];
        somme += t;
        // A reading of a large circuit holds hundreds of thousands of terms: the user's
        // stop is looked at on the way, as the forms' values do.
        if ((static_cast<size_t>(k) + 1) % kTermesEntreDeuxRegards == 0) platform::CederOuArreter();
    }
    return somme;
}

} // namespace

bool CFractionExacte::AffecterArbre(const CExpAlg& arbre,
                                    const std::function<const CFractionExacte*(const CLitteral&)>& remplacement) {
    // The value is built apart and moved in only when complete. A failure therefore leaves this
    // fraction unchanged, and the replacement may even refer to it.
    auto v = ValeurArbre(arbre, contexte_, remplacement);
    if (!v || v->contexte_ != contexte_) return false;
    *this = std::move(*v);
    return true;
}

// Evaluates a denominator, remembering the result for long ones, since many fractions may share
// the same one. A stored result is reused only if the polynomial is equal and every literal has
// the same value as when it was computed. Short polynomials are evaluated directly, without the
// lock.
double CFractionExacte::Contexte::ValeurDenominateur(const fmpz_mpoly_t p) const {
    const slong n = fmpz_mpoly_length(p, ctx);
    if (n < kTermesValeurMemorisee) return ValeurPolynome(p, *this);
    std::vector<double> valeurs(litteraux.size());
    for (size_t i = 0; i < valeurs.size(); ++i) valeurs[i] = litteraux[i]->valeur;
    const size_t octets = valeurs.size() * sizeof(double);
    auto memes = [&](const ValeurGardee& v) {
        return fmpz_mpoly_length(v.p, ctx) == n && fmpz_mpoly_equal(v.p, p, ctx);
    };
    {
        std::lock_guard<std::mutex> verrou(verrou_);
        for (const auto& v : valeurs_)
            if (memes(*v)) {
                // Compared bit by bit: a 0 that became -0 merely causes a new evaluation. When the
                // values differ, the search can stop, because a polynomial has a single entry.
                if (std::memcmp(v->valeurs.data(), valeurs.data(), octets) == 0) return v->valeur;
                break;
            }
    }
    // Evaluated with the lock released, so that a long sum does not hold up other threads reading
    // the stored values.
    const double valeur = ValeurPolynome(p, *this);
    std::lock_guard<std::mutex> verrou(verrou_);
    ValeurGardee* gardee = nullptr;
    // Searched again because another thread may have added this polynomial, or removed its entry,
    // while the lock was released.
    for (const auto& v : valeurs_)
        if (memes(*v)) gardee = v.get();
    if (!gardee) {
        // The copy first: an entry is made only for a complete one.
        PolynomeLocal copie(ctx);
        {
            Sorties sortie{copie.p};
            fmpz_mpoly_set(copie.p, p, ctx);
        }
        gardee = NouvelleEntree(valeurs_, 4, n, ctx);
        ModuleMemoirePolynomes::gEchanger(gardee->p, copie.p, ctx);
    }
    // The literals' values and the result are replaced under the same lock, so that no reader can
    // pair one with the other's older state.
    gardee->valeurs = std::move(valeurs);
    gardee->valeur = valeur;
    return valeur;
}

// Flattens p into arrays that can be evaluated again without unpacking exponents. With x, y, z at
// ranks 0, 1, 2, the polynomial 3·x²·y + 5·z gives the coefficients 3, 5, the variables 0, 0, 1, 2
// and the ends 3, 4: a power is a repeated rank, and each term starts where the previous one ends.
CFractionExacte::FormeNumerique::FormeNumerique(PContexte contexte, const fmpz_mpoly_t p)
    : contexte_(std::move(contexte)) {
    const fmpz_mpoly_ctx_struct* ctx = contexte_->ctx;
    const slong n = fmpz_mpoly_length(p, ctx);
    const size_t nv = contexte_->litteraux.size();
    std::vector<ulong> exps(static_cast<size_t>(fmpz_mpoly_ctx_nvars(ctx)));
    coefficients_.reserve(static_cast<size_t>(n));
    fin_.reserve(static_cast<size_t>(n));
    for (slong k = 0; k < n; ++k) {
        fmpz_mpoly_get_term_exp_ui(exps.data(), p, k, ctx);
        coefficients_.push_back(fmpz_get_d(p->coeffs + k));
        for (size_t i = 0; i < nv; ++i)
            for (ulong e = 0; e < exps[i]; ++e) variables_.push_back(static_cast<uint32_t>(i));
        fin_.push_back(static_cast<uint32_t>(variables_.size()));
        // Made from a reading of a large circuit (a graph's sweep): as long as a value.
        if ((static_cast<size_t>(k) + 1) % kTermesEntreDeuxRegards == 0) platform::CederOuArreter();
    }
    bool positifs = true, negatifs = true;
    for (double c : coefficients_) {
        positifs = positifs && c > 0;
        negatifs = negatifs && c < 0;
    }
    // An empty polynomial is excluded: both flags would still be true for it although its value is
    // 0.
    unSeulSigne_ = !coefficients_.empty() && (positifs || negatifs);
    std::vector<bool> vue(nv, false);
    for (uint32_t i : variables_) vue[i] = true;
    for (size_t i = 0; i < nv; ++i)
        if (vue[i]) utilisees_.push_back(static_cast<uint32_t>(i));
}

// Proves from the signs alone, without the full sum, that the value is not 0. False means only
// that this test cannot tell: x - y is refused even where x and y differ.
bool CFractionExacte::FormeNumerique::NonNulleParLesSignes() const {
    if (!unSeulSigne_) return false;
    const auto& litteraux = contexte_->litteraux;
    // The negated comparison also refuses NaN, which a test for <= 0 would let through.
    for (uint32_t i : utilisees_)
        if (!(litteraux[i]->valeur > 0)) return false;
    // Every term has the sign of the first or is 0: the sum, whatever its rounding, is
    // at least as far from 0 as the first term.
    double t = coefficients_[0];
    // The first term is actually computed because a product of positive values can underflow to 0,
    // in which case nothing is proved.
    for (size_t j = 0; j < fin_[0]; ++j) t *= litteraux[variables_[j]]->valeur;
    return t != 0.0;
}

double CFractionExacte::FormeNumerique::Valeur() const {
    // ValeurPolynome's own arithmetic: each term its coefficient times the values one
    // by one, variables in order, added in the terms' order.
    const auto& litteraux = contexte_->litteraux;
    // Up to 64 literals, the values sit on the stack and a call allocates nothing; beyond that a
    // vector takes over. They are read afresh at each call, so a literal may change between two
    // evaluations.
    constexpr size_t kFixes = 64;
    double valeursFixes[kFixes];
    std::vector<double> valeursLongues;
    double* valeurs = valeursFixes;
    if (litteraux.size() > kFixes) {
        valeursLongues.resize(litteraux.size());
        valeurs = valeursLongues.data();
    }
    for (size_t i = 0; i < litteraux.size(); ++i) valeurs[i] = litteraux[i]->valeur;
    double somme = 0.0;
    const uint32_t* v = variables_.data();
    size_t j = 0;
    for (size_t k = 0; k < coefficients_.size(); ++k) {
        double t = coefficients_[k];
        // j is not reset between terms: it runs through variables_ once, and fin_[k] marks where
        // term k stops. A constant term has an empty range and keeps its coefficient.
        for (const size_t fin = fin_[k]; j < fin; ++j) t *= valeurs[v[j]];
        somme += t;
        if ((k + 1) % kTermesEntreDeuxRegards == 0) platform::CederOuArreter();
    }
    return somme;
}

double CFractionExacte::ValeurDuPolynome(bool denominateur) const {
    return ValeurPolynome(denominateur ? den : num, *contexte_);
}

double CFractionExacte::ValeurNumerique() const {
    // While a sweep is running, its own forms are asked first; if they have no value for this
    // fraction, the ordinary evaluation follows.
    if (CFormesDeBalayage* balayage = CFormesDeBalayage::EnCours()) {
        double v;
        if (balayage->ValeurDe(*this, v)) return v;
    }
    const double n = ValeurPolynome(num, *contexte_);
    // Only the denominator goes through the context's memory, as it is the part that several
    // fractions tend to share.
    const double d = contexte_->ValeurDenominateur(den);
    // A denominator that is not the zero polynomial can still evaluate to 0, as x - y does when x
    // = y. The error is then reported through errExp and the numerator is returned undivided, so a
    // caller must look at errExp before using the result.
    if (d == 0.0) {
        ModuleExpAlg::errExp = 7;
        return n;
    }
    return n / d;
}
