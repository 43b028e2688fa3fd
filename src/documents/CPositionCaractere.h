#pragma once
// A place between two characters of a laid-out text, held logically (index in the
// text, line, number in the line) and in pixels of the text picture. Only the line
// and the number in the line take part in comparisons.
#include <cstdint>

class CPositionCaractere {
public:
    int32_t x = 0;                  // left edge of the character after the place
    int32_t y = 0;                  // top of the place's line
    int32_t numCaractere = 0;       // characters of its line before the place
    int32_t numLigne = 0;           // its line, from 1
    int32_t positionDansTexte = 0;  // characters of the whole text before the place

    virtual ~CPositionCaractere() = default;

    virtual void SetPosition(int32_t position, int32_t ligne, int32_t numero, int32_t px, int32_t py);
    virtual bool IdentiqueA(const CPositionCaractere& autre) const;
    virtual void CopierPosition(const CPositionCaractere& autre);
    virtual bool EstPlaceeAvant(const CPositionCaractere& autre) const;
    virtual void PermuterAvec(CPositionCaractere& autre);
    // Between the two bounds, both included, in whichever order they are given.
    virtual bool EstPlaceeEntre(const CPositionCaractere& borne1, const CPositionCaractere& borne2) const;
};
