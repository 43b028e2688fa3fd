/*
 * Sets up a vertical axis for G in dB, whose constructor runs the inherited steps in the order
 * limits, graduation, display, and whose definition, data and notation are not open to change.
 */
#include "instruments/CAxeGain.h"

#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CPreferencesZandrup.h"
#include "core/ConstantesApp.h"
#include "geometry/CRectangle.h"

CAxeGain::CAxeGain(int32_t L) : CAxeVertical(L) {
    notation = "G";
    unite = "dB";
    grandeur = 34;
    ChoisirValeursLimitesParDefaut();
    CalculGraduation();
    MisesAJour();
}

// Reaching this override is a coding error, reported under its own code; the arguments are ignored
// and the axis stays as built.
bool CAxeGain::ChangementDefinition(const std::string&, int32_t, const std::string&) {
    CAssertion::CodeCorrect(false, "3003081");
    return false;
}

void CAxeGain::ChangementDonnees(const CDonneesAxe*) { CAssertion::CodeCorrect(false, "3003082"); }

void CAxeGain::NotationModifiee(const std::string&) { CAssertion::CodeCorrect(false, "3003083"); }

std::vector<std::shared_ptr<CRectangle>> CAxeGain::RectanglesDeSelection() const {
    return RectangleEchelleSeul(4);
}
