// The window's switch-on through the resolution driver in the sinusoidal regime: an AC
// circuit is solved (no beep) and its complex readings become the results text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../analysis/DessinCircuit.h"
#include "algebra/CLitteralComplexe.h"
#include "analysis/CCircuitAC.h"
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
    const std::string& texte = solveur.TexteResultats();
    EXPECT_NE(texte.find(u->NotationMiseEnForme() + " = "), std::string::npos) << texte;
    EXPECT_NE(texte.find(u->leModule->Notation() + " = "), std::string::npos) << texte;
    solveur.Eteindre();
    EXPECT_EQ(solveur.Simulateur(), nullptr);
}
