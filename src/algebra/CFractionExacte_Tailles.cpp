// The sizes of the results of exact fractions, known before they are made: what a
// caller that must stay within an expansion limit asks before a sum or a product; and
// the shapes of a fraction that tell where its num and den stand.
#include <flint/fmpq.h>

#include <algorithm>

#include "algebra/CFractionExacte.h"
#include "algebra/CFractionExacteInterne.h"
#include "algebra/ModuleMemoirePolynomes.h"

namespace {

// The cheap tests come first: different lengths settle it at once, shared arrays next, and the
// term by term comparison runs last. Opposite polynomials are not equal here.
bool Egaux(const fmpz_mpoly_t p, const fmpz_mpoly_t q, const fmpz_mpoly_ctx_struct* ctx) {
    if (fmpz_mpoly_length(p, ctx) != fmpz_mpoly_length(q, ctx)) return false;
    // The denominators over one DenominateurCommun share its polynomial's terms.
    if (p->coeffs == q->coeffs && p->exps == q->exps && p->bits == q->bits) return true;
    return fmpz_mpoly_equal(p, q, ctx);
}

} // namespace

// Both fractions must belong to one context, since a's serves for both. Over equal denominators
// only the numerators meet. Otherwise the count is the largest of the three cross products, not
// their total: with 3 terms over 2 and 4 over 5, max(15, 8, 10) = 15.
int64_t CFractionExacte::PairesDeTermesSomme(const CFractionExacte& a, const CFractionExacte& b) {
    const fmpz_mpoly_ctx_struct* ctx = a.contexte_->ctx;
    const int64_t na = fmpz_mpoly_length(a.num, ctx), nb = fmpz_mpoly_length(b.num, ctx);
    const int64_t da = fmpz_mpoly_length(a.den, ctx), db = fmpz_mpoly_length(b.den, ctx);
    if (Egaux(a.den, b.den, ctx)) return na + nb;
    return std::max({na * db, nb * da, da * db});
}

// 0 when a whole numerator equals the other's denominator and so cancels; a partial common factor
// is not looked for.
int64_t CFractionExacte::PairesDeTermesProduit(const CFractionExacte& a, const CFractionExacte& b) {
    const fmpz_mpoly_ctx_struct* ctx = a.contexte_->ctx;
    if (Egaux(a.den, b.num, ctx) || Egaux(a.num, b.den, ctx)) return 0;
    const int64_t na = fmpz_mpoly_length(a.num, ctx), nb = fmpz_mpoly_length(b.num, ctx);
    const int64_t da = fmpz_mpoly_length(a.den, ctx), db = fmpz_mpoly_length(b.den, ctx);
    return std::max(na * nb, da * db);
}

int64_t CFractionExacte::PairesDeTermesQuotient() const {
    const fmpz_mpoly_ctx_struct* ctx = contexte_->ctx;
    return static_cast<int64_t>(fmpz_mpoly_length(num, ctx)) *
           std::max<int64_t>(1, static_cast<int64_t>(fmpz_mpoly_length(den, ctx)));
}

// True only when both parts are constants, a zero numerator included; valeur is left untouched
// otherwise.
bool CFractionExacte::EstConstante(double& valeur) const {
    const fmpz_mpoly_ctx_struct* ctx = contexte_->ctx;
    if (!fmpz_mpoly_is_fmpz(num, ctx) || !fmpz_mpoly_is_fmpz(den, ctx)) return false;
    fraction_exacte::EntierLocal n, d;
    fmpq_t q;
    fmpq_init(q);
    {
        ModuleMemoirePolynomes::Sorties sorties({}, {n.c, d.c, fmpq_numref(q), fmpq_denref(q)});
        fmpz_mpoly_get_fmpz(n.c, num, ctx);
        fmpz_mpoly_get_fmpz(d.c, den, ctx);
        // Reduced exactly before the one conversion to double: 6 over 4 becomes 3/2, then 1.5.
        fmpq_set_fmpz_frac(q, n.c, d.c);
        valeur = fmpq_get_d(q);
    }
    ModuleMemoirePolynomes::SansException sansException;
    fmpq_clear(q);
    return true;
}

bool CFractionExacte::MemeDenominateur(const CFractionExacte& a, const CFractionExacte& b) {
    return Egaux(a.den, b.den, a.contexte_->ctx);
}

// Compares the stored forms, not the values: a fraction and its HautEtBasOpposes differ here.
bool CFractionExacte::Egales(const CFractionExacte& a, const CFractionExacte& b) {
    if (&a == &b) return true;
    if (a.contexte_ != b.contexte_) return false;
    const fmpz_mpoly_ctx_struct* ctx = a.contexte_->ctx;
    return Egaux(a.num, b.num, ctx) && Egaux(a.den, b.den, ctx);
}

bool CFractionExacte::NumerateurDeTeteNegatif() const {
    // A zero polynomial has no leading coefficient to read, so it is ruled out first.
    return !fmpz_mpoly_is_zero(num, contexte_->ctx) && fmpz_sgn(fmpz_mpoly_leadcoeff(num)) < 0;
}

bool CFractionExacte::DenominateurConstant() const { return fmpz_mpoly_is_fmpz(den, contexte_->ctx); }

CFractionExacte CFractionExacte::HautEtBasOpposes() const {
    CFractionExacte o(*this);
    // Must precede the negations, which write in place: the denominator's terms may be shared with
    // other fractions.
    o.DenPropre();
    ModuleMemoirePolynomes::Sorties sorties{o.num, o.den};
    fmpz_mpoly_neg(o.num, o.num, contexte_->ctx);
    fmpz_mpoly_neg(o.den, o.den, contexte_->ctx);
    return o;
}
