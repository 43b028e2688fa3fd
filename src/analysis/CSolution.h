#pragma once
// The state of one resolution of an analysed structure: whether the solver has run
// and succeeded, its failure message, the circuit states it solved, the literal table
// in which the formulas of the current state are installed and evaluated, and the
// operating point: which solved state holds for the current values.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "analysis/CSelecteurEtat.h"

class CListeLitteraux;
class CLitteral;
class CStructure;

class CSolution {
public:
    CSolution(int32_t idSchema, std::shared_ptr<CStructure> structure);
    virtual ~CSolution();
    CSolution(const CSolution&) = delete;
    CSolution& operator=(const CSolution&) = delete;

    virtual void Reset();
    virtual std::string Listing() const;
    // Empties the results: the states, the branches' and nodes' unknowns, the literal
    // table (each literal reset). What they alone hold is destroyed once they are
    // emptied, on the thread that gives results up when `abandonEnFond`.
    virtual void ResetDonnees();
    virtual bool CalculPointFonctionnement();
    virtual bool CircuitEnFonctionnement() const;
    virtual void InvaliderPointDeFonctionnement() { pointCourantDeFonctionnementValide = false; }
    virtual bool PointDeFonctionnementValide() const { return pointCourantDeFonctionnementValide; }
    virtual bool ApplicationNumeriqueEtatCourant();
    // After the numeric application of l, its error in errExp (put back to 1): a user's
    // definition without a value (a divisor of value 0, a function outside its domain)
    // keeps it and says so, and the circuit's own values stand (true); any other
    // literal's error leaves the state without a value (false).
    static bool ValeurAdmise(CLitteral& l);
    virtual bool MiseEnFonctionnement();
    virtual int32_t NouveauPointDeFonctionnement();
    // The same, the search starting at state n (1 to NombreEtats; from the current
    // state otherwise), whose formulas are installed whole first unless the table holds
    // them so already: what puts back the operating point of the state a sweep of the
    // values started from, whatever the sweep left in the literal table.
    int32_t NouveauPointDeFonctionnementDepuis(int32_t n);
    virtual void NotationModifiee(const std::string& ancienne, const std::string& nouvelle);
    virtual std::vector<std::string> TextesDesEtatsDuCircuit() const;
    virtual bool CircuitAvecComposantsMultiEtat() const;
    virtual bool CalculeeSansInterruptionCalcul() const;

    static inline const char* const kCalculsInterrompus = "Solving stopped";

    bool correcte = false;
    bool calculee = false;
    // A document's driver gives its results up in the background (CDemontage): the
    // solve that a Stop ends, the switch-off and a new switch-on do not wait for the
    // destruction of gigabytes.
    bool abandonEnFond = false;
    std::string erreurResolution;
    bool resetDonneesEffectue = true;
    CSelecteurEtatPtr selecteurEtat;
    std::shared_ptr<CListeLitteraux> litteraux;
    int32_t IDSchema = 0;
    std::shared_ptr<CStructure> laStructure;
    bool pointCourantDeFonctionnementValide = false;
    std::vector<std::string> notationGrandeurNumeriqueSchema;

protected:
    // Whether the current state is the operating point for the current values. A state
    // left for later is first put to the values, and solved when they do not clearly
    // refuse it; in the search that ends a resolution, the resolution's own verdict
    // stands (the values are the same).
    virtual bool EtatCourantAccepte();
    // Up to n attempts from the current state onwards, wrapping after the last.
    bool RechercheDepuisEtatCourant();

private:
    bool valeursDeLaResolution_ = false;
};

using CSolutionPtr = std::shared_ptr<CSolution>;
