/*
 * Maps class names to constructors in two stages: a fixed table says which names are allowed, and
 * a map filled by Enregistrer says which can be built. A new persistent class needs both, and its
 * table entry must come first.
 */
#include "core/CObjectCreator.h"

#include <algorithm>

const std::vector<std::string>& CObjectCreator::NomsDeClasses() {
    static const std::vector<std::string> noms = {
        "CElementSchema", "CBlocTest", "CSegment", "CAngle", "CPosition", "CRectangle", "CLitteral",
        "CResistance", "CInterrupteur", "CDiode", "CLED", "CSourceTension", "CSourceCourant", "CAmpliOp",
        "CTransistor", "CPotentiometre", "CVoltmetre", "CAmperemetre", "CEtiquettePoint",
        "CEtiquettePotentiel", "CMasse", "CSourceTensionCommandee", "CSourceCourantCommandee", "CCadre",
        "CElement2D", "CFormatTexte", "CElementTexte2D", "CPageDoc2D", "CDocument2D", "CGroupeElements2D",
        "CDonneesGrandeur", "CStrap", "CLitteralComplexe", "CSourceTensionSinus", "CSourceCourantSinus",
        "CSourceTensionCommandeeSinus", "CSourceCourantCommandeeSinus", "CAmperemetreSinus",
        "CVoltmetreSinus", "CEtiquettePotentielSinus", "CAmpliLineaire", "CCondensateur", "CInductance"};
    return noms;
}

bool CObjectCreator::EstNomConnu(const std::string& classID) {
    const auto& n = NomsDeClasses();
    return std::find(n.begin(), n.end(), classID) != n.end();   // exact, letter case included
}

// Refuses an empty function too, so NewObject never calls one. Registering a name again replaces
// its constructor.
bool CObjectCreator::Enregistrer(const std::string& classID, Constructeur constructeur) {
    if (!EstNomConnu(classID) || !constructeur) return false;
    constructeurs_[classID] = std::move(constructeur);
    return true;
}

bool CObjectCreator::EstEnregistre(const std::string& classID) const {
    return constructeurs_.count(classID) > 0;
}

// Gives nullptr without touching the stream when the name is not registered; the constructor
// itself may also give nullptr after reading. ReadObjectContent treats both as an error.
IStreamObjectPtr CObjectCreator::NewObject(const std::string& classID, CObjectStream* stream) const {
    auto it = constructeurs_.find(classID);
    if (it == constructeurs_.end()) return nullptr;
    return it->second(stream);
}
