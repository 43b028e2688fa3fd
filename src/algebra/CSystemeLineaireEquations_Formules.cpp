// The unknowns' formulas of a resolution: each one deferred, its tree the builders'
// sum over the inverse's columns, with its exact fraction.
#include "algebra/CArbresDeFormes.h"
#include "algebra/CFormuleDifferee.h"
#include "algebra/CSystemeLineaireEquations.h"
#include "algebra/CSystemeLineaireEquations_Polynomes.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "platform/Cede.h"
#include "platform/Thread.h"

using namespace ModuleExpAlg;

namespace systeme_lineaire {

namespace {

// The formula of unknown i: the builders' sum of minv(j, i) × b(j) over the right-hand
// sides that are present, minv(j, i) the tree that the inverse's entry gets when read.
class RecetteInconnue : public CFormuleDifferee::Recette {
public:
    RecetteInconnue(std::shared_ptr<const DonneesFormules> d, size_t i) : d_(std::move(d)), i_(i) {}
    PExpAlg Construire() const override {
        CArbresDeFormes arbres(d_->limite);
        std::vector<PExpAlg> termes;
        for (size_t j = 0; j < d_->b.size(); ++j) {
            if (!d_->Presente(j)) continue;
            const LigneExacte& colonne = d_->Colonne(j);
            if (!colonne[i_]) continue;
            termes.push_back(ExpProduit(arbres.Fraction(*colonne[i_], *d_->contexte, *d_->formes), d_->b[j]->Clone()));
        }
        return termes.empty() ? ExpNombre(0.0) : ExpSigma(termes);
    }

private:
    std::shared_ptr<const DonneesFormules> d_;
    size_t i_;
};

} // namespace

const LigneExacte& DonneesFormules::Colonne(size_t j) const {
    if (j < colonnes.size() && !colonnes[j].empty()) return colonnes[j];
    std::lock_guard<std::mutex> verrou(verrou_);
    if (faites_.size() <= j) faites_.resize(j + 1);
    if (!faites_[j]) {
        std::vector<PolynomeOpt>& y = numerateurs[j];
        auto f = std::make_unique<LigneExacte>(y.size());
        if (j == colonneDeLaSolution) {
            // The solution's entries are at the column's places: a fraction 0 is none.
            for (size_t k = 0; k < y.size() && k < solution.size(); ++k)
                if (solution[k] && !solution[k]->EstNulle())
                    (*f)[k].emplace(Exacte::Quotient(*solution[k], *secondMembreDeLaColonne));
        }
        for (size_t k = 0; k < y.size(); ++k) {
            if (!y[k]) continue;
            (*f)[k].emplace(contexte);
            (*f)[k]->AffecterQuotient(y[k]->p, *determinant);
        }
        faites_[j] = std::move(f);
        // The numerators are read no more (the line keeps its size: the column stays present).
        for (auto& p : y) p.reset();
    }
    return *faites_[j];
}

void SolutionSansDenominateurs(const Exacte::PContexte& contexte, std::vector<std::vector<PolynomeOpt>>& y,
                               const std::vector<std::optional<Exacte>>& secondMembre, const Polynome& d,
                               std::shared_ptr<const Exacte::DenominateurCommun>& commun, bool& oppose,
                               LigneExacte& solution) {
    const fmpz_mpoly_ctx_struct* ctx = contexte->ctx;
    Polynome positif(d);
    oppose = fmpz_sgn(fmpz_mpoly_leadcoeff(positif.p)) < 0;
    if (oppose) {
        ModuleMemoirePolynomes::Sorties sortie{positif.p};
        fmpz_mpoly_neg(positif.p, positif.p, ctx);
    }
    commun = std::make_shared<const Exacte::DenominateurCommun>(contexte, positif.p);
    const size_t un = secondMembre.size();
    solution.assign(un, std::nullopt);
    Polynome produit(ctx);
    for (size_t k = 0; k < un; ++k) {
        PolynomeOpt somme;
        for (size_t j = 0; j < un; ++j) {
            if (!secondMembre[j] || !y[j][k]) continue;
            if (oppose) {
                ModuleMemoirePolynomes::Sorties sortie{y[j][k]->p};
                fmpz_mpoly_neg(y[j][k]->p, y[j][k]->p, ctx);
            }
            ProduitParBlocs(produit.p, y[j][k]->p, secondMembre[j]->num, ctx, nullptr);
            if (somme) {
                ModuleMemoirePolynomes::Sorties sortie{somme->p};
                fmpz_mpoly_add(somme->p, somme->p, produit.p, ctx);
            } else {
                somme.emplace(std::move(produit));
            }
        }
        if (somme && !somme->EstNul()) {
            solution[k].emplace(contexte);
            solution[k]->PrendreQuotient(somme->p, *commun);
        }
        platform::CederOuArreter();
    }
}

bool EcrireFormules(CSystemeLineaireEquations& s, LigneExacte& solution, const std::shared_ptr<DonneesFormules>& d) {
    const size_t un = solution.size();
    // The solution's fractions move into the formulas, and into the data when a column
    // is read from them.
    std::vector<std::shared_ptr<const Exacte>> exactes(un);
    for (size_t i = 0; i < un; ++i)
        exactes[i] = std::make_shared<const Exacte>(solution[i] ? std::move(*solution[i]) : Exacte(d->contexte));
    if (d->colonneDeLaSolution != DonneesFormules::kAucune) d->solution = exactes;
    for (size_t i = 0; i < un; ++i) {
        // Their forms are made when something reads them.
        if (s.formesDesInconnues) s.x[i]->formuleFraction = Exacte::FractionFPDifferee(exactes[i], d->formes);
        s.x[i]->formule = CFormuleDifferee(std::make_shared<RecetteInconnue>(d, i), exactes[i]);
        platform::Cede();
        if (platform::UserCancelled()) return false;
    }
    return true;
}

} // namespace systeme_lineaire
