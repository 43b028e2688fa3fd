#pragma once
// The Bode graph: five axes of its own (gain, transfer ratio and phase vertically,
// linear and logarithmic frequency horizontally), of which one pair is displayed by
// the graph type: 1 gain against log f, 2 T against linear f, 3 phase against log f,
// 4 phase against linear f. A hidden axis keeps its limits, graduation and calibre.
// It takes limits chosen from the filter, the decades the user picks, places its
// axes (the vertical one always at the left end of the logarithmic axis) and resizes
// every axis with the picture. No parameter strip.
#include <cstdint>
#include <memory>
#include <vector>

#include "graphs/CGraphe.h"

class CAxeGain;
class CAxeLineaireFrequence;
class CAxeLogFrequence;
class CAxePhase;
class CAxeT;
class CLimitesAxeLogFrequence;

class CGrapheBode : public CGraphe {
public:
    CGrapheBode(int32_t largeur, int32_t hauteur);

    virtual int32_t GetType() const { return typeGraphe; }
    // A code outside 1 to 4 changes nothing.
    virtual void SetType(int32_t type);
    // limites: entries 1 and 2 horizontal, 3 and 4 vertical (phases in radians);
    // entry 0 unused; the array must have five entries ("0404082").
    virtual void AjustementLimitesAxes(const std::vector<double>& limites);
    virtual std::shared_ptr<CLimitesAxeLogFrequence> GetLimitesAxeLogFrequence() const;
    // Only while the logarithmic axis is displayed ("1004083").
    virtual void ChangementLimitesAxeLogFrequence(const CLimitesAxeLogFrequence& limites);

    void PlacementAxes() override;
    void ChangementDimensions(int32_t largeur, int32_t hauteur) override;
    // The unit goes to the phase axis whether it is shown or hidden, so that a phase
    // shown later agrees with the preference; True when a displayed axis changed.
    bool ChangementUniteAngle(const std::string& unite) override;

    std::shared_ptr<CAxeGain> axeGain;
    std::shared_ptr<CAxeT> axeT;
    std::shared_ptr<CAxePhase> axePhase;
    std::shared_ptr<CAxeLineaireFrequence> axeLineaireFrequence;
    std::shared_ptr<CAxeLogFrequence> axeLogFrequence;
    int32_t typeGraphe = 1;
};
