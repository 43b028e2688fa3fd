#pragma once
// The vertical axis of a graph: its line with an arrow at the top, ticks and
// graduation texts left of the line, the scale label and a title above the arrow.
#include "graphs/CAxe.h"

class CAxeVertical : public CAxe {
public:
    explicit CAxeVertical(int32_t longueur);

    int32_t PositionOrigine() const override { return pOrigine + 20; }
    void MiseAJourRepresentationTitre() override;
    void MiseAJourRepresentationGraduation() override;
    void MiseAJourRepresentationAxe() override;
    std::shared_ptr<CRectangle> CadreAxe() const override;
    void Decalage(int32_t decalage) override;
    void AjusterPositionTitreEntre(int32_t min, int32_t max) override;
};
