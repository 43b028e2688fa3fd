// The window's switch-on through the resolution driver in the sinusoidal regime: an AC
// circuit is solved (no beep) and its complex readings are among the results that the
// Solution shows: the complex formula and the rms formula of the voltmeter's reading.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../analysis/DessinCircuit.h"
#include "algebra/CLitteralComplexe.h"
#include "analysis/CCircuitAC.h"
#include "analysis/CResultatsResolutionAC.h"
#include "analysis/CSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "app/CSolveurSimulateur.h"
#include "circuit/CSchemaAC.h"
#include "circuit/CircuitTestSupport.h"

TEST(SolveurSimulateurAC, AcCircuitIsSwitchedOnWithItsComplexReadings) {
    circuit_test::Initialiser();
    ModuleAnalyse::EnregistrerClasses();
    CSchemaAC schema;
    dessin_test::Dessin d(schema);
    d.Dipole("CSourceTensionSinus", 0, 1);
    d.Dipole("CResistance", 1, 2);
    d.Dipole("CCondensateur", 2, 0);
    auto v = d.Dipole("CVoltmetreSinus", 0, 2);
    d.Masse(0);
    d.Construire();
    CSolveurSimulateur solveur(nullptr);
    std::string echec;
    ASSERT_TRUE(solveur.Allumer(schema, 1, echec)) << echec;
    EXPECT_TRUE(echec.empty());
    ASSERT_NE(solveur.Simulateur(), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<CCircuitAC>(solveur.Simulateur()->GetCircuit()), nullptr);
    auto u = std::dynamic_pointer_cast<CLitteralComplexe>(v->GetLitteral());
    ASSERT_NE(u, nullptr);
    auto r = std::dynamic_pointer_cast<CResultatsResolutionAC>(solveur.Simulateur()->GetCircuit()->ResultatsResolution());
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->formuleGrandeurComplexeMesuree.size(), 1u);
    ASSERT_EQ(r->formuleModuleGrandeurMesuree.size(), 1u);
    EXPECT_EQ(r->formuleGrandeurComplexeMesuree[0].rfind(u->NotationMiseEnForme() + " = ", 0), 0u)
        << r->formuleGrandeurComplexeMesuree[0];
    EXPECT_EQ(r->formuleModuleGrandeurMesuree[0].rfind(u->leModule->Notation() + " = ", 0), 0u)
        << r->formuleModuleGrandeurMesuree[0];
    solveur.Eteindre();
    EXPECT_EQ(solveur.Simulateur(), nullptr);
}
