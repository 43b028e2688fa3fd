#pragma once
// One line of text standing against an anchor point of a graph drawing: to its
// left, right, below or above with fixed pixel gaps. It owns its text shape, keeps
// the measured width of its text, and answers the rectangle the text covers (for
// mouse tests and to keep texts within bounds). Callers draw copies of its shape.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/StringShape.h"

class CRectangle;

class CEtiquetteGraphe {
public:
    CEtiquetteGraphe();
    // A copy: width, placement, a copy of the source's shape, text, anchor, visibility.
    explicit CEtiquetteGraphe(const CEtiquetteGraphe& source);
    CEtiquetteGraphe& operator=(const CEtiquetteGraphe&) = delete;
    virtual ~CEtiquetteGraphe() = default;

    virtual void Set(const std::string& texte, int32_t x, int32_t y, int32_t place);
    virtual int32_t GetLargeur() const { return largeur; }
    virtual std::shared_ptr<CRectangle> GetRectangle() const;
    virtual void SetTexte(const std::string& texte);
    virtual void DeplacerDe(int32_t dx, int32_t dy);
    virtual void SetPosition(int32_t x, int32_t y);
    virtual std::shared_ptr<platform::StringShape> CopieRep2D() const;
    virtual std::shared_ptr<CEtiquetteGraphe> Clone() const;
    virtual int32_t GetPositionX() const { return x; }
    virtual int32_t GetPositionY() const { return y; }
    virtual std::shared_ptr<CRectangle> GetRectangleVertical() const;

    bool visible() const { return pVisible; }
    void SetVisible(bool v);

    int32_t x = 0;
    int32_t y = 0;
    int32_t place = 1;
    std::shared_ptr<platform::StringShape> rep2D;
    int32_t largeur = 0;
    std::string texte;
    bool pVisible = true;

protected:
    // For a subclass that draws itself otherwise: no shape, hidden.
    struct SansForme {};
    explicit CEtiquetteGraphe(SansForme) : pVisible(false) {}
};

using CEtiquetteGraphePtr = std::shared_ptr<CEtiquetteGraphe>;
