// A quantity renamed in the component list of the window, as a student renames it:
// the definitions of the Formulas panel follow in the schema, in the list and in the
// file, so that the saved circuit opens and switches on with the values it had; the
// equation being typed in the Equations panel, a graph's axes (in AC its modulus and
// argument axes too) and the oscilloscope's traces follow as well.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../analysis/DessinCircuit.h"
#include "../common/ImagesEssai.h"
#include "../formulas/SolutionTestSupport.h"
#include "FenetreInstrumentsTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "analysis/CCircuit.h"
#include "analysis/CResultatsResolution.h"
#include "analysis/CSimulateur.h"
#include "circuit/CDonneesGrandeur.h"
#include "circuit/CNomenclature.h"
#include "editor/CBoutonPalette.h"
#include "editor/CListBoxNomenclature.h"
#include "editor/ConteneurEditeurNomenclature.h"
#include "formulas/CAfficheurSolution.h"
#include "formulas/CEditeurGrandeur.h"
#include "formulas/CVerificateurEquation.h"
#include "formulas/qt/CCanvasEditeurFormule2D.h"
#include "formulas/qt/ConteneurEditeurGrandeur.h"
#include "formulas/qt/ConteneurEquation.h"
#include "formulas/qt/DialogueEditionGrandeur.h"
#include "instruments/COscilloscope.h"
#include "algebra/ModuleExpAlgNotationsTexte.h"

using namespace fenetre_test;

namespace {

class RenommageFenetre : public FenetreGraphesTest {
protected:
    void TearDown() override {
        FenetreGraphesTest::TearDown();
        CAfficheurSolution::fabriqueConteneur = nullptr;
        CVerificateurEquation::fabriqueConteneur = nullptr;
        CEditeurGrandeur::fabriqueConteneur = nullptr;
        CDonneesGrandeur::gCreateurFormule2D = nullptr;
    }
    // E, R1 and R2 in series to the ground, the voltmeter U across R2.
    void Diviseur() {
        dessin_test::Dessin d(pilote->Schema());
        E = d.Dipole("CSourceTension", 0, 1);
        R1 = d.Dipole("CResistance", 1, 2);
        R2 = d.Dipole("CResistance", 2, 0);
        U = d.Dipole("CVoltmetre", 2, 0);
        d.Masse(0);
        d.Construire();
        // The values typed in their cells, as the list shows them (the resistances in kΩ).
        for (auto [b, v] : {std::pair{E, "12"}, std::pair{R1, "1"}, std::pair{R2, "3"}}) {
            ASSERT_NO_FATAL_FAILURE(Taper(b, 3, v));
        }
        ASSERT_EQ(E->GetLitteral()->valeur, 12);
        ASSERT_EQ(R2->GetLitteral()->valeur, 3000);
    }
    static std::string N(const std::shared_ptr<CBloc>& b) { return b->GetLitteral()->Notation(); }

    // A cell of the block's line edited as the user does: select all, type, Return.
    void Taper(const std::shared_ptr<CBloc>& b, int colonne, const std::string& texte) {
        CListBoxNomenclature* liste = fenetre->EditeurNomenclature()->listBoxNomenclature;
        liste->MAJAffichage();
        const int rangee = pilote->Schema().GetNomenclature(liste)->IndexElement(b->ID());
        ASSERT_GE(rangee, 0);
        QApplication::setActiveWindow(fenetre);
        liste->editItem(liste->item(rangee, colonne));
        QWidget* editeur = QApplication::focusWidget();
        ASSERT_NE(editeur, nullptr);
        ASSERT_TRUE(liste->isAncestorOf(editeur));
        QTest::keyClick(editeur, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editeur, QString::fromStdString(texte));
        QTest::keyClick(editeur, Qt::Key_Return);
        QApplication::processEvents();
    }
    // The notation cell.
    void Renommer(const std::shared_ptr<CBloc>& b, const std::string& notation) {
        ASSERT_NO_FATAL_FAILURE(Taper(b, 2, notation));
        ASSERT_EQ(N(b), notation);
    }

    // Keys into an editor control: "\x1D" the right arrow key; every other character its
    // own key.
    static void Touches(QWidget* editeur, const std::string& touches) {
        editeur->setFocus();
        for (char c : touches) {
            if (c == '\x1D') QTest::keyClick(editeur, Qt::Key_Right);
            else QTest::keyClicks(editeur, QString(QChar(c)));
        }
    }
    ConteneurEditeurGrandeur* PanneauFormules() const {
        auto l = fenetre->findChildren<ConteneurEditeurGrandeur*>();
        return l.size() == 1 ? l.front() : nullptr;
    }
    // A definition added through the panel's + button and the dialog's fields.
    bool Ajouter(const std::string& notation, const std::string& unite, const std::string& touches) {
        ConteneurEditeurGrandeur* panneau = PanneauFormules();
        if (panneau == nullptr) return false;
        bool pris = false;
        QTimer::singleShot(0, [&] {
            auto* d = dynamic_cast<DialogueEditionGrandeur*>(QApplication::activeModalWidget());
            if (d == nullptr) return;
            QTest::keyClicks(d->EditFieldNotation, QString::fromStdString(notation));
            QTest::keyClicks(d->EditFieldUnite, QString::fromStdString(unite));
            Touches(d->canvasEditeurFormule, touches);
            QTest::mouseClick(d->PushButtonOK, Qt::LeftButton);
            pris = QApplication::activeModalWidget() != d;
            if (!pris) QTest::mouseClick(d->PushButtonAnnuler, Qt::LeftButton);
        });
        CBoutonPalette* b = panneau->boutonAjouterGrandeur;
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() / 2, b->height() / 2));
        QApplication::processEvents();
        return pris;
    }
    // The lines of the Formulas panel, "notation=formula", each checked to draw its text.
    std::vector<std::string> Lignes() const {
        std::vector<std::string> l;
        ConteneurEditeurGrandeur* panneau = PanneauFormules();
        if (panneau == nullptr) return l;
        for (const auto& d : panneau->DonneesGrandeur()) {
            const std::string texte = d->notation + "=" + d->texteFormule;
            auto attendu = CDonneesGrandeur::gCreateurFormule2D(d->notation, d->texteFormule);
            const bool dessine = d->elementFormule2D && attendu &&
                                 solution_test::Caracteres(*d->elementFormule2D) == solution_test::Caracteres(*attendu);
            l.push_back(texte + (dessine ? "" : " (drawn otherwise)"));
        }
        return l;
    }
    // Line k (from 1) of the Formulas panel double-clicked as the student does, `pas` run
    // on the dialog it opens.
    void EditerLigne(int k, const std::function<void(DialogueEditionGrandeur&)>& pas) {
        ConteneurEditeurGrandeur* panneau = PanneauFormules();
        ASSERT_NE(panneau, nullptr);
        const auto& e = panneau->DonneesGrandeur()[static_cast<size_t>(k - 1)]->elementFormule2D;
        ASSERT_TRUE(e);
        const QPoint centre(static_cast<int>(e->Gauche() + e->Largeur() / 2),
                            static_cast<int>(e->Haut() + e->Hauteur() / 2));
        bool ouvert = false;
        QTest::qWait(400);
        QTest::mouseClick(panneau->CanvasGrandeurs, Qt::LeftButton, {}, centre);
        QTimer::singleShot(0, [&] {
            auto* d = dynamic_cast<DialogueEditionGrandeur*>(QApplication::activeModalWidget());
            if (d == nullptr) return;
            ouvert = true;
            pas(*d);
        });
        QTest::mouseClick(panneau->CanvasGrandeurs, Qt::LeftButton, {}, centre);
        QApplication::processEvents();
        ASSERT_TRUE(ouvert);
    }
    // The lines of the Solution, as its document writes them.
    std::vector<std::string> LignesSolution() const {
        auto r = pilote->Simulateur()->GetCircuit()->ResultatsResolution();
        return r ? r->formuleGrandeurMesuree : std::vector<std::string>{};
    }
    std::vector<std::string> Stockees() const {
        std::vector<std::string> l;
        for (const auto& d : pilote->Schema().DonneesGrandeursDefinies()) l.push_back(d->notation + "=" + d->texteFormule);
        return l;
    }
    double Valeur(const std::string& notation) const {
        auto l = pilote->Simulateur()->GetCircuit()->Litteraux()->GetLitteral(notation);
        return l ? l->valeur : std::nan("");
    }

    std::shared_ptr<CBloc> E, R1, R2, U;
};

} // namespace

TEST_F(RenommageFenetre, TheDefinitionsFollowARenameIntoTheListAndTheFileWhichSwitchesOnAsLeft) {
    ASSERT_NO_FATAL_FAILURE(Diviseur());
    ASSERT_TRUE(Choisir("MenuFormules"));
    ASSERT_TRUE(Ajouter("Q", "V", "2e-3*" + N(E)));
    ASSERT_TRUE(Ajouter("P", "", N(U) + "/" + N(E)));
    ASSERT_TRUE(Ajouter("T", "V", "Q+" + N(E)));
    ASSERT_EQ(Stockees(), (std::vector<std::string>{"Q=2e-3*E1", "P=(U1)/(E1)", "T=Q+E1"}));
    Allumer();
    // Independent of the solve: the divider's closed form.
    const double e = 12, u = 12 * 3000.0 / 4000.0;
    EXPECT_NEAR(Valeur("Q"), 2e-3 * e, 1e-15);
    EXPECT_NEAR(Valeur("T"), 2e-3 * e + e, 1e-12);
    EXPECT_NEAR(Valeur("P"), u / e, 1e-12);
    ASSERT_NO_FATAL_FAILURE(Renommer(E, "X9"));
    ASSERT_NO_FATAL_FAILURE(Renommer(U, "Ua"));
    const std::vector<std::string> attendues{"Q=2e-3*X9", "P=(Ua)/(X9)", "T=Q+X9"};
    EXPECT_EQ(Stockees(), attendues);
    EXPECT_EQ(Lignes(), attendues);
    // Saved, opened again and switched on: every definition reads the renamed quantities.
    fichiers = {Chemin("renomme.zqn")};
    ASSERT_TRUE(Choisir("FichierEnregistrer"));
    ASSERT_TRUE(Choisir("FichierNouveau"));
    ASSERT_TRUE(pilote->Schema().SchemaVide());
    fichiers = {Chemin("renomme.zqn")};
    ASSERT_TRUE(Choisir("FichierOuvrir"));
    EXPECT_EQ(Stockees(), attendues);
    Allumer();
    EXPECT_EQ(fenetre->TexteMessage().toStdString().find("undefined notation"), std::string::npos)
        << fenetre->TexteMessage().toStdString();
    EXPECT_NEAR(Valeur("Q"), 2e-3 * e, 1e-15);
    EXPECT_NEAR(Valeur("P"), u / e, 1e-12);
    EXPECT_NEAR(Valeur("T"), 2e-3 * e + e, 1e-12);
    EXPECT_TRUE(boites.empty());
}

// Renamed in its own dialog, a definition is followed by the lines that name it.
TEST_F(RenommageFenetre, ADefinitionRenamedInItsDialogIsFollowedByTheOthers) {
    ASSERT_NO_FATAL_FAILURE(Diviseur());
    ASSERT_TRUE(Choisir("MenuFormules"));
    ASSERT_TRUE(Ajouter("Q", "V", "2*" + N(E)));
    ASSERT_TRUE(Ajouter("T", "V", "Q+3Q"));
    ConteneurEditeurGrandeur* panneau = PanneauFormules();
    ASSERT_NE(panneau, nullptr);
    QTimer::singleShot(0, [] {
        auto* d = dynamic_cast<DialogueEditionGrandeur*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->EditFieldNotation->clear();
        QTest::keyClicks(d->EditFieldNotation, "Qb");
        QTest::mouseClick(d->PushButtonOK, Qt::LeftButton);
    });
    panneau->EditerGrandeur(1);
    QApplication::processEvents();
    const std::vector<std::string> attendues{"Qb=2*E1", "T=Qb+3Qb"};
    EXPECT_EQ(Stockees(), attendues);
    EXPECT_EQ(Lignes(), attendues);
    // The circuit off, a component renamed in the list: the panel follows as well.
    ASSERT_FALSE(pilote->LeCircuitEstAllume());
    ASSERT_NO_FATAL_FAILURE(Renommer(E, "Es"));
    EXPECT_EQ(Lignes(), (std::vector<std::string>{"Qb=2*Es", "T=Qb+3Qb"}));
    Allumer();
    EXPECT_NEAR(Valeur("T"), 4 * 24, 1e-12);
}

// A definition retyped in its dialog in other letter case only (q5 for Q5) would keep
// its notation while the list showed the other spelling: the edit is refused whole, with
// the component list's caution, and the list, the formulas that name it, the Solution
// and the file keep Q5; the circuit stays on. The way the caution gives, through another
// notation, writes it q5 everywhere, in the file too.
TEST_F(RenommageFenetre, ADefinitionRetypedInOtherLetterCaseIsRefusedAndKeepsItsNotation) {
    ASSERT_NO_FATAL_FAILURE(Diviseur());
    ASSERT_TRUE(Choisir("MenuFormules"));
    ASSERT_TRUE(Ajouter("Q5", "", N(U) + "/" + N(E)));
    ASSERT_TRUE(Ajouter("T", "V", "Q5*" + N(E)));
    Allumer();
    const std::vector<std::string> avant = Stockees();
    ASSERT_EQ(avant.size(), 2u);
    ASSERT_EQ(avant[1], "T=Q5*E1");
    // Independent of the solve: the divider's closed form, U1 = 12 * 3 / 4.
    const double q = 9.0 / 12, t = q * 12;
    EXPECT_NEAR(Valeur("Q5"), q, 1e-9);
    EXPECT_NEAR(Valeur("T"), t, 1e-9);
    auto caution = [](const std::string& tape) {
        return tape + " : Q5 and " + tape +
               " are the same notation, capitals and small letters are not told apart. To write it " + tape +
               ", first rename Q5 to another notation, then to " + tape + ".";
    };
    auto solutionNomme = [this](const std::string& debut) {
        for (const std::string& l : LignesSolution())
            if (l.rfind(debut, 0) == 0) return true;
        return false;
    };
    ASSERT_TRUE(solutionNomme("Q5 = "));
    struct Cas {
        std::string notation, touches;   // touches: a new formula typed, or none
    };
    const std::vector<Cas> cas = {{"q5", ""}, {"q5", "2*" + N(U)}, {"Q5", ""}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.notation + " " + c.touches);
        pilote->AfficherMessage("Before", 1, false);
        ASSERT_NO_FATAL_FAILURE(EditerLigne(1, [&c](DialogueEditionGrandeur& d) {
            d.EditFieldNotation->clear();
            QTest::keyClicks(d.EditFieldNotation, QString::fromStdString(c.notation));
            if (!c.touches.empty()) {
                d.canvasEditeurFormule->ToutEffacer();
                Touches(d.canvasEditeurFormule, c.touches);
            }
            QTest::mouseClick(d.PushButtonOK, Qt::LeftButton);
        }));
        EXPECT_EQ(Stockees(), avant);
        EXPECT_EQ(Lignes(), avant);
        EXPECT_TRUE(pilote->LeCircuitEstAllume());
        // The same spelling and formula: nothing changed, nothing said.
        EXPECT_EQ(fenetre->TexteMessage().toStdString(), c.notation == "Q5" ? "Before" : caution(c.notation));
        if (&c == &cas.front()) testsupport::GarderImage(fenetre->grab(), "definition_casse_refusee.png");
    }
    // Switched off and on again: the list, the Solution and the quantity keep Q5.
    auto rallumer = [this] {
        if (pilote->LeCircuitEstAllume()) {
            QAction* onOff = fenetre->Bouton("boutonONOFF");
            ASSERT_NE(onOff, nullptr);
            fenetre->Event_EnableMenuItems();
            onOff->trigger();
            QApplication::processEvents();
            ASSERT_FALSE(pilote->LeCircuitEstAllume());
        }
        Allumer();
    };
    ASSERT_NO_FATAL_FAILURE(rallumer());
    EXPECT_EQ(Lignes(), avant);
    EXPECT_TRUE(solutionNomme("Q5 = "));
    EXPECT_FALSE(solutionNomme("q5 = "));
    auto notation = [this](const std::string& n) {
        auto l = pilote->Simulateur()->GetCircuit()->Litteraux()->GetLitteral(n);
        return l ? l->Notation() : std::string("(none)");
    };
    EXPECT_EQ(notation("Q5"), "Q5");
    // Saved, opened again and switched on as it was left.
    fichiers = {Chemin("casse.zqn")};
    ASSERT_TRUE(Choisir("FichierEnregistrer"));
    ASSERT_TRUE(Choisir("FichierNouveau"));
    fichiers = {Chemin("casse.zqn")};
    ASSERT_TRUE(Choisir("FichierOuvrir"));
    EXPECT_EQ(Stockees(), avant);
    Allumer();
    EXPECT_NEAR(Valeur("Q5"), q, 1e-9);
    EXPECT_NEAR(Valeur("T"), t, 1e-9);
    EXPECT_TRUE(solutionNomme("Q5 = "));
    // As the caution says: another notation, then q5; T follows each step.
    ASSERT_TRUE(Choisir("MenuFormules"));
    for (const std::string n : {"Qx", "q5"}) {
        ASSERT_NO_FATAL_FAILURE(EditerLigne(1, [&n](DialogueEditionGrandeur& d) {
            d.EditFieldNotation->clear();
            QTest::keyClicks(d.EditFieldNotation, QString::fromStdString(n));
            QTest::mouseClick(d.PushButtonOK, Qt::LeftButton);
        }));
        ASSERT_EQ(Stockees().size(), 2u);
        EXPECT_EQ(Stockees()[1], "T=" + n + "*E1");
    }
    const std::vector<std::string> apres = {"q5" + avant[0].substr(2), "T=q5*E1"};
    EXPECT_EQ(Stockees(), apres);
    EXPECT_EQ(Lignes(), apres);
    ASSERT_NO_FATAL_FAILURE(rallumer());
    EXPECT_TRUE(solutionNomme("q5 = "));
    // Saved again over the same file, opened and switched on: q5 everywhere.
    ASSERT_TRUE(Choisir("FichierEnregistrer"));
    ASSERT_TRUE(Choisir("FichierNouveau"));
    fichiers = {Chemin("casse.zqn")};
    ASSERT_TRUE(Choisir("FichierOuvrir"));
    EXPECT_EQ(Stockees(), apres);
    Allumer();
    EXPECT_NEAR(Valeur("q5"), q, 1e-9);
    EXPECT_NEAR(Valeur("T"), t, 1e-9);
    EXPECT_EQ(notation("q5"), "q5");
    EXPECT_TRUE(boites.empty());
}

// The equation being typed follows a rename of the circuit, and is still judged right.
TEST_F(RenommageFenetre, TheEquationBeingTypedFollowsTheRename) {
    ASSERT_NO_FATAL_FAILURE(Diviseur());
    ASSERT_TRUE(Choisir("menuEquations"));
    auto l = fenetre->findChildren<ConteneurEquation*>();
    ASSERT_EQ(l.size(), 1);
    ConteneurEquation* p = l.front();
    ASSERT_TRUE(pilote->LeCircuitEstAllume());
    Touches(p->canvasEditeurFormule, N(U) + "*(" + N(R1) + "+" + N(R2) + ")=" + N(E) + "*" + N(R2));
    ASSERT_EQ(p->canvasEditeurFormule->TexteFormule(), "U1*(R1+R2)=E1*R2");
    ASSERT_NO_FATAL_FAILURE(Renommer(R2, "E7"));
    ASSERT_NO_FATAL_FAILURE(Renommer(E, "e1x"));
    ASSERT_TRUE(pilote->LeCircuitEstAllume());
    EXPECT_EQ(p->canvasEditeurFormule->TexteFormule(), "U1*(R1+E7)=e1x*E7");
    auto* b = p->boutonVerificationEquation;
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() / 2, b->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(p->EditFieldResultat->toPlainText().toStdString(), "Correct equation\n");
}

// Whatever stage the equation is at (a bracket left open, a fraction, a power, a root
// of Alt+R, nothing after the =), the rename rewrites the names only, and the names
// renamed back give the equation as it was typed.
TEST_F(RenommageFenetre, AnEquationAtAnyStageFollowsTheRename) {
    ASSERT_NO_FATAL_FAILURE(Diviseur());
    ASSERT_TRUE(Choisir("menuEquations"));
    auto l = fenetre->findChildren<ConteneurEquation*>();
    ASSERT_EQ(l.size(), 1);
    CCanvasEditeurFormule2D* editeur = l.front()->canvasEditeurFormule;
    // "\x1A" is Alt+R, "\x1D" the right arrow, out of an exponent.
    for (const std::string t : {"U1*(R1+", "U1/E1", "U1^2\x1D=E1", "R1=", "2E1+E1 R12", "U1\x1A" "E1+R1"}) {
        SCOPED_TRACE(t);
        editeur->ToutEffacer();
        editeur->setFocus();
        for (char c : t) {
            if (c == '\x1A') QTest::keyClick(editeur, Qt::Key_R, Qt::AltModifier);
            else if (c == '\x1D') QTest::keyClick(editeur, Qt::Key_Right);
            else QTest::keyClicks(editeur, QString(QChar(c)));
        }
        const std::string avant = editeur->TexteFormule();
        ASSERT_FALSE(avant.empty());
        ASSERT_NO_FATAL_FAILURE(Renommer(E, "E7"));
        ASSERT_NO_FATAL_FAILURE(Renommer(R1, "Ra"));
        const std::string attendu = ModuleExpAlg::gRenommerNotationDansTexte(
            ModuleExpAlg::gRenommerNotationDansTexte(avant, "E1", "E7"), "R1", "Ra");
        EXPECT_NE(attendu, avant);
        EXPECT_EQ(editeur->TexteFormule(), attendu);
        ASSERT_NO_FATAL_FAILURE(Renommer(E, "E1"));
        ASSERT_NO_FATAL_FAILURE(Renommer(R1, "R1"));
        EXPECT_EQ(editeur->TexteFormule(), avant);
    }
}

// A graph plots a voltage of a DC circuit against a resistance: both axes follow.
TEST_F(RenommageFenetre, AGraphsAxesFollowTheRename) {
    ASSERT_NO_FATAL_FAILURE(Diviseur());
    ASSERT_TRUE(Choisir("MenuCourbe"));
    auto g = std::dynamic_pointer_cast<CGrapheur>(pilote->Configuration().InstrumentDeMesureExistant("CGrapheur"));
    ASSERT_NE(g, nullptr);
    g->DefinirNotationAxe(N(R2), ModuleCourbes::Horizontal);
    g->DefinirNotationAxe(N(U), ModuleCourbes::Vertical);
    ASSERT_EQ(g->GetNotationsAxes()[0], "R2");
    ASSERT_NO_FATAL_FAILURE(Renommer(R2, "Rb"));
    ASSERT_NO_FATAL_FAILURE(Renommer(U, "Ub"));
    EXPECT_EQ(g->GetNotationsAxes()[0], "Rb");
    EXPECT_EQ(g->GetNotationsAxes()[1], "Ub");
}

// In AC a graph plots a voltage by its modulus and its argument: renaming the voltmeter
// renames both axes, and the oscilloscope's trace of it.
TEST_F(RenommageFenetre, InACTheModulusAndArgumentAxesAndTheTraceFollow) {
    pilote->ChangerRegime(1);
    ASSERT_EQ(pilote->RegimeDeFoctionnement(), 1);
    std::shared_ptr<CBloc> v, c;
    {
        dessin_test::Dessin d(pilote->Schema());
        d.Dipole("CSourceTensionSinus", 0, 1);
        d.Dipole("CResistance", 1, 2);
        c = d.Dipole("CCondensateur", 2, 0);
        v = d.Dipole("CVoltmetreSinus", 2, 0);
        d.Masse(0);
        d.Construire();
    }
    Allumer();
    auto complexe = std::dynamic_pointer_cast<CLitteralComplexe>(v->GetLitteral());
    ASSERT_NE(complexe, nullptr);
    ASSERT_TRUE(Choisir("MenuCourbe"));
    auto g = std::dynamic_pointer_cast<CGrapheur>(pilote->Configuration().InstrumentDeMesureExistant("CGrapheur"));
    ASSERT_NE(g, nullptr);
    g->DefinirNotationAxe(N(c), ModuleCourbes::Horizontal);
    g->DefinirNotationAxe(complexe->leModule->Notation(), ModuleCourbes::Vertical);
    ASSERT_EQ(g->GetNotationsAxes()[1], N(v) + "rms");
    ASSERT_TRUE(Choisir("MenuOscillo"));
    auto o = std::dynamic_pointer_cast<COscilloscope>(pilote->Configuration().InstrumentDeMesureExistant("COscilloscope"));
    ASSERT_NE(o, nullptr);
    ASSERT_NO_FATAL_FAILURE(Renommer(v, "Us"));
    EXPECT_EQ(g->GetNotationsAxes()[1], "Usrms");
    const auto xy = g->NotationsXYUtilisables();
    EXPECT_NE(std::find(xy.begin(), xy.end(), "Usrms"), xy.end());
    EXPECT_NE(std::find(xy.begin(), xy.end(), complexe->argument->Notation()), xy.end());
    bool trace = false;
    for (const auto& d : o->DonneesDesOscillogrammes()) trace = trace || d->notation == "Us";
    EXPECT_TRUE(trace);
    // Its argument on an axis follows too.
    g->DefinirNotationAxe(complexe->argument->Notation(), ModuleCourbes::Vertical);
    ASSERT_NO_FATAL_FAILURE(Renommer(v, "Ut"));
    EXPECT_EQ(g->GetNotationsAxes()[1], complexe->argument->Notation());
    EXPECT_NE(g->GetNotationsAxes()[1].find("Ut"), std::string::npos);
}
