#pragma once
// One known value of a quantity (a constant, a limit or a phase) with its mark: true
// when the value depends on parameters the user may edit, so that a conclusion drawn
// from it holds for the current values only.
#include <memory>

class CCaracteristiqueGrandeur {
public:
    CCaracteristiqueGrandeur(double v, bool p) : valeur(v), parametree(p) {}
    std::unique_ptr<CCaracteristiqueGrandeur> Copie() const;

    double valeur;
    bool parametree;
};
