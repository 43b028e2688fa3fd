// The circuit window as a student uses it: the schematic editor and the component
// list hosted in the window, a circuit drawn with the mouse, switched on from the
// toolbar and solved; the regime change; the waiting window of a long resolution.
#include <gtest/gtest.h>

#include <QDialog>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "app/CSeparateurVertical.h"
#include <QTest>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "../analysis/DessinCircuit.h"
#include "FenetreTestSupport.h"
#include "InstrumentsEssai.h"
#include "algebra/CFractionFP.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "analysis/CCircuitAC.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "analysis/IPiloteSimulateur.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "app/CSolveurSimulateur.h"
#include "app/FenetreAttenteResolution.h"
#include "core/CAssertion.h"
#include "circuit/CAppareilMesure.h"
#include "circuit/CSchemaAC.h"
#include "editor/CCanvasSchema.h"
#include "editor/CMessagerUtilisateur.h"
#include "editor/ConteneurMessages.h"
#include "circuit/CNomenclature.h"
#include "editor/CListBoxNomenclature.h"
#include "editor/ConteneurEditeurNomenclature.h"
#include "editor/ConteneurSchema.h"
#include "editor/PaletteEditionSchema.h"
#include "editor/CBoutonPalette.h"

using namespace fenetre_test;

namespace {

class CircuitAllume : public FenetreTest {
protected:
    void SetUp() override {
        ModuleAnalyse::EnregistrerClasses();
        IPiloteSimulateur::GetPilote = [](int32_t id) -> IPiloteSimulateur* { return CMarquot::GetPilote(id); };
        solveur = AppZandrup::NouveauSolveur();
        CMarquot::SetSolveur(solveur);
        FenetreTest::SetUp();
        fenetre->resize(1280, 900);
        QApplication::processEvents();
        // Most of the width to the schematic column, so that the drawing fits the canvas.
        const int dx = 860 - fenetre->Colonne(1)->largeur;
        ASSERT_TRUE(fenetre->DragSeparateurVertical(dx, fenetre->SeparateurVertical()));
        fenetre->SeparateurVertical()->move(fenetre->SeparateurVertical()->x() + dx, 0);
        QApplication::processEvents();
    }
    void TearDown() override {
        FenetreTest::TearDown();
        CMarquot::SetSolveur(nullptr);
        IPiloteSimulateur::GetPilote = nullptr;
    }

    CCanvasSchema* Canvas() const { return fenetre->EditeurSchema()->canvasSchema; }
    PaletteEditionSchema* Palette() const { return fenetre->EditeurSchema()->palette; }
    QPoint Pixel(int i, int j) const {
        const int pas = pilote->Schema().GetPasGrille();
        return QPoint(i * pas - Canvas()->xImageCourant(), j * pas - Canvas()->yImageCourant());
    }
    void Outil(int numero) {
        CBoutonPalette* b = Palette()->GetBouton(numero);
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void Deplacer(QPoint p, Qt::MouseButtons boutons = Qt::NoButton) {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(Canvas()->mapToGlobal(p)), Qt::NoButton, boutons, {});
        QApplication::sendEvent(Canvas(), &e);
    }
    void Glisser(QPoint a, QPoint b, int etapes = 6) {
        QTest::mousePress(Canvas(), Qt::LeftButton, {}, a);
        for (int k = 1; k <= etapes; ++k) Deplacer(a + (b - a) * k / etapes, Qt::LeftButton);
        QTest::mouseRelease(Canvas(), Qt::LeftButton, {}, b);
    }
    void TracerFil(int i1, int j1, int i2, int j2) {
        Outil(4);
        Glisser(Pixel(i1, j1), Pixel(i2, j2));
    }
    std::shared_ptr<CBloc> PlacerAvecLaSouris(int outil, int i, int j) {
        Outil(outil);
        const QPoint p = Pixel(i, j);
        QEnterEvent entree(p + QPoint(3, 3), p + QPoint(3, 3), Canvas()->mapToGlobal(p + QPoint(3, 3)));
        QApplication::sendEvent(Canvas(), &entree);
        Deplacer(p);
        QTest::mousePress(Canvas(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(Canvas(), Qt::LeftButton, {}, p);
        QEvent sortie(QEvent::Leave);
        QApplication::sendEvent(Canvas(), &sortie);
        return std::dynamic_pointer_cast<CBloc>(pilote->Schema().ElementUniqueALaPosition(CPosition(i, j)));
    }

    // A voltage divider with a voltmeter across its lower resistor, drawn with the mouse
    // in the hosted canvas: source E at (20, 10), R1 at (40, 10), R2 at (40, 30), the
    // voltmeter at (40, 40), ground at (10, 35).
    void DessinerDiviseur() {
        E = PlacerAvecLaSouris(9, 20, 10);
        R1 = PlacerAvecLaSouris(11, 40, 10);
        R2 = PlacerAvecLaSouris(11, 40, 30);
        V = PlacerAvecLaSouris(22, 40, 40);
        M = PlacerAvecLaSouris(18, 10, 35);
        TracerFil(23, 10, 37, 10);
        TracerFil(43, 10, 50, 10);
        TracerFil(50, 10, 50, 30);
        TracerFil(50, 30, 43, 30);
        TracerFil(37, 30, 30, 30);
        TracerFil(30, 30, 10, 30);
        TracerFil(10, 30, 10, 10);
        TracerFil(10, 10, 17, 10);
        TracerFil(10, 30, 10, 35);
        TracerFil(43, 40, 50, 40);
        TracerFil(50, 40, 50, 30);
        TracerFil(37, 40, 30, 40);
        TracerFil(30, 40, 30, 30);
        if (const char* dossier = std::getenv("ZANDRUP_CAPTURES"))
            fenetre->grab().save(QString(dossier) + "/dessin.png");
    }

    // The voltmeter's reading in the solution of the switched-on circuit.
    double Lecture() const {
        CSimulateur* s = solveur->Simulateur();
        EXPECT_NE(s, nullptr);
        if (s == nullptr) return NAN;
        auto l = s->solution->litteraux->GetLitteral(V->GetLitteral()->Notation());
        EXPECT_TRUE(l && l->formuleFraction);
        return (l && l->formuleFraction) ? l->formuleFraction->ValeurNumerique() : NAN;
    }

    void Allumer() {
        QAction* b = fenetre->Bouton("boutonONOFF");
        ASSERT_NE(b, nullptr);
        fenetre->Event_EnableMenuItems();
        ASSERT_TRUE(b->isEnabled());
        b->trigger();
        QApplication::processEvents();
    }

    std::shared_ptr<CSolveurSimulateur> solveur;
    std::shared_ptr<CBloc> E, R1, R2, V, M;
};

} // namespace

TEST_F(CircuitAllume, EditorAndComponentListAreHostedInTheWindow) {
    auto* editeur = fenetre->EditeurSchema();
    auto* liste = fenetre->EditeurNomenclature();
    ASSERT_NE(editeur, nullptr);
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(editeur->parentWidget(), fenetre->ConteneurSchema());
    EXPECT_EQ(liste->parentWidget(), fenetre->ConteneurNomenclature());
    EXPECT_TRUE(editeur->isVisible());
    EXPECT_TRUE(liste->isVisible());
    EXPECT_EQ(Canvas()->GetSchema().get(), &pilote->Schema());
    // The regime change: a new schema, the same panels, linked to it.
    pilote->ChangerRegime(1);
    EXPECT_EQ(fenetre->EditeurSchema(), editeur);
    EXPECT_EQ(fenetre->EditeurNomenclature(), liste);
    EXPECT_EQ(Canvas()->GetSchema().get(), &pilote->Schema());
    EXPECT_EQ(liste->Regime(), 1);
    EXPECT_EQ(Palette()->Regime(), 1);
    EXPECT_NE(dynamic_cast<CSchemaAC*>(&pilote->Schema()), nullptr);
    pilote->ChangerRegime(0);
    EXPECT_EQ(Canvas()->GetSchema().get(), &pilote->Schema());
    EXPECT_EQ(liste->Regime(), 0);
    EXPECT_TRUE(editeur->isVisible());
}

TEST_F(CircuitAllume, DividerDrawnWithTheMouseIsSolvedFromTheToolbar) {
    DessinerDiviseur();
    ASSERT_TRUE(E && R1 && R2 && V && M);
    EXPECT_EQ(V->GetClassID(), "CVoltmetre");
    EXPECT_TRUE(fenetre->EstModifiee());
    // The document's driver solves the circuit and stays once it is off.
    CSimulateur* pilotage = pilote->Simulateur();
    ASSERT_NE(pilotage, nullptr);
    // Seeded values; the oracle is the divider formula.
    std::mt19937 gen(20261217);
    std::uniform_real_distribution<double> d(1, 100);
    for (int essai = 0; essai < 4; ++essai) {
        const double e = essai == 0 ? 12 : d(gen), r1 = essai == 0 ? 1000 : 100 * d(gen),
                     r2 = essai == 0 ? 3000 : 100 * d(gen);
        E->GetLitteral()->valeur = e;
        R1->GetLitteral()->valeur = r1;
        R2->GetLitteral()->valeur = r2;
        fenetre->EditeurNomenclature()->MAJAffichage();
        Allumer();
        ASSERT_TRUE(pilote->LeCircuitEstAllume()) << fenetre->TexteMessage().toStdString();
        EXPECT_NEAR(std::abs(Lecture()), e * r2 / (r1 + r2), 1e-9 * e);
        EXPECT_EQ(solveur->Simulateur(), pilotage);
        // The message panel says so, with the info icon; the button reads "Switch off".
        EXPECT_EQ(fenetre->TexteMessage().toStdString(), CMarquot::kCircuitAllume);
        EXPECT_EQ(std::string(CMarquot::kCircuitAllume), "The circuit is on and is correct.");
        EXPECT_EQ(fenetre->Messager()->Panneau()->iconeMessage, 1);
        EXPECT_EQ(fenetre->Bouton("boutonONOFF")->text(), "Switch off");
        if (const char* dossier = std::getenv("ZANDRUP_CAPTURES"); dossier && essai == 0)
            fenetre->grab().save(QString(dossier) + "/fenetre_diviseur.png");
        Allumer();   // the same button switches off
        EXPECT_FALSE(pilote->LeCircuitEstAllume());
        EXPECT_EQ(solveur->Simulateur(), nullptr);
        EXPECT_EQ(pilote->Simulateur(), pilotage);
        ASSERT_NE(pilotage->GetCircuit(), nullptr);
        EXPECT_FALSE(pilotage->GetCircuit()->EstEnFonctionnement());
        EXPECT_EQ(fenetre->Bouton("boutonONOFF")->text(), "Switch on");
    }
    // An edit while on drops the results: the circuit goes off, and the schema's edits
    // reach the controller again.
    Allumer();
    ASSERT_TRUE(pilote->LeCircuitEstAllume());
    fenetre->DonneesSynchroniseesAvecFichier();
    TracerFil(52, 4, 58, 4);
    QApplication::processEvents();
    EXPECT_FALSE(pilote->LeCircuitEstAllume());
    EXPECT_TRUE(fenetre->EstModifiee());
    fenetre->DonneesSynchroniseesAvecFichier();
    TracerFil(52, 6, 58, 6);
    EXPECT_TRUE(fenetre->EstModifiee());
}

TEST_F(CircuitAllume, ValueTypedInTheListWhileOnKeepsItOnWithTheNewOperatingPoint) {
    DessinerDiviseur();
    ASSERT_TRUE(E && R1 && R2 && V && M);
    E->GetLitteral()->valeur = 12;
    R1->GetLitteral()->valeur = 1000;
    R2->GetLitteral()->valeur = 3000;
    CListBoxNomenclature* liste = fenetre->EditeurNomenclature()->listBoxNomenclature;
    ASSERT_NE(liste, nullptr);
    liste->MAJAffichage();
    Allumer();
    ASSERT_TRUE(pilote->LeCircuitEstAllume()) << fenetre->TexteMessage().toStdString();
    CSimulateur* simulateur = solveur->Simulateur();
    const int rangee = pilote->Schema().GetNomenclature(liste)->IndexElement(R2->ID());
    ASSERT_GE(rangee, 0);
    ASSERT_EQ(liste->TexteCellule(rangee, 4), "k\u03A9");
    // Types a value into the value cell with the list's own editor, as the user does.
    auto taper = [&](const QString& texte) {
        // A first click selects the row and its component, a click on the selected
        // cell opens the list's editor.
        const QRect cellule = liste->visualItemRect(liste->item(rangee, 3));
        liste->clearSelection();
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, cellule.center());
        EXPECT_EQ(liste->RangeeSelectionnee(), rangee);
        QTest::qWait(QApplication::doubleClickInterval() + 20);
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, cellule.center());
        QLineEdit* editeur = nullptr;
        (void)QTest::qWaitFor([&] { return (editeur = liste->findChild<QLineEdit*>()) != nullptr && editeur->isVisible(); },
                        2000);
        ASSERT_NE(editeur, nullptr);
        editeur->selectAll();
        QTest::keyClicks(editeur, texte);
        QTest::keyClick(editeur, Qt::Key_Return);
        QApplication::processEvents();
    };
    // Seeded values in kilo-ohms; the oracle is the divider formula.
    std::mt19937 gen(1712);
    std::uniform_int_distribution<int> d(10, 990);
    for (int essai = 0; essai < 3; ++essai) {
        const double kilo = d(gen) / 10.0;
        fenetre->DonneesSynchroniseesAvecFichier();
        taper(QString::number(kilo));
        EXPECT_DOUBLE_EQ(R2->GetLitteral()->valeur, kilo * 1000);
        // The symbolic solution is kept: still on, same driver, the reading re-evaluated.
        ASSERT_TRUE(pilote->LeCircuitEstAllume());
        EXPECT_EQ(solveur->Simulateur(), simulateur);
        EXPECT_NEAR(std::abs(Lecture()), 12 * kilo * 1000 / (1000 + kilo * 1000), 1e-9 * 12);
        EXPECT_TRUE(fenetre->EstModifiee());
        EXPECT_EQ(liste->ProprietesElement(rangee), pilote->Schema().GetNomenclature(liste)->ProprietesElement(rangee));
    }
    // A refused value changes nothing: still on, the previous value shown again.
    const std::string avant = liste->TexteCellule(rangee, 3);
    const double valeur = R2->GetLitteral()->valeur;
    fenetre->DonneesSynchroniseesAvecFichier();
    taper("abc");
    EXPECT_EQ(liste->TexteCellule(rangee, 3), avant);
    EXPECT_DOUBLE_EQ(R2->GetLitteral()->valeur, valeur);
    EXPECT_TRUE(pilote->LeCircuitEstAllume());
    EXPECT_FALSE(fenetre->EstModifiee());
    if (const char* dossier = std::getenv("ZANDRUP_CAPTURES"))
        fenetre->EditeurNomenclature()->grab().save(QString(dossier) + "/liste_allume.png");
}

// An edit that discards the results drops the driver once the edit is over; while a
// threaded run is under way (the event loop turns in its wait) that extinction waits
// for its end instead of resetting what the worker writes.
TEST_F(CircuitAllume, AnExtinctionAfterAnEditWaitsForTheRunningResolution) {
    DessinerDiviseur();
    ASSERT_TRUE(E && R1 && R2 && V && M);
    Allumer();
    ASSERT_TRUE(pilote->LeCircuitEstAllume()) << fenetre->TexteMessage().toStdString();
    CSimulateur* simulateur = solveur->Simulateur();
    ASSERT_NE(simulateur, nullptr);
    ASSERT_TRUE(simulateur->solution->calculee);
    pilote->CircuitModifie(true, true, false);
    ModuleCalculSimulateur::DebutResolution();
    QTest::qWait(150);
    const bool allumePendant = pilote->LeCircuitEstAllume();
    const bool solutionIntacte = simulateur->solution->calculee;
    ModuleCalculSimulateur::FinResolution();
    EXPECT_TRUE(allumePendant);
    EXPECT_TRUE(solutionIntacte);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pilote->LeCircuitEstAllume(); }, 2000));
    EXPECT_FALSE(simulateur->solution->calculee);
}

TEST_F(CircuitAllume, ImpossibleCircuitShowsTheFailureAndStaysOff) {
    // A ground touching nothing: the failure text, no switch-on.
    PlacerAvecLaSouris(11, 40, 20);
    PlacerAvecLaSouris(18, 20, 35);
    Allumer();
    EXPECT_FALSE(pilote->LeCircuitEstAllume());
    EXPECT_FALSE(fenetre->TexteMessage().isEmpty());
    // Edits still mark the document.
    fenetre->DonneesSynchroniseesAvecFichier();
    const int avant = NombreElements();
    TracerFil(52, 4, 58, 4);
    EXPECT_EQ(NombreElements(), avant + 1);
    EXPECT_TRUE(fenetre->EstModifiee());
}

TEST_F(CircuitAllume, EditMenuReachesTheCanvas) {
    PlacerAvecLaSouris(11, 40, 20);
    Canvas()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(Choisir("EditSelectAll"));
    EXPECT_EQ(pilote->Schema().NombreElementsSelectionnes(), 1);
}

TEST(FenetreAttente, StopEndsAStandInLongSolve) {
    FenetreAttenteResolution attente;
    std::atomic<bool> arret{false};
    attente.Preparer([&arret] { arret = true; });
    // The window exists before the thread starts.
    ASSERT_NE(attente.Fenetre(), nullptr);
    EXPECT_EQ(attente.BoutonArret()->text(), "Stop");
    bool texteVu = false;
    for (QLabel* l : attente.Fenetre()->findChildren<QLabel*>()) texteVu = texteVu || l->text() == "Solving ...";
    EXPECT_TRUE(texteVu);
    std::thread travail([&] {
        while (!arret) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        attente.SignalerFin();
    });
    bool visible = false;
    attente.surAffichage = [&visible](FenetreAttenteResolution& a) {
        visible = a.Fenetre()->isVisible() && a.Fenetre()->isModal();
        QTest::mouseClick(a.BoutonArret(), Qt::LeftButton);
    };
    attente.Attendre();
    travail.join();
    EXPECT_TRUE(visible);
    EXPECT_TRUE(arret);
    EXPECT_EQ(attente.Fenetre(), nullptr);
}

TEST(FenetreAttente, AnEndBeforeTheWaitNeverOpensTheWindow) {
    FenetreAttenteResolution attente;
    attente.Preparer([] {});
    std::thread travail([&] { attente.SignalerFin(); });
    travail.join();
    QApplication::processEvents();   // the queued end arrives
    bool ouverte = false;
    attente.surAffichage = [&ouverte](FenetreAttenteResolution&) { ouverte = true; };
    attente.Attendre();
    EXPECT_FALSE(ouverte);
    EXPECT_EQ(attente.Fenetre(), nullptr);
}

// A resolution that ends before the wait begins, its end still queued: the window
// shows, sees the end in its first turn of events and closes; the hook of the shown
// window is called once, before the close.
TEST(FenetreAttente, AnEndQueuedBeforeTheWaitClosesTheShownWindowOnce) {
    FenetreAttenteResolution attente;
    attente.Preparer([] {});
    std::thread travail([&] { attente.SignalerFin(); });
    travail.join();
    int appels = 0;
    bool visible = false;
    attente.surAffichage = [&](FenetreAttenteResolution& a) {
        ++appels;
        visible = a.Fenetre() != nullptr && a.Fenetre()->isVisible();
    };
    attente.Attendre();
    EXPECT_EQ(attente.Fenetre(), nullptr);
    QApplication::processEvents();
    EXPECT_EQ(appels, 1);
    EXPECT_TRUE(visible);
}

// A network large enough for the resolution thread: switching on from the toolbar
// opens the waiting window, the thread's end closes it and the circuit is on.
TEST_F(CircuitAllume, LargeCircuitIsSolvedBehindTheWaitingWindow) {
    auto attente = std::make_shared<FenetreAttenteResolution>();
    bool ouverte = false;
    attente->surAffichage = [&ouverte](FenetreAttenteResolution& a) {
        ouverte = a.Fenetre() != nullptr && a.Fenetre()->isVisible() && a.Fenetre()->isModal();
    };
    ModuleCalculSimulateur::InstallerFenetreAttente(attente);
    dessin_test::Dessin d(pilote->Schema());
    d.Dipole("CSourceTension", 0, 1);
    d.Dipole("CResistance", 1, 2);
    d.Dipole("CResistance", 2, 0);
    d.Dipole("CResistance", 2, 3);
    d.Dipole("CResistance", 3, 0);
    d.Dipole("CResistance", 1, 3);
    d.Masse(0);
    d.Construire();
    Allumer();
    ModuleCalculSimulateur::InstallerFenetreAttente(nullptr);
    EXPECT_TRUE(pilote->LeCircuitEstAllume()) << fenetre->TexteMessage().toStdString();
    ASSERT_NE(solveur->Simulateur(), nullptr);
    EXPECT_TRUE(ouverte);
    EXPECT_EQ(attente->Fenetre(), nullptr);
}

TEST_F(CircuitAllume, PreferencesReachTheSchemaThroughTheDriverWhileOn) {
    DessinerDiviseur();
    ASSERT_TRUE(V);
    Allumer();
    ASSERT_TRUE(pilote->LeCircuitEstAllume());
    ASSERT_NE(solveur->Simulateur(), nullptr);
    CListBoxNomenclature* liste = fenetre->EditeurNomenclature()->listBoxNomenclature;
    fenetre->EditeurNomenclature()->MAJAffichage();
    const std::string avant = liste->TexteCellule(0, 3);
    App::preferences->SetNombreChiffresSignificatifs(6);
    EXPECT_NE(liste->TexteCellule(0, 3), avant);
    // A display preference leaves the solved circuit on.
    EXPECT_TRUE(pilote->LeCircuitEstAllume());
    auto appareil = std::dynamic_pointer_cast<CAppareilMesure>(V);
    ASSERT_NE(appareil, nullptr);
    App::preferences->SetRepresentationMesure("Fleche");
    EXPECT_TRUE(appareil->RepresenteParUneFleche());
    App::preferences->SetQuadrillageSchema(true);
    EXPECT_TRUE(pilote->Schema().quadrillage());
}

// The document keeps one resolution driver: instruments opened while the circuit is off
// get it, or its circuit facade; a change of regime hands it the new schema and the
// chain of that regime.
TEST_F(CircuitAllume, InstrumentsOpenedWhileOffGetTheDocumentsDriver) {
    instruments_test::FabriquesEssai fabriques;
    CSimulateur* pilotage = pilote->Simulateur();
    ASSERT_NE(pilotage, nullptr);
    EXPECT_EQ(pilotage->GetSchema(), pilote->SchemaPartage());
    ASSERT_FALSE(pilote->LeCircuitEstAllume());
    // The empty circuit cannot be switched on: each instrument is opened while off.
    pilote->ExecuterCommande(6);
    pilote->ExecuterCommande(3);
    ASSERT_FALSE(pilote->LeCircuitEstAllume());
    ASSERT_EQ(fabriques.faits.size(), 2u);
    EXPECT_EQ(std::any_cast<CSimulateur*>(fabriques.faits[0]->donnee), pilotage);
    auto circuit = std::any_cast<std::shared_ptr<CCircuit>>(fabriques.faits[1]->donnee);
    ASSERT_NE(circuit, nullptr);
    EXPECT_EQ(circuit, pilotage->GetCircuit());
    // DC to AC: the same driver over the new AC schema, with the AC facade.
    pilote->ChangerRegime(1);
    ASSERT_EQ(pilote->RegimeDeFoctionnement(), 1);
    EXPECT_EQ(pilote->Simulateur(), pilotage);
    EXPECT_EQ(pilotage->GetSchema(), pilote->SchemaPartage());
    EXPECT_NE(std::dynamic_pointer_cast<CSchemaAC>(pilotage->GetSchema()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<CCircuitAC>(pilotage->GetCircuit()), nullptr);
    fabriques.faits.clear();
    for (int code : {10, 11, 12}) pilote->ExecuterCommande(code);
    ASSERT_EQ(fabriques.faits.size(), 3u);
    EXPECT_EQ(std::any_cast<CSimulateur*>(fabriques.faits[0]->donnee), pilotage);
    EXPECT_EQ(std::any_cast<std::shared_ptr<CCircuit>>(fabriques.faits[1]->donnee), pilotage->GetCircuit());
    EXPECT_EQ(std::any_cast<CSimulateur*>(fabriques.faits[2]->donnee), pilotage);
    // And back: the DC chain over the new DC schema.
    pilote->ChangerRegime(0);
    EXPECT_EQ(pilote->Simulateur(), pilotage);
    EXPECT_EQ(pilotage->GetSchema(), pilote->SchemaPartage());
    EXPECT_EQ(std::dynamic_pointer_cast<CCircuitAC>(pilotage->GetCircuit()), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<CSchemaAC>(pilotage->GetSchema()), nullptr);
}

// Only an empty document, switched off and with no measuring instrument open, changes
// regime; the user's change starts a new document first, so it always may.
TEST_F(CircuitAllume, RegimeConversionRequiresAnEmptyDocumentWithNoInstrument) {
    auto refusee = [this](int32_t regime) {
        try {
            pilote->NouveauRegime(regime);
            ADD_FAILURE() << "conversion accepted";
        } catch (const AssertionEchouee& e) {
            EXPECT_EQ(e.Code(), "2209074");
        }
    };
    Remplir();
    refusee(1);
    EXPECT_EQ(pilote->RegimeDeFoctionnement(), 0);
    EXPECT_EQ(pilote->Simulateur()->GetSchema(), pilote->SchemaPartage());
    EXPECT_EQ(fenetre->Bouton("boutonRegime")->text(), "Direct current");
    reponses = {"NePasEnregistrer"};
    ASSERT_TRUE(Choisir("menuRegimeSinusoidal"));
    EXPECT_EQ(pilote->RegimeDeFoctionnement(), 1);
    EXPECT_EQ(fenetre->Bouton("boutonRegime")->text(), "Alternating current");
    // An open measuring instrument blocks it too, even on an empty schema.
    instruments_test::FabriquesEssai fabriques;
    pilote->ExecuterCommande(3);
    ASSERT_EQ(pilote->Configuration().instrumentMesure.size(), 1u);
    ASSERT_TRUE(pilote->Schema().SchemaVide());
    refusee(0);
    EXPECT_EQ(pilote->RegimeDeFoctionnement(), 1);
}
