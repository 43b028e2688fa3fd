/*
 * Draws a panel's bevelled frame, title band and close box, and unhooks the panel when it closes.
 * A press arms the box; its release, like Fermeture, leads through close() to closeEvent, which
 * undoes the links to the window and the instrument. Clearing the instrument pointer once it has
 * been told keeps the destructor from telling it again.
 */
#include "editor/CConteneurInstrument.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>

#include "core/CAssertion.h"
#include "core/CInstrument.h"
#include "editor/CCanvasSchema.h"
#include "editor/CListBoxNomenclature.h"
#include "editor/ConteneurEditeurNomenclature.h"
#include "editor/ConteneurSchema.h"
#include "editor/IFenetreInstruments.h"
#include "platform/GardeBoiteAOutils.h"

CConteneurInstrument::CConteneurInstrument(QWidget* parent) : QWidget(parent) {}

CConteneurInstrument::~CConteneurInstrument() {
    if (instrument) instrument->ConteneurFerme();
}

void CConteneurInstrument::Menage() {
    if (instrument) instrument->ConteneurFerme();
    instrument = nullptr;
}

// The refusal hook is asked here and again in closeEvent, so an override must bear being called
// twice for one closing.
bool CConteneurInstrument::Fermeture() {
    if (AnnulerFermetureConteneur()) return false;
    return close();
}

// The bounds are exclusive: on a panel 200 wide the box answers for x from 180 to 194 and y from 6
// to 20.
bool CConteneurInstrument::PositionDansCaseFermeture(int x, int y) const {
    return width() - 21 < x && x < width() - 5 && 5 < y && y < 21;
}

void CConteneurInstrument::SetDonneesModifiees(bool v) {
    // Only the change from unmodified to modified reaches the window; repeating true or clearing
    // the flag stays local.
    if (!estModifie && v)
        if (auto* f = dynamic_cast<IFenetreInstruments*>(window())) f->DonneesModifiees();
    estModifie = v;
}

void CConteneurInstrument::DessinerBordsCadre(QPainter& g, int x1, int y1, int x2, int y2) {
    for (int i = 0; i <= 3; ++i) {
        const int l = 252 - 4 * i;
        g.setPen(QColor(l, l, l));
        g.drawLine(x1 + i, y1 + i, x2 - i, y1 + i);
        g.drawLine(x1 + i, y1 + i, x1 + i, y2 - i);
    }
    // Listed from the inside out: k = 0 draws 232 three pixels in, k = 3 draws 184 on the edge.
    // Drawn after the light lines, these take the corners both share.
    const int niveaux[] = {232, 216, 200, 184};
    for (int k = 0; k < 4; ++k) {
        const int i = 3 - k;
        g.setPen(QColor(niveaux[k], niveaux[k], niveaux[k]));
        g.drawLine(x1 + i, y2 - i, x2 - i, y2 - i);
        g.drawLine(x2 - i, y1 + i, x2 - i, y2 - i);
    }
}

void CConteneurInstrument::DessinerConteneur(QPainter& g) {
    DessinerBordsCadre(g, 0, 0, width(), height());
    if (aUneBarreDeTitre) {
        g.fillRect(0, 0, width(), 26, QColor(0xEC, 0xEC, 0xEC));
        DessinerBordsCadre(g, 0, 0, width(), 26);
    }
    if (!caseFermetureVisible) return;
    const QPixmap image = imageCaseFermeture ? imageCaseFermeture(clicSurCaseFermeture) : QPixmap();
    // A null picture, whether no supplier is set or it returned none, falls through to the plain
    // box.
    if (!image.isNull()) {
        g.drawPixmap(width() - 21, 5, image);
        return;
    }
    const QRect boite(width() - 21, 5, 15, 15);
    g.fillRect(boite, clicSurCaseFermeture ? QColor(160, 160, 160) : QColor(236, 236, 236));
    g.setPen(QColor(96, 96, 96));
    g.drawRect(boite);
    g.drawLine(boite.left() + 4, boite.top() + 4, boite.right() - 4, boite.bottom() - 4);
    g.drawLine(boite.left() + 4, boite.bottom() - 4, boite.right() - 4, boite.top() + 4);
}

void CConteneurInstrument::paintEvent(QPaintEvent*) {
    // Painted whole when the memory is short (the toolkit is not exception-safe).
    platform::GardeBoiteAOutils garde;
    QPainter g(this);
    DessinerConteneur(g);
}

void CConteneurInstrument::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (caseFermetureVisible && PositionDansCaseFermeture(p.x(), p.y())) {
        clicSurCaseFermeture = true;
        // A one-pixel pen makes drawRect cover one pixel more than the box's 15, hence 16.
        update(width() - 21, 5, 16, 16);
        e->accept();
        return;
    }
    e->ignore();
}

void CConteneurInstrument::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    const bool dedans = PositionDansCaseFermeture(p.x(), p.y());
    // Read before it is cleared: closing takes a press and a release both inside the box, and
    // letting go elsewhere just raises it.
    const bool arme = clicSurCaseFermeture;
    clicSurCaseFermeture = false;
    update(width() - 21, 5, 16, 16);
    if (dedans && arme && !AnnulerFermetureConteneur()) close();
}

void CConteneurInstrument::closeEvent(QCloseEvent* e) {
    if (AnnulerFermetureConteneur()) {
        e->ignore();
        return;
    }
    auto* fenetre = dynamic_cast<IFenetreInstruments*>(window());
    CAssertion::CodeCorrect(fenetre != nullptr, "0000001");
    // The schematic canvas and the component list no longer reach each other.
    if (auto* schema = dynamic_cast<ConteneurSchema*>(this); schema && schema->canvasSchema)
        schema->canvasSchema->SetListBoxNomenclature(nullptr);
    if (auto* liste = dynamic_cast<ConteneurEditeurNomenclature*>(this); liste && liste->listBoxNomenclature)
        liste->listBoxNomenclature->SetCanvasSchema(nullptr);
    // The window drops the panel before the instrument is told of the closing.
    if (fenetre) fenetre->SuppressionConteneur(this);
    if (instrument) instrument->ConteneurFerme();
    instrument = nullptr;
    e->accept();
}
