// Polynomial forms on the formulas of resistor ladders: a source E feeds N sections,
// each a series resistor Rk followed by a shunt resistor Pk to ground. The node
// voltages are E P1 ... Pk S(k+1) / S(1), with S(N+1) = 1, Q(N) = 1, P(N) = PN and
//   S(k) = Rk Q(k) + P(k),  Q(k-1) = P(k-1) Q(k) + S(k),  P(k-1) = P(k-1) S(k).
// Measured: the forms of the numerators and of the denominator built from their
// trees, the products numerator x denominator, and their exact divisions by the
// denominator (the Euclidean division alone, and the division of a ratio of forms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "algebra/CExpAlg.h"
#include "algebra/CFormePolynomiale.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "algebra/ModuleExpAlgFormesPolynomiales.h"
#include "core/ConstantesApp.h"

using namespace ModuleExpAlg;

namespace {

constexpr int kSectionsMax = 8;

struct EchelleFormes {
    std::shared_ptr<CListeLitteraux> table = std::make_shared<CListeLitteraux>(0);
    std::shared_ptr<CLitteral> e;
    std::vector<std::shared_ptr<CLitteral>> serie, shunt;  // index 1 to N

    EchelleFormes() {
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

EchelleFormes& Echelle() {
    static EchelleFormes echelle;
    return echelle;
}

struct Arbres {
    std::vector<PExpAlg> numerateurs;
    PExpAlg denominateur;
};

Arbres ArbresEchelle(int n) {
    const EchelleFormes& ech = Echelle();
    auto lit = [](const std::shared_ptr<CLitteral>& l) { return ExpLitteral(l); };
    std::vector<PExpAlg> s(static_cast<size_t>(n) + 2);
    s[static_cast<size_t>(n) + 1] = ExpNombre(1);
    PExpAlg q = ExpNombre(1);
    PExpAlg p = lit(ech.shunt[n]);
    for (int k = n; k >= 1; --k) {
        PExpAlg sk = ExpSomme(ExpProduit(lit(ech.serie[k]), q->Clone()), std::move(p));
        s[static_cast<size_t>(k)] = sk->Clone();
        if (k > 1) {
            q = ExpSomme(ExpProduit(lit(ech.shunt[k - 1]), std::move(q)), sk->Clone());
            p = ExpProduit(lit(ech.shunt[k - 1]), std::move(sk));
        }
    }
    Arbres a;
    PExpAlg facteur = lit(ech.e);
    for (int k = 1; k <= n; ++k) {
        facteur = ExpProduit(std::move(facteur), lit(ech.shunt[k]));
        a.numerateurs.push_back(ExpProduit(facteur->Clone(), s[static_cast<size_t>(k) + 1]->Clone()));
    }
    a.denominateur = std::move(s[1]);
    return a;
}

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
        PFormePolynomiale p = num->Clone();
        p->MultiplierParFP(*f.denominateur);
        produits.push_back(std::move(p));
    }
    return produits;
}

// The denominator over the variables of a product, as the Euclidean division wants.
PFormePolynomiale Aligne(const CFormePolynomiale& diviseur, const CFormePolynomiale& sur) {
    PFormePolynomiale d = sur.Clone();
    d->t.clear();
    d->d.assign(d->x.size(), 0);
    PFormePolynomiale copie = diviseur.Clone();
    d->AdditionnerFP(*copie);
    return d;
}

void BM_FormesEchelleConstruction(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UtilisationCExpAlg moteur(Echelle().table, true);
    const Arbres a = ArbresEchelle(n);
    int termes = 0;
    for (auto _ : state) {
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
    for (const auto& p : produits) diviseurs.push_back(Aligne(*f.denominateur, *p));
    int exactes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<PFormePolynomiale> copies;
        for (const auto& p : produits) copies.push_back(p->Clone());
        state.ResumeTiming();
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
    bool exactes = true;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<PFormePolynomiale> nums, dens;
        for (const auto& p : produits) {
            nums.push_back(p->Clone());
            dens.push_back(f.denominateur->Clone());
        }
        state.ResumeTiming();
        for (size_t k = 0; k < nums.size(); ++k) {
            DivisionFormesPolynomiales(nums[k], dens[k]);
            exactes = exactes && dens[k]->NombreTermes() == 1;
        }
        benchmark::DoNotOptimize(nums.data());
    }
    if (!exactes) state.SkipWithError("a division was not exact");
}

} // namespace

BENCHMARK(BM_FormesEchelleConstruction)->DenseRange(2, kSectionsMax)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormesEchelleProduit)->DenseRange(2, kSectionsMax)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormesEchelleDivisionEuclidienne)->DenseRange(2, kSectionsMax)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormesEchelleDivisionRapport)->DenseRange(2, kSectionsMax)->Unit(benchmark::kMicrosecond);
