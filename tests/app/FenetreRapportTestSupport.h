#pragma once
// Report windows driven as a user would: a menu item chosen, a click on the page, and a
// fixture that opens report windows beside its circuit window and deletes them before
// the circuit window goes.
#include <QAction>
#include <QApplication>
#include <QPoint>
#include <QTest>

#include <cstdint>
#include <vector>

#include "app/FenetreRapport.h"
#include "documents/qt/CCanvasDoc2D.h"
#include "documents/qt/ConteneurDoc2D.h"

namespace rapport_test {

// Chooses a menu item of the report window as the user does: the menus are refreshed,
// then the item runs when it is enabled; false when it is not offered.
inline bool Lancer(FenetreRapport* f, const char* item) {
    f->Event_EnableMenuItems();
    QAction* a = f->Item(item);
    if (!a || !a->isEnabled()) return false;
    a->trigger();
    QApplication::processEvents();
    return true;
}

// A click of the left button at (x, y) of the report's document.
inline void Cliquer(FenetreRapport* f, double x, double y, Qt::KeyboardModifiers m = {}) {
    auto* c = f->Conteneur()->Canvas();
    QTest::mouseClick(c, Qt::LeftButton, m, QPoint(static_cast<int>(x) + c->xImage, static_cast<int>(y) + c->yImage));
}

// A circuit window fixture (`Base`) that also opens report windows.
template <class Base>
class AvecRapports : public Base {
protected:
    void TearDown() override {
        for (auto* f : rapports) delete f;
        Base::TearDown();
    }
    // A report window the test opened: shown, and kept until the fixture goes.
    FenetreRapport* Garder(FenetreRapport* f) {
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->show();
        QApplication::processEvents();
        rapports.push_back(f);
        return f;
    }
    // Presses on the report's page far apart in time: no click is taken for a double one.
    void SansDoubleClic(FenetreRapport* f) {
        f->Conteneur()->Canvas()->horlogeTicks = [this] { return ticks += 30; };
    }
    // A new report window, shown at 700 x 900.
    FenetreRapport* Rapport() {
        auto* f = new FenetreRapport;
        f->resize(700, 900);
        Garder(f);
        SansDoubleClic(f);
        return f;
    }

    std::vector<FenetreRapport*> rapports;
    int32_t ticks = 1000;
};

} // namespace rapport_test
