#pragma once
// The difference left side minus right side of a typed equation, in the engine's
// canonical form, with the recognisers of the shapes of the circuit laws a student
// may have attempted (node law, addition of voltages, Ohm's law, mesh law). They
// judge the shape only, and build their quotients with the engine's builders, so
// they run inside the engine-use bracket of the check.
#include "algebra/CExpAlg.h"

class CExpAlgElec : public CExpAlg {
public:
    CExpAlgElec() = default;

    // Makes this node a copy of `e` (the same literals, deep copies of the operands).
    void Initialisation(const CExpAlg& e);

    bool TypeSigmaIntensite() const;
    bool TypeSigmaTension() const;
    bool TypeLoiOhm() const;
    bool TypeLoiMaille() const;

    bool TypeTension(const CExpAlg& e) const;
    bool TypeOpposeTension(const CExpAlg& e) const;
    bool TypeRI(const CExpAlg& e) const;
    bool TypeIntensite(const CExpAlg& e) const;
    bool TypeResistance(const CExpAlg& e) const;
    bool TypeOpposeRI(const CExpAlg& e) const;
    bool TypeImpedance(const CExpAlg& e) const;
    // j L w in any factor order.
    bool TypeJLw(const CExpAlg& e) const;
    // The capacitor's impedance 1 / (j C w), in any of its spellings: q j C w reduces
    // to the number 1, or to -1 since the simplification in j moves the sign of
    // 1 / j = -j into the factor (a term's sign is not the recognisers' concern).
    bool TypeInvjCw(const CExpAlg& e) const;

    bool estInitialisee = false;

private:
    // A signed sum of at least two literals of the two given kinds.
    bool SommeSigneeDeGrandeurs(int32_t g1, int32_t g2) const;
    static bool LitteralDeGrandeur(const CExpAlg& e, int32_t g1, int32_t g2);
    static bool EstOpposee(const CExpAlg& e) {
        return e.EstUneOperation() && e.operateur == OperateurExpAlg::kOpposee && e.NombreOperandes() == 1;
    }
};
