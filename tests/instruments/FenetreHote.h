#pragma once
// A plain window that holds an instrument panel, as the circuit window's instrument
// column does, granting every height change the panel asks for.
#include <QApplication>
#include <QWidget>

#include <memory>

#include "editor/CConteneurInstrument.h"
#include "editor/IFenetreInstruments.h"

namespace hote_test {

class FenetreHote : public QWidget, public IFenetreInstruments {
public:
    bool InstallerConteneur(CConteneurInstrument*) override { return true; }
    void SuppressionConteneur(CConteneurInstrument*) override {}
    bool AjustementHauteurConteneur(CConteneurInstrument* p, int difference) override {
        p->resize(p->width(), p->height() + difference);
        return true;
    }
    void DonneesModifiees() override {}
};

// Shows the panel at 345 x 330 in the top left corner of a new 500 x 500 host.
inline std::unique_ptr<FenetreHote> Montrer(QWidget* panneau) {
    auto hote = std::make_unique<FenetreHote>();
    hote->resize(500, 500);
    panneau->setParent(hote.get());
    panneau->setGeometry(0, 0, 345, 330);
    hote->show();
    QApplication::processEvents();
    return hote;
}

} // namespace hote_test
