// The expression builders on the formulas of resistor ladders (EchelleResistances.h).
// Every polynomial is built, expanded and gathered by the builders, then each node
// formula is written out.
#include <benchmark/benchmark.h>

#include <string>

#include "EchelleResistances.h"

using namespace ModuleExpAlg;
using echelle::Formules;
using echelle::kSectionsMax;

namespace {

const echelle::EchelleResistances& LEchelle() {
    static const echelle::EchelleResistances echelle(false);
    return echelle;
}

Formules NoeudsEchelle(int n) { return echelle::NoeudsEchelle(LEchelle(), n); }

int NombreTermes(const PExpAlg& e) {
    return e->EstOperation(OperateurExpAlg::kSomme) ? e->NombreOperandes() : 1;
}

void BM_EchelleConstruction(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UtilisationCExpAlg moteur(LEchelle().table, true);
    int termes = 0;
    for (auto _ : state) {
        Formules f = NoeudsEchelle(n);
        termes = NombreTermes(f.denominateur);
        benchmark::DoNotOptimize(f.denominateur.get());
    }
    state.counters["termes"] = termes;
}

void BM_EchelleConstructionEtTexte(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UtilisationCExpAlg moteur(LEchelle().table, true);
    size_t longueur = 0;
    for (auto _ : state) {
        Formules f = NoeudsEchelle(n);
        longueur = 0;
        const std::string den = f.denominateur->Texte(false);
        for (const auto& num : f.numerateurs) {
            const std::string texte = "V = " + num->Texte(false) + "/" + den;
            longueur += texte.size();
            benchmark::DoNotOptimize(texte.data());
        }
    }
    state.counters["caracteres"] = static_cast<double>(longueur);
}

// The same node voltages as single quotients through the quotient builder, which
// spreads the inverse of the denominator over the terms of each numerator.
void BM_EchelleQuotients(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UtilisationCExpAlg moteur(LEchelle().table, true);
    size_t longueur = 0;
    for (auto _ : state) {
        Formules f = NoeudsEchelle(n);
        longueur = 0;
        for (auto& num : f.numerateurs) {
            PExpAlg v = ExpRapport(std::move(num), f.denominateur->Clone());
            longueur += v->Texte2D().size();
        }
        benchmark::DoNotOptimize(longueur);
    }
    state.counters["caracteres"] = static_cast<double>(longueur);
}

} // namespace

BENCHMARK(BM_EchelleConstruction)->DenseRange(2, kSectionsMax)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EchelleConstructionEtTexte)->DenseRange(2, kSectionsMax)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EchelleQuotients)->DenseRange(2, 6)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
