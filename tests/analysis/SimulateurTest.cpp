// The resolution driver: notifications to the controller, the thread rule, the
// records and their regime, and a stop through the waiting window's interface.
#include <atomic>
#include <functional>
#include <new>
#include <stdexcept>
#include <thread>

#include "AnalyseTestSupport.h"
#include "DessinCircuit.h"
#include "algebra/CDepassementPile.h"
#include "analysis/CAnalyseur.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "analysis/CSolveur.h"
#include "analysis/CThreadResolution.h"
#include "analysis/IPiloteSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "circuit/CSchema.h"
#include "circuit/CircuitTestSupport.h"
#include "core/CObjectStream.h"

namespace {

struct Pilote : IPiloteSimulateur {
    std::vector<std::string> recus;
    void CircuitModifie(bool a, bool b, bool c) override {
        recus.push_back(std::string("C") + (a ? "1" : "0") + (b ? "1" : "0") + (c ? "1" : "0"));
    }
    void FrequenceModifiee(bool) override { recus.push_back("F"); }
    void NotationModifiee(const std::string& a, const std::string& b) override { recus.push_back(a + ">" + b); }
};

class Simulateur : public analyse_test::AnalyseTest {
protected:
    void SetUp() override {
        AnalyseTest::SetUp();
        IPiloteSimulateur::GetPilote = [this](int32_t id) -> IPiloteSimulateur* { return id == 7 ? &pilote : nullptr; };
    }
    void TearDown() override {
        IPiloteSimulateur::GetPilote = nullptr;
        ModuleCalculSimulateur::InstallerFenetreAttente(nullptr);
        AnalyseTest::TearDown();
    }
    Pilote pilote;

    // A schema holding a drawn circuit: a source and n sections of a resistor ladder,
    // a voltmeter on the last node. Four sections or more go to the resolution thread.
    std::shared_ptr<CSchema> Echelle(int n) {
        circuit_test::Initialiser();
        ModuleAnalyse::EnregistrerClasses();
        auto schema = std::make_shared<CSchema>();
        dessin_test::Dessin d(*schema);
        d.Dipole("CSourceTension", 0, 1);
        for (int k = 1; k <= n; ++k) {
            d.Dipole("CResistance", k, k + 1);
            d.Dipole("CResistance", k + 1, 0);
        }
        d.Masse(0);
        d.Dipole("CVoltmetre", n + 1, 0);
        d.Construire();
        return schema;
    }
};

// A solver whose run throws, once the engine is claimed, what `lancer` throws.
class SolveurQuiLance : public CSolveur {
public:
    std::function<void()> lancer;
    void FormulesLitterauxMesures() override { lancer(); }
};

// The bytes of a closed stream that `ecrire` wrote.
std::string Octets(const std::function<void(CObjectStream&)>& ecrire) {
    CObjectStream s;
    ecrire(s);
    EXPECT_FALSE(s.AnErrorOccurred());
    s.Close();
    return s.GetStreamText();
}

// A Long as the stream writes it (big-endian).
std::string Long(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    return {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8), static_cast<char>(u)};
}

} // namespace

TEST_F(Simulateur, NotificationsOfEdits) {
    auto schema = std::make_shared<CSchema>();
    CSimulateur s(schema, 7);
    s.StructureModifiee(false);
    EXPECT_TRUE(pilote.recus.empty());
    s.StructureModifiee(true);
    s.SolutionModifiee(true);
    s.ValeurNumeriqueModifiee(0);
    s.ValeurNumeriqueModifiee(22);
    s.NotationModifiee("R1", "R2");
    EXPECT_EQ(pilote.recus, (std::vector<std::string>{"C100", "C100", "C000", "F", "R1>R2"}));
    // A controller that cannot be found gets nothing, and nothing fails.
    s.IDpilote = 8;
    s.StructureModifiee(true);
    EXPECT_EQ(pilote.recus.size(), 5u);
}

TEST_F(Simulateur, SwitchingOnAnEmptyCircuitRecordsTheAnalysisMessage) {
    auto schema = std::make_shared<CSchema>();
    CSimulateur s(schema, 7);
    s.ResolutionCircuit();
    EXPECT_FALSE(s.GetCircuit()->EstEnFonctionnement());
    EXPECT_FALSE(s.GetCircuit()->MessageErreurResolution().empty());
    EXPECT_EQ(s.GetCircuit()->MessageErreurResolution(), s.laStructure->erreurAnalyse);
    // Switching off discards it.
    s.StructureModifiee(false);
    EXPECT_FALSE(s.solution->calculee);
    EXPECT_EQ(pilote.recus, (std::vector<std::string>{"C010"}));
}

// The document record is the regime's Long, then the schema's own record; read
// back, it gives the same schema. The export record is the regime's Long, then the
// schema's export of its selection; an import recorded in the other regime brings the
// elements in and leaves the document's regime alone.
TEST_F(Simulateur, RecordsCarryTheChainsRegime) {
    auto schema = Echelle(1);
    CSimulateur s(schema, 7);
    const std::string document = Octets([&s](CObjectStream& o) { s.EcrireDonnees(o); });
    const std::string duSchema = Octets([&schema](CObjectStream& o) { schema->EcrireDonnees(o); });
    ASSERT_GT(duSchema.size(), 100u);
    EXPECT_EQ(document, Long(0) + duSchema);

    auto autre = std::make_shared<CSchema>();
    CSimulateur lecteur(autre, 7);
    lecteur.regime = 5;
    CObjectStream in(document);
    lecteur.LireDonnees(in);
    EXPECT_FALSE(in.AnErrorOccurred());
    EXPECT_EQ(lecteur.regime, 0);
    EXPECT_EQ(Octets([&autre](CObjectStream& o) { autre->EcrireDonnees(o); }), duSchema);
    EXPECT_EQ(lecteur.TestConformiteSchema(), "aucune erreur");

    schema->ToutSelectionner();
    const std::string exporte = Octets([&s](CObjectStream& o) { s.ExporterDonnees(o); });
    const std::string selection = Octets([&schema](CObjectStream& o) { schema->ExporterDonnees(o); });
    ASSERT_GT(selection.size(), 100u);
    EXPECT_EQ(exporte, Long(0) + selection);

    auto vide = std::make_shared<CSchema>();
    CSimulateur importateur(vide, 7);
    CObjectStream imp(Long(1) + selection);
    importateur.ImporterDonnees(imp, nullptr);
    EXPECT_FALSE(imp.AnErrorOccurred());
    EXPECT_EQ(importateur.regime, 0);
    vide->ToutSelectionner();
    EXPECT_EQ(vide->NombreElementsSelectionnes(), schema->NombreElementsSelectionnes());
    EXPECT_GT(vide->NombreElementsSelectionnes(), 5);
    EXPECT_EQ(importateur.TestConformiteSchema(), "aucune erreur");

    // A record cut short is refused by the stream.
    CObjectStream tronque(document.substr(0, document.size() / 2));
    auto troisieme = std::make_shared<CSchema>();
    CSimulateur s3(troisieme, 7);
    s3.LireDonnees(tronque);
    EXPECT_TRUE(tronque.AnErrorOccurred());
}

// A solver failure other than the engine's recursion budget records the system's own
// message, never the exception's text, inline and on the resolution thread; the
// engine is free, the solver idle, and the driver switches the circuit on again.
TEST_F(Simulateur, SolverFailureRecordsTheSystemsOwnMessage) {
    const std::string aucune = "No solution was found, analysis abandoned";
    struct Cas {
        const char* quoi;
        std::function<void()> lancer;
        std::string message;
    };
    const Cas cas[] = {
        {"library failure", [] { throw std::out_of_range("vector::_M_range_check: __n (which is 3)"); }, aucune},
        {"runtime error", [] { throw std::runtime_error("fmpz_mpoly_divides: inexact"); }, aucune},
        {"empty text", [] { throw std::logic_error(""); }, aucune},
        {"memory", [] { throw std::bad_alloc(); }, CSolveur::kMemoireInsuffisante},
        {"not an exception", [] { throw 42; }, aucune},
        {"recursion budget", [] { throw CDepassementPile(); }, "Too complex circuit, analysis abandoned"},
    };
    for (const int sections : {1, 4}) {
        auto schema = Echelle(sections);
        CSimulateur s(schema, 7);
        for (const auto& c : cas) {
            SCOPED_TRACE(std::string(c.quoi) + " sections " + std::to_string(sections));
            auto solveur = std::make_shared<SolveurQuiLance>();
            solveur->lancer = c.lancer;
            s.solveur = solveur;
            s.analyseur->Analyse(*schema, *s.laStructure);
            EXPECT_EQ(s.RegleResolutionEnTache(), sections == 4);
            s.ResolutionCircuit();
            EXPECT_FALSE(s.GetCircuit()->EstEnFonctionnement());
            EXPECT_EQ(s.GetCircuit()->MessageErreurResolution(), c.message);
            EXPECT_FALSE(s.ResolutionEnCours());
            EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
            EXPECT_EQ(CDepassementPile::Profondeur(), 0);
            EXPECT_FALSE(solveur->laSolution);
            EXPECT_FALSE(solveur->laStructure);
            // Switched off, then on with a sound solver: the circuit runs.
            s.StructureModifiee(false);
            s.solveur = std::make_shared<CSolveur>();
            s.ResolutionCircuit();
            EXPECT_TRUE(s.GetCircuit()->EstEnFonctionnement()) << s.GetCircuit()->MessageErreurResolution();
            s.StructureModifiee(false);
        }
    }
}

// A failed internal check inside the run is a fault of the program: it goes on to the
// fatal checks' handler (the run abandoned first, its text never recorded).
TEST_F(Simulateur, FailedInternalCheckInTheSolverIsNotAResolutionFailure) {
    auto schema = Echelle(1);
    CSimulateur s(schema, 7);
    auto solveur = std::make_shared<SolveurQuiLance>();
    solveur->lancer = [] { CAssertion::CodeCorrect(false, "0000001"); };
    s.solveur = solveur;
    EXPECT_EQ(analyse_test::CodeEchec([&s] { s.ResolutionCircuit(); }), "0000001");
    EXPECT_EQ(s.GetCircuit()->MessageErreurResolution(), "No solution was found, analysis abandoned");
    EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
    EXPECT_FALSE(solveur->laSolution);
}

#include "analysis/CCircuitAC.h"
#include "analysis/CResultatsResolutionAC.h"
#include "analysis/CSolutionAC.h"
#include "analysis/CStructureAC.h"
#include "algebra/CFractionComplexe.h"
#include "algebra/CFractionFP.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CListeLitteraux.h"
#include "circuit/CSchemaAC.h"

// The AC facade's filter data: stored only when complete, renamed with the notation
// of one of its voltages, cleared by a structure change; every notification makes
// the filter analysis stale.
// The notations kept at the solve (what an equation may name) follow a rename, letter
// case ignored, a complex quantity's modulus and argument with it.
TEST_F(Simulateur, TheSolutionsNotationsFollowARename) {
    auto sol = std::make_shared<CSolutionAC>(0, std::make_shared<CStructureAC>(0));
    auto u = std::make_shared<CLitteralComplexe>("U1", 1.0, 4, 0);
    sol->litteraux->Ajouter(u, false);
    const std::string module = u->leModule->Notation(), argument = u->argument->Notation();
    sol->notationGrandeurNumeriqueSchema = {"", "R1", "U1", module, argument, "U12"};
    sol->litteraux->ChangementCle("U1", "Ua");
    sol->NotationModifiee("u1", "Ua");
    EXPECT_EQ(sol->notationGrandeurNumeriqueSchema,
              (std::vector<std::string>{"", "R1", "Ua", u->leModule->Notation(), u->argument->Notation(), "U12"}));
    EXPECT_NE(u->leModule->Notation(), module);
    EXPECT_NE(u->argument->Notation(), argument);
    sol->NotationModifiee("r1", "Rb");
    EXPECT_EQ(sol->notationGrandeurNumeriqueSchema[1], "Rb");
}

TEST_F(Simulateur, AcFacadeFilterData) {
    Regime(1);
    auto st = std::make_shared<CStructureAC>(0);
    auto sol = std::make_shared<CSolutionAC>(0, st);
    CCircuitAC c(sol, std::make_shared<CSchemaAC>());
    EXPECT_FALSE(c.DonneesFiltre().filtreDefini);
    EXPECT_TRUE(c.CircuitAUnSeulEtat());
    auto h = std::make_shared<CFractionComplexe>(std::make_shared<CFractionFP>(*ModuleExpAlg::ExpNombre(2)));
    c.SetDonneesFiltre("Ue", "Us", h);
    EXPECT_TRUE(c.DonneesFiltre().filtreDefini);
    c.NotationModifiee("Us", "Uout");
    EXPECT_EQ(c.DonneesFiltre().notationTensionSortie, "Uout");
    EXPECT_EQ(c.DonneesFiltre().notationTensionEntree, "Ue");
    c.NotationModifiee("R1", "R2");
    EXPECT_EQ(c.DonneesFiltre().notationTensionSortie, "Uout");
    EXPECT_TRUE(c.AnalyseFiltrePerimee());
    // Notations compare without letter case.
    c.NotationModifiee("ue", "Uin");
    EXPECT_EQ(c.DonneesFiltre().notationTensionEntree, "Uin");
    c.SetDonneesFiltre("Ue", "", h);
    EXPECT_FALSE(c.DonneesFiltre().filtreDefini);
    c.SetDonneesFiltre("Ue", "Us", h);
    c.StructureModifiee();
    EXPECT_FALSE(c.DonneesFiltre().filtreDefini);
    // Not running: not solved, empty lists, no state text.
    auto r = c.ResultatsResolution();
    EXPECT_FALSE(r->circuitResolu());
    EXPECT_TRUE(c.NotationsGrandeursNumeriquesDuSchema().empty());
    EXPECT_TRUE(c.LitterauxPourOscilloscope().empty());
    EXPECT_TRUE(c.NotationsGrandeursComplexes().empty());
    EXPECT_TRUE(sol->TextesDesEtatsDuCircuit().empty());
    EXPECT_FALSE(sol->CircuitAvecComposantsMultiEtat());
    sol->AOsature = true;
    sol->Reset();
    EXPECT_FALSE(sol->UnAOEstSature());
}
