#pragma once
// Filters drawn on an AC schema with the test drawing helper, switched on through the
// resolution driver, and the same network kept for an independent complex nodal
// solve: H at any angular frequency, the source's emf being 1.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/TestSupport.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuitAC.h"
#include "analysis/CSimulateur.h"
#include "analysis/DessinCircuit.h"
#include "analysis/ModuleAnalyse.h"
#include "analysis/OracleAC.h"
#include "analysis/ReseauACTestSupport.h"
#include "circuit/CSchemaAC.h"
#include "circuit/CircuitTestSupport.h"
#include "core/CInstrument.h"
#include "core/ConstantesApp.h"
#include "formulas/CCreateurFormule2D.h"
#include "formulas/ModuleFormules2D.h"
#include "graphs/ModuleCouleurs.h"
#include "graphs/ModuleCourbes.h"
#include "instruments/CAnalyseurFiltre.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include <functional>

namespace filtres_test {

using testsupport::CodeEchec;

constexpr double kPi = 3.14159265358979323846;
using oracle_ac::Complexe;
using oracle_ac::Type;

// For the length of a scope, the products of the filter analysis multiply a sum out
// into at most that many pairs of terms (0: none at all).
struct LimiteDeveloppements {
    int64_t avant = CAnalyseurFiltre::limiteDeveloppements;
    explicit LimiteDeveloppements(int64_t limite) { CAnalyseurFiltre::limiteDeveloppements = limite; }
    ~LimiteDeveloppements() { CAnalyseurFiltre::limiteDeveloppements = avant; }
    LimiteDeveloppements(const LimiteDeveloppements&) = delete;
    LimiteDeveloppements& operator=(const LimiteDeveloppements&) = delete;
};

// The limits the analyses are checked with: the analysis's own, and none of its
// products multiplied out.
inline const std::vector<int64_t>& Limites() {
    static const std::vector<int64_t> l{CAnalyseurFiltre::limiteDeveloppements, 0};
    return l;
}

class FiltreTest : public reseau_ac_test::ReseauACTest {
public:
    void SetUp() override {
        circuit_test::Initialiser();
        ModuleAnalyse::EnregistrerClasses();
        ConstantesApp::InitialisationCaracteresSpeciaux(true);
        CCreateurFormule2D::Initialisation("Arial", ModuleFormules2D::gAlphabet2DStandard());
        App::policeApplication = "Arial";
        ModuleCourbes::InitialisationModuleCourbes();
        ModuleCouleurs::InitialisationModuleCouleurs();
        CInstrument::ChangementRegime(1);
        NouveauSchema();
    }
    void TearDown() override {
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
    }
    void Recommencer() {
        simulateur.reset();
        circuit.reset();
        OublierReseau();
        SetUp();
    }
    // The RC low-pass fed by 1 V: R from the source to the output, C from the output to
    // ground, a voltmeter across C; drawn, still off.
    void DessinerPasseBasRC(double r, double c) {
        D("CSourceTensionSinus", 0, 1, Type::E, 1);
        D("CResistance", 1, 2, Type::R, r);
        D("CCondensateur", 2, 0, Type::C, c);
        D("CVoltmetreSinus", 0, 2, Type::Voltmetre);
    }
    // Draws and switches on; the source is the first element drawn, 1 V between 0 and 1.
    std::shared_ptr<CCircuitAC> Allumer() {
        Construire();
        DonnerValeurs();
        simulateur = std::make_shared<CSimulateur>(schema, 1);
        simulateur->NouveauRegime(1, schema);
        simulateur->ResolutionCircuit();
        circuit = std::dynamic_pointer_cast<CCircuitAC>(simulateur->GetCircuit());
        EXPECT_TRUE(circuit && circuit->EstEnFonctionnement());
        return circuit;
    }

    std::shared_ptr<CSimulateur> simulateur;
    std::shared_ptr<CCircuitAC> circuit;
};

} // namespace filtres_test
