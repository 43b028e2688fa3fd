/*
 * Tracks which hot rectangle is under the mouse and turns presses into clicks or drags for the
 * handlers. Initialisation fills two parallel lists, the clipped rectangles and their ready-made
 * highlight images, and one index serves both. The Qt handlers translate native events into the
 * Event_ methods; a press that Event_MouseDown claims by returning true routes the following moves
 * to the drag and the release to Event_MouseUp. Hover changes only schedule a repaint, and
 * paintEvent draws from the current state.
 */
#include "graphs/qt/CCanvasSelecteurRectangle.h"

#include <QMouseEvent>
#include <QPainter>

#include <cstdlib>

#include "core/CAssertion.h"
#include "platform/Picture.h"
#include "platform/qt/DragModifier.h"
#include "platform/qt/QtGraphics.h"
#include "platform/GardeBoiteAOutils.h"

namespace {

QRect VersQRect(const CRectangle& r) { return QRect(r.gauche(), r.haut(), r.largeur(), r.hauteur()); }

} // namespace

CCanvasSelecteurRectangle::CCanvasSelecteurRectangle(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt sends moves only while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

CCanvasSelecteurRectangle::~CCanvasSelecteurRectangle() = default;

void CCanvasSelecteurRectangle::Initialisation(const std::vector<std::shared_ptr<CRectangle>>& rectangles,
                                               std::shared_ptr<platform::Picture> image, bool actifVoulu) {
    // The picture is replaced before the highlights are built, because ImageDuRectangleSurvole
    // reads its content by default.
    if (image) imageCanvas = std::move(image);
    rect.clear();
    imageRect.clear();
    // The old hover refers to the lists just emptied, so it is dropped here; the next mouse move
    // finds the new one.
    rectangleSurvole.reset();
    numeroRectangleSurvole = -1;
    auto cadre = std::make_shared<CRectangle>(0, 0, width(), height());
    CAssertion::ObjetExistant(cadre, "0000002");
    for (const auto& r : rectangles) {
        if (!r) continue;
        // Clipping uses the canvas size at this moment. A rectangle left with no area is dropped,
        // so an index in rect may differ from the one in the caller's list; the reference is what
        // identifies it.
        auto inter = r->IntersectionAvecRectangle(*cadre);
        if (!inter || inter->largeur() == 0 || inter->hauteur() == 0) continue;
        inter->reference = r->reference;
        rect.push_back(inter);
        imageRect.push_back(ImageDuRectangleSurvole(*inter));
    }
    setActif(actifVoulu);
    update();
}

int32_t CCanvasSelecteurRectangle::NumeroRectangleContenantLePoint(int32_t x, int32_t y) const {
    // Searched from the end, so where rectangles overlap the last one listed wins.
    for (int32_t i = static_cast<int32_t>(rect.size()) - 1; i >= 0; --i)
        if (rect[i]->ContientLaPosition(x, y)) return i;
    return -1;
}

QImage CCanvasSelecteurRectangle::ImageDuRectangleSurvole(const CRectangle& r) const {
    const int w = r.largeur(), h = r.hauteur();
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    CAssertion::CodeCorrect(!image.isNull(), "0000002");
    image.fill(QColor::fromRgb(kJaune));
    QPainter p(&image);
    p.setPen(QColor::fromRgb(kCadre));
    // A one-pixel outline covers one pixel more than the size given, so w - 1 and h - 1 keep the
    // frame inside the image.
    p.drawRect(0, 0, w - 1, h - 1);
    if (auto source = SourceSurbrillance()) {
        // The content under the rectangle with its white turned transparent.
        QImage contenu = platform::ToQImage(*source)
                             .copy(r.gauche(), r.haut(), w, h)
                             .convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < contenu.height(); ++y) {
            auto* ligne = reinterpret_cast<QRgb*>(contenu.scanLine(y));
            // The mask ignores alpha, and only exact white is cleared: 0xFFFFFF lets the yellow
            // through, 0xFFFFFE stays opaque.
            for (int x = 0; x < contenu.width(); ++x)
                if ((ligne[x] & 0xFFFFFF) == 0xFFFFFF) ligne[x] = 0;
        }
        p.drawImage(0, 0, contenu);
    }
    return image;
}

void CCanvasSelecteurRectangle::setActif(bool v) {
    if (v == pActif) return;
    pActif = v;
    if (!v && rectangleSurvole) ChangerSurvol(-1);
}

void CCanvasSelecteurRectangle::RepeindreRectangle(const std::shared_ptr<CRectangle>& r) {
    if (r) update(VersQRect(*r).adjusted(0, 0, 1, 1));
}

// Index and pointer change together, as paintEvent uses both. The old and new areas are each
// scheduled for repaint; the painting comes later and sees the final state. A value of -1 means no
// hover.
void CCanvasSelecteurRectangle::ChangerSurvol(int32_t n) {
    RepeindreRectangle(rectangleSurvole);
    numeroRectangleSurvole = n;
    rectangleSurvole = n >= 0 ? rect[n] : nullptr;
    RepeindreRectangle(rectangleSurvole);
}

// Changes the stored rectangle in place, so a hover on it follows since both share the object.
// Only the position moves, not the size, and no repaint is requested here. The highlight is
// rebuilt because other content now lies beneath it.
void CCanvasSelecteurRectangle::RectangleDeDragDeplace(const CRectangle& r) {
    if (r.reference >= 0) return;
    for (size_t i = 0; i < rect.size(); ++i) {
        if (rect[i]->reference != r.reference) continue;
        rect[i]->SetGauche(r.gauche());
        rect[i]->SetHaut(r.haut());
        imageRect[i] = ImageDuRectangleSurvole(*rect[i]);
        return;
    }
}

void CCanvasSelecteurRectangle::paintEvent(QPaintEvent*) {
    // Painted whole when the memory is short (the toolkit is not exception-safe).
    platform::GardeBoiteAOutils garde;
    QPainter painter(this);
    platform::QtGraphics g(&painter, width(), height());
    if (imageCanvas) g.DrawPicture(*imageCanvas, 0, 0);
    if (rectangleSurvole && numeroRectangleSurvole >= 0)
        painter.drawImage(rectangleSurvole->gauche(), rectangleSurvole->haut(), imageRect[numeroRectangleSurvole]);
    // Called last, so what the handler draws lies over the picture and the highlight.
    if (FinDessin) FinDessin(g);
}

void CCanvasSelecteurRectangle::Event_MouseMove(int32_t x, int32_t y) {
    if (!pActif) {
        if (MouseMove) MouseMove(x, y);
        return;
    }
    const int32_t n = NumeroRectangleContenantLePoint(x, y);
    if (n != numeroRectangleSurvole) ChangerSurvol(n);
}

void CCanvasSelecteurRectangle::Event_MouseExit() {
    if (!pActif) {
        if (MouseExit) MouseExit();
        return;
    }
    if (rectangleSurvole) ChangerSurvol(-1);
}

bool CCanvasSelecteurRectangle::Event_MouseDown(int32_t x, int32_t y, Qt::KeyboardModifiers m) {
    // Tested before the active state, so this press is reported in both modes and never starts a
    // drag.
    if (platform::DragCopyKeyHeld(m)) {
        referenceRectangleDrague = 0;
        if (MouseDownOptionKey) MouseDownOptionKey(x, y);
        return false;
    }
    if (!pActif) {
        referenceRectangleDrague = 0;
        return MouseDown ? MouseDown(x, y) : false;
    }
    // Deactivation during a drag can leave this set, so each new press clears it.
    dragEnCours = false;
    // The press relies on the rectangle found by the last move, not on x and y. Returning false
    // after a click means no drag or release follows it.
    if (rectangleSurvole && rectangleSurvole->reference >= 0) {
        referenceRectangleDrague = 0;
        if (RectangleClique) RectangleClique(rectangleSurvole->reference);
        return false;
    }
    // A drag of the free picture carries 0, while a draggable rectangle carries its negative
    // reference.
    referenceRectangleDrague = rectangleSurvole ? rectangleSurvole->reference : 0;
    xDrag = x;
    yDrag = y;
    return true;
}

void CCanvasSelecteurRectangle::Event_MouseDrag(int32_t x, int32_t y, Qt::KeyboardModifiers m) {
    if (!pActif) {
        if (MouseDrag) MouseDrag(x, y);
        return;
    }
    int32_t dx = x - xDrag, dy = y - yDrag;
    const int32_t d = std::abs(dx) + std::abs(dy);
    if (!dragEnCours) {
        // The drag starts at 10 pixels of |dx| + |dy|, then reports steps of 5 or more. From a
        // press at (100, 100), a move to (106, 103) counts 9 and is ignored; (108, 103) counts 11
        // and reports (8, 3), or (8, 0) with Shift.
        if (d < 10) return;
        // Shift and the dominant direction are read once, as the drag starts, and hold until it
        // ends.
        dragAvecContrainte = (m & Qt::ShiftModifier) != 0;
        dragHorizontal = std::abs(dy) <= std::abs(dx);
    } else if (d < 5) {
        return;
    }
    if (dragAvecContrainte) (dragHorizontal ? dy : dx) = 0;
    // The anchor advances only on a reported step, so smaller moves add up instead of being lost.
    xDrag = x;
    yDrag = y;
    dragEnCours = true;
    if (DragSouris) DragSouris(dx, dy);
}

void CCanvasSelecteurRectangle::Event_MouseUp(int32_t x, int32_t y) {
    if (pActif && dragEnCours) {
        // The remainder below the 5-pixel step goes out here, so the steps and this last one add
        // up to the whole move. A claimed press that never became a drag ends in MouseUp instead.
        int32_t dx = x - xDrag, dy = y - yDrag;
        if (dragAvecContrainte) (dragHorizontal ? dy : dx) = 0;
        dragEnCours = false;
        dragAvecContrainte = false;
        if (FinDragSouris) FinDragSouris(dx, dy);
    } else if (MouseUp) {
        MouseUp(x, y);
    }
    // Cleared after the handlers have run, so they can still read which rectangle was dragged.
    referenceRectangleDrague = 0;
}

void CCanvasSelecteurRectangle::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    // With an unclaimed press, moves count as hovering even while the button is held.
    if (presseSuivie && (e->buttons() & Qt::LeftButton)) Event_MouseDrag(p.x(), p.y(), e->modifiers());
    else Event_MouseMove(p.x(), p.y());
}

void CCanvasSelecteurRectangle::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPoint p = e->position().toPoint();
    presseSuivie = Event_MouseDown(p.x(), p.y(), e->modifiers());
}

void CCanvasSelecteurRectangle::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !presseSuivie) return;
    presseSuivie = false;
    const QPoint p = e->position().toPoint();
    Event_MouseUp(p.x(), p.y());
}

void CCanvasSelecteurRectangle::leaveEvent(QEvent*) { Event_MouseExit(); }
