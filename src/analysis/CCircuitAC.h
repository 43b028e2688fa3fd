#pragma once
// The facade of a circuit solved in the sinusoidal regime: complex results, the AC
// selections of quantities, the complex quantities an oscilloscope can show, and the
// filter data the AC solver leaves (input and output voltages and the transfer
// function), which the driver's notifications make stale: a change of structure or
// of notation discards the filter analysis, a change of value only has it evaluated
// again.
#include <memory>
#include <string>
#include <vector>

#include "analysis/CCircuit.h"
#include "analysis/IAnalyseurFiltre.h"

class CFractionComplexe;
class CLitteralComplexe;
class CSchemaAC;

// The transfer-function data of the last resolution.
struct CDonneesFiltre {
    std::string notationTensionEntree;
    std::string notationTensionSortie;
    std::shared_ptr<CFractionComplexe> formuleFonctionTransfertComplexe;
    bool filtreDefini = false;
    void Reset() {
        notationTensionEntree.clear();
        notationTensionSortie.clear();
        formuleFonctionTransfertComplexe.reset();
        filtreDefini = false;
    }
};

class CCircuitAC : public CCircuit {
public:
    CCircuitAC(std::shared_ptr<CSolution> solution, std::shared_ptr<CSchemaAC> schema);

    std::shared_ptr<CResultatsResolution> ResultatsResolution(int termesAuPlus = 0) const override;
    bool ResultatsLongsAEcrire() const override;
    std::vector<std::string> NotationsGrandeursNumeriquesDuSchema() const override;
    std::shared_ptr<platform::Dictionary<std::shared_ptr<CLitteral>>> LitterauxConstants() const override;
    bool CircuitAUnSeulEtat() const override { return true; }

    virtual std::vector<std::shared_ptr<CLitteralComplexe>> LitterauxPourOscilloscope() const;
    virtual void SetDonneesFiltre(const std::string& entree, const std::string& sortie,
                                  std::shared_ptr<CFractionComplexe> fonction);
    virtual void StructureModifiee();
    virtual void NotationModifiee(const std::string& ancienne, const std::string& nouvelle);
    virtual void ValeurNumeriqueModifiee(int32_t grandeur);
    virtual std::vector<std::string> NotationsGrandeursComplexes() const;

    const CDonneesFiltre& DonneesFiltre() const { return donneesFiltre; }
    const std::shared_ptr<CSchemaAC>& SchemaAC() const { return schema; }
    // The filter analyser of this circuit, made by the filter layer on first use and
    // told of every change of the filter data.
    std::shared_ptr<IAnalyseurFiltre> analyseurFiltre;
    // Whether the filter analysis must be redone before the next description (a
    // notation or the filter data changed).
    bool AnalyseFiltrePerimee() const { return analyseFiltrePerimee; }

protected:
    CDonneesFiltre donneesFiltre;
    std::shared_ptr<CSchemaAC> schema;
    bool analyseFiltrePerimee = true;
};
