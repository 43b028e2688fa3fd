#pragma once
// The capacitor of AC circuits: a two-terminal component with one capacitance literal
// (C1, 1 µF), drawn as two plates between two leads.
#include <memory>
#include <string>

#include "circuit/CComposantPassif.h"

class CCondensateur : public CComposantPassif {
public:
    CCondensateur();
    ~CCondensateur() override = default;

    std::string GetClassID() const override;
    void ConstruireRep2D(platform::Group2D* groupe) override;

protected:
    CDipoleModelePtr Modele(IFabriqueModeles& fabrique) override;
};
