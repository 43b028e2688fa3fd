#pragma once
// The switch-on of the circuit window done by the resolution driver: the document's
// driver (or, given a bare schema, one made for the switch-on) solves the circuit; the
// switch-off forgets the circuit.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/ISolveurCircuit.h"

class CSimulateur;

class CSolveurSimulateur : public ISolveurCircuit {
public:
    // `idPilote` gives the controller the driver reports to.
    explicit CSolveurSimulateur(std::function<int32_t()> idPilote);
    ~CSolveurSimulateur() override;

    bool Allumer(CSchema& schema, int32_t regime, std::string& messageEchec) override;
    bool AllumerSimulateur(CSimulateur& simulateur, std::string& messageEchec) override;
    void Eteindre() override;

    CSimulateur* Simulateur() const override { return actif; }

private:
    std::function<int32_t()> idPilote;
    // The driver made for a bare schema; `actif` is the driver of the circuit on.
    std::unique_ptr<CSimulateur> propre;
    CSimulateur* actif = nullptr;
};
