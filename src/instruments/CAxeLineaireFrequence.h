#pragma once
// The linear frequency axis of the Bode graphs, horizontal, in hertz, from 0 to 1000 Hz at first.
// Born defined: its notation, unit and quantity kind are fixed here and it refuses
// every redefinition and renaming; a reset leaves it as it is. Its one hot rectangle
// is its scale label, where its calibre is chosen.
#include "graphs/CAxeHorizontal.h"

class CAxeLineaireFrequence : public CAxeHorizontal {
public:
    explicit CAxeLineaireFrequence(int32_t longueur);

    bool ChangementDefinition(const std::string& notation, int32_t grandeur, const std::string& unite) override;
    std::vector<std::shared_ptr<CRectangle>> RectanglesDeSelection() const override;
    void Reset() override {}
    void NotationModifiee(const std::string& nouvelle) override;
    void ChangementDonnees(const CDonneesAxe* donnees) override;
};
