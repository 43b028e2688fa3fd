/*
 * Paints a colour swatch and lets a left click replace its colour. The click asks the replaceable
 * selectColor function for a colour, and an answer goes through ChoisirCouleur, which stores it,
 * repaints and emits the signal. SetCouleur does the same without the signal.
 */
#include "documents/qt/CSelecteurCouleur.h"
#include "platform/GardeBoiteAOutils.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QPainter>

namespace {

QColor Qc(platform::Color c) { return QColor(c.red, c.green, c.blue); }

std::optional<platform::Color> DialogueCouleur(platform::Color courante, QWidget* parent) {
    const QColor c = QColorDialog::getColor(Qc(courante), parent, QString());
    // getColor returns an invalid colour when the dialog is cancelled, which is what tells a
    // cancel from a choice of the same colour.
    if (!c.isValid()) return std::nullopt;
    return platform::Color(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
                           static_cast<uint8_t>(c.blue()));
}

} // namespace

std::function<std::optional<platform::Color>(platform::Color, QWidget*)> CSelecteurCouleur::selectColor =
    DialogueCouleur;

void CSelecteurCouleur::SelectColorParDefaut() { selectColor = DialogueCouleur; }

CSelecteurCouleur::CSelecteurCouleur(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void CSelecteurCouleur::SetCouleur(platform::Color c) {
    pCouleur = c;
    update();
}

void CSelecteurCouleur::ChoisirCouleur(platform::Color c) {
    SetCouleur(c);
    emit CouleurChangee(c);
}

void CSelecteurCouleur::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    // An empty selectColor counts as a cancel.
    const auto choix = selectColor ? selectColor(pCouleur, this) : std::nullopt;
    if (choix) ChoisirCouleur(*choix);
}

void CSelecteurCouleur::paintEvent(QPaintEvent*) {
    // Painted whole when the memory is short (the toolkit is not exception-safe).
    platform::GardeBoiteAOutils garde;
    QPainter p(this);
    // A disabled swatch still shows its colour, greyed.
    p.fillRect(rect(), isEnabled() ? Qc(pCouleur) : Qc(pCouleur).lighter(130));
    p.setPen(isEnabled() ? QColor(0x88, 0x88, 0x88) : QColor(0xBB, 0xBB, 0xBB));
    // A one-pixel outline reaches one pixel past the rectangle's size, so without the -1 the right
    // and bottom sides would fall outside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
