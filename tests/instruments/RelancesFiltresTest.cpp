// The refreshes of the frequency-response instruments that wait: the filter
// description and the Bode plot, through their real panels, while the algebra engine
// serves another client and while a circuit is switched on on the resolution thread.
// A refresh asked for meanwhile touches nothing that the solver writes, and comes
// again by itself once the engine is free or the switching on has ended; the curve it
// then draws is checked against an independent complex evaluation of H.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <cmath>
#include <complex>
#include <functional>
#include <thread>

#include "FenetreHote.h"
#include "FiltresTestSupport.h"
#include "analysis/CSolution.h"
#include "analysis/CSolveurAC.h"
#include "analysis/CStructure.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "instruments/CDescripteurFiltre.h"
#include "instruments/CFractionComplexeNumerique.h"
#include "instruments/CGrapheBode.h"
#include "instruments/CGrapheurBode.h"
#include "instruments/CProprietesFiltre.h"
#include "instruments/ModuleFiltres.h"
#include "instruments/qt/ConteneurDescriptionFiltre.h"
#include "instruments/qt/ConteneurGrapheBode.h"
#include "instruments/qt/ModuleInstrumentsQt.h"
#include "graphs/qt/CCanvasSelecteurRectangle.h"

using namespace filtres_test;
using namespace hote_test;

namespace {

// The application's waiting window as the model sees it: while the thread runs, the
// GUI's event loop turns (timers and repaints), and `pendant` runs first inside it.
class FenetreAttenteEssai : public ModuleCalculSimulateur::IFenetreAttente {
public:
    void Preparer(std::function<void()>) override { fin = false; }
    void SignalerFin() override { fin = true; }
    void Attendre() override {
        if (pendant) pendant();
        while (!fin.load()) {
            QApplication::processEvents();
            QThread::msleep(1);
        }
    }
    std::atomic<bool> fin{false};
    std::function<void()> pendant;
};

// The AC solver, held back on the resolution thread right after it has written the
// filter data (the engine still claimed) until the GUI lets it go.
class SolveurRetenu : public CSolveurAC {
public:
    void SauvegardeDonneesFiltre(CCircuitAC* circuit) override {
        CSolveurAC::SauvegardeDonneesFiltre(circuit);
        while (!liberer.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::atomic<bool> liberer{false};
};

// Turns the event loop for `ms` milliseconds.
void Tourner(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QApplication::processEvents();
        QThread::msleep(1);
    }
}

class RelancesFiltresTest : public FiltreTest {
public:
    void SetUp() override {
        FiltreTest::SetUp();
        ModuleInstrumentsQt::Installer();
    }
    void TearDown() override {
        ModuleCalculSimulateur::InstallerFenetreAttente(nullptr);
        descripteur.reset();
        bode.reset();
        hote.reset();
        CDescripteurFiltre::fabriqueConteneur = nullptr;
        CGrapheurBode::fabriqueConteneurBode = nullptr;
        FiltreTest::TearDown();
    }
    // H = 1 / (1 + jωRC) of the RC low-pass, the source's emf being 1.
    static std::complex<double> HPasseBas(double f, double r, double c) {
        return 1.0 / (1.0 + std::complex<double>(0, 2 * kPi * f * r * c));
    }
    // Pixels of the picture near the colour of the first series.
    static int PixelsDeCourbe(const QImage& image) {
        const platform::Color k = ModuleCouleurs::gCouleurNumero(1);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - k.red) + std::abs(c.green() - k.green) + std::abs(c.blue() - k.blue) < 40) ++n;
            }
        return n;
    }

    std::unique_ptr<FenetreHote> hote;
    std::shared_ptr<CDescripteurFiltre> descripteur;
    std::unique_ptr<CGrapheurBode> bode;
};

} // namespace

TEST_F(RelancesFiltresTest, ADescriptionRetryWaitsForAThreadedSwitchingOnAndThenDescribesItsData) {
    // A four-section RC ladder: enough branches and meshes for the resolution thread.
    D("CSourceTensionSinus", 0, 1, Type::E, 1);
    const int r1 = D("CResistance", 1, 2, Type::R, 1000);
    D("CCondensateur", 2, 0, Type::C, 1e-7);
    D("CResistance", 2, 3, Type::R, 2200);
    D("CCondensateur", 3, 0, Type::C, 4.7e-8);
    D("CResistance", 3, 4, Type::R, 3300);
    D("CCondensateur", 4, 0, Type::C, 2.2e-8);
    D("CResistance", 4, 5, Type::R, 4700);
    D("CCondensateur", 5, 0, Type::C, 1e-8);
    D("CVoltmetreSinus", 0, 5, Type::Voltmetre);
    auto c = Allumer();
    ASSERT_TRUE(c);

    descripteur = std::make_shared<CDescripteurFiltre>(std::static_pointer_cast<CCircuit>(c));
    auto* panneau = dynamic_cast<ConteneurDescriptionFiltre*>(descripteur->NouveauConteneur());
    ASSERT_NE(panneau, nullptr);
    hote = Montrer(panneau);
    descripteur->Actualisation();
    ASSERT_TRUE(descripteur->proprietesFiltre->filtreAnalyse);

    // A new value, and the results cleared for the switching on below. Clearing them
    // yields to the event loop, so it comes before the refresh is owed: the retry must
    // still be pending when the switching on begins.
    const double nouvelleR1 = 1500;
    traces[static_cast<size_t>(r1)].bloc->GetLitteral()->valeur = nouvelleR1;
    oracle.elements[static_cast<size_t>(traces[static_cast<size_t>(r1)].element)].valeur = nouvelleR1;
    c->ValeurNumeriqueModifiee(0);
    simulateur->solution->Reset();
    simulateur->laStructure->Reset();
    // Refreshed while another client holds the engine: the refresh is owed.
    ASSERT_TRUE(ModuleExpAlg::DebutUtilisationCExpAlg(c->Litteraux(), false));
    descripteur->Actualisation();
    ASSERT_TRUE(ModuleFiltres::gAnalyseEnAttente(*c));
    ModuleExpAlg::FinUtilisationCExpAlg();

    // The circuit is switched on again at once, on the resolution thread, whose solver
    // stops right after writing the new filter data; the retry falls due meanwhile.
    auto solveur = std::make_shared<SolveurRetenu>();
    simulateur->solveur = solveur;
    auto fenetre = std::make_shared<FenetreAttenteEssai>();
    ModuleCalculSimulateur::InstallerFenetreAttente(fenetre);
    const auto documentAvant = descripteur->DocumentAffiche();
    const auto proprietesAvant = descripteur->proprietesFiltre;
    bool enTache = false;
    bool changePendant = true;
    fenetre->pendant = [&] {
        enTache = ModuleCalculSimulateur::ThreadCalcul() != nullptr;
        // Several retry periods, the solver holding the engine after its writes.
        Tourner(700);
        changePendant = descripteur->DocumentAffiche() != documentAvant ||
                        descripteur->proprietesFiltre != proprietesAvant;
        solveur->liberer = true;
    };
    simulateur->ResolutionCircuit();
    EXPECT_TRUE(enTache);
    EXPECT_FALSE(changePendant) << "the description was refreshed while the circuit was being switched on";
    ASSERT_TRUE(c->EstEnFonctionnement()) << c->MessageErreurResolution();

    // Nothing else asks for a refresh: the retry describes the new data by itself.
    QElapsedTimer t;
    t.start();
    while (descripteur->DocumentAffiche() == documentAvant && t.elapsed() < 3000) Tourner(10);
    ASSERT_NE(descripteur->DocumentAffiche(), documentAvant);
    auto p = descripteur->proprietesFiltre;
    ASSERT_TRUE(p->filtreAnalyse);
    EXPECT_FALSE(ModuleFiltres::gAnalyseEnAttente(*c));
    ASSERT_TRUE(p->fonctionTransfertNumerique);
    for (double f : {10.0, 300.0, 1000.0, 5000.0, 40000.0}) {
        p->fonctionTransfertNumerique->ApplicationNumerique(f);
        const double attendu = std::abs(HOracle(2 * kPi * f));
        EXPECT_NEAR(p->fonctionTransfertNumerique->valeurModule, attendu, 1e-9 * std::max(1.0, attendu)) << f;
    }
}

TEST_F(RelancesFiltresTest, ABodePlotThatFoundTheEngineBusyDrawsItsCurveOnceTheEngineIsFree) {
    const double R = 1000, C = 1e-7;
    DessinerPasseBasRC(R, C);
    auto c = Allumer();
    ASSERT_TRUE(c);

    bode = std::make_unique<CGrapheurBode>(simulateur.get());
    auto* panneau = dynamic_cast<ConteneurGrapheBode*>(bode->NouveauConteneur());
    ASSERT_NE(panneau, nullptr);
    hote = Montrer(panneau);
    panneau->FinInstallation();
    ASSERT_TRUE(bode->graphe);
    auto image = [&] { return panneau->CanvasGrapheBode->grab().toImage(); };

    // The engine claimed elsewhere at refresh time: the axes alone.
    ASSERT_TRUE(ModuleExpAlg::DebutUtilisationCExpAlg(c->Litteraux(), false));
    bode->Actualisation();
    QApplication::processEvents();
    EXPECT_FALSE(bode->graphe->ContientDesSeries());
    EXPECT_EQ(PixelsDeCourbe(image()), 0);
    EXPECT_TRUE(bode->NotationsTensionsEntreeSortie().empty());
    // Still claimed when the retry falls due: still no curve.
    Tourner(300);
    EXPECT_FALSE(bode->graphe->ContientDesSeries());
    ModuleExpAlg::FinUtilisationCExpAlg();

    // Released: the retry draws the curve with no other refresh.
    QElapsedTimer t;
    t.start();
    while (!bode->graphe->ContientDesSeries() && t.elapsed() < 3000) Tourner(10);
    ASSERT_TRUE(bode->graphe->ContientDesSeries());
    Tourner(50);
    EXPECT_GT(PixelsDeCourbe(image()), 50);
    EXPECT_EQ(bode->NotationsTensionsEntreeSortie().size(), 2u);
    EXPECT_EQ(bode->GetTypeGraphe(), 1);
    int points = 0;
    for (const auto& s : bode->Graphe()->serie) {
        for (size_t i = 0; i < s->x.size(); ++i) {
            const double f = std::pow(10.0, s->x[i]);
            const double g = 20 * std::log10(std::abs(HPasseBas(f, R, C)));
            EXPECT_NEAR(s->y[i], g, 1e-9 * std::max(1.0, std::fabs(g))) << f;
            ++points;
        }
    }
    EXPECT_GT(points, 20);
    // The limits were chosen from the filter: the decades around fc = 1 / (2πRC).
    const double q = std::log10(1 / (2 * kPi * R * C));
    EXPECT_DOUBLE_EQ(bode->Graphe()->axeHorizontal->GetValeurMinimum(), std::floor(q) - 2);
    EXPECT_DOUBLE_EQ(bode->Graphe()->axeHorizontal->GetValeurMaximum(), std::ceil(q) + 2);
}
