#include "instruments/CDescripteurFiltre.h"

#include "analysis/CCircuitAC.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "core/CAssertion.h"
#include "documents/CDocument2D.h"
#include "instruments/CAnalyseurFiltre.h"
#include "instruments/CProprietesFiltre.h"
#include "instruments/IConteneurDescriptionFiltre.h"
#include "instruments/ModuleFiltres.h"
#include "platform/Timer.h"
#include "platform/GardeBoiteAOutils.h"

namespace {
// Interval at which a refresh that found the algebra engine busy is tried again, in ms.
constexpr int kRelanceMs = 200;
} // namespace

CDescripteurFiltre::CDescripteurFiltre(const std::shared_ptr<CCircuit>& c) {
    CAssertion::CodeCorrect(CInstrument::RegimeAC(), "1502081");
    circuit = std::dynamic_pointer_cast<CCircuitAC>(c);
    CAssertion::CodeCorrect(circuit != nullptr, "1502082");
}

CDescripteurFiltre::~CDescripteurFiltre() = default;

CConteneurInstrument* CDescripteurFiltre::NouveauConteneur() {
    IConteneurDescriptionFiltre* c = fabriqueConteneur ? fabriqueConteneur(*this) : nullptr;
    CAssertion::ObjetExistant(c, "0000002");
    // Opened again after the user stopped an analysis: the description asks for it anew.
    ModuleFiltres::gAnalyseurFiltre(*circuit).analyseArretee = false;
    panneau = c;
    AttacherConteneur(c);
    return c->Panneau();
}

void CDescripteurFiltre::ConteneurFerme() {
    CInstrument::ConteneurFerme();
    panneau = nullptr;
    if (relance) relance->SetMode(platform::Timer::ModeOff);
}

void CDescripteurFiltre::Relancer() {
    if (!relance) {
        relance = std::make_unique<platform::Timer>();
        relance->Action = [this] {
            if (panneau != nullptr) Actualisation();
        };
    }
    relance->SetPeriod(kRelanceMs);
    relance->SetMode(platform::Timer::ModeSingle);
}

void CDescripteurFiltre::Actualisation() {
    // A circuit being switched on has its filter data and its state written meanwhile
    // (on the resolution thread too), while the timers still run: the document stays
    // as it is and the refresh comes again once the switching on has ended.
    if (ModuleCalculSimulateur::ResolutionEnCours()) {
        Relancer();
        return;
    }
    proprietesFiltre = ModuleFiltres::gProprietesFiltre(*circuit);
    // The engine is busy: the last analysis is shown and the refresh comes again.
    if (ModuleFiltres::gAnalyseEnAttente(*circuit)) Relancer();
    auto document = proprietesFiltre->Document2DFiltre();
    if (panneau == nullptr) return;
    // The panel's calls go into the toolkit, made whole even when the memory is short.
    platform::AppelBoiteAOutils([&] {
        if (!panneau->NouveauDocument(document)) return;
        documentAffiche = document;
        panneau->AjustementHauteur();
    });
}

void CDescripteurFiltre::ActualisationDemandee() {
    // Asked again after the user stopped an analysis: the description asks for it anew.
    ModuleFiltres::gAnalyseurFiltre(*circuit).analyseArretee = false;
    Actualisation();
}

void CDescripteurFiltre::NotationModifiee(const std::string&, const std::string&) { Actualisation(); }

void CDescripteurFiltre::FrequenceModifiee(bool) { Actualisation(); }

void CDescripteurFiltre::AppliquerPreference(const std::string& cle) {
    if (cle != "nombreChiffresSignificatifs" && cle != "anglesAffichesEnDegre") return;
    // The analysis wrote its values with the old preference.
    ModuleFiltres::gAnalyseurFiltre(*circuit).NotationOuValeurModifiee();
    Actualisation();
}
