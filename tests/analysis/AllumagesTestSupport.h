// What the tests of long switch-ons share: the fixture that readies the engine's
// classes and, after each test, takes the stop hook off and frees the engine; and the
// check that a run that ended without solving left nothing of it behind.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CBranche.h"
#include "analysis/CCircuitAC.h"
#include "analysis/CEquipotentielle.h"
#include "analysis/CSelecteurEtat.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "analysis/CStructure.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CircuitTestSupport.h"
#include "platform/Thread.h"

namespace allumages_test {

class Allumages : public ::testing::Test {
protected:
    void SetUp() override {
        circuit_test::Initialiser();
        ModuleAnalyse::EnregistrerClasses();
    }
    void TearDown() override {
        platform::SetUserCancelledHook(nullptr);
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
    }
};

// Nothing of a run that ended without solving: no quantity of the structure keeps a
// formula (nor a definition's), the solution's table holds no formula or fraction,
// the solution has no state left, an AC circuit no filter data (a transfer function
// of a run that did not end solved describes nothing), and the engine is free.
inline void RienNeReste(const CSimulateur& simulateur) {
    EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
    for (const auto& b : simulateur.laStructure->branche) {
        for (const auto& l : {b->intensite, b->tension}) {
            if (!l) continue;
            EXPECT_FALSE(l->formule) << l->Notation();
            EXPECT_FALSE(l->formuleFraction) << l->Notation();
            EXPECT_FALSE(l->formuleDefinition) << l->Notation();
        }
    }
    for (const auto& e : simulateur.laStructure->equipotentielle) {
        if (e->potentiel) {
            EXPECT_FALSE(e->potentiel->formule) << e->potentiel->Notation();
        }
    }
    const auto& table = *simulateur.solution->litteraux;
    for (int32_t k = 1; k <= table.Count(); ++k) {
        auto l = table.LitteralNumero(k);
        if (!l) continue;
        EXPECT_FALSE(l->formule) << l->Notation();
        EXPECT_FALSE(l->formuleFraction) << l->Notation();
        if (auto c = std::dynamic_pointer_cast<CLitteralComplexe>(l)) {
            EXPECT_FALSE(c->fractionComplexe) << l->Notation();
        }
    }
    EXPECT_TRUE(!simulateur.solution->selecteurEtat || simulateur.solution->selecteurEtat->NombreEtats() == 0);
    if (auto ac = std::dynamic_pointer_cast<CCircuitAC>(simulateur.GetCircuit())) {
        EXPECT_FALSE(ac->DonneesFiltre().filtreDefini);
        EXPECT_FALSE(ac->DonneesFiltre().formuleFonctionTransfertComplexe);
    }
}

} // namespace allumages_test
