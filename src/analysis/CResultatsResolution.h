#pragma once
// The results of a resolution as the solution display shows them: a header, the
// failure text, the text of the circuit state in force, and one formula line and one
// value line per measured quantity (entry i of both lists is the same quantity).
#include <string>
#include <vector>

class CResultatsResolution {
public:
    virtual ~CResultatsResolution() = default;

    void SetCircuitResolu(bool resolu);
    bool circuitResolu() const { return pCircuitResolu; }
    void SetEtatCircuit(const std::string& texte) { pEtatCircuit = texte; }
    std::string etatCircuit() const;
    virtual std::string EnTeteResultats() const;
    // True when a state text is stored (the circuit has several states).
    virtual bool CircuitAPlusieursEtats() const { return !pEtatCircuit.empty(); }
    // The number of measured quantities.
    virtual int NombreDeFormules() const { return static_cast<int>(formuleGrandeurMesuree.size()); }

    std::string resultatResolution;
    std::string erreurResolution;
    bool pCircuitResolu = false;
    std::string pEtatCircuit;
    std::vector<std::string> formuleGrandeurMesuree;
    std::vector<std::string> valeurGrandeurMesuree;
};
