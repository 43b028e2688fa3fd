#pragma once
// Filters drawn on an AC schema with the test drawing helper, switched on through the
// resolution driver, and the same network kept for an independent complex nodal
// solve: H at any angular frequency, the source's emf being 1.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "algebra/CLitteralComplexe.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuitAC.h"
#include "analysis/CSimulateur.h"
#include "analysis/DessinCircuit.h"
#include "analysis/ModuleAnalyse.h"
#include "analysis/OracleAC.h"
#include "circuit/CSchemaAC.h"
#include "circuit/CircuitTestSupport.h"
#include "core/CInstrument.h"
#include "core/ConstantesApp.h"
#include "formulas/CCreateurFormule2D.h"
#include "formulas/ModuleFormules2D.h"
#include "graphs/ModuleCouleurs.h"
#include "graphs/ModuleCourbes.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include <functional>

namespace filtres_test {

inline std::string CodeEchec(const std::function<void()>& f) {
    try {
        f();
    } catch (const AssertionEchouee& e) {
        return e.Code();
    }
    return "none";
}

constexpr double kPi = 3.14159265358979323846;
using oracle_ac::Complexe;
using oracle_ac::Type;

// An AC network drawn on a fresh schema and, element by element, the same network for
// the nodal oracle; the first element drawn is the source, 1 V between nets 0 and 1.
class ReseauFiltreTest : public ::testing::Test {
public:
    void NouveauSchema() {
        schema = std::make_shared<CSchemaAC>();
        dessin = std::make_unique<dessin_test::Dessin>(*schema);
    }
    void OublierReseau() {
        traces.clear();
        oracle = oracle_ac::Reseau();
    }
    int D(const std::string& classe, int a, int b, Type t, double valeur = 0) {
        auto bloc = dessin->Dipole(classe, a, b);
        oracle_ac::Element e;
        e.type = t;
        e.a = std::min(a, b);
        e.b = std::max(a, b);
        e.valeur = valeur;
        oracle.Ajouter(e);
        traces.push_back({bloc, valeur});
        if (t == Type::Voltmetre) sortie = {e.a, e.b};
        return static_cast<int>(traces.size()) - 1;
    }
    void AO(int moins, int plus, int s) {
        dessin->Tripole("CAmpliLineaire", moins, plus, s);
        oracle_ac::Element e;
        e.type = Type::AO;
        e.a = s;
        e.b = 0;
        e.c1 = plus;
        e.c2 = moins;
        oracle.Ajouter(e);
    }
    // Grounds net 0 and builds the drawing.
    void Construire() {
        dessin->Masse(0);
        dessin->Construire();
    }
    // Gives every drawn component with a value that value (the modulus of a complex one).
    void DonnerValeurs() {
        for (auto& t : traces) {
            auto l = t.bloc->GetLitteral();
            if (!l || t.valeur == 0) continue;
            if (auto c = std::dynamic_pointer_cast<CLitteralComplexe>(l)) c->leModule->valeur = t.valeur;
            else l->valeur = t.valeur;
        }
    }
    // H at the angular frequency w by the nodal oracle (the source's emf is 1).
    Complexe HOracle(double w) {
        oracle.omega = w;
        oracle.masse = 0;
        std::vector<Complexe> v, i;
        EXPECT_TRUE(oracle.Resoudre(v, i));
        return v[static_cast<std::size_t>(sortie.first)] - v[static_cast<std::size_t>(sortie.second)];
    }

    struct Trace {
        std::shared_ptr<CBloc> bloc;
        double valeur = 0;
    };
    std::shared_ptr<CSchemaAC> schema;
    std::unique_ptr<dessin_test::Dessin> dessin;
    oracle_ac::Reseau oracle;
    std::vector<Trace> traces;
    std::pair<int, int> sortie{0, 0};
};

class FiltreTest : public ReseauFiltreTest {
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
