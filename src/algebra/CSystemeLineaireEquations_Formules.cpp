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
        for (size_t j = 0; j < d_->colonnes.size(); ++j) {
            const LigneExacte& colonne = d_->colonnes[j];
            if (colonne.empty() || !colonne[i_]) continue;
            termes.push_back(ExpProduit(arbres.Fraction(*colonne[i_], *d_->contexte, *d_->formes), d_->b[j]->Clone()));
        }
        return termes.empty() ? ExpNombre(0.0) : ExpSigma(termes);
    }

private:
    std::shared_ptr<const DonneesFormules> d_;
    size_t i_;
};

} // namespace

bool EcrireFormules(CSystemeLineaireEquations& s, LigneExacte& solution,
                    const std::shared_ptr<const DonneesFormules>& d) {
    const size_t un = solution.size();
    for (size_t i = 0; i < un; ++i) {
        // The solution's fractions move into the formulas.
        auto exacte = std::make_shared<const Exacte>(solution[i] ? std::move(*solution[i]) : Exacte(d->contexte));
        s.x[i]->formuleFraction = exacte->FractionFP(d->formes.get());
        s.x[i]->formule = CFormuleDifferee(std::make_shared<RecetteInconnue>(d, i), std::move(exacte));
        platform::Cede();
        if (platform::UserCancelled()) return false;
    }
    return true;
}

} // namespace systeme_lineaire
