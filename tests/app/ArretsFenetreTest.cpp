// Stop, pressed in the program's waiting window while a graph or the analysis of a
// transfer function runs on the resolution thread, through the circuit window's panels:
// the graph shows no curve and says "Computing stopped", and its next change (a drag) or
// a value typed in the component list draws the curve again; the Bode plot shows no curve
// until a value is typed or Frequency response is chosen again; the Transfer function
// panel says that it is not analysed, and that it was stopped, until a value is typed. The computations are held
// at their first look at the stop until Stop has been pressed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "../analysis/DessinCircuit.h"
#include "../analysis/EchelleGrande.h"
#include "../analysis/ReglageLecturesParalleles.h"
#include "ArretTenuTestSupport.h"
#include "FenetreInstrumentsTestSupport.h"
#include "algebra/CLitteral.h"
#include "analysis/CLecturesParalleles.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "editor/CBoutonPalette.h"
#include "app/FenetreAttenteResolution.h"
#include "circuit/CNomenclature.h"
#include "common/ImagesEssai.h"
#include "editor/CListBoxNomenclature.h"
#include "editor/ConteneurEditeurNomenclature.h"
#include "graphs/CGraphe.h"
#include "graphs/CGrapheur.h"
#include "graphs/qt/CCanvasSelecteurRectangle.h"
#include "graphs/qt/ConteneurDefinitionAxe.h"
#include "graphs/qt/ConteneurGraphe.h"
#include "graphs/qt/ConteneurSelecteurLimitesAxe.h"
#include "graphs/qt/DialogueDefinitionGraphe.h"
#include "instruments/CAnalyseurFiltre.h"
#include "instruments/CDescripteurFiltre.h"
#include "instruments/CGrapheBode.h"
#include "instruments/CGrapheurBode.h"
#include "instruments/CProprietesFiltre.h"
#include "instruments/ModuleFiltres.h"
#include "instruments/qt/ConteneurDescriptionFiltre.h"
#include "instruments/qt/ConteneurGrapheBode.h"
#include "documents/CDocument2D.h"
#include "documents/CElementTexte2D.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "analysis/CCircuitAC.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "platform/Thread.h"

using namespace fenetre_test;

namespace {

class ArretsFenetre : public FenetreGraphesTest {
protected:
    void ApresFenetre() override {
        FenetreGraphesTest::ApresFenetre();
        attente = std::make_shared<FenetreAttenteResolution>();
        ModuleCalculSimulateur::InstallerFenetreAttente(attente);
        // Stop is pressed once the waiting window shows, when the test asks for it.
        attente->surAffichage = [this](FenetreAttenteResolution& a) {
            ++fenetres;
            if (arreter && a.BoutonArret()) QTest::mouseClick(a.BoutonArret(), Qt::LeftButton);
        };
    }
    void TearDown() override {
        platform::SetUserCancelledHook(nullptr);
        CAnalyseurFiltre::etapeAnalyseEnTache = nullptr;
        CAnalyseurFiltre::termesAnalyseEnTache = seuilFiltre;
        CGrapheur::termesCalculEnTache = seuilGraphe;
        ModuleCalculSimulateur::InstallerFenetreAttente(nullptr);
        FenetreGraphesTest::TearDown();
    }
    CListBoxNomenclature* Liste() const { return fenetre->EditeurNomenclature()->listBoxNomenclature; }
    // A text typed in the element's value cell (or in another column) with the list's own
    // editor, as the user does, the circuit window active again once the waiting window
    // has gone.
    void Taper(const std::shared_ptr<CBloc>& b, const char* texte, int colonne = 3) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::setActiveWindow(fenetre);
        QApplication::processEvents();
        const int rangee = pilote->Schema().GetNomenclature(Liste())->IndexElement(b->ID());
        ASSERT_GE(rangee, 0);
        Liste()->editItem(Liste()->item(rangee, colonne));
        QWidget* editeur = QApplication::focusWidget();
        ASSERT_TRUE(editeur && editeur != Liste() && qobject_cast<QPushButton*>(editeur) == nullptr);
        QTest::keyClick(editeur, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editeur, texte);
        QTest::keyClick(editeur, Qt::Key_Return);
        QApplication::processEvents();
    }
    void Presser(const char* bouton) {
        fenetre->Event_EnableMenuItems();
        fenetre->Bouton(bouton)->trigger();
        QApplication::processEvents();
    }
    // On/Off pressed, Stop clicked on the waiting window (once, `appuye` then set) as
    // soon as `tenu` tells that the run is held where the click must reach it.
    void AllumerEtArreterUneFoisTenu(const std::function<bool()>& tenu, std::atomic<bool>& appuye) {
        QTimer cliqueur;
        QObject::connect(&cliqueur, &QTimer::timeout, [&] {
            if (!tenu() || appuye || !attente->BoutonArret()) return;
            QTest::mouseClick(attente->BoutonArret(), Qt::LeftButton);
            appuye = true;
        });
        cliqueur.start(1);
        fenetres = 0;
        Presser("boutonONOFF");
        cliqueur.stop();
    }

    std::shared_ptr<FenetreAttenteResolution> attente;
    int fenetres = 0;
    bool arreter = false;
    int64_t seuilGraphe = CGrapheur::termesCalculEnTache;
    int64_t seuilFiltre = CAnalyseurFiltre::termesAnalyseEnTache;
};

} // namespace

TEST_F(ArretsFenetre, AStoppedGraphSaysSoAndItsNextChangeDrawsTheCurve) {
    // E, R1 and R2 in series, the voltmeter across R2: U from 4.5 V down to 0.83 V as R1
    // goes from 100 to 5000, far under the top band of the graph where the words stand.
    dessin_test::Dessin d(pilote->Schema());
    d.Dipole("CSourceTension", 0, 1);
    auto r1 = d.Dipole("CResistance", 1, 2);
    auto r2 = d.Dipole("CResistance", 2, 0);
    auto u = d.Dipole("CVoltmetre", 2, 0);
    d.Masse(0);
    d.Construire();
    Liste()->MAJAffichage();
    ASSERT_NO_FATAL_FAILURE(Allumer());
    // Every sweep goes to the thread; it waits at its first look at the stop until Stop
    // has been pressed.
    CGrapheur::termesCalculEnTache = 0;
    std::atomic<bool> appuye{false};
    attente->surAffichage = [this, &appuye](FenetreAttenteResolution& a) {
        ++fenetres;
        if (arreter && a.BoutonArret()) {
            QTest::mouseClick(a.BoutonArret(), Qt::LeftButton);
            appuye = true;
        }
    };
    platform::SetUserCancelledHook([this, &appuye] {
        while (arreter && !appuye) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return false;
    });
    ASSERT_TRUE(Choisir("MenuCourbe"));
    auto graphes = fenetre->findChildren<ConteneurGraphe*>();
    ASSERT_EQ(graphes.size(), 1);
    ConteneurGraphe* p = graphes.front();
    CGrapheur* g = p->GetGrapheur();
    // The colours drawn in the graph's top band (the words) and under it (the curve).
    auto compter = [p](int& mots, int& courbe) {
        const QImage image = p->CanvasGraphe->grab().toImage();
        mots = courbe = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) <= 60) continue;
                ++(y < 60 ? mots : courbe);
            }
    };
    // Defined through the dialog, stopped.
    arreter = true;
    const std::string x = r1->GetLitteral()->Notation(), v = u->GetLitteral()->Notation();
    QTimer::singleShot(0, [&] {
        auto* dialogue = dynamic_cast<DialogueDefinitionGraphe*>(QApplication::activeModalWidget());
        ASSERT_NE(dialogue, nullptr);
        ASSERT_TRUE(ChoisirNotation(dialogue->ConteneurDefinitionAxeHorizontal, x));
        ASSERT_TRUE(ChoisirNotation(dialogue->ConteneurDefinitionAxeVertical, v));
        QTableWidget* limites = dialogue->ConteneurDefinitionAxeHorizontal->SelecteurLimitesAxe->ListBoxLimites;
        limites->item(0, 1)->setText("100");
        limites->item(1, 1)->setText("5000");
        for (int l = 0; l < 2; ++l)
            limites->item(l, 2)->setText(QString::fromStdString(dialogue->ConteneurDefinitionAxeHorizontal->donneesAxe->unite));
        QTest::mouseClick(dialogue->boutonOK, Qt::LeftButton);
    });
    QTest::mouseClick(p->boutonDefinition, Qt::LeftButton, {}, QPoint(12, 12));
    QApplication::processEvents();
    EXPECT_EQ(fenetres, 1);
    EXPECT_TRUE(appuye);
    EXPECT_EQ(p->StaticTextTitre->text().toStdString(), v + " vs " + x);
    EXPECT_TRUE(g->CalculArrete());
    EXPECT_FALSE(g->graphe->ContientDesSeries());
    int mots = 0, courbe = 0;
    compter(mots, courbe);
    EXPECT_GT(mots, 20);
    EXPECT_EQ(courbe, 0);
    testsupport::GarderImage(fenetre->grab(), "arret_graphe.png");

    // A drag of the graph computes the curve again, and the words go.
    arreter = false;
    CCanvasSelecteurRectangle* c = p->CanvasGraphe;
    const QPoint a(c->width() / 2, c->height() / 2);
    QTest::mousePress(c, Qt::LeftButton, {}, a);
    for (int k = 1; k <= 8; ++k) QTest::mouseMove(c, a + QPoint(4 * k, 0));
    QTest::mouseRelease(c, Qt::LeftButton, {}, a + QPoint(32, 0));
    QApplication::processEvents();
    EXPECT_EQ(fenetres, 2);
    EXPECT_FALSE(g->CalculArrete());
    EXPECT_TRUE(g->graphe->ContientDesSeries());
    compter(mots, courbe);
    EXPECT_EQ(mots, 0);
    EXPECT_GT(courbe, 100);

    // Stopped again at a value typed, then drawn at the next value typed.
    appuye = false;
    arreter = true;
    ASSERT_NO_FATAL_FAILURE(Taper(r2, "2"));
    EXPECT_EQ(r2->GetLitteral()->valeur, 2000);
    EXPECT_EQ(fenetres, 3);
    EXPECT_TRUE(g->CalculArrete());
    EXPECT_FALSE(g->graphe->ContientDesSeries());
    arreter = false;
    ASSERT_NO_FATAL_FAILURE(Taper(r2, "3"));
    EXPECT_EQ(r2->GetLitteral()->valeur, 3000);
    EXPECT_EQ(fenetres, 4);
    EXPECT_FALSE(g->CalculArrete());
    EXPECT_TRUE(g->graphe->ContientDesSeries());
    compter(mots, courbe);
    EXPECT_EQ(mots, 0);
    EXPECT_GT(courbe, 100);
    EXPECT_TRUE(pilote->LeCircuitEstAllume());
    EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
}

TEST_F(ArretsFenetre, AStoppedTransferFunctionWaitsForAValueOrItsCommand) {
    pilote->ChangerRegime(1);
    QApplication::processEvents();
    const auto places = echelle_grande::Echelle(pilote->Schema(), 4, true);
    Liste()->MAJAffichage();
    ASSERT_NO_FATAL_FAILURE(Allumer());
    // Every analysis goes to the thread, held after its first step until Stop.
    CAnalyseurFiltre::termesAnalyseEnTache = 1;
    CAnalyseurFiltre::etapeAnalyseEnTache = [this] {
        while (arreter && !platform::StopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    auto& analyse = ModuleFiltres::gAnalyseurFiltre(*std::dynamic_pointer_cast<CCircuitAC>(pilote->Simulateur()->GetCircuit()));
    fenetres = 0;
    // The Bode plot, its first analysis stopped: no curve.
    arreter = true;
    ASSERT_TRUE(Choisir("MenuReponseEnFrequence"));
    auto bodes = fenetre->findChildren<ConteneurGrapheBode*>();
    ASSERT_EQ(bodes.size(), 1);
    CGrapheurBode* bode = bodes.front()->GetGrapheur();
    EXPECT_EQ(fenetres, 1);
    EXPECT_TRUE(analyse.analyseArretee);
    EXPECT_TRUE(bode->Graphe()->serie.empty());
    EXPECT_TRUE(bode->CalculArrete());
    testsupport::GarderImage(fenetre->grab(), "arret_bode.png");
    // A value typed: the ladder's readings valued again behind the waiting window, then
    // analysed, the curve drawn.
    arreter = false;
    const std::shared_ptr<CBloc>& r = places[1];
    ASSERT_NO_FATAL_FAILURE(Taper(r, "2"));
    EXPECT_EQ(r->GetLitteral()->valeur, 2000);
    EXPECT_EQ(fenetres, 3);
    EXPECT_FALSE(analyse.analyseArretee);
    EXPECT_FALSE(bode->Graphe()->serie.empty());
    EXPECT_FALSE(bode->CalculArrete());
    // A notation changed needs the analysis again: stopped, no curve; Frequency response
    // chosen again draws it.
    arreter = true;
    ASSERT_NO_FATAL_FAILURE(Taper(r, "Ra", 2));
    EXPECT_EQ(r->GetLitteral()->Notation(), "Ra");
    EXPECT_EQ(fenetres, 4);
    EXPECT_TRUE(bode->Graphe()->serie.empty());
    EXPECT_TRUE(bode->CalculArrete());
    arreter = false;
    Presser("boutonReponseEnFrequence");
    EXPECT_EQ(fenetres, 5);
    EXPECT_FALSE(bode->Graphe()->serie.empty());
    EXPECT_FALSE(bode->CalculArrete());

    // The Transfer function panel, opened while its analysis is stopped: it says that it
    // is not analysed, and a value typed analyses it.
    arreter = true;
    ASSERT_NO_FATAL_FAILURE(Taper(r, "Rb", 2));
    EXPECT_EQ(fenetres, 6);
    ASSERT_TRUE(Choisir("MenuFonctionTransfert"));
    auto descriptions = fenetre->findChildren<ConteneurDescriptionFiltre*>();
    ASSERT_EQ(descriptions.size(), 1);
    auto textes = [&descriptions] {
        std::string t;
        const auto& elements = descriptions.front()->ConteneurDocFiltre2D->Document().Elements();
        for (int k = 1; k <= elements.Count(); ++k)
            if (auto e = std::dynamic_pointer_cast<CElementTexte2D>(elements.ElementNumero(k))) t += e->GetTexte() + "\n";
        return t;
    };
    EXPECT_EQ(fenetres, 7);
    EXPECT_NE(textes().find(CProprietesFiltre::kNonAnalyse), std::string::npos) << textes();
    // ... and that it was stopped, which the message panel does not say beside it.
    EXPECT_NE(textes().find(CProprietesFiltre::kAnalyseArretee), std::string::npos) << textes();
    EXPECT_EQ(fenetre->TexteMessage().toStdString().find("stopped"), std::string::npos);
    testsupport::GarderImage(fenetre->grab(), "arret_fonction_transfert.png");
    arreter = false;
    ASSERT_NO_FATAL_FAILURE(Taper(r, "3"));
    EXPECT_EQ(fenetres, 9);
    EXPECT_EQ(textes().find(CProprietesFiltre::kNonAnalyse), std::string::npos) << textes();
    EXPECT_EQ(textes().find(CProprietesFiltre::kAnalyseArretee), std::string::npos) << textes();
    EXPECT_TRUE(analyse.filtreAnalyse);
    EXPECT_FALSE(bode->Graphe()->serie.empty());
    EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
}

// Stop pressed while the switching on refreshes an open graph behind the waiting window
// (the solve done): the switching on ends as a stopped solve, the circuit off with
// "Solving stopped" and the engine free; pressed again without a stop, the circuit
// switches on and the graph draws its curve. The same when the stop comes while the
// solve's run makes what the Solution will show, on the solve's own thread.
TEST_F(ArretsFenetre, AStopInTheSwitchOnsRefreshOfAnInstrumentStopsTheSwitchOn) {
    dessin_test::Dessin d(pilote->Schema());
    d.Dipole("CSourceTension", 0, 1);
    auto r1 = d.Dipole("CResistance", 1, 2);
    d.Dipole("CResistance", 2, 0);
    auto u = d.Dipole("CVoltmetre", 2, 0);
    d.Masse(0);
    d.Construire();
    Liste()->MAJAffichage();
    ASSERT_NO_FATAL_FAILURE(Allumer());
    const std::string x = r1->GetLitteral()->Notation(), v = u->GetLitteral()->Notation();
    ASSERT_TRUE(Choisir("MenuCourbe"));
    auto graphes = fenetre->findChildren<ConteneurGraphe*>();
    ASSERT_EQ(graphes.size(), 1);
    QTimer::singleShot(0, [&] {
        auto* dialogue = dynamic_cast<DialogueDefinitionGraphe*>(QApplication::activeModalWidget());
        ASSERT_NE(dialogue, nullptr);
        ASSERT_TRUE(ChoisirNotation(dialogue->ConteneurDefinitionAxeHorizontal, x));
        ASSERT_TRUE(ChoisirNotation(dialogue->ConteneurDefinitionAxeVertical, v));
        QTest::mouseClick(dialogue->boutonOK, Qt::LeftButton);
    });
    QTest::mouseClick(graphes.front()->boutonDefinition, Qt::LeftButton, {}, QPoint(12, 12));
    QApplication::processEvents();
    CGrapheur* g = graphes.front()->GetGrapheur();
    ASSERT_TRUE(g->graphe->ContientDesSeries());
    Presser("boutonONOFF");
    ASSERT_FALSE(pilote->LeCircuitEstAllume());
    // The graph's sweep goes to the thread, and Stop is pressed there; the sweep waits
    // for it at its first look at the stop.
    CGrapheur::termesCalculEnTache = 0;
    ArretTenu tenu([g] { return g->CalculEnTache(); });
    tenu.Armer(true);
    arreter = true;
    fenetres = 0;
    Presser("boutonONOFF");
    tenu.Armer(false);
    EXPECT_EQ(fenetres, 1);
    EXPECT_FALSE(pilote->LeCircuitEstAllume());
    EXPECT_FALSE(pilote->Simulateur()->GetCircuit()->EstEnFonctionnement());
    EXPECT_EQ(pilote->Simulateur()->GetCircuit()->MessageErreurResolution(), CSolution::kCalculsInterrompus);
    EXPECT_TRUE(fenetre->TexteMessage().contains("Solving stopped")) << fenetre->TexteMessage().toStdString();
    EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
    arreter = false;
    ASSERT_NO_FATAL_FAILURE(Allumer());
    EXPECT_TRUE(g->graphe->ContientDesSeries());
    EXPECT_FALSE(fenetre->TexteMessage().contains("Solving stopped"));
    CGrapheur::termesCalculEnTache = seuilGraphe;

}

// Stop pressed once a long solve has ended, while its run makes on the resolution thread
// what the open Solution will show: the switching on ends as a stopped solve; pressed
// again without a stop, the circuit switches on.
TEST_F(ArretsFenetre, AStopWhileTheSolvesRunMakesTheSolutionStopsTheSwitchOn) {
    dessin_test::EchelleLue(pilote->Schema(), 8);
    Liste()->MAJAffichage();
    ASSERT_TRUE(Choisir("MenuSolution"));
    ASSERT_TRUE(pilote->LeCircuitEstAllume());
    Presser("boutonONOFF");
    ASSERT_FALSE(pilote->LeCircuitEstAllume());
    // The thread, at its first look at the stop once the circuit is solved, waits there
    // until Stop has been pressed.
    std::atomic<bool> resolu{false}, appuye{false};
    platform::SetUserCancelledHook([this, &resolu, &appuye] {
        CSimulateur* s = pilote->Simulateur();
        if (s && s->solution && s->solution->CircuitEnFonctionnement() && !appuye) {
            resolu = true;
            while (!appuye) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    });
    AllumerEtArreterUneFoisTenu([&resolu] { return resolu.load(); }, appuye);
    platform::SetUserCancelledHook(nullptr);
    EXPECT_EQ(fenetres, 1);
    EXPECT_TRUE(appuye);
    EXPECT_FALSE(pilote->LeCircuitEstAllume());
    EXPECT_EQ(pilote->Simulateur()->GetCircuit()->MessageErreurResolution(), CSolution::kCalculsInterrompus);
    EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
    ASSERT_NO_FATAL_FAILURE(Allumer());
}

// Stop pressed while the workers make a large AC switch-on's readings side by side
// behind the waiting window (the ladder read on every node, the readings sent to the
// workers whatever their size): each worker, at its first task, waits there until it is
// told to stop, which only the resolution thread's hand-over of the Stop tells it; the
// Stop is clicked once a worker holds. The switching on ends as a stopped solve, the
// circuit off with "Solving stopped" and the engine free; pressed again without a stop,
// the circuit switches on.
TEST_F(ArretsFenetre, AStopWhileTheWorkersMakeTheReadingsStopsTheSwitchOn) {
    pilote->ChangerRegime(1);
    QApplication::processEvents();
    echelle_grande::Echelle(pilote->Schema(), 6, true, {1, 2, 3, 4, 5});
    Liste()->MAJAffichage();
    ASSERT_NO_FATAL_FAILURE(Allumer());
    Presser("boutonONOFF");
    ASSERT_FALSE(pilote->LeCircuitEstAllume());
    ReglageLecturesParalleles reglage(3, 0);
    std::atomic<int> tenus{0}, arretsVus{0};
    std::atomic<bool> appuye{false};
    CLecturesParalleles::avantUneTache = [&](std::size_t, bool ouvrier) {
        if (!ouvrier) return;
        ++tenus;
        // Bounded, so that a Stop that never reaches the worker fails the test instead of
        // holding it.
        const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (!platform::StopRequested() && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (platform::StopRequested()) ++arretsVus;
    };
    AllumerEtArreterUneFoisTenu([&tenus] { return tenus.load() > 0; }, appuye);
    CLecturesParalleles::avantUneTache = nullptr;
    EXPECT_EQ(fenetres, 1);
    EXPECT_TRUE(appuye);
    EXPECT_GT(tenus.load(), 0);
    EXPECT_EQ(arretsVus.load(), tenus.load());
    EXPECT_FALSE(pilote->LeCircuitEstAllume());
    EXPECT_EQ(pilote->Simulateur()->GetCircuit()->MessageErreurResolution(), CSolution::kCalculsInterrompus);
    EXPECT_TRUE(fenetre->TexteMessage().contains("Solving stopped")) << fenetre->TexteMessage().toStdString();
    EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
    ASSERT_NO_FATAL_FAILURE(Allumer());
}
