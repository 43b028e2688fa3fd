// The exact fractions of the pieces of a typed text: its numbers as they were typed,
// its literals as variables, and the tests the checker's exact readings ask of them.
#include <vector>

#include "algebra/CFractionExacte.h"
#include "algebra/CFractionExacteInterne.h"
#include "algebra/CRationnelComplexe.h"

using namespace fraction_exacte;
using ModuleMemoirePolynomes::Sorties;

bool CFractionExacte::AffecterDecimal(double x) {
    EntierLocal p, q;
    bool lu = false;
    {
        Sorties sorties({}, {p.c, q.c});
        lu = CRationnelComplexe::Decimale(x, p.c, q.c);
    }
    // Nothing has been written to num or den yet, so a refused number leaves the fraction as it
    // was.
    if (!lu) return false;
    LacherDen();
    Sorties sorties{num, den};
    fmpz_mpoly_set_fmpz(num, p.c, contexte_->ctx);
    fmpz_mpoly_set_fmpz(den, q.c, contexte_->ctx);
    Reduire();
    return true;
}

bool CFractionExacte::AffecterVariable(const CLitteral* l) {
    const int position = contexte_->Position(l);
    if (position < 0) return false;
    LacherDen();
    Sorties sorties{num, den};
    fmpz_mpoly_gen(num, position, contexte_->ctx);
    // Over 1, a lone variable is already in lowest terms, so Reduire is not needed here.
    fmpz_mpoly_one(den, contexte_->ctx);
    return true;
}

bool CFractionExacte::EntierNaturel(long maximum, long& valeur) const {
    const fmpz_mpoly_ctx_struct* ctx = contexte_->ctx;
    // The denominator is taken as it stands: 4/2 left unreduced would be refused.
    if (!fmpz_mpoly_is_one(den, ctx) || !fmpz_mpoly_is_fmpz(num, ctx)) return false;
    EntierLocal n;
    {
        Sorties sorties({}, {n.c});
        fmpz_mpoly_get_fmpz(n.c, num, ctx);
    }
    // Bounds are checked before the conversion, so the value fits a long; on refusal valeur is
    // left untouched.
    if (fmpz_sgn(n.c) < 0 || fmpz_cmp_si(n.c, maximum) > 0) return false;
    valeur = fmpz_get_si(n.c);
    return true;
}

bool CFractionExacte::NumerateurConstant() const { return fmpz_mpoly_is_fmpz(num, contexte_->ctx); }

// Tests num for zero under j^2 = -1, on a rewritten copy; den plays no part.
bool CFractionExacte::NumerateurNulEnJ(const CLitteral* j) const {
    const fmpz_mpoly_ctx_struct* ctx = contexte_->ctx;
    const int positionJ = j ? contexte_->Position(j) : -1;
    if (positionJ < 0) return fmpz_mpoly_is_zero(num, ctx);
    const slong n = fmpz_mpoly_length(num, ctx);
    std::vector<ulong> e(static_cast<size_t>(fmpz_mpoly_ctx_nvars(ctx)));
    PolynomeLocal r(ctx);
    EntierLocal c;
    Sorties sorties({r.p}, {c.c});
    for (slong i = 0; i < n; ++i) {
        fmpz_mpoly_get_term_coeff_fmpz(c.c, num, i, ctx);
        fmpz_mpoly_get_term_exp_ui(e.data(), num, i, ctx);
        ulong& ej = e[static_cast<size_t>(positionJ)];
        // Powers of j repeat every 4, negated for remainders 2 and 3: j^7 gives 7 % 4 = 3 and 7 %
        // 2 = 1, hence -j.
        if (ej % 4 >= 2) fmpz_neg(c.c, c.c);
        ej %= 2;
        fmpz_mpoly_push_term_fmpz_ui(r.p, c.c, e.data(), ctx);
    }
    // Rewritten terms can collide: j^2 + 1 pushes -1, then 1. Combining merges only neighbouring
    // terms, so the sort must come first.
    fmpz_mpoly_sort_terms(r.p, ctx);
    fmpz_mpoly_combine_like_terms(r.p, ctx);
    return fmpz_mpoly_is_zero(r.p, ctx);
}
