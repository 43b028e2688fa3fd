// The symbolic linear system on the nodal equations of resistor ladders
// (EchelleResistances.h). The unknowns are the node voltages V1 ... VN; the
// equation of node k is
//   (V(k-1) - Vk)/Rk - Vk/Pk + (V(k+1) - Vk)/R(k+1) = 0,  V0 = E, no R(N+1) term.
// Measured: the whole resolution (matrices, elimination, every unknown's formula and
// simplified rational fraction), then the values of the unknowns.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "EchelleResistances.h"
#include "algebra/CFractionFP.h"
#include "algebra/CFormeLineaire.h"
#include "algebra/CSystemeLineaireEquations.h"

using namespace ModuleExpAlg;
using echelle::kSectionsMax;

namespace {

using EchelleNodale = echelle::EchelleResistances;

const EchelleNodale& Echelle() {
    static const EchelleNodale echelle(true);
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
