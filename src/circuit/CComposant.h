#pragma once
// A block that takes part in the electrical analysis: it builds its dipole models,
// stamps them with its element ID and keeps their IDs, tells which model end each of
// its terminals is connected to, and declares its states.
#include <cstdint>
#include <string>
#include <vector>

#include "circuit/CBloc.h"
#include "circuit/CDipoleModele.h"

// The regime of a circuit: direct current or sinusoidal steady state.
namespace CodeRegime {
inline constexpr int32_t DC = 0;
inline constexpr int32_t AC = 1;
}

class CComposant : public CBloc {
public:
    // The regime shared by every component, set by each schema's constructor.
    static inline int32_t regime = CodeRegime::DC;
    // Sets the components' regime from the schema's class.
    static void NouveauRegime(const CSchema& schema);

    CComposant() = default;
    ~CComposant() override = default;

    int32_t nombreDeModeles() const { return pNbModeles; }
    // The model IDs of the last modelling, IDmodele[k - 1] for model k.
    const std::vector<int32_t>& IDmodele() const { return pIDmodele; }

    // Builds the models and records their IDs; the caller owns the models.
    virtual std::vector<CDipoleModelePtr> Modelisation();
    // The component's models, in order; none for the base class.
    virtual std::vector<CDipoleModelePtr> ConstruireModele();
    // Appends, for the terminal, the IDs of the models connected there and their end numbers.
    virtual void IDModeleConnecteEn(int32_t idBorne, std::vector<int32_t>& idModeles,
                                    std::vector<int32_t>& extremites) const;
    virtual int NombreEtatsPossibles() const;
    virtual std::string TexteEtat(int etat) const;
    virtual std::string GetNom() const;

private:
    std::vector<int32_t> pIDmodele;
    int32_t pNbModeles = 0;
};
