#pragma once
// The graph panel on a switched-on circuit, hosted in a shown window, and the driving
// of its modal dialogs from inside their event loop.
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "CircuitsGraphes.h"
#include "GraphesTestSupport.h"
#include "graphs/CGrapheur.h"
#include "graphs/qt/ConteneurGraphe.h"
#include "graphs/qt/ModuleGraphesQt.h"
#include "platform/Beep.h"

namespace graphes_test {

class PanneauGrapheTest : public GraphesTest {
protected:
    void SetUp() override {
        GraphesTest::SetUp();
        circuit = std::make_unique<DiviseurDiode>();
        platform::SetBeepHook([this] { ++bips; });
        ModuleGraphesQt::Installer();
    }
    void TearDown() override {
        hote.reset();
        platform::SetBeepHook(nullptr);
        CGrapheur::fabriqueConteneur = nullptr;
    }
    // The panel of a new graph instrument (or of the one given), installed in a window.
    ConteneurGraphe* Ouvrir(std::shared_ptr<CGrapheur> g = nullptr) {
        grapheur = g ? g : std::make_shared<CGrapheur>(circuit->simulateur);
        auto* p = dynamic_cast<ConteneurGraphe*>(grapheur->NouveauConteneur());
        hote = std::make_unique<QWidget>();
        hote->resize(420, 400);
        p->setParent(hote.get());
        p->setGeometry(0, 0, 420, 400);
        hote->show();
        QApplication::processEvents();
        p->FinInstallation();
        QApplication::processEvents();
        return p;
    }
    // Runs `f` on the dialog of type D once it is shown modally.
    template <class D>
    static void PendantDialogue(std::function<void(D&)> f) {
        QTimer::singleShot(0, [f] {
            auto* d = dynamic_cast<D*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            f(*d);
        });
    }
    // Chooses the row of a menu that has just popped up.
    static bool Choisir(QMenu* menu, const std::string& texte) {
        for (QAction* a : menu->actions())
            if (a->text().toStdString() == texte) {
                a->trigger();
                menu->hide();
                return true;
            }
        menu->hide();
        return false;
    }

    std::unique_ptr<DiviseurDiode> circuit;
    std::shared_ptr<CGrapheur> grapheur;
    std::unique_ptr<QWidget> hote;
    int bips = 0;
};

} // namespace graphes_test
