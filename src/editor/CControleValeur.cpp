/*
 * Shows a value as a cursor on a track spanning one decade, with two buttons that divide or
 * multiply by ten. The mouse only proposes values through the owner's callbacks; the cursor moves
 * when SetValeur is called. NouvelleImage must run before anything is painted, since it draws the
 * pictures imageControles chooses among. The Qt handlers forward to the Event_ methods, and suivi
 * records whether the press was taken.
 */
#include "editor/CControleValeur.h"
#include "platform/GardeBoiteAOutils.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <string>

CControleValeur::CControleValeur(QWidget* parent) : QWidget(parent) {
    setObjectName("controleFrequence");
    Event_Open();
}

void CControleValeur::Event_Open() {
    setFixedHeight(20);
    xCurseur = 205.0;
    valeur = 0.0;
    imageControles = nullptr;
}

// v must be above zero, as its logarithm picks the decade. For 250, n is 2, the track runs from
// 100 to 1000 and the cursor stands a sixth of the way along, (250 - 100) / 900. Event_MouseDrag
// uses the same bounds to turn a column back into a value.
void CControleValeur::SetValeur(double v) {
    valeur = v;
    const int n = static_cast<int>(std::floor(std::log(v) / std::log(10.0)));
    vmin = std::stod("1e" + std::to_string(n));
    vmax = std::stod("1e" + std::to_string(n + 1));
    echelle = (vmax - vmin) / (xmax - xmin);
    xCurseur = xmin + (valeur - vmin) / echelle;
    update(QRect(xmin - 10, 1, xmax - xmin + 20, 19));
}

QImage CControleValeur::Dessiner(int zoneFoncee) const {
    // At least one pixel wide, because QPainter cannot paint on an empty image.
    QImage image(std::max(1, width()), 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QColor(0xBB, 0xBB, 0xBB));
    p.drawRect(0, 0, image.width() - 1, 19);
    auto zone = [&](const CRectangle& r, const char* texte, bool fonce) {
        const QRect q(r.gauche(), r.haut(), r.largeur(), r.hauteur());
        p.fillRect(q, fonce ? QColor(0x88, 0x88, 0x88) : QColor(0xEE, 0xEE, 0xEE));
        p.setPen(fonce ? Qt::white : QColor(0x44, 0x44, 0x44));
        QFont f("Arial");
        f.setPixelSize(11);
        p.setFont(f);
        p.drawText(q, Qt::AlignCenter, texte);
    };
    zone(rectSur10, "\u00F7 10", zoneFoncee == 1);
    zone(rectFois10, "\u00D7 10", zoneFoncee == 2);
    p.setPen(QColor(0x99, 0x99, 0x99));
    p.drawLine(xmin, 10, xmax, 10);
    p.drawLine(xmin, 7, xmin, 13);
    p.drawLine(xmax, 7, xmax, 13);
    return image;
}

// The pictures take the control's present width, so they fit only until that width changes.
void CControleValeur::NouvelleImage() {
    imageControlesNormale = Dessiner(0);
    imageControleFFois10Fonce = Dessiner(2);
    imageControleFSur10Fonce = Dessiner(1);
    imageControles = &imageControlesNormale;
    update();
}

void CControleValeur::paintEvent(QPaintEvent*) {
    // Painted whole when the memory is short (the toolkit is not exception-safe).
    platform::GardeBoiteAOutils garde;
    if (imageControles == nullptr) return;
    QPainter p(this);
    p.drawImage(0, 0, *imageControles);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x55, 0x55, 0x55));
    p.setBrush(QColor(0xDD, 0xDD, 0xDD));
    p.drawRoundedRect(QRectF(xCurseur - 4, 3, 8, 14), 2, 2);
}

bool CControleValeur::SurCurseur(int x, int y) const {
    return x >= xCurseur - 4 && x <= xCurseur + 4 && y >= 3 && y <= 17;
}

bool CControleValeur::Event_MouseDown(int x, int y) {
    CPosition p(x, y);
    if (rectSur10.ContientLaPosition(p) || rectFois10.ContientLaPosition(p)) {
        const bool sur10 = rectSur10.ContientLaPosition(p);
        imageControles = sur10 ? &imageControleFSur10Fonce : &imageControleFFois10Fonce;
        update();
        dragEnCours = false;
        // The decade callback wins when both are set and gets a step of -1 or 1; otherwise 250 is
        // proposed as 25 or 2500.
        if (DecadeModifiee) DecadeModifiee(sur10 ? -1 : 1);
        else if (ValeurModifiee) ValeurModifiee(sur10 ? valeur / 10 : valeur * 10);
        return true;
    }
    if (SurCurseur(x, y)) {
        // Keeping the column stops a grab without sideways movement from proposing a value.
        xDrag = x;
        dragEnCours = true;
        return true;
    }
    return false;
}

void CControleValeur::Event_MouseDrag(int x, int y) {
    // Outside the track a move is ignored but the drag lives on, so coming back resumes it.
    if (!dragEnCours || x == xDrag || x < xmin || x > xmax || y < 1 || y > 19) return;
    xDrag = x;
    if (ValeurModifiee) ValeurModifiee(vmin + (x - xmin) * echelle);
}

void CControleValeur::Event_MouseUp(int, int) {
    // A cursor drag leaves the picture alone, so only a button press has one to restore.
    if (dragEnCours) {
        dragEnCours = false;
        return;
    }
    imageControles = &imageControlesNormale;
    update();
}

void CControleValeur::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    // The press is recorded before the value is proposed (the owner's handling may
    // yield): a release that arrives meanwhile is kept and ends the press after it.
    pressionEnCours = true;
    relacheeEnAttente.reset();
    suivi = Event_MouseDown(p.x(), p.y());
    pressionEnCours = false;
    if (relacheeEnAttente) {
        const QPoint r = *relacheeEnAttente;
        relacheeEnAttente.reset();
        if (suivi) Event_MouseUp(r.x(), r.y());
        suivi = false;
    }
}

void CControleValeur::mouseMoveEvent(QMouseEvent* e) {
    // Until Event_MouseDown returns, suivi still holds the answer to an earlier press.
    if (pressionEnCours) return;
    const QPoint p = e->position().toPoint();
    if (suivi && (e->buttons() & Qt::LeftButton)) Event_MouseDrag(p.x(), p.y());
}

void CControleValeur::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (pressionEnCours) {
        relacheeEnAttente = p;
        return;
    }
    if (suivi) Event_MouseUp(p.x(), p.y());
    suivi = false;
}
