/*
 * Does the same from the angular frequency's side, through a weak link, so SetValeur needs the
 * frequency object to be still alive.
 */
#include "algebra/CLitteralPulsation.h"

#include "algebra/CLitteralFrequence.h"
#include "core/CAssertion.h"
#include "core/ConstantesApp.h"

CLitteralPulsation::CLitteralPulsation() = default;

void CLitteralPulsation::Initialisation(const std::shared_ptr<CLitteralFrequence>& partenaire) {
    frequence = partenaire;
    notation = ConstantesApp::gOmega;
    grandeur = 23;
    nature = 1;
    CLitteral::valeur = ConstantesApp::g2Pi * 100;
    SetUnite();
}

void CLitteralPulsation::SetValeur(double v) {
    // The locked pointer keeps the frequency alive until both values are written; an expired link
    // is caught before anything is stored.
    auto partenaire = frequence.lock();
    CAssertion::ObjetExistant(partenaire, CodeAssertion::kPrecondition);
    CLitteral::valeur = v;
    static_cast<CLitteral&>(*partenaire).valeur = v / ConstantesApp::g2Pi;
}
