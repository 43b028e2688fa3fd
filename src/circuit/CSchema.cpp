// CSchema: the schema's life cycle and its consistency check.
#include "circuit/CSchema.h"

#include <algorithm>

#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralCompose.h"
#include "algebra/ModuleExpAlg.h"
#include "circuit/CAppareilMesure.h"
#include "circuit/CComposant.h"
#include "circuit/ModuleCircuit.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CObjectCreator.h"
#include "core/CObjectStream.h"
#include "core/CPilote.h"
#include "core/CPreferencesZandrup.h"
#include "geometry/CAngle.h"
#include "geometry/CQuadrillage2D.h"
#include "geometry/CRectangle.h"
#include "geometry/ModuleGeometrie.h"
#include "platform/Cede.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/RectShape.h"
#include "platform/Texte.h"

#include "circuit/CSchemaInterne.h"

using namespace CSchemaInterne;

// ==================================================================== life cycle

CSchema::CSchema() {
    // The id must be drawn before the literal list is made, since the list is constructed with it.
    pID = ModuleExpAlg::gNouvelIDSchema();
    pasGrille = 12;
    elements = std::make_shared<CGroupe>();
    CAssertion::ObjetExistant(elements, CodeAssertion::kCreation);
    selection = std::make_shared<CGroupe>();
    CAssertion::ObjetExistant(selection, CodeAssertion::kCreation);
    platine = std::make_shared<CPlatine>();
    CAssertion::ObjetExistant(platine, CodeAssertion::kCreation);
    litteraux = std::make_shared<CListeLitteraux>(pID);
    CAssertion::ObjetExistant(litteraux, CodeAssertion::kCreation);
    schema2D = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(schema2D, CodeAssertion::kCreation);
    CreerNomenclature();
    definitionsGrandeurs = std::make_shared<CDictionnaireDefinitionsGrandeurs>();
    CAssertion::ObjetExistant(definitionsGrandeurs, CodeAssertion::kCreation);
    InitialisationSchema2D();
    CComposant::NouveauRegime(*this);
}

CSchema::~CSchema() {
    // The list is shared through DonneesAnalyseStructure and can outlive the schema, so it is told
    // explicitly that it is over instead of relying on the release of this pointer.
    if (litteraux != nullptr) litteraux->SuppressionListe();
}

int32_t CSchema::Regime() const { return CodeRegime::DC; }

// The containers are emptied, not replaced, so the pointers handed out by DonneesAnalyseStructure
// and GetPlatine still refer to this schema's data. The selection is emptied while its elements
// are still held.
void CSchema::Reset() {
    definitionsGrandeurs->Clear();
    ViderSelection();
    elements->Reset();
    nomenclature->Reset();
    platine->Reset();
    litteraux->Vider();
    InitialisationSchema2D();
}

CElementSchemaPtr CSchema::NouvelElementSchema(const std::string& classID) {
    // With no creator, or a class that is not a schema element, the cast gives null and the
    // precondition fails. A null result from this method therefore means a refusal by regime, and
    // callers must expect it.
    IStreamObjectPtr o = App::createurObjet != nullptr ? App::createurObjet->NewObject(classID, nullptr) : nullptr;
    auto e = std::dynamic_pointer_cast<CElementSchema>(o);
    CAssertion::CodeCorrect(e != nullptr, CodeAssertion::kPrecondition);
    // A class of the other regime is refused: no element.
    if (!ElementDuRegime(*e)) return nullptr;
    // Default literals are made only for an accepted block, and they need the schema. The element
    // is still not inserted.
    if (auto b = std::dynamic_pointer_cast<CBloc>(e)) b->InitialisationLitterauxParDefaut(*this);
    return e;
}

bool CSchema::ElementDuRegime(const CElementSchema& e) const {
    // The class is judged first; a block then also has its own say, while wires and straps pass on
    // their class alone.
    if (!ModuleCircuit::ClasseDuRegime(e.GetClassID(), Regime())) return false;
    auto bloc = dynamic_cast<const CBloc*>(&e);
    return bloc == nullptr || bloc->AdmisDansLeRegime(Regime());
}

bool CSchema::InsertionElement(const CElementSchemaPtr& e) {
    // An element already inserted is refused, as a second insertion would register it twice.
    if (e == nullptr || e->insere()) return false;
    auto bloc = std::dynamic_pointer_cast<CBloc>(e);
    if (bloc != nullptr && ModuleCircuit::EstUneEtiquette(bloc.get()) && !InsertionEtiquettePossible(bloc)) return false;
    if (bloc != nullptr) return InsertionBloc(bloc);
    // The strap is tried before the segment, as in RetraitElement, so an object that converts to
    // both takes the strap's route both ways.
    if (auto strap = std::dynamic_pointer_cast<CStrap>(e)) return InsertionStrap(strap);
    if (auto segment = std::dynamic_pointer_cast<CSegment>(e)) return InsertionSegment(segment);
    return false;
}

void CSchema::ExtractionElement(const CElementSchemaPtr& e) {
    if (e == nullptr || !e->insere()) return;
    // Only a block takes literals out with it.
    if (std::dynamic_pointer_cast<CBloc>(e) == nullptr) {
        RetraitElement(e);
        return;
    }
    // The notations must be listed before the removal, because afterwards there is no telling
    // which ones left. RetraitElement alone skips this follow-up.
    const auto avant = NotationsDeLaTable();
    RetraitElement(e);
    OublierCommandesSorties(avant);
}

void CSchema::RetraitElement(const CElementSchemaPtr& e) {
    if (e == nullptr || !e->insere()) return;
    if (auto bloc = std::dynamic_pointer_cast<CBloc>(e)) ExtractionBloc(bloc);
    else if (auto strap = std::dynamic_pointer_cast<CStrap>(e)) ExtractionStrap(strap);
    else if (auto segment = std::dynamic_pointer_cast<CSegment>(e)) ExtractionSegment(segment);
    ElementRetire(e);
}

std::vector<std::string> CSchema::NotationsDeLaTable() const {
    return litteraux->Keys();
}

void CSchema::OublierCommandesSorties(const std::vector<std::string>& avant) {
    // A notation that left the circuit no longer names what a control notation meant;
    // a newcomer that takes it later must not silently become the controller.
    for (const auto& n : avant)
        if (!ContientLaNotation(n)) SuivreNotationCommande(n, "?");
}

bool CSchema::InsertionBloc(const CBlocPtr& bloc) {
    if (!ElementDuRegime(*bloc)) return false;
    // A label's inside (its text) is a block's inside too: it may cover no anchor.
    if (CouvreUneEtiquette(*bloc)) return false;
    return PlacementBloc(bloc);
}

bool CSchema::PlacementBloc(const CBlocPtr& bloc) {
    // The board decides first: if it refuses the block, nothing has been registered and there is
    // nothing to undo.
    if (!platine->InsertionBloc(*bloc)) return false;
    ElementAjoute(bloc);
    for (int n = 1; n <= bloc->NombreDeBornes(); ++n) {
        // Runs once the block is registered, for each terminal from 1, so that a wire passing
        // under a terminal is cut there.
        SectionSegmentContenant(*bloc->GetBorne(n), "1210051");
        platform::Cede();
    }
    return true;
}

bool CSchema::CouvreUneEtiquette(const CBloc& bloc) const {
    // A label's anchor is not marked on the board: its own test keeps it off a block's
    // inside, and this one keeps a block's inside (a label's own included) off it.
    const auto interne = bloc.GetRectInterne();
    // A block with no inner rectangle can cover no anchor.
    if (interne == nullptr) return false;
    // The potential label has a different class in each regime, while the point label has one for
    // both.
    const std::string classePotentiel = Regime() == CodeRegime::AC ? "CEtiquettePotentielSinus" : "CEtiquettePotentiel";
    for (const char* classe : {"CEtiquettePoint", classePotentiel.c_str()}) {
        for (int32_t id : nomenclature->IDdesElementsDeLaClasse(classe)) {
            auto etiquette = std::dynamic_pointer_cast<CBloc>(elements->Element(id));
            if (etiquette != nullptr && interne->ContientLaPosition(*etiquette->GetAncrage())) return true;
            platform::Cede();
        }
    }
    return false;
}

void CSchema::ExtractionBloc(const CBlocPtr& bloc) { platine->ExtractionBloc(*bloc); }

bool CSchema::EstUnPole(const CElementSchemaPtr& e) const {
    if (!ModuleCircuit::EstUneEtiquettePoint(e.get())) return false;
    auto bloc = std::dynamic_pointer_cast<CBloc>(e);
    // A point label counts as a pole only if the board has a node under its anchor, so the answer
    // depends on the state of the board when it is asked.
    return bloc != nullptr && platine->Plot(*bloc->GetAncrage()) != nullptr;
}

void CSchema::ElementAjoute(const CElementSchemaPtr& e) {
    e->SetInsere(true);
    elements->Ajouter(e);
    // The literals join the schema before the nomenclature records the element, because insertion
    // can exchange a literal for one with another notation.
    if (auto bloc = std::dynamic_pointer_cast<CBloc>(e)) bloc->AjouterLitterauxDansSchema(*this);
    nomenclature->Ajouter(*e);
    if (e->echelle() != pasGrille) e->SetEchelle(pasGrille);
    schema2D->Append(e->GetRep2D());
    // Observers are told last, when the board, groups, nomenclature and drawing all include the
    // element.
    StructureModifiee(true, EstUnPole(e));
}

void CSchema::ElementRetire(const CElementSchemaPtr& e) {
    e->SetInsere(false);
    // The flag and the selection group change together: TestConformite reports error 6 for an
    // element of the selection whose flag is off.
    if (e->selectionne()) {
        selection->Retirer(e);
        e->SetSelectionne(false);
    }
    elements->Retirer(e);
    schema2D->Remove(std::static_pointer_cast<platform::Object2D>(e->GetRep2D()));
    if (auto bloc = std::dynamic_pointer_cast<CBloc>(e)) bloc->RetirerLitterauxDuSchema(*this);
    nomenclature->Retirer(*e);
    // The board has already let the element go at this point, so the pole test looks at what
    // remains under the label.
    StructureModifiee(true, EstUnPole(e));
}

void CSchema::StructureModifiee(bool structure, bool etiquettesPoles) {
    // Both observers are optional. The simulator hears whether the structure changed, the modeller
    // whether pole labels are concerned.
    if (simulateur != nullptr) simulateur->StructureModifiee(structure);
    if (modeliseur != nullptr) modeliseur->ChangementStructureSchema(etiquettesPoles);
}

CElementSchemaPtr CSchema::ElementUniqueALaPosition(const CPosition& p) const {
    return elements->Element(platine->IDElementUniqueALaPosition(p));
}

bool CSchema::ContientUnElementAvecID(int32_t id) const { return elements->HasKey(id); }

bool CSchema::SchemaVide() const { return elements->Count() == 0; }

// The pointer is not owned, so whoever sets it must clear it with nullptr before the simulator is
// destroyed. The same holds for the modeller.
void CSchema::SetSimulateur(ISimulateurSchema* s) { simulateur = s; }

void CSchema::SetModeliseur(IModeliseurSchema* m) { modeliseur = m; }

void CSchema::DonneesAnalyseStructure(std::shared_ptr<CGroupe>& groupe, std::shared_ptr<CListeLitteraux>& litts,
                                      const IAnalyseurSchema* demandeur) {
    (void)demandeur;
    // These are the live objects, not copies: a change made through them is a change to the
    // schema.
    groupe = elements;
    litts = litteraux;
}

std::shared_ptr<CPlatine> CSchema::GetPlatine(const IAnalyseurSchema* demandeur) const {
    (void)demandeur;
    return platine;
}

void CSchema::AfficherMessage(const std::string& texte) {
    // With no active pilot the message is dropped.
    if (CPilote* pilote = App::GetPiloteActif()) pilote->AfficherMessage(texte, 2, true);
}

// ==================================================================== consistency

std::string CSchema::TestConformite() const {
    // The null checks come first because everything below dereferences these members; the board's
    // test is also given the schema, whose lookup by id reads the elements. The first error found
    // is returned, so later ones stay hidden until it is gone.
    if (elements == nullptr) return "erreur schema 1";
    if (platine == nullptr) return "erreur schema 2";
    if (schema2D == nullptr) return "erreur schema 3";
    if (selection == nullptr) return "erreur schema 5";
    std::string t = platine->TestConformite(*this);
    if (t != kAucuneErreur) return t;
    for (int k = 1; k <= elements->Count(); ++k) {
        auto e = elements->ElementNumero(k);
        if (e == nullptr || !e->insere()) return "erreur schema 4";
        if (!ElementDuRegime(*e)) return "erreur schema 8";
        if (auto segment = std::dynamic_pointer_cast<CSegment>(e))
            if (!segment->notationsPotentiel.empty()) return "erreur schema 7";
    }
    for (int k = 1; k <= selection->Count(); ++k)
        if (!selection->ElementNumero(k)->selectionne()) return "erreur schema 6";
    t = nomenclature->TestConformite(*elements);
    if (t != kAucuneErreur) return t;
    std::vector<std::shared_ptr<CLitteral>> utilises;
    // The schema's own literals are gathered first, then those of each element, so that the list
    // of literals is compared with everything that uses one.
    LitterauxDuSchema(utilises);
    for (int k = 1; k <= elements->Count(); ++k) elements->ElementNumero(k)->TestLitterauxUtilises(utilises);
    t = litteraux->TestConformite(utilises);
    return t == kAucuneErreur ? kAucuneErreur : t;
}
