#pragma once
// The filter description instrument of the AC regime: at each refresh it asks the
// circuit facade for a new filter snapshot, has it build its description document
// and shows the document in its panel, which fits its height to it. While the
// algebra engine serves another computation, the snapshot keeps the last analysis and
// the refresh is tried again a moment later; while a circuit is being switched on the
// refresh touches nothing of it and comes again once it has ended.
#include <functional>
#include <memory>
#include <string>

#include "core/CInstrument.h"
#include "core/IInstrumentFrequence.h"

class CCircuit;
class CCircuitAC;
class CDocument2D;
class CProprietesFiltre;
class IConteneurDescriptionFiltre;

namespace platform {
class Timer;
}

class CDescripteurFiltre : public CInstrument, public IInstrumentFrequence {
public:
    // Makes the panel; installed by the panel's layer.
    static inline std::function<IConteneurDescriptionFiltre*(CDescripteurFiltre&)> fabriqueConteneur;

    // The regime must be AC ("1502081") and the object the AC circuit facade ("1502082").
    explicit CDescripteurFiltre(const std::shared_ptr<CCircuit>& circuit);
    ~CDescripteurFiltre() override;

    CConteneurInstrument* NouveauConteneur() override;
    void ConteneurFerme() override;
    void Actualisation() override;
    void ActualisationDemandee() override;
    std::string GetClassID() const override { return "CDescripteurFiltre"; }
    bool EstUnInstrumentDeMesure() const override { return true; }
    void NotationModifiee(const std::string& ancienne, const std::string& nouvelle) override;
    void FrequenceModifiee(bool enFonctionnement) override;
    // "nombreChiffresSignificatifs" and "anglesAffichesEnDegre": the values are written
    // again with the new digits or unit, then the document is refreshed.
    void AppliquerPreference(const std::string& cle) override;

    // The document shown after the last refresh (nullptr before it, or when refused).
    std::shared_ptr<CDocument2D> DocumentAffiche() const { return documentAffiche; }

    std::shared_ptr<CCircuitAC> circuit;
    std::shared_ptr<CProprietesFiltre> proprietesFiltre;

private:
    // Asks for the refresh again a moment later.
    void Relancer();

    IConteneurDescriptionFiltre* panneau = nullptr;
    std::shared_ptr<CDocument2D> documentAffiche;
    std::unique_ptr<platform::Timer> relance;
};
