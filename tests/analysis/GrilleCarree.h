#pragma once
// A square grid of resistors on the real schema, for the tests and benchmarks of
// meshed circuits, or a rectangular one (DessinerRectangle: `lignes` rows of
// `colonnes` nodes; below, k - 1 is the last row or column). Node (i, j) stands at
// x = 10 + 20 j, y = 9 + 12 i (a 5 x 5 grid fits the board); a resistor joins every
// two neighbours (lying horizontally between the nodes of a row, its terminals 3
// points either side of its centre, and upright between those of a column). A source
// feeds the corner (0, 0) against a ground of its own, left of it; the opposite corner
// (k - 1, k - 1) goes to a ground below it. With `shunts`, every node but that corner
// has a shunt to a ground of its own (a resistor, or in AC a capacitor), upright 3
// points right of the node; a voltmeter, upright 7 points right of it, reads the far
// corner (0, k - 1) against a ground of its own, and with `chaqueNoeud` every node but
// the grounded corner. Every insertion must succeed (else std::runtime_error). With
// `ac` (on an AC schema) the source is sinusoidal, the shunts capacitors and the
// voltmeters AC ones.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "circuit/CBloc.h"
#include "circuit/CSchema.h"
#include "circuit/CSegment.h"
#include "geometry/CAngle.h"
#include "geometry/CPosition.h"

namespace grille_carree {

struct Grille {
    int lignes = 0, colonnes = 0;
    std::shared_ptr<CBloc> source;
    // horizontale[i][j] joins (i, j) (its terminal 1) to (i, j + 1); verticale[i][j]
    // joins (i + 1, j) (its terminal 1) to (i, j).
    std::vector<std::vector<std::shared_ptr<CBloc>>> horizontale, verticale;
    // shunt[i][j], nullptr where there is none; terminal 1 on the node.
    std::vector<std::vector<std::shared_ptr<CBloc>>> shunt;
    // voltmetre[i][j], nullptr where there is none; terminal 1 on the node.
    std::vector<std::vector<std::shared_ptr<CBloc>>> voltmetre;

    static int X(int j) { return 10 + 20 * j; }
    static int Y(int i) { return 9 + 12 * i; }
};

inline Grille DessinerRectangle(CSchema& schema, int lignes, int colonnes, bool ac, bool shunts, bool chaqueNoeud) {
    Grille g;
    g.lignes = lignes;
    g.colonnes = colonnes;
    g.horizontale.assign(static_cast<size_t>(lignes), std::vector<std::shared_ptr<CBloc>>(static_cast<size_t>(colonnes)));
    g.verticale = g.shunt = g.voltmetre = g.horizontale;
    // `quarts`: quarter turns (1: upright, terminal 1 on top; 3: terminal 1 below).
    auto placer = [&schema](const std::string& classe, int x, int y, int quarts = 0) {
        auto bloc = std::dynamic_pointer_cast<CBloc>(schema.NouvelElementSchema(classe));
        if (!bloc) throw std::runtime_error(classe + " not made");
        bloc->InitialisationLitterauxParDefaut(schema);
        bloc->DeplacerALaPosition(CPosition(x, y));
        if (quarts != 0) {
            CAngle angle(quarts);
            bloc->Rotation(angle);
        }
        if (!schema.InsertionElement(bloc))
            throw std::runtime_error(classe + " not placed at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        return bloc;
    };
    auto fil = [&schema](int x1, int y1, int x2, int y2) {
        if (!schema.InsertionElement(std::make_shared<CSegment>(CPosition(x1, y1), CPosition(x2, y2))))
            throw std::runtime_error("wire (" + std::to_string(x1) + ", " + std::to_string(y1) + ")-(" +
                                     std::to_string(x2) + ", " + std::to_string(y2) + ") not placed");
    };
    const std::string resistance = "CResistance";
    for (int i = 0; i < lignes; ++i)
        for (int j = 0; j < colonnes; ++j) {
            const int x = Grille::X(j), y = Grille::Y(i);
            const auto ui = static_cast<size_t>(i), uj = static_cast<size_t>(j);
            if (j + 1 < colonnes) {
                fil(x, y, x + 7, y);
                g.horizontale[ui][uj] = placer(resistance, x + 10, y);
                fil(x + 13, y, x + 20, y);
            } else if ((shunts || chaqueNoeud || i == 0) && i + 1 < lignes) {
                // The wire that the shunt and the voltmeter hang from.
                fil(x, y, x + 7, y);
            }
            if (i + 1 < lignes) {
                fil(x, y, x, y + 3);
                g.verticale[ui][uj] = placer(resistance, x, y + 6, 3);
                fil(x, y + 9, x, y + 12);
            }
        }
    // The source on the corner (0, 0), its terminal 2 on the node.
    g.source = placer(ac ? "CSourceTensionSinus" : "CSourceTension", Grille::X(0) - 5, Grille::Y(0));
    fil(Grille::X(0) - 2, Grille::Y(0), Grille::X(0), Grille::Y(0));
    fil(Grille::X(0) - 8, Grille::Y(0), Grille::X(0) - 8, Grille::Y(0) + 4);
    placer("CMasse", Grille::X(0) - 8, Grille::Y(0) + 4);
    // The opposite corner to the ground.
    const int xm = Grille::X(colonnes - 1), ym = Grille::Y(lignes - 1);
    fil(xm, ym, xm, ym + 4);
    placer("CMasse", xm, ym + 4);
    for (int i = 0; i < lignes; ++i)
        for (int j = 0; j < colonnes; ++j) {
            if (i == lignes - 1 && j == colonnes - 1) continue;
            const int x = Grille::X(j), y = Grille::Y(i);
            const auto ui = static_cast<size_t>(i), uj = static_cast<size_t>(j);
            if (shunts) {
                fil(x + 3, y, x + 3, y + 1);
                g.shunt[ui][uj] = placer(ac ? "CCondensateur" : resistance, x + 3, y + 4, 1);
                placer("CMasse", x + 3, y + 7);
            }
            if (chaqueNoeud || (i == 0 && j == colonnes - 1)) {
                fil(x + 7, y, x + 7, y + 1);
                g.voltmetre[ui][uj] = placer(ac ? "CVoltmetreSinus" : "CVoltmetre", x + 7, y + 4, 1);
                placer("CMasse", x + 7, y + 7);
            }
        }
    return g;
}

inline Grille Dessiner(CSchema& schema, int k, bool ac, bool shunts, bool chaqueNoeud) {
    return DessinerRectangle(schema, k, k, ac, shunts, chaqueNoeud);
}

} // namespace grille_carree
