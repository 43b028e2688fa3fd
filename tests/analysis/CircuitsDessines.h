#pragma once
// Circuits of several states drawn with the test drawing helper, shared by the tests
// and the benchmarks of the resolution.
#include "DessinCircuit.h"
#include "algebra/CLitteral.h"

namespace circuits_dessines {

// A Wheatstone bridge with an ammeter across its middle.
inline void PontDeWheatstone(dessin_test::Dessin& d) {
    d.Dipole("CSourceTension", 0, 1);
    d.Dipole("CResistance", 1, 2);
    d.Dipole("CResistance", 2, 0);
    d.Dipole("CResistance", 1, 3);
    d.Dipole("CResistance", 3, 0);
    d.Dipole("CAmperemetre", 2, 4);
    d.Dipole("CResistance", 4, 3);
    d.Masse(0);
}

// A full-wave diode bridge over a resistive load, with a voltmeter on the load.
inline void PontDeDiodes(dessin_test::Dessin& d) {
    d.Dipole("CSourceTension", 1, 2);
    d.Dipole("CDiode", 1, 3);
    d.Dipole("CDiode", 2, 3);
    d.Dipole("CDiode", 0, 1);
    d.Dipole("CDiode", 0, 2);
    d.Dipole("CResistance", 3, 0);
    d.Dipole("CVoltmetre", 3, 0);
    d.Masse(0);
}

// A voltage-divider bias of an NPN transistor (3 states): R1 from the supply to the
// base, R2 from the base to the ground, RC to the collector, RE under the emitter.
inline void PolarisationTransistor(dessin_test::Dessin& d) {
    d.Dipole("CSourceTension", 0, 1)->GetLitteral()->valeur = 12;
    d.Dipole("CResistance", 1, 2)->GetLitteral()->valeur = 47e3;
    d.Dipole("CResistance", 2, 0)->GetLitteral()->valeur = 10e3;
    d.Dipole("CResistance", 1, 3)->GetLitteral()->valeur = 4.7e3;
    d.Dipole("CResistance", 4, 0)->GetLitteral()->valeur = 1e3;
    d.Dipole("CVoltmetre", 3, 4);
    d.Masse(0);
    d.Tripole("CTransistor", 2, 3, 4);  // base, collector, emitter
}

} // namespace circuits_dessines
