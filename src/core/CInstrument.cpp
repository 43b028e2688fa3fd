/*
 * Keeps an instrument and its panel pointing at each other: attaching sets both sides, and
 * destruction clears the panel's side.
 */
#include "core/CInstrument.h"

#include "core/CAssertion.h"

int32_t CInstrument::regimeInstrumentMesure = 0;

CInstrument::~CInstrument() {
    // The panel no longer reaches its instrument.
    if (conteneur) conteneur->AttacherInstrument(nullptr);
}

void CInstrument::NotationModifiee(const std::string&, const std::string&) { Actualisation(); }

void CInstrument::AttacherConteneur(IConteneurInstrument* c) {
    CAssertion::ObjetExistant(c, "0000002");
    if (c == nullptr) return;
    // A former panel is detached first, or it would still reach this instrument.
    if (conteneur != nullptr && conteneur != c) conteneur->AttacherInstrument(nullptr);
    conteneur = c;
    c->AttacherInstrument(this);
}
