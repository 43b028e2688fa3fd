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
// every 7 points: twelve at most). Components lie horizontally, terminals 3 points either side of the centre; an op-amp's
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
// row 12 in the first band and row 36 in the second; in its band Rf lies 6 rows above
// it, the voltmeter 6 below, and the output goes on along the op-amp's row to the next
// stage's Rin, one row up. From stage 4 the output goes down to row 25, across to
// x = 9 and down to stage 5's Rin. Eight stages at most.
inline Cascade DessinerCascade(CSchema& schema, int n) {
    if (n < 1 || n > 8) throw std::runtime_error("1 to 8 stages");
    const detail::Traceur t{schema};
    Cascade c;
    auto centre = [](int k) { return 20 + 22 * ((k - 1) % 4); };
    auto rangee = [](int k) { return k <= 4 ? 12 : 36; };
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
            if (k == 4) {
                t.Fil(cx + 11, y, cx + 11, 25);
                t.Fil(cx + 11, 25, centre(5) - 11, 25);
                t.Fil(centre(5) - 11, 25, centre(5) - 11, rangee(5) - 1);
            } else {
                t.Fil(cx + 11, y, cx + 11, y - 1);
            }
        }
        c.etage.push_back(e);
    }
    return c;
}

// The nodes on row 10 every 7 points from x = 8 (node 0, the source's terminal 2); each
// diode from a node to the next (its terminal 2 on the next node), each shunt below its
// node on row 20 with a ground of its own, the voltmeter across the last shunt on row 15.
inline Chaine DessinerChaine(CSchema& schema, int n) {
    if (n < 1 || n > 12) throw std::runtime_error("1 to 12 sections");
    const detail::Traceur t{schema};
    Chaine c;
    auto noeud = [](int k) { return 8 + 7 * k; };
    c.source = t.Placer("CSourceTension", noeud(0) - 3, 10);
    t.Fil(noeud(0) - 6, 10, noeud(0) - 6, 14);
    t.Placer("CMasse", noeud(0) - 6, 14);
    for (int k = 1; k <= n; ++k) {
        const int x = noeud(k - 1);
        Section s;
        t.Fil(x, 10, x + 1, 10);
        s.diode = t.Placer("CDiode", x + 4, 10);
        if (k < n) {
            t.Fil(noeud(k), 10, noeud(k), 20);
        } else {
            t.Fil(noeud(k), 10, noeud(k), 15);
            t.Fil(noeud(k), 15, noeud(k), 20);
            t.Fil(noeud(k) + 6, 15, noeud(k) + 6, 20);
        }
        s.shunt = t.Placer("CResistance", noeud(k) + 3, 20);
        t.Fil(noeud(k) + 6, 20, noeud(k) + 6, 24);
        t.Placer("CMasse", noeud(k) + 6, 24);
        c.section.push_back(s);
    }
    c.voltmetre = t.Placer("CVoltmetre", noeud(n) + 3, 15);
    return c;
}

} // namespace cascades_etats
