/*
 * Sets up a horizontal axis for f in Hz, filling in notation, unit and quantity before the
 * inherited limits, graduation and display steps run, and offers the scale rectangle alone for
 * selection.
 */
#include "instruments/CAxeLineaireFrequence.h"

#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CPreferencesZandrup.h"
#include "core/ConstantesApp.h"
#include "geometry/CRectangle.h"

CAxeLineaireFrequence::CAxeLineaireFrequence(int32_t L) : CAxeHorizontal(L) {
    notation = "f";
    unite = "Hz";
    grandeur = 22;
    ChoisirValeursLimitesParDefaut();
    CalculGraduation();
    MisesAJour();
}

// As with the two overrides below, a call here is a coding error; false tells the caller that
// nothing was changed.
bool CAxeLineaireFrequence::ChangementDefinition(const std::string&, int32_t, const std::string&) {
    CAssertion::CodeCorrect(false, "21030811");
    return false;
}

void CAxeLineaireFrequence::ChangementDonnees(const CDonneesAxe*) { CAssertion::CodeCorrect(false, "21030812"); }

void CAxeLineaireFrequence::NotationModifiee(const std::string&) { CAssertion::CodeCorrect(false, "21030813"); }

std::vector<std::shared_ptr<CRectangle>> CAxeLineaireFrequence::RectanglesDeSelection() const {
    return RectangleEchelleSeul(3);
}
