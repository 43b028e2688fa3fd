#pragma once
// The snapshot of one filter analysis, handed to the filter description and the Bode
// plots. The numeric transfer function is shared with the analyser that made it. It
// names the kind of filter and builds the one-page description document.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "instruments/CFractionComplexeNumerique.h"

class CDocument2D;

class CProprietesFiltre {
public:
    // The messages of a document without an analysis.
    static constexpr const char* kNonDefini = "Transfer function  not defined or not analyzed.";
    static constexpr const char* kSourceEtVoltmetre =
        "The circuit should contain one voltage source to define the input voltage, and one voltmeter to define "
        "the output voltage.";
    static constexpr const char* kCircuitEteint = "The circuit is not switched on or not analyzed.";
    static constexpr const char* kNonAnalyse = "Transfer function not analyzed";
    // The line under it when the user stopped the analysis, as a stopped graph says.
    static constexpr const char* kAnalyseArretee = "Computing stopped";

    virtual ~CProprietesFiltre() = default;

    // The type text of the nature; empty for the natures that have none.
    virtual std::string TypeQuadripole() const;
    // The description: kind of filter, H with its values, the maximum of T and the
    // cut-off frequencies; or why there is none. One page sized to its content.
    virtual std::shared_ptr<CDocument2D> Document2DFiltre() const;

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
    // False when the snapshot was taken while the circuit was off: its filter data
    // were reset by the switching off, not by a circuit without input or output.
    bool circuitEnFonctionnement = true;
    // True when no analysis is shown because the user stopped it.
    bool analyseArreteeParUtilisateur = false;
};
