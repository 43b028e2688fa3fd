// The Solution lists the circuit's readings (ammeters, voltmeters, potentials, then the
// user's definitions) in one order: a rename in the component list, of any reading, of
// a given value or of a definition in its dialog, leaves every line in its place, with
// the new name; so do switching off and on again, and saving and reopening the file. In
// DC and in AC, where a complex reading has its modulus and argument lines beside it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "FenetreInstrumentsTestSupport.h"
#include "SolutionFenetreTestSupport.h"
#include "algebra/CLitteral.h"
#include "circuit/CDonneesGrandeur.h"
#include "circuit/CNomenclature.h"
#include "circuit/CEtiquettePotentiel.h"
#include "editor/CBoutonPalette.h"
#include "editor/CListBoxNomenclature.h"
#include "editor/ConteneurEditeurNomenclature.h"
#include "editor/FenetreMessage.h"
#include "formulas/CAfficheurSolution.h"
#include "formulas/CEditeurGrandeur.h"
#include "formulas/qt/CCanvasEditeurFormule2D.h"
#include "formulas/qt/ConteneurEditeurGrandeur.h"
#include "formulas/qt/DialogueEditionGrandeur.h"

using namespace fenetre_test;

namespace {

class OrdreSolutionRenommage : public FenetreGraphesTest {
protected:
    void TearDown() override {
        // The message windows of the switchings on that column 2 had no room for.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<FenetreMessage*>(w); f && f->isVisible()) f->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FenetreGraphesTest::TearDown();
        CAfficheurSolution::fabriqueConteneur = nullptr;
        CEditeurGrandeur::fabriqueConteneur = nullptr;
        CDonneesGrandeur::gCreateurFormule2D = nullptr;
    }
    // A source, R1 to node 2, R2 and a voltmeter from node 2 to the ground, a second
    // voltmeter across the source, an ammeter into R3, a potential label on node 2.
    void Circuit(bool ac) {
        if (ac) pilote->ChangerRegime(1);
        dessin_test::Dessin d(pilote->Schema());
        E = d.Dipole(ac ? "CSourceTensionSinus" : "CSourceTension", 0, 1);
        d.Dipole("CResistance", 1, 2);
        d.Dipole(ac ? "CCondensateur" : "CResistance", 2, 0);
        U = d.Dipole(ac ? "CVoltmetreSinus" : "CVoltmetre", 2, 0);
        W = d.Dipole(ac ? "CVoltmetreSinus" : "CVoltmetre", 1, 0);
        I = d.Dipole(ac ? "CAmperemetreSinus" : "CAmperemetre", 1, 3);
        d.Dipole("CResistance", 3, 0);
        d.Masse(0);
        P = d.Etiquette(2);
        d.Construire();
        fenetre->Rafraichir();
        QApplication::processEvents();
    }
    CListBoxNomenclature* Liste() const { return fenetre->EditeurNomenclature()->listBoxNomenclature; }
    void Renommer(const std::shared_ptr<CBloc>& b, const std::string& notation) {
        Liste()->MAJAffichage();
        const int rangee = pilote->Schema().GetNomenclature(Liste())->IndexElement(b->ID());
        ASSERT_GE(rangee, 0);
        QApplication::setActiveWindow(fenetre);
        Liste()->editItem(Liste()->item(rangee, 2));
        QWidget* editeur = QApplication::focusWidget();
        ASSERT_NE(editeur, nullptr);
        QTest::keyClick(editeur, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editeur, QString::fromStdString(notation));
        QTest::keyClick(editeur, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(b->GetLitteral()->Notation(), notation);
    }
    ConteneurEditeurGrandeur* PanneauFormules() const {
        auto l = fenetre->findChildren<ConteneurEditeurGrandeur*>();
        return l.size() == 1 ? l.front() : nullptr;
    }
    // A definition added, or the one of that number renamed, through the panel's dialog.
    void Definition(int numero, const std::string& notation, const std::string& formule, const std::string& unite = "") {
        ConteneurEditeurGrandeur* panneau = PanneauFormules();
        ASSERT_NE(panneau, nullptr);
        bool pris = false;
        QTimer::singleShot(0, [&] {
            auto* d = dynamic_cast<DialogueEditionGrandeur*>(QApplication::activeModalWidget());
            if (d == nullptr) return;
            d->EditFieldNotation->clear();
            QTest::keyClicks(d->EditFieldNotation, QString::fromStdString(notation));
            QTest::keyClicks(d->EditFieldUnite, QString::fromStdString(unite));
            d->canvasEditeurFormule->setFocus();
            for (char c : formule) QTest::keyClicks(d->canvasEditeurFormule, QString(QChar(c)));
            QTest::mouseClick(d->PushButtonOK, Qt::LeftButton);
            pris = QApplication::activeModalWidget() != d;
            if (!pris) QTest::mouseClick(d->PushButtonAnnuler, Qt::LeftButton);
        });
        if (numero == 0) {
            CBoutonPalette* b = panneau->boutonAjouterGrandeur;
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() / 2, b->height() / 2));
        } else {
            panneau->EditerGrandeur(numero);
        }
        QApplication::processEvents();
        ASSERT_TRUE(pris) << notation;
    }
    // The name that heads each line of the open Solution, in order.
    std::vector<std::string> Lignes() const {
        std::vector<std::string> r;
        auto l = fenetre->findChildren<ConteneurSolution*>();
        if (l.size() != 1) return {"no Solution"};
        auto doc = l.front()->ConteneurDocSolution2D->DocumentPartage();
        if (!doc) return {"no document"};
        for (const auto& e : solution_test::Elements(*doc)) {
            const std::string t = solution_test::Caracteres(*e);
            const size_t fin = t.find("  ");
            if (fin != std::string::npos) r.push_back(t.substr(0, fin));
        }
        return r;
    }
    // The lines with a quantity renamed: its own, its modulus's and its argument's.
    static std::vector<std::string> Renommees(std::vector<std::string> lignes, const std::string& a,
                                              const std::string& n) {
        for (auto& l : lignes) {
            if (l == a) l = n;
            else if (l == a + "rms") l = n + "rms";
            else if (l == ConstantesApp::gPhi + a) l = ConstantesApp::gPhi + n;
        }
        return lignes;
    }
    void Verifier(bool ac) {
        ASSERT_TRUE(Choisir("MenuSolution"));
        ASSERT_TRUE(pilote->LeCircuitEstAllume()) << fenetre->TexteMessage().toStdString() << " / "
                                                  << EnTeteSolution(*fenetre);
        std::vector<std::string> attendues = Lignes();
        // Every reading and definition has its line; the label's potential comes before
        // the definitions.
        ASSERT_GE(attendues.size(), ac ? 12u : 8u);
        for (const auto& b : {U, W, I, std::static_pointer_cast<CBloc>(P)})
            EXPECT_NE(std::find(attendues.begin(), attendues.end(), b->GetLitteral()->Notation()), attendues.end())
                << b->GetLitteral()->Notation();
        struct Renommage {
            std::shared_ptr<CBloc> bloc;   // nullptr: the first definition
            std::string nouvelle;
        };
        std::vector<Renommage> renommages{{U, "Ua"}, {I, "Ib"}, {std::static_pointer_cast<CBloc>(P), "Pc"},
                                          {E, "Es"}, {W, "Wd"}};
        if (!ac) renommages.push_back({nullptr, "Qe"});
        for (const auto& r : renommages) {
            SCOPED_TRACE(r.nouvelle);
            const std::string ancienne = r.bloc ? r.bloc->GetLitteral()->Notation() : std::string("Q");
            if (r.bloc) ASSERT_NO_FATAL_FAILURE(Renommer(r.bloc, r.nouvelle));
            else ASSERT_NO_FATAL_FAILURE(Definition(1, r.nouvelle, ""));
            attendues = Renommees(attendues, ancienne, r.nouvelle);
            EXPECT_EQ(Lignes(), attendues);
        }
        // Switched off and on again: solved afresh, the same order.
        Presser();
        ASSERT_FALSE(pilote->LeCircuitEstAllume());
        ASSERT_TRUE(Choisir("MenuSolution"));
        EXPECT_EQ(Lignes(), attendues);
        // Saved, opened again and switched on.
        fichiers = {Chemin("ordre.zqn")};
        ASSERT_TRUE(Choisir("FichierEnregistrer"));
        ASSERT_TRUE(Choisir("FichierNouveau"));
        fichiers = {Chemin("ordre.zqn")};
        ASSERT_TRUE(Choisir("FichierOuvrir"));
        ASSERT_TRUE(Choisir("MenuSolution"));
        ASSERT_TRUE(pilote->LeCircuitEstAllume());
        EXPECT_EQ(Lignes(), attendues);
        EXPECT_TRUE(boites.empty());
    }

    std::shared_ptr<CBloc> E, U, W, I;
    std::shared_ptr<CEtiquettePotentiel> P;
};

} // namespace

TEST_F(OrdreSolutionRenommage, InDCRenamesKeepTheSolutionsOrder) {
    ASSERT_NO_FATAL_FAILURE(Circuit(false));
    ASSERT_TRUE(Choisir("MenuFormules"));
    ASSERT_NO_FATAL_FAILURE(Definition(0, "Q", U->GetLitteral()->Notation() + "/2", "V"));
    ASSERT_NO_FATAL_FAILURE(Definition(0, "T", "Q+" + W->GetLitteral()->Notation(), "V"));
    Verifier(false);
}

TEST_F(OrdreSolutionRenommage, InACRenamesKeepTheSolutionsOrder) {
    ASSERT_NO_FATAL_FAILURE(Circuit(true));
    Verifier(true);
}
