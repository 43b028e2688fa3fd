#pragma once
// A quantity the user defines by a formula text over the circuit's literals, with a
// unit text of the user's choice (kind 21). Its record is the plain literal record.
#include <cstdint>
#include <memory>
#include <string>

#include "algebra/CLitteral.h"

class CLitteralCompose : public CLitteral {
public:
    CLitteralCompose(const std::string& notation, const std::string& texteFormule,
                     const std::string& unite);

    std::string Propriete() const override;
    std::string ProprieteValeur() const override;
    // Keeps the unit given at creation.
    void SetUnite() override;
    // Also forgets the definition formula.
    void Reset() override;
    std::shared_ptr<CLitteral> CopieLitteralCalcule() const override;

    std::string texteFormule;
    // Whether its value stands: 1 when it does, otherwise the engine's error code
    // (ModuleExpAlg::errExp) that its last evaluation ended with, such as 7 for a
    // divisor of value 0 or 11 for the square root of a negative value. A definition
    // without a value leaves the circuit's other values as they are; what shows it says
    // so instead of a number.
    int32_t erreurValeur = 1;
};
