#pragma once
// The model of a controlled voltage source: its voltage is k g, k the gain literal and
// g the controlling quantity as the equations see it: the pilot literal the solver
// links, or its opposite when the pilot's flag is false. The properties use the
// controlling literal itself, and only when it is a source value (an emf or a source
// current).
#include <string>

#include "algebra/CLitteral.h"
#include "analysis/CDipoleModeleAnalyse.h"

class CDipoleSourceTensionCommandee : public CDipoleModeleAnalyse {
public:
    CDipoleSourceTensionCommandee(CLitteralPtr gain, const std::string& notationCommande);

    std::string Listing() const override;
    CProprietesGrandeurPtr EtablirProprietesTension(const CProprietesGrandeur& proprietesIntensite,
                                                    bool direct) override;
    void AjouterTension(CLitteral& tension, const CLitteral& intensite, bool direct) override;
    PExpAlg FormuleTension() const override;
    bool TensionDepuisGrandeur(std::shared_ptr<CLitteral>& grandeur,
                               std::function<PExpAlg(PExpAlg)>& tension) const override;
    bool TensionCalculable() const override { return true; }

    // The controlling literal, and the unit text the gain takes from its kind.
    void SetGrandeurCommande(CLitteralPtr grandeur, const std::string& unite);
    const std::string& GetNotationCommande() const { return notationCommande; }
    CLitteralPtr GetGrandeurCommande() const { return grandeurCommande; }
    void SetGrandeurPilote(CLitteralPtr pilote, bool directe);

    CLitteralPtr constanteCommande;
    std::string notationCommande;
    CLitteralPtr grandeurCommande;
    CLitteralPtr grandeurPilote;
    bool grandeurPiloteDirecte = false;
};
