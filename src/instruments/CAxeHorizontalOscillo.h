#pragma once
// The time axis of the oscilloscope screen, across the ten horizontal divisions from
// t = 0 at the left end to ten times the calibre, with its title "t (unit)" over the
// arrow, ticks and labels at the first and fifth division and the scale label at the
// first. It also holds the rule by which the oscilloscope picks a time calibre from
// the period of the signals (a 1-2-5 rule that shows from 1.25 to 3.125 periods).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphs/CAxeHorizontal.h"

class CAxeHorizontalOscillo : public CAxeHorizontal {
public:
    // The calibre for a period as a number text: "0.2e", "0.5e", "1e" or "2e" then the
    // decade (a zero duration counts as 1 ns; a negative one by its absolute value).
    static std::string CalibreAjuste(double duree);
    // The calibre text of the table for a calibre value in seconds: the mantissa
    // rounded to the nearest whole number, one blank, the prefix. A value whose text
    // would fall outside the table takes the nearest calibre of the table.
    static std::string TexteCalibre(double valeur);
    // The calibre text for the signals of a frequency (hertz); "5 m" for a frequency
    // that has no period (0, negative or not finite).
    static std::string CalibrePourLaFrequence(double frequence);
    // True when the calibre that the rule gives for the period of a frequency lies
    // outside the table of calibres (from 1 ps to 500 Ts), so that the axis takes the
    // nearest calibre of the table instead; false for a frequency with no period.
    static bool CalibreHorsTable(double frequence);

    CAxeHorizontalOscillo(int32_t pixelsParDivision, double frequence);

    void MiseAJourRepresentationTitre() override;
    void MiseAJourRepresentationGraduation() override;
    std::vector<std::shared_ptr<CRectangle>> RectanglesDeSelection() const override;
    virtual void ChangementNombreDePixelsParDivisions(int32_t p);
};
