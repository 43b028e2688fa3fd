#pragma once
// The snapshot of one filter analysis, handed to the filter description and the Bode
// plots. The numeric transfer function is shared with the analyser that made it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "instruments/CFractionComplexeNumerique.h"

class CProprietesFiltre {
public:
    // The type text of the nature; empty for the natures that have none.
    std::string TypeQuadripole() const;

    int32_t nature = 0;
    int32_t ordre = 0;
    bool filtreAnalyse = false;
    std::string notationTensionEntree;
    std::string notationTensionSortie;
    std::string texteFormuleFonctionTransfertComplexe;
    std::vector<std::string> textesTmax;
    std::vector<std::string> textesFrequenceCoupure;
    std::string texteValeursFonctionDeTransfert;
    std::shared_ptr<CFractionComplexeNumerique> fonctionTransfertNumerique;
    double frequenceCentrale = 0.0;
    double Tmax = 0.0;
    double phiMax = 0.0;
    double phiMin = 0.0;
};
