/*
 * Builds a schema holding two stored definitions, opens the definitions panel on it and lets a
 * test drive both the panel and its modal dialog by simulated mouse and keys. A test queues its
 * dialog steps first, then clicks the button that opens the dialog; the steps run inside the
 * dialog's own event loop. Results are read back from the panel's lines, the schema's stored
 * definitions, the messages and the beep count. Application-wide hooks are set for each test and
 * undone after it, since they refer to members of the fixture.
 */
#pragma once
// The formula definitions panel and its dialog on a schema of their own, offscreen, as
// the tests of the panel drive them through their widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <random>

#include "common/ImagesEssai.h"
#include "../analysis/DessinCircuit.h"
#include "../circuit/CircuitTestSupport.h"
#include "DessinLu.h"
#include "FormulesTestSupport.h"
#include "SolutionTestSupport.h"
#include "algebra/CDescriptifFormuleLitteralCompose.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralCompose.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgAnalyseTexte.h"
#include "algebra/CExpAlg.h"
#include "circuit/CDonneesGrandeur.h"
#include "circuit/CSchema.h"
#include "core/App.h"
#include "documents/CElement2D.h"
#include "editor/CBoutonPalette.h"
#include "formulas/CEditeurGrandeur.h"
#include "formulas/CVerificateurEquation.h"
#include "../common/PiloteEspion.h"
#include "formulas/qt/CCanvasEditeurFormule2D.h"
#include "formulas/qt/ConteneurEditeurGrandeur.h"
#include "formulas/qt/DialogueEditionGrandeur.h"
#include "formulas/qt/ModuleEquationsQt.h"
#include "platform/Beep.h"
#include "platform/Clipboard.h"
#include "platform/Picture.h"
#include "common/EncreTestSupport.h"

namespace panneau_grandeurs_test {

class PanneauGrandeurs : public ::testing::Test {
protected:
    void SetUp() override {
        circuit_test::Initialiser();
        formules_test::InitialiserFormules();
        ModuleEquationsQt::Installer();
        App::SetPiloteActif(&pilote);
        // The hook captures this fixture, so the previous one is kept for TearDown to put back.
        ancienBip = platform::SetBeepHook([this] { ++bips; });
        schema = std::make_shared<CSchema>();
        // Stored before the panel is created, so that it opens on a schema that already has P and
        // Q.
        ASSERT_TRUE(schema->NouvelleDefinitionGrandeur(Donnees("P", "R1*R2", "W").get()));
        ASSERT_TRUE(schema->NouvelleDefinitionGrandeur(Donnees("Q", "R1+R2", "V").get()));
        editeur = std::make_shared<CEditeurGrandeur>(schema);
        panneau = dynamic_cast<ConteneurEditeurGrandeur*>(editeur->NouveauConteneur());
        ASSERT_NE(panneau, nullptr);
        panneau->resize(330, 167);
        panneau->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        // The panel is held by a raw pointer and goes before the editor that made it. After a
        // fatal failure in SetUp it may still be null, which delete accepts.
        delete panneau;
        editeur.reset();
        platform::SetBeepHook(ancienBip);
        App::SetPiloteActif(nullptr);
        // These pointers are static and would otherwise carry over into the next test.
        CEditeurGrandeur::fabriqueConteneur = nullptr;
        CVerificateurEquation::fabriqueConteneur = nullptr;
        CDonneesGrandeur::gCreateurFormule2D = nullptr;
    }
    // Takes the formula before the unit, whereas Ecrire takes the unit before the formula; the
    // types match, so a swap compiles.
    static CDonneesGrandeurPtr Donnees(const std::string& n, const std::string& f, const std::string& u) {
        auto d = std::make_shared<CDonneesGrandeur>();
        d->notation = n;
        d->texteFormule = f;
        d->unite = u;
        return d;
    }
    // One string per panel line, "P=R1*R2 W" for the first; an empty unit leaves the trailing
    // space. A line the schema refused appears here but not in Stockees.
    std::vector<std::string> Lignes() const {
        std::vector<std::string> l;
        for (const auto& d : panneau->DonneesGrandeur()) l.push_back(d->notation + "=" + d->texteFormule + " " + d->unite);
        return l;
    }
    std::vector<std::string> Stockees() const {
        std::vector<std::string> l;
        for (const auto& d : schema->DonneesGrandeursDefinies()) l.push_back(d->notation + "=" + d->texteFormule + " " + d->unite);
        return l;
    }
    // Events are not processed afterwards, so a test that needs the pending ones handled calls
    // processEvents itself.
    void Cliquer(CBoutonPalette* b) {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() / 2, b->height() / 2));
    }
    // The centre of line k (from 1) in the canvas.
    QPoint Centre(int k) const {
        // k = 0 would wrap to a huge index. The centre is cut to whole pixels: left 4 and width 31
        // give x = 19.
        const auto& e = panneau->DonneesGrandeur()[static_cast<size_t>(k - 1)]->elementFormule2D;
        return QPoint(static_cast<int>(e->Gauche() + e->Largeur() / 2), static_cast<int>(e->Haut() + e->Hauteur() / 2));
    }
    // Runs `pas` on the dialog once it is shown modally.
    void SurLeDialogue(std::function<void(DialogueEditionGrandeur&)> pas) {
        // Call this before the click that opens the dialog: the zero timer fires only once an
        // event loop runs. `pas` is copied, but what it captures by reference must live until
        // then. A failed assertion leaves only this lambda, not the test.
        QTimer::singleShot(0, [pas] {
            auto* d = dynamic_cast<DialogueEditionGrandeur*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            pas(*d);
        });
    }
    static void Ecrire(DialogueEditionGrandeur& d, const QString& notation, const QString& unite, const QString& formule) {
        // Typed keys add to the text present, so each field is emptied first; an empty argument
        // leaves it empty.
        d.EditFieldNotation->clear();
        QTest::keyClicks(d.EditFieldNotation, notation);
        d.EditFieldUnite->clear();
        QTest::keyClicks(d.EditFieldUnite, unite);
        d.canvasEditeurFormule->ToutEffacer();
        d.canvasEditeurFormule->setFocus();
        QTest::keyClicks(d.canvasEditeurFormule, formule);
    }

    // Keys into the dialog's formula editor: "\x1C" and "\x1D" the arrow keys, "\b"
    // Backspace, "\u00AE" Alt+R (a root); every other character its own key.
    static void TouchesFormule(DialogueEditionGrandeur& d, const std::string& touches) {
        // The editor isn't cleared, so keys act on the formula already there. In a literal, "\x1C"
        // followed by a hex digit must be split, as in "\x1C" "e1", or the digit joins the escape.
        d.canvasEditeurFormule->setFocus();
        for (char32_t c : platform::CodePoints(touches)) {
            if (c == 0x1C) QTest::keyClick(d.canvasEditeurFormule, Qt::Key_Left);
            else if (c == 0x1D) QTest::keyClick(d.canvasEditeurFormule, Qt::Key_Right);
            else if (c == 0x08) QTest::keyClick(d.canvasEditeurFormule, Qt::Key_Backspace);
            else if (c == 0xAE) QTest::keyClick(d.canvasEditeurFormule, Qt::Key_R, Qt::AltModifier);
            else QTest::keyClicks(d.canvasEditeurFormule, QString::fromStdString(platform::EncodeUtf8(c)));
        }
    }

    // A text put on the clipboard, then Edit > Paste's shortcut in the dialog's editor.
    static void Coller(DialogueEditionGrandeur& d, const std::string& texte) {
        d.canvasEditeurFormule->setFocus();
        QApplication::clipboard()->setText(QString::fromStdString(texte));
        QTest::keyClick(d.canvasEditeurFormule, Qt::Key_V, Qt::ControlModifier);
    }
    // The red text under the dialog's editor, "" when hidden.
    static std::string Defaut(DialogueEditionGrandeur& d) {
        // isVisible is also false while the dialog itself is hidden, so this is meaningful only
        // while it is shown.
        return d.StaticTextFormuleIllisible->isVisible() ? d.StaticTextFormuleIllisible->text().toStdString() : "";
    }

    testsupport::PiloteEspion pilote;
    std::function<void()> ancienBip;
    int bips = 0;
    std::shared_ptr<CSchema> schema;
    std::shared_ptr<CEditeurGrandeur> editeur;
    ConteneurEditeurGrandeur* panneau = nullptr;
};

} // namespace panneau_grandeurs_test
