/*
 * Lists candidate corners for a component's enlarged frame, then moves the component to them in
 * turn until the schema accepts it. The frame sizes filter the candidates; the final word belongs
 * to InsertionElement.
 */
#include "instruments/CMonteur.h"

#include <algorithm>
#include <vector>

#include "circuit/CComposant.h"
#include "circuit/CSchema.h"
#include "core/CAssertion.h"
#include "geometry/CPosition.h"
#include "geometry/CRectangle.h"

namespace {
// The board's usable nodes end at these column and row.
constexpr int32_t kDroite = 99;
constexpr int32_t kBas = 69;
} // namespace

CMonteur::CMonteur(std::shared_ptr<CSchema> s) : schema(std::move(s)) {
    CAssertion::CodeCorrect(schema != nullptr, CodeAssertion::kPrecondition);
}

bool CMonteur::PlacerComposant(const std::shared_ptr<CComposant>& composant) {
    CAssertion::CodeCorrect(composant != nullptr && !composant->insere(), CodeAssertion::kPrecondition);
    auto cadre = composant->GetCadre(false);
    CAssertion::ObjetExistant(cadre, CodeAssertion::kPrecondition);
    CRectangle f(cadre->gauche(), cadre->haut(), cadre->largeur(), cadre->hauteur());
    // From here on f is the component's frame with a margin of one node on each side, and the
    // corners below are corners of f.
    f.Gonfler(1);
    // The top-left corners of F to try, in the order of preference.
    std::vector<CPosition> coins;
    if (schema->SchemaVide()) {
        coins.emplace_back(5, 5);
    } else {
        auto cs = schema->CadreSchema();
        CAssertion::ObjetExistant(cs, CodeAssertion::kPrecondition);
        CRectangle s(cs->gauche(), cs->haut(), cs->largeur(), cs->hauteur());
        s.Gonfler(2);
        // With s starting at column 10 and f 6 wide, f fits on the left and its corner goes to
        // column 4.
        if (f.largeur() < s.gauche()) coins.emplace_back(s.gauche() - f.largeur(), std::max(1, s.haut()));
        if (f.hauteur() < s.haut()) coins.emplace_back(std::max(1, s.gauche()), s.haut() - f.hauteur());
        if (s.droit() < kDroite - f.largeur()) coins.emplace_back(s.droit(), std::max(1, s.haut()));
        if (s.bas() < kBas - f.hauteur()) coins.emplace_back(std::max(1, s.gauche()), s.bas());
    }
    for (const CPosition& c : coins) {
        // Each try starts from the component's present place.
        auto actuel = composant->GetCadre(false);
        // The corner includes the margin, hence the - 1. For c.i = 5 and a present left edge of
        // 20, the move is 5 - 19 = -14, which puts the component at column 6.
        composant->DeplacerDe(CPosition(c.i - (actuel->gauche() - 1), c.j - (actuel->haut() - 1)));
        if (schema->InsertionElement(composant)) return true;
    }
    return false;
}
