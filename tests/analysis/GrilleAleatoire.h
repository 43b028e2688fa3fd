#pragma once
// A DC grid of resistors read on every node (GrilleCarree.h), its values drawn from a
// seed, and the nodal oracle of the same network: node (i, j) is 1 + colonnes i + j, the
// grounded corner 0; the source holds the corner (0, 0) at -E (its terminal 1 on the
// ground).
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <random>

#include "GrilleCarree.h"
#include "OracleAC.h"
#include "algebra/CLitteral.h"
#include "circuit/CBloc.h"
#include "circuit/CSchema.h"

namespace grille_carree {

// The oracle's node of grid node (i, j).
inline int NoeudOracle(int lignes, int colonnes, int i, int j) {
    return i == lignes - 1 && j == colonnes - 1 ? 0 : 1 + colonnes * i + j;
}

// Draws the grid on `schema`, its resistors between 100 Ω and 10 kΩ and its source
// between 1 V and 24 V drawn from `graine`, and writes the same network to `oracle`.
inline Grille DessinerAleatoire(CSchema& schema, int lignes, int colonnes, bool shunts, unsigned graine,
                                oracle_ac::Reseau& oracle) {
    using oracle_ac::Type;
    Grille grille = DessinerRectangle(schema, lignes, colonnes, false, shunts, true);
    std::mt19937 alea(graine);
    std::uniform_real_distribution<double> ohms(100.0, 10000.0), volts(1.0, 24.0);
    oracle = {};
    oracle.masse = 0;
    oracle.omega = 1;
    auto noeud = [&](int i, int j) { return NoeudOracle(lignes, colonnes, i, j); };
    auto resistance = [&](const std::shared_ptr<CBloc>& b, int a, int c) {
        ASSERT_NE(b, nullptr);
        b->GetLitteral()->valeur = ohms(alea);
        oracle.Ajouter({Type::R, a, c, b->GetLitteral()->valeur});
    };
    for (int i = 0; i < lignes; ++i)
        for (int j = 0; j < colonnes; ++j) {
            const auto ui = static_cast<std::size_t>(i), uj = static_cast<std::size_t>(j);
            if (j + 1 < colonnes) resistance(grille.horizontale[ui][uj], noeud(i, j), noeud(i, j + 1));
            if (i + 1 < lignes) resistance(grille.verticale[ui][uj], noeud(i + 1, j), noeud(i, j));
            if (shunts && noeud(i, j) != 0) resistance(grille.shunt[ui][uj], noeud(i, j), 0);
        }
    grille.source->GetLitteral()->valeur = volts(alea);
    oracle.Ajouter({Type::E, 0, noeud(0, 0), grille.source->GetLitteral()->valeur});
    return grille;
}

} // namespace grille_carree
