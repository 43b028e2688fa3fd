#include "analysis/ModuleFonctionTransfert.h"

#include <algorithm>
#include <vector>

#include "algebra/CCalculateurComplexe.h"
#include "algebra/CFormePolynomiale.h"
#include "algebra/CFractionComplexe.h"
#include "algebra/CFractionFP.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CNombreJ.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "algebra/ModuleExpAlgFormesPolynomiales.h"

namespace ModuleFonctionTransfert {

std::shared_ptr<CFractionComplexe> ParLaFraction(const CFractionFP& u, const CLitteral* e) {
    if (!u.num || !e) return nullptr;
    // On a copy: the reading keeps its own fraction.
    PFractionFP f = u.Clone();
    CFormePolynomiale& num = f->NumerateurModifiable();
    num.FactoriserVariables();
    if (f->den) {
        CFormePolynomiale& den = f->DenominateurModifiable();
        den.FactoriserVariables();
        ModuleExpAlg::SimplificationFacteursCommunsFP(num, den);
    }
    if (!f->EstProportionnelleA(e)) return nullptr;
    f->DiviserParFacteur(e);
    CLitteralComplexe h("H", 0.0, 0, 0);
    h.formuleFraction = f;
    if (!CCalculateurComplexe::CalculerLesFormulesDuLitteralComplexe(h)) return nullptr;
    return h.fractionComplexe;
}

namespace {

// The IDs of the variables that FactoriserVariables leaves in the form's factored part:
// the factors already there and, unless the form is marked factored, every variable
// dividing all its terms.
std::vector<int32_t> FacteursApresFactorisation(const CFormePolynomiale& f) {
    std::vector<int32_t> ids;
    for (const auto& l : f.facteur) ids.push_back(l->ID);
    if (f.estFactorisee) return ids;
    for (int i = 1; i <= f.NombreVariables(); ++i) {
        int32_t exposant = 0;
        if (f.VariableFactorisable(i, exposant)) ids.push_back(f.Variable(i)->ID);
    }
    return ids;
}

bool Contient(const std::vector<int32_t>& ids, int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Whether E is among the factors that FactoriserVariables leaves in the form.
bool FacteurApresFactorisation(const CFormePolynomiale& f, const CLitteral* e) {
    if (f.IndexDeFacteur(e) > 0) return true;
    if (f.estFactorisee) return false;
    const int k = f.IndexDeVariable(e);
    int32_t exposant = 0;
    return k > 0 && f.VariableFactorisable(k, exposant);
}

// The form divided by the literal once; false when a term lacks it.
bool DiviserParLitteral(CFormePolynomiale& f, const CLitteral* e) {
    const int k = f.IndexDeVariable(e);
    int32_t exposant = 0;
    if (k == 0 || !f.VariableFactorisable(k, exposant)) return false;
    f.FactorisationVariable(k, 1);
    return true;
}

} // namespace

std::unique_ptr<CLitteralComplexe> EnFormes(const CLitteralComplexe& u) {
    if (u.formuleFraction || !u.fractionComplexe) return nullptr;
    PFractionComplexe formes = CFractionComplexe::EnFormes(u.fractionComplexe);
    if (formes == u.fractionComplexe) return nullptr;
    auto v = std::make_unique<CLitteralComplexe>(u.Notation(), 0.0, u.grandeur, u.nature);
    v->formuleFraction = u.FractionResultat();
    v->fractionComplexe = std::move(formes);
    return v;
}

std::shared_ptr<CFractionComplexe> ParLesParties(const CLitteralComplexe& u, const CLitteral* e) {
    if (auto v = EnFormes(u)) return ParLesParties(*v, e);
    const CFractionComplexe* c = u.fractionComplexe.get();
    const CFractionFP* f = u.formuleFraction.get();
    if (!c || !f || !f->num || !e || !c->EstDefinie() || c->typeFraction <= 1) return nullptr;
    const CFormePolynomiale& num = *f->num;
    const CFormePolynomiale* den = f->den.get();
    // ParLaFraction factors both sides and cancels what their factored parts share
    // before the split, which expands the factors again: the split of U's own sides is
    // the same when nothing cancels. j is kept out: a power of j taken out and put back
    // is reduced in another order.
    const int32_t idJ = ModuleExpAlg::gNombreJ()->ID;
    const std::vector<int32_t> facteursNum = FacteursApresFactorisation(num);
    if (Contient(facteursNum, idJ)) return nullptr;
    if (den) {
        const std::vector<int32_t> facteursDen = FacteursApresFactorisation(*den);
        if (Contient(facteursDen, idJ)) return nullptr;
        for (int32_t id : facteursNum)
            if (Contient(facteursDen, id)) return nullptr;
        if (den->ContientLeLitteral(e)) return nullptr;
    }
    if (!FacteurApresFactorisation(num, e)) return nullptr;
    // The classification of U's parts holds for H's: dividing the numerator's terms
    // by E changes neither which parts are zero nor any sign. H's denominator parts
    // are U's.
    PFormePolynomiale parties[2] = {c->fpa ? c->fpa->Clone() : nullptr, c->fpb ? c->fpb->Clone() : nullptr};
    for (PFormePolynomiale& partie : parties) {
        if (!partie || partie->EstUneFPIdentiquementNulle()) continue;
        if (!DiviserParLitteral(*partie, e)) return nullptr;
    }
    return CFractionComplexe::SurLeMemeDenominateur(*c, std::move(parties[0]), std::move(parties[1]));
}

std::shared_ptr<CFractionComplexe> FonctionTransfert(const CLitteralComplexe& u, const CLitteral* e) {
    if (auto v = EnFormes(u)) return FonctionTransfert(*v, e);
    if (auto h = ParLesParties(u, e)) return h;
    return u.formuleFraction ? ParLaFraction(*u.formuleFraction, e) : nullptr;
}

} // namespace ModuleFonctionTransfert
