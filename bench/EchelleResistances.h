// Resistor ladders shared by the benchmarks: a source E feeds N sections, each a
// series resistor Rk followed by a shunt resistor Pk to ground. The node voltages are
// E P1 ... Pk S(k+1) / S(1), with S(N+1) = 1, Q(N) = 1, P(N) = PN and, going back
// from the far end,
//   S(k) = Rk Q(k) + P(k),  Q(k-1) = P(k-1) Q(k) + S(k),  P(k-1) = P(k-1) S(k).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "algebra/CExpAlg.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "core/ConstantesApp.h"

namespace echelle {

// The builders' benchmarks go up to kSectionsMax sections, the solve up to
// kSectionsResolution.
constexpr int kSectionsMax = 8;
constexpr int kSectionsResolution = 10;

// The literals of a ladder of kSectionsResolution sections in their own table; with
// avecTensions, also the node voltages V1 ... VN as unknowns.
struct EchelleResistances {
    std::shared_ptr<CListeLitteraux> table = std::make_shared<CListeLitteraux>(0);
    std::shared_ptr<CLitteral> e;
    std::vector<std::shared_ptr<CLitteral>> serie, shunt, tension;  // index 1 to N

    explicit EchelleResistances(bool avecTensions) {
        ConstantesApp::InitialisationCaracteresSpeciaux(true);
        ModuleExpAlg::InitialisationModuleExpAlg();
        e = std::make_shared<CLitteral>("E", 10, 5, 1);
        table->Ajouter(e, true);
        serie.resize(kSectionsResolution + 1);
        shunt.resize(kSectionsResolution + 1);
        if (avecTensions) tension.resize(kSectionsResolution + 1);
        for (int k = 1; k <= kSectionsResolution; ++k) {
            serie[k] = std::make_shared<CLitteral>("R" + std::to_string(k), 100.0 * k, 10, 1);
            shunt[k] = std::make_shared<CLitteral>("P" + std::to_string(k), 1000.0 * k, 10, 1);
            table->Ajouter(serie[k], true);
            table->Ajouter(shunt[k], true);
            if (avecTensions) {
                tension[k] = std::make_shared<CLitteral>("V" + std::to_string(k), 0.0, 4, 3);
                table->Ajouter(tension[k], true);
            }
        }
        if (avecTensions) table->MAJIDLitteraux();
    }
};

// Numerators and the common denominator S(1) of the node voltages 1 to n, as trees.
struct Formules {
    std::vector<PExpAlg> numerateurs;
    PExpAlg denominateur;
};

inline Formules NoeudsEchelle(const EchelleResistances& ech, int n) {
    using namespace ModuleExpAlg;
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
    Formules f;
    PExpAlg facteur = lit(ech.e);
    for (int k = 1; k <= n; ++k) {
        facteur = ExpProduit(std::move(facteur), lit(ech.shunt[k]));
        f.numerateurs.push_back(ExpProduit(facteur->Clone(), s[static_cast<size_t>(k) + 1]->Clone()));
    }
    f.denominateur = std::move(s[1]);
    return f;
}

} // namespace echelle
