/*
 * Draws the coil centred on the anchor with a lead on either side, and has the installed model
 * factory's product built from the same literal. Orientation only selects between a lying and a
 * standing drawing.
 */
#include "circuit/CInductance.h"

#include "algebra/CLitteral.h"
#include "circuit/IFabriqueModeles.h"
#include "core/CAssertion.h"
#include "geometry/CAngle.h"
#include "geometry/CPosition.h"
#include "geometry/CSegment2D.h"
#include "geometry/CInductance2D.h"

CInductance::CInductance() : CComposantPassif(27, "/Inductance/") {}

std::string CInductance::GetClassID() const { return "CInductance"; }

CDipoleModelePtr CInductance::Modele(IFabriqueModeles& fabrique) { return fabrique.Inductance(litteral); }

void CInductance::ConstruireRep2D(platform::Group2D* groupe) {
    // The literal must be set by now, as its notation is part of the drawing.
    CAssertion::CodeCorrect(litteral != nullptr, CodeAssertion::kPrecondition);
    platform::Group2D* g = GroupeDeDessin(groupe);
    if (g == nullptr) return;
    const double s = echelle();
    const double ax = ancrage->i * s;
    const double ay = ancrage->j * s;
    const platform::Color c = couleur;
    // Even values of alpha lie flat and odd ones stand, so a half turn gives the same drawing.
    const bool horizontal = positionAngulaire->alpha() % 2 == 0;
    auto trait = [&](double x1, double y1, double x2, double y2) { AjouterTrait(*g, x1, y1, x2, y2); };
    auto bobine = std::make_shared<CInductance2D>(2 * s, horizontal, c);
    CAssertion::ObjetExistant(bobine, CodeAssertion::kCreation);
    bobine->SetX(ax);
    bobine->SetY(ay);
    g->Append(bobine);
    if (horizontal) {
        // The leads start one step from the anchor, where the coil ends: at s = 10 they run from
        // 10 to 30 on each side.
        trait(ax - s, ay, ax - 3 * s, ay);
        trait(ax + s, ay, ax + 3 * s, ay);
        DessinerNotation2D(*g, 0, -1, false);
    } else {
        trait(ax, ay - s, ax, ay - 3 * s);
        trait(ax, ay + s, ax, ay + 3 * s);
        DessinerNotation2D(*g, 0, s / 2, false);
    }
    DessinerBornes2D(*g);
}
