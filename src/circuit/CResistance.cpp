/*
 * Draws the resistor and supplies its model from the inherited literal. The drawing is worked out
 * in pixels from the anchor and the scale, with one branch for each direction, then the notation
 * and the terminals are added.
 */
#include "circuit/CResistance.h"

#include "algebra/CLitteral.h"
#include "circuit/IFabriqueModeles.h"
#include "circuit/ModuleCircuit.h"
#include "core/CAssertion.h"
#include "geometry/CAngle.h"
#include "geometry/CPosition.h"
#include "geometry/CSegment2D.h"
#include "geometry/CRect2D.h"
#include "geometry/CZigZag2D.h"
#include "platform/Texte.h"

CResistance::CResistance() : CComposantPassif(10, "/Resistance/") {}

std::string CResistance::GetClassID() const { return "CResistance"; }

CDipoleModelePtr CResistance::Modele(IFabriqueModeles& fabrique) { return fabrique.Resistance(litteral); }

void CResistance::ConstruireRep2D(platform::Group2D* groupe) {
    CAssertion::CodeCorrect(litteral != nullptr, CodeAssertion::kPrecondition);
    platform::Group2D* g = GroupeDeDessin(groupe);
    if (g == nullptr) return;
    const double s = echelle();
    const double ax = ancrage->i * s;
    const double ay = ancrage->j * s;
    const platform::Color c = couleur;
    // Even angles lie flat here, whereas in the potentiometer even angles stand upright.
    const bool horizontal = positionAngulaire->alpha() % 2 == 0;
    auto trait = [&](double x1, double y1, double x2, double y2) { AjouterTrait(*g, x1, y1, x2, y2); };
    const bool normeEU = ModuleCircuit::NormeEU();
    platform::Object2DPtr corps;
    if (horizontal) {
        // The body spans two steps by one, centred on the anchor. With s = 12 and the anchor at
        // (5, 4), the centre is (60, 48), the body goes from x = 48 to 72, and the leads reach 24
        // and 96.
        if (normeEU) corps = std::make_shared<CRect2D>(ax - s, ay - s / 2, 2 * s, s, c);
        else corps = std::make_shared<CZigZag2D>(ax - s, ay - s / 2, 2 * s, s, true, c);
    } else {
        if (normeEU) corps = std::make_shared<CRect2D>(ax - s / 2, ay - s, s, 2 * s, c);
        else corps = std::make_shared<CZigZag2D>(ax - s / 2, ay - s, s, 2 * s, false, c);
    }
    CAssertion::ObjetExistant(corps, CodeAssertion::kCreation);
    g->Append(corps);
    if (horizontal) {
        trait(ax - s, ay, ax - 3 * s, ay);
        trait(ax + s, ay, ax + 3 * s, ay);
        DessinerNotation2D(*g, 0, 0, false);
    } else {
        trait(ax, ay - s, ax, ay - 3 * s);
        trait(ax, ay + s, ax, ay + 3 * s);
        // Upright, the notation gets an extra half step, equal to half the body's width.
        DessinerNotation2D(*g, 0, s / 2, false);
    }
    DessinerBornes2D(*g);
}
