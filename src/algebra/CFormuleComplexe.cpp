#include "algebra/CFormuleComplexe.h"

#include "algebra/CLitteral.h"
#include "algebra/CNombreJ.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgFormesPolynomiales.h"
#include "platform/Cede.h"
#include "platform/Thread.h"

namespace {

// A part once its terms are in: the constant 0 when nothing non-zero is left,
// otherwise the form without its variables of degree 0 (j among them).
PFormePolynomiale PartieFinale(const PFormePolynomiale& partie) {
    if (partie->NombreTermes() == 0) return ModuleExpAlg::FPNombre(0);
    partie->SuppressionVarsDegre0DansFPDeveloppee();
    if (partie->EstUneFPIdentiquementNulle()) return ModuleExpAlg::FPNombre(0);
    return partie;
}

} // namespace

CFormuleComplexe::CFormuleComplexe(const CFormePolynomiale& forme) {
    // The form itself when it has no factored part: its terms are read, not changed.
    PFormePolynomiale developpee;
    const CFormePolynomiale* w = &forme.FormeDeveloppee(developpee);
    auto reelle = std::make_shared<CFormePolynomiale>();
    auto imaginaire = std::make_shared<CFormePolynomiale>();
    for (int i = 1; i <= w->NombreVariables(); ++i) {
        reelle->x.push_back(w->Variable(i));
        imaginaire->x.push_back(w->Variable(i));
        platform::Cede();
    }
    reelle->DimDegre();
    imaginaire->DimDegre();
    const int k = ModuleExpAlg::leNombreJ ? w->IndexDeVariable(ModuleExpAlg::leNombreJ.get()) : 0;
    // The terms come in the form's order, so each insertion starts where the
    // previous one into the same part ended.
    int apresReelle = 0, apresImaginaire = 0;
    for (int n = 1; n <= w->NombreTermes(); ++n) {
        CTermeFP terme = w->Terme(n);
        if (k == 0 || terme.P(k) == 0) {
            apresReelle = reelle->AjouterTermeApres(std::move(terme), apresReelle);
        } else if (terme.P(k) == 1) {
            terme.P(k) = 0;
            apresImaginaire = imaginaire->AjouterTermeApres(std::move(terme), apresImaginaire);
        }
        platform::CederOuArreterParPas();
    }
    // A factor j developed into terms that hold j already gives higher powers of j
    // (j (a + j b) = j a + j^2 b): j^2 = -1 sends the term to the other part, with its
    // sign changed for j^2 and j^3. These terms break the order of the first pass, so
    // each is placed by a search of the whole part.
    for (int n = 1; k != 0 && n <= w->NombreTermes(); ++n) {
        const int32_t puissance = w->Terme(n).P(k);
        if (puissance < 2) continue;
        CTermeFP terme = w->Terme(n);
        terme.P(k) = 0;
        if ((puissance / 2) % 2 == 1) terme.v = -terme.v;
        if (puissance % 2 == 0) reelle->AjouterTermeApres(std::move(terme), 0);
        else imaginaire->AjouterTermeApres(std::move(terme), 0);
        platform::CederOuArreterParPas();
    }
    a = PartieFinale(reelle);
    b = PartieFinale(imaginaire);
}

CFormuleComplexe::CFormuleComplexe()
    : a(ModuleExpAlg::FPNombre(0)), b(ModuleExpAlg::FPNombre(0)) {}

CFormuleComplexe::CFormuleComplexe(const CFormuleComplexe& autre)
    : a(autre.a->Clone()), b(autre.b->Clone()) {}

std::string CFormuleComplexe::Texte() const {
    return " ( " + a->Texte() + " ) + j ( " + b->Texte() + " )";
}

bool CFormuleComplexe::EstIdentiquementNulle() const {
    return a->EstUneFPIdentiquementNulle() && b->EstUneFPIdentiquementNulle();
}

bool CFormuleComplexe::ContientLeLitteral(const CLitteral* litteral) const {
    return a->ContientLeLitteral(litteral) || b->ContientLeLitteral(litteral);
}
