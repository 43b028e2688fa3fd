/*
 * Draws and drives a square tool button from its opening to its clicks. Opening fixes the size,
 * then adopts a picture at once or keeps a function that the first paint or `ImageBouton` runs. Qt
 * mouse events pass through thin handlers to the `Event_Mouse…` methods, which change `enfonce`
 * and `survole` and ask for a repaint; `paintEvent` reads both to draw the outline. The owner
 * learns of a click through `Action`, run once the pressed state is settled.
 */
#include "editor/CBoutonPalette.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "core/CAssertion.h"
#include "platform/Color.h"
#include "platform/qt/QtGraphics.h"
#include "platform/GardeBoiteAOutils.h"

namespace {

constexpr int kCote = 27;
const QColor kGrisNumero(0x77, 0x77, 0x77);
constexpr platform::Color kGrisContour{0xAA, 0xAA, 0xAA};

} // namespace

CBoutonPalette::CBoutonPalette(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover, false);
}

void CBoutonPalette::Event_Open() {
    if (ouvert) return;
    ouvert = true;
    // The size is fixed before the picture is prepared, because `SetImage` scales to the current
    // width and height.
    setFixedSize(kCote, kCote);
    if (imageInitiale.isNull() && imageInitialeDifferee) SetImageDifferee(std::move(imageInitialeDifferee));
    else SetImage(imageInitiale);
    imageInitiale = QPixmap();
    imageInitialeDifferee = nullptr;
}

void CBoutonPalette::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    Event_Open();
}

void CBoutonPalette::SetImageDifferee(std::function<QPixmap()> source) {
    imageBouton = QImage();
    imageDifferee = std::move(source);
    update();
}

void CBoutonPalette::PreparerImageDifferee() {
    if (!imageDifferee) return;
    // The function is moved out and the member emptied before the call, so it runs once even if it
    // leads back here.
    const std::function<QPixmap()> source = std::move(imageDifferee);
    imageDifferee = nullptr;
    SetImage(source());
}

const QImage& CBoutonPalette::ImageBouton() {
    PreparerImageDifferee();
    return imageBouton;
}

void CBoutonPalette::SetImage(const QPixmap& picture) {
    imageDifferee = nullptr;
    imageBouton = QImage();
    const int w = width(), h = height();
    QImage source;
    if (picture.isNull()) {
        // The tool number stands in for the missing picture.
        source = QImage(std::max(w, 1), std::max(h, 1), QImage::Format_ARGB32_Premultiplied);
        CAssertion::CodeCorrect(!source.isNull(), CodeAssertion::kCreation);
        source.fill(Qt::white);
        QPainter p(&source);
        QFont police = QGuiApplication::font();
        police.setPixelSize(15);
        p.setFont(police);
        p.setPen(kGrisNumero);
        const QString texte = QString::number(numeroOutil);
        const int gauche = (w - QFontMetrics(police).horizontalAdvance(texte)) / 2;
        p.drawText(gauche, 19, texte);
    } else {
        source = picture.toImage();
    }
    // At a side of 27 the prepared picture is 25 × 25. A button of 2 pixels or less in either
    // direction keeps a null picture, which `paintEvent` skips.
    if (w - 2 <= 0 || h - 2 <= 0) return;
    // The picture scaled to (Width − 2) × (Height − 2), drawn at (1, 1) of a picture of that
    // size (its last row and column are cut off), white made transparent.
    QImage image(w - 2, h - 2, QImage::Format_ARGB32_Premultiplied);
    CAssertion::CodeCorrect(!image.isNull(), CodeAssertion::kCreation);
    // The white ground shows through transparent parts of the source and fills row 0 and column 0,
    // so these too become transparent in the loop below.
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(1, 1, w - 2, h - 2), source);
    }
    // Only opaque, exact white is cleared: a near-white pixel left by the smooth scaling, such as
    // 0xFFFEFEFE, stays. The painter above has ended by now, so the pixels can be edited directly.
    for (int y = 0; y < image.height(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (ligne[x] == 0xFFFFFFFFu) ligne[x] = 0;
    }
    imageBouton = image;
    update();
}

void CBoutonPalette::Reset() {
    if (!enfonce) return;
    enfonce = false;
    update();
}

// The state changes before `Action` runs, so the callback reads the final `Value()`. The button
// must still exist when the callback returns, since `update` follows.
void CBoutonPalette::Clic() {
    switch (comportement) {
    case 0: enfonce = false; break;
    case 1: enfonce = !enfonce; break;
    case 2: enfonce = true; break;
    default: break;
    }
    if (Action) Action();
    update();
}

// ==================================================================== painting

void CBoutonPalette::paintEvent(QPaintEvent*) {
    // Painted whole when the memory is short (the toolkit is not exception-safe).
    platform::GardeBoiteAOutils garde;
    PreparerImageDifferee();
    QPainter p(this);
    if (!imageBouton.isNull()) p.drawImage(1, 1, imageBouton);
    if ((enfonce || survole) && isEnabled()) {
        platform::QtGraphics g(&p, width(), height());
        g.ForeColor = kGrisContour;
        g.DrawRoundRect(0, 0, width(), height(), 10, 10);
    }
}

// ==================================================================== mouse

bool CBoutonPalette::Event_MouseDown(int, int) {
    // A sticky button already down refuses the press, so the mouse cannot raise `Action` again
    // until `Reset` has released it.
    if (comportement == 2 && enfonce) return false;
    enfonce = !enfonce;
    survole = true;
    update();
    return true;
}

void CBoutonPalette::Event_MouseUp(int x, int y) {
    if (x < 0 || y < 0 || x > width() || y > height()) {
        // Released outside: the press is undone.
        survole = false;
        enfonce = !enfonce;
        update();
        return;
    }
    if (comportement == 0) enfonce = false;
    if (Action) Action();
    update();
}

void CBoutonPalette::Event_MouseEnter() {
    survole = true;
    update();
}

void CBoutonPalette::Event_MouseExit() {
    survole = false;
    update();
}

void CBoutonPalette::mousePressEvent(QMouseEvent* e) {
    e->accept();
    // While a taken press waits for its release, further left presses are ignored: one flip of
    // `enfonce` is answered by one `Event_MouseUp`, which keeps or undoes it.
    if (e->button() != Qt::LeftButton || relachementAttendu) return;
    const QPoint p = e->position().toPoint();
    relachementAttendu = Event_MouseDown(p.x(), p.y());
}

void CBoutonPalette::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    if (e->button() != Qt::LeftButton || !relachementAttendu) return;
    relachementAttendu = false;
    const QPoint p = e->position().toPoint();
    Event_MouseUp(p.x(), p.y());
}

void CBoutonPalette::enterEvent(QEnterEvent* e) {
    QWidget::enterEvent(e);
    Event_MouseEnter();
}

void CBoutonPalette::leaveEvent(QEvent* e) {
    QWidget::leaveEvent(e);
    Event_MouseExit();
}
