#pragma once
// The equivalent-dipole instrument: between two point labels (its poles) of the
// document's circuit, the Thevenin or Norton model of the circuit. Every calculation
// works on a copy of the schema into which a test source is mounted between the poles
// (a current source first, a voltage source in a second try); the user's schema is
// never changed. The schema notifies its one modeller of structure and value changes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "circuit/IModeliseurSchema.h"
#include "core/CInstrument.h"

class CAnalyseur;
class CDocument2D;
class CModeleBipolaire;
class CSchema;
class CSolution;
class CSolveurModele;
class CStructure;
class IConteneurDipole;

namespace platform { class Group2D; }

// CodeResultatModelisation.
namespace CodeResultatModelisation {
inline constexpr int32_t kAucunCalcul = 0;
inline constexpr int32_t kPolesNonDefinis = 1;
inline constexpr int32_t kCircuitNonLineaire = 2;
inline constexpr int32_t kAONonLineaire = 3;
inline constexpr int32_t kModeleNonCalculable = 4;
inline constexpr int32_t kModeleCalcule = 5;
inline constexpr int32_t kCopieEchouee = 6;
inline constexpr int32_t kSourceNonMontee = 7;
inline constexpr int32_t kCircuitVide = 8;
inline constexpr int32_t kAnalyseEchouee = 9;
// The user stopped the calculation in the waiting window.
inline constexpr int32_t kCalculArrete = 10;
// The memory could not hold the calculation.
inline constexpr int32_t kMemoireInsuffisante = 11;
} // namespace CodeResultatModelisation

class CModeliseurDipole : public CInstrument, public IModeliseurSchema {
public:
    // Checks that the schema is given (and, in AC, is an AC schema): "0000001".
    explicit CModeliseurDipole(std::shared_ptr<CSchema> schema);
    ~CModeliseurDipole() override;

    // The panel maker, installed by the Qt side of the layer.
    static inline std::function<IConteneurDipole*(CModeliseurDipole&)> fabriqueConteneur;

    // CInstrument
    CConteneurInstrument* NouveauConteneur() override;
    void ConteneurFerme() override;
    std::string GetClassID() const override { return "CModeliseurDipole"; }
    bool EstUnInstrumentDeMesure() const override { return true; }
    void NotationModifiee(const std::string& ancienne, const std::string& nouvelle) override;

    // IModeliseurSchema
    void ChangementStructureSchema(bool polesModifies) override;
    void ChangementValeurNumerique() override;

    virtual std::vector<std::string> NomsDesPolesDuSchema() const;
    virtual bool PolesDefinis();
    virtual int32_t CalculModele(const std::string& nomPole1, const std::string& nomPole2);
    virtual void TestMET();
    virtual void TestMEN();
    virtual void InitialisationCalculModele();
    virtual void FinCalculModele();
    virtual bool MontageSourceCourant();
    virtual std::string ListingModele() const;
    virtual bool MontageSourceTension();
    virtual void LancementResolution();
    virtual std::shared_ptr<platform::Group2D> Schema2DModele(bool formeThevenin) const;
    virtual std::shared_ptr<CDocument2D> Document2DModele(bool formeThevenin);
    virtual int32_t TypeModele() const;
    virtual void Menage();
    virtual std::string ErreurAnalyseStructure() const { return messageErreurAnalyseStructure; }
    void AppliquerPreference(const std::string& cle) override;

    // The panel when it is shown, else nullptr.
    IConteneurDipole* PanneauAffiche() const;

    std::shared_ptr<CSchema> schemaOriginal;
    std::vector<std::string> nomPole = std::vector<std::string>(3);
    int32_t resultatModelisation = CodeResultatModelisation::kAucunCalcul;
    std::shared_ptr<CStructure> laStructure;
    std::shared_ptr<CSolution> solution;
    std::shared_ptr<CAnalyseur> analyseur;
    std::shared_ptr<CSolveurModele> solveur;
    std::shared_ptr<CSchema> schema;
    std::shared_ptr<CModeleBipolaire> modele;
    bool pole1AGauche = false;
    std::string messageErreurAnalyseStructure;
    int32_t nombrePolesSchema = 0;

protected:
    // For the AC class, which makes its own analyser, solver and record.
    struct PourAC {};
    CModeliseurDipole(std::shared_ptr<CSchema> schema, PourAC);
    // The test source of the class ID mounted in the copy and strapped to the poles.
    bool MontageSource(const std::string& classID);
    // The code of a resolution of the copy that its solution records as failed: the
    // user's stop, the memory, else none (0).
    int32_t CodeEchecResolution() const;
    // The resolution rule of the resolution thread, read on the copy.
    bool RegleResolutionEnTache() const;
    // The common test of TestMET and TestMEN, in two parts: the test source mounted and
    // the copy analysed (false, with the result, when either fails), then the resolution
    // and its result.
    void Test(bool sourceCourant);
    bool PreparationTest(bool sourceCourant);
    void ResolutionTest(bool sourceCourant);
    // A test's resolution and what follows it (the record rebound or reset, the copy
    // let go), on the resolution thread behind the waiting window when the copy meets
    // the resolution rule, with the model document's formula texts written there too.
    void ResolutionEtFin(bool sourceCourant);
    void PreparerTextesDuDocument();
    // True while the calculation runs on the resolution thread: its resolutions are
    // then made where they are asked.
    bool surLeFil = false;
    // The form the last document was asked in: a calculation writes the texts of that
    // form beforehand.
    bool formeDemandee = true;
    // CalculModele without its guard against the memory.
    int32_t Calcul(const std::string& nomPole1, const std::string& nomPole2);
    // The model document, nullptr without a correct model (Document2DModele without its
    // guard against the memory).
    std::shared_ptr<CDocument2D> Document(bool formeThevenin);
    // A model the memory cannot hold any longer (its values, its texts): dropped, and
    // the result says why.
    void AbandonMemoireInsuffisante();
    // The copy of the circuit, its analysis and its solution let go.
    void LibererCopie();

private:
    IConteneurDipole* panneau = nullptr;
};
