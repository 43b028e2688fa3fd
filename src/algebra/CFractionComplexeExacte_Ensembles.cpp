// The exact complex fractions described together and rebound together: what one
// polynomial standing in several of them shares (CFractionComplexeExacte::Ensemble,
// RemplacementLitterauxEnsemble).
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "algebra/CFractionComplexeExacte.h"
#include "algebra/CFractionExacteInterne.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleMemoirePolynomes.h"
#include "core/CAssertion.h"
#include "platform/Thread.h"

using ModuleMemoirePolynomes::Sorties;

namespace {

// A polynomial held alone: the fraction p / 1 of the context.
std::shared_ptr<const CFractionExacte> Porteur(const CFractionExacte::PContexte& contexte, const fmpz_mpoly_struct* p) {
    auto f = std::make_shared<CFractionExacte>(contexte);
    {
        Sorties sortie{f->num};
        fmpz_mpoly_set(f->num, p, contexte->ctx);
    }
    return f;
}

// The literals of a table standing for those of a context: the new context and where
// each old variable goes in it.
struct ContexteRemplace {
    CFractionExacte::PContexte contexte;
    std::vector<slong> place;
    bool identite = true;
};

// The context of the table's literals that stand for the context's own (the same
// notation; a literal the table lacks stands for itself): nothing when a literal would
// stand for two, or when the variables that the polynomials hold would not keep their
// order (the new literals' IDs order a context's variables), so that every polynomial
// keeps its terms in their order and its forms their texts.
std::optional<ContexteRemplace> Remplacants(const CFractionExacte::Contexte& contexte, const CListeLitteraux& table,
                                            const std::vector<const fmpz_mpoly_struct*>& polynomes) {
    const size_t nv = contexte.litteraux.size();
    std::vector<std::shared_ptr<CLitteral>> nouveaux;
    nouveaux.reserve(nv);
    for (const auto& l : contexte.litteraux) {
        auto n = table.GetLitteral(l->Notation());
        nouveaux.push_back(n ? n : l);
    }
    for (size_t i = 0; i < nv; ++i)
        for (size_t k = 0; k < i; ++k)
            if (nouveaux[k] == nouveaux[i]) return std::nullopt;
    // The variables the polynomials hold.
    const auto n = static_cast<slong>(fmpz_mpoly_ctx_nvars(contexte.ctx));
    std::vector<bool> tenue(static_cast<size_t>(n), false);
    std::vector<slong> degres(static_cast<size_t>(n));
    for (const fmpz_mpoly_struct* p : polynomes) {
        fmpz_mpoly_degrees_si(degres.data(), p, contexte.ctx);
        for (size_t i = 0; i < tenue.size(); ++i) tenue[i] = tenue[i] || degres[i] > 0;
    }
    ContexteRemplace r;
    r.contexte = std::make_shared<const CFractionExacte::Contexte>(nouveaux);
    r.place.assign(static_cast<size_t>(n), -1);
    slong precedente = -1;
    for (size_t i = 0; i < nv && i < tenue.size(); ++i) {
        const int k = r.contexte->Position(nouveaux[i].get());
        if (k < 0) return std::nullopt;
        r.place[i] = k;
        r.identite = r.identite && k == static_cast<slong>(i);
        if (!tenue[i]) continue;
        if (k < precedente) return std::nullopt;
        precedente = k;
    }
    return r;
}

} // namespace

std::vector<std::shared_ptr<CFractionComplexeExacte>> CFractionComplexeExacte::Ensemble(
    const std::vector<std::shared_ptr<const CFractionExacte>>& fractions, const CLitteral* j,
    const CFractionExacte::Executeur& executer) {
    std::vector<std::shared_ptr<CFractionComplexeExacte>> r(fractions.size());
    CFractionExacte::PContexte contexte;
    for (const auto& f : fractions) {
        if (!f) continue;
        if (!contexte) contexte = f->GetContexte();
        CAssertion::CodeCorrect(f->GetContexte() == contexte, CodeAssertion::kPrecondition);
    }
    if (!contexte) return r;
    const fmpz_mpoly_ctx_struct* ctx = contexte->ctx;
    const int unite = j ? contexte->Position(j) : -1;
    // The polynomials held, each alone, with its description as a denominator once a
    // fraction is over it, and the sums of its values kept once for the fractions and
    // the denominator that hold it.
    struct Tenu {
        std::shared_ptr<const CFractionExacte> porteur;
        PDenominateur denominateur;
        std::shared_ptr<SommesGardees> sommes;
    };
    std::vector<Tenu> tenus;
    auto tenir = [&](const fmpz_mpoly_struct* p) {
        tenus.push_back({Porteur(contexte, p), nullptr, NouvellesSommes()});
        return tenus.size() - 1;
    };
    // The polynomial held that is p, or its opposite (`oppose`); none: kAucun.
    constexpr size_t kAucun = static_cast<size_t>(-1);
    auto chercher = [&](const fmpz_mpoly_struct* p, bool& oppose) {
        for (size_t k = 0; k < tenus.size(); ++k) {
            const fmpz_mpoly_struct* q = tenus[k].porteur->num;
            if (fmpz_mpoly_length(p, ctx) != fmpz_mpoly_length(q, ctx)) continue;
            oppose = false;
            if (fmpz_mpoly_equal(p, q, ctx)) return k;
            oppose = true;
            if (fraction_exacte::Opposes(p, q, ctx)) return k;
        }
        oppose = false;
        return kAucun;
    };
    // Each fraction's polynomials held, and whether it is the fraction of their
    // opposites.
    struct Place {
        size_t kN = kAucun, kD = kAucun;
        bool deuxOpposes = false;
    };
    std::vector<Place> places(fractions.size());
    std::vector<size_t> denominateurs;
    for (size_t i = 0; i < fractions.size(); ++i) {
        const auto& f = fractions[i];
        if (!f) continue;
        bool oN = false, oD = false;
        size_t kN = chercher(f->num, oN);
        size_t kD = chercher(f->den, oD);
        // Opposites stand for a fraction only on both sides at once (its num and den
        // times j^2), and not over a constant, which the engine's fraction divides
        // into the numerator whatever its sign.
        const bool deuxOpposes = kN != kAucun && kD != kAucun && oN && oD && !fmpz_mpoly_is_fmpz(f->den, ctx);
        if (!deuxOpposes) {
            if (kD == kAucun || oD) kD = tenir(f->den);
            if (kN == kAucun || oN) kN = tenir(f->num);
        }
        places[i] = {kN, kD, deuxOpposes};
        if (std::find(denominateurs.begin(), denominateurs.end(), kD) == denominateurs.end())
            denominateurs.push_back(kD);
    }
    // A polynomial held is the num of its fraction. Each task reads the polynomials held
    // and writes only its own entry.
    CFractionExacte::Executer(executer, denominateurs.size(), [&](size_t k) {
        Tenu& d = tenus[denominateurs[k]];
        d.denominateur = DecrireDenominateur(d.porteur, true, unite);
        PartagerSommes(d.denominateur, d.sommes);
        platform::CederOuArreter();
    });
    CFractionExacte::Executer(executer, fractions.size(), [&](size_t i) {
        if (!fractions[i]) return;
        const Place& p = places[i];
        const PDenominateur& d = tenus[p.kD].denominateur;
        if (!d) return;
        r[i] = SurDenominateur(tenus[p.kN].porteur, d, p.deuxOpposes ? 2 : 0, unite);
        if (r[i]) r[i]->sommesNumerateur_ = tenus[p.kN].sommes;
        platform::CederOuArreter();
    });
    return r;
}

void CFractionComplexeExacte::RemplacementLitterauxEnsemble(const std::vector<CFractionComplexe*>& fractions,
                                                            const CListeLitteraux& litteraux) {
    std::vector<CFractionComplexeExacte*> exactes;
    CFractionExacte::PContexte contexte;
    bool unSeul = true;
    std::vector<const fmpz_mpoly_struct*> polynomes;
    for (CFractionComplexe* f : fractions) {
        auto* e = dynamic_cast<CFractionComplexeExacte*>(f);
        if (!e || !e->exacte_) continue;
        if (!contexte) contexte = e->exacte_->GetContexte();
        unSeul = unSeul && e->exacte_->GetContexte() == contexte;
        exactes.push_back(e);
        polynomes.push_back(e->exacte_->num);
        polynomes.push_back(PolynomeDe(*e->denominateur_));
    }
    std::optional<ContexteRemplace> nouveau;
    if (contexte && unSeul) nouveau = Remplacants(*contexte, litteraux, polynomes);
    if (!nouveau) exactes.clear();
    // Each polynomial copied once into the new context, each denominator described again
    // over its copy (what it kept of the old literals' values is not kept).
    std::map<const fmpz_mpoly_struct*, std::shared_ptr<const CFractionExacte>> copies;
    std::map<const Denominateur*, PDenominateur> denominateurs;
    auto copie = [&](const fmpz_mpoly_struct* p) {
        auto& c = copies[p];
        if (c) return c;
        if (nouveau->identite) {
            c = Porteur(nouveau->contexte, p);
        } else {
            auto f = std::make_shared<CFractionExacte>(nouveau->contexte);
            {
                Sorties sortie{f->num};
                fmpz_mpoly_compose_fmpz_mpoly_gen(f->num, p, nouveau->place.data(), contexte->ctx,
                                                  nouveau->contexte->ctx);
            }
            c = std::move(f);
        }
        platform::CederOuArreter();
        return c;
    };
    for (CFractionComplexeExacte* e : exactes) {
        const Denominateur& d = *e->denominateur_;
        PDenominateur& n = denominateurs[&d];
        if (!n) {
            // The copy's den is 1: the polynomial is its num.
            const int unite = UniteDe(d);
            n = DenominateurSur(d, copie(PolynomeDe(d)),
                                unite >= 0 ? static_cast<int>(nouveau->place[static_cast<size_t>(unite)]) : -1);
        }
        (void)copie(e->exacte_->num);
    }
    for (CFractionComplexeExacte* e : exactes) {
        e->exacte_ = copies[e->exacte_->num];
        e->denominateur_ = denominateurs[e->denominateur_.get()];
        if (e->unite_ >= 0) e->unite_ = static_cast<int>(nouveau->place[static_cast<size_t>(e->unite_)]);
        std::lock_guard<std::mutex> verrou(e->verrou_);
        e->formes_.reset();
        e->sommesNumerateur_.reset();
    }
    for (CFractionComplexe* f : fractions)
        if (f && std::find(exactes.begin(), exactes.end(), f) == exactes.end()) f->RemplacementLitteraux(litteraux);
}

std::pair<const void*, const void*> CFractionComplexeExacte::Polynomes() const {
    if (!exacte_) return {nullptr, nullptr};
    return {exacte_->num, PolynomeDe(*denominateur_)};
}

