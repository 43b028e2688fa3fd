#pragma once
// A grid of resistors on the real schema, for the tests and benchmarks of meshed
// circuits: square (k x k) or of `lignes` rows and `colonnes` columns (a strip of
// two rows). Node (i, j) stands at x = 10 + 20 j, y = 9 + 12 i (a 5 x 5 grid fits
// the board); a resistor joins every two neighbours (lying horizontally between the
// nodes of a row, its terminals 3 points either side of its centre, and upright
// between those of a column). A source feeds the corner (0, 0) against a ground of
// its own, left of it; the opposite corner goes to a ground below it, or with
// `coinCondensateur` (in AC) through a capacitor upright below it, 3 points right. With
// `shunts`, every node but that corner has a shunt to a ground of its own (a
// resistor, or in AC a capacitor), upright 3 points right of the node; a voltmeter,
// upright 7 points right of it, reads the far corner (0, colonnes - 1) against a
// ground of its own (with `lectureCoinOppose`, the opposite corner instead), and with
// `chaqueNoeud` every node but a grounded corner. Every insertion must succeed (else
// std::runtime_error). With `ac` (on an AC schema) the source is sinusoidal, the
// shunts capacitors and the voltmeters AC ones.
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

    static int X(int j, bool serre = false) { return 10 + (serre ? 6 : 20) * j; }
    static int Y(int i) { return 9 + 12 * i; }
};

// A block of the class placed at (x, y), turned by `quarts` quarter turns (1: upright,
// terminal 1 on top; 3: terminal 1 below), and a wire between two points; each must be
// inserted (else std::runtime_error).
inline std::shared_ptr<CBloc> Placer(CSchema& schema, const std::string& classe, int x, int y, int quarts = 0) {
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
}

inline void Fil(CSchema& schema, int x1, int y1, int x2, int y2) {
    if (!schema.InsertionElement(std::make_shared<CSegment>(CPosition(x1, y1), CPosition(x2, y2))))
        throw std::runtime_error("wire (" + std::to_string(x1) + ", " + std::to_string(y1) + ")-(" +
                                 std::to_string(x2) + ", " + std::to_string(y2) + ") not placed");
}

struct Options {
    int lignes = 0, colonnes = 0;
    bool ac = false, shunts = false, chaqueNoeud = false;
    bool coinCondensateur = false, lectureCoinOppose = false;
    // With `serre` (a strip without shunts that the board would not hold otherwise),
    // the columns stand 6 points apart, each horizontal resistor's terminals on its
    // two nodes.
    bool serre = false;
};

inline Grille Dessiner(CSchema& schema, const Options& o) {
    Grille g;
    const int l = o.lignes, c = o.colonnes;
    const bool ac = o.ac, shunts = o.shunts, chaqueNoeud = o.chaqueNoeud;
    g.lignes = l;
    g.colonnes = c;
    const auto ul = static_cast<size_t>(l), uc = static_cast<size_t>(c);
    g.horizontale.assign(ul, std::vector<std::shared_ptr<CBloc>>(uc));
    g.verticale = g.shunt = g.voltmetre = g.horizontale;
    auto placer = [&schema](const std::string& classe, int x, int y, int quarts = 0) {
        return Placer(schema, classe, x, y, quarts);
    };
    auto fil = [&schema](int x1, int y1, int x2, int y2) { Fil(schema, x1, y1, x2, y2); };
    const std::string resistance = "CResistance";
    const bool coinLu = o.lectureCoinOppose || chaqueNoeud;
    if (o.serre && (shunts || chaqueNoeud)) throw std::runtime_error("no room for shunts or voltmeters");
    for (int i = 0; i < l; ++i)
        for (int j = 0; j < c; ++j) {
            const int x = Grille::X(j, o.serre), y = Grille::Y(i);
            const auto ui = static_cast<size_t>(i), uj = static_cast<size_t>(j);
            if (j + 1 < c && o.serre) {
                g.horizontale[ui][uj] = placer(resistance, x + 3, y);
            } else if (j + 1 < c) {
                fil(x, y, x + 7, y);
                g.horizontale[ui][uj] = placer(resistance, x + 10, y);
                fil(x + 13, y, x + 20, y);
            } else if ((shunts || chaqueNoeud || i == 0) && i + 1 < l) {
                // The wire that the shunt and the voltmeter hang from.
                fil(x, y, x + 7, y);
            } else if (i + 1 == l && o.coinCondensateur) {
                // The wire that the corner's capacitor (and its voltmeter) hang from.
                fil(x, y, x + (coinLu ? 7 : 3), y);
            }
            if (i + 1 < l) {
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
    // The opposite corner to the ground, or to a capacitor.
    const int xm = Grille::X(c - 1, o.serre), ym = Grille::Y(l - 1);
    if (!o.coinCondensateur) {
        fil(xm, ym, xm, ym + 4);
        placer("CMasse", xm, ym + 4);
    }
    for (int i = 0; i < l; ++i)
        for (int j = 0; j < c; ++j) {
            const bool coin = i == l - 1 && j == c - 1;
            if (coin && !o.coinCondensateur) continue;
            const int x = Grille::X(j, o.serre), y = Grille::Y(i);
            const auto ui = static_cast<size_t>(i), uj = static_cast<size_t>(j);
            if (shunts || coin) {
                fil(x + 3, y, x + 3, y + 1);
                g.shunt[ui][uj] = placer(ac ? "CCondensateur" : resistance, x + 3, y + 4, 1);
                placer("CMasse", x + 3, y + 7);
            }
            const bool lu = o.lectureCoinOppose ? coin : (i == 0 && j == c - 1);
            if (chaqueNoeud || lu) {
                fil(x + 7, y, x + 7, y + 1);
                g.voltmetre[ui][uj] = placer(ac ? "CVoltmetreSinus" : "CVoltmetre", x + 7, y + 4, 1);
                placer("CMasse", x + 7, y + 7);
            }
        }
    return g;
}

inline Grille DessinerRectangle(CSchema& schema, int lignes, int colonnes, bool ac, bool shunts, bool chaqueNoeud) {
    return Dessiner(schema, Options{lignes, colonnes, ac, shunts, chaqueNoeud});
}

inline Grille Dessiner(CSchema& schema, int k, bool ac, bool shunts, bool chaqueNoeud) {
    return Dessiner(schema, Options{k, k, ac, shunts, chaqueNoeud});
}

} // namespace grille_carree
