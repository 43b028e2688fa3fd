/*
 * Keeps a frequency and its linked angular frequency in step; Initialisation must supply the
 * partner before SetValeur, which writes both stored values.
 */
#include "algebra/CLitteralFrequence.h"

#include "algebra/CLitteralPulsation.h"
#include "core/CAssertion.h"
#include "core/ConstantesApp.h"

CLitteralFrequence::CLitteralFrequence() = default;

void CLitteralFrequence::Initialisation(const std::shared_ptr<CLitteralPulsation>& partenaire) {
    pulsation = partenaire;
    notation = std::string("f");
    grandeur = 22;
    nature = 1;
    CLitteral::valeur = 100;
    SetUnite();
}

void CLitteralFrequence::SetValeur(double v) {
    CAssertion::ObjetExistant(pulsation, CodeAssertion::kPrecondition);
    CLitteral::valeur = v;
    // The cast reaches the partner's stored field, which its valeur() method hides.
    static_cast<CLitteral&>(*pulsation).valeur = v * ConstantesApp::g2Pi;
}
