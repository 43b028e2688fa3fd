#pragma once
// Circuits of many multi-state components in DC, drawn by hand on the real schema (the
// tests' drawing aid gives a three-terminal component a band of 25 rows, too many for a
// cascade), for the search of the operating point among their combinations of states:
// - Cascade: n inverting op-amp stages in cascade, fed by a source E; stage k has its
//   input resistor Rin from the previous output (the source for stage 1) to its
//   input -, its feedback resistor Rf from its output to its input -, its input + on
//   the ground, and a voltmeter from its output to the ground.
// - Chaine: a source E (its terminal 1, on the ground, the + one) and n sections along the ladder, each a diode from node k - 1
//   to node k then a shunt resistor from node k to the ground; a voltmeter reads the
//   last node.
// With E > 0 the first input is at -E, and every diode conducts for E < 0 (a section
// every 7 points, twelve to a row). Components lie horizontally, terminals 3 points either side of the centre; an op-amp's
// inputs - and + at (-3, -1) and (-3, 1) of its centre, its output at (3, 0).
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "circuit/CBloc.h"
#include "circuit/CSchema.h"
#include "circuit/CSegment.h"
#include "geometry/CPosition.h"

namespace cascades_etats {

struct Etage {
    std::shared_ptr<CBloc> ampli, rin, rf, voltmetre;
};

struct Cascade {
    std::shared_ptr<CBloc> source;
    std::vector<Etage> etage;  // index 0 for stage 1
};

struct Section {
    std::shared_ptr<CBloc> diode, shunt;
};

struct Chaine {
    std::shared_ptr<CBloc> source, voltmetre;
    std::vector<Section> section;  // index 0 for section 1
};

namespace detail {
struct Traceur {
    CSchema& schema;
    std::shared_ptr<CBloc> Placer(const std::string& classe, int x, int y) const {
        auto bloc = std::dynamic_pointer_cast<CBloc>(schema.NouvelElementSchema(classe));
        if (!bloc) throw std::runtime_error(classe + " unknown");
        bloc->InitialisationLitterauxParDefaut(schema);
        bloc->DeplacerALaPosition(CPosition(x, y));
        if (!schema.InsertionElement(bloc))
            throw std::runtime_error(classe + " not placed at " + std::to_string(x) + "," + std::to_string(y));
        return bloc;
    }
    void Fil(int x1, int y1, int x2, int y2) const {
        if (!schema.InsertionElement(std::make_shared<CSegment>(CPosition(x1, y1), CPosition(x2, y2))))
            throw std::runtime_error("wire not placed");
    }
};
} // namespace detail

// Four stages to a band: stage k's op-amp stands at x = 20 + 22 ((k - 1) mod 4), on
// row 12 in the first band, 36 in the second, 57 in the third; in its band Rf lies 6
// rows above it, the voltmeter 6 below, and the output goes on along the op-amp's row
// to the next stage's Rin, one row up. From stage 4 the output goes down to row 25,
// from stage 8 to row 48, across to x = 9 and down to the next band's first Rin.
// Twelve stages at most.
inline Cascade DessinerCascade(CSchema& schema, int n) {
    if (n < 1 || n > 12) throw std::runtime_error("1 to 12 stages");
    const detail::Traceur t{schema};
    Cascade c;
    auto centre = [](int k) { return 20 + 22 * ((k - 1) % 4); };
    auto rangee = [](int k) { return k <= 4 ? 12 : k <= 8 ? 36 : 57; };
    // The source from the ground to stage 1's input node.
    c.source = t.Placer("CSourceTension", centre(1) - 14, 11);
    t.Fil(centre(1) - 17, 11, centre(1) - 17, 14);
    t.Placer("CMasse", centre(1) - 17, 14);
    for (int k = 1; k <= n; ++k) {
        const int cx = centre(k), y = rangee(k);
        Etage e;
        e.rin = t.Placer("CResistance", cx - 8, y - 1);
        t.Fil(cx - 5, y - 1, cx - 3, y - 1);
        e.ampli = t.Placer("CAmpliOp", cx, y);
        // Input + to the ground.
        t.Fil(cx - 3, y + 1, cx - 3, y + 3);
        t.Placer("CMasse", cx - 3, y + 3);
        // Rf from the input - to the output.
        t.Fil(cx - 3, y - 1, cx - 3, y - 6);
        e.rf = t.Placer("CResistance", cx, y - 6);
        t.Fil(cx + 3, y - 6, cx + 3, y);
        // The voltmeter from the output to the ground.
        t.Fil(cx + 3, y, cx + 3, y + 6);
        e.voltmetre = t.Placer("CVoltmetre", cx + 6, y + 6);
        t.Fil(cx + 9, y + 6, cx + 9, y + 9);
        t.Placer("CMasse", cx + 9, y + 9);
        // The output to the next stage's input node.
        if (k < n) {
            t.Fil(cx + 3, y, cx + 11, y);
            if (k % 4 == 0) {
                const int travers = k == 4 ? 25 : 48;
                t.Fil(cx + 11, y, cx + 11, travers);
                t.Fil(cx + 11, travers, centre(k + 1) - 11, travers);
                t.Fil(centre(k + 1) - 11, travers, centre(k + 1) - 11, rangee(k + 1) - 1);
            } else {
                t.Fil(cx + 11, y, cx + 11, y - 1);
            }
        }
        c.etage.push_back(e);
    }
    return c;
}

// Twelve sections to a row, the second row 30 rows below the first (row 10): on a row
// the nodes stand every 7 points from x = 8 (node 0, the source's terminal 2, on the
// first row); each diode goes from a node to the next (its terminal 2 on the next
// node), each shunt below its node, 10 rows down, with a ground of its own, and the
// voltmeter across the last shunt, 5 rows down. Node 12 goes on below its shunt's
// terminal to row 23, right to x = 94, down to row 32, back to x = 4 and down to the
// second row, where it stands at x = 8. Twenty-four sections at most.
inline Chaine DessinerChaine(CSchema& schema, int n) {
    if (n < 1 || n > 24) throw std::runtime_error("1 to 24 sections");
    const detail::Traceur t{schema};
    Chaine c;
    auto noeud = [](int k) { return 8 + 7 * (k - 12 * ((k - 1) / 12)); };  // x of node k >= 1
    auto rangee = [](int k) { return 10 + 30 * ((k - 1) / 12); };           // the row of section k
    c.source = t.Placer("CSourceTension", 5, 10);
    t.Fil(2, 10, 2, 14);
    t.Placer("CMasse", 2, 14);
    for (int k = 1; k <= n; ++k) {
        const int y = rangee(k), x = noeud(k) - 7, xk = noeud(k);
        Section s;
        t.Fil(x, y, x + 1, y);
        s.diode = t.Placer("CDiode", x + 4, y);
        if (k < n) {
            t.Fil(xk, y, xk, y + 10);
            if (k == 12) {
                t.Fil(xk, y + 10, xk, y + 13);
                t.Fil(xk, y + 13, xk + 2, y + 13);
                t.Fil(xk + 2, y + 13, xk + 2, y + 22);
                t.Fil(xk + 2, y + 22, 4, y + 22);
                t.Fil(4, y + 22, 4, y + 30);
                t.Fil(4, y + 30, 8, y + 30);
            }
        } else {
            t.Fil(xk, y, xk, y + 5);
            t.Fil(xk, y + 5, xk, y + 10);
            t.Fil(xk + 6, y + 5, xk + 6, y + 10);
        }
        s.shunt = t.Placer("CResistance", xk + 3, y + 10);
        t.Fil(xk + 6, y + 10, xk + 6, y + 14);
        t.Placer("CMasse", xk + 6, y + 14);
        c.section.push_back(s);
    }
    c.voltmetre = t.Placer("CVoltmetre", noeud(n) + 3, rangee(n) + 5);
    return c;
}

} // namespace cascades_etats
