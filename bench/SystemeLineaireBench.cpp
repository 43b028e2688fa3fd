// The symbolic linear system on the nodal equations of resistor ladders: a source E
// feeds N sections, each a series resistor Rk followed by a shunt resistor Pk to
// ground. The unknowns are the node voltages V1 ... VN; the equation of node k is
//   (V(k-1) - Vk)/Rk - Vk/Pk + (V(k+1) - Vk)/R(k+1) = 0,  V0 = E, no R(N+1) term.
// Measured: the whole resolution (matrices, elimination, every unknown's formula and
// simplified rational fraction), then the values of the unknowns.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "algebra/CFractionFP.h"
#include "algebra/CFormeLineaire.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CSystemeLineaireEquations.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "core/ConstantesApp.h"

using namespace ModuleExpAlg;

namespace {

constexpr int kSectionsMax = 8;

struct EchelleNodale {
    std::shared_ptr<CListeLitteraux> table = std::make_shared<CListeLitteraux>(0);
    std::shared_ptr<CLitteral> e;
    std::vector<std::shared_ptr<CLitteral>> serie, shunt, tension;  // index 1 to N

    EchelleNodale() {
        ConstantesApp::InitialisationCaracteresSpeciaux(true);
        InitialisationModuleExpAlg();
        e = std::make_shared<CLitteral>("E", 10, 5, 1);
        table->Ajouter(e, true);
        serie.resize(kSectionsMax + 1);
        shunt.resize(kSectionsMax + 1);
        tension.resize(kSectionsMax + 1);
        for (int k = 1; k <= kSectionsMax; ++k) {
            serie[k] = std::make_shared<CLitteral>("R" + std::to_string(k), 100.0 * k, 10, 1);
            shunt[k] = std::make_shared<CLitteral>("P" + std::to_string(k), 1000.0 * k, 10, 1);
            tension[k] = std::make_shared<CLitteral>("V" + std::to_string(k), 0.0, 4, 3);
            table->Ajouter(serie[k], true);
            table->Ajouter(shunt[k], true);
            table->Ajouter(tension[k], true);
        }
        table->MAJIDLitteraux();
    }
};

EchelleNodale& Echelle() {
    static EchelleNodale echelle;
    return echelle;
}

PExpAlg Inverse(const std::shared_ptr<CLitteral>& l) { return ExpInverse(ExpLitteral(l)); }

// The equations of the ladder of n sections, as the solvers hand them to the system.
void EquationsEchelle(int n, CSystemeLineaireEquations& systeme) {
    const EchelleNodale& ech = Echelle();
    for (int k = 1; k <= n; ++k) {
        std::vector<PTermeFormeLineaire> termes;
        PExpAlg diagonale = ExpSomme(Inverse(ech.serie[k]), Inverse(ech.shunt[k]));
        if (k < n) diagonale = ExpSomme(std::move(diagonale), Inverse(ech.serie[k + 1]));
        termes.push_back(CTermeFormeLineaire::CreerTerme(ExpOpposee(std::move(diagonale)), ech.tension[k]));
        if (k > 1) termes.push_back(CTermeFormeLineaire::CreerTerme(Inverse(ech.serie[k]), ech.tension[k - 1]));
        else termes.push_back(CTermeFormeLineaire::CreerTerme(ExpRapport(ExpLitteral(ech.e), ExpLitteral(ech.serie[1])), nullptr));
        if (k < n) termes.push_back(CTermeFormeLineaire::CreerTerme(Inverse(ech.serie[k + 1]), ech.tension[k + 1]));
        systeme.NouvelleEquation(std::make_shared<CFormeLineaire>(termes));
    }
}

void BM_EchelleResolutionSymbolique(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UtilisationCExpAlg moteur(Echelle().table, true);
    CSystemeLineaireEquations systeme;
    double termes = 0;
    bool correct = true;
    for (auto _ : state) {
        EquationsEchelle(n, systeme);
        correct = systeme.Resolution() && systeme.CalculValeursInconnues() && correct;
        const auto& f = Echelle().tension[1]->formuleFraction;
        termes = f && f->den ? static_cast<double>(f->den->NombreTermes()) : 0;
        systeme.Reset();
    }
    if (!correct) state.SkipWithError("resolution failed");
    state.counters["termes"] = termes;
}

} // namespace

BENCHMARK(BM_EchelleResolutionSymbolique)->DenseRange(2, kSectionsMax)->Unit(benchmark::kMillisecond);
