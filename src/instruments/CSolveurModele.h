#pragma once
// The solver of the equivalent-dipole instrument in the DC regime. It runs on the
// working copy of a circuit into which a test source has been mounted between the two
// poles: it keeps only the state in which every operational amplifier works in linear
// mode, solves that state symbolically and, instead of meter formulas and an operating
// point, derives the formulas of the equivalent model into the model record. A
// successful run leaves the copy's solution neither computed nor correct: the result
// lives in the model record alone.
//
// The three-argument Resolution of the base (the one the resolution thread calls)
// runs the model resolution for the record set by PreparerModele.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "algebra/CExpAlg.h"
#include "algebra/CFractionExacte.h"
#include "analysis/CSolveur.h"

class CDipoleModeleAnalyse;
class CDipoleSourceCourant;
class CDipoleSourceTension;
class CFractionExacte;
class CFractionFP;
class CLitteral;
class CModeleBipolaire;
class CSystemeLineaireEquations;

class CSolveurModele : public CSolveur {
public:
    CSolveurModele();

    // The model resolution: the outcome is in the record, failures also in the solution.
    virtual void Resolution(const std::shared_ptr<CStructure>& structure, const std::shared_ptr<CSolution>& solution,
                            CCircuit* circuit, const std::shared_ptr<CModeleBipolaire>& model);
    using CSolveur::Resolution;
    // The record the next run of the base's Resolution fills (the resolution thread's road).
    void PreparerModele(const std::shared_ptr<CModeleBipolaire>& model) { modele = model; }
    void Reset() override;
    void ResolutionEtatCourant() override;
    virtual void FormulesDuModele();
    virtual void FormulesThevenin(const CDipoleSourceCourant& source);
    virtual void FormulesNorton(const CDipoleSourceTension& source);

    std::shared_ptr<CModeleBipolaire> modele;
    // While a state is read from the test source's voltage or current alone
    // (GrandeurDeLaSourceSeule), that fraction: the derivations read it instead of the
    // potentials or the branch's current, which are then not made.
    std::shared_ptr<const CFractionExacte> grandeurSource;
    // Whether a large model is read from the source's voltage or current alone (true;
    // false solves every state whole, for comparisons).
    bool lectureDeLaSourceSeule = true;

    // What a Thevenin or Norton derivation found, shared by both regimes: the engine's
    // fractions of the elements, or, when the derivation is asked for exact elements,
    // their exact fractions (the engine's left unmade).
    struct Derivation {
        bool correct = false;
        int32_t typeModele = 0;
        std::shared_ptr<CFractionFP> fem, intensite, resistance;
        std::shared_ptr<const CFractionExacte> femExacte, intensiteExacte, resistanceExacte;
    };
    // The derivations on a solved state: `calcules` holds the state's potentials and
    // currents with their formulas, `donnees` the literal table where the test literal
    // is found under `notationSource`. The voltage (Thevenin) or the current (Norton) is
    // read as a linear form in the test literal, through its exact fraction when the
    // shape of its tree hides that form (a large quotient left unexpanded). Every
    // fraction of the model is in lowest terms.
    static Derivation DerivationThevenin(const CDipoleModeleAnalyse& source, const CListeLitteraux& calcules,
                                         const CListeLitteraux* donnees, const std::string& notationSource);
    static Derivation DerivationNorton(const CDipoleModeleAnalyse& source, const CListeLitteraux* donnees,
                                       const std::string& notationSource);
    // The same derivations from the exact fraction of the voltage across the test
    // source, source(1) − source(2) (Thevenin), or of the current through it against
    // its direction (Norton), read as (n0 + n1·t) / d in the test literal t; nothing
    // correct when d holds t or the numerator a higher power of it. Each element is
    // made in lowest terms there (Eeq = n0 / d, Req = n1 / d, Ieq = n0 / n1 in
    // Thevenin; Ieq = −n0 / d, Req = d / n1, Eeq = −n0 / n1 in Norton), then given to
    // `remplacer` when there is one: the AC solver's replacement of the impedances by
    // their formulas, which brings j into the fractions. Made after it, the elements
    // could keep factors that no gcd finds (once j stands in both terms of a fraction,
    // a factor they share may leave no common factor as polynomials in j); made before
    // it, they have none. Nothing correct when a replacement fails.
    // With `exactes`, the elements are given as their exact fractions, the engine's
    // fractions left unmade.
    // `preparer`, when given with `remplacer`, replaces an element's denominator alone
    // (as the replacement of the element replaces it, and keeps it for it): the
    // elements' denominators are then replaced beside their numerators.
    using Remplacement = std::function<std::optional<CFractionExacte>(const CFractionExacte&)>;
    using PreparationDenominateur = std::function<void(const CFractionExacte&)>;
    static Derivation DerivationTheveninExacte(const CFractionExacte& tension, const CLitteral& t,
                                               const Remplacement& remplacer = {}, bool exactes = false,
                                               const PreparationDenominateur& preparer = {});
    static Derivation DerivationNortonExacte(const CFractionExacte& courant, const CLitteral& t,
                                             const Remplacement& remplacer = {}, bool exactes = false,
                                             const PreparationDenominateur& preparer = {});

    // The size (terms of its numerator and denominator) up to which the voltage or
    // current at the test source is read from its tree, as the panel shows the
    // model's formulas: a fraction of that size makes a small tree, whose linear form
    // in the test literal gives the formulas in their usual shape. A larger one is read
    // from its exact fraction (its formulas are too wide to be shown), without building
    // its tree.
    static constexpr long kTermesLusSurLArbre = 256;
    static bool LueSurLArbre(const CFractionExacte& f);
    // What runs a derivation's independent tasks over fractions of `termes` terms in
    // all: the readings' workers (CLecturesParalleles) when they are large, else this
    // thread, one after the other.
    static CFractionExacte::Executeur ExecuteurPour(int64_t termes);
    // The terms of a fraction's numerator and denominator.
    static int64_t Termes(const CFractionExacte& f);

    // The unknown of a state's system that the test source's voltage (Thevenin, a
    // current source: V(end 1) − V(end 2)) or its current against its direction
    // (Norton, a voltage source) is, `oppose` telling that it is its opposite: its
    // branch's voltage or current, when the source is alone in its branch and that
    // literal is an unknown of the system. nullptr otherwise.
    static CLitteralPtr InconnueDeLaSource(const CDipoleModeleAnalyse& source, bool& oppose);
    // That voltage or current alone, by the system's ResolutionInconnue, when the
    // system is large enough for it and the result too large to be read on the trees
    // (LueSurLArbre): the rest of the state (every other unknown, the branches'
    // currents, the potentials) is then not made. nullptr when it is not had so; the
    // state is then solved whole.
    static std::shared_ptr<const CFractionExacte> GrandeurDeLaSourceSeule(CSystemeLineaireEquations& systeme,
                                                                        const CDipoleModeleAnalyse& source);

protected:
    void ResolutionStructureCorrecte(CCircuit* circuit) override;
};
