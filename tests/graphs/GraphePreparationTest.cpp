// The preparation of a long graph computation (the forms of what its points read,
// made by its first point) on an AC ladder read on several nodes, against the
// frequency: it runs on the resolution thread, inside the computation's stop; a stop
// there leaves no curve and says so, an allocation refused there leaves no curve and
// tells the memory message; either way the swept value, the reading and the engine are
// as they were, and the next refresh draws the whole curve again.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "GraphesTestSupport.h"
#include "PanneauGrapheEspion.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralFrequence.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuit.h"
#include "analysis/CPointsDeBalayage.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolveur.h"
#include "analysis/EchelleGrande.h"
#include "circuit/CBloc.h"
#include "circuit/CSchemaAC.h"
#include "common/NouveauRefusable.h"
#include "common/PiloteEspion.h"
#include "graphs/CDonneesAxe.h"
#include "graphs/CGrapheur.h"
#include "platform/Thread.h"

namespace {

// A six-section AC ladder, a voltmeter on its last node and on four nodes inside, the
// graph of the last node's rms voltage against the frequency, every computation on the
// resolution thread.
class GraphePreparation : public graphes_test::GraphesTest {
protected:
    void SetUp() override {
        graphes_test::GraphesTest::SetUp();
        CGrapheur::termesCalculEnTache = 0;
        schema = std::make_shared<CSchemaAC>();
        const auto places = echelle_grande::Echelle(*schema, 9, true, {2, 4, 6, 8});
        simulateur = std::make_shared<CSimulateur>(schema, 1);
        simulateur->NouveauRegime(1, schema);
        simulateur->ResolutionCircuit();
        ASSERT_TRUE(Circuit()->EstEnFonctionnement());
        CGrapheur::fabriqueConteneur = [this](CGrapheur&) { return &panneau; };
        grapheur = std::make_shared<CGrapheur>(simulateur);
        grapheur->NouveauConteneur();
        grapheur->CreationGraphe(600, 400, 24);
        frequence = std::dynamic_pointer_cast<CLitteralFrequence>(Solution(schema->GetFrequence()->Notation()));
        ASSERT_NE(frequence, nullptr);
        lecture = graphes_test::Module(Solution(places[19]->GetLitteral()->Notation()));
        f0 = frequence->valeur();
        u0 = lecture->valeur;
        CDonneesAxe x = graphes_test::Axe(frequence, ModuleCourbes::Horizontal, 10, 100000);
        CDonneesAxe y = graphes_test::Axe(lecture, ModuleCourbes::Vertical, 0, 6);
        CDonneesAxe p = graphes_test::Axe(nullptr, ModuleCourbes::Parametre, 0, 0);
        ASSERT_TRUE(grapheur->DefinitionGraphe(x, y, p)) << grapheur->RaisonRefus();
        ASSERT_TRUE(grapheur->CalculEnTache());
        reference = Courbe();
        ASSERT_GT(reference.size(), 50u);
    }
    void TearDown() override {
        platform::SetUserCancelledHook(nullptr);
        nouveau_refusable::Desarmer();
        CGrapheur::fabriqueConteneur = nullptr;
        CGrapheur::termesCalculEnTache = termesEnTache;
    }
    std::shared_ptr<CCircuit> Circuit() const { return simulateur->GetCircuit(); }
    std::shared_ptr<CLitteral> Solution(const std::string& n) const { return Circuit()->Litteraux()->GetLitteral(n); }
    std::vector<std::pair<double, double>> Courbe() const {
        std::vector<std::pair<double, double>> c;
        for (const auto& s : grapheur->graphe->serie)
            for (size_t i = 0; i < s->p.size(); ++i) c.emplace_back(s->p[i], s->y[i]);
        return c;
    }
    void CommeAvant() {
        EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
        EXPECT_TRUE(Circuit()->EstEnFonctionnement());
        EXPECT_EQ(frequence->valeur(), f0);
        EXPECT_EQ(lecture->valeur, u0);
    }
    void RafraichissementComplet() {
        grapheur->Actualisation();
        EXPECT_FALSE(grapheur->CalculArrete());
        EXPECT_TRUE(grapheur->EchecCalcul().empty());
        EXPECT_EQ(Courbe(), reference);
        CommeAvant();
    }
    // The stop's looks that come while a point's needs are made, counted (`avant`
    // beforehand) on the thread that makes them, and whether that is the test's.
    struct Regards {
        std::atomic<int> preparation{0};
        std::atomic<bool> surCeFil{false};
    };
    void Compter(Regards& r, const std::thread::id& test) {
        if (!CPointsDeBalayage::EnPreparation()) return;
        ++r.preparation;
        if (std::this_thread::get_id() == test) r.surCeFil = true;
    }

    std::shared_ptr<CSchemaAC> schema;
    std::shared_ptr<CSimulateur> simulateur;
    graphes_test::PanneauGrapheEspion panneau;
    std::shared_ptr<CGrapheur> grapheur;
    std::shared_ptr<CLitteralFrequence> frequence;
    std::shared_ptr<CLitteral> lecture;
    double f0 = 0, u0 = 0;
    std::vector<std::pair<double, double>> reference;
    int64_t termesEnTache = CGrapheur::termesCalculEnTache;
};

} // namespace

// The user's stop at the first look, then at each later look made while the
// preparation runs (one by one, until a computation prepares past its stop): each ends
// the computation stopped, nothing drawn; the preparation's looks are those of the
// resolution thread.
TEST_F(GraphePreparation, AStopDuringThePreparationLeavesNoCurve) {
    const auto test = std::this_thread::get_id();
    int arrets = 0;
    for (int arret = 1;; ++arret) {
        SCOPED_TRACE("stop at the preparation's look " + std::to_string(arret));
        Regards regards;
        platform::SetUserCancelledHook([&] {
            Compter(regards, test);
            return regards.preparation >= arret;
        });
        grapheur->Actualisation();
        platform::SetUserCancelledHook(nullptr);
        EXPECT_FALSE(regards.surCeFil);
        CommeAvant();
        if (regards.preparation < arret) {
            // The preparation ended before its stop: the computation went on to the end.
            EXPECT_EQ(Courbe(), reference);
            break;
        }
        ++arrets;
        EXPECT_TRUE(grapheur->CalculArrete());
        EXPECT_FALSE(grapheur->graphe->ContientDesSeries());
        EXPECT_TRUE(grapheur->EchecCalcul().empty());
        EXPECT_EQ(grapheur->GetDonneesAxe(ModuleCourbes::Vertical)->notation, lecture->Notation());
        RafraichissementComplet();
    }
    EXPECT_GT(arrets, 2);
}

// One allocation refused after a growing number of others, counted from the first look
// of the preparation, on the thread that prepares: the whole curve, or none and the
// memory message in the message panel; the next refresh draws the whole curve and takes
// the message back.
TEST_F(GraphePreparation, AnAllocationRefusedDuringThePreparationTellsTheMemoryMessage) {
    const auto test = std::this_thread::get_id();
    int echecs = 0;
    for (long avant = 0;; avant = avant * 2 + 1) {
        SCOPED_TRACE("allocations before the failure " + std::to_string(avant));
        testsupport::PiloteInstalle pilote;
        Regards regards;
        std::atomic<bool> arme{false};
        platform::SetUserCancelledHook([&] {
            Compter(regards, test);
            if (regards.preparation > 0 && !arme) {
                arme = true;
                nouveau_refusable::Armer(avant);
            }
            return false;
        });
        grapheur->Actualisation();
        platform::SetUserCancelledHook(nullptr);
        ASSERT_TRUE(arme);
        EXPECT_FALSE(regards.surCeFil);
        CommeAvant();
        if (!nouveau_refusable::Refusee()) {
            EXPECT_EQ(Courbe(), reference);
            break;
        }
        if (grapheur->graphe->ContientDesSeries()) {
            EXPECT_EQ(Courbe(), reference);
            continue;
        }
        ++echecs;
        EXPECT_EQ(grapheur->EchecCalcul(), CSolveur::kMemoireInsuffisante);
        EXPECT_EQ(pilote.pilote.messages, std::vector<std::string>{CSolveur::kMemoireInsuffisante});
        EXPECT_FALSE(grapheur->CalculArrete());
        RafraichissementComplet();
        EXPECT_EQ(pilote.pilote.retires, std::vector<std::string>{CSolveur::kMemoireInsuffisante});
    }
    EXPECT_GT(echecs, 5);
}
