#pragma once
// The equivalent two-terminal model of an AC circuit: the kind of model found and
// three complex quantities (Eeq, Ieq, Zeq), each with its formula, its modulus and
// argument formulas and values. The DC record's real literals are never created here:
// fem, intensiteCourtCircuit and resistance stay nullptr.
#include <memory>

#include "instruments/CModeleBipolaire.h"

class CLitteralComplexe;

class CModeleBipolaireAC : public CModeleBipolaire {
public:
    explicit CModeleBipolaireAC(const CSchema& schema);
    ~CModeleBipolaireAC() override;

    void Reset() override;
    std::string Listing() const override;
    void CalculValeursNumeriquesDesElements() override;
    platform::Group2DPtr SchemaEquivalent2D(bool formeThevenin, bool pole1AGauche) const override;
    std::vector<std::string> TexteDesFormulesEtValeurs(bool formeThevenin) const override;
    void RemplacerLitteraux(CSchema& schema) override;

protected:
    // The complex formula and the modulus formula of a complex element.
    std::vector<std::string> EcrireTextesFormules(const CLitteral& element) const override;
    std::vector<const CLitteral*> ElementsMontres(bool formeThevenin) const override;

public:
    std::shared_ptr<CLitteralComplexe> femAC;
    std::shared_ptr<CLitteralComplexe> intensiteCourtCircuitAC;
    std::shared_ptr<CLitteralComplexe> impedance;
};
