// The RLC ladders of the window benchmark: a sinusoidal source feeds sections of a
// series resistor and coil with a shunt capacitor to the ground, and an AC voltmeter
// reads the output. Six sections stand on the upper rows from left to right, the
// others below them from right to left, so that eleven fit the board.
#include <memory>
#include <stdexcept>
#include <string>

#include "FenetreBench.h"
#include "circuit/CBloc.h"
#include "circuit/CSchema.h"
#include "circuit/CSegment.h"
#include "geometry/CPosition.h"

namespace fenetre_bench {

namespace {

void EchelleRLC(CSchema& schema, int n) {
    auto placer = [&schema](const std::string& classe, int x, int y) {
        auto bloc = std::dynamic_pointer_cast<CBloc>(schema.NouvelElementSchema(classe));
        bloc->InitialisationLitterauxParDefaut(schema);
        bloc->DeplacerALaPosition(CPosition(x, y));
        if (!schema.InsertionElement(bloc)) throw std::runtime_error(classe + " not placed");
    };
    auto fil = [&schema](int x1, int y1, int x2, int y2) {
        if (!schema.InsertionElement(std::make_shared<CSegment>(CPosition(x1, y1), CPosition(x2, y2))))
            throw std::runtime_error("wire not placed");
    };
    placer("CSourceTensionSinus", 5, 10);
    fil(2, 10, 2, 14);
    placer("CMasse", 2, 14);
    int x = 8;
    for (int k = 1; k <= n; ++k) {
        if (k <= 6) {
            fil(x, 10, x + 1, 10);
            placer("CResistance", x + 4, 10);
            placer("CInductance", x + 10, 10);
            fil(x + 13, 10, x + 14, 10);
            x += 14;
            fil(x, 10, x, 20);
            if (k == 6 && n > 6) fil(x, 20, x, 40);
            placer("CCondensateur", x + 3, 20);
            fil(x + 6, 20, x + 6, 24);
            placer("CMasse", x + 6, 24);
        } else {
            fil(x - 1, 40, x, 40);
            placer("CResistance", x - 4, 40);
            placer("CInductance", x - 10, 40);
            fil(x - 14, 40, x - 13, 40);
            x -= 14;
            fil(x, 40, x, 50);
            placer("CCondensateur", x + 3, 50);
            fil(x + 6, 50, x + 6, 54);
            placer("CMasse", x + 6, 54);
        }
    }
    // The voltmeter beyond the last node, on its row, toward where the row goes.
    const int y = n <= 6 ? 10 : 40, sens = n <= 6 ? 1 : -1;
    fil(x, y, x + sens, y);
    placer("CVoltmetreSinus", x + 4 * sens, y);
    fil(x + 7 * sens, y, x + 7 * sens, y + 4);
    placer("CMasse", x + 7 * sens, y + 4);
}

} // namespace

void CasEchellesRLC(std::vector<Cas>& cas) {
    for (const int n : {8, 9, 10, 11}) {
        Cas c;
        c.nom = "rlc-ladder" + std::to_string(n) + " AC";
        c.ac = true;
        c.dessin = [n](CSchema& s) { EchelleRLC(s, n); };
        cas.push_back(c);
    }
}

} // namespace fenetre_bench
