#include "algebra/CFractionExacte.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>
#include <cstring>

#include "algebra/CDepassementPile.h"
#include "algebra/CExpAlg.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgFormesPolynomiales.h"
#include "core/CAssertion.h"

namespace {

// A polynomial of at least so many terms keeps its value for a set of values
// (smaller ones are evaluated again: the keeping would cost as much).
constexpr slong kTermesValeurMemorisee = 8;

double ValeurPolynome(const fmpz_mpoly_t p, const CFractionExacte::Contexte& contexte);

// The polynomials that a context keeps (for their images or their values) hold at
// most so many terms in all, beyond the newest one.
constexpr slong kTermesGardes = slong{1} << 20;

// A new entry among those kept (oldest first, each with its polynomial `p`), for a
// polynomial of n terms: the oldest ones leave while there are `places` or while the
// terms would pass kTermesGardes.
template <typename Entree>
Entree* NouvelleEntree(std::vector<std::unique_ptr<Entree>>& entrees, size_t places, slong n,
                       const fmpz_mpoly_ctx_struct* ctx) {
    slong total = n;
    for (const auto& e : entrees) total += fmpz_mpoly_length(e->p, ctx);
    while (!entrees.empty() && (entrees.size() >= places || total > kTermesGardes)) {
        total -= fmpz_mpoly_length(entrees.front()->p, ctx);
        fmpz_mpoly_clear(entrees.front()->p, ctx);
        entrees.erase(entrees.begin());
    }
    entrees.push_back(std::make_unique<Entree>());
    fmpz_mpoly_init(entrees.back()->p, ctx);
    return entrees.back().get();
}

} // namespace

// ------------------------------------------------------------------------ context

CFractionExacte::Contexte::Contexte(std::vector<std::shared_ptr<CLitteral>> l) : litteraux(std::move(l)) {
    std::stable_sort(litteraux.begin(), litteraux.end(),
                     [](const auto& a, const auto& b) { return a->ID < b->ID; });
    for (size_t i = 0; i < litteraux.size(); ++i) positions.emplace(litteraux[i].get(), static_cast<int>(i));
    fmpz_mpoly_ctx_init(ctx, std::max<slong>(1, static_cast<slong>(litteraux.size())), ORD_LEX);
}

// A denominator whose images were made.
struct CFractionExacte::Contexte::Memoire {
    fmpz_mpoly_t p;
    std::shared_ptr<const Images> images;
};

// A denominator whose value was computed, the literals' values it was computed at,
// and the value.
struct CFractionExacte::Contexte::ValeurGardee {
    fmpz_mpoly_t p;
    std::vector<double> valeurs;
    double valeur = 0.0;
};

CFractionExacte::Contexte::~Contexte() {
    for (auto& m : memoires_) fmpz_mpoly_clear(m->p, ctx);
    memoires_.clear();
    for (auto& v : valeurs_) fmpz_mpoly_clear(v->p, ctx);
    valeurs_.clear();
    fmpz_mpoly_ctx_clear(ctx);
}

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

void CFractionExacte::AffecterQuotient(const fmpz_mpoly_t n, const DenominateurCommun& d) {
    CAssertion::CodeCorrect(d.contexte_ == contexte_, CodeAssertion::kPrecondition);
    fmpz_mpoly_set(num, n, contexte_->ctx);
    fmpz_mpoly_set(den, d.p_, contexte_->ctx);
    Reduire(&d);
}

// ------------------------------------------------------------------- arithmetic

namespace {

// ------------------------------------------------- coprimality along one variable
//
// Two polynomials A and B that are primitive and have no monomial factor are proved
// coprime when, for every variable x that both hold, their images modulo a prime at
// a point of the other variables (their leading coefficients in x not vanishing
// there) are coprime polynomials in x: a common factor of degree d in x would keep
// degree d in both images. The test is only a proof: when it cannot conclude, the
// gcd is computed.

constexpr uint64_t kPremier = 2305843009213693951ull;  // 2^61 - 1

uint64_t MulMod(uint64_t a, uint64_t b) {
    const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
    uint64_t r = static_cast<uint64_t>(p & kPremier) + static_cast<uint64_t>(p >> 61);
    if (r >= kPremier) r -= kPremier;
    return r;
}
uint64_t AddMod(uint64_t a, uint64_t b) {
    const uint64_t r = a + b;
    return r >= kPremier ? r - kPremier : r;
}
uint64_t SubMod(uint64_t a, uint64_t b) { return a >= b ? a - b : a + kPremier - b; }
uint64_t PuisMod(uint64_t a, uint64_t e) {
    uint64_t r = 1;
    for (; e != 0; e >>= 1, a = MulMod(a, a))
        if (e & 1) r = MulMod(r, a);
    return r;
}
uint64_t InvMod(uint64_t a) { return PuisMod(a, kPremier - 2); }

} // namespace

// The images of a polynomial along each variable at the fixed point (the point's
// other coordinates put in, modulo the prime), of the polynomial divided by its term
// content and up to a constant factor.
struct CFractionExacte::Contexte::Images {
    std::vector<slong> degres;
    std::vector<ulong> minimum;  // the exponent of each variable in the term content
    // Per variable: coefficient e is the sum of the terms of degree e + minimum in x_v,
    // their value divided by point_v^(e + minimum). Empty for a variable the
    // polynomial lacks.
    std::vector<std::vector<uint64_t>> enVariable;
};

namespace {

// The fixed point: a pseudo-random coordinate per variable.
std::vector<uint64_t> Point(size_t nv) {
    std::vector<uint64_t> point(nv);
    uint64_t graine = 0x9E3779B97F4A7C15ull;
    for (auto& x : point) {
        graine = graine * 6364136223846793005ull + 1442695040888963407ull;
        x = 2 + (graine >> 4) % (kPremier - 3);
    }
    return point;
}

// The images of p, in one pass over its terms.
CFractionExacte::Contexte::Images Evaluer(const fmpz_mpoly_t p, const fmpz_mpoly_ctx_struct* ctx) {
    const auto nv = static_cast<size_t>(fmpz_mpoly_ctx_nvars(ctx));
    const auto n = static_cast<size_t>(fmpz_mpoly_length(p, ctx));
    const std::vector<uint64_t> point = Point(nv);
    CFractionExacte::Contexte::Images im;
    im.degres.resize(nv);
    fmpz_mpoly_degrees_si(im.degres.data(), p, ctx);
    // Powers of each coordinate and of its inverse up to its degree.
    std::vector<std::vector<uint64_t>> puissances(nv), inverses(nv);
    im.enVariable.resize(nv);
    for (size_t v = 0; v < nv; ++v) {
        const size_t d = static_cast<size_t>(std::max<slong>(im.degres[v], 0));
        puissances[v].resize(d + 1);
        inverses[v].resize(d + 1);
        puissances[v][0] = inverses[v][0] = 1;
        const uint64_t inv = d > 0 ? InvMod(point[v]) : 1;
        for (size_t e = 1; e <= d; ++e) {
            puissances[v][e] = MulMod(puissances[v][e - 1], point[v]);
            inverses[v][e] = MulMod(inverses[v][e - 1], inv);
        }
        if (d > 0) im.enVariable[v].assign(d + 1, 0);
    }
    im.minimum.assign(nv, std::numeric_limits<ulong>::max());
    // A term without x_v goes to coefficient 0 of x_v as it is: that coefficient is
    // the sum of all the terms less those that hold x_v, so a term costs only its
    // variables.
    uint64_t total = 0;
    std::vector<uint64_t> avecVariable(nv, 0);
    std::vector<ulong> e(nv);
    std::vector<size_t> presentes(nv);
    for (size_t k = 0; k < n; ++k) {
        fmpz_mpoly_get_term_exp_ui(e.data(), p, static_cast<slong>(k), ctx);
        uint64_t x = fmpz_fdiv_ui(p->coeffs + k, kPremier);
        size_t np = 0;
        for (size_t v = 0; v < nv; ++v) {
            im.minimum[v] = std::min(im.minimum[v], e[v]);
            if (e[v] != 0) {
                x = MulMod(x, puissances[v][e[v]]);
                presentes[np++] = v;
            }
        }
        total = AddMod(total, x);
        for (size_t j = 0; j < np; ++j) {
            const size_t v = presentes[j];
            uint64_t& c = im.enVariable[v][e[v]];
            c = AddMod(c, MulMod(x, inverses[v][e[v]]));
            avecVariable[v] = AddMod(avecVariable[v], x);
        }
    }
    for (size_t v = 0; v < nv; ++v)
        if (!im.enVariable[v].empty()) im.enVariable[v][0] = SubMod(total, avecVariable[v]);
    // Divided by the term content: the coefficients from the minimum on.
    for (size_t v = 0; v < nv; ++v)
        if (!im.enVariable[v].empty())
            im.enVariable[v].erase(im.enVariable[v].begin(),
                                   im.enVariable[v].begin() + static_cast<std::ptrdiff_t>(im.minimum[v]));
    return im;
}

size_t DegrePgcdUnivarie(std::vector<uint64_t> a, std::vector<uint64_t> b) {
    auto normer = [](std::vector<uint64_t>& p) {
        while (!p.empty() && p.back() == 0) p.pop_back();
    };
    normer(a);
    normer(b);
    while (!b.empty()) {
        const uint64_t inv = InvMod(b.back());
        while (a.size() >= b.size()) {
            const uint64_t c = MulMod(a.back(), inv);
            const size_t dec = a.size() - b.size();
            for (size_t k = 0; k < b.size(); ++k) a[k + dec] = SubMod(a[k + dec], MulMod(c, b[k]));
            normer(a);
            if (a.empty()) break;
        }
        std::swap(a, b);
    }
    return a.empty() ? 0 : a.size() - 1;
}

// True when A and B divided by their term contents (monomials with the integer
// contents) are proved coprime. The images of A and B are those of the quotients
// times non-zero constants (a constant that vanishes modulo the prime leaves a
// vanishing leading coefficient, and no proof).
bool PremiersEntreEux(const CFractionExacte::Contexte::Images& ia, const CFractionExacte::Contexte::Images& ib) {
    for (size_t v = 0; v < ia.degres.size(); ++v) {
        if (ia.degres[v] <= static_cast<slong>(ia.minimum[v]) || ib.degres[v] <= static_cast<slong>(ib.minimum[v]))
            continue;  // a quotient without x_v
        const std::vector<uint64_t>& ca = ia.enVariable[v];
        const std::vector<uint64_t>& cb = ib.enVariable[v];
        if (ca.back() == 0 || cb.back() == 0) return false;  // a leading coefficient vanishes
        if (DegrePgcdUnivarie(ca, cb) != 0) return false;
    }
    return true;
}

} // namespace

std::shared_ptr<const CFractionExacte::Contexte::Images> CFractionExacte::Contexte::ImagesDenominateur(
    const fmpz_mpoly_t p) const {
    const slong n = fmpz_mpoly_length(p, ctx);
    {
        std::lock_guard<std::mutex> verrou(verrou_);
        for (const auto& m : memoires_)
            if (fmpz_mpoly_length(m->p, ctx) == n && fmpz_mpoly_equal(m->p, p, ctx)) return m->images;
    }
    auto images = std::make_shared<const Images>(Evaluer(p, ctx));
    std::lock_guard<std::mutex> verrou(verrou_);
    Memoire* m = NouvelleEntree(memoires_, 8, n, ctx);
    fmpz_mpoly_set(m->p, p, ctx);
    m->images = images;
    return images;
}

CFractionExacte::DenominateurCommun::DenominateurCommun(PContexte contexte, const fmpz_mpoly_t p)
    : contexte_(std::move(contexte)) {
    const fmpz_mpoly_ctx_struct* ctx = contexte_->ctx;
    fmpz_mpoly_init(p_, ctx);
    fmpz_mpoly_init(contenu_, ctx);
    fmpz_mpoly_set(p_, p, ctx);
    fmpz_mpoly_term_content(contenu_, p_, ctx);
    if (!fmpz_mpoly_is_fmpz(p_, ctx)) images_ = std::make_shared<const Contexte::Images>(Evaluer(p_, ctx));
}

CFractionExacte::DenominateurCommun::~DenominateurCommun() {
    fmpz_mpoly_clear(p_, contexte_->ctx);
    fmpz_mpoly_clear(contenu_, contexte_->ctx);
}

void CFractionExacte::Reduire(const DenominateurCommun* commun) {
    const fmpz_mpoly_ctx_struct* ctx = contexte_->ctx;
    if (fmpz_mpoly_is_zero(num, ctx)) {
        fmpz_mpoly_one(den, ctx);
        return;
    }
    fmpz_mpoly_t g;
    fmpz_mpoly_init(g, ctx);
    int trouve = 1;
    if (!fmpz_mpoly_is_fmpz(den, ctx) && !fmpz_mpoly_is_fmpz(num, ctx)) {
        // num = mn·n1 and den = md·d1, mn and md monomials (with the integer contents);
        // when n1 and d1 are proved coprime, the gcd is that of mn and md.
        const std::shared_ptr<const Contexte::Images> imagesDen =
            commun ? commun->images_ : contexte_->ImagesDenominateur(den);
        if (PremiersEntreEux(Evaluer(num, ctx), *imagesDen)) {
            fmpz_mpoly_t mn, md;
            fmpz_mpoly_init(mn, ctx);
            fmpz_mpoly_init(md, ctx);
            fmpz_mpoly_term_content(mn, num, ctx);
            if (commun) fmpz_mpoly_set(md, commun->contenu_, ctx);
            else fmpz_mpoly_term_content(md, den, ctx);
            trouve = fmpz_mpoly_gcd(g, mn, md, ctx);
            fmpz_mpoly_clear(mn, ctx);
            fmpz_mpoly_clear(md, ctx);
        } else {
            trouve = fmpz_mpoly_gcd(g, num, den, ctx);
        }
    } else {
        trouve = fmpz_mpoly_gcd(g, num, den, ctx);
    }
    if (trouve && !fmpz_mpoly_is_one(g, ctx)) {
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

// r = a·b, without a product when a factor is 1 (r distinct from a and b).
void Produit(fmpz_mpoly_t r, const fmpz_mpoly_t a, const fmpz_mpoly_t b, const fmpz_mpoly_ctx_struct* ctx) {
    if (fmpz_mpoly_is_one(a, ctx)) fmpz_mpoly_set(r, b, ctx);
    else if (fmpz_mpoly_is_one(b, ctx)) fmpz_mpoly_set(r, a, ctx);
    else fmpz_mpoly_mul(r, a, b, ctx);
}

// g = gcd(m, p), m a single term and p a longer polynomial: the gcd of m and p's term
// content, m's coefficient and variables against each term of p until it is 1.
void PgcdMonome(fmpz_mpoly_t g, const fmpz_mpoly_t m, const fmpz_mpoly_t p, const fmpz_mpoly_ctx_struct* ctx) {
    const auto nv = static_cast<size_t>(fmpz_mpoly_ctx_nvars(ctx));
    std::vector<ulong> e(nv);
    fmpz_mpoly_get_term_exp_ui(e.data(), m, 0, ctx);
    fmpz_t c;
    fmpz_init(c);
    fmpz_abs(c, m->coeffs);
    const slong n = fmpz_mpoly_length(p, ctx);
    for (slong k = 0; k < n && !fmpz_is_one(c); ++k) fmpz_gcd(c, c, p->coeffs + k);
    bool variables = false;
    for (size_t v = 0; v < nv; ++v) variables = variables || e[v] != 0;
    for (slong k = 0; k < n && variables; ++k) {
        variables = false;
        for (size_t v = 0; v < nv; ++v) {
            if (e[v] == 0) continue;
            e[v] = std::min<ulong>(e[v], fmpz_mpoly_get_term_var_exp_ui(p, k, static_cast<slong>(v), ctx));
            variables = variables || e[v] != 0;
        }
    }
    fmpz_mpoly_zero(g, ctx);
    fmpz_mpoly_push_term_fmpz_ui(g, c, e.data(), ctx);
    fmpz_clear(c);
}

// g = gcd(a, b); a single term against a longer polynomial meets only its term content.
void Pgcd(fmpz_mpoly_t g, const fmpz_mpoly_t a, const fmpz_mpoly_t b, const fmpz_mpoly_ctx_struct* ctx) {
    if (fmpz_mpoly_length(a, ctx) == 1 && fmpz_mpoly_length(b, ctx) > 1) PgcdMonome(g, a, b, ctx);
    else if (fmpz_mpoly_length(b, ctx) == 1 && fmpz_mpoly_length(a, ctx) > 1) PgcdMonome(g, b, a, ctx);
    else fmpz_mpoly_gcd(g, a, b, ctx);
}

// The sum or difference over lowest terms: with g = gcd(b, d), a/b + c/d =
// (a·(d/g) + c·(b/g)) / (b·(d/g)), whose only possible common factors lie in g.
CFractionExacte Combiner(const CFractionExacte& x, const CFractionExacte& y, bool soustraire,
                         const fmpz_mpoly_ctx_struct* ctx) {
    if (y.EstNulle()) return x;
    if (x.EstNulle()) {
        CFractionExacte r(y);
        if (soustraire) r.ChangerDeSigne();
        return r;
    }
    CFractionExacte r(x.GetContexte());
    fmpz_mpoly_t g, bd, db, t;
    fmpz_mpoly_init(g, ctx);
    fmpz_mpoly_init(bd, ctx);
    fmpz_mpoly_init(db, ctx);
    fmpz_mpoly_init(t, ctx);
    // g = gcd(b, d); over one denominator (the common case) no copy and no product.
    const bool memeDenominateur = fmpz_mpoly_equal(x.den, y.den, ctx);
    const fmpz_mpoly_struct* pg = x.den;
    if (memeDenominateur) {
        if (soustraire) fmpz_mpoly_sub(r.num, x.num, y.num, ctx);
        else fmpz_mpoly_add(r.num, x.num, y.num, ctx);
    } else {
        Pgcd(g, x.den, y.den, ctx);
        pg = g;
        fmpz_mpoly_divexact(bd, x.den, g, ctx);  // b/g
        fmpz_mpoly_divexact(db, y.den, g, ctx);  // d/g
        Produit(r.num, x.num, db, ctx);
        Produit(t, y.num, bd, ctx);
        if (soustraire) fmpz_mpoly_sub(r.num, r.num, t, ctx);
        else fmpz_mpoly_add(r.num, r.num, t, ctx);
    }
    if (fmpz_mpoly_is_zero(r.num, ctx)) {
        fmpz_mpoly_one(r.den, ctx);
    } else if (fmpz_mpoly_is_one(pg, ctx)) {
        Produit(r.den, x.den, y.den, ctx);
    } else {
        Pgcd(t, r.num, pg, ctx);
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
    Pgcd(g1, p1, q2, ctx);
    Pgcd(g2, p2, q1, ctx);
    // x / g, without a division by 1.
    auto quotient = [ctx](fmpz_mpoly_t q, const fmpz_mpoly_t x, const fmpz_mpoly_t g) -> const fmpz_mpoly_struct* {
        if (fmpz_mpoly_is_one(g, ctx)) return x;
        fmpz_mpoly_divexact(q, x, g, ctx);
        return q;
    };
    const fmpz_mpoly_struct* pa = quotient(a, p1, g1);
    const fmpz_mpoly_struct* pd = quotient(d, q2, g1);
    const fmpz_mpoly_struct* pc = quotient(c, p2, g2);
    const fmpz_mpoly_struct* pb = quotient(b, q1, g2);
    Produit(r.num, pa, pc, ctx);
    Produit(r.den, pb, pd, ctx);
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

// ------------------------------------------------------------------ trees, values

namespace {

// The exact value of a tree (see AffecterArbre), absent when it has none.
std::optional<CFractionExacte> ValeurArbre(
    const CExpAlg& e, const CFractionExacte::PContexte& contexte,
    const std::function<const CFractionExacte*(const CLitteral&)>& remplacement) {
    CDepassementPile::Garde garde;
    const fmpz_mpoly_ctx_struct* ctx = contexte->ctx;
    switch (e.nature) {
    case NatureExpAlg::kNombre: {
        CFractionExacte r(contexte);
        if (!r.Affecter(*ModuleExpAlg::FPNombre(e.nombre), nullptr)) return std::nullopt;
        return r;
    }
    case NatureExpAlg::kLitteral: {
        if (!e.litteral) return std::nullopt;
        if (remplacement)
            if (const CFractionExacte* f = remplacement(*e.litteral)) {
                if (f->GetContexte() != contexte) return std::nullopt;
                return *f;
            }
        const int i = contexte->Position(e.litteral.get());
        if (i < 0) return std::nullopt;
        CFractionExacte r(contexte);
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
        if (!v || v->EstNulle()) return std::nullopt;
        CFractionExacte un(contexte);
        un.AffecterEntier(1);
        return CFractionExacte::Quotient(un, *v);
    }
    case OperateurExpAlg::kPuissance: {
        if (e.operande.size() != 2 || !e.operande[1]->EstUnNombre()) return std::nullopt;
        const double x = e.operande[1]->nombre;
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
    }
    return somme;
}

} // namespace

bool CFractionExacte::AffecterArbre(const CExpAlg& arbre,
                                    const std::function<const CFractionExacte*(const CLitteral&)>& remplacement) {
    auto v = ValeurArbre(arbre, contexte_, remplacement);
    if (!v || v->contexte_ != contexte_) return false;
    *this = std::move(*v);
    return true;
}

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
                if (std::memcmp(v->valeurs.data(), valeurs.data(), octets) == 0) return v->valeur;
                break;
            }
    }
    const double valeur = ValeurPolynome(p, *this);
    std::lock_guard<std::mutex> verrou(verrou_);
    ValeurGardee* gardee = nullptr;
    for (const auto& v : valeurs_)
        if (memes(*v)) gardee = v.get();
    if (!gardee) {
        gardee = NouvelleEntree(valeurs_, 4, n, ctx);
        fmpz_mpoly_set(gardee->p, p, ctx);
    }
    gardee->valeurs = std::move(valeurs);
    gardee->valeur = valeur;
    return valeur;
}

double CFractionExacte::ValeurNumerique() const {
    const double n = ValeurPolynome(num, *contexte_);
    const double d = contexte_->ValeurDenominateur(den);
    if (d == 0.0) {
        ModuleExpAlg::errExp = 7;
        return n;
    }
    return n / d;
}

// ---------------------------------------------------------------- engine forms

// The terms come in FLINT's lexicographic order over the context's literals, which
// is the forms' order (higher exponent first at the first literal that differs, the
// literals in the context's order), and are distinct and non-zero: the form needs no
// sorting.
PFormePolynomiale CFractionExacte::Forme(const Contexte& contexte, const fmpz_mpoly_t p) {
    const fmpz_mpoly_ctx_struct* ctx = contexte.ctx;
    if (fmpz_mpoly_is_zero(p, ctx)) return ModuleExpAlg::FPNombre(0.0);
    const slong nv = fmpz_mpoly_ctx_nvars(ctx);
    std::vector<slong> degres(static_cast<size_t>(nv));
    fmpz_mpoly_degrees_si(degres.data(), p, ctx);
    auto f = std::make_shared<CFormePolynomiale>();
    std::vector<size_t> utilisees;
    for (size_t i = 0; i < contexte.litteraux.size(); ++i) {
        if (degres[i] > 0) {
            f->x.push_back(contexte.litteraux[i]);
            f->d.push_back(static_cast<int32_t>(degres[i]));
            utilisees.push_back(i);
        }
    }
    std::vector<ulong> exps(static_cast<size_t>(nv));
    fmpz_t c;
    fmpz_init(c);
    const slong n = fmpz_mpoly_length(p, ctx);
    f->t.resize(static_cast<size_t>(n));
    for (slong k = 0; k < n; ++k) {
        fmpz_mpoly_get_term_coeff_fmpz(c, p, k, ctx);
        fmpz_mpoly_get_term_exp_ui(exps.data(), p, k, ctx);
        CTermeFP& t = f->t[static_cast<size_t>(k)];
        t.v = fmpz_get_d(c);
        t.p.resize(utilisees.size());
        for (size_t j = 0; j < utilisees.size(); ++j) t.p[j] = static_cast<int32_t>(exps[utilisees[j]]);
    }
    fmpz_clear(c);
    return f;
}

struct CFractionExacte::Formes::Entree {
    const fmpz_mpoly_ctx_struct* ctx;
    fmpz_mpoly_t p;
    PFormePolynomialePartagee forme;
    Entree(const fmpz_mpoly_ctx_struct* c, const fmpz_mpoly_t q, PFormePolynomialePartagee f) : ctx(c), forme(std::move(f)) {
        fmpz_mpoly_init(p, ctx);
        fmpz_mpoly_set(p, q, ctx);
    }
    ~Entree() { fmpz_mpoly_clear(p, ctx); }
};

CFractionExacte::Formes::Formes(PContexte contexte) : contexte_(std::move(contexte)) {}
CFractionExacte::Formes::~Formes() = default;

namespace {

// The factor that makes the denominator lead with 1 when its leading coefficient's
// inverse is exact (a power of 2): -0.5E/R1 rather than -E/(2R1); 1 otherwise.
double EchelleDenominateur(const fmpz_mpoly_t den) {
    const fmpz* lc = fmpz_mpoly_leadcoeff(den);
    const slong v = static_cast<slong>(fmpz_val2(lc));
    if (v > 0 && v + 1 == static_cast<slong>(fmpz_bits(lc))) return std::ldexp(1.0, -static_cast<int>(v));
    return 1.0;
}

} // namespace

std::shared_ptr<CFractionExacte::Formes> CFractionExacte::Formes::Partagees(const PContexte& contexte) {
    // The context keeps the set weakly: the set holds the context.
    std::lock_guard<std::mutex> verrou(contexte->verrou_);
    std::shared_ptr<Formes> formes = contexte->formes_.lock();
    if (!formes) {
        formes = std::make_shared<Formes>(contexte);
        contexte->formes_ = formes;
    }
    return formes;
}

const PFormePolynomialePartagee& CFractionExacte::Formes::Denominateur(const fmpz_mpoly_t p) {
    const fmpz_mpoly_ctx_struct* ctx = contexte_->ctx;
    std::lock_guard<std::mutex> verrou(verrou_);
    for (const auto& e : entrees_)
        if (fmpz_mpoly_equal(e->p, p, ctx)) return e->forme;
    PFormePolynomiale f = CFractionExacte::Forme(*contexte_, p);
    const double k = EchelleDenominateur(p);
    if (k != 1.0) f->MultiplierParNombreNonNul(k);
    // Shared by the fractions and never changed: a long one is evaluated once per set
    // of values, not once per fraction.
    if (fmpz_mpoly_length(p, ctx) >= kTermesValeurMemorisee) f->MemoriserValeur();
    entrees_.push_back(std::make_unique<Entree>(ctx, p, std::move(f)));
    return entrees_.back()->forme;
}

PFormePolynomialePartagee CFractionExacte::DenominateurFP(Formes* formes, double& echelleNumerateur) const {
    const fmpz_mpoly_ctx_struct* ctx = contexte_->ctx;
    echelleNumerateur = 1.0;
    if (fmpz_mpoly_is_one(den, ctx)) return nullptr;
    if (fmpz_mpoly_is_fmpz(den, ctx)) {
        fmpz_t c;
        fmpz_init(c);
        fmpz_mpoly_get_fmpz(c, den, ctx);
        const bool puissanceDe2 = fmpz_sgn(c) > 0 && static_cast<slong>(fmpz_val2(c)) + 1 == static_cast<slong>(fmpz_bits(c));
        if (puissanceDe2) echelleNumerateur = std::ldexp(1.0, -static_cast<int>(fmpz_val2(c)));
        fmpz_clear(c);
        if (puissanceDe2) return nullptr;
    }
    echelleNumerateur = EchelleDenominateur(den);
    if (formes) return formes->Denominateur(den);
    PFormePolynomiale d = Forme(*contexte_, den);
    if (echelleNumerateur != 1.0) d->MultiplierParNombreNonNul(echelleNumerateur);
    return d;
}

PFractionFP CFractionExacte::FractionFP(Formes* formes) const {
    auto f = std::make_shared<CFractionFP>();
    double k = 1.0;
    f->den = DenominateurFP(formes, k);
    PFormePolynomiale n = Forme(*contexte_, num);
    if (k != 1.0) n->MultiplierParNombreNonNul(k);
    f->num = std::move(n);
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
