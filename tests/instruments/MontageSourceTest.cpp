// The test source's placement beside the circuit and its straps to the poles, and the
// model resolution on the resolution thread: the waiting window's road, and a stop
// that ends the calculation without a model, the engine released.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "DipoleTestSupport.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "circuit/CComposant.h"
#include "circuit/CSchema.h"
#include "circuit/CSegment.h"
#include "circuit/CStrap.h"
#include "core/CAssertion.h"
#include "geometry/CPosition.h"
#include "platform/Thread.h"
#include "geometry/CRectangle.h"
#include "instruments/CModeleBipolaire.h"
#include "instruments/CModeliseurDipole.h"
#include "instruments/CMonteur.h"
#include "instruments/CRouteur.h"

using namespace dipole_test;

namespace {

class MontageSource : public ::testing::Test {
public:
    void SetUp() override {
        Initialiser();
        schema = std::make_shared<CSchema>();
    }
    std::shared_ptr<CComposant> Source() {
        return std::dynamic_pointer_cast<CComposant>(schema->NouvelElementSchema("CSourceCourant"));
    }
    // A resistor whose own frame starts at the given top-left corner.
    void ResistanceEn(int gauche, int haut) {
        auto r = std::dynamic_pointer_cast<CComposant>(schema->NouvelElementSchema("CResistance"));
        auto c = r->GetCadre(false);
        r->DeplacerDe(CPosition(gauche - c->gauche(), haut - c->haut()));
        ASSERT_TRUE(schema->InsertionElement(r));
    }
    std::shared_ptr<CSchema> schema;
};

TEST_F(MontageSource, EmptySchemaTakesTheFixedSpot) {
    auto s = Source();
    auto c = s->GetCadre(false);
    EXPECT_EQ(c->gauche(), -3);
    EXPECT_EQ(c->haut(), -3);
    CMonteur m(schema);
    ASSERT_TRUE(m.PlacerComposant(s));
    EXPECT_TRUE(s->insere());
    c = s->GetCadre(false);
    EXPECT_EQ(c->gauche(), 6);
    EXPECT_EQ(c->haut(), 6);
    EXPECT_EQ(s->GetBorne(1)->i, 6);
    EXPECT_EQ(s->GetBorne(1)->j, 9);
    EXPECT_EQ(s->GetBorne(2)->i, 12);
}

// The bands in their order: left, above, right, below, 3 steps from the circuit.
TEST_F(MontageSource, BandsBesideTheCircuit) {
    struct Cas {
        int gauche, haut;      // the circuit's frame corner
        int attenduG, attenduH;  // the source's frame corner
    };
    for (const Cas& k : std::vector<Cas>{{12, 10, 3, 9}, {9, 20, 8, 13}}) {
        SetUp();
        ResistanceEn(k.gauche, k.haut);
        auto cs = schema->CadreSchema();
        ASSERT_EQ(cs->gauche(), k.gauche);
        auto s = Source();
        ASSERT_TRUE(CMonteur(schema).PlacerComposant(s));
        auto c = s->GetCadre(false);
        EXPECT_EQ(c->gauche(), k.attenduG) << k.gauche << "," << k.haut;
        EXPECT_EQ(c->haut(), k.attenduH) << k.gauche << "," << k.haut;
    }
}

TEST_F(MontageSource, NoRoomLeavesTheSourceAlone) {
    // A circuit from (3, 3) to (92, 65): no band has room.
    ResistanceEn(3, 3);
    ResistanceEn(86, 62);
    auto cs = schema->CadreSchema();
    ASSERT_EQ(cs->droit(), 92);
    ASSERT_EQ(cs->bas(), 65);
    auto s = Source();
    auto avant = s->GetCadre(false);
    EXPECT_FALSE(CMonteur(schema).PlacerComposant(s));
    EXPECT_FALSE(s->insere());
    EXPECT_EQ(s->GetCadre(false)->gauche(), avant->gauche());
    EXPECT_EQ(s->GetCadre(false)->haut(), avant->haut());
}

// A band whose place the board refuses gives way to the next band with room: a
// circuit on the bottom row passes the size test on the left, where the source would
// run past the last row, and the source goes above it.
TEST_F(MontageSource, RefusedBandGivesWayToTheNext) {
    ASSERT_TRUE(schema->InsertionElement(std::make_shared<CSegment>(CPosition(40, 69), CPosition(50, 69))));
    auto cs = schema->CadreSchema();
    auto s = Source();
    ASSERT_TRUE(CMonteur(schema).PlacerComposant(s));
    auto c = s->GetCadre(false);
    EXPECT_EQ(c->bas(), cs->haut() - 3);
    EXPECT_EQ(c->gauche(), cs->gauche() - 1);
}

TEST_F(MontageSource, StrapRouting) {
    CRouteur r(schema);
    EXPECT_TRUE(r.Connecter(std::make_shared<CPosition>(5, 5).get(), std::make_shared<CPosition>(5, 5).get()));
    EXPECT_TRUE(schema->SchemaVide());
    CPosition a(3, 4), b(10, 12);
    EXPECT_TRUE(r.Connecter(&a, &b));
    EXPECT_FALSE(schema->SchemaVide());
    CPosition hors(10, 70), dedans(12, 12);
    EXPECT_FALSE(r.Connecter(&dedans, &hors));
    CPosition zero(0, 5);
    EXPECT_FALSE(r.Connecter(&zero, &dedans));
    EXPECT_FALSE(r.RelierPositionsParDesFils(a, b));
    EXPECT_THROW(r.Connecter(nullptr, &a), AssertionEchouee);
}

// A Wheatstone bridge between its two middle points: four resistor branches, three
// nodes and three meshes once the test source is in, so the resolution thread runs.
class ModeleSurLeThread : public ::testing::Test {
public:
    void SetUp() override {
        Initialiser();
        fenetre = std::make_shared<FenetreAttenteEssai>();
        ModuleCalculSimulateur::InstallerFenetreAttente(fenetre);
        c = std::make_unique<CircuitDessine>(false);
        c->D("CSourceTension", 0, 1, 10);
        c->D("CResistance", 1, 2, 100);
        c->D("CResistance", 0, 2, 220);
        c->D("CResistance", 1, 3, 330);
        c->D("CResistance", 0, 3, 470);
        c->Construire({2, 3});
        o.Ajouter(ReseauDC::E, 0, 1, 10);
        o.Ajouter(ReseauDC::R, 1, 2, 100);
        o.Ajouter(ReseauDC::R, 0, 2, 220);
        o.Ajouter(ReseauDC::R, 1, 3, 330);
        o.Ajouter(ReseauDC::R, 0, 3, 470);
    }
    void TearDown() override {
        ModuleCalculSimulateur::InstallerFenetreAttente(nullptr);
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
    }
    std::shared_ptr<FenetreAttenteEssai> fenetre;
    std::unique_ptr<CircuitDessine> c;
    ReseauDC o;
};

TEST_F(ModeleSurLeThread, BridgeIsSolvedBehindTheWaitingWindow) {
    CModeliseurDipole m(c->schema);
    ASSERT_EQ(m.CalculModele(c->poles[2], c->poles[3]), CodeResultatModelisation::kModeleCalcule);
    EXPECT_EQ(fenetre->ouvertures, 1);
    EXPECT_EQ(fenetre->fins, 1);
    Q voc, isc, req;
    ASSERT_TRUE(o.Dipole(2, 3, voc, isc));
    ASSERT_TRUE(o.Resistance(2, 3, req));
    const auto& mo = *m.modele;
    EXPECT_PRED2(Proche, mo.fem->valeur * (mo.sourceTensionModelePermutee ? -1 : 1), voc.Double());
    EXPECT_PRED2(Proche, mo.resistance->valeur, req.Double());
    EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
}

TEST_F(ModeleSurLeThread, StopEndsWithoutAModel) {
    fenetre->arreter = true;
    // The resolution thread waits at its first look at the stop until Stop is pressed:
    // however the threads are scheduled, the stop comes while it runs.
    const auto principal = std::this_thread::get_id();
    auto fen = fenetre;
    platform::SetUserCancelledHook([fen, principal] {
        if (std::this_thread::get_id() != principal) {
            const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!fen->arretPresse && std::chrono::steady_clock::now() < limite)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    });
    struct SansCrochet {
        ~SansCrochet() { platform::SetUserCancelledHook(nullptr); }
    } sansCrochet;
    CModeliseurDipole m(c->schema);
    // The stop ends the calculation: no second try with the voltage source, no model,
    // and the engine is free again.
    EXPECT_EQ(m.CalculModele(c->poles[2], c->poles[3]), CodeResultatModelisation::kCalculArrete);
    EXPECT_EQ(fenetre->ouvertures, 1);
    EXPECT_FALSE(m.modele->correct);
    EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
    // Without the stop the same modeller finds the model.
    fenetre->arreter = false;
    EXPECT_EQ(m.CalculModele(c->poles[2], c->poles[3]), CodeResultatModelisation::kModeleCalcule);
}

} // namespace
