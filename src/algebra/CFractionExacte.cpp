#include "algebra/CFractionExacte.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlgFormesPolynomiales.h"

// ------------------------------------------------------------------------ context

CFractionExacte::Contexte::Contexte(std::vector<std::shared_ptr<CLitteral>> l) : litteraux(std::move(l)) {
    std::stable_sort(litteraux.begin(), litteraux.end(),
                     [](const auto& a, const auto& b) { return a->ID < b->ID; });
    for (size_t i = 0; i < litteraux.size(); ++i) positions.emplace(litteraux[i].get(), static_cast<int>(i));
    fmpz_mpoly_ctx_init(ctx, std::max<slong>(1, static_cast<slong>(litteraux.size())), ORD_LEX);
}

CFractionExacte::Contexte::~Contexte() { fmpz_mpoly_ctx_clear(ctx); }

int CFractionExacte::Contexte::Position(const CLitteral* l) const {
    auto it = positions.find(l);
    return it == positions.end() ? -1 : it->second;
}

// ----------------------------------------------------------------- construction

CFractionExacte::CFractionExacte(PContexte contexte) : contexte_(std::move(contexte)) {
    fmpz_mpoly_init(num, contexte_->ctx);
    fmpz_mpoly_init(den, contexte_->ctx);
    fmpz_mpoly_one(den, contexte_->ctx);
}

CFractionExacte::CFractionExacte(const CFractionExacte& autre) : contexte_(autre.contexte_) {
    fmpz_mpoly_init(num, contexte_->ctx);
    fmpz_mpoly_init(den, contexte_->ctx);
    fmpz_mpoly_set(num, autre.num, contexte_->ctx);
    fmpz_mpoly_set(den, autre.den, contexte_->ctx);
}

CFractionExacte::CFractionExacte(CFractionExacte&& autre) noexcept : contexte_(autre.contexte_) {
    fmpz_mpoly_init(num, contexte_->ctx);
    fmpz_mpoly_init(den, contexte_->ctx);
    fmpz_mpoly_swap(num, autre.num, contexte_->ctx);
    fmpz_mpoly_swap(den, autre.den, contexte_->ctx);
}

CFractionExacte& CFractionExacte::operator=(const CFractionExacte& autre) {
    if (this != &autre) {
        fmpz_mpoly_set(num, autre.num, contexte_->ctx);
        fmpz_mpoly_set(den, autre.den, contexte_->ctx);
    }
    return *this;
}

CFractionExacte& CFractionExacte::operator=(CFractionExacte&& autre) noexcept {
    fmpz_mpoly_swap(num, autre.num, contexte_->ctx);
    fmpz_mpoly_swap(den, autre.den, contexte_->ctx);
    return *this;
}

CFractionExacte::~CFractionExacte() {
    fmpz_mpoly_clear(num, contexte_->ctx);
    fmpz_mpoly_clear(den, contexte_->ctx);
}

bool CFractionExacte::Polynome(const CFormePolynomiale& forme, fmpz_mpoly_t p, slong& exposant2) const {
    const fmpz_mpoly_ctx_struct* ctx = contexte_->ctx;
    PFormePolynomiale developpee;
    const CFormePolynomiale* f = &forme;
    if (!forme.facteur.empty()) {
        developpee = forme.Clone();
        developpee->Developper();
        f = developpee.get();
    }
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
        int e = 0;
        const double m = std::frexp(t.v, &e);
        auto M = static_cast<int64_t>(std::ldexp(m, 53));
        e -= 53;
        while ((M & 1) == 0) {
            M /= 2;
            ++e;
        }
        coefs.push_back({M, e});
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
            exps[static_cast<size_t>(position[i])] += static_cast<ulong>(t.p[i]);
        }
        fmpz_set_si(c, coefs[k].m);
        fmpz_mul_2exp(c, c, static_cast<ulong>(coefs[k].e - emin));
        fmpz_mpoly_push_term_fmpz_ui(p, c, exps.data(), ctx);
    }
    fmpz_clear(c);
    fmpz_mpoly_sort_terms(p, ctx);
    fmpz_mpoly_combine_like_terms(p, ctx);
    exposant2 = emin;
    return true;
}

bool CFractionExacte::Affecter(const CFormePolynomiale& n, const CFormePolynomiale* d) {
    const fmpz_mpoly_ctx_struct* ctx = contexte_->ctx;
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

void CFractionExacte::AffecterEntier(long c) {
    fmpz_mpoly_set_si(num, c, contexte_->ctx);
    fmpz_mpoly_one(den, contexte_->ctx);
}

void CFractionExacte::AffecterQuotient(const fmpz_mpoly_t n, const fmpz_mpoly_t d) {
    fmpz_mpoly_set(num, n, contexte_->ctx);
    fmpz_mpoly_set(den, d, contexte_->ctx);
    Reduire();
}

// ------------------------------------------------------------------- arithmetic

void CFractionExacte::Reduire() {
    const fmpz_mpoly_ctx_struct* ctx = contexte_->ctx;
    if (fmpz_mpoly_is_zero(num, ctx)) {
        fmpz_mpoly_one(den, ctx);
        return;
    }
    fmpz_mpoly_t g;
    fmpz_mpoly_init(g, ctx);
    if (fmpz_mpoly_gcd(g, num, den, ctx) && !fmpz_mpoly_is_one(g, ctx)) {
        fmpz_mpoly_divexact(num, num, g, ctx);
        fmpz_mpoly_divexact(den, den, g, ctx);
    }
    fmpz_mpoly_clear(g, ctx);
    if (fmpz_sgn(fmpz_mpoly_leadcoeff(den)) < 0) {
        fmpz_mpoly_neg(num, num, ctx);
        fmpz_mpoly_neg(den, den, ctx);
    }
}

bool CFractionExacte::EstNulle() const { return fmpz_mpoly_is_zero(num, contexte_->ctx); }

bool CFractionExacte::EstUn() const {
    return fmpz_mpoly_is_one(num, contexte_->ctx) && fmpz_mpoly_is_one(den, contexte_->ctx);
}

void CFractionExacte::ChangerDeSigne() { fmpz_mpoly_neg(num, num, contexte_->ctx); }

namespace {

// The sum or difference over lowest terms: with g = gcd(b, d), a/b + c/d =
// (a·(d/g) + c·(b/g)) / (b·(d/g)), whose only possible common factors lie in g.
CFractionExacte Combiner(const CFractionExacte& x, const CFractionExacte& y, bool soustraire,
                         const fmpz_mpoly_ctx_struct* ctx) {
    CFractionExacte r(x);
    if (y.EstNulle()) return r;
    if (x.EstNulle()) {
        r = y;
        if (soustraire) r.ChangerDeSigne();
        return r;
    }
    fmpz_mpoly_t g, bd, db, t;
    fmpz_mpoly_init(g, ctx);
    fmpz_mpoly_init(bd, ctx);
    fmpz_mpoly_init(db, ctx);
    fmpz_mpoly_init(t, ctx);
    if (fmpz_mpoly_equal(x.den, y.den, ctx)) {
        fmpz_mpoly_set(g, x.den, ctx);
        fmpz_mpoly_one(bd, ctx);
        fmpz_mpoly_one(db, ctx);
    } else {
        fmpz_mpoly_gcd(g, x.den, y.den, ctx);
        fmpz_mpoly_divexact(bd, x.den, g, ctx);  // b/g
        fmpz_mpoly_divexact(db, y.den, g, ctx);  // d/g
    }
    fmpz_mpoly_mul(r.num, x.num, db, ctx);
    fmpz_mpoly_mul(t, y.num, bd, ctx);
    if (soustraire) fmpz_mpoly_sub(r.num, r.num, t, ctx);
    else fmpz_mpoly_add(r.num, r.num, t, ctx);
    if (fmpz_mpoly_is_zero(r.num, ctx)) {
        fmpz_mpoly_one(r.den, ctx);
    } else if (fmpz_mpoly_is_one(g, ctx)) {
        fmpz_mpoly_mul(r.den, x.den, y.den, ctx);
    } else {
        fmpz_mpoly_gcd(t, r.num, g, ctx);
        if (!fmpz_mpoly_is_one(t, ctx)) {
            fmpz_mpoly_divexact(r.num, r.num, t, ctx);
            fmpz_mpoly_divexact(g, g, t, ctx);
        }
        fmpz_mpoly_mul(r.den, bd, y.den, ctx);  // b·(d/g), then over what cancelled
        if (!fmpz_mpoly_is_one(t, ctx)) fmpz_mpoly_divexact(r.den, r.den, t, ctx);
    }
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

// p1/q1 · p2/q2 with the cross gcds taken out first.
void Multiplier(CFractionExacte& r, const fmpz_mpoly_t p1, const fmpz_mpoly_t q1, const fmpz_mpoly_t p2,
                const fmpz_mpoly_t q2, const fmpz_mpoly_ctx_struct* ctx) {
    fmpz_mpoly_t g1, g2, a, b, c, d;
    for (auto* p : {g1, g2, a, b, c, d}) fmpz_mpoly_init(p, ctx);
    fmpz_mpoly_gcd(g1, p1, q2, ctx);
    fmpz_mpoly_gcd(g2, p2, q1, ctx);
    fmpz_mpoly_divexact(a, p1, g1, ctx);
    fmpz_mpoly_divexact(d, q2, g1, ctx);
    fmpz_mpoly_divexact(c, p2, g2, ctx);
    fmpz_mpoly_divexact(b, q1, g2, ctx);
    fmpz_mpoly_mul(r.num, a, c, ctx);
    fmpz_mpoly_mul(r.den, b, d, ctx);
    if (fmpz_mpoly_is_zero(r.num, ctx)) fmpz_mpoly_one(r.den, ctx);
    if (fmpz_sgn(fmpz_mpoly_leadcoeff(r.den)) < 0) {
        fmpz_mpoly_neg(r.num, r.num, ctx);
        fmpz_mpoly_neg(r.den, r.den, ctx);
    }
    for (auto* p : {g1, g2, a, b, c, d}) fmpz_mpoly_clear(p, ctx);
}

} // namespace

CFractionExacte CFractionExacte::Somme(const CFractionExacte& a, const CFractionExacte& b) {
    return Combiner(a, b, false, a.contexte_->ctx);
}

CFractionExacte CFractionExacte::Difference(const CFractionExacte& a, const CFractionExacte& b) {
    return Combiner(a, b, true, a.contexte_->ctx);
}

CFractionExacte CFractionExacte::Produit(const CFractionExacte& a, const CFractionExacte& b) {
    CFractionExacte r(a.contexte_);
    if (a.EstNulle() || b.EstNulle()) return r;
    Multiplier(r, a.num, a.den, b.num, b.den, a.contexte_->ctx);
    return r;
}

CFractionExacte CFractionExacte::Quotient(const CFractionExacte& a, const CFractionExacte& b) {
    CFractionExacte r(a.contexte_);
    if (a.EstNulle()) return r;
    Multiplier(r, a.num, a.den, b.den, b.num, a.contexte_->ctx);
    return r;
}

// ---------------------------------------------------------------- engine forms

PFormePolynomiale CFractionExacte::Forme(const fmpz_mpoly_t p) const {
    const fmpz_mpoly_ctx_struct* ctx = contexte_->ctx;
    if (fmpz_mpoly_is_zero(p, ctx)) return ModuleExpAlg::FPNombre(0.0);
    const slong nv = fmpz_mpoly_ctx_nvars(ctx);
    std::vector<slong> degres(static_cast<size_t>(nv));
    fmpz_mpoly_degrees_si(degres.data(), p, ctx);
    auto f = std::make_shared<CFormePolynomiale>();
    std::vector<size_t> utilisees;
    for (size_t i = 0; i < contexte_->litteraux.size(); ++i) {
        if (degres[i] > 0) {
            f->x.push_back(contexte_->litteraux[i]);
            utilisees.push_back(i);
        }
    }
    std::vector<ulong> exps(static_cast<size_t>(nv));
    fmpz_t c;
    fmpz_init(c);
    const slong n = fmpz_mpoly_length(p, ctx);
    f->t.reserve(static_cast<size_t>(n));
    for (slong k = 0; k < n; ++k) {
        fmpz_mpoly_get_term_coeff_fmpz(c, p, k, ctx);
        fmpz_mpoly_get_term_exp_ui(exps.data(), p, k, ctx);
        CTermeFP t;
        t.v = fmpz_get_d(c);
        t.p.resize(utilisees.size());
        for (size_t j = 0; j < utilisees.size(); ++j) t.p[j] = static_cast<int32_t>(exps[utilisees[j]]);
        f->t.push_back(std::move(t));
    }
    fmpz_clear(c);
    f->DimDegre();
    f->ReordonnerTermes();
    return f;
}

PFractionFP CFractionExacte::FractionFP() const {
    const fmpz_mpoly_ctx_struct* ctx = contexte_->ctx;
    auto f = std::make_shared<CFractionFP>();
    f->num = Forme(num);
    if (fmpz_mpoly_is_one(den, ctx)) return f;
    if (fmpz_mpoly_is_fmpz(den, ctx)) {
        fmpz_t c;
        fmpz_init(c);
        fmpz_mpoly_get_fmpz(c, den, ctx);
        const bool puissanceDe2 = fmpz_sgn(c) > 0 && static_cast<slong>(fmpz_val2(c)) + 1 == static_cast<slong>(fmpz_bits(c));
        if (puissanceDe2) f->num->MultiplierParNombreNonNul(std::ldexp(1.0, -static_cast<int>(fmpz_val2(c))));
        fmpz_clear(c);
        if (puissanceDe2) return f;
    }
    f->den = Forme(den);
    // A leading coefficient of the denominator whose inverse is exact (a power of 2)
    // is divided out: the denominator then leads with 1 (-0.5E/R1 rather than -E/(2R1)).
    const fmpz* lc = fmpz_mpoly_leadcoeff(den);
    const slong v = static_cast<slong>(fmpz_val2(lc));
    if (v > 0 && v + 1 == static_cast<slong>(fmpz_bits(lc))) {
        const double k = std::ldexp(1.0, -static_cast<int>(v));
        f->num->MultiplierParNombreNonNul(k);
        f->den->MultiplierParNombreNonNul(k);
    }
    return f;
}

int32_t CFractionExacte::Complexite() const { return FractionFP()->ComplexiteCanonique(); }

bool CFractionExacte::EstIrreductible() const {
    const fmpz_mpoly_ctx_struct* ctx = contexte_->ctx;
    fmpz_mpoly_t g;
    fmpz_mpoly_init(g, ctx);
    fmpz_mpoly_gcd(g, num, den, ctx);
    const bool un = fmpz_mpoly_is_one(g, ctx);
    fmpz_mpoly_clear(g, ctx);
    return un && fmpz_sgn(fmpz_mpoly_leadcoeff(den)) > 0;
}

slong CFractionExacte::NombreTermesNumerateur() const { return fmpz_mpoly_length(num, contexte_->ctx); }
slong CFractionExacte::NombreTermesDenominateur() const { return fmpz_mpoly_length(den, contexte_->ctx); }
