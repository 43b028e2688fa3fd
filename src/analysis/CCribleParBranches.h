#pragma once
// The sieve of the states of one resolution (the values of the resolution clearly
// refuse a state: CCribleEtat), made without writing each state's equations. What
// each branch gives is kept under the key of the states of its own multi-state models
// (CEtatsLocaux): whether its models give its current and voltage a definition, the
// nature of each and its value as a function of the branch's own unknowns, and each
// model's voltage (whether it can be written, its value from the branch current).
// Each distinct definition of a branch's current, and of its voltage, gets a number;
// what each node equation gives (a form, nothing, or a contradiction, and its
// coefficients' values) is kept under the numbers of its branches' current
// definitions, each mesh equation's under those of their voltage definitions: the
// solver writes an equation from these definitions alone, so one same key is one same
// equation. Each part is made once, through the trees the solver would write, the
// first time a state needs it; every state then has its system assembled from these
// values, solved in floating point, its potentials spread from the reference as its
// exact solve spreads them and its models' tests read, with the box of CCribleEtat.
//
// This holds while every branch's definitions and model voltages name, of the
// quantities the solver computes, only the branch's own unknowns (no controlled
// dipole driven by another branch): a branch found otherwise makes the sieve unusable
// for the rest of the resolution, and each state is then solved as without it. So
// does a part that has met more than kPartiesGardees keys, which would hold too much.
//
// The branch formulas and equation verdicts are the solver's own (the same trees, the
// same tests), so a state told unsolved here is one its solve leaves unsolved; a
// state is left for later only when its floating-point system is regular, every
// potential is reached and one model clearly refuses its state, as CCribleEtat asks.
// The values written in the unknowns' and the potentials' literals are put back to 0,
// as the end of a state's solve leaves them.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "analysis/CEtatsLocaux.h"

class CBranche;
class CDipoleModele;
class CDipoleModeleAnalyse;
class CEquipotentielle;
class CExpAlg;
class CLitteral;
class CStructure;

class CCribleParBranches {
public:
    // `effacerFormules`: the solver's clearing of its unknowns' formulas and natures
    // (CSolveur::ResetLitterauxCalcules), run after each time the sieve has written
    // a state's branch formulas.
    CCribleParBranches(CStructure& structure, const std::vector<std::shared_ptr<CDipoleModele>>& multiEtat,
                       std::function<void()> effacerFormules);

    enum class Issue {
        NonResolu,  // the branch formulas or the equations fail: the state is not solved
        Differe,    // the values of the resolution clearly refuse the state
        AResoudre   // the state's exact solve tells
    };
    // The state the selector has applied, its amplifiers' test passed.
    Issue Examiner();
    bool Utilisable() const { return utilisable_; }

    static constexpr std::size_t kPartiesGardees = 16384;

private:
    struct Modele {
        bool calculable = false;  // its voltage can be written (TensionCalculable)
        bool tension = false;     // ... and it was
        double u0 = 0, u1 = 0;    // the voltage, u0 + u1 x the branch current
    };
    struct Branche {
        bool formules = false;    // the models give the branch its definitions
        bool numerique = true;    // every value below evaluated
        int natureI = 0, natureU = 0;
        uint64_t definitionI = 0, definitionU = 0;  // the numbers of its definitions
        double i0 = 0;            // the current when it is no unknown
        double u0 = 0, u1 = 0;    // the voltage when it is none: u0 + u1 x the current
        std::vector<Modele> modeles;
    };
    struct Equation {
        enum Sorte { Forme, Vide, Echec } sorte = Echec;
        bool numerique = true;
        std::vector<std::pair<int, double>> termes;  // unknown (2 x branch, + 1 for a voltage), coefficient
        double constante = 0;
        double plusGrand = 0;     // the largest coefficient's size
    };
    struct PartieBranche {
        CEtatsLocaux::Groupe groupe;
        std::unordered_map<uint64_t, Branche> vu;
        // Its distinct definitions, by number: (natures, tree).
        std::vector<std::pair<int, std::shared_ptr<const CExpAlg>>> intensites;
        std::vector<std::pair<int, std::shared_ptr<const CExpAlg>>> tensions;
        const Branche* Trouver() const;
    };
    struct PartieEquation {
        // The branches whose definitions may change from state to state, with where
        // each one's number goes in the key.
        std::vector<std::pair<int, int>> branches;
        bool noeud = true;  // a node's law (currents) or a mesh's (voltages)
        std::unordered_map<uint64_t, Equation> vu;
        bool Cle(const std::vector<const Branche*>& b, uint64_t& cle) const;
    };
    // One end of a model on an equipotential: what the spreading of the potentials
    // walks.
    struct Arc {
        int branche = 0, position = 0;  // the model, in its branch
        int extremite1 = 0, extremite2 = 0;
    };

    // The kept parts of the applied state; false when one is missing.
    bool Trouver(std::vector<const Branche*>& branches, std::vector<const Equation*>& equations) const;
    // Writes the applied state's branch formulas and keeps what is missing of its parts.
    void Completer();
    Branche FaireBranche(std::size_t i);
    // The number of a definition among those of the branch, given one when new.
    static uint64_t Numero(std::vector<std::pair<int, std::shared_ptr<const CExpAlg>>>& connues, int natures,
                           const CExpAlg& arbre);
    Equation FaireEquation(std::size_t k);
    // Whether every literal of the tree is a circuit value or one of the unknowns allowed.
    bool SeulementPermis(const CExpAlg& e, const CLitteral* i, const CLitteral* u) const;
    // The value of the tree for the branch current i (0, then 1): u0 + u1 x i.
    bool Affine(const CExpAlg& e, CLitteral* i, double& u0, double& u1) const;
    Issue Calculer(const std::vector<const Branche*>& branches, const std::vector<const Equation*>& equations);
    void RemettreAZero();

    CStructure& structure_;
    std::function<void()> effacerFormules_;
    CEtatsLocaux locaux_;
    bool utilisable_ = true;
    std::vector<PartieBranche> branches_;
    std::vector<PartieEquation> equations_;  // the nodes but the last, then the meshes
    std::vector<const CDipoleModeleAnalyse*> multiEtat_;
    std::unordered_map<const CLitteral*, int> calcules_;  // the unknowns: 2 x branch (+ 1), -1 for a potential
    std::vector<std::vector<Arc>> arcs_;                  // per equipotential, in its models' order
    int reference_ = -1;
    double tensionsDesValeurs_ = 0, intensitesDesValeurs_ = 0;
};
