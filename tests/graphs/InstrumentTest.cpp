// The graph instrument: notation lists, definitions and their checks, refreshes, the
// computation run's bracket (values restored, engine busy), view services.
#include <QCoreApplication>

#include <chrono>
#include <thread>

#include "CircuitsGraphes.h"
#include "GraphesTestSupport.h"
#include "PanneauGrapheEspion.h"
#include "algebra/CListeLitteraux.h"
#include "circuit/CComposant.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuit.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "common/PiloteEspion.h"
#include "core/CPreferencesZandrup.h"
#include "geometry/CPosition.h"
#include "geometry/CRectangle.h"
#include "graphs/CGrandeurCalibree.h"
#include "graphs/CGrapheur.h"
#include "platform/Beep.h"
#include "platform/Cede.h"
#include "platform/Picture.h"

using graphes_test::DiviseurDiode;
using graphes_test::PanneauGrapheEspion;

namespace {

class Instrument : public graphes_test::GraphesTest {
protected:
    void SetUp() override {
        GraphesTest::SetUp();
        platform::SetBeepHook([this] { ++bips; });
        CGrapheur::fabriqueConteneur = [this](CGrapheur&) { return &panneau; };
    }
    void TearDown() override {
        platform::SetBeepHook(nullptr);
        CGrapheur::fabriqueConteneur = nullptr;
    }
    std::shared_ptr<CGrapheur> Ouvrir(DiviseurDiode& c) {
        auto g = std::make_shared<CGrapheur>(c.simulateur);
        g->NouveauConteneur();
        g->CreationGraphe(480, 320, 20);
        return g;
    }
    int bips = 0;
    PanneauGrapheEspion panneau;
};

} // namespace

TEST_F(Instrument, ListsAndDefinitionsByNotation) {
    DiviseurDiode c;
    ASSERT_TRUE(c.simulateur->GetCircuit()->EstEnFonctionnement());
    auto g = Ouvrir(c);
    EXPECT_EQ(g->GetClassID(), "CGrapheur");
    EXPECT_TRUE(g->EstUnInstrumentDeMesure());
    ASSERT_TRUE(g->imageGraphe);
    EXPECT_EQ(g->imageGraphe->Width(), 480);
    EXPECT_EQ(panneau.appels.back(), "SetImages");
    const auto xy = g->NotationsXYUtilisables();
    const auto par = g->NotationsParametreUtilisables();
    EXPECT_TRUE(std::is_sorted(xy.begin(), xy.end(), [](auto& a, auto& b) { return platform::TexteCompare(a, b) < 0; }));
    for (const auto& n : par) EXPECT_NE(std::find(xy.begin(), xy.end(), n), xy.end()) << n;
    EXPECT_NE(std::find(par.begin(), par.end(), c.N(c.r1)), par.end());
    EXPECT_EQ(std::find(par.begin(), par.end(), c.N(c.voltmetre)), par.end());

    // A merely plottable notation on the parameter axis, or an unknown one: a beep
    // and the reason, nothing changes.
    testsupport::PiloteInstalle pilote;
    g->DefinirNotationAxe(c.N(c.voltmetre), ModuleCourbes::Parametre);
    EXPECT_EQ(bips, 1);
    EXPECT_EQ(pilote.pilote.messages.size(), 1u);
    g->DefinirNotationAxe("Zz9", ModuleCourbes::Horizontal);
    EXPECT_EQ(bips, 2);
    EXPECT_EQ(g->GetNotationsAxes(), (std::vector<std::string>{"", "", ""}));
    g->DefinirNotationAxe("", ModuleCourbes::Horizontal);
    EXPECT_EQ(bips, 2);
    // Accepted ones: the graph is computed when both axes are defined.
    g->DefinirNotationAxe(c.N(c.r1), ModuleCourbes::Horizontal);
    EXPECT_FALSE(g->graphe->ContientDesSeries());
    g->DefinirNotationAxe(c.N(c.voltmetre), ModuleCourbes::Vertical);
    EXPECT_TRUE(g->GrapheDefini());
    EXPECT_FALSE(g->GrapheParametre());
    EXPECT_TRUE(g->graphe->ContientDesSeries());
    EXPECT_NE(std::find(panneau.appels.begin(), panneau.appels.end(), "DebutCalculsGraphe"), panneau.appels.end());
    EXPECT_EQ(panneau.appels.back(), "GrapheModifie");
    // The diode conducts up to the default limit of R1; further on it blocks: two
    // states, and the legend is worth showing.
    EXPECT_EQ(g->graphe->serie.size(), 1u);
    EXPECT_TRUE(g->LegendeDefinie());
    CDonneesAxe limites;
    limites.typeAxe = ModuleCourbes::Horizontal;
    limites.valeurMinimum = 100;
    limites.valeurMaximum = 30000;
    g->ChangementLimitesAxe(limites);
    EXPECT_EQ(g->graphe->serie.size(), 2u);
    EXPECT_EQ(g->legendeGraphe->legende2D->Count(), 3);
    // Quantity kinds and units for the dialog.
    auto kinds = g->GrandeursDesNotationsXY();
    auto units = g->UnitesDesNotationsXY();
    EXPECT_EQ(kinds.Count(), static_cast<int>(xy.size()));
    EXPECT_EQ(units.Value(c.N(c.voltmetre)), "V");
}

TEST_F(Instrument, DefinitionRecordsAreCheckedBeforeAnythingChanges) {
    DiviseurDiode c;
    auto g = Ouvrir(c);
    testsupport::PiloteInstalle pilote;
    auto rec = [&](const std::string& n, int32_t type, double a, double b) {
        CDonneesAxe d;
        d.typeAxe = type;
        d.notation = n;
        auto l = c.schema->GetLitteralDeNotation(n);
        if (l) {
            d.grandeur = l->grandeur;
            d.unite = l->unite;
        }
        d.valeurMinimum = a;
        d.valeurMaximum = b;
        return d;
    };
    auto x = rec(c.N(c.r1), ModuleCourbes::Horizontal, 100, 30000);
    auto y = rec(c.N(c.voltmetre), ModuleCourbes::Vertical, -5, -5);
    auto p = rec("", ModuleCourbes::Parametre, 3, 4);
    EXPECT_FALSE(g->DefinitionGraphe(x, y, p));
    EXPECT_EQ(bips, 1);
    EXPECT_FALSE(g->RaisonRefus().empty());
    EXPECT_EQ(pilote.pilote.messages.back(), g->RaisonRefus());
    EXPECT_EQ(g->GetNotationsAxes()[0], "");
    // The symmetric limit rule.
    y = rec(c.N(c.voltmetre), ModuleCourbes::Vertical, -10, -9.95);
    EXPECT_FALSE(g->DefinitionGraphe(x, y, p));
    y = rec(c.N(c.voltmetre), ModuleCourbes::Vertical, 0, 12);
    auto mauvaiseUnite = y;
    mauvaiseUnite.unite = "A";
    EXPECT_FALSE(g->DefinitionGraphe(x, mauvaiseUnite, p));
    EXPECT_TRUE(g->DefinitionGraphe(x, y, p));
    EXPECT_EQ(p.valeurMinimum, 0);  // the empty record was cleared
    EXPECT_TRUE(g->RaisonRefus().empty());
    EXPECT_EQ(g->GetNotationsAxes()[1], c.N(c.voltmetre));
    EXPECT_EQ(g->GetDonneesAxe(ModuleCourbes::Horizontal)->valeurMaximum, 30000);
    EXPECT_EQ(g->graphe->serie.size(), 2u);
}

TEST_F(Instrument, TheRunRestoresValuesAndWaitsForABusyEngine) {
    DiviseurDiode c;
    auto g = Ouvrir(c);
    g->DefinirNotationAxe(c.N(c.r1), ModuleCourbes::Horizontal);
    g->DefinirNotationAxe(c.N(c.voltmetre), ModuleCourbes::Vertical);
    auto circuit = c.simulateur->GetCircuit();
    auto lr1 = circuit->Litteraux()->GetLitteral(c.N(c.r1));
    const double v0 = circuit->Litteraux()->GetLitteral(c.N(c.voltmetre))->valeur;
    EXPECT_EQ(lr1->valeur, 1000);
    // The operating point is that of the restored values.
    EXPECT_EQ(circuit->Litteraux()->GetLitteral(c.N(c.voltmetre))->valeur, v0);
    // The engine held by another computation: no silent empty graph.
    {
        ModuleExpAlg::UtilisationCExpAlg autre(std::make_shared<CListeLitteraux>(0));
        ASSERT_TRUE(autre.Acquise());
        g->Actualisation();
        EXPECT_TRUE(g->CalculReporte());
        EXPECT_FALSE(g->graphe->ContientDesSeries());
        EXPECT_EQ(lr1->valeur, 1000);
        // The picture says so.
        int rouges = 0;
        for (int yy = 0; yy < 60; ++yy)
            for (int xx = 0; xx < g->imageGraphe->Width(); ++xx)
                if (g->imageGraphe->Pixel(xx, yy).red > 120 && g->imageGraphe->Pixel(xx, yy).green < 60) ++rouges;
        EXPECT_GT(rouges, 20);
    }
    // Once the engine is free the graph is computed again.
    g->Actualisation();
    EXPECT_FALSE(g->CalculReporte());
    EXPECT_TRUE(g->graphe->ContientDesSeries());
    // The switched-off circuit drops the series.
    c.simulateur->StructureModifiee(false);
    g->Actualisation();
    EXPECT_FALSE(g->graphe->ContientDesSeries());
    EXPECT_EQ(g->legendeGraphe, nullptr);
}

// A postponed computation asks again by itself once the engine is free, but never
// while a switching on (or another model operation) is under way: the timers turn in
// its wait while the circuit is being written. It runs once that has ended.
TEST_F(Instrument, APostponedComputationWaitsForTheSwitchingOnToEnd) {
    DiviseurDiode c;
    auto g = Ouvrir(c);
    g->DefinirNotationAxe(c.N(c.r1), ModuleCourbes::Horizontal);
    g->DefinirNotationAxe(c.N(c.voltmetre), ModuleCourbes::Vertical);
    auto tourner = [](int ms) {
        const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < fin) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    {
        ModuleExpAlg::UtilisationCExpAlg autre(std::make_shared<CListeLitteraux>(0));
        ASSERT_TRUE(autre.Acquise());
        g->Actualisation();
        ASSERT_TRUE(g->CalculReporte());
    }
    ModuleCalculSimulateur::DebutResolution();
    panneau.appels.clear();
    tourner(700);
    const bool calculePendant = g->graphe->ContientDesSeries();
    const auto appelsPendant = panneau.appels;
    ModuleCalculSimulateur::FinResolution();
    EXPECT_FALSE(calculePendant);
    EXPECT_TRUE(appelsPendant.empty());
    EXPECT_TRUE(g->CalculReporte());
    // The switching on over, the retry computes the graph.
    for (int i = 0; i < 300 && !g->graphe->ContientDesSeries(); ++i) tourner(10);
    EXPECT_TRUE(g->graphe->ContientDesSeries());
    EXPECT_FALSE(g->CalculReporte());
}

TEST_F(Instrument, ViewServices) {
    DiviseurDiode c;
    auto g = Ouvrir(c);
    g->DefinirNotationAxe(c.N(c.r1), ModuleCourbes::Horizontal);
    g->DefinirNotationAxe(c.N(c.voltmetre), ModuleCourbes::Vertical);
    auto o = g->graphe->PositionOrigine();
    auto graphe = g->graphe->RectanglesDeSelection();
    auto image = g->RectanglesDeSelectionGraphe();
    ASSERT_EQ(image.size(), 4u);
    // Graph pixels are picture pixels less the origin (the graph's rectangles are
    // made anew at each call, from the same labels).
    for (size_t k = 0; k < image.size(); ++k) {
        EXPECT_EQ(image[k]->gauche(), graphe[k]->gauche() + o->i);
        EXPECT_EQ(image[k]->haut(), graphe[k]->haut() + o->j);
        EXPECT_EQ(image[k]->reference, graphe[k]->reference);
    }
    EXPECT_EQ(g->RectangleEtiquetteEchelle(ModuleCourbes::Parametre), nullptr);
    // A calibre change recomputes.
    auto q = g->CalibreAxe(ModuleCourbes::Vertical);
    ASSERT_TRUE(q);
    q->calibre = CGrandeurCalibree::GetCalibreNumero(q->numeroCalibre + 1);
    panneau.appels.clear();
    g->ChangementCalibreAxe(ModuleCourbes::Vertical, *q);
    EXPECT_EQ(panneau.appels.back(), "GrapheModifie");
    // Drags: nothing without a move until the release, which recomputes.
    const double xmin = g->graphe->axeHorizontal->valeurMinimum;
    g->DeplacementPositionOrigine(0, 0, false);
    EXPECT_EQ(g->graphe->axeHorizontal->valeurMinimum, xmin);
    g->DeplacementPositionOrigine(-20, 0, true);
    EXPECT_GT(g->graphe->axeHorizontal->valeurMinimum, xmin);
    EXPECT_TRUE(g->graphe->ContientDesSeries());
    // Resizes remake the pictures only while the panel is shown.
    g->ChangementDimensions(600, 400, 20);
    EXPECT_EQ(g->imageGraphe->Width(), 600);
    panneau.affiche = false;
    g->ChangementDimensions(300, 200, 20);
    EXPECT_EQ(g->imageGraphe->Width(), 600);
    EXPECT_EQ(g->graphe->fond->largeur(), 300);
    // Coordinates under a pixel.
    EXPECT_NE(g->TexteCoordonneesDuPixelDansImage(*g->graphe->PositionOrigine()).find(" = "), std::string::npos);
    // Preferences.
    panneau.affiche = true;
    App::preferences->SetQuadrillageGraphe(false);
    g->AppliquerPreference("quadrillageGraphe");
    EXPECT_TRUE(g->graphe->quadrillage->invisible());
    EXPECT_EQ(panneau.appels.back(), "Redessiner");
    g->AppliquerPreference("anglesAffichesEnDegre");  // no angle axis: nothing
    EXPECT_EQ(panneau.appels.back(), "Redessiner");
    // Renames.
    const auto avant = c.N(c.r1);
    g->NotationModifiee(avant, "Rx");
    EXPECT_EQ(g->GetNotationsAxes()[0], "Rx");
    const auto xy = g->NotationsXYUtilisables();
    EXPECT_NE(std::find(xy.begin(), xy.end(), "Rx"), xy.end());
}

// A value changed while the sweep runs (here by a handler of the event loop, as a
// user's edit would be) is not overwritten by the restore step; the swept value is.
TEST_F(Instrument, TheRestoreStepKeepsAValueChangedDuringTheSweep) {
    DiviseurDiode c;
    auto g = Ouvrir(c);
    g->DefinirNotationAxe(c.N(c.r1), ModuleCourbes::Horizontal);
    g->DefinirNotationAxe(c.N(c.voltmetre), ModuleCourbes::Vertical);
    auto circuit = c.simulateur->GetCircuit();
    auto le = circuit->Litteraux()->GetLitteral(c.N(c.source));
    auto lr1 = circuit->Litteraux()->GetLitteral(c.N(c.r1));
    ASSERT_EQ(le->valeur, 10);
    int appels = 0;
    bool saisieExclue = false;
    platform::SetCedeHook([&] {
        ++appels;
        saisieExclue = platform::UserInputExcluded();
        le->valeur = 12;
    });
    // The first yield after 50 ms is the sweep's first.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    g->Actualisation();
    platform::SetCedeHook(nullptr);
    ASSERT_GE(appels, 1);
    EXPECT_TRUE(saisieExclue);
    EXPECT_FALSE(platform::UserInputExcluded());
    EXPECT_EQ(le->valeur, 12);
    EXPECT_EQ(lr1->valeur, 1000);
}

TEST_F(Instrument, DefinitionRefreshAndComponentRenames) {
    DiviseurDiode c;
    auto g = Ouvrir(c);
    EXPECT_FALSE(g->ActualisationDefinitionGraphe());
    g->DefinirNotationAxe(c.N(c.r1), ModuleCourbes::Horizontal);
    g->DefinirNotationAxe(c.N(c.voltmetre), ModuleCourbes::Vertical);
    // Without a graph nothing is refreshed.
    CGrapheur sans(c.simulateur);
    EXPECT_FALSE(sans.ActualisationDefinitionGraphe());
    sans.Actualisation();
    // A component's new name rebuilds the legend; the panel gets one only when it
    // shows a legend that fits.
    CDonneesAxe limites;
    limites.typeAxe = ModuleCourbes::Horizontal;
    limites.valeurMinimum = 100;
    limites.valeurMaximum = 30000;
    g->ChangementLimitesAxe(limites);
    auto avant = g->legendeGraphe;
    const std::string nom = std::dynamic_pointer_cast<CComposant>(c.diode)->GetNom();
    ASSERT_TRUE(c.simulateur->GetCircuit()->EstUnNomDeComposant(nom));
    panneau.appels.clear();
    g->NotationModifiee("ancien", nom);
    EXPECT_NE(g->legendeGraphe, avant);
    EXPECT_EQ(panneau.appels, (std::vector<std::string>{"LegendeModifiee"}));
    panneau.legendeAffichee = false;
    panneau.appels.clear();
    g->NotationModifiee("ancien", nom);
    EXPECT_TRUE(panneau.appels.empty());
}

// Axes too short to be graduated: no scale, no series, and no division by zero in
// the conversions, pans and drags.
TEST_F(Instrument, AGraphTooSmallForItsAxesDrawsNoSeries) {
    DiviseurDiode c;
    auto g = std::make_shared<CGrapheur>(c.simulateur);
    g->NouveauConteneur();
    g->CreationGraphe(100, 60, 20);
    g->DefinirNotationAxe(c.N(c.r1), ModuleCourbes::Horizontal);
    g->DefinirNotationAxe(c.N(c.voltmetre), ModuleCourbes::Vertical);
    EXPECT_TRUE(g->GrapheDefini());
    EXPECT_EQ(g->graphe->GetEchelles()[0], 0);
    EXPECT_FALSE(g->graphe->ContientDesSeries());
    EXPECT_EQ(g->PixelImageToPointGraphe(CPosition(5, 5)), nullptr);
    g->DeplacementPositionOrigine(5, 5, true);
    EXPECT_EQ(g->graphe->axeHorizontal->valeurMinimum, 0);
    // Grown again, the graph computes its series.
    g->ChangementDimensions(480, 320, 20);
    g->Actualisation();
    EXPECT_TRUE(g->graphe->ContientDesSeries());
}
