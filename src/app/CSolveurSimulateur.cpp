#include "app/CSolveurSimulateur.h"

#include <new>

#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "analysis/CSolveur.h"
#include "analysis/CStructure.h"
#include "circuit/CSchema.h"
#include "platform/GardeBoiteAOutils.h"

CSolveurSimulateur::CSolveurSimulateur(std::function<int32_t()> id) : idPilote(std::move(id)) {}

CSolveurSimulateur::~CSolveurSimulateur() = default;

bool CSolveurSimulateur::Allumer(CSchema& schema, int32_t regime, std::string& messageEchec) {
    Eteindre();
    messageEchec.clear();
    // The AC chain exists once the analysis layer is registered.
    if (regime == 1 && !CSimulateur::fabriqueChaineAC) return false;
    // The caller owns the schema and outlives the driver: a non-owning handle.
    std::shared_ptr<CSchema> partage(std::shared_ptr<CSchema>(), &schema);
    propre = std::make_unique<CSimulateur>(partage, idPilote ? idPilote() : 0);
    propre->AbandonsEnFond(true);
    if (regime == 1) propre->NouveauRegime(1, partage);
    if (AllumerSimulateur(*propre, messageEchec)) return true;
    propre.reset();
    return false;
}

bool CSolveurSimulateur::AllumerSimulateur(CSimulateur& simulateur, std::string& messageEchec) {
    if (&simulateur != propre.get()) Eteindre();
    actif = nullptr;
    messageEchec.clear();
    try {
        simulateur.ResolutionCircuit();
        std::shared_ptr<CCircuit> circuit = simulateur.GetCircuit();
        if (!circuit || !circuit->EstEnFonctionnement()) {
            messageEchec = circuit ? circuit->MessageErreurResolution() : std::string();
            return false;
        }
    } catch (const std::bad_alloc&) {
        // A step around the solve that the memory could not hold, once the resolution
        // thread has ended (the waiting window taken down, the run's end recorded): the
        // results are given up, and the circuit stays off as when the solve itself
        // cannot be held. Said whole however short the memory is: a refusal here is
        // served from the memory reserve.
        platform::GardeBoiteAOutils garde;
        simulateur.AbandonResultats(CSolveur::kMemoireInsuffisante);
        messageEchec = CSolveur::kMemoireInsuffisante;
        return false;
    }
    actif = &simulateur;
    return true;
}

void CSolveurSimulateur::Eteindre() {
    actif = nullptr;
    if (!propre) return;
    // Its results go in the background, as the document's driver's do; the empty
    // driver goes here (it detaches itself from the schema).
    if (propre->solution) propre->solution->Reset();
    if (propre->laStructure) propre->laStructure->Reset();
    propre.reset();
}
