/*
 * Ties an instrument and its panel by a pointer each way; attaching sets both, and the
 * instrument's destructor notifies the panel.
 */
#include "app/CInstrument.h"

#include "app/CConteneurInstrument.h"
#include "core/CAssertion.h"

int32_t CInstrument::regimeInstrumentMesure = 0;

CInstrument::~CInstrument() {
    // The panel no longer reaches its instrument.
    if (conteneur) conteneur->OublierInstrument();
}

bool CInstrument::ConteneurAffiche() const {
    // isHidden, unlike isVisible, still counts a panel whose window is not shown yet.
    return conteneur != nullptr && conteneur->parentWidget() != nullptr && !conteneur->isHidden();
}

void CInstrument::NotationModifiee(const std::string&, const std::string&) { Actualisation(); }

void CInstrument::AttacherConteneur(CConteneurInstrument* c) {
    CAssertion::ObjetExistant(c, "0000002");
    conteneur = c;
    c->instrument = this;
}
