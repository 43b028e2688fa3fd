// A fraction read as an affine function of one of its literals.
#include "algebra/CFractionExacte.h"
#include "algebra/CFractionExacteInterne.h"

#include "platform/Thread.h"

bool CFractionExacte::PartiesAffines(const CLitteral& t, CFractionExacte& a0, CFractionExacte& a1) const {
    const fmpz_mpoly_ctx_struct* ctx = contexte_->ctx;
    const int i = contexte_->Position(&t);
    if (i < 0) {
        a0 = *this;
        a1 = CFractionExacte(contexte_);
        return true;
    }
    if (fmpz_mpoly_degree_si(den, i, ctx) > 0 || fmpz_mpoly_degree_si(num, i, ctx) > 1) return false;
    const DenominateurCommun d(contexte_, den);
    CFractionExacte parties[2] = {CFractionExacte(contexte_), CFractionExacte(contexte_)};
    // Owned, so that a stop in the loop frees it.
    fraction_exacte::PolynomeLocal n(ctx);
    const slong variable = i;
    for (ulong degre : {0ul, 1ul}) {
        {
            ModuleMemoirePolynomes::Sorties sortie{n.p};
            fmpz_mpoly_get_coeff_vars_ui(n.p, num, &variable, &degre, 1, ctx);
        }
        parties[degre].AffecterQuotient(n.p, d);
        platform::CederOuArreter();
    }
    a0 = std::move(parties[0]);
    a1 = std::move(parties[1]);
    return true;
}
