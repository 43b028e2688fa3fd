#pragma once
// The per-document resolution driver: owns the chain of the document's regime (the
// structure, the solution, the facade, the analyser and the solver), switches the
// circuit on inline or on the resolution thread, discards what an edit of the schema
// invalidates and passes the news on to the controller, and writes and reads its
// record in documents and exports.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "circuit/ISimulateurSchema.h"

class CAnalyseur;
class CCircuit;
class CObjectStream;
class CPosition;
class CSchema;
class CSolution;
class CSolveur;
class CStructure;

class CSimulateur : public ISimulateurSchema {
public:
    CSimulateur(std::shared_ptr<CSchema> schema, int32_t idPilote);
    ~CSimulateur() override;
    CSimulateur(const CSimulateur&) = delete;
    CSimulateur& operator=(const CSimulateur&) = delete;

    // The sinusoidal chain (structure, solution, facade, analyser, solver over the AC
    // schema), made by the AC solver's side when it is present.
    struct Chaine {
        std::shared_ptr<CStructure> structure;
        std::shared_ptr<CSolution> solution;
        std::shared_ptr<CCircuit> circuit;
        std::shared_ptr<CAnalyseur> analyseur;
        std::shared_ptr<CSolveur> solveur;
    };
    static inline std::function<Chaine(const std::shared_ptr<CSchema>&)> fabriqueChaineAC;

    virtual void Reset();
    virtual void EcrireDonnees(CObjectStream& stream);
    virtual void LireDonnees(CObjectStream& stream);
    virtual void AppliquerPreference(const std::string& cle);
    virtual std::string TestConformiteSchema() const;
    virtual void ResolutionCircuit();
    // After a solve, the results given up because the memory does not suffice to read
    // them (their texts, their formulas' trees): the solution ends as a run that
    // failed with `message`, its data freed, as if the solve itself had failed; the
    // next switching on solves again.
    virtual void AbandonResultats(const std::string& message);
    virtual std::shared_ptr<CCircuit> GetCircuit() const { return circuit; }
    virtual void Menage();
    void StructureModifiee(bool modifie) override;
    void SolutionModifiee(bool modifie) override;
    void ValeurNumeriqueModifiee(int32_t grandeur) override;
    void NotationModifiee(const std::string& ancienne, const std::string& nouvelle) override;
    virtual void NotificationModificationCircuit(bool modifie, bool resultatsEffaces, bool aoSature);
    virtual std::shared_ptr<CSchema> GetSchema() const { return schema; }
    virtual void ExporterDonnees(CObjectStream& stream);
    virtual void ImporterDonnees(CObjectStream& stream, const CPosition* position);
    virtual void NouveauRegime(int32_t regime, std::shared_ptr<CSchema> schema);

    // Whether the resolution goes to the resolution thread.
    bool RegleResolutionEnTache() const;
    // Whether a value changed with the circuit on is valued on the resolution thread,
    // behind the waiting window: on the circuits whose switch-on goes there, unless
    // `valeursEnTacheImposees` says otherwise (tests: always, or never).
    bool RegleValeursEnTache() const;
    static inline std::optional<bool> valeursEnTacheImposees;
    // Whether the chain gives its results and analyses up in the background when they
    // are emptied (a document's driver), the chains of a new regime too; false at first.
    void AbandonsEnFond(bool enFond);
    // What a solve that switched the circuit on is followed by, in the same run: on the
    // resolution thread behind the waiting window when the solve ran there, inline
    // otherwise (the controller makes there what its instruments will show). It may
    // be stopped (platform::ZoneArretable) and may lack memory: the run then ends as
    // a stopped solve, or as one the memory could not hold. It touches no widget.
    std::function<void()> suiteResolution;
    // True from the start to the end of ResolutionCircuit (see
    // ModuleCalculSimulateur::ResolutionEnCours, which the GUI reads).
    bool ResolutionEnCours() const { return resolutionEnCours_; }

    int32_t regime = 0;
    std::shared_ptr<CSchema> schema;
    std::shared_ptr<CStructure> laStructure;
    std::shared_ptr<CSolution> solution;
    std::shared_ptr<CAnalyseur> analyseur;
    std::shared_ptr<CSolveur> solveur;
    std::shared_ptr<CCircuit> circuit;
    int32_t IDpilote = 0;

private:
    // How the operating point sought again at a changed value ended.
    enum class IssueValeurs { Trouvee, SansEtat, Arretee, SansMemoire };
    IssueValeurs ValeursNouvelles();

    void ChaineDC();
    // The chain's structure and solution told how they give their records up.
    void AppliquerAbandons();
    // The suite of a solve that switched the circuit on; the message of a suite that
    // did not end (stopped, without memory, failed), empty when it ended.
    std::string SuiteResolution();
    bool resolutionEnCours_ = false;
    bool abandonsEnFond_ = false;
};
