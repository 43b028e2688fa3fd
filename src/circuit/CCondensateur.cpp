/*
 * Draws the capacitor and obtains its dipole model from the factory; the rest of its behaviour
 * comes from the passive family.
 */
#include "circuit/CCondensateur.h"

#include "algebra/CLitteral.h"
#include "circuit/IFabriqueModeles.h"
#include "core/CAssertion.h"
#include "geometry/CAngle.h"
#include "geometry/CPosition.h"
#include "geometry/CSegment2D.h"

CCondensateur::CCondensateur() : CComposantPassif(26, "/Condensateur/") {}

std::string CCondensateur::GetClassID() const { return "CCondensateur"; }

CDipoleModelePtr CCondensateur::Modele(IFabriqueModeles& fabrique) { return fabrique.Condensateur(litteral); }

void CCondensateur::ConstruireRep2D(platform::Group2D* groupe) {
    CAssertion::CodeCorrect(litteral != nullptr, CodeAssertion::kPrecondition);
    platform::Group2D* g = GroupeDeDessin(groupe);
    // With no group to draw in, the literal is still required but nothing is drawn.
    if (g == nullptr) return;
    const double s = echelle();
    const double ax = ancrage->i * s;
    const double ay = ancrage->j * s;
    const bool horizontal = positionAngulaire->alpha() % 2 == 0;
    auto trait = [&](double x1, double y1, double x2, double y2) { AjouterTrait(*g, x1, y1, x2, y2); };
    if (horizontal) {
        // With a scale of 10 and the anchor at (5, 4), the plates stand at x = 45 and x = 55 from
        // y = 32 to y = 48, and the leads run out to x = 20 and x = 80, three grid steps from the
        // anchor like the default terminals.
        trait(ax - s / 2, ay, ax - 3 * s, ay);
        trait(ax - s / 2, ay - 0.8 * s, ax - s / 2, ay + 0.8 * s);
        trait(ax + s / 2, ay, ax + 3 * s, ay);
        trait(ax + s / 2, ay - 0.8 * s, ax + s / 2, ay + 0.8 * s);
        DessinerNotation2D(*g, 0, -1, false);
    } else {
        trait(ax, ay - s / 2, ax, ay - 3 * s);
        trait(ax - 0.8 * s, ay - s / 2, ax + 0.8 * s, ay - s / 2);
        trait(ax, ay + s / 2, ax, ay + 3 * s);
        trait(ax - 0.8 * s, ay + s / 2, ax + 0.8 * s, ay + s / 2);
        DessinerNotation2D(*g, 1, s / 2, false);
    }
    DessinerBornes2D(*g);
}
