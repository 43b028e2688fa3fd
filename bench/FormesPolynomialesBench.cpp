// Polynomial forms on the formulas of resistor ladders (EchelleResistances.h).
// Measured: the forms of the numerators and of the denominator built from their
// trees, the products numerator x denominator, and their exact divisions by the
// denominator (the Euclidean division alone, and the division of a ratio of forms).
#include <benchmark/benchmark.h>

#include <vector>

#include "EchelleResistances.h"
#include "algebra/CFormePolynomiale.h"
#include "algebra/ModuleExpAlgFormesPolynomiales.h"

using namespace ModuleExpAlg;
using echelle::kSectionsMax;

namespace {

// Built on the first call and kept for the rest of the process, so the benchmarks share one ladder
// and its table. Each benchmark calls this before its timed loop, which keeps the construction out
// of the figures.
const echelle::EchelleResistances& Echelle() {
    static const echelle::EchelleResistances echelle(false);
    return echelle;
}

using Arbres = echelle::Formules;

Arbres ArbresEchelle(int n) { return echelle::NoeudsEchelle(Echelle(), n); }

// One denominator serves all the numerators, which stay in the order of the trees they were built
// from.
struct Formes {
    std::vector<PFormePolynomiale> numerateurs;
    PFormePolynomiale denominateur;
};

Formes FormesEchelle(const Arbres& a) {
    Formes f;
    for (const auto& num : a.numerateurs) f.numerateurs.push_back(ConstruireFormePolynomiale(*num));
    f.denominateur = ConstruireFormePolynomiale(*a.denominateur);
    return f;
}

// The products numerator x denominator of every node.
std::vector<PFormePolynomiale> Produits(const Formes& f) {
    std::vector<PFormePolynomiale> produits;
    for (const auto& num : f.numerateurs) {
        // The multiplication works in place, so it is given a clone: the numerators in f stay as
        // they were for the next pass.
        PFormePolynomiale p = num->Clone();
        p->MultiplierParFP(*f.denominateur);
        produits.push_back(std::move(p));
    }
    return produits;
}

// The denominator over the variables of a product, as the Euclidean division wants.
PFormePolynomiale Aligne(const CFormePolynomiale& diviseur, const CFormePolynomiale& sur) {
    // Cloning the product is a way to get its variable list x. The terms are then dropped and d is
    // reset to one zero per variable, which leaves an empty form over x; with three variables, d
    // becomes {0, 0, 0}. Adding the divisor to it gives the divisor's terms over the product's
    // variables.
    PFormePolynomiale d = sur.Clone();
    d->t.clear();
    d->d.assign(d->x.size(), 0);
    PFormePolynomiale copie = diviseur.Clone();
    d->AdditionnerFP(*copie);
    return d;
}

void BM_FormesEchelleConstruction(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // Declared before the forms, so it is destroyed after them.
    UtilisationCExpAlg moteur(Echelle().table, true);
    const Arbres a = ArbresEchelle(n);
    int termes = 0;
    for (auto _ : state) {
        // The forms die at the end of each pass, so their release is timed along with their
        // construction.
        Formes f = FormesEchelle(a);
        termes = f.denominateur->NombreTermes();
        benchmark::DoNotOptimize(f.denominateur.get());
    }
    state.counters["termes"] = termes;
}

void BM_FormesEchelleProduit(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UtilisationCExpAlg moteur(Echelle().table, true);
    const Formes f = FormesEchelle(ArbresEchelle(n));
    int termes = 0;
    for (auto _ : state) {
        // The time covers the cloning of the numerators as well as the multiplications.
        std::vector<PFormePolynomiale> produits = Produits(f);
        termes = produits.front()->NombreTermes();
        benchmark::DoNotOptimize(produits.data());
    }
    state.counters["termes"] = termes;
}

void BM_FormesEchelleDivisionEuclidienne(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UtilisationCExpAlg moteur(Echelle().table, true);
    const Formes f = FormesEchelle(ArbresEchelle(n));
    const std::vector<PFormePolynomiale> produits = Produits(f);
    std::vector<PFormePolynomiale> diviseurs;
    // Aligned once, ahead of the loop: the time of the division leaves this preparation out.
    for (const auto& p : produits) diviseurs.push_back(Aligne(*f.denominateur, *p));
    int exactes = 0;
    for (auto _ : state) {
        // Each pass divides fresh copies, made with the clock stopped, so that it starts from the
        // same products as the one before.
        state.PauseTiming();
        std::vector<PFormePolynomiale> copies;
        for (const auto& p : produits) copies.push_back(p->Clone());
        state.ResumeTiming();
        // Reset on each pass, so the check after the loop compares one pass with n: for n = 4,
        // four exact divisions, however many passes ran.
        exactes = 0;
        for (size_t k = 0; k < copies.size(); ++k) {
            PFormePolynomiale q;
            exactes += DivisionEuclidienneFP(*copies[k], *diviseurs[k], q) ? 1 : 0;
            benchmark::DoNotOptimize(q.get());
        }
    }
    if (exactes != n) state.SkipWithError("a division was not exact");
    state.counters["termes"] = produits.front()->NombreTermes();
}

void BM_FormesEchelleDivisionRapport(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UtilisationCExpAlg moteur(Echelle().table, true);
    const Formes f = FormesEchelle(ArbresEchelle(n));
    const std::vector<PFormePolynomiale> produits = Produits(f);
    // Never set back to true, so one inexact division in any pass is enough to report the error.
    bool exactes = true;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<PFormePolynomiale> nums, dens;
        for (const auto& p : produits) {
            nums.push_back(p->Clone());
            // The division rewrites both forms of the ratio, so each numerator needs its own copy
            // of the common denominator.
            dens.push_back(f.denominateur->Clone());
        }
        state.ResumeTiming();
        for (size_t k = 0; k < nums.size(); ++k) {
            DivisionFormesPolynomiales(nums[k], dens[k]);
            // (N x D) / D is taken as exact when the denominator left has a single term.
            exactes = exactes && dens[k]->NombreTermes() == 1;
        }
        benchmark::DoNotOptimize(nums.data());
    }
    if (!exactes) state.SkipWithError("a division was not exact");
}

} // namespace

// The argument is the number of sections n, from 2 to kSectionsMax inclusive.
BENCHMARK(BM_FormesEchelleConstruction)->DenseRange(2, kSectionsMax)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormesEchelleProduit)->DenseRange(2, kSectionsMax)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormesEchelleDivisionEuclidienne)->DenseRange(2, kSectionsMax)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormesEchelleDivisionRapport)->DenseRange(2, kSectionsMax)->Unit(benchmark::kMicrosecond);
