#pragma once
// The program's own circuit window, made by its start-up (MainProgramme.cpp), driven as
// a user would: found and shown before each test, the save question answered "don't
// save", and the switch-on button pressed as its click does it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>

#include <chrono>
#include <string>
#include <thread>

#include "app/AppZandrup.h"
#include "app/CMarquot.h"
#include "app/FenetreZandrup.h"
#include "app/ModuleDialogues.h"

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

    AppZandrup* app = nullptr;
    CMarquot* pilote = nullptr;
    FenetreZandrup* fenetre = nullptr;
};

} // namespace programme_test
