#pragma once
// An element placed freely on a page of a 2D document: a vector picture and a frame
// in page pixels that always move together. Item 0 of the picture is the frame
// picture: the frame rectangle (background and border) and the four corner handles
// of a selected element. The page's picture holds the element's picture itself, so
// every change made through the element shows on the page at once.
//
// The picture group's own placement (X, Y) and scale move and scale everything it
// holds. Shapes the element adds later are placed from page coordinates through
// the group's placement, so that they land on the frame; the record stores the
// shapes with that placement carried into them.
#include <cstdint>
#include <memory>
#include <string>

#include "core/IStreamObject.h"
#include "platform/Color.h"

class CCadre;
class CPoint;
class CObjectStream;

namespace platform {
class Group2D;
class RectShape;
class Picture;
}

class CElement2D : public IStreamObject {
public:
    // Wraps a drawing: the group itself becomes the element's picture and gains the
    // frame picture as item 0; the frame is copied.
    CElement2D(std::shared_ptr<platform::Group2D> picture, const CCadre& cadre);
    // Reads an element (the object factory's constructor); nullptr gives an empty
    // element with a frame picture at the page origin.
    explicit CElement2D(CObjectStream* stream);
    // Wraps a bitmap, centred in a frame 6 pixels larger on every side, at the origin.
    explicit CElement2D(const platform::Picture& picture);
    ~CElement2D() override = default;
    CElement2D(const CElement2D&) = delete;
    CElement2D& operator=(const CElement2D&) = delete;

    // The next value of the process-wide counter of element IDs (the first is 1).
    static int32_t NouvelID();
    int32_t GetID() const { return ID; }

    virtual void PlacerAuPoint(const CPoint& p);
    virtual void DeplacerDe(const CPoint& d);
    virtual void DeplacerDe(double dx, double dy);
    // A copy of the frame.
    virtual std::shared_ptr<CCadre> GetCadre() const;
    // Scales the size of the element, picture and frame together about the page
    // origin; the factor is not checked.
    virtual void ChangementEchelle(double f);
    // Scales the whole element, place and size, about the page origin; 0 is ignored.
    virtual void NouvelleEchelle(double f);
    // The picture itself, shared.
    std::shared_ptr<platform::Group2D> GetRep2D() const { return rep2D; }
    // Edges included.
    virtual bool ContientLePoint(const CPoint& p) const;

    // Selection and handles.
    virtual int32_t NumeroPoigneeAuPoint(const CPoint& p) const;
    virtual void Selectionner(bool poignees);
    virtual void Deselectionner();
    virtual bool EstSelectionne() const { return pSelectionne; }
    bool PoigneesVisibles() const { return poigneesVisibles; }

    virtual double Gauche() const;
    virtual double Haut() const;
    virtual double Largeur() const;
    virtual double Hauteur() const;
    virtual double GetEchelle() const;

    // Colours of the frame rectangle.
    virtual void ChangementFormatCadre(platform::Color fond, platform::Color bord);
    virtual platform::Color CouleurDuBord() const { return couleurBordCadre; }
    virtual platform::Color CouleurDuFond() const { return couleurFondCadre; }
    bool fondTransparent() const { return pFondTransparent; }
    void SetFondTransparent(bool v);

    void ReadData(CObjectStream& stream) override;
    void WriteData(CObjectStream& stream) const override;
    std::string GetClassID() const override { return "CElement2D"; }

    virtual bool EstUnTitre() const { return false; }
    // Widens the frame, where needed, so that everything the drawing shows lies at
    // least one pixel inside it (a glyph that overhangs its advance, a sign drawn on
    // the edge of its layout); the drawing does not move. A text element lays its
    // lines out inside its frame and keeps it.
    virtual void AjustementCadreAuDessin();
    // A new bitmap of the element's current drawing, the frame's size, without the
    // marks of the editor (it is a picture leaving it: dragged, copied, exported);
    // nullptr when a bitmap of that size cannot be made.
    virtual std::shared_ptr<platform::Picture> ImageBitMap() const;
    // The frame picture as the element shows it unselected, whatever its state: the
    // rectangle's border as its background wants it, in the element's border colour,
    // no handle (a text element: no highlight of text being edited either). New shapes:
    // the element's own picture is not touched.
    virtual std::shared_ptr<platform::Group2D> ImageCadreSansMarques() const;
    // The element's picture without the marks of the editor: the same placement and
    // shapes, shared with the picture, but the frame picture above in place of its own.
    std::shared_ptr<platform::Group2D> DessinSansMarques() const;

    // The number of the page that holds the element; 0 while on no page.
    int32_t numeroPage = 0;

protected:
    // For subclasses that build their picture themselves.
    struct SansPicture {};
    explicit CElement2D(SansPicture);

    // The frame picture of the current frame and colours, its handles hidden.
    std::shared_ptr<platform::Group2D> Cadre2D() const;
    // Item 0 of the picture as a group (nullptr when it is not one).
    std::shared_ptr<platform::Group2D> ImageCadre() const;
    // Item i of the frame picture as a rectangle (nullptr when it is not one).
    std::shared_ptr<platform::RectShape> RectangleCadre(int i) const;
    // Page coordinates and lengths in the coordinates of the picture's items.
    double XLocal(double xPage) const;
    double YLocal(double yPage) const;
    double LongueurLocale(double longueur) const;

    std::shared_ptr<CCadre> cadre;
    int32_t ID = 0;
    std::shared_ptr<platform::Group2D> rep2D;
    bool pSelectionne = false;
    bool poigneesVisibles = false;
    bool pFondTransparent = true;
    platform::Color couleurBordCadre;
    platform::Color couleurFondCadre;

private:
    static int32_t IDcourant;
};

using CElement2DPtr = std::shared_ptr<CElement2D>;
