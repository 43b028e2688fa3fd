/*
 * Runs the common label defaults first, then sets grandeurEtiquette to 17.
 */
#include "circuit/CEtiquettePoint.h"

std::string CEtiquettePoint::GetClassID() const { return "CEtiquettePoint"; }

void CEtiquettePoint::InitialisationParDefaut() {
    CEtiquette::InitialisationParDefaut();
    grandeurEtiquette = 17;
}
