// The engine's forms of the exact fractions: the conversion of a polynomial, and the
// forms of the denominators that the fractions of a family share.
#include "algebra/CFractionExacte.h"

#include <cmath>
#include <cstring>
#include <mutex>

#include "algebra/CFormePolynomialeInterne.h"
#include "algebra/CFractionExacteInterne.h"
#include "algebra/CLitteral.h"
#include "algebra/CNombreJ.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleMemoirePolynomes.h"
#include "algebra/ModuleExpAlgFormesPolynomiales.h"
#include "platform/Cede.h"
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
    // Each term made in the loop, which yields: made all at once, the terms of a long
    // reading took tens of milliseconds with no look at the user's stop.
    f->t.reserve(static_cast<size_t>(n));
    for (slong k = 0; k < n; ++k) {
        fmpz_mpoly_get_term_exp_ui(exps.data(), p, k, ctx);
        CTermeFP& t = f->t.emplace_back();
        // The coefficient read in place (terms are in canonical form: no copy needed).
        t.v = fmpz_get_d(p->coeffs + k);
        t.p.resize(utilisees.size());
        for (size_t j = 0; j < utilisees.size(); ++j) t.p[j] = static_cast<int32_t>(exps[utilisees[j]]);
        platform::CederOuArreterParPas();
    }
    return f;
}

bool CFractionExacte::FormesDesParties(const Contexte& contexte, const fmpz_mpoly_t p, PFormePolynomiale& reelle,
                                       PFormePolynomiale& imaginaire, bool faireReelle, bool faireImaginaire) {
    const fmpz_mpoly_ctx_struct* ctx = contexte.ctx;
    const slong unite = ModuleExpAlg::leNombreJ ? contexte.Position(ModuleExpAlg::leNombreJ.get()) : -1;
    const slong degre = unite < 0 || fmpz_mpoly_is_zero(p, ctx) ? 0 : fmpz_mpoly_degree_si(p, unite, ctx);
    if (degre > 1) return false;
    if (degre <= 0) {
        if (faireReelle) reelle = Forme(contexte, p);
        if (faireImaginaire) imaginaire = ModuleExpAlg::FPNombre(0.0);
        return true;
    }
    // Each part taken from p (its terms in p's order, the power of j left out), then
    // made a form: the terms are never copied from one form to another, and the part's
    // variables are those that stand in it.
    PolynomeLocal partie(ctx);
    const slong variables[1] = {unite};
    for (ulong exposant : {0UL, 1UL}) {
        if (!(exposant == 0 ? faireReelle : faireImaginaire)) continue;
        {
            ModuleMemoirePolynomes::Sorties sortie{partie.p};
            const ulong exposants[1] = {exposant};
            fmpz_mpoly_get_coeff_vars_ui(partie.p, p, variables, exposants, 1, ctx);
        }
        platform::CederOuArreter();
        (exposant == 0 ? reelle : imaginaire) = Forme(contexte, partie.p);
    }
    return true;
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

// ------------------------------------------------- the forms' values, without forms

namespace {

// The value of the form that Forme(p) gives, its coefficients multiplied by `echelle`
// (MultiplierParNombreNonNul), as CFormePolynomiale::Valeur computes it: each term its
// coefficient times the values of the variables in the form's order (the context's,
// those of positive degree), a power of 2 or more taken from the same table of pow,
// the terms added in their order; a look at the user's stop every so many terms.
double ValeurDeLaForme(const CFractionExacte::Contexte& contexte, const fmpz_mpoly_t p, double echelle) {
    const fmpz_mpoly_ctx_struct* ctx = contexte.ctx;
    // The form of 0 is the number 0.
    if (fmpz_mpoly_is_zero(p, ctx)) return 0.0;
    const slong nv = fmpz_mpoly_ctx_nvars(ctx);
    std::vector<slong> degres(static_cast<size_t>(nv));
    fmpz_mpoly_degrees_si(degres.data(), p, ctx);
    // The form's variables (those of positive degree, in the context's order): their
    // rank among them, their degrees and values.
    std::vector<size_t> rang(contexte.litteraux.size(), 0);
    std::vector<int32_t> d;
    std::vector<double> valeurs;
    for (size_t i = 0; i < contexte.litteraux.size(); ++i) {
        if (degres[i] <= 0) continue;
        rang[i] = d.size();
        d.push_back(static_cast<int32_t>(degres[i]));
        valeurs.push_back(contexte.litteraux[i]->valeur);
    }
    const CFormePolynomialeInterne::Puissances puissance(d, d.size(), valeurs.data());
    const fraction_exacte::LecteurExposants lecteur(p, ctx);
    const slong n = fmpz_mpoly_length(p, ctx);
    double somme = 0.0;
    unsigned termes = 0;
    for (slong k = 0; k < n; ++k) {
        if (++termes % kTermesEntreDeuxRegards == 0) platform::CederOuArreter();
        double valeur = fmpz_get_d(p->coeffs + k);
        if (echelle != 1.0) valeur = valeur * echelle;
        // The variables in their order, as the form multiplies them.
        lecteur.Visiter(k, [&](slong i, ulong x) {
            const size_t j = rang[static_cast<size_t>(i)];
            const auto e = static_cast<int32_t>(x);
            if (e == 1) valeur = valeur * valeurs[j];
            else valeur = valeur * puissance(j, e);
        });
        somme = somme + valeur;
    }
    // The product of the form's factors: it has none.
    return 1.0 * somme;
}

// Whether every coefficient of the form of p (times `echelle`) is 0.
bool FormeNulle(const CFractionExacte::Contexte& contexte, const fmpz_mpoly_t p, double echelle) {
    const slong n = fmpz_mpoly_length(p, contexte.ctx);
    for (slong k = 0; k < n; ++k)
        if (fmpz_get_d(p->coeffs + k) * echelle != 0.0) return false;
    return true;
}

// The terms of a non-zero coefficient of the form of p (times `echelle`): every term of
// p, unless the scale makes some coefficients 0 (below the smallest double).
int64_t TermesNonNuls(const CFractionExacte::Contexte& contexte, const fmpz_mpoly_t p, double echelle) {
    const slong n = fmpz_mpoly_length(p, contexte.ctx);
    // A whole coefficient is at least 1 in size, and stays above 0 times any scale from
    // 2^-1000 up.
    if (echelle >= std::ldexp(1.0, -1000)) return n;
    int64_t termes = 0;
    for (slong k = 0; k < n; ++k)
        if (fmpz_get_d(p->coeffs + k) * echelle != 0.0) ++termes;
    return termes;
}

// The values of the context's literals, into `valeurs`.
void ValeursDesLitteraux(const CFractionExacte::Contexte& contexte, std::vector<double>& valeurs) {
    valeurs.resize(contexte.litteraux.size());
    for (size_t i = 0; i < valeurs.size(); ++i) valeurs[i] = contexte.litteraux[i]->valeur;
}

} // namespace

double CFractionExacte::Contexte::ValeurDenominateurDesFormes(const fmpz_mpoly_t p, double echelle) const {
    const slong n = fmpz_mpoly_length(p, ctx);
    if (n < kTermesValeurMemorisee) return ValeurDeLaForme(*this, p, echelle);
    std::vector<double> valeurs;
    ValeursDesLitteraux(*this, valeurs);
    const size_t octets = valeurs.size() * sizeof(double);
    auto memes = [&](const ValeurGardee& v) {
        return fmpz_mpoly_length(v.p, ctx) == n && fmpz_mpoly_equal(v.p, p, ctx);
    };
    {
        std::lock_guard<std::mutex> verrou(verrou_);
        for (const auto& v : valeursFormes_)
            if (memes(*v)) {
                if (std::memcmp(v->valeurs.data(), valeurs.data(), octets) == 0) return v->valeur;
                break;
            }
    }
    const double valeur = ValeurDeLaForme(*this, p, echelle);
    std::lock_guard<std::mutex> verrou(verrou_);
    ValeurGardee* gardee = nullptr;
    for (const auto& v : valeursFormes_)
        if (memes(*v)) gardee = v.get();
    if (!gardee) {
        // The copy first: an entry is made only for a complete one.
        PolynomeLocal copie(ctx);
        {
            ModuleMemoirePolynomes::Sorties sortie{copie.p};
            fmpz_mpoly_set(copie.p, p, ctx);
        }
        gardee = NouvelleEntree(valeursFormes_, 4, n, ctx);
        ModuleMemoirePolynomes::gEchanger(gardee->p, copie.p, ctx);
    }
    gardee->valeurs = std::move(valeurs);
    gardee->valeur = valeur;
    return valeur;
}

namespace {

// FractionFP(formes) of an exact fraction, made when read; its numerator's value kept
// with the values it was computed at, as the numerator's form keeps it, for the copies
// that share it.
class RecetteFormes : public CFractionFPDifferee::Recette {
public:
    RecetteFormes(std::shared_ptr<const CFractionExacte> f, std::shared_ptr<CFractionExacte::Formes> formes)
        : f_(std::move(f)), formes_(std::move(formes)) {
        ecrit_ = f_->DenominateurEcrit(echelle_);
    }
    PFractionFP Construire() const override { return f_->FractionFP(formes_.get()); }
    double ValeurNumerique() const override {
        const CFractionExacte::Contexte& c = *f_->GetContexte();
        double diviseur = 1.0;
        if (ecrit_) {
            diviseur = c.ValeurDenominateurDesFormes(f_->den, echelle_);
            if (diviseur == 0.0) {
                ModuleExpAlg::errExp = 7;
                diviseur = 1.0;
            }
        }
        return ValeurNumerateur() / diviseur;
    }
    bool NumerateurNul() const override { return FormeNulle(*f_->GetContexte(), f_->num, echelle_); }
    int64_t TermesNumerateur() const override { return TermesNonNuls(*f_->GetContexte(), f_->num, echelle_); }
    int64_t TermesDenominateur() const override {
        return ecrit_ ? TermesNonNuls(*f_->GetContexte(), f_->den, echelle_) : 0;
    }
    std::shared_ptr<const CFractionExacte> FractionExacte() const override { return f_; }

private:
    double ValeurNumerateur() const {
        const CFractionExacte::Contexte& c = *f_->GetContexte();
        if (f_->NombreTermesNumerateur() < kTermesValeurMemorisee) return ValeurDeLaForme(c, f_->num, echelle_);
        std::vector<double> valeurs;
        ValeursDesLitteraux(c, valeurs);
        {
            std::lock_guard<std::mutex> verrou(verrou_);
            if (valide_ && valeurs.size() == valeurs_.size() &&
                std::memcmp(valeurs.data(), valeurs_.data(), valeurs.size() * sizeof(double)) == 0)
                return valeur_;
        }
        const double v = ValeurDeLaForme(c, f_->num, echelle_);
        std::lock_guard<std::mutex> verrou(verrou_);
        valeurs_ = std::move(valeurs);
        valeur_ = v;
        valide_ = true;
        return v;
    }
    std::shared_ptr<const CFractionExacte> f_;
    std::shared_ptr<CFractionExacte::Formes> formes_;
    bool ecrit_ = false;
    double echelle_ = 1.0;
    mutable std::mutex verrou_;
    mutable bool valide_ = false;
    mutable std::vector<double> valeurs_;
    mutable double valeur_ = 0.0;
};

} // namespace

CFractionFPDifferee CFractionExacte::FractionFPDifferee(std::shared_ptr<const CFractionExacte> f,
                                                        std::shared_ptr<Formes> formes) {
    if (!f) return nullptr;
    return CFractionFPDifferee(std::make_shared<const RecetteFormes>(std::move(f), std::move(formes)));
}
