/*
 * Toggles on the press but acts on the release: the press flips `enfonce`, and a release inside
 * changes the picture and calls `Action`, which can read the new state through `Value()`. The Qt
 * handlers only filter the left button and forward to the `Event_` methods, which hold the logic.
 * The picture is prepared once in `SetImage`, and painting just draws it.
 */
#include "instruments/qt/CBoutonTheveninNorton.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "core/CAssertion.h"
#include "editor/ModuleRessourcesEditeur.h"
#include "platform/GardeBoiteAOutils.h"

const QPixmap& CBoutonTheveninNorton::ImageMEN() {
    static const QPixmap image = ModuleRessourcesEditeur::gImage("imageMEN");
    return image;
}

const QPixmap& CBoutonTheveninNorton::ImageMET() {
    static const QPixmap image = ModuleRessourcesEditeur::gImage("imageMET");
    return image;
}

CBoutonTheveninNorton::CBoutonTheveninNorton(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover, true);
    // The size comes before the picture, since `SetImage` derives its dimensions from it: 27 gives
    // an image of 25 by 25.
    resize(27, 27);
    SetImage(ImageMEN());
}

void CBoutonTheveninNorton::SetImage(const QPixmap& picture) {
    imageBouton = QImage();
    if (picture.isNull()) return;
    QImage image(width() - 2, height() - 2, QImage::Format_ARGB32);
    CAssertion::CodeCorrect(!image.isNull(), CodeAssertion::kCreation);
    image.fill(Qt::white);
    {
        // Drawn at (1, 1) at the picture's full size: its last column and row are cut,
        // and the first column and row stay white.
        QPainter p(&image);
        p.drawPixmap(QRect(1, 1, image.width(), image.height()), picture);
    }
    // White is transparent.
    for (int y = 0; y < image.height(); ++y) {
        // The painter's block is closed by now, so the pixels can be rewritten directly; in ARGB32
        // each one is a QRgb. Only exact white is cleared: 0xFEFEFE stays opaque.
        auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((ligne[x] & 0x00FFFFFF) == 0x00FFFFFF) ligne[x] = qRgba(255, 255, 255, 0);
    }
    imageBouton = image;
    // Copies of a pixmap share its cache key, so this recognises the picture without comparing
    // pixels. Any picture other than `ImageMEN` gets the Thevenin text.
    const bool men = picture.cacheKey() == ImageMEN().cacheKey();
    setToolTip(men ? "Show Norton equivalent circuit" : "Show Thevenin equivalent circuit");
}

void CBoutonTheveninNorton::Reset() {
    if (!enfonce) return;
    enfonce = false;
    SetImage(ImageMEN());
    update();
}

void CBoutonTheveninNorton::Clic() {
    SetImage(enfonce ? ImageMET() : ImageMEN());
    if (Action) Action();
    update();
}

bool CBoutonTheveninNorton::Event_MouseDown(int /*x*/, int /*y*/) {
    // The picture still shows the former state until the release settles the click.
    enfonce = !enfonce;
    survole = true;
    update();
    return true;
}

void CBoutonTheveninNorton::Event_MouseUp(int x, int y) {
    if (x < 0 || y < 0 || x > width() || y > height()) {
        survole = false;
        // Undoes the flip made by the press. Qt keeps sending the mouse to the pressed widget, so
        // a release outside does arrive here.
        enfonce = !enfonce;
        update();
        return;
    }
    SetImage(enfonce ? ImageMET() : ImageMEN());
    if (Action) Action();
    update();
}

void CBoutonTheveninNorton::Event_MouseEnter() {
    survole = true;
    update();
}

void CBoutonTheveninNorton::Event_MouseExit() {
    survole = false;
    update();
}

void CBoutonTheveninNorton::paintEvent(QPaintEvent*) {
    // Painted whole when the memory is short (the toolkit is not exception-safe).
    platform::GardeBoiteAOutils garde;
    QPainter g(this);
    if (!imageBouton.isNull()) g.drawImage(1, 1, imageBouton);
    if (survole && isEnabled()) {
        g.setRenderHint(QPainter::Antialiasing, true);
        g.setPen(QColor(0xAA, 0xAA, 0xAA));
        g.setBrush(Qt::NoBrush);
        // The half-pixel offset centres the one-pixel pen on the border pixels: at 27 wide, the
        // lines run at 0.5 and 26.5, around the picture drawn from 1 to 25.
        g.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), 5, 5);
    }
}

void CBoutonTheveninNorton::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPoint p = e->position().toPoint();
    Event_MouseDown(p.x(), p.y());
}

void CBoutonTheveninNorton::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPoint p = e->position().toPoint();
    Event_MouseUp(p.x(), p.y());
}

void CBoutonTheveninNorton::enterEvent(QEnterEvent*) { Event_MouseEnter(); }

void CBoutonTheveninNorton::leaveEvent(QEvent*) { Event_MouseExit(); }
