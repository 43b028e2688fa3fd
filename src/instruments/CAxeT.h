#pragma once
// The transfer-ratio axis of the Bode graphs, vertical: T = |H|, a plain ratio, from 0 to 1 at first.
// Born defined: its notation, unit and quantity kind are fixed here and it refuses
// every redefinition and renaming; a reset leaves it as it is. Its one hot rectangle
// is its scale label, where its calibre is chosen.
#include "graphs/CAxeVertical.h"

class CAxeT : public CAxeVertical {
public:
    explicit CAxeT(int32_t longueur);

    bool ChangementDefinition(const std::string& notation, int32_t grandeur, const std::string& unite) override;
    std::vector<std::shared_ptr<CRectangle>> RectanglesDeSelection() const override;
    void Reset() override {}
    void NotationModifiee(const std::string& nouvelle) override;
    void ChangementDonnees(const CDonneesAxe* donnees) override;
};
