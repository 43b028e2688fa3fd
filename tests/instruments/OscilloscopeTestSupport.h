#pragma once
// The oscilloscope tests' set-up: an AC circuit drawn on a schema and switched on
// through the resolution driver, the same circuit in an independent complex nodal
// solve, and an oscilloscope over the driver with its screen made at a given size.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralFrequence.h"
#include "analysis/CCircuitAC.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolutionAC.h"
#include "analysis/DessinCircuit.h"
#include "analysis/ModuleAnalyse.h"
#include "analysis/OracleAC.h"
#include "analysis/ReseauACTestSupport.h"
#include "circuit/CSchemaAC.h"
#include "circuit/CircuitTestSupport.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CInstrument.h"
#include "documents/ModuleDocuments.h"
#include "graphs/ModuleCouleurs.h"
#include "graphs/ModuleCourbes.h"
#include "instruments/COscilloscope.h"

namespace oscillo_test {

constexpr double kPi = 3.14159265358979323846;

using testsupport::CodeEchec;

// A circuit facade whose quantities and running state the test chooses.
class CircuitChoisi : public CCircuitAC {
public:
    explicit CircuitChoisi(std::shared_ptr<CSchemaAC> s) : CCircuitAC(std::make_shared<CSolutionAC>(0, nullptr), s) {}
    std::vector<std::shared_ptr<CLitteralComplexe>> LitterauxPourOscilloscope() const override { return liste; }
    bool EstEnFonctionnement() const override { return marche; }
    std::shared_ptr<CLitteralComplexe> Ajouter(const std::string& n, int grandeur, double rms, double phase) {
        auto l = std::make_shared<CLitteralComplexe>(n, 0, grandeur, 1);
        l->leModule->valeur = rms;
        l->argument->valeur = phase;
        liste.push_back(l);
        return l;
    }
    std::vector<std::shared_ptr<CLitteralComplexe>> liste;
    bool marche = true;
};

class OscilloscopeTest : public reseau_ac_test::ReseauACTest {
public:
    void SetUp() override {
        circuit_test::Initialiser();
        ModuleAnalyse::EnregistrerClasses();
        ModuleDocuments::EnregistrerClasses(*App::createurObjet);
        App::policeApplication = "Arial";
        App::taillePoliceApplication = 12;
        ModuleCourbes::InitialisationModuleCourbes();
        ModuleCouleurs::InitialisationModuleCouleurs();
        CInstrument::ChangementRegime(1);
        NouveauSchema();
    }
    void TearDown() override {
        oscillo.reset();
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
    }

    std::string Notation(int k) const { return traces[static_cast<size_t>(k)].bloc->GetLitteral()->Notation(); }
    // Draws (ground on net 0), gives the values, sets the frequency and switches on.
    void Allumer(double frequence = 100) {
        Construire();
        DonnerValeurs();
        schema->GetFrequence()->SetValeur(frequence);
        simulateur = std::make_shared<CSimulateur>(schema, 1);
        simulateur->NouveauRegime(1, schema);
        simulateur->ResolutionCircuit();
        circuit = std::dynamic_pointer_cast<CCircuitAC>(simulateur->GetCircuit());
        ASSERT_TRUE(circuit && circuit->EstEnFonctionnement());
    }
    // A new oscilloscope over the driver, its screen made without a panel.
    void Ouvrir(int largeur = 260, int hauteur = 264) {
        oscillo = std::make_shared<COscilloscope>(simulateur);
        ASSERT_TRUE(oscillo->CreationEcran(largeur, hauteur));
    }
    // The oracle's complex value (rms, the sources' phase 0) of the element's quantity:
    // its voltage V(a) - V(b) or, for an ammeter, a current source or the sources' own
    // current, its current.
    std::complex<double> Oracle(int k, double frequence, bool courant) {
        oracle.omega = 2 * kPi * frequence;
        oracle.masse = 0;
        std::vector<std::complex<double>> v, i;
        EXPECT_TRUE(oracle.Resoudre(v, i));
        const auto& e = oracle.elements[static_cast<size_t>(traces[static_cast<size_t>(k)].element)];
        if (courant) return i[static_cast<size_t>(traces[static_cast<size_t>(k)].element)];
        return v[static_cast<size_t>(e.a)] - v[static_cast<size_t>(e.b)];
    }

    std::shared_ptr<CSimulateur> simulateur;
    std::shared_ptr<CCircuitAC> circuit;
    std::shared_ptr<COscilloscope> oscillo;
};

} // namespace oscillo_test
