// The Graph command of the circuit window on a switched-on divider: the graph panel
// opens in the instrument column, is defined through its dialog and shows the curve;
// two graphs at once, and "Copy graph" copies the active one only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "common/ImagesEssai.h"
#include "../analysis/DessinCircuit.h"
#include "../analysis/EchelleGrande.h"
#include "../analysis/OracleAC.h"
#include "FenetreInstrumentsTestSupport.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralFrequence.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CPointsDeBalayage.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "app/FenetreAttenteResolution.h"
#include "circuit/CSchemaAC.h"
#include "core/ConstantesApp.h"
#include "analysis/IPiloteSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "app/CConfigurationMarquot.h"
#include "app/CSolveurSimulateur.h"
#include "circuit/CPressePapierZandrup.h"
#include "editor/CBoutonPalette.h"
#include "algebra/CLitteral.h"
#include "geometry/CPoint.h"
#include "geometry/CPosition.h"
#include "core/App.h"
#include "core/CPreferencesZandrup.h"
#include "graphs/CGraphe.h"
#include "graphs/CGrapheur.h"
#include "graphs/CQuadrillageGraphe.h"
#include "platform/Color.h"
#include "platform/qt/QtGraphics.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Thread.h"
#include "graphs/qt/CCanvasSelecteurRectangle.h"
#include "graphs/qt/ConteneurSelecteurLimitesAxe.h"
#include "graphs/qt/ConteneurDefinitionAxe.h"
#include "graphs/qt/ConteneurGraphe.h"
#include "graphs/qt/DialogueDefinitionGraphe.h"

using namespace fenetre_test;

namespace {

class GrapheFenetre : public FenetreInstrumentsTest {
protected:
    void TearDown() override {
        FenetreInstrumentsTest::TearDown();
        CGrapheur::fabriqueConteneur = nullptr;
    }
    // A source, R1 and R2 in series, a voltmeter across R2; switched on.
    void DiviseurAllume() {
        dessin_test::Dessin d(pilote->Schema());
        E = d.Dipole("CSourceTension", 0, 1);
        R1 = d.Dipole("CResistance", 1, 2);
        R2 = d.Dipole("CResistance", 2, 0);
        V = d.Dipole("CVoltmetre", 2, 0);
        d.Masse(0);
        d.Construire();
        Allumer();
    }
    static std::string Limites(DialogueDefinitionGraphe& d, ConteneurDefinitionAxe* axe, const char* mini,
                               const char* maxi) {
        QTableWidget* liste = axe->SelecteurLimitesAxe->ListBoxLimites;
        liste->item(0, 1)->setText(mini);
        liste->item(1, 1)->setText(maxi);
        for (int l = 0; l < 2; ++l) liste->item(l, 2)->setText(QString::fromStdString(axe->donneesAxe->unite));
        QTest::mouseClick(d.boutonOK, Qt::LeftButton);
        return axe->SelecteurLimitesAxe->StaticTexteErreur->text().toStdString();
    }
    QList<ConteneurGraphe*> Graphes() const { return fenetre->findChildren<ConteneurGraphe*>(); }

    std::shared_ptr<CBloc> E, R1, R2, V;
};

} // namespace

TEST_F(GrapheFenetre, GraphCommandOpensAPanelThatPlotsTheVoltageAgainstAResistance) {
    DiviseurAllume();
    EXPECT_TRUE(Graphes().isEmpty());
    ASSERT_TRUE(Choisir("MenuCourbe"));
    ASSERT_EQ(Graphes().size(), 1);
    ConteneurGraphe* p = Graphes().front();
    EXPECT_TRUE(p->isVisible());
    EXPECT_GE(p->height(), 298);
    EXPECT_EQ(fenetre->TexteMessage().toStdString().find("not available"), std::string::npos);
    EXPECT_EQ(p->StaticTextTitre->text().toStdString(), "Click ? to define the axis");

    const std::string r1 = R1->GetLitteral()->Notation(), v = V->GetLitteral()->Notation();
    QTimer::singleShot(0, [&] {
        auto* d = dynamic_cast<DialogueDefinitionGraphe*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        // The dialog lies on the panel's screen.
        EXPECT_TRUE(p->screen()->availableGeometry().contains(d->frameGeometry().topLeft()));
        EXPECT_TRUE(ChoisirNotation(d->ConteneurDefinitionAxeHorizontal, r1));
        EXPECT_TRUE(ChoisirNotation(d->ConteneurDefinitionAxeVertical, v));
        EXPECT_EQ(Limites(*d, d->ConteneurDefinitionAxeHorizontal, "1O0", "5000"), "Incorrect minimum value");
        EXPECT_EQ(Limites(*d, d->ConteneurDefinitionAxeHorizontal, "100", "5,000.0"), "Incorrect maximum value");
        EXPECT_EQ(Limites(*d, d->ConteneurDefinitionAxeHorizontal, "5000", "100"),
                  "The minimum should be lower than the maximum");
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(Limites(*d, d->ConteneurDefinitionAxeHorizontal, "100", "5000"), "");
    });
    QTest::mouseClick(p->boutonDefinition, Qt::LeftButton, {}, QPoint(12, 12));
    QApplication::processEvents();
    EXPECT_EQ(p->StaticTextTitre->text().toStdString(), v + " vs " + r1);
    // The curve passes where the divider's closed form puts it: U = E R2 / (R1 + R2).
    const QImage image = p->CanvasGraphe->grab().toImage();
    const double e = E->GetLitteral()->valeur, r2 = R2->GetLitteral()->valeur;
    for (double r : {500.0, 1000.0, 2500.0, 4000.0}) {
        auto pixel = p->GetGrapheur()->PointGrapheToPixelImage(CPoint(r, e * r2 / (r + r2)));
        ASSERT_NE(pixel, nullptr);
        bool trace = false;
        for (int dy = -2; dy <= 2; ++dy)
            if (image.valid(pixel->i, pixel->j + dy)) trace = trace || qGray(image.pixel(pixel->i, pixel->j + dy)) < 100;
        EXPECT_TRUE(trace) << r;
    }
    testsupport::GarderImage(fenetre->grab(), "graphe_fenetre.png");
}

TEST_F(GrapheFenetre, TwoGraphsAtOnceAndCopyGraphTakesTheActiveOne) {
    DiviseurAllume();
    ASSERT_TRUE(Choisir("MenuCourbe"));
    ASSERT_TRUE(Choisir("MenuCourbe"));
    ASSERT_EQ(Graphes().size(), 2);
    ConteneurGraphe* premier = Graphes()[0];
    ConteneurGraphe* second = Graphes()[1];
    ASSERT_NE(premier->GetGrapheur(), second->GetGrapheur());
    // Only the second graph is defined; the first one is made active by a click.
    second->GetGrapheur()->DefinirNotationAxe(R1->GetLitteral()->Notation(), ModuleCourbes::Horizontal);
    second->GetGrapheur()->DefinirNotationAxe(V->GetLitteral()->Notation(), ModuleCourbes::Vertical);
    QTest::mouseClick(premier->StaticTextTitre, Qt::LeftButton);
    ASSERT_TRUE(Active("EditionCopierLaCourbe"));
    ASSERT_TRUE(Choisir("EditionCopierLaCourbe"));
    const std::string copie1 = CPressePapierZandrup::pressePapier->ElementsDoc2D();
    EXPECT_FALSE(copie1.empty());
    EXPECT_EQ(copie1, premier->GetGrapheur()->DonneesGroupeElement2DGraphe());
    QTest::mouseClick(second->CanvasGraphe, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(Choisir("EditionCopierLaCourbe"));
    const std::string copie2 = CPressePapierZandrup::pressePapier->ElementsDoc2D();
    EXPECT_NE(copie2, copie1);
    EXPECT_EQ(copie2, second->GetGrapheur()->DonneesGroupeElement2DGraphe());
}

// A changed graph preference reaches the graph open in the window: its grid shows or
// hides, and takes the new colour.
TEST_F(GrapheFenetre, AChangedGridPreferenceReachesTheOpenGraph) {
    DiviseurAllume();
    ASSERT_TRUE(Choisir("MenuCourbe"));
    ASSERT_EQ(Graphes().size(), 1);
    CGrapheur* g = Graphes().front()->GetGrapheur();
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->graphe, nullptr);
    const bool visible = !g->graphe->quadrillage->invisible();
    App::preferences->SetQuadrillageGraphe(!visible);
    EXPECT_EQ(g->graphe->quadrillage->invisible(), visible);
    App::preferences->SetCouleurQuadrillageGraphe(platform::Color(12, 34, 56));
    EXPECT_EQ(g->graphe->quadrillage->couleur(), platform::Color(12, 34, 56));
}

// Panning a drawn graph with the mouse, in every direction: once each drag has ended,
// the canvas's picture is exactly the graph drawn afresh on a blank picture, with
// nothing left of where the moving curve passed (beyond the axes, on the edges).
TEST_F(GrapheFenetre, PanningTheGraphLeavesNothingOfTheCurvesOldPlaces) {
    DiviseurAllume();
    ASSERT_TRUE(Choisir("MenuCourbe"));
    ASSERT_EQ(Graphes().size(), 1);
    ConteneurGraphe* p = Graphes().front();
    const std::string r1 = R1->GetLitteral()->Notation(), v = V->GetLitteral()->Notation();
    QTimer::singleShot(0, [&] {
        auto* d = dynamic_cast<DialogueDefinitionGraphe*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(ChoisirNotation(d->ConteneurDefinitionAxeHorizontal, r1));
        EXPECT_TRUE(ChoisirNotation(d->ConteneurDefinitionAxeVertical, v));
        EXPECT_EQ(Limites(*d, d->ConteneurDefinitionAxeHorizontal, "100", "5000"), "");
    });
    QTest::mouseClick(p->boutonDefinition, Qt::LeftButton, {}, QPoint(12, 12));
    QApplication::processEvents();
    ASSERT_EQ(p->StaticTextTitre->text().toStdString(), v + " vs " + r1);
    CCanvasSelecteurRectangle* c = p->CanvasGraphe;
    CGrapheur* g = p->GetGrapheur();
    ASSERT_FALSE(g->graphe->serie.empty());
    // The pixels where the canvas's picture differs from the graph drawn on white.
    auto ecarts = [&] {
        const QImage montre = platform::ToQImage(*c->GetImage()).convertToFormat(QImage::Format_RGB32);
        auto neuve = platform::Picture::NewPicture(montre.width(), montre.height(), 32);
        neuve->Graphics()->ForeColor = platform::Color(0xFF, 0xFF, 0xFF);
        neuve->Graphics()->FillRect(0, 0, montre.width(), montre.height());
        const auto o = g->graphe->PositionOrigine();
        neuve->Graphics()->DrawObject(*g->graphe->graphe2D, o->i, o->j);
        const QImage attendue = platform::ToQImage(*neuve).convertToFormat(QImage::Format_RGB32);
        std::string t;
        for (int y = 0; y < montre.height(); ++y)
            for (int x = 0; x < montre.width(); ++x)
                if (montre.pixel(x, y) != attendue.pixel(x, y) && t.size() < 80)
                    t += "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
        return t;
    };
    EXPECT_EQ(ecarts(), "");
    const QPoint a(c->width() / 2, c->height() / 2);
    int n = 0;
    for (QPoint d : {QPoint(0, -90), QPoint(0, 150), QPoint(-120, -60), QPoint(200, 0), QPoint(-80, 0)}) {
        auto avant = g->graphe->PositionOrigine();
        QTest::mouseMove(c, a);
        QTest::mousePress(c, Qt::LeftButton, {}, a);
        for (int k = 1; k <= 8; ++k) QTest::mouseMove(c, a + d * k / 8);
        QTest::mouseRelease(c, Qt::LeftButton, {}, a + d);
        QApplication::processEvents();
        auto apres = g->graphe->PositionOrigine();
        EXPECT_GT((apres->i - avant->i) * d.x() + (apres->j - avant->j) * d.y(), 0) << n;
        EXPECT_EQ(ecarts(), "") << "pan " << n << " by " << d.x() << "," << d.y();
        if (n == 0) testsupport::GarderImage(c->grab(), "graphe_pan_haut.png");
        ++n;
    }
}

namespace {

// The window where graphs are drawn, with the program's waiting window: a long graph
// computation goes behind it.
class GrapheFrequenceFenetre : public FenetreGraphesTest {
protected:
    void ApresFenetre() override {
        FenetreGraphesTest::ApresFenetre();
        attente = std::make_shared<FenetreAttenteResolution>();
        ModuleCalculSimulateur::InstallerFenetreAttente(attente);
        // Stop is pressed, when the test asks for it, once the computation has begun to
        // make what its points need (or after 20 s).
        attente->surAffichage = [this](FenetreAttenteResolution& a) {
            ++fenetres;
            if (!arreter || !a.BoutonArret()) return;
            const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!preparation && std::chrono::steady_clock::now() < limite)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            QTest::mouseClick(a.BoutonArret(), Qt::LeftButton);
            appuye = true;
        };
    }
    void TearDown() override {
        platform::SetUserCancelledHook(nullptr);
        CGrapheur::termesCalculEnTache = seuil;
        ModuleCalculSimulateur::InstallerFenetreAttente(nullptr);
        FenetreGraphesTest::TearDown();
    }
    QList<ConteneurGraphe*> Graphes() const { return fenetre->findChildren<ConteneurGraphe*>(); }
    // The limits of an axis typed in the dialog, then OK; the axis's refusal.
    static std::string Limites(DialogueDefinitionGraphe& d, ConteneurDefinitionAxe* axe, const char* mini,
                               const char* maxi) {
        QTableWidget* liste = axe->SelecteurLimitesAxe->ListBoxLimites;
        liste->item(0, 1)->setText(mini);
        liste->item(1, 1)->setText(maxi);
        for (int l = 0; l < 2; ++l) liste->item(l, 2)->setText(QString::fromStdString(axe->donneesAxe->unite));
        QTest::mouseClick(d.boutonOK, Qt::LeftButton);
        return axe->SelecteurLimitesAxe->StaticTexteErreur->text().toStdString();
    }
    // The graph's picture: the coloured pixels of its top band (the words over it) and
    // under it (the curve).
    static void Compter(ConteneurGraphe* p, int& mots, int& courbe) {
        const QImage image = p->CanvasGraphe->grab().toImage();
        mots = courbe = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) <= 60) continue;
                ++(y < 60 ? mots : courbe);
            }
    }

    std::shared_ptr<FenetreAttenteResolution> attente;
    int fenetres = 0;
    bool arreter = false;
    std::atomic<bool> appuye{false}, preparation{false};
    int64_t seuil = CGrapheur::termesCalculEnTache;
};

} // namespace

// A nine-section AC ladder read on three nodes, the rms voltage of its last node against the
// frequency defined through the dialog: what its points need is made behind the
// waiting window, on the resolution thread, the window answering; Stop pressed there
// while it is made ends the computation: no curve, "Computing stopped" over the graph.
// Defined again, the curve is drawn, its points on the nodal solve of the ladder.
TEST_F(GrapheFrequenceFenetre, APreparationStoppedInTheWaitingWindowLeavesNoCurve) {
    pilote->ChangerRegime(1);
    QApplication::processEvents();
    const auto places = echelle_grande::Echelle(pilote->Schema(), 9, true, {3, 6});
    ASSERT_NO_FATAL_FAILURE(Allumer());
    CGrapheur::termesCalculEnTache = 0;
    const auto gui = std::this_thread::get_id();
    std::atomic<bool> surLeFilDeLaFenetre{false};
    // The first look at the stop made while the points' needs are made waits for the
    // Stop of the waiting window, then stops.
    platform::SetUserCancelledHook([&] {
        if (!CPointsDeBalayage::EnPreparation()) return false;
        preparation = true;
        if (std::this_thread::get_id() == gui) surLeFilDeLaFenetre = true;
        while (arreter && !appuye) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return arreter;
    });
    ASSERT_TRUE(Choisir("MenuCourbe"));
    ASSERT_EQ(Graphes().size(), 1);
    ConteneurGraphe* p = Graphes().front();
    CGrapheur* g = p->GetGrapheur();
    auto* schema = dynamic_cast<CSchemaAC*>(&pilote->Schema());
    ASSERT_NE(schema, nullptr);
    const std::string f = schema->GetFrequence()->Notation();
    auto voltmetre = std::dynamic_pointer_cast<CLitteralComplexe>(places[19]->GetLitteral());
    ASSERT_NE(voltmetre, nullptr);
    const std::string v = voltmetre->leModule->Notation();
    auto definir = [&](const char* fMin, const char* fMax) {
        QTimer::singleShot(0, [&, fMin, fMax] {
            auto* d = dynamic_cast<DialogueDefinitionGraphe*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            ASSERT_TRUE(ChoisirNotation(d->ConteneurDefinitionAxeHorizontal, f));
            ASSERT_TRUE(ChoisirNotation(d->ConteneurDefinitionAxeVertical, v));
            QTableWidget* y = d->ConteneurDefinitionAxeVertical->SelecteurLimitesAxe->ListBoxLimites;
            y->item(0, 1)->setText("0");
            y->item(1, 1)->setText("6");
            for (int l = 0; l < 2; ++l)
                y->item(l, 2)->setText(QString::fromStdString(d->ConteneurDefinitionAxeVertical->donneesAxe->unite));
            EXPECT_EQ(Limites(*d, d->ConteneurDefinitionAxeHorizontal, fMin, fMax), "");
        });
        QTest::mouseClick(p->boutonDefinition, Qt::LeftButton, {}, QPoint(12, 12));
        QApplication::processEvents();
    };
    arreter = true;
    const int avant = fenetres;
    definir("10", "1000");
    EXPECT_EQ(fenetres, avant + 1);
    EXPECT_TRUE(appuye);
    EXPECT_TRUE(preparation);
    EXPECT_FALSE(surLeFilDeLaFenetre);
    EXPECT_EQ(p->StaticTextTitre->text().toStdString(), v + " vs " + f);
    EXPECT_TRUE(g->CalculArrete());
    EXPECT_FALSE(g->graphe->ContientDesSeries());
    int mots = 0, courbe = 0;
    Compter(p, mots, courbe);
    EXPECT_GT(mots, 20);
    EXPECT_EQ(courbe, 0);
    testsupport::GarderImage(fenetre->grab(), "graphe_frequence_arret.png");
    EXPECT_TRUE(pilote->LeCircuitEstAllume());
    EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);

    // Defined again without a stop: the curve, behind the waiting window again.
    arreter = false;
    preparation = false;
    definir("10", "500");
    EXPECT_EQ(fenetres, avant + 2);
    EXPECT_TRUE(preparation);
    EXPECT_FALSE(surLeFilDeLaFenetre);
    EXPECT_FALSE(g->CalculArrete());
    ASSERT_TRUE(g->graphe->ContientDesSeries());
    Compter(p, mots, courbe);
    EXPECT_EQ(mots, 0);
    EXPECT_GT(courbe, 100);
    // The ladder by the nodal solve: the source (net 1 against the ground, its phase
    // 0), then six sections of R in series and C to the ground; the last node is net 7.
    auto source = std::dynamic_pointer_cast<CLitteralComplexe>(places[0]->GetLitteral());
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(source->argument->valeur, 0);
    oracle_ac::Reseau reseau;
    reseau.Ajouter({oracle_ac::Type::E, 1, 0, source->leModule->valeur});
    for (int k = 1; k <= 9; ++k) {
        reseau.Ajouter({oracle_ac::Type::R, k, k + 1, places[static_cast<size_t>(2 * k - 1)]->GetLitteral()->valeur});
        reseau.Ajouter({oracle_ac::Type::C, k + 1, 0, places[static_cast<size_t>(2 * k)]->GetLitteral()->valeur});
    }
    int points = 0;
    for (const auto& s : g->graphe->serie)
        for (size_t i = 0; i < s->p.size(); ++i, ++points) {
            reseau.omega = 2 * ConstantesApp::gPi * s->p[i];
            std::vector<oracle_ac::Complexe> tensions, courants;
            ASSERT_TRUE(reseau.Resoudre(tensions, courants));
            const double attendue = std::abs(tensions[10]);
            EXPECT_NEAR(s->y[i], attendue, 1e-9 * attendue) << s->p[i];
        }
    EXPECT_GT(points, 50);
    testsupport::GarderImage(fenetre->grab(), "graphe_frequence.png");
}
