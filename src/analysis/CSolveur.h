#pragma once
// The symbolic direct-current solver. For an analysed structure it creates the
// unknowns, builds the circuit states and drops those the structure rules out, links
// the controlled dipoles to their pilots, and for each remaining state writes the
// node and mesh equations as an exact linear system, solves it, spreads the branch
// currents and potentials, and keeps the state's formulas; the solution then picks
// the first state that the current values make acceptable. Every outcome is recorded
// in the solution. The work yields at each loop step and unwinds there when the
// user stopped the resolution (platform::UserCancelled).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "algebra/CFractionExacte.h"
#include "algebra/CSystemeLineaireEquations.h"
#include "analysis/CSelecteurEtat.h"
#include "platform/Thread.h"

class CCircuit;
class CCribleParBranches;
class CEquipotentielle;
class CEtatCircuit;
class CExpAlg;
class CFractionFP;
class CListeLitteraux;
class CSolution;
class CStructure;

class CSolveur {
public:
    CSolveur();
    virtual ~CSolveur();
    CSolveur(const CSolveur&) = delete;
    CSolveur& operator=(const CSolveur&) = delete;

    // The notations of the unknowns: "#I" and "#U" plus a branch number, "#V" plus an
    // equipotential number.
    static std::string NotationInconnueSolveur(const char* prefixe, std::size_t numero);

    virtual void Resolution(const std::shared_ptr<CStructure>& structure, const std::shared_ptr<CSolution>& solution,
                            CCircuit* circuit);
    virtual void Reset();
    virtual void EchecResolution(const std::string& message);
    virtual void InitialisationResolution(const std::shared_ptr<CStructure>& structure,
                                          const std::shared_ptr<CSolution>& solution);
    virtual void ReussiteResolution();
    virtual void ConstructionEtats();
    void AbandonEtatCourant();
    virtual void ResetLitterauxCalcules();
    virtual void InitialisationDipolesCommandes();
    // The pilots that the current state makes constants replaced by their definitions.
    void RemplacementPilotesConstants(CListeLitteraux& liees);
    virtual void ResolutionEtatCourant();
    virtual bool EtablirFormulesIntensiteTensionBranches();
    // Each branch's current and voltage definitions, then the bound ones (nature 2)
    // replaced in one another's; sansPartenaires lists a complex literal without its
    // modulus and argument.
    bool FormulesBranchesEtVariablesLiees(bool sansPartenaires);
    virtual bool RemplacementVariablesLieesDansFormulesDefinition(CListeLitteraux& liste);
    virtual bool EtablirEquations();
    virtual bool CalculFormulesDesPotentiels();
    // False when a branch's current is left undetermined by the state's equations.
    virtual bool FormulesIntensiteBranches();
    virtual void FormulesLitterauxMesures();
    virtual void SauvegardeFormulesLitterauxCalcules();
    virtual void TestEtatAmpliOp() {}
    virtual bool ConstructionFormulesLitterrauxComposes();
    // Records the user's stop: releases the engine this resolution holds and fails
    // with "Solving stopped".
    virtual void CalculsInterrompus();
    virtual void SimplificationFormulesFractions();
    virtual std::vector<CEquipotentielle*> EquipotentiellesDePotentielConstant();
    virtual bool VerificationEtatPossiblePourAO();

    // Among two states or more, a state that the values at hand clearly refuse (or
    // refuse on the edge of an op-amp input's test, told exactly from that input's
    // branch voltage alone: CCribleEtat::EntreeRefuseeExactement) is not solved with
    // the others: it keeps its place, and its formulas are made the first
    // time a search of the operating point or a sweep reaches it for values that do
    // not refuse it (CResolveurEtatsDifferes). false solves every state at once.
    bool differerEtatsRefuses = true;
    // Those states are told from what their branches give, kept once made
    // (CCribleParBranches), without writing each one's equations; false writes every
    // state's equations to tell it (CCribleEtat). The same states either way.
    bool criblageParBranches = true;

    std::shared_ptr<CStructure> laStructure;
    std::shared_ptr<CSolution> laSolution;
    bool erreurTrouvee = false;
    CSelecteurEtatPtr selecteurEtat;
    std::shared_ptr<CListeLitteraux> litterauxCalcules;
    std::unique_ptr<CSystemeLineaireEquations> systemeLineaire;

    // Thrown from a yield when the user has stopped the resolution: from the solver's
    // own yields, and from the inner loops of the symbolic work, which a run encloses
    // in a stoppable zone (platform::ZoneArretable).
    using Interruption = platform::ArretDemande;
    // The failure of a run that the memory could not hold.
    static constexpr const char* kMemoireInsuffisante =
        "The circuit is too large to be solved with the memory available.";
    // Called inside a catch block: the message that a resolution records for the
    // exception in flight.
    static std::string MessageEchecSurException();

protected:
    // A yield of the solver's loops: cooperative, and where a stop takes effect.
    static void Ceder();
    // Claims and releases the algebra engine, remembering whether this solver holds it.
    bool PrendreMoteur();
    void RendreMoteur();
    // The IDs of the solution's table, under which the deferred formulas are built.
    void DonnerIdentifiants();
    bool moteurPris_ = false;
    // Called inside a catch block of a run: a failure thrown deep in the symbolic work
    // (the engine's recursion budget spent, memory exhausted, any other). The state is
    // abandoned, the engine released when this run claimed it, the solver left idle and
    // the failure recorded: "Too complex circuit, analysis abandoned" for the recursion
    // budget, kMemoireInsuffisante for memory, "No solution was found, analysis
    // abandoned" for anything else (an exception's own text is never shown).
    void EchecSurException(const std::shared_ptr<CStructure>& structure, const std::shared_ptr<CSolution>& solution);
    // The current state given up (AbandonEtatCourant), then the engine released when
    // this run claimed it, even when the giving up throws.
    void AbandonEtRenduMoteur();
    // The run of a structure the analysis found correct, on the facade given to Resolution.
    virtual void ResolutionStructureCorrecte(CCircuit* circuit);
    // The states built: the controlled dipoles set up, then each state solved with the
    // engine held. False when the run ended on a reported failure (no state solved
    // among them) or stopped before the engine turned.
    bool ResolutionDesEtats();

    // What the solve of the current state tells of it: solved, left for later because
    // the values clearly refuse it, or neither.
    virtual void NoterIssueEtat(CEtatCircuit& etat, bool resolu, bool refuse);
    // The current state is first put to the values (CCribleEtat).
    bool criblage_ = false;
    // While the states of a resolution are sieved from their branches' parts.
    std::unique_ptr<CCribleParBranches> cribleParBranches_;

    // The context of the exact fractions of the state being solved (the linear
    // system's), nullptr when the system gave none.
    CFractionExacte::PContexte ContexteFractions() const;

private:
    bool EquationVersSysteme(const PExpAlg& equation);
};
