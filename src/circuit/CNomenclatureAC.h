#pragma once
// The component list of an AC circuit: the DC list with the AC class order (14
// classes). The capacitor class is listed through the entry "Ccondensateur", which the
// case-blind class lookup matches with "CCondensateur".
#include "circuit/CNomenclature.h"

class CNomenclatureAC : public CNomenclature {
public:
    static constexpr const char* kOrdreClassesNomenclature =
        "CResistance,CPotentiometre,CInterrupteur,CInductance,Ccondensateur,CSourceTensionSinus,"
        "CSourceTensionCommandeeSinus,CSourceCourantSinus,CSourceCourantCommandeeSinus,CAmpliLineaire,"
        "CVoltmetreSinus,CAmperemetreSinus,CEtiquettePotentielSinus,CEtiquettePoint";

    CNomenclatureAC();
};
