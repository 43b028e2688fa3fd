#pragma once
// The symbolic solver of the sinusoidal steady state. It runs the direct-current
// solver's steps with complex unknowns: the branch laws are written with the
// impedance literals of the inductors and capacitors, the node and mesh equations are
// solved exactly, and once a state is solved the impedances are replaced by their
// formulas (j L ω, 1/(j C ω)): in the readings' exact fractions, term by term, the
// state's common denominator once for all of them (each fraction's num and den placed
// where the replaced trees' fraction puts them, which the texts and the arguments are
// written from), and in the formulas' trees when these are read. Each solved state
// keeps the complex formulas of the
// meter readings and of the amplifier output potentials, from which the numeric
// evaluation gives every rms value and phase; the reading of the circuit's voltmeter
// over the emf of its source is handed to the circuit facade as the transfer function
// of the circuit seen as a filter. Composed literals are refused in this regime. The
// readings of a state, independent of one another once it is solved, are made side by
// side on a few workers when they are large (CLecturesParalleles), with the same
// fractions, texts and values as one after the other.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "algebra/CExpAlg.h"
#include "analysis/CSolveur.h"

class CCircuitAC;
class CFractionComplexe;
class CListeLitteraux;

class CSolveurAC : public CSolveur {
public:
    CSolveurAC();

    static constexpr const char* kComposesRefuses = "Composed literals are not available in AC.";
    static constexpr const char* kAOSature = "An amplifier is saturated, no AC solution found";
    // What an AC switching on makes of the linear system's results (bytes a term, the
    // solve's own polynomials included): the readings' exact fractions with the
    // impedances replaced (their complex parts and modulus forms made only when read),
    // no forms of the unknowns, no potential that nothing reads. The readings share one
    // denominator, det C with the impedances replaced, whose parts, forms and texts are
    // made once. Measured from the press to the Solution shown in the window (the
    // greater of the resident and the address space taken), strips, grids and RLC
    // ladders read on a corner or on every node, with one source or two, took 0.63 to
    // 0.95 of these prices (the drawn 2 x 11 strip 4.0 GiB against 4.7); the prices
    // follow the most. The expansion's own peak is among what they cover.
    static constexpr CSystemeLineaireEquations::PrixEnAval kPrixEnAval{1120, 108};

    void InitialisationResolution(const std::shared_ptr<CStructure>& structure,
                                  const std::shared_ptr<CSolution>& solution) override;
    bool EtablirFormulesIntensiteTensionBranches() override;
    void FormulesLitterauxMesures() override;
    // True exactly when the solution's table holds no composed literal; records nothing.
    bool ConstructionFormulesLitterrauxComposes() override;

    using CSolveur::ResolutionEtatCourant;
    virtual void ResolutionEtatCourant(CCircuitAC* circuit);
    virtual void RemplacementImpedancesParFormules();
    // The factors 1 − x of the second track parts of the potentiometers, in the
    // structure's order (index 0 first).
    virtual std::vector<PExpAlg> FacteursASimplifierDansFormulesFractions();
    virtual void SauvegardeFormulesPotentielsSortieAO();
    virtual void SauvegardeDonneesFiltre(CCircuitAC* circuit);
    // The unknowns' formulas cleared, and what the state's readings shared.
    void ResetLitterauxCalcules() override;
    void Reset() override;

protected:
    // A failure inside a state: the engine this run holds is released first (the
    // solution's table cannot change while the engine uses it), then the failure is
    // recorded, which resets the solver.
    void EchecDansEtat(const std::string& message);

    // The AC run; `circuit` is the AC facade of the same document, which receives the
    // filter data of each solved state (none is given: no filter data).
    void ResolutionStructureCorrecte(CCircuit* circuit) override;
    // The states built: the controlled dipoles set up, then each state solved with the
    // engine held, its filter data given to `circuit`. False when the run ended on a
    // reported failure (no state solved among them) or stopped before the engine turned.
    bool ResolutionDesEtatsAC(CCircuitAC* circuit);

    // The impedances replaced in the formulas of these literals alone, as
    // RemplacementImpedancesParFormules replaces them in every formula. With `lus`, only
    // the literals it holds keep their fraction before the replacement (the others'
    // fractions are dropped, from their formulas too: nothing reads them any more).
    void RemplacementImpedancesDans(const std::vector<CLitteral*>& litteraux,
                                    const std::vector<const CLitteral*>* lus = nullptr);
    // The replacement of the impedances in the exact fractions of the context of this
    // one alone (FractionRemplacee), no formula replaced: for a state of which only
    // that fraction is made, without the unknowns' formulas.
    void RemplacementImpedancesDuContexte(const CFractionExacte& fraction);
    // The unknowns whose fractions the readings and the amplifier outputs of the state
    // are made from.
    std::vector<const CLitteral*> LitterauxLusParLesMesures() const;
    // The literals whose formulas the impedances are replaced in: every branch's current
    // and voltage, every potential.
    std::vector<CLitteral*> LitterauxDesFormules() const;
    // The fraction of the literal's formula before the impedances were replaced,
    // nullptr when it had none.
    std::shared_ptr<const CFractionExacte> FractionAvantRemplacement(const CLitteral& litteral) const;
    // A fraction of the state's context (before the replacement) with the impedances
    // replaced in it term by term; nothing when it cannot be had so. `placement`, when
    // given and the impedances are replaced, receives where the replaced tree's
    // fraction puts num and den (CFractionExacte::Substitution::Appliquer). `partages`,
    // when given, shares the polynomials that repeat among fractions replaced together.
    std::optional<CFractionExacte> FractionRemplacee(
        const CFractionExacte& exacte, int* placement = nullptr,
        CFractionExacte::Substitution::PolynomesPartages* partages = nullptr) const;
    // The denominator of `exacte` replaced as FractionRemplacee replaces it, kept for
    // it: made on a thread of its own while another replaces the numerator. Nothing
    // without a substitution.
    void PreparerDenominateurRemplace(const CFractionExacte& exacte,
                                      CFractionExacte::Substitution::PolynomesPartages* partages = nullptr) const;

private:
    // The impedances replaced in the exact fractions of the state being solved: the
    // formulas' fractions before the replacement (written with the impedance
    // literals), and their replacement (see RemplacementImpedancesParFormules).
    struct RemplacementExact;
    std::shared_ptr<RemplacementExact> remplacement_;
    // A reading's complex fraction from the exact fraction of its formula before the
    // replacement (its opposite with `opposee`): the impedances replaced, num and den
    // placed as the replaced tree's fraction places them (the signs, and the power of
    // j, that the complex parts and the argument follow), kept exact (no form: the
    // reading's engine's fraction and its parts are made when read), its denominator
    // shared with the state's other readings. nullptr when it cannot be had so: the
    // reading's fraction then comes from its tree.
    std::shared_ptr<CFractionComplexe> FractionDeMesure(std::shared_ptr<const CFractionExacte> exacte, bool opposee) const;
    // Its two steps: the exact fraction with the impedances replaced, negated with
    // `opposee`, and its placement (nothing when it cannot be had so), which may be made
    // on several threads at once for the readings of a state; then its complex fraction
    // (nullptr when it cannot be had so), made on the solving thread in the readings'
    // order, since it shares the denominator of the readings before it.
    std::optional<CFractionExacte> FractionRemplaceeDeMesure(const CFractionExacte& exacte, bool opposee,
                                                             int& placement) const;
    std::shared_ptr<CFractionComplexe> FractionDeMesureRemplacee(CFractionExacte f, int placement) const;

    // Tries each potentiometer factor on the fraction; rebuilds the formula from the
    // fraction when one divided it.
    static void SimplifierParFacteurs(CLitteral& litteral, const std::vector<PExpAlg>& facteurs);
};
