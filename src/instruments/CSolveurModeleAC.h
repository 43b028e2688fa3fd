#pragma once
// The model solver of the AC regime: the DC model solver's run on the complex formulas
// of the AC solver, without the amplifier filter, followed by the modulus and argument
// formulas of the model's complex quantities.
#include <memory>

#include "analysis/CSolveurAC.h"
#include "instruments/CSolveurModele.h"

class CDipoleSourceCourant;
class CDipoleSourceTension;
class CModeleBipolaireAC;

class CSolveurModeleAC : public CSolveurAC {
public:
    CSolveurModeleAC() = default;

    virtual void Resolution(const std::shared_ptr<CStructure>& structure, const std::shared_ptr<CSolution>& solution,
                            const std::shared_ptr<CModeleBipolaireAC>& model);
    using CSolveurAC::Resolution;
    // The record the next run of the base's Resolution fills (the resolution thread's road).
    void PreparerModele(const std::shared_ptr<CModeleBipolaireAC>& model) { modele = model; }
    void Reset() override;
    using CSolveurAC::ResolutionEtatCourant;
    void ResolutionEtatCourant() override;
    // A model run has no AC facade: the state is solved for the model alone.
    void ResolutionEtatCourant(CCircuitAC*) override { ResolutionEtatCourant(); }
    // The model reads the source's two potentials (Thevenin) or its branch's current
    // (Norton) and nothing else: the impedances are replaced by their formulas there only.
    void RemplacementImpedancesParFormules() override;
    // The model's formulas, then their modulus and argument formulas, then its values:
    // the record takes them only once all are made, so that a stop or a failure on the
    // way leaves it without a model.
    virtual void FormulesDuModele();

    // The derivations: what they find waits in `derivation` for FormulesDuModele.
    virtual void FormulesThevenin(const CDipoleSourceCourant& source);
    virtual void FormulesNorton(const CDipoleSourceTension& source);

    std::shared_ptr<CModeleBipolaireAC> modele;
    CSolveurModele::Derivation derivation;
    // As in the DC solver: while a state is read from the test source's voltage or
    // current alone, that fraction (before the impedances are replaced), and whether
    // the derivation from it was correct.
    std::shared_ptr<const CFractionExacte> grandeurSource;
    bool derivationDeLaGrandeur = false;
    bool lectureDeLaSourceSeule = true;
    // Whether the elements read from exact fractions are kept as exact complex
    // fractions, the polynomials they share held once (true; false makes them the
    // engine's fractions and complex fractions of forms, for comparisons).
    bool elementsExacts = true;

protected:
    void ResolutionStructureCorrecte(CCircuit* circuit) override;

private:
    // The replacement of the impedances by their formulas in the state's exact fractions.
    // The replacement of the impedances in the model's elements, and of their
    // denominators alone, sharing `partages` (the polynomials that repeat among them).
    using Partages = std::shared_ptr<CFractionExacte::Substitution::PolynomesPartages>;
    CSolveurModele::Remplacement Remplacer(Partages partages = nullptr) const;
    CSolveurModele::PreparationDenominateur PreparerDenominateur(Partages partages) const;
};
