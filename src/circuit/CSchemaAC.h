#pragma once
// The circuit document model of the sinusoidal regime: a schema that also holds the
// circuit frequency f and its angular frequency omega (always omega = 2 pi f), keeps
// them and the imaginary unit j in its literal table, lists its components in the AC
// class order, and keeps the phase reference: the notation of the complex literal of
// the independent sinusoidal source whose phase is the origin of all phases, "?" when
// none is chosen. Its circuit record is the frequency and the phase reference, then
// the schema's record.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "circuit/CSchema.h"

class CAnalyseurFiltre;
class CLitteralFrequence;
class CLitteralPulsation;

class CSchemaAC : public CSchema {
public:
    CSchemaAC();
    ~CSchemaAC() override;

    int32_t Regime() const override;

    void EcrireDonnees(CObjectStream& stream) const override;
    void LireDonnees(CObjectStream& stream) override;
    void Reset() override;
    void ElementAjoute(const CElementSchemaPtr& e) override;
    void ElementRetire(const CElementSchemaPtr& e) override;
    std::shared_ptr<CLitteral> VerifierEtAjouterLitteral(const std::shared_ptr<CLitteral>& l) override;
    bool ChangementProprietesElement(int32_t id, const std::string& texte, CElementSchemaPtr& element,
                                     bool& miseAJourComplete) override;
    bool ChangementNotationLitteral(std::shared_ptr<CLitteral>& l, const std::string& nouvelle) override;
    void NotationsUtilisablesPourCourbes(std::vector<std::string>& axes,
                                         std::vector<std::string>& parametres) const override;
    std::shared_ptr<CSchema> Copie() override;
    std::shared_ptr<CSchema> SchemaVideDuRegime() const override;
    void CreerNomenclature() override;

    // ---- frequency and phase reference
    virtual std::string ProprieteFrequence() const;
    virtual std::string ProprieteReferencePhases() const;
    // A typed frequency (value, TAB, unit), read over the text shown for the frequency
    // held (ModuleExpAlg::gValeurEditeeAcceptable); False when the value check refuses it.
    virtual bool ChangerProprieteFrequence(const std::string& texte);
    // When the reference is "?", takes the first independent sinusoidal source's notation.
    virtual void DeterminerReferencesPhases();
    // The notation of every independent sinusoidal source, in element order, from index 0.
    virtual std::vector<std::string> ListeNotationsUtilisablesPourReferencePhases() const;
    virtual bool ChangerReferenceDesPhases(const std::string& notation);
    virtual std::string TexteProprietesCommunes() const;
    // The schema's own angular-frequency literal, not a copy.
    virtual std::shared_ptr<CLitteralPulsation> GetPulsation() const;
    virtual double ValeurFrequence() const;
    virtual std::shared_ptr<CListeLitteraux> GetReferenceLitteraux(const CAnalyseurFiltre* analyseur) const;
    virtual std::string TexteFrequence() const;

    std::shared_ptr<CLitteralFrequence> GetFrequence() const { return frequence; }

protected:
    void LitterauxDuSchema(std::vector<std::shared_ptr<CLitteral>>& utilises) const override;

private:
    // Enters f, omega and j in the literal table without counting them again.
    void RemettreLitterauxAC();

    std::shared_ptr<CLitteralFrequence> frequence;
    std::shared_ptr<CLitteralPulsation> pulsation;
    std::string referencePhases = "?";
};
