#pragma once
// The drawing surface of a document view: shows one page of the view's document,
// shifted by the view's scroll bars, keeps the selection of elements on that page and
// the mouse gesture in progress (select, move, band selection) and the arrow and
// delete keys on the selection.
#include <QWidget>

#include <cstdint>
#include <memory>

#include "documents/CSelection2D.h"
#include "geometry/CCadre.h"
#include "geometry/CPoint.h"

namespace platform {
class Group2D;
class Picture;
} // namespace platform

class ConteneurDoc2D;

// The mouse gesture of a canvas between a press and its release.
struct CDragDoc2D {
    enum Type : int32_t { kBande = 1, kDeplacement = 2, kRetailleImage = 3, kRetailleTexte = 4 };
    CDragDoc2D(int32_t t, int32_t x, int32_t y) : type(t), pDown(x, y), pDrag(x, y) {}
    int32_t type;
    CPoint pDown, pDrag;
    std::shared_ptr<CCadre> rectSelection;
};

class CCanvasDoc2D : public QWidget {
public:
    enum Outil : int32_t { kAucun = 0, kSelection = 1, kTexte = 2 };

    CCanvasDoc2D(ConteneurDoc2D* conteneur, QWidget* parent);
    ~CCanvasDoc2D() override;

    // The page to show (its own live shape group) and the page size; offsets back to 0.
    void NouvelleImage(const std::shared_ptr<platform::Group2D>& groupe, int32_t largeur, int32_t hauteur);
    // The last press point in page coordinates, first lowered into the canvas.
    CPoint DernierPointCliqueDansImage() const;
    // Before another page is shown: the selection is emptied.
    void ChangementPage();
    void SetDocEditable(bool editable);
    bool DocEditable() const { return docEditable; }
    int32_t outilDocCourant() const { return outilDoc; }
    void SetOutilDocCourant(int32_t v);
    bool SelectionNonVide() const { return selection.Count() > 0; }
    CSelection2D& Selection() { return selection; }
    void ViderLaSelection();
    // Moves the selected elements by the vector and marks the document modified.
    void DeplacementSelection(const CPoint& d);
    bool GesteEnCours() const { return dragEnCours != nullptr; }

    bool selectionElementsAutorisee = false;
    int32_t xImage = 0, yImage = 0;
    int32_t xDown = 0, yDown = 0;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool SelectionPossible() const;
    CPoint PointPage(int32_t x, int32_t y) const { return CPoint(x - xImage, y - yImage); }

    ConteneurDoc2D* conteneur;
    bool docEditable = false;
    int32_t outilDoc = kAucun;
    std::shared_ptr<platform::Picture> imagePage;
    CSelection2D selection;
    std::unique_ptr<CDragDoc2D> dragEnCours;
};
