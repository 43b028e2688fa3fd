#pragma once
// An AC network drawn on a schema with the test drawing helper and, element by element,
// the same network kept for an independent complex nodal solve.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "algebra/CLitteralComplexe.h"
#include "analysis/DessinCircuit.h"
#include "analysis/OracleAC.h"
#include "circuit/CBloc.h"
#include "circuit/CSchemaAC.h"

namespace reseau_ac_test {

// A passive element of a kind and value drawn from `g` between nets a and b, drawn by
// `dessiner` (a fixture's D): a resistor of 10 Ω to 1 kΩ, an inductor of 1 mH to
// 0.5 H or a capacitor of 100 nF to 10 µF.
template <class Dessiner>
void PassifAleatoire(std::mt19937& g, int a, int b, Dessiner&& dessiner) {
    auto uniforme = [&g](double x, double y) { return std::uniform_real_distribution<double>(x, y)(g); };
    switch (std::uniform_int_distribution<int>(0, 2)(g)) {
    case 0: dessiner("CResistance", a, b, oracle_ac::Type::R, uniforme(10, 1000)); break;
    case 1: dessiner("CInductance", a, b, oracle_ac::Type::L, uniforme(1e-3, 0.5)); break;
    default: dessiner("CCondensateur", a, b, oracle_ac::Type::C, uniforme(1e-7, 1e-5));
    }
}

// The network drawn on a fresh schema and the oracle's network; the voltmeter drawn
// last gives the output read by `HOracle`.
class ReseauACTest : public ::testing::Test {
public:
    void NouveauSchema() {
        schema = std::make_shared<CSchemaAC>();
        dessin = std::make_unique<dessin_test::Dessin>(*schema);
    }
    void OublierReseau() {
        traces.clear();
        oracle = oracle_ac::Reseau();
    }
    int D(const std::string& classe, int a, int b, oracle_ac::Type t, double valeur = 0) {
        auto bloc = dessin->Dipole(classe, a, b);
        oracle_ac::Element e;
        e.type = t;
        e.a = std::min(a, b);
        e.b = std::max(a, b);
        e.valeur = valeur;
        const int k = oracle.Ajouter(e);
        traces.push_back({bloc, valeur, k});
        if (t == oracle_ac::Type::Voltmetre) sortie = {e.a, e.b};
        return static_cast<int>(traces.size()) - 1;
    }
    void AO(int moins, int plus, int s) {
        dessin->Tripole("CAmpliLineaire", moins, plus, s);
        oracle_ac::Element e;
        e.type = oracle_ac::Type::AO;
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
    oracle_ac::Complexe HOracle(double w) {
        oracle.omega = w;
        oracle.masse = 0;
        std::vector<oracle_ac::Complexe> v, i;
        EXPECT_TRUE(oracle.Resoudre(v, i));
        return v[static_cast<std::size_t>(sortie.first)] - v[static_cast<std::size_t>(sortie.second)];
    }

    struct Trace {
        std::shared_ptr<CBloc> bloc;
        double valeur = 0;
        int element = -1;  // its index in the oracle
    };
    std::shared_ptr<CSchemaAC> schema;
    std::unique_ptr<dessin_test::Dessin> dessin;
    oracle_ac::Reseau oracle;
    std::vector<Trace> traces;
    std::pair<int, int> sortie{0, 0};
};

} // namespace reseau_ac_test
