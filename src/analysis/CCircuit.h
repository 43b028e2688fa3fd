#pragma once
// The read-only view of a document's resolution that the controller and every
// instrument receive. It keeps nothing but its solution: each answer reads the
// solution, its circuit states and its literal table at the moment of the call.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Dictionary.h"

class CListeLitteraux;
class CLitteral;
class CFormesDeBalayage;
class CPointsDeBalayage;
class CResultatsResolution;
class CSolution;

class CCircuit {
public:
    explicit CCircuit(std::shared_ptr<CSolution> solution);
    virtual ~CCircuit() = default;
    CCircuit(const CCircuit&) = delete;
    CCircuit& operator=(const CCircuit&) = delete;

    virtual bool EstEnFonctionnement() const;
    virtual std::string MessageErreurResolution() const;
    // The results as the Solution shows them. With `termesAuPlus` > 0 a formula whose
    // text holds a sum of more terms is left empty, unwritten: no line of that width is
    // shown (ModuleTextesBornes); with 0 every formula is written whole.
    virtual std::shared_ptr<CResultatsResolution> ResultatsResolution(int termesAuPlus = 0) const;
    // Whether writing the results is long enough to go behind the waiting window (the
    // AC results of a circuit whose switch-on went there: their texts are written from
    // the parts' forms, made then).
    virtual bool ResultatsLongsAEcrire() const { return false; }
    virtual std::vector<std::string> NotationsGrandeursNumeriquesDuSchema() const;
    virtual std::shared_ptr<CListeLitteraux> Litteraux() const;
    virtual std::shared_ptr<platform::Dictionary<std::shared_ptr<CLitteral>>> LitterauxConstants() const;
    virtual int32_t NouveauPointDeFonctionnement();
    // The operating points of a sweep after which `lues` are read, its polynomials
    // read in its swept literals by `formes` (CPointsDeBalayage); nullptr when the circuit gives its operating point only
    // whole (NouveauPointDeFonctionnement).
    virtual std::unique_ptr<CPointsDeBalayage> PointsDeBalayage(const std::vector<std::shared_ptr<CLitteral>>& lues,
                                                                std::shared_ptr<CFormesDeBalayage> formes = nullptr);
    // The number of the current state (0 when none is current), and the operating point
    // sought from state n with its formulas installed whole, where a sweep ends.
    virtual int32_t NumeroEtatCourant() const;
    virtual int32_t NouveauPointDeFonctionnementDepuis(int32_t n);
    virtual std::vector<std::string> TextesDesEtatsDuCircuit() const;
    virtual bool CircuitAUnSeulEtat() const;
    virtual bool EstUnNomDeComposant(const std::string& texte) const;
    virtual std::shared_ptr<CListeLitteraux> LitterauxAutorisesDansEquation() const;
    // What is said of the user's definitions that have no value in the running state,
    // one line each: "The formula of " + notation + " has no value: " + the engine's
    // reason ("Division by 0" ...); empty when every one has its value.
    virtual std::string MessageGrandeursSansValeur() const;
    // The value text of a definition without a value, in place of its number.
    static constexpr const char* kSansValeur = "Undefined";

    const std::shared_ptr<CSolution>& GetSolution() const { return solution; }

protected:
    // The part of the results every regime shares: solved or not, with the failure's
    // message. True when the circuit is on and its readings are to be added.
    bool DebutResultats(CResultatsResolution& r) const;
    // Each measured quantity of the current state, as the solution's literal (nullptr
    // when the table has none of that notation), in order.
    void PourChaqueGrandeurMesuree(const std::function<void(const std::shared_ptr<CLitteral>&)>& f) const;
    // The formula and value texts of a real measured quantity that has its fraction.
    static void AjouterGrandeurReelle(CResultatsResolution& r, const CLitteral& l);

    std::shared_ptr<CSolution> solution;
};

using CCircuitPtr = std::shared_ptr<CCircuit>;
