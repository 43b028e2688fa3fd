#pragma once
// The model half of every panel of the circuit window: editors, messenger and
// measuring instruments. An instrument may have one panel (CConteneurInstrument),
// made on demand; the regime shared by all instruments is a class property. The
// panel is reached through IConteneurInstrument only: this class knows no widget.
#include <cstdint>
#include <string>

#include "core/IConteneurInstrument.h"

class CConfigurationMarquot;
class CConteneurInstrument;

class CInstrument {
public:
    CInstrument() = default;
    virtual ~CInstrument();
    CInstrument(const CInstrument&) = delete;
    CInstrument& operator=(const CInstrument&) = delete;

    virtual void SetConformite(bool c) { conforme = c; }
    virtual bool EstConforme() const { return conforme; }
    // The instrument's panel, made by the subclass; nullptr in the base.
    virtual CConteneurInstrument* NouveauConteneur() { return nullptr; }
    // The panel closed: the instrument forgets it.
    virtual void ConteneurFerme() { conteneur = nullptr; }
    // True when the panel exists, is placed in a window and is visible.
    virtual bool ConteneurAffiche() const { return conteneur != nullptr && conteneur->EstAffiche(); }
    virtual void Actualisation() {}
    // Once a switching on has solved the circuit, before the instruments refresh: what
    // the refresh will show may be made here, in the same run as the solve (on the
    // resolution thread, behind the waiting window, when the solve ran there). It
    // touches nothing of the panel; a long computation looks at the user's stop
    // (platform::CederOuArreter) and may lack memory, which ends the switching on as a
    // stopped solve, or as one the memory could not hold. Nothing in the base.
    virtual void PreparationApresResolution() {}
    // The switching on's refresh is over: what PreparationApresResolution made and the
    // refresh did not take is dropped (a later refresh reads the circuit afresh).
    virtual void FinPreparation() {}
    // The user asked for the instrument again (its command, while its panel is open):
    // a refresh, which an instrument whose computation the user stopped takes as the
    // request to compute again.
    virtual void ActualisationDemandee() { Actualisation(); }
    virtual std::string GetClassID() const { return "CInstrument"; }
    virtual bool ConteneurExistant() const { return conteneur != nullptr; }
    virtual bool EstUnInstrumentDeMesure() const { return false; }
    virtual void Reset() {}
    virtual void NotationModifiee(const std::string& ancienne, const std::string& nouvelle);
    // A preference changed (its key, as the preferences name it): the instruments that
    // show something it sets take it at once; the others ignore it.
    virtual void AppliquerPreference(const std::string& cle) { (void)cle; }

    CConteneurInstrument* Conteneur() const { return conteneur ? conteneur->Panneau() : nullptr; }

    static bool RegimeDC() { return regimeInstrumentMesure == 0; }
    static bool RegimeAC() { return regimeInstrumentMesure == 1; }
    // The configuration argument is not used.
    static void ChangementRegime(int32_t regime, CConfigurationMarquot* configuration = nullptr) {
        (void)configuration;
        regimeInstrumentMesure = regime;
    }
    static int32_t RegimeInstrumentMesure() { return regimeInstrumentMesure; }

protected:
    // A subclass's NouveauConteneur keeps its new panel here (checked "0000002"); the
    // panel takes this instrument. An earlier panel is dropped.
    void AttacherConteneur(IConteneurInstrument* c);

private:
    bool conforme = false;
    IConteneurInstrument* conteneur = nullptr;
    static int32_t regimeInstrumentMesure;
};
