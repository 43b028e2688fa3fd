#pragma once
// The logarithmic frequency axis of the Bode graphs, horizontal. It works in decade
// values (v for 10^v Hz) between 1 mHz and 100 MHz; every decade takes the same whole
// number of pixels, never fewer than 40, so a range too wide for the length is cut at
// its top. It graduates every whole decade inside its range (10, 100, 1 k ...), gives
// the grid a line at every multiple 1 to 9 of every decade, writes the cursor's
// frequency with its unit and reports its decades for the limits dialog. Its
// notation, unit and quantity are fixed: no calibre and no redefinition.
#include <memory>

#include "graphs/CAxeHorizontal.h"

class CLimitesAxeLogFrequence;

class CAxeLogFrequence : public CAxeHorizontal {
public:
    static constexpr int32_t kPixelsParDecadeMin = 40;
    static constexpr int32_t kDecadeMin = -3;
    static constexpr int32_t kDecadeMax = 8;

    explicit CAxeLogFrequence(int32_t longueur);

    bool ChangementDefinition(const std::string& notation, int32_t grandeur, const std::string& unite) override;
    void ChoisirValeursLimitesParDefaut() override;
    // The decade geometry: pixels per decade, scale, origin (the 1 Hz point) and the
    // first and last graduated decades.
    void CalculGraduation() override;
    void MiseAJourRepresentationGraduation() override;
    std::vector<std::shared_ptr<CRectangle>> RectanglesDeSelection() const override;
    std::shared_ptr<CGrandeurCalibree> CalibreAxe() const override;
    void ChangementCalibre(const CGrandeurCalibree& calibre) override;
    bool EstDefini() const override { return true; }
    bool TranslationEtendue(int32_t pixels) override;
    void Reset() override {}
    // Decade values, each rounded to the nearest whole decade and kept within -3 to 8;
    // nothing changes unless the lower one stays below the upper one.
    void ChangementLimites(double minimum, double maximum) override;
    std::vector<int32_t> PositionsDeQuadrillage() const override;
    void SetLongueur(int32_t n) override;
    std::string TexteCoordonnee(double valeur) const override;
    void ChangementDonnees(const CDonneesAxe* donnees) override;
    std::string TexteDeGraduation(int32_t index, const std::string& motif) const override;

    // The shown decades for the dialog: the whole decades that hold the range (the
    // lower limit floored, the upper one ceiled) and the capacity; nullptr only on an
    // axis shorter than one decade.
    virtual std::shared_ptr<CLimitesAxeLogFrequence> GetLimites() const;
    // The decades of 40 pixels that fit on the axis, at most the 11 of the scale.
    virtual int32_t NombreMaximalDeDecades() const;

private:
    void Redessiner();
};
