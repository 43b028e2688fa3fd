#pragma once
// The impedances of a circuit, keyed by the notation of their impedance literal
// (compared without regard to case): the models whose impedance literals the AC
// solver replaces by the impedances' formulas.
#include <memory>
#include <string>

#include "algebra/CIImpedance.h"
#include "algebra/CLitteral.h"
#include "platform/Dictionary.h"

class CGroupeImpedances : public platform::Dictionary<std::shared_ptr<CIImpedance>> {
public:
    // Enters a model under the notation of its impedance literal, replacing an entry
    // of that notation; a model without an impedance of its own is ignored.
    template <typename Modele>
    void Ajouter(const std::shared_ptr<Modele>& modele) {
        if (auto impedance = std::dynamic_pointer_cast<CIImpedance>(modele)) AjouterImpedance(impedance);
    }
    bool Contient(const std::string& notation) const;
    // The model entered for the notation, or nullptr.
    std::shared_ptr<CIImpedance> Impedance(const std::string& notation) const;

private:
    void AjouterImpedance(const std::shared_ptr<CIImpedance>& impedance);
};
