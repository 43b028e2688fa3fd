#pragma once
// The in-place editor of a text element: the text engine's editor whose every change
// of its laid-out text (typing, deleting, pasting, mouse selection, select all) is
// mirrored at once onto the element being edited: its line shapes, its selection
// highlight and its frame. The editor never draws: the element's picture is what the
// user sees. When it is not editing, the same object lays whole text elements out:
// in a new frame size, with a new format or title format, and builds new elements.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "documents/CEditeurTexte.h"
#include "documents/CElementTexte2D.h"
#include "platform/Color.h"

class CFormatTexte;

class CEditeurTexte2D : public CEditeurTexte {
public:
    // A value of one format field, as the format palette sends it.
    using ValeurFormat = std::variant<std::string, int32_t, bool, platform::Color>;

    CEditeurTexte2D() = default;
    ~CEditeurTexte2D() override = default;

    void ModificationTexte(const std::string& nouveauTexte, int32_t numeroLigne) override;
    void VariationCadre(int32_t variationLargeur, int32_t variationHauteur) override;
    bool EvtMouseDown(int32_t x, int32_t y) override;
    void EvtMouseDrag(int32_t x, int32_t y) override;
    void EvtMouseUp(int32_t x, int32_t y) override;
    void ToutSelectionner() override;

    // Forgets the display and the caret.
    virtual void Menage();
    // Starts editing the element on the display with the caret (all three required,
    // and no edit under way). A format the framer refuses leaves the editor idle.
    virtual void DebutEdition(CIAfficheurTexte* unAfficheur, CCurseurTexte* unCurseur,
                              const CElementTexte2DPtr& element);
    // Ends the edit: the highlight is hidden and the frame fitted to the text.
    virtual void FinEdition();
    virtual CElementTexte2DPtr ElementEdite() const { return actif ? elementTexte : nullptr; }
    // Puts an earlier text back (the last text that fitted the frame).
    virtual void RestorerTexte(const std::string& texte);
    // Fits the element's frame to its laid-out text.
    virtual void AjustementCadreElementTexte();
    // Lays the element out in a new frame size; false (nothing changed) while editing,
    // when the format is refused at that size or the text is taller than it.
    virtual bool RedimensionnementCadreElement(const CElementTexte2DPtr& element, double largeur, double hauteur);
    // Changes one field of the element's format ("police", "taillePolice",
    // "alignement", "couleur", "gras", "italique", "souligne"), growing its frame
    // downwards when the text no longer fits and the page has room.
    virtual void ChangementFormatTexte(const CElementTexte2DPtr& element, const std::string& champ,
                                       const ValeurFormat& valeur, int32_t largeurPage, int32_t hauteurPage);
    // Gives the element a title format: moved to its level's indent and spanning to
    // the page's right edge.
    virtual void ChangementFormatTitre(const CElementTexte2DPtr& element, const CFormatTexte& format, int32_t niveau,
                                       int32_t largeurPage, int32_t hauteurPage);
    // A new text element laid out within the width, its frame fitted to its lines, at
    // the page origin; nullptr while editing, when the format is refused or the text
    // is taller than the height. A null format stands for the default format.
    virtual CElementTexte2DPtr CreerElementTexte(const std::string& texte, double largeur, double hauteur,
                                                 const CFormatTexte* format);

protected:
    // The element being edited, or nullptr.
    CElementTexte2DPtr elementTexte;

private:
    // Set while the framer lays the text out again for a change of frame.
    bool sansNotification_ = false;
    bool EnEdition() const { return actif && elementTexte != nullptr; }
    void MontrerSelection();
    // The lines' left edges for a frame width, by the format's alignment (the text's
    // breaks unchanged): a frame fitted to its lines keeps centred and right-aligned
    // lines inside it.
    void AlignerLignes(int32_t largeur);
    // The whole pixels that the widest line takes, its fraction counted as a whole
    // pixel: laid out again in a frame that wide, every line fits as it is.
    int32_t LargeurLignesEntieres() const;
};
