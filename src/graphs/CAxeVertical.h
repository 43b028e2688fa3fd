#pragma once
// The vertical axis of a graph: its line with an arrow at the top, ticks and
// graduation texts left of the line, the scale label and a title above the arrow,
// raised clear of a graduation text at the top end.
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
    // The title kept between min and max across the axis, and raised above a
    // graduation text that stands at the top end.
    void AjusterPositionTitreEntre(int32_t min, int32_t max) override;

private:
    // How far the title must rise for a pixel row to part it from the graduation
    // texts it stands over; 0 when it meets none.
    int32_t HauteurLibereePourLeTitre() const;
};
