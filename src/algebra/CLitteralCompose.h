#pragma once
// A quantity the user defines by a formula text over the circuit's literals, with a
// unit text of the user's choice (kind 21). Its record is the plain literal record.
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
};
