#pragma once
// What the analysis tests share: the engine's tables, literals, and a one-model
// test bench: the model between two equipotentials, alone in a branch, with the
// potentials' and the branch current's values the acceptance tests read.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "common/TestSupport.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "analysis/CBranche.h"
#include "analysis/CEquipotentielle.h"
#include "analysis/CProprietesGrandeur.h"
#include "analysis/CStructure.h"
#include "analysis/CStructureAC.h"
#include "core/CAssertion.h"
#include "core/ConstantesApp.h"

namespace analyse_test {

// Every literal a test makes, so that the test's end can clear their definitions as
// the solver does after each circuit state: an unknown is defined by itself, a cycle
// that only that clearing breaks.
inline std::vector<std::weak_ptr<CLitteral>>& LitterauxDuTest() {
    static std::vector<std::weak_ptr<CLitteral>> l;
    return l;
}

inline std::shared_ptr<CLitteral> Lit(const std::string& n, double v, int32_t grandeur = 0,
                                      int32_t nature = 1) {
    auto l = std::make_shared<CLitteral>(n, v, grandeur, nature);
    LitterauxDuTest().push_back(l);
    return l;
}

inline void EffacerDefinitions() {
    for (auto& w : LitterauxDuTest())
        if (auto l = w.lock()) {
            l->formuleDefinition.reset();
            l->formule.reset();
        }
    LitterauxDuTest().clear();
}

using testsupport::CodeEchec;

class AnalyseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConstantesApp::InitialisationCaracteresSpeciaux(true);
        ModuleExpAlg::InitialisationModuleExpAlg();
        Regime(0);
    }
    void TearDown() override {
        EffacerDefinitions();
        Regime(0);
    }
    // Models and properties follow the same regime, as in a resolution.
    void Regime(int32_t r) {
        if (r == 1) structure_ = std::make_unique<CStructureAC>(0);
        else structure_ = std::make_unique<CStructure>(0);
        CProprietesGrandeur::NouveauRegime(r);
    }
    std::unique_ptr<CStructure> structure_;
};

// One model between A (its end 1) and B (its end 2), alone in a branch that it runs
// along (direct) or against; the potentials and the branch current have values.
struct Banc {
    Banc(const CDipoleModeleAnalysePtr& m, bool direct, double va = 0, double vb = 0, double i = 0)
        : modele(m) {
        a = std::make_shared<CEquipotentielle>(std::vector<CDipoleModeleAnalysePtr>{m},
                                               std::vector<bool>{true}, std::vector<std::string>{});
        b = std::make_shared<CEquipotentielle>(std::vector<CDipoleModeleAnalysePtr>{m},
                                               std::vector<bool>{false}, std::vector<std::string>{});
        a->potentiel = Lit("#V1", va);
        b->potentiel = Lit("#V2", vb);
        branche = std::make_shared<CBranche>();
        branche->AjouterDipole(m, direct);
        branche->extremite = {direct ? a.get() : b.get(), direct ? b.get() : a.get()};
        branche->intensite = Lit("#I1", i, 1, 0);
        branche->tension = Lit("#U1", 0, 4, 0);
    }
    CDipoleModeleAnalysePtr modele;
    std::shared_ptr<CEquipotentielle> a, b;
    std::shared_ptr<CBranche> branche;
};

} // namespace analyse_test
