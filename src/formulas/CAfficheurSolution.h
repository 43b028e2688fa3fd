#pragma once
// The Solution instrument: the model behind the Solution panel of a circuit document.
// It keeps the circuit facade it was given and, at every refresh, asks it for fresh
// results and lays them out as a one-page 2D document: the header (solved, or not and
// why), the state of the multi-state components, and for every measured quantity its
// typeset formula and value lines, or in AC its complex formula, modulus formula,
// modulus value and argument value. The texts are the results' own, shown unchanged.
//
// A refresh runs on the main thread and yields once per quantity; while it runs the
// panel takes no input, a refresh asked meanwhile runs once more after it, and the
// panel's closing waits for its end.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/CInstrument.h"

class CCircuit;
class CCreateurFormule2D;
class CDocument2D;
class CElement2D;
class CGroupeElements2D;
class CResultatsResolution;
class CResultatsResolutionAC;
class IConteneurSolution;

class CAfficheurSolution : public CInstrument, public std::enable_shared_from_this<CAfficheurSolution> {
public:
    // Makes the Solution panel; installed by the panel's layer (none: no panel).
    static inline std::function<IConteneurSolution*(CAfficheurSolution&)> fabriqueConteneur;

    // Layout of the document, in pixels.
    static constexpr int32_t kLargeurTexteMax = 1976;   // page width limit less 24
    static constexpr int32_t kLargeurLigneMax = 1970;   // page width limit less 30
    static constexpr int32_t kHauteurPageMax = 10000;
    static constexpr int32_t kGaucheTexte = 12;
    static constexpr int32_t kGaucheLigne = 18;
    static constexpr int32_t kEcart = 6;
    static constexpr int32_t kEcartValeur = 18;

    // `data` must be a circuit facade (any regime); checked "0000001".
    explicit CAfficheurSolution(std::shared_ptr<CCircuit> data);
    ~CAfficheurSolution() override;

    CConteneurInstrument* NouveauConteneur() override;
    void ConteneurFerme() override;
    void Actualisation() override;
    // The results of the circuit just solved, written as far as the page shows them,
    // for the refresh that follows (on the resolution thread for a long solve).
    void PreparationApresResolution() override;
    void FinPreparation() override { resultatsPrepares.reset(); }
    std::string GetClassID() const override { return "CAfficheurSolution"; }
    bool EstUnInstrumentDeMesure() const override { return true; }
    void Reset() override {}

    // A new document of the circuit's present results: the AC layout for an AC
    // record, the DC one for any other.
    virtual std::shared_ptr<CDocument2D> Document2DSolution();
    virtual std::shared_ptr<CDocument2D> Document2DSolutionDC(const CResultatsResolution& r);
    virtual std::shared_ptr<CDocument2D> Document2DSolutionAC(const CResultatsResolutionAC& r);

    // The results of the circuit facade as the document shows them: each formula whose
    // text holds a sum too long for a line is left unwritten (an empty text).
    std::shared_ptr<CResultatsResolution> ResultatsAffichables() const;
    // The results written outside a switch-on: behind the waiting window when long.
    std::shared_ptr<CResultatsResolution> ResultatsHorsAllumage() const;

    // A lower bound of the typeset width of a formula text, looked for up to `limite`
    // (CCreateurFormule2D::LargeurMinimale): a line whose bound reaches the line's width
    // limit is left out untypeset.
    static int32_t LargeurMinimaleLigne(const std::string& texte, int32_t limite);

    // True while a refresh builds its document.
    bool ConstructionEnCours() const { return enConstruction; }

    const std::shared_ptr<CCircuit> circuit;

protected:
    // The panel, while it exists; nullptr otherwise.
    IConteneurSolution* Panneau() const { return panneau; }

private:
    // One layout under construction: the group of elements, the bottom and the width
    // of the content so far.
    struct Mise;
    // The header, with its wrap width; y and w follow it.
    void PlacerEnTete(Mise& m, const CResultatsResolution& r);
    // Places a typeset line when it fits (under 1970 wide, and within the page height).
    void PlacerLigne(Mise& m, const std::shared_ptr<CElement2D>& e, int32_t ecart);
    void PlacerLigne(Mise& m, const std::string& texte, CCreateurFormule2D& createur, int32_t ecart);
    std::shared_ptr<CDocument2D> Terminer(Mise& m);

    IConteneurSolution* panneau = nullptr;
    // The results made after the last solve, for the next document (then dropped).
    std::shared_ptr<CResultatsResolution> resultatsPrepares;
    bool enConstruction = false;
    bool actualisationEnAttente = false;
    // The last document went beyond the memory and said so in the message panel.
    bool manqueDeMemoireSignale = false;
};
