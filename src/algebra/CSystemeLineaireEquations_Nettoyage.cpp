// Phases 1 and 2 of the elimination: the fractions of the system's entries, and the
// equations cleared of their denominators.
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "algebra/CFormePolynomiale.h"
#include "algebra/CSystemeLineaireEquations.h"
#include "algebra/CSystemeLineaireEquations_Polynomes.h"
#include "algebra/ModuleExpAlg.h"
#include "platform/Cede.h"

using namespace ModuleExpAlg;

namespace systeme_lineaire {

namespace {

// The literals of a form (variables and factors).
void LitterauxDe(const CFormePolynomiale* f, std::vector<std::shared_ptr<CLitteral>>& l) {
    if (!f) return;
    for (const auto& v : f->x) l.push_back(v);
    for (const auto& v : f->facteur) l.push_back(v);
}

// The exact fraction of an engine's fraction, absent when zero; false (errExp 7)
// when it does not convert.
bool VersExacte(const Exacte::PContexte& contexte, const CFractionFP& f, std::optional<Exacte>& e) {
    Exacte r(contexte);
    if (!r.Affecter(f)) {
        errExp = 7;
        return false;
    }
    if (r.EstNulle()) e.reset();
    else e = std::move(r);
    return true;
}

} // namespace

// Phase 1: the fractions of the coefficients and right-hand sides, and the context
// of the literals that they hold.
bool FractionsDesEntrees(const CSystemeLineaireEquations& s, std::vector<std::vector<PFractionFP>>& fm,
                         std::vector<PFractionFP>& fb, Exacte::PContexte& contexte) {
    const auto un = static_cast<size_t>(s.nbInconnues);
    fm.assign(un, std::vector<PFractionFP>(un));
    fb.assign(un, nullptr);
    std::vector<std::shared_ptr<CLitteral>> litteraux;
    for (size_t i = 0; i < un; ++i) {
        for (size_t j = 0; j < un; ++j) {
            if (!s.m[j][i]) continue;
            fm[j][i] = std::make_shared<CFractionFP>(*s.m[j][i]);
            if (!fm[j][i]->num) return false;
            LitterauxDe(fm[j][i]->num.get(), litteraux);
            LitterauxDe(fm[j][i]->den.get(), litteraux);
        }
        fb[i] = std::make_shared<CFractionFP>(*s.b[i]);
        if (!fb[i]->num) return false;
        LitterauxDe(fb[i]->num.get(), litteraux);
        LitterauxDe(fb[i]->den.get(), litteraux);
        platform::Cede();
    }
    std::sort(litteraux.begin(), litteraux.end());
    litteraux.erase(std::unique(litteraux.begin(), litteraux.end()), litteraux.end());
    contexte = std::make_shared<const Exacte::Contexte>(std::move(litteraux));
    return true;
}

// The lcm of the denominators of the fractions that are present.
Polynome PpcmDesDenominateurs(const std::vector<const Exacte*>& fractions, const fmpz_mpoly_ctx_struct* ctx) {
    Polynome l(ctx), g(ctx), q(ctx);
    ModuleMemoirePolynomes::Sorties sorties{l.p, g.p, q.p};
    fmpz_mpoly_one(l.p, ctx);
    for (const Exacte* e : fractions) {
        if (fmpz_mpoly_is_one(e->den, ctx)) continue;
        fmpz_mpoly_gcd(g.p, l.p, e->den, ctx);
        fmpz_mpoly_divexact(q.p, e->den, g.p, ctx);
        fmpz_mpoly_mul(l.p, l.p, q.p, ctx);
    }
    return l;
}

// e × echelle, a polynomial since echelle is a multiple of e's denominator.
Polynome Nettoyee(const Exacte& e, const Polynome& echelle, const fmpz_mpoly_ctx_struct* ctx) {
    Polynome q(ctx), r(ctx);
    ModuleMemoirePolynomes::Sorties sorties{q.p, r.p};
    fmpz_mpoly_divexact(q.p, echelle.p, e.den, ctx);
    fmpz_mpoly_mul(r.p, e.num, q.p, ctx);
    return r;
}

// Phase 2: each equation multiplied by the lcm of its denominators.
bool Nettoyer(const std::vector<std::vector<PFractionFP>>& fm, const std::vector<PFractionFP>& fb,
              SystemeNettoye& t) {
    const size_t un = fb.size();
    const fmpz_mpoly_ctx_struct* ctx = t.Ctx();
    std::vector<std::vector<std::optional<Exacte>>> w(un, std::vector<std::optional<Exacte>>(un));
    t.secondMembre.assign(un, std::nullopt);
    t.a.assign(un, std::vector<PolynomeOpt>(un));
    for (size_t i = 0; i < un; ++i) {
        std::vector<const Exacte*> ligne;
        for (size_t j = 0; j < un; ++j) {
            if (fm[j][i] && !VersExacte(t.contexte, *fm[j][i], w[j][i])) return false;
            if (w[j][i]) ligne.push_back(&*w[j][i]);
        }
        if (!VersExacte(t.contexte, *fb[i], t.secondMembre[i])) return false;
        if (t.secondMembre[i]) ligne.push_back(&*t.secondMembre[i]);
        t.echelles.push_back(PpcmDesDenominateurs(ligne, ctx));
        for (size_t j = 0; j < un; ++j)
            if (w[j][i]) t.a[j][i] = Nettoyee(*w[j][i], t.echelles[i], ctx);
    }
    t.echellesInitiales = t.echelles;
    t.derniere.assign(un, -1);
    t.inconnue.resize(un);
    for (size_t u = 0; u < un; ++u) t.inconnue[u] = u;
    return true;
}

} // namespace systeme_lineaire
