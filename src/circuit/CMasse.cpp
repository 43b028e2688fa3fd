/*
 * Builds a block with a single terminal on its anchor and no literal of its own. The literal hooks
 * therefore do nothing, and the record adds only a section marker to the base data. The symbol
 * drawn depends on what ModuleCircuit::NormeEU returns when the drawing is built, so a change of
 * that setting shows only after a rebuild.
 */
#include "circuit/CMasse.h"

#include <cmath>

#include "circuit/ModuleCircuit.h"
#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "geometry/CAngle.h"
#include "geometry/CRectangle.h"
#include "geometry/CSegment2D.h"

namespace {

int32_t Entier(double v) { return static_cast<int32_t>(std::trunc(v)); }

} // namespace

std::string CMasse::GetClassID() const { return "CMasse"; }

void CMasse::InitialisationParDefaut() {
    CBloc::InitialisationParDefaut();
    AjouterBorne(0, 0);
    cadre = std::make_shared<CRectangle>(-1, 0, 2, 2);
    CAssertion::ObjetExistant(cadre, CodeAssertion::kCreation);
    rectInterne = std::make_shared<CRectangle>(-1, 1, 2, 1);
    CAssertion::ObjetExistant(rectInterne, CodeAssertion::kCreation);
    positionTexteLitteral = std::make_shared<CPosition>(0, 0);
    CAssertion::ObjetExistant(positionTexteLitteral, CodeAssertion::kCreation);
}

void CMasse::InitialisationLitterauxParDefaut(CSchema& schema) {
    (void)schema;
    // There is no literal to create, but the drawing still has to be built at this stage.
    ConstruireRep2D(nullptr);
}

void CMasse::AjouterLitterauxDansSchema(CSchema& schema) { (void)schema; }

void CMasse::RetirerLitterauxDuSchema(CSchema& schema) { (void)schema; }

// An empty list keeps the block out of CGroupe's search for clashing notations, on either side.
std::vector<std::string> CMasse::NotationsUtilisees() const { return {}; }

void CMasse::MiseAJourNotations(const platform::Dictionary<std::string>& table) { (void)table; }

void CMasse::WriteData(CObjectStream& stream) const {
    CBloc::WriteData(stream);
    stream.WriteText("/Masse/");
}

void CMasse::ReadData(CObjectStream& stream) {
    CBloc::ReadData(stream);
    (void)stream.ReadText();   // the section marker, taken as it comes
}

bool CMasse::EnregistrementAcceptable() const {
    // The terminal count is checked before borne[0] is read. The terminal must sit on the anchor
    // and the orientation be 0.
    return CBloc::EnregistrementAcceptable() && NombreDeBornes() == 1 && borne[0]->ConfondueAvec(*ancrage) &&
           positionAngulaire->alpha() == 0;
}

void CMasse::ConstruireRep2D(platform::Group2D* groupe) {
    platform::Group2D* g = GroupeDeDessin(groupe);
    if (g == nullptr) return;
    const int32_t e = echelle();
    const int32_t ax = ancrage->i * e;
    const int32_t ay = ancrage->j * e;
    // Halves are cut to whole pixels: with e = 7, demi is 3 and the symbol's foot lies 10 below
    // the anchor.
    const int32_t demi = Entier(e / 2.0);
    const int32_t basY = ay + Entier(3.0 * e / 2.0);
    auto trait = [&](double x1, double y1, double x2, double y2) { AjouterTrait(*g, x1, y1, x2, y2); };
    const int32_t largeur = ModuleCircuit::NormeEU() ? e : demi;
    trait(ax, ay, ax, ay + e);                            // the stem
    trait(ax - largeur, ay + e, ax + largeur, ay + e);    // the bar
    if (ModuleCircuit::NormeEU()) {
        // Four slanted strokes hang from the bar, half a step apart. At e = 10 the first goes from
        // ax - 5 to ax - 10 and the last from ax + 10 to ax + 5, so they stay within the bar's
        // width.
        for (int k = 1; k <= 4; ++k)
            trait(ax - e + k * demi, ay + e, ax - Entier(3.0 * e / 2.0) + k * demi, basY);
    } else {
        // The two strokes start at the ends of the shorter bar and meet under the stem, closing a
        // triangle that points down.
        trait(ax - demi, ay + e, ax, basY);
        trait(ax + demi, ay + e, ax, basY);
    }
}
