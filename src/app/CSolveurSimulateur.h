#pragma once
// The switch-on of the circuit window done by the resolution driver: the document's
// driver (or, given a bare schema, one made for the switch-on) solves the circuit; the
// readings of its meters are written as text when asked for; the switch-off forgets
// the circuit.
#include <cstdint>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "app/ISolveurCircuit.h"

class CCircuit;
class CSimulateur;

class CSolveurSimulateur : public ISolveurCircuit {
public:
    // `idPilote` gives the controller the driver reports to.
    explicit CSolveurSimulateur(std::function<int32_t()> idPilote);
    ~CSolveurSimulateur() override;

    bool Allumer(CSchema& schema, int32_t regime, std::string& messageEchec) override;
    bool AllumerSimulateur(CSimulateur& simulateur, std::string& messageEchec) override;
    void Eteindre() override;

    // The results of the circuit on, one line per measured quantity, each formula whole
    // (written at each call: nothing is written at the switch-on); empty while off.
    std::string TexteResultats() const;
    CSimulateur* Simulateur() const override { return actif; }

private:
    // The readings' lines of a circuit on, into `texte`.
    static void Textes(const CCircuit& circuit, std::string& texte);

    std::function<int32_t()> idPilote;
    // The driver made for a bare schema; `actif` is the driver of the circuit on.
    std::unique_ptr<CSimulateur> propre;
    CSimulateur* actif = nullptr;
};
