#pragma once
// The horizontal axis of a graph: its line with an arrow at the right end, ticks and
// graduation texts below the line, the scale label, and a title right of the arrow,
// turned upright when it is wider than 36 pixels. Drawn in graph pixels.
#include "graphs/CAxe.h"

class CAxeHorizontal : public CAxe {
public:
    explicit CAxeHorizontal(int32_t longueur);

    int32_t PositionOrigine() const override { return pOrigine + 36; }
    void MiseAJourRepresentationTitre() override;
    void MiseAJourRepresentationGraduation() override;
    void MiseAJourRepresentationAxe() override;
    std::vector<std::shared_ptr<CRectangle>> RectanglesDeSelection() const override;
    std::shared_ptr<CRectangle> CadreAxe() const override;
    void Decalage(int32_t decalage) override;
    void Reset() override;
    void AjusterPositionTitreEntre(int32_t min, int32_t max) override;
    std::string TexteDeGraduation(int32_t index, const std::string& motif) const override;

    bool titreVertical = false;

protected:
    // The drawn copy of the placed title put back in the axis group, turned upright
    // when the title is wider than 36 pixels.
    void PlacerCopieTitre();
};
