#pragma once
// The panel models of one circuit document: the schematic editor, the component-list
// editor, the user messenger, and the measuring instruments open in the circuit
// window, in the order they were launched. It makes a measuring instrument from its
// class ID, keeps one instrument of a class open at a time (graphs excepted), and
// passes the document's notifications on: a refresh after the circuit changed, a
// renamed quantity, a change of regime and, in AC, a change of frequency.
//
// The measuring instruments are made by makers registered by class ID. A class ID of
// the table with no maker registered gives no instrument; one outside the table is
// an internal error.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Dictionary.h"

class CEditeurNomenclature;
class CEditeurSchema;
class CInstrument;
class CMessagerUtilisateur;
class CSchema;

class CConfigurationMarquot {
public:
    // The data object handed to a new instrument, chosen by the controller for its
    // class: a std::shared_ptr<CCircuit> (the circuit facade), a
    // std::shared_ptr<CSchema> (the schema, a CSchemaAC in AC) or a CSimulateur* (the
    // resolution driver). Each maker checks the kind it needs itself (check "0000001").
    using Donnee = std::any;
    // Makes a new instrument of one class from its data object; the equation checker's
    // maker gives it its result display.
    using Fabrique = std::function<std::shared_ptr<CInstrument>(const Donnee& donnee)>;

    // The twelve class IDs, in order, with whether several may be open at once.
    static const std::vector<std::pair<const char*, bool>>& ClassesInstruments();
    // The nine measuring instruments that LancerInstrumentDeMesure makes, in order.
    static const std::vector<std::string>& ClassesInstrumentsDeMesure();
    // The makers of the measuring instruments, by class ID.
    static std::map<std::string, Fabrique>& Fabriques();
    static void EnregistrerFabrique(const std::string& classID, Fabrique fabrique);
    // The makers of the instruments built so far, with their panels.
    static void EnregistrerInstrumentsDisponibles();

    // The editors and the messenger of the document (check "0000002" each).
    explicit CConfigurationMarquot(std::shared_ptr<CSchema> schema);
    virtual ~CConfigurationMarquot();
    CConfigurationMarquot(const CConfigurationMarquot&) = delete;
    CConfigurationMarquot& operator=(const CConfigurationMarquot&) = delete;

    // Resets the component-list editor, the schematic editor, the messenger, then
    // every measuring instrument; the instruments stay open.
    virtual void Reset();
    // The component-list editor's verdict, "aucune erreur" when everything agrees.
    virtual std::string TestConformiteSchema() const;
    // The instrument of the class to show: the open one when only one may be open,
    // else a new one appended to `instrumentMesure`; nullptr when the class has no
    // maker yet. A class ID that is no measuring instrument fails "0403061".
    virtual std::shared_ptr<CInstrument> LancerInstrumentDeMesure(const std::string& classID, const Donnee& donnee);
    // The earliest launched open instrument of the class, or nullptr.
    virtual std::shared_ptr<CInstrument> InstrumentDeMesureExistant(const std::string& classID) const;
    // Removes this very instrument; nothing when it is not open.
    virtual void InstrumentDeMesureSupprime(const CInstrument* instrument);
    // After a circuit change: the graphs re-check their definition when the schema
    // changed; refreshes by the three flags (see the source).
    virtual void ActualisationInstruments(bool enFonctionnement, bool resultatsEffaces, bool schemaModifie);
    // Each open measuring instrument's PreparationApresResolution, in order (on the
    // resolution thread during a switching on).
    void PreparationInstruments();
    // Each open measuring instrument's FinPreparation.
    void FinPreparationInstruments();
    // Tells every measuring instrument, never the editors or the messenger.
    virtual void NotationModifiee(const std::string& ancienne, const std::string& nouvelle);
    // The editors take the schema of the regime, then the instruments' shared regime
    // changes.
    virtual void NouveauRegime(int32_t regime, std::shared_ptr<CSchema> schema);
    // AC only: the oscilloscope and the filter description follow the frequency
    // themselves; the solution display, the graphs and the AC modeller refresh.
    virtual void FrequenceModifiee(bool enFonctionnement);

    std::shared_ptr<CEditeurSchema> editeurSchema;
    std::shared_ptr<CEditeurNomenclature> editeurNomenclature;
    std::shared_ptr<CMessagerUtilisateur> messager;
    // The open measuring instruments, in launch order.
    std::vector<std::shared_ptr<CInstrument>> instrumentMesure;
    platform::Dictionary<bool> plusieursOccurencesInstrumentPermises;
};
