#pragma once
// A resistor ladder of up to ten sections on the real schema, for what needs more
// sections than the drawing aid gives.
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "circuit/CBloc.h"
#include "circuit/CSchema.h"
#include "circuit/CSegment.h"
#include "geometry/CPosition.h"

namespace echelle_grande {

// A source E feeds n sections, a series resistor then a shunt resistor to the ground,
// and a voltmeter reads the last node. Drawn by hand (the tests' drawing aid gives
// every shunt a row of its own, and stops at eight sections): the nodes on row 10 every
// 8 points, each shunt below its node with a ground of its own, so that ten sections
// fit the board. Components lie horizontally, terminals 3 points either side. With
// `ac` (on an AC schema) the same ladder in AC: a sinusoidal source, capacitors for
// the shunts and an AC voltmeter. Returns the components placed, in the order drawn:
// the source, then each section's series resistor and shunt, then the voltmeter
// (grounds left out). With `milieux`, a voltmeter also reads each of the nodes of
// sections `milieux` (1 to n - 1, in increasing order), across the section's shunt on
// row 15; those voltmeters come after the last node's, in the order given. With
// `entre` = {a, b}, 1 <= a < b <= n + 1, one more voltmeter, the last one, reads node
// a (the source's terminal is node 1, section k's shunt hangs on node k + 1) against
// node b, above the ladder on row 4: its terminal 1 on node a.
inline std::vector<std::shared_ptr<CBloc>> Echelle(CSchema& schema, int n, bool ac = false,
                                                   const std::vector<int>& milieux = {},
                                                   std::pair<int, int> entre = {0, 0}) {
    std::vector<std::shared_ptr<CBloc>> places;
    auto placer = [&schema, &places](const std::string& classe, int x, int y) {
        auto bloc = std::dynamic_pointer_cast<CBloc>(schema.NouvelElementSchema(classe));
        bloc->InitialisationLitterauxParDefaut(schema);
        bloc->DeplacerALaPosition(CPosition(x, y));
        if (!schema.InsertionElement(bloc)) throw std::runtime_error(classe + " not placed");
        if (classe != "CMasse") places.push_back(bloc);
    };
    auto fil = [&schema](int x1, int y1, int x2, int y2) {
        if (!schema.InsertionElement(std::make_shared<CSegment>(CPosition(x1, y1), CPosition(x2, y2))))
            throw std::runtime_error("wire not placed");
    };
    auto noeud = [](int k) { return 8 + 8 * k; };
    placer(ac ? "CSourceTensionSinus" : "CSourceTension", noeud(0) - 3, 10);
    fil(noeud(0) - 6, 10, noeud(0) - 6, 14);
    placer("CMasse", noeud(0) - 6, 14);
    for (int k = 1; k <= n; ++k) {
        const int x = noeud(k - 1);
        fil(x, 10, x + 1, 10);
        placer("CResistance", x + 4, 10);
        fil(x + 7, 10, noeud(k), 10);
        bool lu = false;
        for (int m : milieux) lu = lu || m == k;
        if (lu) {
            fil(noeud(k), 10, noeud(k), 15);
            fil(noeud(k), 15, noeud(k), 20);
            fil(noeud(k) + 6, 15, noeud(k) + 6, 20);
        } else {
            fil(noeud(k), 10, noeud(k), 20);
        }
        placer(ac ? "CCondensateur" : "CResistance", noeud(k) + 3, 20);
        fil(noeud(k) + 6, 20, noeud(k) + 6, 24);
        placer("CMasse", noeud(k) + 6, 24);
    }
    fil(noeud(n), 10, noeud(n) + 1, 10);
    placer(ac ? "CVoltmetreSinus" : "CVoltmetre", noeud(n) + 4, 10);
    fil(noeud(n) + 7, 10, noeud(n) + 7, 14);
    placer("CMasse", noeud(n) + 7, 14);
    for (int m : milieux) placer(ac ? "CVoltmetreSinus" : "CVoltmetre", noeud(m) + 3, 15);
    if (entre.first > 0) {
        const int xa = noeud(entre.first - 1), xb = noeud(entre.second - 1);
        fil(xa, 10, xa, 4);
        placer(ac ? "CVoltmetreSinus" : "CVoltmetre", xa + 3, 4);
        fil(xa + 6, 4, xb, 4);
        fil(xb, 4, xb, 10);
    }
    return places;
}

} // namespace echelle_grande
