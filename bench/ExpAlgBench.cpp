// The expression builders on the formulas of resistor ladders: a source E feeds N
// sections, each a series resistor Rk followed by a shunt resistor Pk to ground.
// With S(N+1) = 1, Q(N) = 1, P(N) = PN and, going back from the far end,
//   S(k) = Rk Q(k) + P(k),  Q(k-1) = P(k-1) Q(k) + S(k),  P(k-1) = P(k-1) S(k),
// the voltage of node k is E P1 ... Pk S(k+1) / S(1). Every polynomial is built,
// expanded and gathered by the builders, then each node formula is written out.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "algebra/CExpAlg.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "core/ConstantesApp.h"

using namespace ModuleExpAlg;

namespace {

constexpr int kSectionsMax = 8;

struct Echelle {
    std::shared_ptr<CListeLitteraux> table = std::make_shared<CListeLitteraux>(0);
    std::shared_ptr<CLitteral> e;
    std::vector<std::shared_ptr<CLitteral>> serie, shunt;  // index 1 to N

    Echelle() {
        ConstantesApp::InitialisationCaracteresSpeciaux(true);
        InitialisationModuleExpAlg();
        e = std::make_shared<CLitteral>("E", 10, 5, 1);
        table->Ajouter(e, true);
        serie.resize(kSectionsMax + 1);
        shunt.resize(kSectionsMax + 1);
        for (int k = 1; k <= kSectionsMax; ++k) {
            serie[k] = std::make_shared<CLitteral>("R" + std::to_string(k), 100.0 * k, 10, 1);
            shunt[k] = std::make_shared<CLitteral>("P" + std::to_string(k), 1000.0 * k, 10, 1);
            table->Ajouter(serie[k], true);
            table->Ajouter(shunt[k], true);
        }
    }
};

Echelle& LEchelle() {
    static Echelle echelle;
    return echelle;
}

PExpAlg L(const std::shared_ptr<CLitteral>& l) { return ExpLitteral(l); }

// Numerators and the common denominator S(1) of the node voltages 1 to n.
struct Formules {
    std::vector<PExpAlg> numerateurs;
    PExpAlg denominateur;
};

Formules NoeudsEchelle(int n) {
    const Echelle& ech = LEchelle();
    std::vector<PExpAlg> s(static_cast<size_t>(n) + 2);
    s[static_cast<size_t>(n) + 1] = ExpNombre(1);
    PExpAlg q = ExpNombre(1);
    PExpAlg p = L(ech.shunt[n]);
    for (int k = n; k >= 1; --k) {
        PExpAlg sk = ExpSomme(ExpProduit(L(ech.serie[k]), q->Clone()), std::move(p));
        s[static_cast<size_t>(k)] = sk->Clone();
        if (k > 1) {
            q = ExpSomme(ExpProduit(L(ech.shunt[k - 1]), std::move(q)), sk->Clone());
            p = ExpProduit(L(ech.shunt[k - 1]), std::move(sk));
        }
    }
    Formules f;
    PExpAlg facteur = L(ech.e);
    for (int k = 1; k <= n; ++k) {
        facteur = ExpProduit(std::move(facteur), L(ech.shunt[k]));
        f.numerateurs.push_back(ExpProduit(facteur->Clone(), s[static_cast<size_t>(k) + 1]->Clone()));
    }
    f.denominateur = std::move(s[1]);
    return f;
}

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
