#pragma once
// The resistor ladder of echelle_grande (a source, n sections of a series resistor and
// a shunt to the ground, a voltmeter on the last node), headed by a component of
// several states, for the graphs of circuits whose operating point changes state:
// - Tete::Diode: a diode in series with the source and the first series resistor, in
//   the source's return to the ground, forward for the source's current (DC).
// - Tete::Ampli: a non-inverting amplifier between the source and the ladder, its
//   input + on the source, its feedback resistor Rf from the output to its input -,
//   and from the input - to the ground a resistor Rg (DC, an operational amplifier)
//   or a capacitor Cg (AC, a linear amplifier): the ladder is fed with E (1 + Rf/Rg),
//   or E (1 + j w Cg Rf), up to the amplifier's saturation.
// Drawn by hand as echelle_grande draws its ladder, so that ten sections fit the board.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "circuit/CBloc.h"
#include "circuit/CSchema.h"
#include "circuit/CSegment.h"
#include "geometry/CPosition.h"

namespace echelle_etats {

enum class Tete { Diode, Ampli };

struct Echelle {
    std::shared_ptr<CBloc> source;
    std::shared_ptr<CBloc> tete;            // the diode or the amplifier
    std::shared_ptr<CBloc> rf, rg;          // Tete::Ampli: the feedback pieces (rg: Cg in AC)
    std::vector<std::shared_ptr<CBloc>> serie, shunt;  // index 0 for section 1
    std::shared_ptr<CBloc> voltmetre;       // on the last node
};

inline Echelle Dessiner(CSchema& schema, int n, Tete tete, bool ac = false) {
    Echelle e;
    auto placer = [&schema](const std::string& classe, int x, int y) {
        auto bloc = std::dynamic_pointer_cast<CBloc>(schema.NouvelElementSchema(classe));
        if (!bloc) throw std::runtime_error(classe + " unknown");
        bloc->InitialisationLitterauxParDefaut(schema);
        bloc->DeplacerALaPosition(CPosition(x, y));
        if (!schema.InsertionElement(bloc)) throw std::runtime_error(classe + " not placed at " + std::to_string(x) + "," + std::to_string(y));
        return bloc;
    };
    auto fil = [&schema](int x1, int y1, int x2, int y2) {
        if (!schema.InsertionElement(std::make_shared<CSegment>(CPosition(x1, y1), CPosition(x2, y2))))
            throw std::runtime_error("wire not placed");
    };
    // The ladder's row and its node 0 (where the first series resistor begins).
    int y = 10, x0 = 8;
    if (tete == Tete::Diode) {
        // The ladder as echelle_grande draws it, the diode below the source.
        e.source = placer(ac ? "CSourceTensionSinus" : "CSourceTension", 5, 10);
        fil(2, 10, 2, 14);
        e.tete = placer("CDiode", 5, 14);
        fil(8, 14, 8, 16);
        placer("CMasse", 8, 16);
        x0 = 8;
    } else {
        // Above the ladder, which runs on row 21: the source on row 13 into the input +
        // at (17, 13); the input - at (17, 11) up to row 6, where Rg goes left to a
        // ground and Rf right, down to the output at (23, 12), which goes down to
        // row 18 and left to the ladder's node 0 at (8, 21).
        e.source = placer(ac ? "CSourceTensionSinus" : "CSourceTension", 11, 13);
        fil(8, 13, 8, 14);
        placer("CMasse", 8, 14);
        fil(14, 13, 17, 13);
        e.tete = placer(ac ? "CAmpliLineaire" : "CAmpliOp", 20, 12);
        fil(17, 11, 17, 6);
        e.rg = placer(ac ? "CCondensateur" : "CResistance", 14, 6);
        fil(11, 6, 8, 6);
        placer("CMasse", 8, 6);
        e.rf = placer("CResistance", 20, 6);
        fil(23, 6, 23, 12);
        fil(23, 12, 23, 18);
        fil(23, 18, 8, 18);
        fil(8, 18, 8, 21);
        y = 21;
        x0 = 8;
    }
    auto noeud = [x0](int k) { return x0 + 8 * k; };
    for (int k = 1; k <= n; ++k) {
        const int x = noeud(k - 1);
        fil(x, y, x + 1, y);
        e.serie.push_back(placer("CResistance", x + 4, y));
        fil(x + 7, y, noeud(k), y);
        fil(noeud(k), y, noeud(k), y + 10);
        e.shunt.push_back(placer(ac ? "CCondensateur" : "CResistance", noeud(k) + 3, y + 10));
        fil(noeud(k) + 6, y + 10, noeud(k) + 6, y + 14);
        placer("CMasse", noeud(k) + 6, y + 14);
    }
    fil(noeud(n), y, noeud(n) + 1, y);
    e.voltmetre = placer(ac ? "CVoltmetreSinus" : "CVoltmetre", noeud(n) + 4, y);
    fil(noeud(n) + 7, y, noeud(n) + 7, y + 4);
    placer("CMasse", noeud(n) + 7, y + 4);
    return e;
}

} // namespace echelle_etats
