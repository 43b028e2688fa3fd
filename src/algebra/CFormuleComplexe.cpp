#include "algebra/CFormuleComplexe.h"

#include <cstddef>
#include <type_traits>
#include <vector>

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
    // A copy expanded here is this split's own: its terms move into the parts.
    if (developpee) Separer(*developpee, true);
    else Separer(*w, false);
}

CFormuleComplexe::CFormuleComplexe(PFormePolynomiale&& forme) {
    PFormePolynomiale propre = std::move(forme);
    if (!propre->facteur.empty()) propre->Developper();
    Separer(*propre, true);
}

template <class Forme>
void CFormuleComplexe::Separer(Forme& w, bool deplacer) {
    auto reelle = std::make_shared<CFormePolynomiale>();
    auto imaginaire = std::make_shared<CFormePolynomiale>();
    for (int i = 1; i <= w.NombreVariables(); ++i) {
        reelle->x.push_back(w.Variable(i));
        imaginaire->x.push_back(w.Variable(i));
        platform::Cede();
    }
    reelle->DimDegre();
    imaginaire->DimDegre();
    const int k = ModuleExpAlg::leNombreJ ? w.IndexDeVariable(ModuleExpAlg::leNombreJ.get()) : 0;
    // Each part's terms counted first, so that neither grows term after term; the
    // terms of higher powers of j are noted for the second pass.
    std::size_t termesReels = 0, termesImaginaires = 0;
    std::vector<int> puissances;
    for (int n = 1; n <= w.NombreTermes(); ++n) {
        const int32_t p = k == 0 ? 0 : w.Terme(n).P(k);
        if (p == 0) ++termesReels;
        else if (p == 1) ++termesImaginaires;
        else puissances.push_back(n);
    }
    reelle->t.reserve(termesReels + puissances.size());
    imaginaire->t.reserve(termesImaginaires + puissances.size());
    // The terms come in the form's order, so each insertion starts where the
    // previous one into the same part ended.
    int apresReelle = 0, apresImaginaire = 0;
    for (int n = 1; n <= w.NombreTermes(); ++n) {
        const int32_t p = k == 0 ? 0 : w.Terme(n).P(k);
        if (p == 0 || p == 1) {
            CTermeFP terme = Prendre(w, n, deplacer);
            if (p == 0) {
                apresReelle = reelle->AjouterTermeApres(std::move(terme), apresReelle);
            } else {
                terme.P(k) = 0;
                apresImaginaire = imaginaire->AjouterTermeApres(std::move(terme), apresImaginaire);
            }
        }
        platform::CederOuArreterParPas();
    }
    // A factor j developed into terms that hold j already gives higher powers of j
    // (j (a + j b) = j a + j^2 b): j^2 = -1 sends the term to the other part, with its
    // sign changed for j^2 and j^3. These terms break the order of the first pass, so
    // each is placed by a search of the whole part.
    for (const int n : puissances) {
        CTermeFP terme = Prendre(w, n, deplacer);
        const int32_t puissance = terme.P(k);
        terme.P(k) = 0;
        if ((puissance / 2) % 2 == 1) terme.v = -terme.v;
        if (puissance % 2 == 0) reelle->AjouterTermeApres(std::move(terme), 0);
        else imaginaire->AjouterTermeApres(std::move(terme), 0);
        platform::CederOuArreterParPas();
    }
    a = PartieFinale(reelle);
    b = PartieFinale(imaginaire);
}

template <class Forme>
CTermeFP CFormuleComplexe::Prendre(Forme& w, int n, bool deplacer) {
    if constexpr (!std::is_const_v<Forme>) {
        if (deplacer) return std::move(w.t[static_cast<std::size_t>(n - 1)]);
    }
    return w.Terme(n);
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
