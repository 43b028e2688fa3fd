// A fraction read as an affine function of one of its literals.
#include "algebra/CFractionExacte.h"
#include "algebra/CFractionExacteInterne.h"

#include "platform/Thread.h"

void CFractionExacte::Executer(const Executeur& executer, std::size_t n, const std::function<void(std::size_t)>& tache) {
    if (executer) executer(n, tache);
    else
        for (std::size_t k = 0; k < n; ++k) tache(k);
}

bool CFractionExacte::PartiesAffines(const CLitteral& t, CFractionExacte& a0, CFractionExacte& a1) const {
    CFractionExacte rapport(contexte_);
    return PartiesAffines(t, a0, a1, rapport, false, nullptr);
}

bool CFractionExacte::PartiesAffines(const CLitteral& t, CFractionExacte& a0, CFractionExacte& a1,
                                     CFractionExacte& rapport, const Executeur& executer) const {
    return PartiesAffines(t, a0, a1, rapport, true, executer);
}

bool CFractionExacte::PartiesAffines(const CLitteral& t, CFractionExacte& a0, CFractionExacte& a1,
                                     CFractionExacte& rapport, bool avecRapport, const Executeur& executer) const {
    const fmpz_mpoly_ctx_struct* ctx = contexte_->ctx;
    const int i = contexte_->Position(&t);
    if (i < 0) {
        a0 = *this;
        a1 = CFractionExacte(contexte_);
        rapport = CFractionExacte(contexte_);
        return true;
    }
    if (fmpz_mpoly_degree_si(den, i, ctx) > 0 || fmpz_mpoly_degree_si(num, i, ctx) > 1) return false;
    // Both parts over the fraction's denominator, shared (with the fraction too when it
    // shares its own): its images are made once for both reductions, or were.
    const std::shared_ptr<const DenominateurCommun> commun =
        denCommun_ ? denCommun_ : std::make_shared<const DenominateurCommun>(contexte_, den);
    const DenominateurCommun& d = *commun;
    CFractionExacte parties[2] = {CFractionExacte(contexte_), CFractionExacte(contexte_)};
    // Owned, so that a stop in the loop frees them.
    fraction_exacte::PolynomeLocal n[2] = {fraction_exacte::PolynomeLocal(ctx), fraction_exacte::PolynomeLocal(ctx)};
    const slong variable = i;
    // The coefficients of t^0 and t^1, side by side.
    Executer(executer, 2, [&](std::size_t k) {
        ulong degre = k;
        ModuleMemoirePolynomes::Sorties sortie{n[k].p};
        fmpz_mpoly_get_coeff_vars_ui(n[k].p, num, &variable, &degre, 1, ctx);
    });
    CFractionExacte r(contexte_);
    const bool avecR = avecRapport && !fmpz_mpoly_is_zero(n[0].p, ctx) && !fmpz_mpoly_is_zero(n[1].p, ctx);
    // Each part over d, and the ratio: n0 and n1 are only read.
    auto tache = [&](std::size_t k) {
        if (k < 2) parties[k].AffecterQuotient(n[k].p, d);
        else if (avecR) r.AffecterQuotient(n[0].p, n[1].p);
        platform::CederOuArreter();
    };
    Executer(executer, 3, tache);
    a0 = std::move(parties[0]);
    a1 = std::move(parties[1]);
    rapport = std::move(r);
    return true;
}
