/*
 * Runs a picture button through two paths, one for its pictures and one for the mouse. The first
 * show scales the host's pictures to the widget's size, and painting then picks one by valeurP. A
 * left press changes valeurP at once and sets clicEnCours; the release inside confirms it and runs
 * Action, while a release outside puts the value back.
 */
#include "documents/qt/CBoutonOutil.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "core/CAssertion.h"
#include "platform/GardeBoiteAOutils.h"

CBoutonOutil::CBoutonOutil(QWidget* parent) : QWidget(parent) {
    // A click leaves the keyboard focus where it is, so pressing a tool does not by itself end a
    // text edit elsewhere.
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
}

void CBoutonOutil::SetValue(bool v) {
    valeurP = v;
    update();
}

void CBoutonOutil::Reset() {
    if (comportement == kRadio && !isEnabled()) {
        setEnabled(true);
        SetValue(false);
    }
}

// The right and bottom limits are excluded: a button 20 wide takes x from 0 to 19.
bool CBoutonOutil::SourisDansBouton(int32_t x, int32_t y) const {
    return x >= 0 && x < width() && y >= 0 && y < height();
}

QImage CBoutonOutil::ImageFoncee(const QImage& image, double facteur, bool transparente) {
    if (image.isNull()) return QImage();
    const double k = 1.0 - std::min(std::fabs(facteur), 1.0);
    // In this format a scan line is an array of QRgb with plain, not premultiplied, colours, which
    // the loop below relies on.
    QImage r = image.convertToFormat(QImage::Format_ARGB32);
    // The result is truncated and the exception for 255 goes channel by channel: at factor 0.2 a
    // transparent picture turns (255, 101, 0) into (255, 80, 0).
    auto sombre = [&](int v) { return (transparente && v == 255) ? 255 : static_cast<int>(v * k); };
    for (int y = 0; y < r.height(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(r.scanLine(y));
        for (int x = 0; x < r.width(); ++x) {
            const QRgb p = ligne[x];
            ligne[x] = qRgba(sombre(qRed(p)), sombre(qGreen(p)), sombre(qBlue(p)), qAlpha(p));
        }
    }
    return r;
}

void CBoutonOutil::showEvent(QShowEvent*) {
    if (!ouvert) Event_Open();
}

// Runs once, at the first show: pictures, size or transparency changed later do not reach imageF
// and imageT.
void CBoutonOutil::Event_Open() {
    ouvert = true;
    CAssertion::CodeCorrect(comportement >= kPoussoir && comportement <= kRadio, "0809051");
    const int W = width(), H = height();
    auto prepare = [&](const QImage& source) {
        QImage i(W, H, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so it is filled before the picture is drawn over
        // it.
        i.fill(transparenceImages ? Qt::transparent : Qt::white);
        QPainter p(&i);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(0, 0, W, H), source);
        return i;
    };
    // imageF has to be ready first, as imageT is darkened from it when the host gave no second
    // picture.
    if (!imageFalse.isNull()) imageF = prepare(imageFalse);
    if (!imageTrue.isNull())
        imageT = prepare(imageTrue);
    else
        imageT = ImageFoncee(imageF, 0.2, transparenceImages);
}

void CBoutonOutil::paintEvent(QPaintEvent*) {
    // Painted whole when the memory is short (the toolkit is not exception-safe).
    platform::GardeBoiteAOutils garde;
    QPainter p(this);
    const QImage& image = valeurP ? imageT : imageF;
    if (!image.isNull()) p.drawImage(0, 0, image);
    const bool cadre = !clicEnCours && isEnabled() &&
                       ((boutonSurvole && encadreQuandSurvole) || (encadreQuandTrue && valeurP));
    if (!cadre) return;
    const int W = width(), H = height();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    // The lighter outline goes on last, one pixel up and left, so the darker one stays visible
    // along the right and bottom edges.
    p.setPen(QColor(0x99, 0x99, 0x99));
    p.drawRoundedRect(QRect(1, 1, W - 2, H - 2), 3, 3);
    p.setPen(QColor(0xCC, 0xCC, 0xCC));
    p.drawRoundedRect(QRect(0, 0, W - 2, H - 2), 3, 3);
}

bool CBoutonOutil::Event_MouseDown() {
    switch (comportement) {
    case kPoussoir:
        // A push button still on lost the release of its last press (a pop-up took
        // the mouse, the window lost the focus): it starts over from off.
        if (valeurP) clicEnCours = false;
        SetValue(true);
        clicEnCours = true;
        return true;
    case kBascule:
        // The new state shows from the press on; Event_MouseUp flips it back if the release falls
        // outside.
        SetValue(!valeurP);
        clicEnCours = true;
        return true;
    case kRadio:
        // Already on: the press is refused, and no click is under way any more (one
        // whose release was lost included).
        if (valeurP) {
            clicEnCours = false;
            return false;
        }
        SetValue(true);
        clicEnCours = true;
        return true;
    default:
        CAssertion::CodeCorrect(false, "0809052");
        return false;
    }
}

void CBoutonOutil::Event_MouseUp(int32_t x, int32_t y) {
    const bool prise = clicEnCours;
    // Cleared before Action runs, so code called from there sees no click under way.
    clicEnCours = false;
    // A release without the press that took the mouse changes nothing.
    if (!prise) return;
    const bool dedans = SourisDansBouton(x, y);
    switch (comportement) {
    case kPoussoir:
        // A push button is off again before its Action, whereas a toggle or radio button keeps its
        // new value for Action to read.
        SetValue(false);
        if (dedans && Action) Action();
        break;
    case kBascule:
        if (dedans) {
            if (Action) Action();
        } else {
            SetValue(!valeurP);
        }
        break;
    case kRadio:
        if (dedans) {
            if (Action) Action();
        } else {
            SetValue(false);
        }
        break;
    default:
        CAssertion::CodeCorrect(false, "0000001");
    }
}

void CBoutonOutil::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && Event_MouseDown())
        e->accept();
    else
        e->ignore();
}

void CBoutonOutil::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPoint p = e->position().toPoint();
    Event_MouseUp(p.x(), p.y());
}

void CBoutonOutil::mouseMoveEvent(QMouseEvent*) {
    // Hovered without a repaint; a drag is not followed.
    boutonSurvole = true;
}

void CBoutonOutil::enterEvent(QEnterEvent*) {
    boutonSurvole = true;
    update();
}

void CBoutonOutil::leaveEvent(QEvent*) {
    boutonSurvole = false;
    update();
}
