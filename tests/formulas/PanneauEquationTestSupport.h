#pragma once
// The equation checker panel of the tests: a solved divider (E, the ammeter I1, R1 with
// its voltmeter U1, R2 with U2), its checker and the panel shown, offscreen, with keys
// and buttons as a student presses them.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>

#include <memory>
#include <string>

#include "CircuitVerifieTestSupport.h"
#include "FormulesTestSupport.h"
#include "algebra/ModuleExpAlg.h"
#include "core/CInstrument.h"
#include "editor/CBoutonPalette.h"
#include "formulas/CVerificateurEquation.h"
#include "formulas/qt/CCanvasEditeurFormule2D.h"
#include "formulas/qt/ConteneurEquation.h"
#include "formulas/qt/ModuleEquationsQt.h"
#include "platform/Cede.h"
#include "platform/Texte.h"

namespace panneau_equation_test {

class PanneauEquation : public verificateur_test::CircuitVerifie {
protected:
    void SetUp() override {
        verificateur_test::CircuitVerifie::SetUp();
        formules_test::InitialiserFormules();
        ModuleEquationsQt::Installer();
    }
    void TearDown() override {
        delete panneau;
        panneau = nullptr;
        verificateur.reset();
        platform::SetCedeHook(nullptr);
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
        CVerificateurEquation::fabriqueConteneur = nullptr;
        CInstrument::ChangementRegime(0);
        verificateur_test::CircuitVerifie::TearDown();
    }
    // E between 1 and ground behind R1, R2 to ground, with the current and both voltages.
    void Diviseur(const std::string& source = "E") {
        Source(source, 10, 1, 0);
        Ampere("I1", 1, 2);
        Resistance("R1", 1000, 2, 3);
        Volt("U1", 2, 3);
        Resistance("R2", 4700, 3, 0);
        Volt("U2", 3, 0);
        Allumer();
        if (HasFatalFailure()) return;
        verificateur = std::make_shared<CVerificateurEquation>(circuit, true);
        panneau = dynamic_cast<ConteneurEquation*>(verificateur->NouveauConteneur());
        ASSERT_NE(panneau, nullptr);
        panneau->resize(410, 280);
        panneau->show();
        QApplication::processEvents();
    }
    void Cliquer(CBoutonPalette* b) {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() / 2, b->height() / 2));
        QApplication::processEvents();
    }
    void Taper(const QString& texte) { QTest::keyClicks(panneau->canvasEditeurFormule, texte); }
    // Keys as a student presses them: "\x1C" and "\x1D" the left and right arrow keys,
    // "\b" Backspace, "\u00AE" Alt+R (a root); every other character its own key.
    static void Touches(QWidget* w, const std::string& touches) {
        for (char32_t c : platform::CodePoints(touches)) {
            if (c == 0x1C) QTest::keyClick(w, Qt::Key_Left);
            else if (c == 0x1D) QTest::keyClick(w, Qt::Key_Right);
            else if (c == 0x08) QTest::keyClick(w, Qt::Key_Backspace);
            else if (c == 0xAE) QTest::keyClick(w, Qt::Key_R, Qt::AltModifier);
            else QTest::keyClicks(w, QString::fromStdString(platform::EncodeUtf8(c)));
        }
    }
    bool Choisir(int bouton, const std::string& ligne) {
        for (QAction* a : panneau->boutonMenu[bouton]->menu->actions())
            if (a->text().toStdString() == ligne) {
                a->trigger();
                return true;
            }
        return false;
    }
    // A text put on the clipboard, then Edit > Paste's shortcut in the editor.
    static void Coller(QWidget* w, const std::string& texte) {
        QApplication::clipboard()->setText(QString::fromStdString(texte));
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    }
    std::string Resultat() const { return panneau->EditFieldResultat->toPlainText().toStdString(); }
    std::string Texte() const { return panneau->canvasEditeurFormule->TexteFormule(); }
    void Effacer() { Cliquer(panneau->boutonGommeEquation); }

    std::shared_ptr<CVerificateurEquation> verificateur;
    ConteneurEquation* panneau = nullptr;
};

} // namespace panneau_equation_test
