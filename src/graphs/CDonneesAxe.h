#pragma once
// The definition of one axis of a graph as a plain value: the quantity it plots
// (notation, quantity kind, unit), its limits (in `unite`, degrees for "°") and the
// axis it is meant for. The definition dialog sets `modifiees`.
#include <cstdint>
#include <memory>
#include <string>

#include "graphs/ModuleCourbes.h"

class CDonneesAxe {
public:
    virtual ~CDonneesAxe() = default;
    // A new record with the same values; its `modifiees` is false.
    virtual std::shared_ptr<CDonneesAxe> Copie() const;
    // The default limits of `unite` (and, for "V" and "A", of `grandeur`).
    virtual void SetValeurLimitesParDefaut();
    // Every value but `modifiees`.
    virtual void RecopierDonneesDe(const CDonneesAxe& autre);
    // No quantity: notation, unit, kind and limits cleared; the axis and the flag stay.
    virtual void Reset();

    std::string notation;
    double valeurMinimum = 0;
    double valeurMaximum = 0;
    int32_t grandeur = 0;
    std::string unite;
    bool modifiees = false;
    int32_t typeAxe = ModuleCourbes::Horizontal;
};

using CDonneesAxePtr = std::shared_ptr<CDonneesAxe>;
