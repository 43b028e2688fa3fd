// A fraction read as an affine function of one of its literals.
#include "algebra/CFractionExacte.h"
#include "algebra/CFractionExacteInterne.h"

#include "platform/Thread.h"

bool CFractionExacte::PartiesAffines(const CLitteral& t, CFractionExacte& a0, CFractionExacte& a1) const {
    CFractionExacte rapport(contexte_);
    return PartiesAffines(t, a0, a1, rapport, false);
}

bool CFractionExacte::PartiesAffines(const CLitteral& t, CFractionExacte& a0, CFractionExacte& a1,
                                     CFractionExacte& rapport) const {
    return PartiesAffines(t, a0, a1, rapport, true);
}

bool CFractionExacte::PartiesAffines(const CLitteral& t, CFractionExacte& a0, CFractionExacte& a1,
                                     CFractionExacte& rapport, bool avecRapport) const {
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
    for (ulong degre : {0ul, 1ul}) {
        {
            ModuleMemoirePolynomes::Sorties sortie{n[degre].p};
            fmpz_mpoly_get_coeff_vars_ui(n[degre].p, num, &variable, &degre, 1, ctx);
        }
        parties[degre].AffecterQuotient(n[degre].p, d);
        platform::CederOuArreter();
    }
    CFractionExacte r(contexte_);
    if (avecRapport && !fmpz_mpoly_is_zero(n[0].p, ctx) && !fmpz_mpoly_is_zero(n[1].p, ctx)) {
        r.AffecterQuotient(n[0].p, n[1].p);
        platform::CederOuArreter();
    }
    a0 = std::move(parties[0]);
    a1 = std::move(parties[1]);
    rapport = std::move(r);
    return true;
}
