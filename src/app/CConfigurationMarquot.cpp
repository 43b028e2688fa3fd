/*
 * Holds the instruments of one circuit document: two editors and a messenger made at construction,
 * and a list of measuring instruments opened on demand. EnregistrerInstrumentsDisponibles fills a
 * factory table shared by all configurations; it must run before LancerInstrumentDeMesure can make
 * anything from it. A launched instrument joins the list, receives the refresh, preparation,
 * notation and frequency calls from there, and leaves through InstrumentDeMesureSupprime.
 */
#include "app/CConfigurationMarquot.h"

#include <algorithm>

#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "circuit/CSchema.h"
#include "circuit/CSchemaAC.h"
#include "core/CAssertion.h"
#include "core/CInstrument.h"
#include "core/IInstrumentFrequence.h"
#include "core/IInstrumentGraphe.h"
#include "editor/CEditeurNomenclature.h"
#include "editor/CEditeurSchema.h"
#include "editor/CMessagerUtilisateur.h"
#include "formulas/CAfficheurSolution.h"
#include "formulas/CEditeurGrandeur.h"
#include "formulas/CVerificateurEquation.h"
#include "formulas/qt/ConteneurSolution.h"
#include "formulas/qt/ModuleEquationsQt.h"
#include "graphs/CGrapheur.h"
#include "graphs/qt/ModuleGraphesQt.h"
#include "instruments/CDescripteurFiltre.h"
#include "instruments/CGrapheurBode.h"
#include "instruments/CModeliseurDipole.h"
#include "instruments/CModeliseurDipoleAC.h"
#include "instruments/COscilloscope.h"
#include "instruments/qt/ModuleDipoleQt.h"
#include "instruments/qt/ModuleInstrumentsQt.h"
#include "instruments/qt/ModuleOscilloscopeQt.h"
#include "platform/Texte.h"

namespace {

bool EstUnGraphe(CInstrument* i) { return dynamic_cast<IInstrumentGraphe*>(i) != nullptr; }

bool EstUnDescripteurFiltre(const CInstrument& i) { return platform::TexteEgal(i.GetClassID(), "CDescripteurFiltre"); }

} // namespace

// The flag tells whether several instruments of the class may be open at once; the constructor
// copies it into the lookup that LancerInstrumentDeMesure consults.
const std::vector<std::pair<const char*, bool>>& CConfigurationMarquot::ClassesInstruments() {
    static const std::vector<std::pair<const char*, bool>> classes = {
        {"CEditeurSchema", false},     {"CEditeurNomenclature", false},  {"CMessagerUtilisateur", false},
        {"CAfficheurSolution", false}, {"CVerificateurEquation", false}, {"CEditeurGrandeur", false},
        {"CGrapheur", true},           {"CModeliseurDipole", false},     {"CModeliseurDipoleAC", false},
        {"COscilloscope", false},      {"CDescripteurFiltre", false},    {"CGrapheurBode", false}};
    return classes;
}

// The classes that can be launched: the table above without the two editors and the messenger,
// which the constructor makes itself. A new measuring class must be entered in both lists, or its
// registration fails the assertion.
const std::vector<std::string>& CConfigurationMarquot::ClassesInstrumentsDeMesure() {
    static const std::vector<std::string> classes = {
        "CAfficheurSolution", "CVerificateurEquation", "CEditeurGrandeur",   "CGrapheur",    "CModeliseurDipole",
        "CModeliseurDipoleAC", "COscilloscope",        "CDescripteurFiltre", "CGrapheurBode"};
    return classes;
}

// Built at the first call, so it can be used whatever the order in which other static objects are
// initialised.
std::map<std::string, CConfigurationMarquot::Fabrique>& CConfigurationMarquot::Fabriques() {
    static std::map<std::string, Fabrique> fabriques;
    return fabriques;
}

// The name must match the list's spelling exactly, because it becomes the map key. Registering
// again replaces the earlier factory, and an empty function removes it.
void CConfigurationMarquot::EnregistrerFabrique(const std::string& classID, Fabrique fabrique) {
    const auto& classes = ClassesInstrumentsDeMesure();
    CAssertion::CodeCorrect(std::find(classes.begin(), classes.end(), classID) != classes.end(), "0403061");
    if (fabrique) Fabriques()[classID] = std::move(fabrique);
    else Fabriques().erase(classID);
}

// Each factory expects one exact type in its data: a raw driver pointer, a shared circuit or a
// shared schema. The pointer form of any_cast gives null for another type instead of throwing, so
// wrong or empty data makes the factory return null and the launch yields no instrument.
void CConfigurationMarquot::EnregistrerInstrumentsDisponibles() {
    ModuleGraphesQt::Installer();
    // The graph takes the circuit and the schema of the driver, which outlives it.
    EnregistrerFabrique("CGrapheur", [](const Donnee& d) -> std::shared_ptr<CInstrument> {
        CSimulateur* const* s = std::any_cast<CSimulateur*>(&d);
        if (s == nullptr || *s == nullptr) return nullptr;
        // This shared pointer is built on an empty owner: it points to the driver but holds no
        // reference count and never deletes it. The driver must therefore stay alive as long as
        // the graph uses it.
        return std::make_shared<CGrapheur>(std::shared_ptr<CSimulateur>(std::shared_ptr<CSimulateur>(), *s));
    });
    ConteneurSolution::Installer();
    // The Solution display takes the circuit facade of the driver.
    EnregistrerFabrique("CAfficheurSolution", [](const Donnee& d) -> std::shared_ptr<CInstrument> {
        const std::shared_ptr<CCircuit>* c = std::any_cast<std::shared_ptr<CCircuit>>(&d);
        if (c == nullptr || *c == nullptr) return nullptr;
        return std::make_shared<CAfficheurSolution>(*c);
    });
    // The equation checker takes the circuit facade, the formula definitions the schema.
    ModuleEquationsQt::Installer();
    EnregistrerFabrique("CVerificateurEquation", [](const Donnee& d) -> std::shared_ptr<CInstrument> {
        const auto* c = std::any_cast<std::shared_ptr<CCircuit>>(&d);
        if (c == nullptr || *c == nullptr) return nullptr;
        return std::make_shared<CVerificateurEquation>(*c, true);
    });
    EnregistrerFabrique("CEditeurGrandeur", [](const Donnee& d) -> std::shared_ptr<CInstrument> {
        const auto* s = std::any_cast<std::shared_ptr<CSchema>>(&d);
        if (s == nullptr || *s == nullptr) return nullptr;
        return std::make_shared<CEditeurGrandeur>(*s);
    });
    // The equivalent dipole takes the document's schema, of its regime; it follows the
    // preferences as every open measuring instrument does (CMarquot::AppliquerPreference).
    ModuleDipoleQt::Installer();
    EnregistrerFabrique("CModeliseurDipole", [](const Donnee& d) -> std::shared_ptr<CInstrument> {
        const auto* s = std::any_cast<std::shared_ptr<CSchema>>(&d);
        // An AC schema is refused here, and the next factory refuses one that is not AC, so each
        // dipole class gets a schema of its own regime.
        if (s == nullptr || *s == nullptr || dynamic_cast<CSchemaAC*>(s->get()) != nullptr) return nullptr;
        return std::make_shared<CModeliseurDipole>(*s);
    });
    EnregistrerFabrique("CModeliseurDipoleAC", [](const Donnee& d) -> std::shared_ptr<CInstrument> {
        const auto* s = std::any_cast<std::shared_ptr<CSchema>>(&d);
        // The cast of a null schema gives null too, so this test also covers an empty shared
        // pointer.
        if (s == nullptr || dynamic_cast<CSchemaAC*>(s->get()) == nullptr) return nullptr;
        return std::make_shared<CModeliseurDipoleAC>(*s);
    });
    ModuleOscilloscopeQt::Installer();
    // The oscilloscope (AC only) takes the circuit and the schema of the driver.
    EnregistrerFabrique("COscilloscope", [](const Donnee& d) -> std::shared_ptr<CInstrument> {
        CSimulateur* const* s = std::any_cast<CSimulateur*>(&d);
        // The regime is read when the instrument is launched, not when the factory is registered,
        // so the same registration serves after a change of regime.
        if (s == nullptr || *s == nullptr || !CInstrument::RegimeAC()) return nullptr;
        return std::make_shared<COscilloscope>(std::shared_ptr<CSimulateur>(std::shared_ptr<CSimulateur>(), *s));
    });
    ModuleInstrumentsQt::Installer();
    // The two frequency-response instruments follow the preferences as every open
    // measuring instrument does (CMarquot::AppliquerPreference).
    // The filter description takes the circuit facade of the driver.
    EnregistrerFabrique("CDescripteurFiltre", [](const Donnee& d) -> std::shared_ptr<CInstrument> {
        const auto* c = std::any_cast<std::shared_ptr<CCircuit>>(&d);
        if (c == nullptr || *c == nullptr) return nullptr;
        return std::make_shared<CDescripteurFiltre>(*c);
    });
    // The Bode plot takes the driver.
    EnregistrerFabrique("CGrapheurBode", [](const Donnee& d) -> std::shared_ptr<CInstrument> {
        CSimulateur* const* s = std::any_cast<CSimulateur*>(&d);
        if (s == nullptr || *s == nullptr) return nullptr;
        return std::make_shared<CGrapheurBode>(*s);
    });
}

// Both editors work on the same schema object; NouveauRegime later hands both of them its
// replacement.
CConfigurationMarquot::CConfigurationMarquot(std::shared_ptr<CSchema> schema) {
    editeurSchema = std::make_shared<CEditeurSchema>(schema);
    CAssertion::ObjetExistant(editeurSchema, "0000002");
    editeurNomenclature = std::make_shared<CEditeurNomenclature>(schema);
    CAssertion::ObjetExistant(editeurNomenclature, "0000002");
    messager = std::make_shared<CMessagerUtilisateur>();
    CAssertion::ObjetExistant(messager, "0000002");
    for (const auto& [classe, plusieurs] : ClassesInstruments())
        plusieursOccurencesInstrumentPermises.SetValue(classe, plusieurs);
}

CConfigurationMarquot::~CConfigurationMarquot() = default;

// The copy also holds a reference to each instrument, so one that is removed during the walk stays
// alive until the walk ends.
void CConfigurationMarquot::Reset() {
    editeurNomenclature->Reset();
    editeurSchema->Reset();
    messager->Reset();
    // An instrument's reset may not change the list under the walk.
    const auto instruments = instrumentMesure;
    for (const auto& i : instruments) i->Reset();
}

std::string CConfigurationMarquot::TestConformiteSchema() const { return editeurNomenclature->TestConformiteSchema(); }

// For a class limited to one instance, a second launch returns the open instrument and ignores the
// new data. "CGrapheur" allows several, so each launch makes another. Null comes back when no
// factory is registered or the factory refuses the data, and the list is then unchanged.
std::shared_ptr<CInstrument> CConfigurationMarquot::LancerInstrumentDeMesure(const std::string& classID,
                                                                          const Donnee& donnee) {
    if (auto existant = InstrumentDeMesureExistant(classID))
        if (!plusieursOccurencesInstrumentPermises.Lookup(classID, false)) return existant;
    const auto& classes = ClassesInstrumentsDeMesure();
    const auto classe = std::find_if(classes.begin(), classes.end(),
                                     [&](const std::string& c) { return platform::TexteEgal(c, classID); });
    CAssertion::CodeCorrect(classe != classes.end(), "0403061");
    if (classe == classes.end()) return nullptr;
    // The search uses the list's own spelling rather than the caller's, since the map keys were
    // registered in that spelling.
    const auto fabrique = Fabriques().find(*classe);
    if (fabrique == Fabriques().end() || !fabrique->second) return nullptr;
    std::shared_ptr<CInstrument> instrument = fabrique->second(donnee);
    if (instrument) instrumentMesure.push_back(instrument);
    return instrument;
}

// With several graphs open, the one launched first is returned.
std::shared_ptr<CInstrument> CConfigurationMarquot::InstrumentDeMesureExistant(const std::string& classID) const {
    for (const auto& i : instrumentMesure)
        if (platform::TexteEgal(i->GetClassID(), classID)) return i;
    return nullptr;
}

// An instrument that is not in the list is ignored, so a second call for the same one does no
// harm.
void CConfigurationMarquot::InstrumentDeMesureSupprime(const CInstrument* instrument) {
    const auto it = std::find_if(instrumentMesure.begin(), instrumentMesure.end(),
                                 [instrument](const auto& i) { return i.get() == instrument; });
    if (it == instrumentMesure.end()) return;
    // The instrument may be released here: it leaves the list first.
    std::shared_ptr<CInstrument> garde = *it;
    instrumentMesure.erase(it);
}

// The filter description is refreshed on every call, the other instruments when the circuit runs
// or results were erased. With schemaModifie alone, a graph checks its axis quantities, the filter
// description is refreshed and a Solution display is left as it is.
void CConfigurationMarquot::ActualisationInstruments(bool enFonctionnement, bool resultatsEffaces,
                                                     bool schemaModifie) {
    const bool rafraichir = enFonctionnement || resultatsEffaces;
    const auto instruments = instrumentMesure;
    for (const auto& i : instruments) {
        if (auto* graphe = dynamic_cast<IInstrumentGraphe*>(i.get())) {
            // A graph that lost an axis quantity has redrawn itself already.
            if (schemaModifie && graphe->ActualisationDefinitionGraphe()) continue;
            if (rafraichir) i->Actualisation();
        } else if (rafraichir || EstUnDescripteurFiltre(*i)) {
            i->Actualisation();
        }
    }
}

// Unlike the refresh, this walks the list itself, as does FinPreparationInstruments: an instrument
// must not open or remove another one during these calls, or the iteration becomes invalid.
void CConfigurationMarquot::PreparationInstruments() {
    for (const auto& i : instrumentMesure) i->PreparationApresResolution();
}

void CConfigurationMarquot::FinPreparationInstruments() {
    for (const auto& i : instrumentMesure) i->FinPreparation();
}

// Walks a copy, so an instrument may leave the list while it handles the renaming.
void CConfigurationMarquot::NotationModifiee(const std::string& ancienne, const std::string& nouvelle) {
    const auto instruments = instrumentMesure;
    for (const auto& i : instruments) i->NotationModifiee(ancienne, nouvelle);
}

// The two editors receive the new schema before the regime change is announced with this
// configuration, so code reached from that announcement finds them already switched.
void CConfigurationMarquot::NouveauRegime(int32_t regime, std::shared_ptr<CSchema> schema) {
    editeurSchema->NouveauRegime(regime, schema);
    editeurNomenclature->NouveauRegime(regime, schema);
    CInstrument::ChangementRegime(regime, this);
}

// An instrument with its own frequency handling gets the running state and decides for itself.
// Otherwise graphs, the Solution display and the AC dipole are refreshed, even when the circuit is
// not running; the remaining classes are left alone.
void CConfigurationMarquot::FrequenceModifiee(bool enFonctionnement) {
    const auto instruments = instrumentMesure;
    for (const auto& i : instruments) {
        if (auto* f = dynamic_cast<IInstrumentFrequence*>(i.get())) {
            f->FrequenceModifiee(enFonctionnement);
        } else if (EstUnGraphe(i.get()) || platform::TexteEgal(i->GetClassID(), "CAfficheurSolution") ||
                   platform::TexteEgal(i->GetClassID(), "CModeliseurDipoleAC")) {
            i->Actualisation();
        }
    }
}
