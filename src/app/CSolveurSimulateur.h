#pragma once
// The switch-on of the circuit window done by the resolution driver: a driver is made
// over the document's schema at switch-on, solves it, and its results are shown; the
// switch-off drops it and the schema's edits go back to the controller's observer.
#include <cstdint>
#include <algorithm>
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
    void Eteindre() override;

    // The results of the last switch-on, one line per measured quantity.
    const std::string& TexteResultats() const { return texteResultats; }
    CSimulateur* Simulateur() const override { return simulateur.get(); }
    // Where the results go once solved (the message panel of the window).
    std::function<void(const std::string&)> afficherResultats;

private:
    std::function<int32_t()> idPilote;
    std::unique_ptr<CSimulateur> simulateur;
    std::string texteResultats;
};
