// Lowest terms: the modular images that prove two polynomials coprime without a gcd,
// the common denominator that keeps its images, and the reduction of a fraction.
#include "algebra/CFractionExacte.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>
#include <vector>

#include "algebra/CFractionExacteInterne.h"
#include "algebra/ModuleMemoirePolynomes.h"
#include "platform/Thread.h"

using namespace fraction_exacte;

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
    // Of a denominator: the polynomial divided by its term content is proved
    // irreducible (see ImagesDeDenominateur), of degree 1 in the variable
    // `variableLineaire` (nv when none is kept), whose image vanishes at `racine`.
    bool irreductible = false;
    size_t variableLineaire = SIZE_MAX;
    uint64_t racine = 0;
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

// The sums of the values of some terms of a polynomial at the fixed point, by
// exponent of each variable, from which their images are made (see Evaluer).
struct Sommes {
    // Per variable: the sum of the values of the terms where it has exponent e >= 1
    // (index e), for a variable of positive degree.
    std::vector<std::vector<uint64_t>> parExposant;
    uint64_t total = 0;
    size_t termes = 0;
    // Per variable: the terms that hold it, its least and greatest exponent among them.
    std::vector<size_t> presences;
    std::vector<ulong> minimum, maximum;

    explicit Sommes(const std::vector<slong>& degres) : parExposant(degres.size()) {
        const size_t nv = degres.size();
        for (size_t v = 0; v < nv; ++v)
            if (degres[v] > 0) parExposant[v].assign(static_cast<size_t>(degres[v]) + 1, 0);
        presences.assign(nv, 0);
        minimum.assign(nv, std::numeric_limits<ulong>::max());
        maximum.assign(nv, 0);
    }
    // A term of value x, the np variables it holds and their exponents.
    void Ajouter(uint64_t x, const size_t* variables, const ulong* exposants, size_t np) {
        total = AddMod(total, x);
        ++termes;
        for (size_t j = 0; j < np; ++j) {
            const size_t v = variables[j];
            const ulong e = exposants[j];
            uint64_t& c = parExposant[v][e];
            c = AddMod(c, x);
            ++presences[v];
            minimum[v] = std::min(minimum[v], e);
            maximum[v] = std::max(maximum[v], e);
        }
    }
    // The images of the polynomial whose terms these are, their exponents less
    // `decalage` (a monomial that divides them all), up to a constant factor per
    // variable: its degrees, its term content's exponents, and per variable the
    // coefficients from that exponent on. `degres`: the degrees of the polynomial (its
    // own, when decalage is 0), else taken from its terms. `inverses`: the powers of
    // the inverse of each coordinate.
    CFractionExacte::Contexte::Images Images(const std::vector<ulong>& decalage, const std::vector<slong>* degres,
                                             const std::vector<std::vector<uint64_t>>& inverses) {
        const size_t nv = parExposant.size();
        CFractionExacte::Contexte::Images im;
        if (degres) im.degres = *degres;
        else {
            im.degres.resize(nv);
            for (size_t v = 0; v < nv; ++v)
                im.degres[v] = static_cast<slong>(presences[v] > 0 ? maximum[v] - decalage[v] : 0);
        }
        im.minimum.assign(nv, std::numeric_limits<ulong>::max());
        if (termes > 0)
            for (size_t v = 0; v < nv; ++v) im.minimum[v] = (presences[v] == termes ? minimum[v] : 0) - decalage[v];
        im.enVariable.resize(nv);
        for (size_t v = 0; v < nv; ++v) {
            if (im.degres[v] <= 0) continue;
            // Coefficient e: the terms of exponent e + decalage, each divided by the
            // coordinate to that power; those without the variable are the total less
            // those that hold it.
            const std::vector<uint64_t>& s = parExposant[v];
            uint64_t avecVariable = 0;
            for (size_t e = 1; e < s.size(); ++e) avecVariable = AddMod(avecVariable, s[e]);
            std::vector<uint64_t>& c = im.enVariable[v];
            c.resize(static_cast<size_t>(im.degres[v]) + 1);
            for (size_t e = 0; e < c.size(); ++e) {
                const size_t x = e + decalage[v];
                c[e] = MulMod(x == 0 ? SubMod(total, avecVariable) : s[x], inverses[v][x]);
            }
            // Divided by the term content: the coefficients from the minimum on.
            c.erase(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(im.minimum[v]));
        }
        return im;
    }
};

// The images of p (see Images), in one pass over its terms; with `parties`, those of
// the coefficients of x^(m + 1) and x^m in p divided by its term content, x the
// variable `x` whose exponents in p are m + 1 and m (m = minimum[x]), in the same
// pass: they are parties[0] and parties[1]. `minimum`: the exponents of p's term
// content.
CFractionExacte::Contexte::Images EvaluerAvecParties(const fmpz_mpoly_t p, const fmpz_mpoly_ctx_struct* ctx,
                                                     const std::vector<slong>& degres, size_t x,
                                                     const std::vector<ulong>* minimum,
                                                     CFractionExacte::Contexte::Images* parties) {
    const auto nv = static_cast<size_t>(fmpz_mpoly_ctx_nvars(ctx));
    const auto n = static_cast<size_t>(fmpz_mpoly_length(p, ctx));
    const std::vector<uint64_t> point = Point(nv);
    // Powers of each coordinate and of its inverse up to its degree.
    std::vector<std::vector<uint64_t>> puissances(nv), inverses(nv);
    for (size_t v = 0; v < nv; ++v) {
        const size_t d = static_cast<size_t>(std::max<slong>(degres[v], 0));
        puissances[v].resize(d + 1);
        inverses[v].resize(d + 1);
        puissances[v][0] = inverses[v][0] = 1;
        const uint64_t inv = d > 0 ? InvMod(point[v]) : 1;
        for (size_t e = 1; e <= d; ++e) {
            puissances[v][e] = MulMod(puissances[v][e - 1], point[v]);
            inverses[v][e] = MulMod(inverses[v][e - 1], inv);
        }
    }
    // Coefficient e of x_v is the sum of the values of the terms where x_v has
    // exponent e, each divided by x_v^e: the values are summed by exponent, and each sum
    // is divided once. A term without x_v goes to coefficient 0 of x_v as it is: that
    // coefficient is the sum of all the terms less those that hold x_v, so a term costs
    // only its variables. A term of p is a term of one of the two parts times the term
    // content and x^(m + 1) or x^m: its value is theirs times one and the same
    // constant for each part, and so are the parts' images.
    Sommes tout(degres);
    std::optional<Sommes> haute, basse;
    if (parties) {
        haute.emplace(degres);
        basse.emplace(degres);
    }
    const ulong exposantHaut = parties ? (*minimum)[x] + 1 : 0;
    std::vector<size_t> presentes(nv);
    std::vector<ulong> exposants(nv);
    const fraction_exacte::LecteurExposants lecteur(p, ctx);
    for (size_t k = 0; k < n; ++k) {
        // Two products that the variables alternate between (see PremierAvecIrreductible).
        uint64_t valeur = fmpz_fdiv_ui(p->coeffs + k, kPremier), y = 1;
        size_t np = 0;
        ulong exposantX = 0;
        lecteur.Visiter(static_cast<slong>(k), [&](slong i, ulong e) {
            const auto v = static_cast<size_t>(i);
            uint64_t& produit = np % 2 ? y : valeur;
            produit = MulMod(produit, e == 1 ? point[v] : puissances[v][e]);
            if (v == x) exposantX = e;
            presentes[np] = v;
            exposants[np++] = e;
        });
        valeur = MulMod(valeur, y);
        tout.Ajouter(valeur, presentes.data(), exposants.data(), np);
        if (parties) (exposantX == exposantHaut ? *haute : *basse).Ajouter(valeur, presentes.data(), exposants.data(), np);
        platform::CederOuArreterParPas();
    }
    const std::vector<ulong> sansDecalage(nv, 0);
    if (parties) {
        // Of the parts, x and the term content taken out.
        std::vector<ulong> decalage = *minimum;
        decalage[x] = exposantHaut;
        parties[0] = haute->Images(decalage, nullptr, inverses);
        decalage[x] = exposantHaut - 1;
        parties[1] = basse->Images(decalage, nullptr, inverses);
    }
    return tout.Images(sansDecalage, &degres, inverses);
}

// The images of p, in one pass over its terms.
CFractionExacte::Contexte::Images Evaluer(const fmpz_mpoly_t p, const fmpz_mpoly_ctx_struct* ctx) {
    std::vector<slong> degres(static_cast<size_t>(fmpz_mpoly_ctx_nvars(ctx)));
    fmpz_mpoly_degrees_si(degres.data(), p, ctx);
    return EvaluerAvecParties(p, ctx, degres, degres.size(), nullptr, nullptr);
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

constexpr slong kTermesPreuveIrreductible = 64;

// The images of a denominator D, and whether D1, D divided by its term content, is
// proved irreducible: D1 is primitive and has no monomial factor, so when it has
// degree 1 in a variable x, D1 = A·x + B, any factor of D1 of degree 0 in x divides
// both A and B; with A and B coprime, D1 has no factor but itself. A and B hold no
// common variable in their term contents (D1 would hold it) nor a common integer
// content (D1 is primitive), so they are coprime when their quotients by their term
// contents are, which their images prove. Then a numerator N is coprime with D1 as
// soon as N divided by its term content is of lower degree than D1 in some variable.
CFractionExacte::Contexte::Images ImagesDeDenominateur(const fmpz_mpoly_t p, const fmpz_mpoly_ctx_struct* ctx) {
    // A short denominator's numerators are short too: their images cost less than the
    // proof.
    if (fmpz_mpoly_length(p, ctx) < kTermesPreuveIrreductible) return Evaluer(p, ctx);
    const auto nv = static_cast<size_t>(fmpz_mpoly_ctx_nvars(ctx));
    std::vector<slong> degres(nv);
    fmpz_mpoly_degrees_si(degres.data(), p, ctx);
    std::vector<ulong> minimum(nv);
    {
        fraction_exacte::PolynomeLocal contenu(ctx);
        ModuleMemoirePolynomes::Sorties sortie{contenu.p};
        fmpz_mpoly_term_content(contenu.p, p, ctx);
        fmpz_mpoly_get_term_exp_ui(minimum.data(), contenu.p, 0, ctx);
    }
    size_t x = nv;
    for (size_t v = 0; v < nv && x == nv; ++v)
        if (degres[v] >= 1 && static_cast<ulong>(degres[v]) == minimum[v] + 1) x = v;
    if (x == nv) return EvaluerAvecParties(p, ctx, degres, nv, nullptr, nullptr);
    // D1 = A·x + B: the images of A and B made with D's.
    CFractionExacte::Contexte::Images parties[2];
    CFractionExacte::Contexte::Images im = EvaluerAvecParties(p, ctx, degres, x, &minimum, parties);
    // A part that is a constant: a single term without variables.
    auto constante = [](const CFractionExacte::Contexte::Images& i) {
        return std::all_of(i.degres.begin(), i.degres.end(), [](slong d) { return d == 0; });
    };
    // B is not zero: some term of D has the least exponent of x.
    im.irreductible = constante(parties[0]) || constante(parties[1]) || PremiersEntreEux(parties[0], parties[1]);
    // The root of D1's image in x at the fixed point, B / A there with its sign changed.
    im.variableLineaire = nv;
    const std::vector<uint64_t>& c = im.enVariable[x];
    if (im.irreductible && c.size() == 2 && c[1] != 0) {
        im.variableLineaire = x;
        im.racine = SubMod(0, MulMod(c[0], InvMod(c[1])));
    }
    return im;
}

// Whether num divided by its term content, N1, is proved coprime with an irreducible
// D1 (see ImagesDeDenominateur): of lower degree than D1 in some variable, or not
// vanishing where D1 does (at the fixed point, its variable of degree 1 at D1's root
// there): a multiple of D1 would vanish there, and num is N1 times a monomial.
bool PremierAvecIrreductible(const fmpz_mpoly_t num, const CFractionExacte::Contexte::Images& den,
                             const fmpz_mpoly_ctx_struct* ctx) {
    const auto nv = den.degres.size();
    std::vector<slong> degres(nv);
    fmpz_mpoly_degrees_si(degres.data(), num, ctx);
    std::vector<ulong> minimum(nv);
    {
        PolynomeLocal contenu(ctx);
        ModuleMemoirePolynomes::Sorties sortie{contenu.p};
        fmpz_mpoly_term_content(contenu.p, num, ctx);
        fmpz_mpoly_get_term_exp_ui(minimum.data(), contenu.p, 0, ctx);
    }
    for (size_t v = 0; v < nv; ++v) {
        const slong dn = degres[v] - static_cast<slong>(minimum[v]);
        const slong dd = den.degres[v] - static_cast<slong>(den.minimum[v]);
        if (dn < dd) return true;
    }
    if (den.variableLineaire >= nv) return false;
    std::vector<uint64_t> point = Point(nv);
    point[den.variableLineaire] = den.racine;
    std::vector<std::vector<uint64_t>> puissances(nv);
    for (size_t v = 0; v < nv; ++v) {
        puissances[v].assign(static_cast<size_t>(std::max<slong>(degres[v], 0)) + 1, 1);
        for (size_t e = 1; e < puissances[v].size(); ++e) puissances[v][e] = MulMod(puissances[v][e - 1], point[v]);
    }
    const slong n = fmpz_mpoly_length(num, ctx);
    const fraction_exacte::LecteurExposants lecteur(num, ctx);
    uint64_t valeur = 0;
    for (slong k = 0; k < n; ++k) {
        // Two products that the variables alternate between, multiplied together last
        // (the same value modulo the prime, in half as many dependent steps).
        uint64_t t = fmpz_fdiv_ui(num->coeffs + k, kPremier), u = 1;
        bool autre = false;
        lecteur.Visiter(k, [&](slong v, ulong x) {
            uint64_t& produit = autre ? u : t;
            // Most exponents are 1: the coordinate itself.
            const auto i = static_cast<size_t>(v);
            produit = MulMod(produit, x == 1 ? point[i] : puissances[i][x]);
            autre = !autre;
        });
        valeur = AddMod(valeur, MulMod(t, u));
        if (k % 1024 == 1023) platform::CederOuArreter();
    }
    return valeur != 0;
}

// Whether the images say that B divided by its term content may divide A divided by
// its own: along every variable of B's quotient, B's image divides A's (a necessary
// condition, up to a vanishing leading coefficient; the division decides).
bool PeutDiviser(const CFractionExacte::Contexte::Images& ia, const CFractionExacte::Contexte::Images& ib) {
    for (size_t v = 0; v < ib.degres.size(); ++v) {
        const slong db = ib.degres[v] - static_cast<slong>(ib.minimum[v]);
        if (db <= 0) continue;
        if (ia.degres[v] - static_cast<slong>(ia.minimum[v]) < db) return false;
        if (DegrePgcdUnivarie(ia.enVariable[v], ib.enVariable[v]) != static_cast<size_t>(db)) return false;
    }
    return true;
}

// num = mn·n1 and den = md·d1, mn and md their term contents. When d1 divides n1 (num
// becomes mn·(n1/d1), den md) or n1 divides d1 (num mn, den md·(d1/n1)), as the images
// let it and an exact division proves: true, the fraction unchanged in value and one
// of its sides a single term. False otherwise, num and den as they were.
bool QuotientParUnTerme(fmpz_mpoly_t num, fmpz_mpoly_t den, const CFractionExacte::Contexte::Images& in,
                        const CFractionExacte::Contexte::Images& id, const fmpz_mpoly_ctx_struct* ctx) {
    const bool denDivise = PeutDiviser(in, id);
    const bool numDivise = !denDivise && PeutDiviser(id, in);
    if (!denDivise && !numDivise) return false;
    // Plain polynomials, freed here as the reduction frees its own: a refusal while
    // they are freed reaches the caller as any other.
    fmpz_mpoly_t mn, md, n1, d1, q;
    for (auto* p : {mn, md, n1, d1, q}) fmpz_mpoly_init(p, ctx);
    fmpz_mpoly_term_content(mn, num, ctx);
    fmpz_mpoly_term_content(md, den, ctx);
    fmpz_mpoly_divexact(n1, num, mn, ctx);
    fmpz_mpoly_divexact(d1, den, md, ctx);
    const bool exact = denDivise ? fmpz_mpoly_divides(q, n1, d1, ctx) : fmpz_mpoly_divides(q, d1, n1, ctx);
    if (exact && denDivise) {
        fmpz_mpoly_mul(num, mn, q, ctx);
        ModuleMemoirePolynomes::gEchanger(den, md, ctx);
    } else if (exact) {
        ModuleMemoirePolynomes::gEchanger(num, mn, ctx);
        fmpz_mpoly_mul(den, md, q, ctx);
    }
    for (auto* p : {mn, md, n1, d1, q}) fmpz_mpoly_clear(p, ctx);
    return exact;
}

} // namespace

std::shared_ptr<const CFractionExacte::Contexte::Images> CFractionExacte::Contexte::ImagesDenominateur(
    const fmpz_mpoly_t p) const {
    const slong n = fmpz_mpoly_length(p, ctx);
    if (auto gardees = ImagesGardees(p)) return gardees;
    auto images = std::make_shared<const Images>(ImagesDeDenominateur(p, ctx));
    // The copy first: an entry is made only for a complete one.
    PolynomeLocal copie(ctx);
    {
        ModuleMemoirePolynomes::Sorties sortie{copie.p};
        fmpz_mpoly_set(copie.p, p, ctx);
    }
    std::lock_guard<std::mutex> verrou(verrou_);
    Memoire* m = NouvelleEntree(memoires_, 8, n, ctx);
    ModuleMemoirePolynomes::gEchanger(m->p, copie.p, ctx);
    m->images = images;
    return images;
}

std::shared_ptr<const CFractionExacte::Contexte::Images> CFractionExacte::Contexte::ImagesGardees(
    const fmpz_mpoly_t p) const {
    const slong n = fmpz_mpoly_length(p, ctx);
    std::lock_guard<std::mutex> verrou(verrou_);
    for (const auto& m : memoires_)
        if (fmpz_mpoly_length(m->p, ctx) == n && fmpz_mpoly_equal(m->p, p, ctx)) return m->images;
    return nullptr;
}

CFractionExacte::DenominateurCommun::DenominateurCommun(PContexte contexte, const fmpz_mpoly_t p)
    : contexte_(std::move(contexte)) {
    Installer(p, nullptr);
}

CFractionExacte::DenominateurCommun::DenominateurCommun(PContexte contexte, fmpz_mpoly_t p, PrendreTermes)
    : contexte_(std::move(contexte)) {
    Installer(p, p);
}

void CFractionExacte::DenominateurCommun::Installer(const fmpz_mpoly_struct* p, fmpz_mpoly_struct* termes) {
    const fmpz_mpoly_ctx_struct* ctx = contexte_->ctx;
    // The images first: their computation yields, and may be stopped there. Those that
    // the context keeps of the polynomial (a reduction over it made them) are taken.
    if (!fmpz_mpoly_is_fmpz(p, ctx)) {
        images_ = contexte_->ImagesGardees(p);
        if (!images_) images_ = std::make_shared<const Contexte::Images>(ImagesDeDenominateur(p, ctx));
    }
    fmpz_mpoly_init(p_, ctx);
    fmpz_mpoly_init(contenu_, ctx);
    // Its own guard: it outlives the computation that makes it (kept by the fractions
    // over it and by the quotients of another); a refusal leaves no object, and what
    // the writing took goes back with the guard.
    ModuleMemoirePolynomes::Sorties sorties{p_, contenu_};
    if (termes) ModuleMemoirePolynomes::gEchanger(p_, termes, ctx);
    else fmpz_mpoly_set(p_, p, ctx);
    fmpz_mpoly_term_content(contenu_, p_, ctx);
}

bool CFractionExacte::DenominateurCommun::ProuveIrreductible() const { return images_ && images_->irreductible; }

struct CFractionExacte::DenominateurCommun::PgcdConnu {
    PgcdConnu(const fmpz_mpoly_ctx_struct* c) : ctx(c) {
        fmpz_mpoly_init(g, ctx);
        fmpz_mpoly_init(quotient, ctx);
    }
    ~PgcdConnu() {
        ModuleMemoirePolynomes::SansException sansException;
        fmpz_mpoly_clear(g, ctx);
        fmpz_mpoly_clear(quotient, ctx);
    }
    PgcdConnu(const PgcdConnu&) = delete;
    PgcdConnu& operator=(const PgcdConnu&) = delete;
    const fmpz_mpoly_ctx_struct* ctx;
    fmpz_mpoly_t g;
    fmpz_mpoly_t quotient;
    Contexte::Images images;  // of the quotient
};

std::vector<std::shared_ptr<const CFractionExacte::DenominateurCommun::PgcdConnu>>
CFractionExacte::DenominateurCommun::PgcdsConnus() const {
    std::lock_guard<std::mutex> verrou(verrouPgcds_);
    return pgcds_;
}

void CFractionExacte::DenominateurCommun::RetenirPgcd(const fmpz_mpoly_t g, const fmpz_mpoly_t quotient) const {
    const fmpz_mpoly_ctx_struct* ctx = contexte_->ctx;
    auto e = std::make_shared<PgcdConnu>(ctx);
    {
        ModuleMemoirePolynomes::Sorties sorties{e->g, e->quotient};
        fmpz_mpoly_set(e->g, g, ctx);
        fmpz_mpoly_set(e->quotient, quotient, ctx);
    }
    e->images = Evaluer(e->quotient, ctx);
    std::lock_guard<std::mutex> verrou(verrouPgcds_);
    // The latest first; the oldest forgotten.
    pgcds_.insert(pgcds_.begin(), std::move(e));
    if (pgcds_.size() > kPgcdsConnus) pgcds_.pop_back();
}

bool CFractionExacte::ReduireParPgcdConnu(const DenominateurCommun& commun) {
    const fmpz_mpoly_ctx_struct* ctx = contexte_->ctx;
    const auto connus = commun.PgcdsConnus();
    if (connus.empty()) return false;
    fmpz_mpoly_t q, mn, md, h;
    for (auto* p : {q, mn, md, h}) fmpz_mpoly_init(p, ctx);
    bool reduite = false;
    for (const auto& e : connus) {
        // num = g·q and den = g·quotient: num / den = q / quotient, in lowest terms
        // once q and quotient, divided by their term contents, are proved coprime;
        // then their gcd is that of the term contents.
        if (!fmpz_mpoly_divides(q, num, e->g, ctx)) continue;
        if (!PremiersEntreEux(Evaluer(q, ctx), e->images)) continue;
        fmpz_mpoly_term_content(mn, q, ctx);
        fmpz_mpoly_term_content(md, e->quotient, ctx);
        Pgcd(h, mn, md, ctx);
        fmpz_mpoly_divexact(num, q, h, ctx);
        fmpz_mpoly_divexact(den, e->quotient, h, ctx);
        reduite = true;
        break;
    }
    for (auto* p : {q, mn, md, h}) fmpz_mpoly_clear(p, ctx);
    return reduite;
}

CFractionExacte::DenominateurCommun::~DenominateurCommun() {
    ModuleMemoirePolynomes::SansException sansException;
    fmpz_mpoly_clear(p_, contexte_->ctx);
    fmpz_mpoly_clear(contenu_, contexte_->ctx);
}

bool CFractionExacte::PrimitifPremierAuDenominateurCommun(const DenominateurCommun& d, fmpz_mpoly_t g) const {
    const fmpz_mpoly_ctx_struct* ctx = contexte_->ctx;
    // Reduire's test of the fractions of two polynomials, its images made once.
    if (!d.images_ || fmpz_mpoly_is_fmpz(num, ctx) || fmpz_mpoly_is_fmpz(d.p_, ctx)) return false;
    if (fmpz_sgn(fmpz_mpoly_leadcoeff(d.p_)) <= 0) return false;
    const Contexte::Images& images = *d.images_;
    bool premiers = images.irreductible && PremierAvecIrreductible(num, images, ctx);
    if (!premiers) premiers = PremiersEntreEux(Evaluer(num, ctx), images);
    if (!premiers) return false;
    PolynomeLocal mn(ctx);
    int trouve = 0;
    {
        ModuleMemoirePolynomes::Sorties sorties{mn.p, g};
        fmpz_mpoly_term_content(mn.p, num, ctx);
        trouve = Pgcd(g, mn.p, d.contenu_, ctx);
    }
    return trouve != 0;
}

struct CFractionExacte::DenominateurCommun::QuotientConnu {
    explicit QuotientConnu(const fmpz_mpoly_ctx_struct* c) : ctx(c) { fmpz_mpoly_init(g, ctx); }
    ~QuotientConnu() {
        ModuleMemoirePolynomes::SansException sansException;
        fmpz_mpoly_clear(g, ctx);
    }
    QuotientConnu(const QuotientConnu&) = delete;
    QuotientConnu& operator=(const QuotientConnu&) = delete;
    const fmpz_mpoly_ctx_struct* ctx;
    fmpz_mpoly_t g;
    std::shared_ptr<const DenominateurCommun> quotient;
};

std::shared_ptr<const CFractionExacte::DenominateurCommun> CFractionExacte::DenominateurCommun::QuotientParMonome(
    const fmpz_mpoly_t g) const {
    const fmpz_mpoly_ctx_struct* ctx = contexte_->ctx;
    {
        std::lock_guard<std::mutex> verrou(verrouPgcds_);
        for (const auto& e : quotients_)
            if (fmpz_mpoly_equal(e->g, g, ctx)) return e->quotient;
    }
    PolynomeLocal q(ctx);
    {
        ModuleMemoirePolynomes::Sorties sortie{q.p};
        fmpz_mpoly_divexact(q.p, p_, g, ctx);
    }
    if (fmpz_sgn(fmpz_mpoly_leadcoeff(q.p)) <= 0) return nullptr;
    auto e = std::make_shared<QuotientConnu>(ctx);
    {
        ModuleMemoirePolynomes::Sorties sortie{e->g};
        fmpz_mpoly_set(e->g, g, ctx);
    }
    e->quotient = std::make_shared<const DenominateurCommun>(contexte_, q.p);
    std::lock_guard<std::mutex> verrou(verrouPgcds_);
    // The latest first; the oldest forgotten.
    quotients_.insert(quotients_.begin(), e);
    if (quotients_.size() > kQuotientsConnus) quotients_.pop_back();
    return e->quotient;
}

void CFractionExacte::Reduire(const DenominateurCommun* commun) {
    const fmpz_mpoly_ctx_struct* ctx = contexte_->ctx;
    DenPropre();
    ModuleMemoirePolynomes::Sorties sorties{num, den};
    if (fmpz_mpoly_is_zero(num, ctx)) {
        fmpz_mpoly_one(den, ctx);
        return;
    }
    // num = mn·n1 and den = md·d1, mn and md monomials (with the integer contents);
    // when n1 and d1 are proved coprime, the gcd is that of mn and md. The images are
    // made first: they yield, and may be stopped there.
    // The lowest terms are unique: a pair reduced lately on this thread is not reduced
    // again.
    PaireGardee paire(PaireGardee::kReduction, num, den, ctx);
    if (paire.Trouver(num, den)) return;
    bool polynomes = !fmpz_mpoly_is_fmpz(den, ctx) && !fmpz_mpoly_is_fmpz(num, ctx);
    bool premiers = false;
    if (polynomes) {
        const std::shared_ptr<const Contexte::Images> imagesDen =
            commun ? commun->images_ : contexte_->ImagesDenominateur(den);
        premiers = imagesDen->irreductible && PremierAvecIrreductible(num, *imagesDen, ctx);
        if (!premiers) {
            const Contexte::Images imagesNum = Evaluer(num, ctx);
            premiers = PremiersEntreEux(imagesNum, *imagesDen);
            // One of the two divided by its term content dividing the other: the
            // fraction becomes one over a single term, or a single term over one.
            if (!premiers && QuotientParUnTerme(num, den, imagesNum, *imagesDen, ctx)) polynomes = false;
        }
    }
    // A gcd of positive degree with a denominator that many fractions share serves the
    // next ones: one found before, or else the one found now, which is kept.
    const bool surCommun = polynomes && !premiers && commun != nullptr;
    if (!surCommun || !ReduireParPgcdConnu(*commun)) {
        fmpz_mpoly_t g;
        fmpz_mpoly_init(g, ctx);
        int trouve = 1;
        if (polynomes && premiers) {
            fmpz_mpoly_t mn, md;
            fmpz_mpoly_init(mn, ctx);
            fmpz_mpoly_init(md, ctx);
            fmpz_mpoly_term_content(mn, num, ctx);
            if (commun) fmpz_mpoly_set(md, commun->contenu_, ctx);
            else fmpz_mpoly_term_content(md, den, ctx);
            trouve = Pgcd(g, mn, md, ctx);
            fmpz_mpoly_clear(mn, ctx);
            fmpz_mpoly_clear(md, ctx);
        } else {
            trouve = Pgcd(g, num, den, ctx);
        }
        if (trouve && !fmpz_mpoly_is_one(g, ctx)) {
            fmpz_mpoly_divexact(num, num, g, ctx);
            fmpz_mpoly_divexact(den, den, g, ctx);
            if (surCommun && !fmpz_mpoly_is_fmpz(den, ctx)) commun->RetenirPgcd(g, den);
        }
        fmpz_mpoly_clear(g, ctx);
    }
    if (fmpz_sgn(fmpz_mpoly_leadcoeff(den)) < 0) {
        fmpz_mpoly_neg(num, num, ctx);
        fmpz_mpoly_neg(den, den, ctx);
    }
    paire.Garder(num, den);
}


bool CFractionExacte::EstIrreductible() const {
    const fmpz_mpoly_ctx_struct* ctx = contexte_->ctx;
    PolynomeLocal g(ctx);
    {
        ModuleMemoirePolynomes::Sorties sortie{g.p};
        fmpz_mpoly_gcd(g.p, num, den, ctx);
    }
    return fmpz_mpoly_is_one(g.p, ctx) && fmpz_sgn(fmpz_mpoly_leadcoeff(den)) > 0;
}
