/*
 * Sets up a vertical axis for a ratio without unit and answers attempts to redefine or rename it
 * with an assertion.
 */
#include "instruments/CAxeT.h"

#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CPreferencesZandrup.h"
#include "core/ConstantesApp.h"
#include "geometry/CRectangle.h"

CAxeT::CAxeT(int32_t L) : CAxeVertical(L) {
    notation = "H";
    unite = "";
    grandeur = 0;
    // The limits are written directly, and must be there before CalculGraduation derives the scale
    // from them.
    valeurMinimum = 0;
    valeurMaximum = 1;
    CalculGraduation();
    MisesAJour();
}

bool CAxeT::ChangementDefinition(const std::string&, int32_t, const std::string&) {
    CAssertion::CodeCorrect(false, "2103088");
    return false;
}

void CAxeT::ChangementDonnees(const CDonneesAxe*) { CAssertion::CodeCorrect(false, "2103089"); }

void CAxeT::NotationModifiee(const std::string&) { CAssertion::CodeCorrect(false, "21030810"); }

std::vector<std::shared_ptr<CRectangle>> CAxeT::RectanglesDeSelection() const {
    return RectangleEchelleSeul(4);
}
