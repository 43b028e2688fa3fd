#pragma once
// The program's own circuit window, made by its start-up (MainProgramme.cpp), driven as
// a user would: found and shown before each test, the save question answered "don't
// save", the switch-on button pressed as its click does it; a divider to switch on.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "../../analysis/DessinCircuit.h"
#include "algebra/CLitteral.h"
#include "app/AppZandrup.h"
#include "app/CMarquot.h"
#include "app/FenetreZandrup.h"
#include "app/ModuleDialogues.h"
#include "circuit/CBloc.h"

namespace programme_test {

class FenetreProgramme : public ::testing::Test {
protected:
    void SetUp() override {
        app = qobject_cast<AppZandrup*>(QCoreApplication::instance());
        ASSERT_NE(app, nullptr);
        pilote = app->Pilote();
        ASSERT_NE(pilote, nullptr);
        fenetre = pilote->Fenetre();
        ASSERT_NE(fenetre, nullptr);
        ModuleDialogues::gQuestionSauver = [](QWidget*, bool, const std::string&) {
            return std::string("NePasEnregistrer");
        };
        fenetre->show();
        QApplication::setActiveWindow(fenetre);
        QApplication::processEvents();
    }
    // The switch-on button pressed. The yields run events at most every 50 ms: the
    // press comes after the last.
    void Presser() {
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        fenetre->Event_EnableMenuItems();
        fenetre->Bouton("boutonONOFF")->trigger();
        QApplication::processEvents();
    }

    // A divider of 12 V over 1 kOhm and 3 kOhm, drawn into the document; its voltmeter.
    std::shared_ptr<CBloc> Diviseur() {
        dessin_test::Dessin d(pilote->Schema());
        auto e = d.Dipole("CSourceTension", 0, 1);
        auto r1 = d.Dipole("CResistance", 1, 2);
        auto r2 = d.Dipole("CResistance", 2, 0);
        auto u = d.Dipole("CVoltmetre", 2, 0);
        d.Masse(0);
        d.Construire();
        e->GetLitteral()->valeur = 12;
        r1->GetLitteral()->valeur = 1000;
        r2->GetLitteral()->valeur = 3000;
        return u;
    }

    AppZandrup* app = nullptr;
    CMarquot* pilote = nullptr;
    FenetreZandrup* fenetre = nullptr;
};

} // namespace programme_test
