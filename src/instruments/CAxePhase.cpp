/*
 * Sets up a vertical axis for the phase and answers attempts to redefine or rename it with an
 * assertion.
 */
#include "instruments/CAxePhase.h"

#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CPreferencesZandrup.h"
#include "core/ConstantesApp.h"
#include "geometry/CRectangle.h"

CAxePhase::CAxePhase(int32_t L) : CAxeVertical(L) {
    notation = ConstantesApp::gPhi;
    // Degrees also apply when no preferences exist. The unit is set before the default limits,
    // which depend on it, and those before the graduation.
    unite = (!App::preferences || App::preferences->anglesAffichesEnDegre()) ? "°" : "rad";
    grandeur = 25;
    ChoisirValeursLimitesParDefaut();
    CalculGraduation();
    MisesAJour();
}

bool CAxePhase::ChangementDefinition(const std::string&, int32_t, const std::string&) {
    CAssertion::CodeCorrect(false, "3003084");
    return false;
}

void CAxePhase::ChangementDonnees(const CDonneesAxe*) { CAssertion::CodeCorrect(false, "3003085"); }

void CAxePhase::NotationModifiee(const std::string&) { CAssertion::CodeCorrect(false, "3003086"); }

std::vector<std::shared_ptr<CRectangle>> CAxePhase::RectanglesDeSelection() const {
    return RectangleEchelleSeul(4);
}
