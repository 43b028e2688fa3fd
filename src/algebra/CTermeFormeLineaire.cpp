#include "algebra/CTermeFormeLineaire.h"

#include <utility>

#include "algebra/ModuleExpAlgConstructeurs.h"
#include "core/CAssertion.h"

namespace {
constexpr NatureLitteral kNatureConstante = 1;
constexpr NatureLitteral kNatureInconnue = 3;
} // namespace

CTermeFormeLineaire::CTermeFormeLineaire(PExpAlg coefficient, CLitteralPtr inconnue)
    : a(std::move(coefficient)), x(std::move(inconnue)) {}

PExpAlg CTermeFormeLineaire::Coefficient() const { return a->Clone(); }

CLitteralPtr CTermeFormeLineaire::Inconnue() const { return x; }

void CTermeFormeLineaire::ChangerEnTermeOppose() {
    // The opposite builder negates a number node in place: it works on a copy, so a
    // tree handed out earlier by Coefficient keeps its sign.
    a = ModuleExpAlg::ExpOpposee(a->Clone());
}

PTermeFormeLineaire CTermeFormeLineaire::CreerTerme(double valeur) {
    auto t = std::make_shared<CTermeFormeLineaire>(ModuleExpAlg::ExpNombre(valeur), nullptr);
    CAssertion::ObjetExistant(t, CodeAssertion::kCreation);
    return t;
}

PTermeFormeLineaire CTermeFormeLineaire::CreerTerme(const CLitteralPtr& litteral) {
    if (!litteral) return nullptr;
    PTermeFormeLineaire t;
    if (litteral->nature == kNatureInconnue) {
        t = std::make_shared<CTermeFormeLineaire>(ModuleExpAlg::ExpNombre(1.0), litteral);
    } else if (litteral->nature == kNatureConstante) {
        // The literal builder gives no node for a literal outside the table when the
        // engine is restricted to its table (errExp 4): no term either.
        PExpAlg noeud = ModuleExpAlg::ExpLitteral(litteral);
        if (!noeud) return nullptr;
        t = std::make_shared<CTermeFormeLineaire>(std::move(noeud), nullptr);
    } else {
        return nullptr;
    }
    CAssertion::ObjetExistant(t, CodeAssertion::kCreation);
    return t;
}

PTermeFormeLineaire CTermeFormeLineaire::CreerTerme(PExpAlg coefficient,
                                                    const CLitteralPtr& inconnue) {
    if (!coefficient) return nullptr;
    if (coefficient->ContientUnLitteralDeNatureVarInconnue()) return nullptr;
    if (inconnue && inconnue->nature != kNatureInconnue) return nullptr;
    auto t = std::make_shared<CTermeFormeLineaire>(std::move(coefficient), inconnue);
    CAssertion::ObjetExistant(t, CodeAssertion::kCreation);
    return t;
}
