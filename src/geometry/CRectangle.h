#pragma once
// An integer rectangle: left edge, top edge, width and height, in grid steps on the
// schematic and in pixels in pictures (x to the right, y downwards). It covers the
// coordinates from gauche to droit and from haut to bas, both ends included. A small
// mutable object shared by reference: operations that give a rectangle or a position
// give a new one, the others change the receiver.
#include <cstdint>
#include <memory>
#include <string>

#include "core/IStreamObject.h"

class CAngle;
class CCadre;
class CObjectStream;
class CPosition;

class CRectangle : public IStreamObject {
public:
    // A tag for callers that keep rectangles in lists; never read, copied or streamed here.
    int32_t reference = 0;

    CRectangle() = default;
    // A negative size is made positive without moving the left or top edge.
    CRectangle(int32_t gauche, int32_t haut, int32_t largeur, int32_t hauteur);
    // Read from the stream; (0, 0, 0, 0) when the stream is nullptr. A subclass that
    // reads more calls its own ReadData in its constructor.
    explicit CRectangle(CObjectStream* stream);
    ~CRectangle() override = default;

    int32_t gauche() const { return pGauche; }
    void SetGauche(int32_t v) { pGauche = v; }
    int32_t haut() const { return pHaut; }
    void SetHaut(int32_t v) { pHaut = v; }
    int32_t droit() const;
    void SetDroit(int32_t v);
    int32_t bas() const;
    void SetBas(int32_t v);
    int32_t largeur() const { return pLargeur; }
    void SetLargeur(int32_t v);
    int32_t hauteur() const { return pHauteur; }
    void SetHauteur(int32_t v);

    virtual void DeplacerDe(const CPosition& p);
    virtual void DeplacerDe(int32_t dx, int32_t dy);
    // Moves every side outwards by n (inwards when negative), the centre kept; a shrink
    // stops when the smaller size reaches 0 or 1.
    virtual void Gonfler(int32_t n);
    // Rescales the four stored values independently, each rounded to the nearest integer.
    virtual void NouvelleEchelle(double factor);
    // Turns the rectangle about the centre by a.alpha quarter turns, clockwise on screen.
    virtual void Rotation(const CPosition& centre, const CAngle& a);
    virtual std::shared_ptr<CPosition> CoinSuperieurGauche() const;
    virtual std::shared_ptr<CPosition> CoinSuperieurDroit() const;
    virtual std::shared_ptr<CPosition> CoinInferieurGauche() const;
    virtual std::shared_ptr<CPosition> CoinInferieurDroit() const;
    // Edges included.
    virtual bool ContientLaPosition(const CPosition& p) const;
    virtual bool ContientLeRectangle(const CRectangle& r) const;
    // The common part, or nullptr when the rectangles do not meet (touching gives a zero size).
    virtual std::shared_ptr<CRectangle> IntersectionAvecRectangle(const CRectangle& r) const;
    virtual std::shared_ptr<CRectangle> UnionAvecRectangle(const CRectangle& r) const;
    // A copy of the four stored values; `reference` is not copied.
    virtual std::shared_ptr<CRectangle> Clone() const;
    void ReadData(CObjectStream& stream) override;
    void WriteData(CObjectStream& stream) const override;
    std::string GetClassID() const override;
    // The same rectangle as a real frame.
    virtual std::shared_ptr<CCadre> Cadre() const;
    virtual bool ContientLaPosition(int32_t x, int32_t y) const;
    // The centre, halves dropped.
    virtual std::shared_ptr<CPosition> Centre() const;
    // Moves the rectangle so that its centre falls on p, halves dropped.
    virtual void PlacerCentreALaPosition(const CPosition& p);
    // Moves the rectangle, size kept, inside `outer` beside `inner`, one unit away from
    // `inner` and clear of `outer`'s edges; false (nothing moved) when there is no room.
    // Without `inner` (nothing to stand beside), a rectangle already one unit inside
    // `outer` stays, any other goes to `outer`'s top-left corner plus (1, 1). Without
    // `outer` it answers false.
    virtual bool PlacerEntreRectangles(const CRectangle* outer, const CRectangle* inner);

private:
    int32_t pGauche = 0;
    int32_t pHaut = 0;
    int32_t pLargeur = 0;
    int32_t pHauteur = 0;
};

using CRectanglePtr = std::shared_ptr<CRectangle>;
