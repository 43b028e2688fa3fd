#pragma once
// The collector-emitter path of a bipolar transistor, from the collector (end 1) to
// the emitter (end 2): off (state 1), zero current; linear mode (2), beta times the
// base current (its pilot, the current of the base-emitter model's branch) at a
// voltage of the forward sign; saturated (3), zero voltage with a collector current
// of at most beta times the base current. A zero collector current is accepted for
// both types alike.
#include <cstdint>
#include <memory>
#include <string>

#include "algebra/CLitteral.h"
#include "analysis/CDipoleBaseEmetteur.h"

class CDipoleCollecteurEmetteur : public CDipoleModeleAnalyse {
public:
    CDipoleCollecteurEmetteur(const std::string& nom, CLitteralPtr beta, int32_t type,
                              std::shared_ptr<CDipoleBaseEmetteur> modeleBE);

    std::string Listing() const override;
    std::string NomDipole() const override { return "CE " + nomComposant; }
    bool EstUnDipoleAPlusieursEtats() const override { return true; }
    void EtablirProprietesIntensite(bool direct, CProprietesGrandeur& proprietes) override;
    CProprietesGrandeurPtr EtablirProprietesTension(const CProprietesGrandeur& proprietesIntensite,
                                                    bool direct) override;
    bool EtablirIntensite(CLitteral& intensite, bool direct) override;
    void AjouterTension(CLitteral& tension, const CLitteral& intensite, bool direct) override;
    PExpAlg FormuleTension() const override;
    bool TensionCalculable() const override { return etat == 3; }
    bool EtatAcceptable() const override;
    // Its own, and the base-emitter model's branch current.
    void LitterauxLusParEtatAcceptable(std::vector<const CLitteral*>& lues) const override;
    bool TensionConstante() const override { return etat == 3; }
    bool IntensiteNonConstante() const override { return etat == 2 || etat == 3; }
    void SetGrandeurPilote(CLitteralPtr pilote, bool directe);

    CLitteralPtr beta;
    int32_t type;
    CLitteralPtr grandeurPilote;
    int32_t IDmodeleBE = 0;
    bool grandeurPiloteDirecte = false;
    std::shared_ptr<CDipoleBaseEmetteur> modeleBE;
};
