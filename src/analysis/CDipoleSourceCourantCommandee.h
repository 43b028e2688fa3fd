#pragma once
// The model of a controlled current source: the current it drives out of its end 1 is
// k g (see CDipoleSourceTensionCommandee for k and g); its voltage is an unknown.
#include <string>

#include "algebra/CLitteral.h"
#include "analysis/CDipoleModeleAnalyse.h"

class CDipoleSourceCourantCommandee : public CDipoleModeleAnalyse {
public:
    CDipoleSourceCourantCommandee(CLitteralPtr gain, const std::string& notationCommande);

    std::string Listing() const override;
    void EtablirProprietesIntensite(bool direct, CProprietesGrandeur& proprietes) override;
    bool EtablirIntensite(CLitteral& intensite, bool direct) override;
    void AjouterTension(CLitteral& tension, const CLitteral& intensite, bool direct) override;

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
