/*
 * Adds two light arrows to the diode's drawing, placed about positionFleches, a point relative to
 * the anchor. That point is set by the defaults, chosen again on each rotation and stored at the
 * end of the record. It must exist before ConstruireRep2D, which draws the diode first and then
 * the arrows into the same group.
 */
#include "circuit/CLED.h"

#include <cmath>

#include "algebra/CLitteral.h"
#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "geometry/CAngle.h"
#include "geometry/CFleche2D.h"
#include "geometry/CRectangle.h"
#include "platform/Cede.h"

std::string CLED::GetClassID() const { return "CLED"; }

void CLED::InitialisationParDefaut() {
    // The block defaults are called directly, and the terminals, frames and text point are all set
    // here for the LED's own footprint: 6 steps wide and 4 high, centred on the anchor.
    CBloc::InitialisationParDefaut();
    AjouterBorne(-3, 0);
    AjouterBorne(3, 0);
    cadre = std::make_shared<CRectangle>(-3, -2, 6, 4);
    CAssertion::ObjetExistant(cadre, CodeAssertion::kCreation);
    rectInterne = std::make_shared<CRectangle>(-2, -2, 4, 4);
    CAssertion::ObjetExistant(rectInterne, CodeAssertion::kCreation);
    positionTexteLitteral = std::make_shared<CPosition>(0, -1);
    CAssertion::ObjetExistant(positionTexteLitteral, CodeAssertion::kCreation);
    positionFleches = std::make_shared<CPosition>(0, 1);
}

void CLED::Rotation(CAngle& angle) {
    if (angle.alpha() == 0) return;
    for (auto& b : borne) {
        b->Rotation(*ancrage, angle);
        platform::Cede();
    }
    // The frame and the inner rectangle are symmetric about the anchor's row and column
    // in each lying and each standing orientation: the turn alone places them.
    cadre->Rotation(*ancrage, angle);
    rectInterne->Rotation(*ancrage, angle);
    // The new orientation must be stored before the arrows' point is chosen, since the parity test
    // below reads it.
    positionAngulaire = *positionAngulaire + angle;
    PlacerTexteSelonOrientation();
    // The point is picked, not turned: one step below the anchor when lying, one step to its left
    // when standing, whichever way the diode points.
    if (positionAngulaire->alpha() % 2 == 0) positionFleches = std::make_shared<CPosition>(0, 1);
    else positionFleches = std::make_shared<CPosition>(-1, 0);
}

void CLED::WriteData(CObjectStream& stream) const {
    EcrireDiode(stream, "/LED/");
    // The point follows the diode's data, and ReadData takes it back in the same order.
    stream.WriteObject(positionFleches.get());
}

void CLED::ReadData(CObjectStream& stream) {
    CDiode::ReadData(stream);
    positionFleches = stream.ReadObjectAs<CPosition>("CPosition");
}

bool CLED::EnregistrementAcceptable() const {
    // The null test has to precede the dereference that checks the coordinates.
    return CDiode::EnregistrementAcceptable() && positionFleches != nullptr && CoordonneesAcceptables(*positionFleches);
}

void CLED::ConstruireRep2D(platform::Group2D* groupe) {
    CAssertion::CodeCorrect(litteral != nullptr, CodeAssertion::kPrecondition);
    platform::Group2D* g = groupe != nullptr ? groupe : rep2D.get();
    if (g == nullptr) return;
    CDiode::ConstruireRep2D(g);
    const double s = echelle();
    const double fx = positionFleches->i * s;
    const double fy = positionFleches->j * s;
    // Offsets of Q1 and Q2 from F, then of Q3 from Q1 and Q4 from Q2, in scale units.
    struct Decalages { double q1x, q1y, q2x, q2y, q3x, q3y; };
    static const Decalages table[4] = {
        {-0.4, 0.2, 0.4, -0.2, 0.4, 0.8},
        {-0.2, -0.4, 0.2, 0.4, -0.8, 0.4},
        {-0.4, -0.2, 0.4, 0.2, -0.4, 0.8},
        {0.2, -0.4, -0.2, 0.4, -0.8, -0.4},
    };
    // The orientation is the index itself, so alpha must lie within 0 to 3.
    const Decalages& d = table[positionAngulaire->alpha()];
    // Truncation goes towards zero, so 4.8 gives 4 and -4.8 gives -4.
    auto entier = [](double v) { return static_cast<int32_t>(std::trunc(v)); };
    // At s = 10 and alpha 0, F is (0, 10): Q1 is (-4, 12), Q2 (4, 8), Q3 (0, 20) and Q4 (8, 16).
    // Both arrows use the same Q3 offset and so run parallel, truncation aside.
    CPosition q1(entier(fx + d.q1x * s), entier(fy + d.q1y * s));
    CPosition q2(entier(fx + d.q2x * s), entier(fy + d.q2y * s));
    CPosition q3(entier(q1.i + d.q3x * s), entier(q1.j + d.q3y * s));
    CPosition q4(entier(q2.i + d.q3x * s), entier(q2.j + d.q3y * s));
    auto a = *ancrage * s;
    for (auto [origine, pointe] : {std::pair{&q1, &q3}, std::pair{&q2, &q4}}) {
        // The points were relative to the anchor until here; adding its pixel position places them
        // on the drawing.
        auto o = *a + *origine;
        auto p = *a + *pointe;
        auto fleche = std::make_shared<CFleche2D>(o.get(), p.get(), couleur, 0.3);
        CAssertion::ObjetExistant(fleche, CodeAssertion::kCreation);
        g->Append(fleche);
    }
}
