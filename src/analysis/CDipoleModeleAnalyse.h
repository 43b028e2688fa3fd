#pragma once
// The base of every dipole model of the analysis: the circuit layer's CDipoleModele
// with the rest of the models' protocol, the operations that need the analysis'
// own types: what the model fixes of its branch's current and voltage as quantity
// properties, and the propagation of potentials across it. Never made by itself:
// only its concrete subclasses are.
//
// Signs: a model's voltage is V(end 1) - V(end 2) and its current runs through it
// from end 1 to end 2; `direct` is true when its end 1 faces its branch's first end.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/CProprietesGrandeur.h"
#include "circuit/CDipoleModele.h"

class CFractionExacte;
class CLitteral;
class CStructure;

class CDipoleModeleAnalyse : public CDipoleModele {
public:
    // Sets the regime of every model from the structure's class: AC for a
    // CStructureAC, DC otherwise.
    static void NouveauRegime(const CStructure& structure);

    // Records in the branch-current properties what the model fixes of the current.
    virtual void EtablirProprietesIntensite(bool direct, CProprietesGrandeur& proprietes);
    // New properties of the model's voltage along the branch.
    virtual CProprietesGrandeurPtr EtablirProprietesTension(const CProprietesGrandeur& proprietesIntensite,
                                                            bool direct);
    // Exactly one end's potential has a formula and the model's voltage is computable.
    bool AssureLaPropagationDesPotentiels() const;
    // Gives the end without a potential formula the formula from the other end and the
    // model's voltage; returns that end, or nil when it cannot (nothing changed). The
    // potential's exact fraction is the sum of the other end's and the voltage's, or,
    // when `fractionConnue` gives one for that end, the one it gives (the same value,
    // had otherwise: a voltage of the linear system's solution from the ground), whose
    // sum is then not made.
    using FractionConnue = std::function<std::shared_ptr<const CFractionExacte>(const CEquipotentielle*)>;
    CEquipotentielle* PropagationPotentiel(const FractionConnue& fractionConnue = {});
    // Exactly one of the two ends has a potential formula.
    bool UnSeulPotentielCalcule() const;
    // For a model whose voltage is made from the formula of one quantity (its branch
    // current, its controlling quantity): that quantity's literal, which has a formula,
    // and the voltage's tree from a tree of the quantity (an affine function: what
    // FormuleTension makes from a copy of the quantity's formula). false for the others,
    // whose FormuleTension needs no other formula.
    virtual bool TensionDepuisGrandeur(std::shared_ptr<CLitteral>& grandeur,
                                       std::function<PExpAlg(PExpAlg)>& tension) const;

protected:
    // The rule of a gap: refuses (false) a current already fixed (nature 1 or 2) to
    // anything but the number 0; otherwise makes it the constant 0.
    static bool FixerIntensiteNulle(CLitteral& intensite);
    // The rule of a constant term t of the branch voltage: nature 0 becomes 1, and the
    // definition becomes old + t (plus) or old - t.
    static void AjouterTermeConstant(CLitteral& tension, PExpAlg terme, bool plus);
    // The term k times a copy of the current's definition, whichever way the model is
    // turned; the voltage becomes bound.
    static void AjouterTermeProportionnel(CLitteral& tension, const CLitteral& intensite,
                                          const std::shared_ptr<CLitteral>& k);
    // A nature 0 becomes 1; nothing is added.
    static void TensionNulle(CLitteral& tension);

public:
    // The model's direction flag in its branch (false without a branch).
    bool DirectDansBranche() const;
    // Value of V(end 1) - V(end 2) from the potentials' current values.
    double ValeurTension() const;
    // Value of the branch current.
    double ValeurIntensite() const;
    // The computed quantities whose values EtatAcceptable reads (the potentials of the
    // two ends and the branch current; more for a model that reads another's), appended
    // to `lues`; the model's own parameters are given values and are not listed.
    virtual void LitterauxLusParEtatAcceptable(std::vector<const CLitteral*>& lues) const;

protected:
    // The potentials of the two ends alone, for a model whose test reads its voltage only.
    void PotentielsLusParEtatAcceptable(std::vector<const CLitteral*>& lues) const;
};

using CDipoleModeleAnalysePtr = std::shared_ptr<CDipoleModeleAnalyse>;
