#pragma once
// The analyser of the sinusoidal regime: the analysis of a CSchemaAC into a
// CStructureAC. It copies the phase reference, gives capacitors and inductors the
// circuit's angular frequency and shares their impedance literals, recognises a
// filter's input and output voltages, builds branches without states, and refuses a
// circuit in which an amplifier has no return path from its output to its inverting
// input.
#include <vector>

#include "analysis/CAnalyseur.h"

class CAnalyseurAC : public CAnalyseur {
public:
    void Analyse(CSchema& schema, CStructure& structure) override;
    void VerificationsPrealables() override;
    void ModelisationComposants() override;
    CBranchePtr CreationBranche(CEquipotentielle* depart, const CDipoleModeleAnalysePtr& premier,
                                CGroupeDipoles& enAttente) override;
    // True when every amplifier's output reaches its inverting input through dipoles of
    // free current without crossing a node of fixed potential (also without amplifier).
    virtual bool FonctionnementLineaireAmplisPossible();
    virtual void VerificationReferenceDesPhases();
    // The reference equipotential, then every equipotential whose potential it fixes
    // through dipoles of constant voltage, in the order found.
    virtual std::vector<CEquipotentielle*> EquipotentiellesDePotentielConstant();

protected:
    bool RegimeMultiEtats() const override { return false; }
    void VerificationApresComposants() override { VerificationReferenceDesPhases(); }
};
