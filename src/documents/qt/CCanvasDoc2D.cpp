#include "documents/qt/CCanvasDoc2D.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <vector>

#include "core/CAssertion.h"
#include "documents/CDocument2D.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "platform/Beep.h"
#include "platform/Group2D.h"
#include "platform/Picture.h"
#include "platform/qt/QtGraphics.h"

CCanvasDoc2D::CCanvasDoc2D(ConteneurDoc2D* c, QWidget* parent) : QWidget(parent), conteneur(c) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    selection.conteneurDoc = [] {};
}

CCanvasDoc2D::~CCanvasDoc2D() { selection.conteneurDoc = nullptr; }

void CCanvasDoc2D::NouvelleImage(const std::shared_ptr<platform::Group2D>& groupe, int32_t largeur,
                                 int32_t hauteur) {
    imagePage = platform::Picture::NewPicture(largeur, hauteur, 0);
    CAssertion::ObjetExistant(imagePage, CodeAssertion::kCreation);
    imagePage->Objects = groupe;
    xImage = 0;
    yImage = 0;
}

CPoint CCanvasDoc2D::DernierPointCliqueDansImage() const {
    const int32_t x = std::min(xDown, static_cast<int32_t>(width()));
    const int32_t y = std::min(yDown, static_cast<int32_t>(height()));
    return CPoint(x - xImage, y - yImage);
}

void CCanvasDoc2D::ChangementPage() {
    dragEnCours.reset();
    selection.Vider();
}

void CCanvasDoc2D::SetDocEditable(bool editable) { docEditable = editable; }

void CCanvasDoc2D::SetOutilDocCourant(int32_t v) {
    if (outilDoc == kTexte && v != kTexte) {
        unsetCursor();
    } else if (outilDoc != kTexte && v == kTexte) {
        setCursor(Qt::IBeamCursor);
        if (selection.Count() > 0) {
            selection.Vider();
            update();
        }
    }
    outilDoc = v;
}

void CCanvasDoc2D::ViderLaSelection() {
    selection.Vider();
    update();
}

void CCanvasDoc2D::DeplacementSelection(const CPoint& d) {
    if (selection.Count() == 0 || (d.x == 0 && d.y == 0)) return;
    selection.DeplacerDe(d);
    conteneur->Document().TitresDeplacesDansLaPage(conteneur->NumeroPageCourante());
    conteneur->SetDocumentModifie(true);
    update();
}

bool CCanvasDoc2D::SelectionPossible() const {
    return (docEditable && outilDoc == kSelection) || (outilDoc == kAucun && selectionElementsAutorisee);
}

void CCanvasDoc2D::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    if (imagePage) {
        // The visible part of the page picture, drawn in place.
        const CCadre canvas(0, 0, width(), height());
        const CCadre image(xImage, yImage, imagePage->Width(), imagePage->Height());
        if (auto i = canvas.IntersectionAvecCadre(image)) {
            const int g = static_cast<int>(i->gauche()), h = static_cast<int>(i->haut());
            const int l = static_cast<int>(i->largeur()), t = static_cast<int>(i->hauteur());
            platform::QtGraphics gr(&p, width(), height());
            gr.DrawPicture(*imagePage, g, h, l, t, g - xImage, h - yImage, l, t);
        }
    }
    if (dragEnCours && dragEnCours->type == CDragDoc2D::kBande && dragEnCours->rectSelection) {
        const auto& r = *dragEnCours->rectSelection;
        p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(static_cast<int>(r.gauche()) + xImage, static_cast<int>(r.haut()) + yImage,
                   static_cast<int>(r.largeur()), static_cast<int>(r.hauteur()));
    }
}

void CCanvasDoc2D::mousePressEvent(QMouseEvent* e) {
    const int32_t x = static_cast<int32_t>(e->position().x()), y = static_cast<int32_t>(e->position().y());
    xDown = x;
    yDown = y;
    if (e->button() != Qt::LeftButton || !SelectionPossible()) return;
    const CPoint p = PointPage(x, y);
    auto element = conteneur->Document().ElementAuPoint(p, conteneur->NumeroPageCourante());
    const bool maj = (e->modifiers() & Qt::ShiftModifier) != 0;
    if (!element) {
        if (!maj) selection.Vider();
        dragEnCours = std::make_unique<CDragDoc2D>(CDragDoc2D::kBande, x, y);
    } else {
        if (maj && element->EstSelectionne()) {
            selection.Retirer(element->GetID());
        } else {
            if (!element->EstSelectionne()) {
                if (!maj) selection.Vider();
                selection.Ajouter(element, docEditable);
            }
            if (docEditable) dragEnCours = std::make_unique<CDragDoc2D>(CDragDoc2D::kDeplacement, x, y);
        }
    }
    update();
}

void CCanvasDoc2D::mouseMoveEvent(QMouseEvent* e) {
    if (!dragEnCours) return;
    const int32_t x = static_cast<int32_t>(e->position().x()), y = static_cast<int32_t>(e->position().y());
    if (dragEnCours->type == CDragDoc2D::kDeplacement) {
        const CPoint d(x - dragEnCours->pDrag.x, y - dragEnCours->pDrag.y);
        dragEnCours->pDrag = CPoint(x, y);
        DeplacementSelection(d);
    } else if (dragEnCours->type == CDragDoc2D::kBande) {
        dragEnCours->pDrag = CPoint(x, y);
        dragEnCours->rectSelection =
            std::make_shared<CCadre>(PointPage(static_cast<int32_t>(dragEnCours->pDown.x),
                                               static_cast<int32_t>(dragEnCours->pDown.y)),
                                     PointPage(x, y));
        update();
    }
}

void CCanvasDoc2D::mouseReleaseEvent(QMouseEvent*) {
    if (!dragEnCours) return;
    if (dragEnCours->type == CDragDoc2D::kBande && dragEnCours->rectSelection) {
        const auto elements = conteneur->Document().ElementsContenusDansRectangle(
            dragEnCours->rectSelection.get(), conteneur->NumeroPageCourante());
        for (const auto& el : elements)
            if (!el->EstSelectionne()) selection.Ajouter(el, docEditable);
    }
    dragEnCours.reset();
    update();
}

void CCanvasDoc2D::keyPressEvent(QKeyEvent* e) {
    if (!docEditable || outilDoc != kSelection || selection.Count() == 0) {
        QWidget::keyPressEvent(e);
        return;
    }
    const double pas = (e->modifiers() & Qt::ShiftModifier) ? 10 : 1;
    switch (e->key()) {
    case Qt::Key_Left: DeplacementSelection(CPoint(-pas, 0)); return;
    case Qt::Key_Right: DeplacementSelection(CPoint(pas, 0)); return;
    case Qt::Key_Up: DeplacementSelection(CPoint(0, -pas)); return;
    case Qt::Key_Down: DeplacementSelection(CPoint(0, pas)); return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete: {
        auto groupe = selection.Copie();
        const bool titre = groupe->ContientUnTitre();
        selection.Vider();
        conteneur->Document().SupprimerElementsDansLaPage(*groupe, conteneur->NumeroPageCourante());
        if (titre) conteneur->ReconstruirePlan();
        conteneur->SetDocumentModifie(true);
        update();
        return;
    }
    default: QWidget::keyPressEvent(e);
    }
}
