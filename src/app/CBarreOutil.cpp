#include "app/CBarreOutil.h"

#include <QPainter>

#include "core/CAssertion.h"
#include "core/CPilote.h"

CBarreOutil::CBarreOutil(QWidget* parent) : QWidget(parent) {}

void CBarreOutil::SetPilote(CPilote* p) {
    if (pilote != nullptr) return;
    CAssertion::ObjetExistant(p, CodeAssertion::kPrecondition);
    pilote = p;
}

void CBarreOutil::ExecuterCommande(int32_t code) {
    CAssertion::ObjetExistant(pilote, CodeAssertion::kPrecondition);
    pilote->ExecuterCommande(code);
}

void CBarreOutil::paintEvent(QPaintEvent*) {
    QPainter g(this);
    Event_Paint(g);
}

void CBarreOutil::Event_Paint(QPainter& g) { DessinerFond(g, 0, 0, width() - 1, height() - 1); }

void CBarreOutil::DessinerFond(QPainter& g, int x1, int y1, int x2, int y2) {
    g.fillRect(x1, y1, x2 - x1, y2 - y1, QColor(0xF0, 0xF0, 0xF0));
    // The same border as the panels: top and left 252, 248, 244, 240 from the outside
    // in; bottom and right 184 outermost, then 200, 216, 232 inwards.
    for (int i = 0; i <= 3; ++i) {
        const int l = 252 - 4 * i;
        g.setPen(QColor(l, l, l));
        g.drawLine(x1 + i, y1 + i, x2 - i, y1 + i);
        g.drawLine(x1 + i, y1 + i, x1 + i, y2 - i);
    }
    const int niveaux[] = {232, 216, 200, 184};
    for (int k = 0; k < 4; ++k) {
        const int i = 3 - k;
        g.setPen(QColor(niveaux[k], niveaux[k], niveaux[k]));
        g.drawLine(x1 + i, y2 - i, x2 - i, y2 - i);
        g.drawLine(x2 - i, y1 + i, x2 - i, y2 - i);
    }
}
