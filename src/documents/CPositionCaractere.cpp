/*
 * Orders, copies and swaps places in a laid-out text. Equality and order rest on the line and then
 * the number in the line, so places that agree on these are the same even if their pixels or text
 * index differ. SetPosition stores its values as given, and keeping them consistent is up to the
 * caller.
 */
#include "documents/CPositionCaractere.h"

#include <utility>

void CPositionCaractere::SetPosition(int32_t position, int32_t ligne, int32_t numero, int32_t px, int32_t py) {
    positionDansTexte = position;
    numLigne = ligne;
    numCaractere = numero;
    x = px;
    y = py;
}

bool CPositionCaractere::IdentiqueA(const CPositionCaractere& autre) const {
    return numLigne == autre.numLigne && numCaractere == autre.numCaractere;
}

void CPositionCaractere::CopierPosition(const CPositionCaractere& autre) {
    x = autre.x;
    y = autre.y;
    numCaractere = autre.numCaractere;
    numLigne = autre.numLigne;
    positionDansTexte = autre.positionDansTexte;
}

bool CPositionCaractere::EstPlaceeAvant(const CPositionCaractere& autre) const {
    return numLigne < autre.numLigne || (numLigne == autre.numLigne && numCaractere < autre.numCaractere);
}

void CPositionCaractere::PermuterAvec(CPositionCaractere& autre) {
    std::swap(x, autre.x);
    std::swap(y, autre.y);
    std::swap(numCaractere, autre.numCaractere);
    std::swap(numLigne, autre.numLigne);
    std::swap(positionDansTexte, autre.positionDansTexte);
}

bool CPositionCaractere::EstPlaceeEntre(const CPositionCaractere& b1, const CPositionCaractere& b2) const {
    if (b1.IdentiqueA(b2)) return IdentiqueA(b1);
    if (IdentiqueA(b1) || IdentiqueA(b2)) return true;
    // Both bounds were settled above, so only strictly inner places remain to be told apart. With
    // bounds given in reverse, (3, 4) and (1, 2), the place (2, 0) passes through the last line.
    if (b1.EstPlaceeAvant(b2)) return !EstPlaceeAvant(b1) && EstPlaceeAvant(b2);
    return !EstPlaceeAvant(b2) && EstPlaceeAvant(b1);
}
