// The resolution driver: notifications to the controller, the thread rule, the
// records and their regime, and a stop through the waiting window's interface.
#include <atomic>
#include <thread>

#include "AnalyseTestSupport.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "analysis/CSolveur.h"
#include "analysis/CThreadResolution.h"
#include "analysis/IPiloteSimulateur.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "circuit/CSchema.h"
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
};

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

TEST_F(Simulateur, RecordsCarryTheChainsRegime) {
    auto schema = std::make_shared<CSchema>();
    CSimulateur s(schema, 7);
    CObjectStream out;
    s.EcrireDonnees(out);
    ASSERT_FALSE(out.AnErrorOccurred());
    CObjectStream in(out.GetStreamText());
    EXPECT_EQ(in.ReadLong(), 0);
    // An import recorded in the other regime leaves the document's regime alone.
    CObjectStream exp;
    exp.WriteLong(1);
    CObjectStream imp(exp.GetStreamText());
    s.ImporterDonnees(imp, nullptr);
    EXPECT_EQ(s.regime, 0);
}

#include "analysis/CCircuitAC.h"
#include "analysis/CResultatsResolutionAC.h"
#include "analysis/CSolutionAC.h"
#include "analysis/CStructureAC.h"
#include "algebra/CFractionComplexe.h"
#include "algebra/CFractionFP.h"
#include "circuit/CSchemaAC.h"

// The AC facade's filter data: stored only when complete, renamed with the notation
// of one of its voltages, cleared by a structure change; every notification makes
// the filter analysis stale.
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
