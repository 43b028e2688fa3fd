/*
 * Builds the AC variant and clears its impedance IDs and phase reference before the base reset
 * raises the shared flag.
 */
#include "analysis/CStructureAC.h"

#include "analysis/CDipoleModeleAnalyse.h"

CStructureAC::CStructureAC(int32_t idSchema) : CStructure(idSchema, true) {
    CDipoleModeleAnalyse::NouveauRegime(*this);
}

void CStructureAC::ResetDonnees() {
    if (resetDonneesEffectue) return;
    IDImpedance.clear();
    referencePhases.clear();
    CStructure::ResetDonnees();
}
