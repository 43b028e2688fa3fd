// The engine's forms of the exact fractions: the conversion of a polynomial, and the
// forms of the denominators that the fractions of a family share.
#include "algebra/CFractionExacte.h"

#include <cmath>
#include <mutex>

#include "algebra/CFractionExacteInterne.h"
#include "algebra/ModuleMemoirePolynomes.h"
#include "algebra/ModuleExpAlgFormesPolynomiales.h"
#include "platform/Thread.h"

using namespace fraction_exacte;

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
    const slong n = fmpz_mpoly_length(p, ctx);
    f->t.resize(static_cast<size_t>(n));
    for (slong k = 0; k < n; ++k) {
        fmpz_mpoly_get_term_exp_ui(exps.data(), p, k, ctx);
        CTermeFP& t = f->t[static_cast<size_t>(k)];
        // The coefficient read in place (terms are in canonical form: no copy needed).
        t.v = fmpz_get_d(p->coeffs + k);
        t.p.resize(utilisees.size());
        for (size_t j = 0; j < utilisees.size(); ++j) t.p[j] = static_cast<int32_t>(exps[utilisees[j]]);
        platform::CederOuArreterParPas();
    }
    return f;
}

struct CFractionExacte::Formes::Entree {
    const fmpz_mpoly_ctx_struct* ctx;
    fmpz_mpoly_t p;
    PFormePolynomialePartagee forme;
    Entree(const fmpz_mpoly_ctx_struct* c, const fmpz_mpoly_t q, PFormePolynomialePartagee f) : ctx(c), forme(std::move(f)) {
        fmpz_mpoly_init(p, ctx);
        // Kept by the set after the computation: a guard of its own.
        ModuleMemoirePolynomes::Sorties sortie{p};
        fmpz_mpoly_set(p, q, ctx);
    }
    ~Entree() {
        ModuleMemoirePolynomes::SansException sansException;
        fmpz_mpoly_clear(p, ctx);
    }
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

bool CFractionExacte::DenominateurEcrit(double& echelleNumerateur) const {
    const fmpz_mpoly_ctx_struct* ctx = contexte_->ctx;
    echelleNumerateur = 1.0;
    if (fmpz_mpoly_is_one(den, ctx)) return false;
    if (fmpz_mpoly_is_fmpz(den, ctx)) {
        EntierLocal c;
        {
            ModuleMemoirePolynomes::Sorties sortie({}, {c.c});
            fmpz_mpoly_get_fmpz(c.c, den, ctx);
        }
        const bool puissanceDe2 =
            fmpz_sgn(c.c) > 0 && static_cast<slong>(fmpz_val2(c.c)) + 1 == static_cast<slong>(fmpz_bits(c.c));
        if (puissanceDe2) echelleNumerateur = std::ldexp(1.0, -static_cast<int>(fmpz_val2(c.c)));
        if (puissanceDe2) return false;
    }
    echelleNumerateur = EchelleDenominateur(den);
    return true;
}

PFormePolynomialePartagee CFractionExacte::DenominateurFP(Formes* formes, double& echelleNumerateur) const {
    if (!DenominateurEcrit(echelleNumerateur)) return nullptr;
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
    if (n->NombreTermes() >= kTermesValeurMemorisee) n->MemoriserValeur();
    f->num = std::move(n);
    return f;
}

int32_t CFractionExacte::Complexite() const { return FractionFP()->ComplexiteCanonique(); }

slong CFractionExacte::NombreTermesNumerateur() const { return fmpz_mpoly_length(num, contexte_->ctx); }
slong CFractionExacte::NombreTermesDenominateur() const { return fmpz_mpoly_length(den, contexte_->ctx); }
