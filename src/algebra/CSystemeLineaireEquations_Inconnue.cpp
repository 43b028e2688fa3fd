// One unknown of a large system alone, by Cramer's rule over the cleared matrix.
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "algebra/CSystemeLineaireEquations.h"
#include "algebra/CSystemeLineaireEquations_Commun.h"
#include "algebra/CSystemeLineaireEquations_Polynomes.h"
#include "platform/Thread.h"

using namespace systeme_lineaire;

std::shared_ptr<const CFractionExacte> CSystemeLineaireEquations::ResolutionInconnue(const CLitteral& inconnue) {
    estResolu = false;
    elimination_.reset();
    if (!ConstructionMatrices()) return nullptr;
    const auto n = static_cast<size_t>(nbInconnues);
    if (!developpementFrontal || nbInconnues < inconnuesFrontales || n > DeveloppementFrontal::kInconnuesMax)
        return nullptr;
    size_t k = n;
    for (size_t u = 0; u < n; ++u)
        if (x[u].get() == &inconnue) k = u;
    if (k == n) return nullptr;
    // A matrix at least half full goes by minors in Resolution: left to it.
    size_t presents = 0;
    for (const auto& colonne : m)
        for (const auto& e : colonne)
            if (e) ++presents;
    if (limiteMineurs > 0 && n <= Mineurs::kLignesMax && 2 * presents >= n * n) return nullptr;

    std::vector<std::vector<PFractionFP>> fm;
    std::vector<PFractionFP> fb;
    SystemeNettoye t;
    if (!FractionsDesEntrees(*this, fm, fb, t.contexte)) return nullptr;
    if (!Nettoyer(fm, fb, t)) return nullptr;
    fm.clear();
    fb.clear();
    const fmpz_mpoly_ctx_struct* ctx = t.Ctx();
    // C = diag(echelles)·A and C·x = c, c(r) = echelle(r)·b(r): x(k) = det C_k / det C,
    // C_k being C with column k replaced by c, taken over the lcm L of the
    // denominators of c (x(k) = det C_k(L·c) / (L·det C)).
    std::vector<std::optional<Exacte>> c(n);
    std::vector<const Exacte*> presentes;
    for (size_t r = 0; r < n; ++r) {
        if (!t.secondMembre[r]) continue;
        const Exacte& b = *t.secondMembre[r];
        Polynome produit(ctx);
        {
            ModuleMemoirePolynomes::Sorties sortie{produit.p};
            fmpz_mpoly_mul(produit.p, b.num, t.echelles[r].p, ctx);
        }
        c[r].emplace(t.contexte);
        c[r]->AffecterQuotient(produit.p, b.den);
        presentes.push_back(&*c[r]);
    }
    const Polynome lcm = PpcmDesDenominateurs(presentes, ctx);
    // Column k of C_k.
    std::vector<std::optional<Polynome>> colonneK(n);
    for (size_t r = 0; r < n; ++r)
        if (c[r] && !c[r]->EstNulle()) colonneK[r].emplace(Nettoyee(*c[r], lcm, ctx));
    c.clear();
    // Determinants only: no row keeps a right-hand side from being peeled.
    const std::vector<bool> sansSecondMembre(n, false);
    BudgetMemoire budget(budgetMemoire);
    PolynomeOpt det, detK;
    {
        DeveloppementFrontal frontal(t.a, sansSecondMembre, ctx, budget);
        frontal.VerifierPrevision({}, prixEnAval, prevision);
        det = frontal.Determinant();
    }
    // A singular system: Resolution tells why.
    if (!det) return nullptr;
    platform::CederOuArreter();
    // C becomes C_k: nothing reads C after its determinant.
    t.a[k] = std::move(colonneK);
    {
        DeveloppementFrontal frontal(t.a, sansSecondMembre, ctx, budget);
        frontal.VerifierPrevision({}, prixEnAval, prevision);
        detK = frontal.Determinant();
    }
    auto resultat = std::make_shared<Exacte>(t.contexte);
    if (!detK) return resultat;
    Polynome denominateur(ctx);
    {
        ModuleMemoirePolynomes::Sorties sortie{denominateur.p};
        ProduitParBlocs(denominateur.p, det->p, lcm.p, ctx, &budget);
    }
    det.reset();
    resultat->AffecterQuotient(detK->p, denominateur.p);
    return resultat;
}
