/*
 * Puts the current circuit state to the numeric values, then tests the amplifier outputs, and
 * marks the operating point valid when both steps succeed. The end of a resolution and a later
 * recalculation share this single attempt, but check different conditions before it.
 */
#include "analysis/CSolutionAC.h"

#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "analysis/CGroupeDipoles.h"
#include "analysis/CStructure.h"
#include "core/ConstantesApp.h"
#include "platform/Cede.h"

CSolutionAC::CSolutionAC(int32_t idSchema, std::shared_ptr<CStructure> structure)
    : CSolution(idSchema, std::move(structure)) {}

void CSolutionAC::Reset() {
    AOsature = false;
    CSolution::Reset();
}

bool CSolutionAC::Tentative() {
    if (ApplicationNumeriqueEtatCourant()) {
        if (ValeursTensionsSortieAOAcceptables()) {
            pointCourantDeFonctionnementValide = true;
            AOsature = false;
            return true;
        }
        // Reached only once the numeric application has succeeded, so a state without values does
        // not raise the flag.
        AOsature = true;
    }
    selecteurEtat->EtatFonctionnementSuivant(*litteraux);
    selecteurEtat->FinFonctionnement();
    return false;
}

bool CSolutionAC::MiseEnFonctionnement() {
    pointCourantDeFonctionnementValide = false;
    if (!selecteurEtat || selecteurEtat->NombreEtats() == 0) return false;
    selecteurEtat->DebutFonctionnement(*litteraux);
    return Tentative();
}

bool CSolutionAC::CalculPointFonctionnement() {
    // An accepted point is not recomputed: changed values count only once this flag has been
    // cleared.
    if (pointCourantDeFonctionnementValide) return true;
    if (!correcte || !calculee || !selecteurEtat || selecteurEtat->NombreEtatsResolus() == 0) return false;
    if (!selecteurEtat->EtatSelectionne()) selecteurEtat->DebutFonctionnement(*litteraux);
    return Tentative();
}

// An empty output list is accepted, an ID without a dipole is skipped, and the first refused
// output ends the test.
bool CSolutionAC::ValeursTensionsSortieAOAcceptables() {
    if (!laStructure) return true;
    for (int32_t id : laStructure->IDSortieAO) {
        auto d = laStructure->dipoles->Dipole(id);
        if (d && !d->EtatAcceptable()) return false;
        platform::Cede();
    }
    return true;
}

std::shared_ptr<CLitteral> CSolutionAC::GetPulsation() const { return litteraux->GetLitteral(ConstantesApp::gOmega); }
