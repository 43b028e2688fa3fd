#pragma once
// The parameter of a graph: the literal that sweeps between two limits. Not drawn as
// an axis: one line of text in the parameter strip, "Parameter : ", the notation (or
// "?") and "from <minimum> to <maximum>". No length, origin, graduation or calibre.
#include "graphs/CAxe.h"

class CAxeParametre : public CAxe {
public:
    CAxeParametre();

    int32_t PositionOrigine() const override { return 0; }
    void CalculGraduation() override {}
    void MiseAJourRepresentationTitre() override;
    void MiseAJourRepresentationAxe() override;
    std::vector<std::shared_ptr<CRectangle>> RectanglesDeSelection() const override;
    std::shared_ptr<CGrandeurCalibree> CalibreAxe() const override;
    void ChangementCalibre(const CGrandeurCalibree& calibre) override;
    bool TranslationEtendue(int32_t) override { return false; }
    void Decalage(int32_t) override {}
    void Reset() override;
    platform::Group2DPtr TraitsDeQuadrillage(int32_t a, int32_t b, platform::Color couleur) override;
    void AjusterPositionTitreEntre(int32_t, int32_t) override {}
    void SetLongueur(int32_t) override {}

    CEtiquetteGraphePtr etiquetteLimites;
};
