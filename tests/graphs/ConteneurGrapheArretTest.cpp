// The graph panel while its computation runs on the resolution thread behind the
// waiting window: the Stop of the window ends the computation, the panel shows the
// graph without a curve and says the computation was stopped; the next refresh draws
// the whole curve and the words go.
#include <QApplication>
#include <QColor>
#include <QImage>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "PanneauGrapheTestSupport.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "common/ImagesEssai.h"
#include "graphs/CDonneesAxe.h"
#include "graphs/qt/CCanvasSelecteurRectangle.h"
#include "platform/Picture.h"
#include "platform/Thread.h"
#include "platform/qt/QtGraphics.h"

using graphes_test::PanneauGrapheTest;

namespace {

// The waiting window as the program shows it, without the widget: its Stop is pressed
// once the computation is under way when `appuyer` says so; it waits, the events
// running, until the thread has signalled its end.
class FenetreAttenteEssai : public ModuleCalculSimulateur::IFenetreAttente {
public:
    void Preparer(std::function<void()> a) override {
        arret = std::move(a);
        fin = false;
        ++preparations;
    }
    void SignalerFin() override { fin = true; }
    void Attendre() override {
        if (appuyer) {
            arret();
            appuye = true;
        }
        while (!fin) {
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    std::function<void()> arret;
    std::atomic<bool> fin{false};
    std::atomic<bool> appuye{false};
    bool appuyer = false;
    int preparations = 0;
};

class PanneauGrapheArret : public PanneauGrapheTest {
protected:
    void SetUp() override {
        PanneauGrapheTest::SetUp();
        fenetre = std::make_shared<FenetreAttenteEssai>();
        ModuleCalculSimulateur::InstallerFenetreAttente(fenetre);
        CGrapheur::termesCalculEnTache = 0;
    }
    void TearDown() override {
        platform::SetUserCancelledHook(nullptr);
        ModuleCalculSimulateur::InstallerFenetreAttente(nullptr);
        CGrapheur::termesCalculEnTache = termesEnTache;
        PanneauGrapheTest::TearDown();
    }
    // The pixels of the graph canvas as shown that are neither white, grey nor black:
    // those of the band where the words are written, and the others (the curves, which
    // stay below 1 V of the 10 V shown, far under that band).
    void Compter(ConteneurGraphe* p, int& mots, int& couleurs) {
        const QImage image = p->CanvasGraphe->grab().toImage();
        mots = couleurs = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                const int ecart = std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
                if (ecart <= 60) continue;
                if (y < 60) ++mots;
                else ++couleurs;
            }
    }
    std::shared_ptr<FenetreAttenteEssai> fenetre;
    int64_t termesEnTache = CGrapheur::termesCalculEnTache;
};

} // namespace

TEST_F(PanneauGrapheArret, StopInTheWaitingWindowLeavesNoCurveAndSaysSo) {
    ConteneurGraphe* p = Ouvrir();
    auto r1 = circuit->r1->GetLitteral(), v = circuit->voltmetre->GetLitteral();
    CDonneesAxe x = graphes_test::Axe(r1, ModuleCourbes::Horizontal, 100, 30000);
    CDonneesAxe y = graphes_test::Axe(v, ModuleCourbes::Vertical, 0, 10);
    CDonneesAxe a = graphes_test::Axe(nullptr, ModuleCourbes::Parametre, 0, 0);
    ASSERT_TRUE(grapheur->DefinitionGraphe(x, y, a)) << grapheur->RaisonRefus();
    QApplication::processEvents();
    EXPECT_EQ(fenetre->preparations, 1);
    EXPECT_TRUE(grapheur->CalculEnTache());
    int mots = 0, couleurs = 0;
    Compter(p, mots, couleurs);
    EXPECT_EQ(mots, 0);
    EXPECT_GT(couleurs, 100);

    // The computation holds at its first look at the stop until Stop is pressed.
    fenetre->appuyer = true;
    platform::SetUserCancelledHook([this] {
        while (!fenetre->appuye) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return false;
    });
    grapheur->Actualisation();
    platform::SetUserCancelledHook(nullptr);
    QApplication::processEvents();
    EXPECT_EQ(fenetre->preparations, 2);
    EXPECT_TRUE(grapheur->CalculArrete());
    EXPECT_FALSE(grapheur->graphe->ContientDesSeries());
    EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
    EXPECT_NE(p->StaticTextTitre->text().toStdString(), ConteneurGraphe::kTitreCalcul);
    Compter(p, mots, couleurs);
    EXPECT_GT(mots, 20);
    EXPECT_EQ(couleurs, 0);
    testsupport::GarderImage(p->grab(), "graphe_panneau_arrete.png");

    // The next refresh computes again: the curve, without the words.
    fenetre->appuyer = false;
    grapheur->Actualisation();
    QApplication::processEvents();
    EXPECT_FALSE(grapheur->CalculArrete());
    EXPECT_TRUE(grapheur->graphe->ContientDesSeries());
    Compter(p, mots, couleurs);
    EXPECT_EQ(mots, 0);
    EXPECT_GT(couleurs, 100);
    testsupport::GarderImage(p->grab(), "graphe_panneau_recalcule.png");
}
