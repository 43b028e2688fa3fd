#pragma once
// The phase axis of the Bode graphs, vertical, in degrees or radians as the preference says when it is made (then through the angle-unit change); the default limits of its unit at first.
// Born defined: its notation, unit and quantity kind are fixed here and it refuses
// every redefinition and renaming; a reset leaves it as it is. Its one hot rectangle
// is its scale label, where its calibre is chosen.
#include "graphs/CAxeVertical.h"

class CAxePhase : public CAxeVertical {
public:
    explicit CAxePhase(int32_t longueur);

    bool ChangementDefinition(const std::string& notation, int32_t grandeur, const std::string& unite) override;
    std::vector<std::shared_ptr<CRectangle>> RectanglesDeSelection() const override;
    void Reset() override {}
    void NotationModifiee(const std::string& nouvelle) override;
    void ChangementDonnees(const CDonneesAxe* donnees) override;
};
