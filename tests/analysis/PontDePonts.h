#pragma once
// The bridge of bridges on the real schema, for the tests and benchmarks of meshed
// circuits: a Wheatstone bridge (A, C, D, B; arms A-C, C-B, A-D, D-B and the bridge
// C-D) whose four arms are Wheatstone bridges themselves, 21 components and a source:
// 12 nodes. It is drawn on the lattice of the square grid (point (i, j) at
// x = 10 + 20 j, y = 9 + 12 i, 4 rows and 5 columns): a bridge from P to Q is a patch
// of 2 rows and 3 columns, P at (r, c) and Q at (r, c + 2), its two inner nodes at
// (r, c + 1) and (r + 1, c + 1), resistors along the top row, the bottom row and the
// middle column, P and Q wired down to the bottom row. The outer bridge: A the column
// 0 (a wire from top to bottom), B the column 4, C the point (0, 2) and D the point
// (2, 2), the bridge C-D between (1, 2) and (2, 2). A source feeds A at (0, 0) against
// a ground of its own, left of it; B goes to a ground below (3, 4); a voltmeter
// hangs below the inner node (3, 1) against a ground of its own. In AC (on an AC
// schema) the source is sinusoidal, the voltmeter an AC one, and each bridge's middle
// component (the four inner ones and C-D) a capacitor. Every insertion must succeed
// (else std::runtime_error).
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "GrilleCarree.h"

#include "circuit/CBloc.h"
#include "circuit/CSchema.h"
#include "circuit/CSegment.h"
#include "geometry/CAngle.h"
#include "geometry/CPosition.h"

namespace pont_de_ponts {

// A component between two lattice points (its terminal 1 on `a`).
struct Composant {
    std::shared_ptr<CBloc> bloc;
    int ia, ja, ib, jb;
    bool condensateur;
};

struct Pont {
    std::shared_ptr<CBloc> source, voltmetre;
    std::vector<Composant> composants;
    // The electrical node of each lattice point (-1 where none): 0 for B (the
    // ground), 1 for A, 2 for C, 3 for D, then the inner nodes.
    int noeud[4][5];
    static int X(int j) { return 10 + 20 * j; }
    static int Y(int i) { return 9 + 12 * i; }
};

inline Pont Dessiner(CSchema& schema, bool ac) {
    Pont p;
    auto placer = [&schema](const std::string& classe, int x, int y, int quarts = 0) {
        return grille_carree::Placer(schema, classe, x, y, quarts);
    };
    auto fil = [&schema](int x1, int y1, int x2, int y2) { grille_carree::Fil(schema, x1, y1, x2, y2); };
    auto horizontal = [&](int i, int j) {
        const int x = Pont::X(j), y = Pont::Y(i);
        fil(x, y, x + 7, y);
        p.composants.push_back({placer("CResistance", x + 10, y), i, j, i, j + 1, false});
        fil(x + 13, y, x + 20, y);
    };
    // From (i + 1, j) (terminal 1) up to (i, j).
    auto vertical = [&](int i, int j, bool condensateur) {
        const int x = Pont::X(j), y = Pont::Y(i);
        fil(x, y, x, y + 3);
        p.composants.push_back({placer(condensateur ? "CCondensateur" : "CResistance", x, y + 6, 3), i + 1, j, i, j,
                                condensateur});
        fil(x, y + 9, x, y + 12);
    };
    auto filVertical = [&](int i, int j) { fil(Pont::X(j), Pont::Y(i), Pont::X(j), Pont::Y(i + 1)); };
    for (auto& ligne : p.noeud)
        for (int& n : ligne) n = -1;
    int interieur = 4;
    // The four bridges: P at (r, c), Q at (r, c + 2).
    for (const int r : {0, 2})
        for (const int c : {0, 2}) {
            horizontal(r, c);
            horizontal(r, c + 1);
            horizontal(r + 1, c);
            horizontal(r + 1, c + 1);
            vertical(r, c + 1, ac);
            p.noeud[r][c + 1] = interieur++;
            p.noeud[r + 1][c + 1] = interieur++;
        }
    // A and B: the columns 0 and 4, wired from top to bottom; C and D.
    for (int i = 0; i < 3; ++i) {
        filVertical(i, 0);
        filVertical(i, 4);
    }
    for (int i = 0; i < 4; ++i) {
        p.noeud[i][0] = 1;
        p.noeud[i][4] = 0;
    }
    filVertical(0, 2);
    filVertical(2, 2);
    p.noeud[0][2] = p.noeud[1][2] = 2;
    p.noeud[2][2] = p.noeud[3][2] = 3;
    vertical(1, 2, ac);
    // The source on A, its terminal 2 on the node.
    p.source = placer(ac ? "CSourceTensionSinus" : "CSourceTension", Pont::X(0) - 5, Pont::Y(0));
    fil(Pont::X(0) - 2, Pont::Y(0), Pont::X(0), Pont::Y(0));
    fil(Pont::X(0) - 8, Pont::Y(0), Pont::X(0) - 8, Pont::Y(0) + 4);
    placer("CMasse", Pont::X(0) - 8, Pont::Y(0) + 4);
    // B to the ground.
    const int xb = Pont::X(4), yb = Pont::Y(3);
    fil(xb, yb, xb, yb + 4);
    placer("CMasse", xb, yb + 4);
    // The voltmeter below (3, 1).
    const int xv = Pont::X(1), yv = Pont::Y(3);
    fil(xv, yv, xv, yv + 1);
    p.voltmetre = placer(ac ? "CVoltmetreSinus" : "CVoltmetre", xv, yv + 4, 1);
    placer("CMasse", xv, yv + 7);
    return p;
}

} // namespace pont_de_ponts
