#pragma once
// What the equation checker tests share: a DC network drawn quantity by quantity
// (sources, resistors and meters named as the student sees them), switched on by the
// real solver, with the notations the checker offers in the order they were drawn.
#include <memory>
#include <string>
#include <vector>

#include "../analysis/SolveurTestSupport.h"
#include "analysis/CCircuit.h"
#include "analysis/CDipoleResistance.h"
#include "analysis/CDipoleSourceTension.h"
#include "analysis/CSolution.h"
#include "analysis/CSolveur.h"
#include "core/ConstantesApp.h"

namespace verificateur_test {

class CircuitVerifie : public analyse_test::AnalyseTest {
protected:
    using Genre = solveur_test::Genre;

    // A quantity of kind g: 1 a current, 10 a resistance, any other a voltage.
    CLitteralPtr Lit(const std::string& n, double v, int32_t g, int32_t nature = 1) {
        auto l = reseau.Lit(n, v, g);
        l->nature = nature;
        l->unite = g == 1 ? "A" : g == 10 ? ConstantesApp::gOhm : "V";
        notations.push_back(n);
        return l;
    }
    int Ampere(const std::string& n, int a, int b) {
        return reseau.Ajouter(std::make_shared<CDipoleAmperemetre>(Lit(n, 0, 1, 0)), a, b, Genre::Amperemetre);
    }
    int Volt(const std::string& n, int a, int b) {
        return reseau.Ajouter(std::make_shared<CDipoleVoltmetre>(Lit(n, 0, 4, 0)), a, b, Genre::Ouvert);
    }
    int Resistance(const std::string& n, double v, int a, int b) {
        auto l = Lit(n, v, 10);
        return reseau.Ajouter(std::make_shared<CDipoleResistance>(l), a, b, Genre::R, [l] { return l->valeur; });
    }
    int Source(const std::string& n, double v, int a, int b) {
        auto l = Lit(n, v, 5);
        return reseau.Ajouter(std::make_shared<CDipoleSourceTension>(l), a, b, Genre::E, [l] { return l->valeur; });
    }
    // Analyses and solves the network drawn; the circuit is on afterwards.
    void Allumer() {
        structure = std::make_shared<CStructure>(0);
        reseau.Construire(*structure);
        solution = std::make_shared<CSolution>(0, structure);
        circuit = std::make_shared<CCircuit>(solution);
        solveur.Resolution(structure, solution, circuit.get());
        ASSERT_TRUE(circuit->EstEnFonctionnement()) << solution->erreurResolution;
        // As the solver keeps it: counted from 1, element 0 unused.
        solution->notationGrandeurNumeriqueSchema = notations;
        solution->notationGrandeurNumeriqueSchema.insert(solution->notationGrandeurNumeriqueSchema.begin(), "");
    }

    solveur_test::Reseau reseau;
    std::vector<std::string> notations;
    std::shared_ptr<CStructure> structure;
    std::shared_ptr<CSolution> solution;
    std::shared_ptr<CCircuit> circuit;
    CSolveur solveur;
};

} // namespace verificateur_test
