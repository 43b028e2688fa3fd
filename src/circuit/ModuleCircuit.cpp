/*
 * Links the circuit classes to the object factory and to the literals, and answers questions about
 * elements from their class ID. EnregistrerClasses must run before a circuit record is read,
 * because CObjectStream builds each object through a constructor stored in the factory; it also
 * installs the two callbacks through which CLitteral queries schemas and components. The kind
 * tests compare ID strings, not C++ types, so a new subclass counts as its base only where its
 * name is added to the lists.
 */
#include "circuit/ModuleCircuit.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "algebra/CLitteral.h"
#include "circuit/CAmperemetre.h"
#include "circuit/CAmperemetreSinus.h"
#include "circuit/CCondensateur.h"
#include "circuit/CDiode.h"
#include "circuit/CEtiquettePoint.h"
#include "circuit/CEtiquettePotentiel.h"
#include "circuit/CEtiquettePotentielSinus.h"
#include "circuit/CInductance.h"
#include "circuit/CInterrupteur.h"
#include "circuit/CLED.h"
#include "circuit/CMasse.h"
#include "circuit/CResistance.h"
#include "circuit/CVoltmetre.h"
#include "circuit/CVoltmetreSinus.h"
#include "circuit/CAmpliLineaire.h"
#include "circuit/CAmpliOp.h"
#include "circuit/CBlocTest.h"
#include "circuit/CPotentiometre.h"
#include "circuit/CSourceCourant.h"
#include "circuit/CSourceCourantCommandee.h"
#include "circuit/CSourceCourantCommandeeSinus.h"
#include "circuit/CSourceCourantSinus.h"
#include "circuit/CSourceTension.h"
#include "circuit/CSourceTensionCommandee.h"
#include "circuit/CSourceTensionCommandeeSinus.h"
#include "circuit/CSourceTensionSinus.h"
#include "circuit/CTransistor.h"
#include "circuit/CComposant.h"
#include "circuit/CSchema.h"
#include "circuit/CDonneesGrandeur.h"
#include "circuit/CElementSchema.h"
#include "circuit/CSegment.h"
#include "circuit/CStrap.h"
#include "core/App.h"
#include "core/CObjectCreator.h"
#include "core/CPreferencesZandrup.h"

namespace ModuleCircuit {

namespace {

// The stored constructor has two uses. With a stream it reads an element and gives nullptr when
// the element rejects its record, which CObjectStream::ReadObjectContent turns into a stream
// error; with nullptr it makes a default element and skips that test.
template <typename T>
void EnregistrerElement(CObjectCreator& createur, const std::string& classID) {
    createur.Enregistrer(classID, [](CObjectStream* stream) -> IStreamObjectPtr {
        auto e = CElementSchema::Nouveau<T>(stream);
        if (stream != nullptr && !e->EnregistrementAcceptable()) return nullptr;
        return e;
    });
}

// A null element belongs to no class. The match is exact, so a caller names the subclasses too:
// "CDiode" and "CLED", not "CDiode" alone.
bool ClasseParmi(const CElementSchema* e, std::initializer_list<const char*> classes) {
    if (e == nullptr) return false;
    const std::string id = e->GetClassID();
    for (const char* c : classes)
        if (id == c) return true;
    return false;
}

} // namespace

void InstallerServicesLitteraux() {
    CLitteral::notationProposeeParSchema = [](const CSchema& schema, CodeGrandeur grandeur) {
        return schema.NouvelleNotationLitteral(grandeur);
    };
    // A CLED answers true to "CDiode", and a CAmpliLineaire to "CAmpliOp". Other names must match
    // exactly, so a CDiode asked for "CLED" answers false.
    CLitteral::composantEstDeClasse = [](const CComposant& composant, const std::string& classe) {
        if (classe == "CDiode") return EstUneDiode(&composant);
        if (classe == "CAmpliOp") return EstUnAmpliOp(&composant);
        return composant.GetClassID() == classe;
    };
}

// These strings are looked up with the class ID read from a record, so changing one makes records
// saved under the old name unreadable. Each must also stand in CObjectCreator's table, or
// Enregistrer refuses it and stores nothing.
void EnregistrerClasses(CObjectCreator& createur) {
    InstallerServicesLitteraux();
    EnregistrerElement<CElementSchema>(createur, "CElementSchema");
    EnregistrerElement<CSegment>(createur, "CSegment");
    EnregistrerElement<CStrap>(createur, "CStrap");
    EnregistrerElement<CBlocTest>(createur, "CBlocTest");
    EnregistrerElement<CResistance>(createur, "CResistance");
    EnregistrerElement<CInductance>(createur, "CInductance");
    EnregistrerElement<CCondensateur>(createur, "CCondensateur");
    EnregistrerElement<CInterrupteur>(createur, "CInterrupteur");
    EnregistrerElement<CDiode>(createur, "CDiode");
    EnregistrerElement<CLED>(createur, "CLED");
    EnregistrerElement<CVoltmetre>(createur, "CVoltmetre");
    EnregistrerElement<CAmperemetre>(createur, "CAmperemetre");
    EnregistrerElement<CVoltmetreSinus>(createur, "CVoltmetreSinus");
    EnregistrerElement<CAmperemetreSinus>(createur, "CAmperemetreSinus");
    EnregistrerElement<CEtiquettePoint>(createur, "CEtiquettePoint");
    EnregistrerElement<CEtiquettePotentiel>(createur, "CEtiquettePotentiel");
    EnregistrerElement<CEtiquettePotentielSinus>(createur, "CEtiquettePotentielSinus");
    EnregistrerElement<CMasse>(createur, "CMasse");
    EnregistrerElement<CSourceTension>(createur, "CSourceTension");
    EnregistrerElement<CSourceCourant>(createur, "CSourceCourant");
    EnregistrerElement<CSourceTensionSinus>(createur, "CSourceTensionSinus");
    EnregistrerElement<CSourceCourantSinus>(createur, "CSourceCourantSinus");
    EnregistrerElement<CSourceTensionCommandee>(createur, "CSourceTensionCommandee");
    EnregistrerElement<CSourceCourantCommandee>(createur, "CSourceCourantCommandee");
    EnregistrerElement<CSourceTensionCommandeeSinus>(createur, "CSourceTensionCommandeeSinus");
    EnregistrerElement<CSourceCourantCommandeeSinus>(createur, "CSourceCourantCommandeeSinus");
    EnregistrerElement<CAmpliOp>(createur, "CAmpliOp");
    EnregistrerElement<CAmpliLineaire>(createur, "CAmpliLineaire");
    EnregistrerElement<CTransistor>(createur, "CTransistor");
    EnregistrerElement<CPotentiometre>(createur, "CPotentiometre");
    // This constructor never gives nullptr: a bad read is caught by the error and length checks of
    // ReadObjectContent.
    createur.Enregistrer("CDonneesGrandeur", [](CObjectStream* stream) -> IStreamObjectPtr {
        return std::make_shared<CDonneesGrandeur>(stream);
    });
}

// False while no preferences are installed. The preference is read at each call, so a symbol drawn
// after a change follows the new norm.
bool NormeEU() { return App::preferences != nullptr && App::preferences->normeSchema() == "normeEU"; }

bool EstUneEtiquette(const CElementSchema* e) {
    return ClasseParmi(e, {"CEtiquettePoint", "CEtiquettePotentiel", "CEtiquettePotentielSinus"});
}

bool EstUneEtiquettePoint(const CElementSchema* e) { return ClasseParmi(e, {"CEtiquettePoint"}); }

bool EstUneDiode(const CElementSchema* e) { return ClasseParmi(e, {"CDiode", "CLED"}); }

bool EstUnTransistor(const CElementSchema* e) { return ClasseParmi(e, {"CTransistor"}); }

bool EstUnAmpliOp(const CElementSchema* e) { return ClasseParmi(e, {"CAmpliOp", "CAmpliLineaire"}); }

bool EstUnAppareilMesure(const CElementSchema* e) {
    return ClasseParmi(e, {"CVoltmetre", "CAmperemetre", "CVoltmetreSinus", "CAmperemetreSinus"});
}

bool EstUneSourceSinusIndependante(const CElementSchema* e) {
    return ClasseParmi(e, {"CSourceTensionSinus", "CSourceCourantSinus"});
}

// Works by exclusion: the name is searched in the other regime's list, and absence means accepted.
// "CDiode" under AC is found in kClassesDC and gives false; "CResistance" is in neither list and
// gives true under both. An unknown name is therefore accepted, and a new class meant for one
// regime must be added to its list. A regime value other than AC is treated as DC.
bool ClasseDuRegime(const std::string& classID, int32_t regime) {
    static const std::vector<std::string> kClassesDC = {
        "CDiode", "CLED", "CSourceTension", "CSourceTensionCommandee", "CSourceCourant", "CSourceCourantCommandee",
        "CTransistor", "CAmpliOp", "CVoltmetre", "CAmperemetre", "CEtiquettePotentiel"};
    static const std::vector<std::string> kClassesAC = {
        "CInductance", "CCondensateur", "CSourceTensionSinus", "CSourceTensionCommandeeSinus", "CSourceCourantSinus",
        "CSourceCourantCommandeeSinus", "CAmpliLineaire", "CVoltmetreSinus", "CAmperemetreSinus",
        "CEtiquettePotentielSinus"};
    // The classes reserved to the other regime.
    const auto& autres = regime == CodeRegime::AC ? kClassesDC : kClassesAC;
    return std::find(autres.begin(), autres.end(), classID) == autres.end();
}

// With "r1" typed over "R1", the text begins "r1 : R1 and r1 are the same notation". It advises
// two renamings because going through a different notation makes the second one a real change. The
// text is only built here, not shown.
std::string gCautionCasseSeule(const std::string& tapee, const std::string& gardee) {
    return tapee + " : " + gardee + " and " + tapee +
           " are the same notation, capitals and small letters are not told apart. To write it " + tapee +
           ", first rename " + gardee + " to another notation, then to " + tapee + ".";
}

// The shapes are changed in place and successive shifts add up. A nested group is moved as one
// item, through its own X and Y.
void DeplacerDessin(platform::Group2D& dessin, double dx, double dy) {
    for (int k = 0; k < dessin.Count(); ++k) {
        auto o = dessin.Item(k);
        o->SetX(o->X() + dx);
        o->SetY(o->Y() + dy);
    }
}

} // namespace ModuleCircuit
