#pragma once
// The operating points of a sweep of the literals' values (the points of a graph's
// curve), found as CSolution::NouveauPointDeFonctionnement finds them while evaluating
// only what their search reads and what the caller reads after each point.
//
// At each set of values the circuit states are tried in the same order, and each one
// is judged as the whole operating point judges it: every quantity of the state must
// have a value, then (DC) every multi-state component must accept its state, or (AC)
// no amplifier output may exceed its saturation. Of the state's quantities, only those
// that the components' tests read and those that the caller reads are evaluated; each
// of the others has a value exactly when the denominator of its fraction is not 0,
// which is all that is asked of it: the denominators, mostly one or two for all the
// quantities of a state, are looked at once per point (their signs alone tell, most of
// the time, that they are not 0). Where one of them is 0, the attempt is the whole
// one. The fractions are read once into numeric forms whose values are those of the
// literals' own numeric application, to the last bit, each denominator evaluated once
// per point. So the state found and the values of the quantities read are those of
// the whole operating point, to the last bit.
//
// Between two points the other quantities keep what they had: values of no particular
// point, and, of a state tried, only the quantities evaluated and those read take its
// formulas. The caller ends the sweep with CSolution::NouveauPointDeFonctionnementDepuis,
// which puts back the whole operating point of a state.
//
// A state that the resolution left for later is solved when a point first needs it,
// unless the point's values clearly refuse it (CResolveurEtatsDifferes).
//
// What a state needs is made the first time a point tries it, on the sweep's thread:
// the forms of the quantities read, and of each denominator of the others once. They
// are priced first, from the sizes of the exact fractions they would be made of
// (TermesAFaire, nothing made): what the process cannot take is refused before any of
// it is taken, as a refused allocation (std::bad_alloc) the sweep's caller tells. Of an
// AC reading kept exact (CFractionComplexeExacte) only the parts its class uses are
// made, each alone (PartieSeule: neither its fraction of forms nor the engine's
// fraction, which hold every part and several copies of its denominator); those of a
// denominator once for the readings over it. A reading that is not read makes no form
// of its own: the readings over one denominator share it, and its parts are those of
// the first reading over it made into forms, a quantity read first of all. A complex
// quantity over a denominator whose real and imaginary parts both have the value 0
// has no value: the parts of one denominator give that verdict whichever reading over
// it they were taken from (those of another differ from them only by their order,
// their sign and a power of 2).
//
// Given the sweep's readings of its polynomials in the literals it changes (the
// parameter, and with a frequency its angular frequency: CFormesDeBalayage), each
// point evaluates a form's polynomial in the one of them that it holds, the other
// literals at their values, instead of every term (CFormeEnUneVariable tells how close
// that value is to the exact one; the term by term sum of the whole operating point
// is off by its own rounding). A form that no reading serves is evaluated term by
// term, to the last bit as the whole operating point does. A quantity that the caller
// does not read, whose result fraction's forms are still to be made and whose long
// numerator the sweep reads, is evaluated from the exact fraction that its forms would
// be made of: they are not made for it.
//
// Made for one sweep of one resolution, on the thread that runs the sweep; the
// solution's literal table and states must not change meanwhile, but for the states
// that the sweep itself solves.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "algebra/CFormeEnUneVariable.h"
#include "algebra/CFractionComplexe.h"
#include "algebra/CFormePolynomiale.h"
#include "algebra/CFormesDeBalayage.h"
#include "algebra/CFractionExacte.h"
#include "platform/Tas.h"

class CFractionComplexeExacte;
class CLitteral;
class CSolution;

class CPointsDeBalayage {
public:
    // The points of a sweep after which the caller reads `lues` (literals of the
    // solution's table; a modulus or an argument stands for its complex quantity).
    // nullptr when the solution gives no such points: not solved, or a multi-state
    // model whose readings are not known.
    // `formes`: the sweep's readings of its polynomials (nullptr: every form evaluated
    // term by term).
    static std::unique_ptr<CPointsDeBalayage> Pour(const std::shared_ptr<CSolution>& solution,
                                                   const std::vector<std::shared_ptr<CLitteral>>& lues,
                                                   std::shared_ptr<CFormesDeBalayage> formes = nullptr);
    ~CPointsDeBalayage();
    CPointsDeBalayage(const CPointsDeBalayage&) = delete;
    CPointsDeBalayage& operator=(const CPointsDeBalayage&) = delete;

    // What CSolution::NouveauPointDeFonctionnement returns for the current values: the
    // number of the state found, 0 when none is acceptable; the quantities read and
    // the selector's state as it leaves them.
    int32_t NouveauPointDeFonctionnement();
    // About the terms a point of the current state evaluates (the fractions of the
    // quantities read, the denominators of the others, each once), told from their
    // sizes: nothing is made.
    int64_t TermesParPoint();
    // The terms of the forms that the first point trying state `numero` makes for it
    // (those of the result fractions still to be made, the parts of the AC readings
    // kept exact, each denominator once), told from the sizes of the exact fractions:
    // nothing is made. 0 for a state made already or left for later.
    int64_t TermesAFaire(int32_t numero) const;
    // What the first point takes a term of those forms (bytes): its coefficient, its
    // exponents and the heap's records of them, the form's share, and its numeric
    // form where the point evaluates it term by term. Measured from 130 bytes (the
    // graph of an AC strip against a resistor) to 256 (an AC grid read on every node)
    // and 301 (a ladder's definition, every form evaluated term by term); priced above
    // the most.
    static inline double octetsParTerme = 320;
    // A price below this (bytes) is not worth asking the system about: a small sweep
    // never asks.
    static inline double prixSansDemande = platform::kPrixSansDemande;
    // What the process can still take (platform::MemoireDisponible; tests count the
    // calls through it).
    static std::size_t (*memoireDisponible)();
    // The AC readings (complex quantities kept exact) made into forms so far: those
    // read, and one over each denominator that no reading read gave.
    int LecturesEnFormes() const { return lecturesEnFormes_; }
    // Whether what a state needs is being made on the calling thread (the first point
    // that tries it).
    static bool EnPreparation();
    // The modulus form of part k (0 to 3: fpaMod to fpdMod) of a reading kept exact as
    // its fraction of forms holds it, the same variables, terms and coefficients to the
    // last bit, made alone: the exact polynomial's terms of that power of j, j left
    // out, each coefficient's double times the part's factor; a constant part's number.
    // Neither the other parts nor the engine's fraction are made. nullptr when the
    // fraction is no longer exact.
    static PFormePolynomialePartagee PartieSeule(const CFractionComplexeExacte& f, int k);

private:
    CPointsDeBalayage(std::shared_ptr<CSolution> solution, std::vector<const CLitteral*> lues,
                      std::shared_ptr<CFormesDeBalayage> formes);

    // A polynomial evaluated at each point, its value kept for the point.
    struct Forme {
        PFormePolynomialePartagee fp;                    // the engine's form it was read from
        std::shared_ptr<const CFractionExacte> exacte;   // or the exact fraction
        bool denominateur = false;                       // (exact) its denominator, else its numerator
        // Read term by term when first needed so.
        std::unique_ptr<CFormePolynomiale::FormeNumerique> numeriqueFP;
        std::unique_ptr<CFractionExacte::FormeNumerique> numeriqueExacte;
        bool valide = false;
        double valeur = 0.0;
    };

    // How a quantity of a state is evaluated.
    struct Quantite {
        enum Maniere { Application, Fraction, Exacte, Complexe, Differee };
        CLitteral* litteral = nullptr;  // the table's literal
        // Its own numeric application, its fraction, its exact fraction, its complex
        // fraction, the exact fraction of its result fraction whose forms are not made.
        Maniere maniere = Application;
        int numerateur = -1;            // forms (Fraction: denominateur -1 for a fraction without)
        int denominateur = -1;
        int32_t type = 0;               // Complexe: the fraction's class and its four parts
        int parties[4] = {-1, -1, -1, -1};
    };
    // What a state needs at a point, made the first time it is tried.
    struct Etat {
        bool prepare = false;
        std::vector<Quantite> evaluees;            // in the state's order
        std::vector<const CLitteral*> installees;  // those that take its formulas
        std::vector<int> diviseurs;                // the other quantities' denominators
        // The other complex quantities' denominators: the real part, and the imaginary
        // part (-1 when the class has none); both 0 leave no value.
        std::vector<std::pair<int, int>> diviseursComplexes;
    };

    bool EstLue(const CLitteral& l) const;
    // Whether the quantity is evaluated at each point: read, or named by a user's
    // definition read (Requises).
    bool Requise(const CLitteral& l) const;
    // The quantities that the user's definitions read name, through their definitions'
    // formulas, those of the definitions they name in turn included: a definition's
    // value is that of its formula over them (a reading's own value coming from its
    // fraction). A definition whose formula is not known has every quantity evaluated.
    void Requises();
    Etat& Preparer(int32_t numero);
    // Throws std::bad_alloc when what the first point trying state `numero` makes for
    // it cannot be held (TermesAFaire priced against what the process can still take).
    void VerifierPrix(int32_t numero) const;
    // The form of part k of a reading kept exact (PartieSeule), made once for the
    // readings over one denominator (its parts) and for each reading (its numerator's).
    int FormePartie(const CFractionComplexeExacte& f, int k);
    // The denominator of an AC reading kept exact that is not read, as the state's
    // divisor (its real part, and its imaginary part for the classes 5 and 6, -1
    // otherwise): that of a reading over the same denominator made into forms already,
    // else made of this one's parts.
    std::pair<int, int> DenominateurExact(const PFractionComplexe& fraction);
    // The denominator of a reading kept exact whose forms gave the divisor d.
    void RetenirDenominateur(const PFractionComplexe& fraction, std::pair<int, int> d);
    int FormeFP(const PFormePolynomialePartagee& f);
    // Equal denominators of one context make one form (found by the readings when the
    // forms are read in the swept literals).
    int FormeExacte(const std::shared_ptr<const CFractionExacte>& f, bool denominateur);
    double Valeur(int forme);
    bool NonNulle(int forme);
    // The form read in one swept literal, for the literals' present values; nullptr
    // when it is evaluated term by term.
    const CFormeEnUneVariable* EnUneVariable(Forme& f);
    // Whether that side of the fraction is evaluated through the sweep's readings.
    bool Lue(const CFractionExacte& f, bool denominateur) const;
    const fmpz_mpoly_struct* Polynome(const Forme& f) const;
    // The selector's state n made current, its formulas installed for the quantities
    // it evaluates and those read (DebutFonctionnement and EtatFonctionnementSuivant,
    // for those quantities).
    void Selectionner(int32_t n);
    void Installer(int32_t n);
    // The current state with its formulas: a state left for later is put to the
    // present values first and solved when they do not clearly refuse it (false then).
    bool Pret();
    // The numeric application of the current state: true when every quantity of the
    // state has a value, the quantities read evaluated.
    bool Evaluer();
    bool EvaluerEntierement();
    int32_t PointCC();
    int32_t PointAC();

    std::shared_ptr<CSolution> solution_;
    std::vector<const CLitteral*> lues_;
    std::vector<const CLitteral*> requises_;
    bool toutes_ = false;
    std::shared_ptr<CFormesDeBalayage> lectures_;
    std::vector<Etat> etats_;  // index n - 1 for state n
    std::vector<std::unique_ptr<Forme>> formes_;
    // The denominators of the AC readings kept exact, each with its divisor.
    struct DenominateurLu {
        std::shared_ptr<const CFractionExacte> exacte;  // a reading over it
        std::pair<int, int> diviseur;
    };
    std::vector<DenominateurLu> denominateurs_;
    // The parts of the readings kept exact made so far.
    struct PartieFaite {
        std::shared_ptr<const CFractionExacte> exacte;  // the reading's
        int source = -1;
        double facteur = 1.0;
        int forme = -1;
    };
    std::vector<PartieFaite> parties_;
    int lecturesEnFormes_ = 0;
    // The state whose formulas its quantities evaluated and the quantities read hold,
    // and the state whose formulas every quantity holds (0: not known).
    int32_t installe_ = 0;
    int32_t installeEntier_ = 0;
};
