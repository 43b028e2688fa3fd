/*
 * Ties a drawing canvas to two scroll bars and a tool palette. The wheel over the canvas only
 * changes the vertical bar's value; the bar's valueChanged then scrolls the canvas, so the bar and
 * the image stay in step. Resizing, zooming and opening a schema each compute the bars' maxima
 * again from the sizes of the image and the canvas. Edit commands and regime changes are passed on
 * to the canvas.
 */
#include "editor/ConteneurSchema.h"

#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include "editor/CCanvasSchema.h"
#include "editor/PaletteEditionSchema.h"

ConteneurSchema::ConteneurSchema(QWidget* parent) : CConteneurInstrument(parent) {
    setObjectName("ConteneurSchema");
    resize(310, 365);
    ScrollBarVSchema = new QScrollBar(Qt::Vertical, this);
    ScrollBarVSchema->setObjectName("ScrollBarVSchema");
    ScrollBarHSchema = new QScrollBar(Qt::Horizontal, this);
    ScrollBarHSchema->setObjectName("ScrollBarHSchema");
    for (QScrollBar* b : {ScrollBarVSchema, ScrollBarHSchema}) {
        b->setRange(0, 100);
        b->setSingleStep(1);
        b->setPageStep(20);
        // Without tracking, a dragged slider reports its value on release, so the canvas does not
        // scroll during the drag.
        b->setTracking(false);
    }
    ScrollBarVSchema->setFocusPolicy(Qt::NoFocus);
    canvasSchema = new CCanvasSchema(this);
    palette = new PaletteEditionSchema(this);
    palette->move(0, 0);
    palette->installEventFilter(this);
    palette->SetCanvas(canvasSchema);
    canvasSchema->SetPalette(palette);
    canvasSchema->surZoom = [this] { AjustementMaximumScrollBars(); };
    canvasSchema->surMolette = [this](int dx, int dy) { return canvasSchema_MouseWheel(dx, dy); };
    canvasSchema->surDonneesModifiees = [this] { SetDonneesModifiees(true); };
    QObject::connect(ScrollBarVSchema, &QScrollBar::valueChanged, this,
                     [this](int v) { canvasSchema->ScrollVertical(v); });
    QObject::connect(ScrollBarHSchema, &QScrollBar::valueChanged, this,
                     [this](int v) { canvasSchema->ScrollHorizontal(v); });
    // Called by hand so that the children have their places before the first real resize; the
    // event is not read, so nullptr will do.
    resizeEvent(nullptr);
}

void ConteneurSchema::resizeEvent(QResizeEvent*) {
    const int w = width();
    const int h = height();
    ScrollBarVSchema->setGeometry(w - 17, 1, 16, h - 16);
    ScrollBarHSchema->setGeometry(63, h - 17, w - 79, 16);
    // The palette's column takes 63 pixels at the left and the bars 17 at the right and bottom: a
    // panel of 310 x 365 leaves a canvas of 230 x 348.
    canvasSchema->setGeometry(63, 0, std::max(0, w - 80), std::max(0, h - 17));
    AjustementMaximumScrollBars();
    // The shift is bounded again, since a higher panel allows less of it.
    PlacerPalette(decalagePalette);
}

void ConteneurSchema::PlacerPalette(int decalage) {
    // A palette 400 high in a panel of 340 slides up by 60 at most; one that fits whole stays at
    // 0.
    decalagePalette = std::clamp(decalage, 0, std::max(0, palette->height() - height()));
    palette->move(0, -decalagePalette);
}

bool ConteneurSchema::eventFilter(QObject* o, QEvent* e) {
    if (o == palette && e->type() == QEvent::Wheel) {
        const int crans = static_cast<QWheelEvent*>(e)->angleDelta().y() / 120;
        // A notch away from the user is positive and brings the top of the palette back down.
        PlacerPalette(decalagePalette - crans * kPasPalette);
        return true;
    }
    return CConteneurInstrument::eventFilter(o, e);
}

void ConteneurSchema::Event_Open(std::shared_ptr<CSchema> schema) {
    // The schema is linked first: without one the adjustment below returns at once.
    canvasSchema->Event_Open(std::move(schema));
    AjustementMaximumScrollBars();
}

void ConteneurSchema::AjustementMaximumScrollBars() {
    if (canvasSchema->GetSchema() == nullptr) return;
    // A value above a lowered maximum comes down to it, and the canvas follows.
    ScrollBarVSchema->setMaximum(std::max(canvasSchema->HauteurImage() - canvasSchema->height(), 0));
    // An image 500 wide on a canvas of 230 gives a maximum of 270; one that fits gives 0, and
    // nothing to scroll.
    ScrollBarHSchema->setMaximum(std::max(canvasSchema->LargeurImage() - canvasSchema->width(), 0));
}

void ConteneurSchema::MAJNormeSchema(const std::string& norme) {
    if (palette) palette->MAJNormeSchema(norme);
}

void ConteneurSchema::NouveauRegime(int32_t regime, std::shared_ptr<CSchema> schema) {
    palette->MAJRegimeFonctionnement(regime);
    canvasSchema->NouveauRegime(regime, std::move(schema));
}

bool ConteneurSchema::canvasSchema_MouseWheel(int, int dy) {
    // Two notches towards the user add 40; setValue holds the result within the bar's range.
    ScrollBarVSchema->setValue(ScrollBarVSchema->value() + dy * kPasMolette);
    return true;
}

std::vector<std::string> ConteneurSchema::Event_EnableMenuItems() const { return canvasSchema->ValidationMenus(); }

bool ConteneurSchema::EditCopy() {
    canvasSchema->EditionCopier();
    return false;
}

bool ConteneurSchema::EditPaste() {
    canvasSchema->EditionColler();
    return false;
}

bool ConteneurSchema::EditCut() {
    canvasSchema->EditionCouper();
    return false;
}

bool ConteneurSchema::EditSelectAll() {
    canvasSchema->EditionToutSelectionner();
    return false;
}
