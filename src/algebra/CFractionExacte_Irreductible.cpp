// The engine's fractions brought to lowest terms through the exact polynomials.
#include "algebra/CFractionExacte.h"

#include <algorithm>

#include "algebra/CFractionExacteInterne.h"
#include "algebra/CLitteral.h"

PFractionFP CFractionExacte::FractionFPIrreductible(const CFractionFP& f) {
    if (!f.num || !f.den) return nullptr;
    // The literals of both forms (developed: a factored part counts by its literals).
    PFormePolynomiale copieN, copieD;
    const CFormePolynomiale& n = f.num->FormeDeveloppee(copieN);
    const CFormePolynomiale& d = f.den->FormeDeveloppee(copieD);
    std::vector<std::shared_ptr<CLitteral>> litteraux;
    for (const auto* forme : {&n, &d})
        for (const auto& l : forme->x)
            if (l && std::find(litteraux.begin(), litteraux.end(), l) == litteraux.end()) litteraux.push_back(l);
    auto contexte = std::make_shared<const Contexte>(std::move(litteraux));
    CFractionExacte r(contexte);
    ModuleMemoirePolynomes::Sorties sorties{r.num, r.den};
    const fmpz_mpoly_ctx_struct* ctx = contexte->ctx;
    slong en = 0, ed = 0;
    if (!r.Polynome(n, r.num, en) || !r.Polynome(d, r.den, ed) || fmpz_mpoly_is_zero(r.den, ctx)) return nullptr;
    // num·2^en / (den·2^ed) over whole coefficients: the smaller power of 2 taken out
    // of both. Forms of whole coefficients share it (a common integer factor when it
    // is above 0); forms of fractional ones are not counted as sharing anything for it.
    const slong m = std::min(en, ed);
    auto multiplier = [ctx](fmpz_mpoly_t p, slong e) {
        if (e <= 0) return;
        // Owned, so that an exception on the way frees it.
        fraction_exacte::EntierLocal k;
        ModuleMemoirePolynomes::Sorties sortie({p}, {k.c});
        fmpz_one(k.c);
        fmpz_mul_2exp(k.c, k.c, static_cast<ulong>(e));
        fmpz_mpoly_scalar_mul_fmpz(p, p, k.c, ctx);
    };
    multiplier(r.num, en - m);
    multiplier(r.den, ed - m);
    fraction_exacte::PolynomeLocal g(ctx);
    bool pgcd = false;
    {
        ModuleMemoirePolynomes::Sorties sortie{g.p};
        pgcd = fmpz_mpoly_gcd(g.p, r.num, r.den, ctx) != 0;
    }
    // A gcd the library cannot make (exponents past its words) finds nothing.
    if (!pgcd || (m <= 0 && fmpz_mpoly_is_one(g.p, ctx))) return nullptr;
    r.Reduire();
    return r.FractionFP();
}
