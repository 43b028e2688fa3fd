/*
 * Binds a toolbar widget to one controller, passes command codes on to it and paints the plate;
 * SetPilote must have run before ExecuterCommande.
 */
#include "app/CBarreOutil.h"

#include <QPainter>

#include "core/CAssertion.h"
#include "core/CPilote.h"
#include "editor/CConteneurInstrument.h"
#include "platform/GardeBoiteAOutils.h"

CBarreOutil::CBarreOutil(QWidget* parent) : QWidget(parent) {}

// A later call returns before its argument is checked, even a null one.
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
    // Painted whole when the memory is short (the toolkit is not exception-safe).
    platform::GardeBoiteAOutils garde;
    QPainter g(this);
    Event_Paint(g);
}

void CBarreOutil::Event_Paint(QPainter& g) { DessinerFond(g, 0, 0, width() - 1, height() - 1); }

void CBarreOutil::DessinerFond(QPainter& g, int x1, int y1, int x2, int y2) {
    // The fill leaves out column x2 and row y2: for a 100 x 40 widget the corner is (99, 39), so
    // columns 0 to 98 and rows 0 to 38 are filled.
    g.fillRect(x1, y1, x2 - x1, y2 - y1, QColor(0xF0, 0xF0, 0xF0));
    // The same bevelled border as the instrument panels.
    CConteneurInstrument::DessinerBordsCadre(g, x1, y1, x2, y2);
}
