// The symbolic linear system on nodal equations: resistor ladders
// (EchelleResistances.h), whose unknowns are the node voltages V1 ... VN and whose
// equation of node k is
//   (V(k-1) - Vk)/Rk - Vk/Pk + (V(k+1) - Vk)/R(k+1) = 0,  V0 = E, no R(N+1) term,
// and random meshed networks of 5 and 6 unknowns (ReseauxAleatoires.h).
// Measured: the whole resolution (matrices, elimination, every unknown's formula and
// simplified rational fraction), then the values of the unknowns; each system by the
// elimination's two ways (by minors, the default, and by row operations alone).
// Counters: the terms of the numerators and of the denominators, added over the
// unknowns, and the unknowns whose fraction is not in lowest terms (a common factor
// of positive degree between numerator and denominator, found by an exact gcd),
// which must be 0.
#include <benchmark/benchmark.h>

#include <flint/fmpz_mpoly.h>

#include <memory>
#include <string>
#include <vector>

#include "EchelleResistances.h"
#include "Liberation.h"
#include "ReseauxAleatoires.h"
#include "algebra/CFractionExacte.h"
#include "algebra/CFractionFP.h"
#include "algebra/CFormeLineaire.h"
#include "algebra/CSystemeLineaireEquations.h"

using namespace ModuleExpAlg;
using echelle::kSectionsResolution;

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

// ------------------------------------------------------------ random networks

// The literals of every random network in their own table: R1 ... R14, E1, E2, J1
// and the node voltages V1 ... V6.
struct LitterauxReseaux {
    std::shared_ptr<CListeLitteraux> table = std::make_shared<CListeLitteraux>(0);
    std::vector<std::shared_ptr<CLitteral>> r, e, tension;  // index 1 to N
    std::shared_ptr<CLitteral> j;

    LitterauxReseaux() {
        ConstantesApp::InitialisationCaracteresSpeciaux(true);
        ModuleExpAlg::InitialisationModuleExpAlg();
        auto ajouter = [this](const std::string& nom, double valeur, CodeGrandeur g, NatureLitteral nature) {
            auto l = std::make_shared<CLitteral>(nom, valeur, g, nature);
            table->Ajouter(l, true);
            return l;
        };
        r.resize(reseaux::kResistancesMax + 1);
        for (int k = 1; k <= reseaux::kResistancesMax; ++k) r[k] = ajouter("R" + std::to_string(k), 10.0 * k, 10, 1);
        e = {nullptr, ajouter("E1", 12, 5, 1), ajouter("E2", 5, 5, 1)};
        j = ajouter("J1", 0.1, 1, 1);
        tension.resize(reseaux::kInconnuesMax + 1);
        for (int k = 1; k <= reseaux::kInconnuesMax; ++k) tension[k] = ajouter("V" + std::to_string(k), 0, 4, 3);
        table->MAJIDLitteraux();
    }
};

const LitterauxReseaux& Litteraux() {
    static const LitterauxReseaux l;
    return l;
}

void EquationsReseau(const reseaux::Reseau& reseau, CSystemeLineaireEquations& systeme) {
    const LitterauxReseaux& l = Litteraux();
    for (int k = 1; k <= reseau.inconnues; ++k) {
        std::vector<std::vector<PExpAlg>> coefficients(static_cast<size_t>(reseau.inconnues) + 1);
        std::vector<PExpAlg> constante;
        for (const auto& br : reseau.branches) {
            if (br.a != k && br.b != k) continue;
            const int autre = br.a == k ? br.b : br.a;
            coefficients[static_cast<size_t>(k)].push_back(Inverse(l.r[br.r]));
            if (autre != 0) coefficients[static_cast<size_t>(autre)].push_back(ExpOpposee(Inverse(l.r[br.r])));
            if (br.e != 0) {
                PExpAlg courant = ExpRapport(ExpLitteral(l.e[br.e]), ExpLitteral(l.r[br.r]));
                constante.push_back(br.a == k ? std::move(courant) : ExpOpposee(std::move(courant)));
            }
        }
        for (const auto& c : reseau.courants) {
            if (c.a == k) constante.push_back(ExpLitteral(l.j));
            if (c.b == k) constante.push_back(ExpOpposee(ExpLitteral(l.j)));
        }
        std::vector<PTermeFormeLineaire> termes{
            CTermeFormeLineaire::CreerTerme(constante.empty() ? ExpNombre(0) : ExpSigma(constante), nullptr)};
        for (int v = 1; v <= reseau.inconnues; ++v) {
            auto& c = coefficients[static_cast<size_t>(v)];
            if (!c.empty()) termes.push_back(CTermeFormeLineaire::CreerTerme(ExpSigma(c), l.tension[v]));
        }
        systeme.NouvelleEquation(std::make_shared<CFormeLineaire>(termes));
    }
}

// -------------------------------------------------------- sizes and reduction

// Terms of the numerators and denominators over the unknowns, and the unknowns left
// with a common factor of positive degree (an exact gcd over the integers).
struct Tailles {
    double numerateurs = 0, denominateurs = 0, nonReduites = 0;
};

Tailles Mesurer(const std::vector<std::shared_ptr<CLitteral>>& inconnues, const CListeLitteraux& table) {
    std::vector<std::shared_ptr<CLitteral>> constantes;
    for (int i = 1; i <= table.NombreLitteraux(); ++i)
        if (table.LitteralNumero(i)->nature != 3) constantes.push_back(table.LitteralNumero(i));
    auto contexte = std::make_shared<const CFractionExacte::Contexte>(constantes);
    Tailles t;
    for (const auto& u : inconnues) {
        const auto& f = u->formuleFraction;
        if (!f || !f->num) {
            t.nonReduites += 1;
            continue;
        }
        t.numerateurs += f->num->NombreTermes();
        if (!f->den) continue;
        t.denominateurs += f->den->NombreTermes();
        // Each form alone as an integer polynomial (over 1), then their gcd.
        CFractionExacte n(contexte), d(contexte);
        if (!n.Affecter(*f->num, nullptr) || !d.Affecter(*f->den, nullptr)) {
            t.nonReduites += 1;
            continue;
        }
        fmpz_mpoly_t g;
        fmpz_mpoly_init(g, contexte->ctx);
        fmpz_mpoly_gcd(g, n.num, d.num, contexte->ctx);
        if (!fmpz_mpoly_is_fmpz(g, contexte->ctx)) t.nonReduites += 1;
        fmpz_mpoly_clear(g, contexte->ctx);
    }
    return t;
}

void Compteurs(benchmark::State& state, const Tailles& t) {
    state.counters["num"] = t.numerateurs;
    state.counters["den"] = t.denominateurs;
    state.counters["nonReduites"] = t.nonReduites;
}

// The previous solve's formulas, freed out of the timed part (Liberation.h); true
// when there were some.
bool LibererFormules(const std::vector<std::shared_ptr<CLitteral>>& inconnues) {
    bool present = false;
    for (const auto& u : inconnues) {
        present = present || u->formule || u->formuleFraction;
        u->formule.reset();
        u->formuleFraction.reset();
    }
    return present;
}

// ----------------------------------------------------------------- benchmarks

// range(1) of the solve benchmarks: 1 the elimination by minors (the default), 0 by
// fraction-free row operations alone; both give the same results.
void Chemin(benchmark::State& state, CSystemeLineaireEquations& systeme) {
    if (state.range(1) == 0) systeme.limiteMineurs = 0;
}

void BM_EchelleResolutionSymbolique(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    UtilisationCExpAlg moteur(Echelle().table, true);
    CSystemeLineaireEquations systeme;
    Chemin(state, systeme);
    bool correct = true;
    const auto& t = Echelle().tension;
    const std::vector<std::shared_ptr<CLitteral>> inconnues(t.begin() + 1, t.begin() + 1 + n);
    bench_liberation::Liberation liberation(state);
    for (auto _ : state) {
        liberation.Liberer([&inconnues] { return LibererFormules(inconnues); });
        EquationsEchelle(n, systeme);
        correct = systeme.Resolution() && systeme.CalculValeursInconnues() && correct;
        systeme.Reset();
    }
    if (!correct) state.SkipWithError("resolution failed");
    Compteurs(state, Mesurer(inconnues, *Echelle().table));
}

// range(0): the number of unknowns, range(1): the way, range(2): the network's number.
void BM_ReseauResolutionSymbolique(benchmark::State& state) {
    const reseaux::Reseau reseau =
        reseaux::ReseauAleatoire(static_cast<int>(state.range(0)), static_cast<int>(state.range(2)));
    UtilisationCExpAlg moteur(Litteraux().table, true);
    CSystemeLineaireEquations systeme;
    Chemin(state, systeme);
    bool correct = true;
    const auto& t = Litteraux().tension;
    const std::vector<std::shared_ptr<CLitteral>> inconnues(t.begin() + 1, t.begin() + 1 + reseau.inconnues);
    bench_liberation::Liberation liberation(state);
    for (auto _ : state) {
        liberation.Liberer([&inconnues] { return LibererFormules(inconnues); });
        EquationsReseau(reseau, systeme);
        correct = systeme.Resolution() && systeme.CalculValeursInconnues() && correct;
        systeme.Reset();
    }
    if (!correct) state.SkipWithError("resolution failed");
    Compteurs(state, Mesurer(inconnues, *Litteraux().table));
    state.counters["R"] = static_cast<double>(reseau.branches.size());
}

void ArgumentsReseaux(benchmark::internal::Benchmark* b) {
    for (int chemin : {1, 0})
        for (int inconnues : {5, 6})
            for (int numero = 0; numero < reseaux::kReseauxParTaille; ++numero) b->Args({inconnues, chemin, numero});
}

void ArgumentsEchelles(benchmark::internal::Benchmark* b) {
    for (int chemin : {1, 0})
        for (int n = 2; n <= kSectionsResolution; ++n) b->Args({n, chemin});
}

} // namespace

BENCHMARK(BM_EchelleResolutionSymbolique)->Apply(ArgumentsEchelles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReseauResolutionSymbolique)->Apply(ArgumentsReseaux)->Unit(benchmark::kMillisecond);
