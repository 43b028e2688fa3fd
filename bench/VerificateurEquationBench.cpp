// The equation checker on the resistor ladder of EchelleResistances.h (a source E
// feeding sections of a series resistor Rk and a shunt resistor Pk to the ground, with
// the same values), solved once with a meter on every branch: Ik and Jk the series and
// shunt currents, URk and UPk their voltages. One check per iteration, the whole path
// of the check button: the engine claimed, both sides parsed and vetted, the tests in
// order, and for a wrong law the sign search and the law recognisers.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "EchelleResistances.h"
#include "SolveurTestSupport.h"
#include "analysis/CCircuit.h"
#include "analysis/CDipoleResistance.h"
#include "analysis/CDipoleSourceTension.h"
#include "analysis/CProprietesGrandeur.h"
#include "analysis/CSolution.h"
#include "analysis/CSolveur.h"
#include "core/CInstrument.h"
#include "formulas/CCorrection.h"
#include "formulas/CVerificateurEquation.h"

namespace {

using namespace solveur_test;

struct Echelle {
    Reseau reseau;
    std::vector<std::string> notations;
    std::shared_ptr<CStructure> structure;
    std::shared_ptr<CSolution> solution;
    std::shared_ptr<CCircuit> circuit;
    CSolveur solveur;
    std::unique_ptr<CVerificateurEquation> verificateur;

    CLitteralPtr Lit(const std::string& n, double v, int32_t g, int32_t nature) {
        auto l = reseau.Lit(n, v, g);
        l->nature = nature;
        l->unite = g == 1 ? "A" : g == 10 ? ConstantesApp::gOhm : "V";
        notations.push_back(n);
        return l;
    }
    void Resistance(const std::string& n, double v, int a, int b) {
        auto l = Lit(n, v, 10, 1);
        reseau.Ajouter(std::make_shared<CDipoleResistance>(l), a, b, Genre::R, [l] { return l->valeur; });
    }
    void Amperemetre(const std::string& n, int a, int b) {
        reseau.Ajouter(std::make_shared<CDipoleAmperemetre>(Lit(n, 0, 1, 0)), a, b, Genre::Amperemetre);
    }
    void Voltmetre(const std::string& n, int a, int b) {
        reseau.Ajouter(std::make_shared<CDipoleVoltmetre>(Lit(n, 0, 4, 0)), a, b, Genre::Ouvert);
    }

    // Node k (1 to n + 1) is the top of section k; n + 1 + k and 2 n + 1 + k are the
    // inner nodes of its series and shunt branches.
    explicit Echelle(int n) {
        ConstantesApp::InitialisationCaracteresSpeciaux(true);
        ModuleExpAlg::InitialisationModuleExpAlg();
        CProprietesGrandeur::NouveauRegime(0);
        CInstrument::ChangementRegime(0);
        auto e = Lit("E", 10, 5, 1);
        reseau.Ajouter(std::make_shared<CDipoleSourceTension>(e), 1, 0, Genre::E, [e] { return e->valeur; });
        for (int k = 1; k <= n; ++k) {
            const std::string s = std::to_string(k);
            const int serie = n + 1 + k, shunt = 2 * n + 1 + k;
            Amperemetre("I" + s, k, serie);
            Resistance("R" + s, 100.0 * k, serie, k + 1);
            Voltmetre("UR" + s, serie, k + 1);
            Amperemetre("J" + s, k + 1, shunt);
            Resistance("P" + s, 1000.0 * k, shunt, 0);
            Voltmetre("UP" + s, shunt, 0);
        }
        structure = std::make_shared<CStructure>(0);
        reseau.Construire(*structure);
        solution = std::make_shared<CSolution>(0, structure);
        circuit = std::make_shared<CCircuit>(solution);
        solveur.Resolution(structure, solution, circuit.get());
        solution->notationGrandeurNumeriqueSchema = notations;
        verificateur = std::make_unique<CVerificateurEquation>(circuit, true);
    }
};

Echelle& Six() {
    static Echelle echelle(6);
    return echelle;
}

void Verdict(benchmark::State& state, const std::string& texte, int32_t attendu) {
    Echelle& e = Six();
    if (!e.circuit->EstEnFonctionnement()) {
        state.SkipWithError(("not solved: " + e.solution->erreurResolution).c_str());
        return;
    }
    for (auto _ : state) {
        auto c = e.verificateur->VerificationEquation(texte);
        if (!c || c->typeErreur != attendu) {
            state.SkipWithError(("unexpected verdict: " + (c ? c->annotation : std::string("none"))).c_str());
            return;
        }
        benchmark::DoNotOptimize(c);
    }
}

// The mesh of sections 3 and 4, with Ohm's law for every resistor.
void BM_LoiDesMaillesCorrecte(benchmark::State& state) { Verdict(state, "P3*J3 = R4*I4 + P4*J4", 0); }
// The same mesh through the voltmeters.
void BM_LoiDesMaillesCorrecteTensions(benchmark::State& state) { Verdict(state, "UP3 = UR4 + UP4", 0); }
// The node under R3 with the wrong current: no single sign mends it, so the whole
// sign search runs before the node law is recognised.
void BM_LoiDesNoeudsFausse(benchmark::State& state) { Verdict(state, "I3 = J3 + I5", 12); }
// A wrong sign in the node law: the first candidate of the right side holds.
void BM_LoiDesNoeudsErreurDeSigne(benchmark::State& state) { Verdict(state, "I3 = J3 - I4", 11); }

BENCHMARK(BM_LoiDesMaillesCorrecte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoiDesMaillesCorrecteTensions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoiDesNoeudsFausse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoiDesNoeudsErreurDeSigne)->Unit(benchmark::kMillisecond);

} // namespace
