#pragma once
// Circuits drawn for the instrument tests, switched on through the resolution driver.
#include <memory>
#include <string>

#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "analysis/CSimulateur.h"
#include "analysis/DessinCircuit.h"
#include "circuit/CSchema.h"

namespace graphes_test {

// A source, R1, an ammeter, R2 with a diode across it and a voltmeter across R2:
// the diode conducts for small R1 and blocks for large R1.
struct DiviseurDiode {
    std::shared_ptr<CSchema> schema = std::make_shared<CSchema>();
    std::shared_ptr<CSimulateur> simulateur;
    std::shared_ptr<CBloc> source, r1, amperemetre, r2, diode, voltmetre;

    DiviseurDiode() {
        dessin_test::Dessin d(*schema);
        source = d.Dipole("CSourceTension", 0, 3);
        r1 = d.Dipole("CResistance", 0, 1);
        amperemetre = d.Dipole("CAmperemetre", 1, 2);
        r2 = d.Dipole("CResistance", 2, 3);
        diode = d.Dipole("CDiode", 2, 3);
        voltmetre = d.Dipole("CVoltmetre", 2, 3);
        d.Masse(3);
        d.Construire();
        source->GetLitteral()->valeur = 10;
        r1->GetLitteral()->valeur = 1000;
        r2->GetLitteral()->valeur = 1000;
        simulateur = std::make_shared<CSimulateur>(schema, 1);
        simulateur->ResolutionCircuit();
    }
    std::string N(const std::shared_ptr<CBloc>& b) const { return b->GetLitteral()->Notation(); }
};

} // namespace graphes_test
