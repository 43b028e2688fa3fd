#pragma once
// What a text editor tells the display that shows its text.
class CIAfficheurTexte {
public:
    virtual ~CIAfficheurTexte() = default;
    // The text was replaced and its layout fits the frame.
    virtual void TexteModifie() = 0;
    // The text was replaced and its layout is taller than the frame.
    virtual void CadreTexteTropPetit() = 0;
    // The selection changed: the text picture must be drawn again.
    virtual void ImageTexteModifiee() = 0;
    // The text was validated (Return or Enter, when they validate).
    virtual void ValidationTexteEdite() = 0;
};
