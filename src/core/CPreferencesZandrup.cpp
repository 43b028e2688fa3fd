#include "core/CPreferencesZandrup.h"

#include "platform/Texte.h"

int CPreferencesZandrup::nombreChiffresSignificatifs() const {
    return static_cast<int>(platform::Val(pNombreChiffresSignificatifs));
}

void CPreferencesZandrup::SetNombreChiffresSignificatifs(int n) {
    if (n < 3) n = 3;
    if (n > 6) n = 6;
    pNombreChiffresSignificatifs = std::to_string(n);
}

bool CPreferencesZandrup::anglesAffichesEnDegre() const { return platform::TexteEgal(pAnglesAffichesEnDegre, "true"); }

void CPreferencesZandrup::SetAnglesAffichesEnDegre(bool b) { pAnglesAffichesEnDegre = b ? "true" : "false"; }
