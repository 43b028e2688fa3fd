#pragma once
// A vertical axis of the oscilloscope screen: the voltage axis ("U", volts) or the
// current axis ("I", amperes), over the eight vertical divisions with its origin at
// mid-height, a title " (unit)" above it, ticks and labels at the divisions -3 to 3
// but 0, and the scale label at +1 division that a click turns into the calibre
// dialog. It stands at the left edge of the grid with labels on the left, or at the
// right edge (10 divisions) with labels on the right; it can be hidden whole.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphs/CAxeVertical.h"

class CAxeVerticalOscillo : public CAxeVertical {
public:
    CAxeVerticalOscillo(int32_t pixelsParDivision, bool axeDesTensions);

    void MiseAJourRepresentationTitre() override;
    void MiseAJourRepresentationGraduation() override;
    std::vector<std::shared_ptr<CRectangle>> RectanglesDeSelection() const override;
    void Decalage(int32_t decalage) override;

    using CAxe::ChangementCalibre;
    // The axis takes a calibre text of the table (a text outside it is refused and the
    // calibre stays); the axis is left at the left edge for the caller to place.
    virtual bool ChangementCalibre(const std::string& calibre);
    virtual void ChangementNombreDePixelsParDivisions(int32_t p);

    bool visible() const { return pVisible; }
    void SetVisible(bool v);
    bool placeADroite() const { return pPlaceADroite; }
    void SetPlaceADroite(bool v);

    bool axeDesTensions = true;
    bool pVisible = true;
    bool pPlaceADroite = false;

private:
    // The x of the labels' anchor against the axis line.
    int32_t AncreLabels() const { return pPlaceADroite ? 2 : -2; }
};
