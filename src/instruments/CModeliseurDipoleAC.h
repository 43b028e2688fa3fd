#pragma once
// The equivalent-dipole instrument of AC documents: the same calculation with the AC
// analyser, structure, solution and model solver, sinusoidal test sources and the AC
// model record (complex Eeq, Ieq, Zeq). The DC solver is never made here.
#include <memory>

#include "instruments/CModeliseurDipole.h"

class CModeleBipolaireAC;
class CSolveurModeleAC;

class CModeliseurDipoleAC : public CModeliseurDipole {
public:
    // Checks that the schema is an AC schema: "0000001".
    explicit CModeliseurDipoleAC(std::shared_ptr<CSchema> schema);

    std::string GetClassID() const override { return "CModeliseurDipoleAC"; }
    void InitialisationCalculModele() override;
    bool MontageSourceCourant() override;
    bool MontageSourceTension() override;
    void LancementResolution() override;

    std::shared_ptr<CSolveurModeleAC> solveurAC;
    // The same record as `modele`, seen as the AC record.
    std::shared_ptr<CModeleBipolaireAC> modeleAC;
};
