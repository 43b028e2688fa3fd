#pragma once
// The values of an AC ladder drawn by echelle_grande::Echelle, drawn from a seed, and
// the same network for the independent solve.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "OracleAC.h"
#include "algebra/CLitteralComplexe.h"
#include "circuit/CBloc.h"
#include "circuit/CCondensateur.h"
#include "circuit/CResistance.h"

namespace echelle_aleatoire_ac {

// Each series resistor (100 Ω to 10 kΩ) and shunt capacitor (10 nF to 1 µF) of the n
// sections of `places` (as echelle_grande::Echelle returns them, in AC) given a value
// drawn from `graine`, section after section; `oracle` made anew with the source and
// those elements (the ground net 0, the source's terminal net 1, section k's shunt on
// net k + 1), the meters left to the caller. A fatal failure when the places are not
// such a ladder.
inline void Valeurs(const std::vector<std::shared_ptr<CBloc>>& places, int n, unsigned graine,
                    oracle_ac::Reseau& oracle) {
    using oracle_ac::Type;
    std::mt19937 alea(graine);
    std::uniform_real_distribution<double> r(100.0, 10000.0), c(1e-8, 1e-6);
    oracle = {};
    oracle.masse = 0;
    auto e = std::dynamic_pointer_cast<CLitteralComplexe>(places.front()->GetLitteral());
    ASSERT_NE(e, nullptr);
    oracle.Ajouter({Type::E, 0, 1, e->leModule->valeur});
    for (int k = 1; k <= n; ++k) {
        const auto& serie = places[static_cast<std::size_t>(2 * k - 1)];
        const auto& shunt = places[static_cast<std::size_t>(2 * k)];
        ASSERT_NE(std::dynamic_pointer_cast<CResistance>(serie), nullptr);
        ASSERT_NE(std::dynamic_pointer_cast<CCondensateur>(shunt), nullptr);
        serie->GetLitteral()->valeur = r(alea);
        shunt->GetLitteral()->valeur = c(alea);
        oracle.Ajouter({Type::R, k, k + 1, serie->GetLitteral()->valeur});
        oracle.Ajouter({Type::C, 0, k + 1, shunt->GetLitteral()->valeur});
    }
}

} // namespace echelle_aleatoire_ac
