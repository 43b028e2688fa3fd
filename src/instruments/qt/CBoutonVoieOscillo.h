#pragma once
// The button of one oscilloscope channel: the displayed notation of the channel's
// quantity (U1 shows u1(t)) in the trace's colour over a grey rounded outline, or
// "GND" in dark grey when the channel is cut; its hover frame is in that colour.
#include <cstdint>
#include <memory>
#include <string>

#include "instruments/CDonneesOscillogramme.h"
#include "instruments/qt/CBoutonTransparentEncadreSiSurvole.h"
#include "platform/Color.h"

class CBoutonVoieOscillo : public CBoutonTransparentEncadreSiSurvole {
public:
    explicit CBoutonVoieOscillo(int index, QWidget* parent = nullptr);

    // nullptr cuts the channel; a record shows its trace.
    void Initialisation(const CDonneesOscillogrammePtr& donnees);
    const std::string& notation() const { return pNotation; }
    void SetNotation(const std::string& n);
    bool voieCoupee() const { return pVoieCoupee; }
    void SetVoieCoupee(bool v);
    const std::string& GetNotationAffichee() const { return notationAffichee; }
    platform::Color GetCouleur() const { return pCouleur; }
    int32_t GetIDOscillogramme() const { return IDoscillogramme; }
    // The text the picture shows ("GND", the displayed notation or nothing).
    std::string TexteAffiche() const;

    const int index;

protected:
    void DessinerEncadrement(QPainter& g) override;

private:
    void ConstruireImage();

    std::string pNotation;
    int32_t IDoscillogramme = 0;
    platform::Color pCouleur = platform::Color(0x55, 0x55, 0x55);
    std::string notationAffichee;
    bool pVoieCoupee = false;
};
