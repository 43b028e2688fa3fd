#pragma once
// What the formula editor asks of the control that shows it: redraw the formula,
// place or hide the caret and the selection highlight, the size limits, and what to
// tell the student when a copy is refused.
#include <cstdint>
#include <memory>
#include <string>

class CEditeurFormule2D;
class CRectangle;
namespace platform {
class Group2D;
}

class IControleEditeurFormule2D {
public:
    virtual ~IControleEditeurFormule2D() = default;
    // The drawing group of a (new) top formula, kept up to date by the tree.
    virtual void Initialisation(const std::shared_ptr<platform::Group2D>& groupe, CEditeurFormule2D* editeur) = 0;
    // The formula changed; 0 and 0 for a redraw without a change of size.
    virtual void ImageModifiee(int32_t largeur, int32_t hauteur) = 0;
    // Rectangles in the coordinates of the formula.
    virtual void ActiverCurseur(const std::shared_ptr<CRectangle>& r) = 0;
    virtual void DesactiverCurseur() = 0;
    virtual void AfficherSelection(const std::shared_ptr<CRectangle>& r) = 0;
    virtual void MasquerSelection(const std::shared_ptr<CRectangle>& r) = 0;
    virtual int32_t GetLargeurMaximumFormule() const = 0;
    virtual int32_t GetHauteurMaximumFormule() const = 0;
    // The formula would pass its size limits: the change was refused.
    virtual void DepassementDimensionsLimitesFormule() = 0;
    // Copy or Cut refused the selection, whose text would paste back as another
    // formula: the cause and how to mend it, for the student.
    virtual void CopieRefusee(const std::string& cause, const std::string& conseil) = 0;
    // One blink step of the caret.
    virtual void TopTimer() = 0;
};
