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

namespace {

const char* const kLabelDefinitions = "schema donnees grandeurs";
const char* const kErreurLecture = "Error while reading circuit data\"";
const char* const kErreurImportation =
    "Sorry, the elements of imported file could not be added to current circuit. Click an empty location in the "
    "circuit and try agian to import the file.";
const char* const kAucuneErreur = "aucune erreur";
const char* const kErreurRegime =
    "Sorry, these elements belong to the other regime (DC or AC) and cannot be added to this circuit.";

// Grid steps of the four scale numbers.
constexpr int32_t kPasEchelle[] = {10, 12, 14, 16};

} // namespace

// ==================================================================== life cycle

CSchema::CSchema() {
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
    if (litteraux != nullptr) litteraux->SuppressionListe();
}

int32_t CSchema::Regime() const { return CodeRegime::DC; }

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
    IStreamObjectPtr o = App::createurObjet != nullptr ? App::createurObjet->NewObject(classID, nullptr) : nullptr;
    auto e = std::dynamic_pointer_cast<CElementSchema>(o);
    CAssertion::CodeCorrect(e != nullptr, CodeAssertion::kPrecondition);
    if (auto b = std::dynamic_pointer_cast<CBloc>(e)) {
        // A class of the other regime is refused: no element.
        if (!b->AdmisDansLeRegime(Regime())) return nullptr;
        b->InitialisationLitterauxParDefaut(*this);
    }
    return e;
}

bool CSchema::InsertionElement(const CElementSchemaPtr& e) {
    if (e == nullptr || e->insere()) return false;
    auto bloc = std::dynamic_pointer_cast<CBloc>(e);
    if (bloc != nullptr && ModuleCircuit::EstUneEtiquette(bloc.get()) && !InsertionEtiquettePossible(bloc)) return false;
    if (bloc != nullptr) return InsertionBloc(bloc);
    if (auto strap = std::dynamic_pointer_cast<CStrap>(e)) return InsertionStrap(strap);
    if (auto segment = std::dynamic_pointer_cast<CSegment>(e)) return InsertionSegment(segment);
    return false;
}

void CSchema::ExtractionElement(const CElementSchemaPtr& e) {
    if (e == nullptr || !e->insere()) return;
    if (auto bloc = std::dynamic_pointer_cast<CBloc>(e)) ExtractionBloc(bloc);
    else if (auto strap = std::dynamic_pointer_cast<CStrap>(e)) ExtractionStrap(strap);
    else if (auto segment = std::dynamic_pointer_cast<CSegment>(e)) ExtractionSegment(segment);
    ElementRetire(e);
}

bool CSchema::InsertionBloc(const CBlocPtr& bloc) {
    if (!bloc->AdmisDansLeRegime(Regime())) return false;
    if (!platine->InsertionBloc(*bloc)) return false;
    ElementAjoute(bloc);
    for (int n = 1; n <= bloc->NombreDeBornes(); ++n) {
        SectionSegmentContenant(*bloc->GetBorne(n), "1210051");
        platform::Cede();
    }
    return true;
}

void CSchema::ExtractionBloc(const CBlocPtr& bloc) { platine->ExtractionBloc(*bloc); }

bool CSchema::EstUnPole(const CElementSchemaPtr& e) const {
    if (!ModuleCircuit::EstUneEtiquettePoint(e.get())) return false;
    auto bloc = std::dynamic_pointer_cast<CBloc>(e);
    return bloc != nullptr && platine->Plot(*bloc->GetAncrage()) != nullptr;
}

void CSchema::ElementAjoute(const CElementSchemaPtr& e) {
    e->SetInsere(true);
    elements->Ajouter(e);
    if (auto bloc = std::dynamic_pointer_cast<CBloc>(e)) bloc->AjouterLitterauxDansSchema(*this);
    nomenclature->Ajouter(*e);
    if (e->echelle() != pasGrille) e->SetEchelle(pasGrille);
    schema2D->Append(e->GetRep2D());
    StructureModifiee(true, EstUnPole(e));
}

void CSchema::ElementRetire(const CElementSchemaPtr& e) {
    e->SetInsere(false);
    if (e->selectionne()) {
        selection->Retirer(e);
        e->SetSelectionne(false);
    }
    elements->Retirer(e);
    schema2D->Remove(std::static_pointer_cast<platform::Object2D>(e->GetRep2D()));
    if (auto bloc = std::dynamic_pointer_cast<CBloc>(e)) bloc->RetirerLitterauxDuSchema(*this);
    nomenclature->Retirer(*e);
    StructureModifiee(true, EstUnPole(e));
}

void CSchema::StructureModifiee(bool structure, bool etiquettesPoles) {
    if (simulateur != nullptr) simulateur->StructureModifiee(structure);
    if (modeliseur != nullptr) modeliseur->ChangementStructureSchema(etiquettesPoles);
}

CElementSchemaPtr CSchema::ElementUniqueALaPosition(const CPosition& p) const {
    return elements->Element(platine->IDElementUniqueALaPosition(p));
}

bool CSchema::ContientUnElementAvecID(int32_t id) const { return elements->HasKey(id); }

bool CSchema::SchemaVide() const { return elements->Count() == 0; }

void CSchema::SetSimulateur(ISimulateurSchema* s) { simulateur = s; }

void CSchema::SetModeliseur(IModeliseurSchema* m) { modeliseur = m; }

void CSchema::DonneesAnalyseStructure(std::shared_ptr<CGroupe>& groupe, std::shared_ptr<CListeLitteraux>& litts,
                                      const IAnalyseurSchema* demandeur) {
    (void)demandeur;
    groupe = elements;
    litts = litteraux;
}

std::shared_ptr<CPlatine> CSchema::GetPlatine(const IAnalyseurSchema* demandeur) const {
    (void)demandeur;
    return platine;
}

void CSchema::AfficherMessage(const std::string& texte) {
    if (CPilote* pilote = App::GetPiloteActif()) pilote->AfficherMessage(texte, 2, true);
}

// ==================================================================== wires

bool CSchema::InsertionSegment(const CSegmentPtr& segment) {
    auto e1 = segment->GetBorne(1);
    auto e2 = segment->GetBorne(2);
    if (!CPlatine::EstUnePositionInterneGrille(*e1) || !CPlatine::EstUnePositionInterneGrille(*e2)) return false;
    std::vector<CPositionPtr> coupures;
    auto v = segment->VecteurUnitaire();
    auto p = *e1 + *v;
    while (!p->ConfondueAvec(*e2)) {
        if (platine->ContientUneBorneALaPosition(*p)) coupures.push_back(p->Clone());
        p->DeplacerDe(*v);
        platform::Cede();
    }
    std::vector<CSegmentPtr> morceaux;
    if (coupures.empty()) {
        morceaux.push_back(segment);
    } else {
        const CPosition* debut = e1.get();
        for (const auto& c : coupures) {
            morceaux.push_back(std::make_shared<CSegment>(*debut, *c));
            CAssertion::ObjetExistant(morceaux.back(), CodeAssertion::kCreation);
            debut = c.get();
        }
        morceaux.push_back(std::make_shared<CSegment>(*debut, *e2));
        CAssertion::ObjetExistant(morceaux.back(), CodeAssertion::kCreation);
    }
    for (size_t k = 0; k < morceaux.size(); ++k) {
        if (!InsertionSegmentConforme(morceaux[k])) {
            for (size_t r = k; r-- > 0;) {
                ExtractionElement(morceaux[r]);
                platform::Cede();
            }
            return false;
        }
        platform::Cede();
    }
    for (const auto& extremite : {e1, e2}) {
        SectionSegmentContenant(*extremite, "1210055");
        platform::Cede();
    }
    return true;
}

void CSchema::ExtractionSegment(const CSegmentPtr& segment) { platine->ExtractionSegment(*segment); }

void CSchema::SectionSegmentALaPosition(const CSegmentPtr& segment, const CPosition& p) {
    CAssertion::CodeCorrect(segment->ContientLaPositionInterne(p), "1110053");
    auto a = std::make_shared<CSegment>(*segment->GetBorne(1), p);
    CAssertion::ObjetExistant(a, CodeAssertion::kCreation);
    auto b = std::make_shared<CSegment>(p, *segment->GetBorne(2));
    CAssertion::ObjetExistant(b, CodeAssertion::kCreation);
    ExtractionElement(segment);
    if (InsertionElement(a)) InsertionElement(b);
}

void CSchema::SectionSegmentContenant(const CPosition& p, const char* code) {
    auto e = elements->Element(platine->IDSegmentContenantPositionInterne(p));
    if (e == nullptr) return;
    auto segment = std::dynamic_pointer_cast<CSegment>(e);
    CAssertion::CodeCorrect(segment != nullptr && segment->insere(), code);
    SectionSegmentALaPosition(segment, p);
}

bool CSchema::InsertionSegmentConforme(const CSegmentPtr& segment) {
    const bool accepte = platine->InsertionSegment(*segment);
    if (accepte) ElementAjoute(segment);
    return accepte;
}

bool CSchema::TraceSegmentAcceptable(const CPosition& depart, std::vector<CPositionPtr>& limites) const {
    return platine->TraceSegmentAcceptable(depart, limites);
}

std::shared_ptr<platform::Group2D> CSchema::Carte2DPlatine() const { return platine->Carte2D(); }

// ==================================================================== straps and labels

bool CSchema::InsertionStrap(const CStrapPtr& strap) {
    auto e1 = strap->GetBorne(1);
    auto e2 = strap->GetBorne(2);
    if (!CPlatine::EstUnePositionInterneGrille(*e1) || !CPlatine::EstUnePositionInterneGrille(*e2)) return false;
    if (!platine->InsertionStrap(*strap)) return false;
    ElementAjoute(strap);
    for (const auto& extremite : {e1, e2}) {
        SectionSegmentContenant(*extremite, "3005076");
        platform::Cede();
    }
    return true;
}

void CSchema::ExtractionStrap(const CStrapPtr& strap) { platine->ExtractionStrap(*strap); }

bool CSchema::InsertionEtiquettePossible(const CBlocPtr& etiquette) const {
    if (etiquette == nullptr) return false;
    auto ancrage = etiquette->GetAncrage();
    if (platine->ContientUneMarqueInterneBlocALaPosition(*ancrage)) return false;
    if (platine->SegmentsCroisesALaPosition(*ancrage)) return false;
    const std::string classePotentiel = Regime() == CodeRegime::AC ? "CEtiquettePotentielSinus" : "CEtiquettePotentiel";
    const std::pair<std::string, const char*> classes[] = {{"CEtiquettePoint", "2311051"}, {classePotentiel, "2311052"}};
    for (const auto& [classe, code] : classes) {
        for (int32_t id : nomenclature->IDdesElementsDeLaClasse(classe)) {
            auto autre = std::dynamic_pointer_cast<CBloc>(elements->Element(id));
            CAssertion::CodeCorrect(autre != nullptr && ModuleCircuit::EstUneEtiquette(autre.get()), code);
            if (autre->GetAncrage()->ConfondueAvec(*ancrage)) return false;
            platform::Cede();
        }
    }
    return true;
}

// ==================================================================== pad tool

bool CSchema::MiseAJourPastille(const CPosition& noeud) {
    std::vector<int32_t> ids;
    if (platine->PastillePresenteALaPosition(noeud, ids)) {
        // A pad joins exactly four wire ends, one on each side of the node; any other
        // pad (a fifth end, two wires on the same two nodes, a diagonal strap) is left
        // as it is, decided before any wire is removed.
        if (ids.size() != 4) return false;
        CPositionPtr gauche, droite, haut, bas;
        std::vector<CSegmentPtr> segments;
        for (int32_t id : ids) {
            auto segment = std::dynamic_pointer_cast<CSegment>(elements->Element(id));
            CAssertion::CodeCorrect(segment != nullptr, "1910057");
            auto autre = segment->PositionAutreBorne(noeud);
            CAssertion::CodeCorrect(autre != nullptr, "1910052");
            CPositionPtr* case_ = nullptr;
            if (segment->EstHorizontal()) case_ = autre->i < noeud.i ? &gauche : &droite;
            else if (segment->EstVertical()) case_ = autre->j < noeud.j ? &haut : &bas;
            if (case_ == nullptr || *case_ != nullptr) return false;
            *case_ = autre;
            segments.push_back(segment);
            platform::Cede();
        }
        if (gauche == nullptr || droite == nullptr || haut == nullptr || bas == nullptr) return false;
        for (const auto& segment : segments) ExtractionElement(segment);
        auto horizontal = std::make_shared<CSegment>(*gauche, *droite);
        CAssertion::ObjetExistant(horizontal, CodeAssertion::kCreation);
        auto vertical = std::make_shared<CSegment>(*haut, *bas);
        CAssertion::ObjetExistant(vertical, CodeAssertion::kCreation);
        const bool accepte = InsertionElement(horizontal) && InsertionElement(vertical);
        CAssertion::CodeCorrect(accepte, "1910056");
        return true;
    }
    if (platine->SegmentsCroisesALaPosition(noeud, ids)) {
        std::vector<CPositionPtr> extremites;
        for (int32_t id : ids) {
            auto segment = std::dynamic_pointer_cast<CSegment>(elements->Element(id));
            CAssertion::CodeCorrect(segment != nullptr, "1910058");
            extremites.push_back(segment->GetBorne(1));
            extremites.push_back(segment->GetBorne(2));
            ExtractionElement(segment);
            platform::Cede();
        }
        for (const auto& extremite : extremites) {
            auto segment = std::make_shared<CSegment>(noeud, *extremite);
            CAssertion::ObjetExistant(segment, CodeAssertion::kCreation);
            CAssertion::CodeCorrect(InsertionElement(segment), "1910059");
            platform::Cede();
        }
        return true;
    }
    return false;
}

// ==================================================================== selection, rotation, swap

void CSchema::SelectionElement(int32_t id, bool selectionne) {
    auto e = elements->Element(id);
    if (e == nullptr || e->selectionne() == selectionne) return;
    if (selectionne) selection->Ajouter(e);
    else selection->Retirer(e);
    e->SetSelectionne(selectionne);
}

void CSchema::ViderSelection() {
    if (selection->Count() == 0) return;
    for (int k = 1; k <= selection->Count(); ++k) {
        selection->ElementNumero(k)->SetSelectionne(false);
        platform::Cede();
    }
    selection->Reset();
}

int CSchema::NombreElementsSelectionnes() const { return selection->Count(); }

bool CSchema::SelectionNonVide() const { return selection->Count() > 0; }

std::shared_ptr<CRectangle> CSchema::CadreSelection() const { return selection->GetCadre(false); }

std::shared_ptr<CGroupe> CSchema::ElementsInterieursAuRectangle(const CRectangle& r) const {
    auto groupe = std::make_shared<CGroupe>();
    CAssertion::ObjetExistant(groupe, CodeAssertion::kCreation);
    for (int k = 1; k <= elements->Count(); ++k) {
        auto e = elements->ElementNumero(k);
        auto cadre = e->GetCadre(false);
        if (cadre != nullptr && r.ContientLeRectangle(*cadre)) groupe->Ajouter(e);
        platform::Cede();
    }
    return groupe;
}

void CSchema::SelectionnerElementsDansRectangle(const CRectangle& r) {
    ViderSelection();
    auto groupe = ElementsInterieursAuRectangle(r);
    for (int k = 1; k <= groupe->Count(); ++k) {
        auto e = groupe->ElementNumero(k);
        e->SetSelectionne(true);
        selection->Ajouter(e);
        platform::Cede();
    }
}

void CSchema::ToutSelectionner() {
    for (int k = 1; k <= elements->Count(); ++k) {
        auto e = elements->ElementNumero(k);
        if (!e->selectionne()) {
            e->SetSelectionne(true);
            selection->Ajouter(e);
        }
        platform::Cede();
    }
}

void CSchema::SupprimerSelection() {
    auto copie = selection->Copie();
    for (int k = 1; k <= copie->Count(); ++k) {
        auto e = copie->ElementNumero(k);
        selection->Retirer(e);
        e->SetSelectionne(false);
        ExtractionElement(e);
        platform::Cede();
    }
    selection->Reset();
    // A notation that left the circuit with the removed elements no longer names what a
    // control notation meant: those control notations become "?".
    for (int k = 1; k <= copie->Count(); ++k)
        if (auto b = std::dynamic_pointer_cast<CBloc>(copie->ElementNumero(k)))
            for (const auto& n : b->NotationsUtilisees())
                if (!ContientLaNotation(n)) SuivreNotationCommande(n, "?");
}

bool CSchema::SuivreNotationCommande(const std::string& ancienne, const std::string& nouvelle) {
    bool suivie = false;
    for (int k = 1; k <= elements->Count(); ++k) {
        auto b = std::dynamic_pointer_cast<CBloc>(elements->ElementNumero(k));
        if (b != nullptr && b->RenommerNotationCommande(ancienne, nouvelle)) {
            nomenclature->Modifier(*b);
            suivie = true;
        }
        platform::Cede();
    }
    if (suivie) commandesSuivies = true;
    return suivie;
}

std::shared_ptr<CGroupe> CSchema::ElementsSelectionnes() const { return selection->Copie(); }

std::shared_ptr<CGroupe> CSchema::CopieSelection() const { return selection->Copie(); }

bool CSchema::RotationBloc(const CBlocPtr& bloc, CAngle& angle) {
    if (bloc == nullptr || angle.alpha() == 0) return false;
    if (ModuleCircuit::EstUneEtiquette(bloc.get()) && angle.alpha() == 1) {
        ExtractionElement(bloc);
        bloc->Rotation(angle);
        int essais = 1;
        while (!InsertionElement(bloc) && essais < 4) {
            bloc->Rotation(angle);
            ++essais;
            platform::Cede();
        }
        CAssertion::CodeCorrect(bloc->insere(), "2910053");
        return essais < 4;
    }
    ExtractionElement(bloc);
    bloc->Rotation(angle);
    if (InsertionElement(bloc)) return true;
    CAngle retour(-angle.alpha());
    bloc->Rotation(retour);
    CAssertion::CodeCorrect(InsertionElement(bloc), "1610051");
    return false;
}

bool CSchema::PermutationBloc(const CBlocPtr& bloc) {
    if (bloc == nullptr) return false;
    ExtractionElement(bloc);
    bloc->Permutation();
    if (InsertionElement(bloc)) return true;
    bloc->Permutation();
    CAssertion::CodeCorrect(InsertionElement(bloc), "1810051");
    return false;
}

// ==================================================================== drawing, grid, scale

void CSchema::InitialisationSchema2D() {
    while (schema2D->Count() > 0) {
        schema2D->Remove(0);
        platform::Cede();
    }
    auto fond = std::make_shared<platform::RectShape>();
    CAssertion::ObjetExistant(fond, CodeAssertion::kCreation);
    fond->Width = 100.0 * pasGrille;
    fond->Height = 70.0 * pasGrille;
    fond->SetX(fond->Width / 2);
    fond->SetY(fond->Height / 2);
    fond->FillColor = platform::Color(0xFF, 0xFF, 0xFF);
    fond->Fill = 100;
    fond->Border = 0;
    schema2D->Append(fond);
    quadrillageAjoute = false;
    SetQuadrillage(App::preferences != nullptr && App::preferences->quadrillageSchema());
    auto pastilles = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(pastilles, CodeAssertion::kCreation);
    schema2D->Append(pastilles);
    platine->pastilles2D = pastilles;
    platine->echelle = pasGrille;
}

void CSchema::SetQuadrillage(bool v) {
    const bool resteAffiche = quadrillageAjoute && v;
    quadrillageAjoute = v;
    auto grilleEnPlace = [this] {
        return schema2D->Count() > 1 && std::dynamic_pointer_cast<CQuadrillage2D>(schema2D->Item(1)) != nullptr;
    };
    if (v) {
        if (resteAffiche && grilleEnPlace()) schema2D->Remove(1);
        const platform::Color couleur =
            App::preferences != nullptr ? App::preferences->couleurQuadrillageSchema() : platform::Color(0xCC, 0xCC, 0xCC);
        schema2D->Insert(1, std::make_shared<CQuadrillage2D>(100, 70, pasGrille, couleur));
    } else if (grilleEnPlace()) {
        schema2D->Remove(1);
    }
}

int32_t CSchema::GetPasGrille() const { return pasGrille; }

void CSchema::SetEchelleNumero(int32_t numero) {
    if (numero < 1 || numero > 4) return;
    const int32_t pas = kPasEchelle[numero - 1];
    pasGrille = pas;
    platine->SetEchelle(pas);
    if (schema2D->Count() >= 1) {
        if (auto fond = std::dynamic_pointer_cast<platform::RectShape>(schema2D->Item(0))) {
            fond->Width = 100.0 * pas;
            fond->Height = 70.0 * pas;
            fond->SetX(fond->Width / 2);
            fond->SetY(fond->Height / 2);
        }
    }
    if (quadrillageAjoute) {
        SetQuadrillage(false);
        SetQuadrillage(true);
    }
    for (int k = 1; k <= elements->Count(); ++k) {
        elements->ElementNumero(k)->SetEchelle(pas);
        platform::Cede();
    }
}

int32_t CSchema::GetNumeroEchelle() const {
    for (int32_t n = 1; n <= 4; ++n)
        if (kPasEchelle[n - 1] == pasGrille) return n;
    CAssertion::CodeCorrect(false, "0211051");
    return 0;
}

void CSchema::AppliquerPreference(const std::string& cle) {
    auto pourChaqueElement = [this](auto action) {
        for (int k = 1; k <= elements->Count(); ++k) {
            action(*elements->ElementNumero(k));
            platform::Cede();
        }
    };
    auto est = [&cle](const char* nom) { return platform::TexteEgal(cle, nom); };
    if (est("normeSchema")) {
        pourChaqueElement([](CElementSchema& e) { e.ChangementNormeSchema(); });
    } else if (est("quadrillageSchema") || est("couleurQuadrillageSchema")) {
        SetQuadrillage(App::preferences != nullptr && App::preferences->quadrillageSchema());
    } else if (est("representationMesure")) {
        const std::string representation = App::preferences != nullptr ? App::preferences->representationMesure() : "";
        pourChaqueElement([&representation](CElementSchema& e) {
            if (auto* appareil = dynamic_cast<CAppareilMesure*>(&e)) appareil->SetRepresentation(representation);
        });
    } else if (est("nombreChiffresSignificatifs") || est("anglesAffichesEnDegre")) {
        nomenclature->MiseAJourComplete(*elements);
    } else if (est("dessinerBornesComposants")) {
        pourChaqueElement([](CElementSchema& e) { e.ReconstruireSchema(); });
    }
}

std::shared_ptr<platform::Picture> CSchema::ImageSchema(const IDemandeurSchema* demandeur) {
    if (demandeur == nullptr || !demandeur->EstUnCanvasSchema()) {
        CAssertion::CodeCorrect(false, "3009051");
        return nullptr;
    }
    auto image = platform::Picture::NewPicture(100 * pasGrille, 70 * pasGrille, 0);
    CAssertion::ObjetExistant(image, CodeAssertion::kCreation);
    image->Objects = schema2D;
    return image;
}

std::shared_ptr<platform::Picture> CSchema::ImageBitMapSchema(bool transparent) {
    auto image = platform::Picture::NewPicture(100 * pasGrille, 70 * pasGrille, 32);
    CAssertion::ObjetExistant(image, CodeAssertion::kCreation);
    auto fond = schema2D->Item(0);
    if (transparent) {
        image->Transparent = 1;
        if (fond != nullptr) fond->Fill = 0;
    }
    {
        auto g = image->NewGraphics();
        if (g != nullptr) g->DrawObject(*schema2D, 0, 0);
    }
    if (transparent && fond != nullptr) fond->Fill = 100;
    return image;
}

std::shared_ptr<CRectangle> CSchema::CadreSchema() const { return elements->GetCadre(false); }

std::shared_ptr<CRectangle> CSchema::CadreElement(const std::string& notation) const {
    auto bloc = elements->BlocUtilisantLeLitteral(litteraux->GetLitteral(notation));
    return bloc == nullptr ? nullptr : bloc->GetCadre(false);
}

void CSchema::Test() {}

// ==================================================================== consistency

std::string CSchema::TestConformite() const {
    if (elements == nullptr) return "erreur schema 1";
    if (platine == nullptr) return "erreur schema 2";
    if (schema2D == nullptr) return "erreur schema 3";
    if (selection == nullptr) return "erreur schema 5";
    std::string t = platine->TestConformite(*this);
    if (t != kAucuneErreur) return t;
    for (int k = 1; k <= elements->Count(); ++k) {
        auto e = elements->ElementNumero(k);
        if (e == nullptr || !e->insere()) return "erreur schema 4";
        if (auto segment = std::dynamic_pointer_cast<CSegment>(e))
            if (!segment->notationsPotentiel.empty()) return "erreur schema 7";
    }
    for (int k = 1; k <= selection->Count(); ++k)
        if (!selection->ElementNumero(k)->selectionne()) return "erreur schema 6";
    t = nomenclature->TestConformite(*elements);
    if (t != kAucuneErreur) return t;
    std::vector<std::shared_ptr<CLitteral>> utilises;
    LitterauxDuSchema(utilises);
    for (int k = 1; k <= elements->Count(); ++k) elements->ElementNumero(k)->TestLitterauxUtilises(utilises);
    t = litteraux->TestConformite(utilises);
    return t == kAucuneErreur ? kAucuneErreur : t;
}

// ==================================================================== literals and properties

std::string CSchema::NouvelleNotationLitteral(int32_t grandeur) const {
    return litteraux->NouvelleNotationLitteral(grandeur);
}

std::shared_ptr<CLitteral> CSchema::VerifierEtAjouterLitteral(const std::shared_ptr<CLitteral>& l) {
    std::shared_ptr<CLitteral> resultat = l;
    if (litteraux->Contient(l->Notation())) {
        auto existant = litteraux->GetLitteral(l->Notation());
        CAssertion::ObjetExistant(existant, "2410053");
        // A literal is shared only with one of the same kind, both complex or both not,
        // and never with a complex literal's modulus or argument; otherwise the newcomer
        // takes a fresh notation (with its partners', for a complex literal).
        const bool memeGenre = existant->grandeur == l->grandeur &&
                               (dynamic_cast<const CLitteralComplexe*>(existant.get()) != nullptr) ==
                                   (dynamic_cast<const CLitteralComplexe*>(l.get()) != nullptr);
        if (existant->PlusieursOccurencesAutorisees() && memeGenre && !litteraux->EstUnPartenaire(existant.get()))
            resultat = existant;
        else l->SetNotation(litteraux->NouvelleNotationPourLitteral(*l));
    } else if (!litteraux->PartenairesLibres(*l, l->Notation())) {
        // A complex literal whose modulus or argument notation names another literal.
        l->SetNotation(litteraux->NouvelleNotationPourLitteral(*l));
    }
    litteraux->AjouterOccurence(resultat);
    return resultat;
}

void CSchema::RetirerLitteral(const std::shared_ptr<CLitteral>& l) { litteraux->SupprimerOccurenceLitteral(l); }

bool CSchema::ChangementNotationLitteral(std::shared_ptr<CLitteral>& l, const std::string& nouvelle) {
    const auto l0 = l;
    const std::string ancienne = l->Notation();
    if (!litteraux->ChangementNotationLitteral(l, nouvelle, true)) return false;
    if (l == l0) {
        CListeLitteraux::ChangementNotationDuSchema(IDSchema(), ancienne, nouvelle);
        SuivreNotationCommande(ancienne, nouvelle);
        if (simulateur != nullptr) simulateur->NotationModifiee(ancienne, nouvelle);
    } else {
        if (simulateur != nullptr) simulateur->StructureModifiee(true);
        if (modeliseur != nullptr) modeliseur->ChangementStructureSchema(false);
    }
    return true;
}

bool CSchema::ChangementNotationLitteralPossible(const std::shared_ptr<CLitteral>& l,
                                                const std::string& nouvelle) const {
    return litteraux->ChangementNotationPossible(l, nouvelle, true);
}

bool CSchema::ChangementProprietesElement(int32_t id, const std::string& texte, CElementSchemaPtr& element,
                                          bool& miseAJourComplete) {
    auto e = elements->Element(id);
    if (e == nullptr) return false;
    bool representationModifiee = false;
    bool valeurModifiee = false;
    commandesSuivies = false;
    const bool accepte = e->ChangementProprietes(texte, *this, representationModifiee, miseAJourComplete, valeurModifiee);
    // Other elements' lines changed with a renaming that control notations followed, or
    // with a shared value whose sign other sources show.
    if (valeurModifiee) {
        for (int k = 1; k <= elements->Count(); ++k) {
            auto b = std::dynamic_pointer_cast<CBloc>(elements->ElementNumero(k));
            if (b != nullptr && b != e && b->AccorderAuLitteral()) commandesSuivies = true;
        }
    }
    if (commandesSuivies) miseAJourComplete = true;
    if (!accepte) {
        if (commandesSuivies) nomenclature->MiseAJourComplete(*elements);
        element = e;
        return false;
    }
    element = representationModifiee ? e : nullptr;
    if (valeurModifiee) {
        if (simulateur != nullptr) simulateur->ValeurNumeriqueModifiee(0);
        if (modeliseur != nullptr) modeliseur->ChangementValeurNumerique();
    }
    if (miseAJourComplete) nomenclature->MiseAJourComplete(*elements);
    else nomenclature->Modifier(*e);
    return true;
}

std::string CSchema::TexteProprietesComposant(int32_t id) const {
    auto e = elements->Element(id);
    return e == nullptr ? std::string() : e->TexteProprietes();
}

void CSchema::CreerNomenclature() {
    nomenclature = std::make_shared<CNomenclature>();
    CAssertion::ObjetExistant(nomenclature, CodeAssertion::kCreation);
}

std::shared_ptr<CNomenclature> CSchema::GetNomenclature(const IDemandeurSchema* demandeur) const {
    CAssertion::CodeCorrect(demandeur != nullptr && demandeur->EstUneListBoxNomenclature(), "1311057");
    return nomenclature;
}

std::shared_ptr<CLitteral> CSchema::GetLitteralDeNotation(const std::string& notation) const {
    return litteraux->GetLitteral(notation);
}

bool CSchema::ContientLaNotation(const std::string& notation) const { return litteraux->HasKey(notation); }

void CSchema::NotationsUtilisablesPourCourbes(std::vector<std::string>& axes,
                                              std::vector<std::string>& parametres) const {
    axes.clear();
    parametres.clear();
    for (const auto& l : litteraux->Values()) {
        switch (l->grandeur) {
        case 2: case 5: case 10: case 12: case 19:
            axes.push_back(l->Notation());
            parametres.push_back(l->Notation());
            break;
        case 1: case 3: case 4: case 21:
            axes.push_back(l->Notation());
            break;
        default:
            break;
        }
        platform::Cede();
    }
}

// ==================================================================== user formula definitions

namespace {

// The reason a notation cannot name a new quantity, or an empty text.
std::string RefusNotation(const CListeLitteraux& litteraux, const std::string& notation,
                          const std::shared_ptr<CLitteral>& permis) {
    if (!ModuleExpAlg::gOrthographeNotationLitteralCorrecte(notation))
        return "incorrect notation. A notation or a name should begin with a letter, the following characters "
               "should be letters or digits";
    if (litteraux.Contient(notation) && litteraux.GetLitteral(notation) != permis) return "this notation is already in use.";
    if (ModuleExpAlg::gNotationsPredefinies != nullptr && ModuleExpAlg::gNotationsPredefinies->HasKey(notation))
        return "reserved notation";
    return "";
}

} // namespace

bool CSchema::NouvelleDefinitionGrandeur(CDonneesGrandeur* r) {
    CAssertion::CodeCorrect(r != nullptr && r->IDdefinition == 0, "2605062");
    const std::string refus = RefusNotation(*litteraux, r->notation, nullptr);
    if (!refus.empty()) {
        r->msgErreur = r->notation + " : " + refus;
        return false;
    }
    auto l = std::make_shared<CLitteralCompose>(r->notation, r->texteFormule, r->unite);
    CAssertion::ObjetExistant(l, CodeAssertion::kCreation);
    litteraux->Ajouter(l, false);
    auto d = std::make_shared<CDefinitionGrandeur>(r->notation, r->texteFormule, r->unite, l);
    CAssertion::ObjetExistant(d, CodeAssertion::kCreation);
    definitionsGrandeurs->Ajouter(d);
    r->msgErreur.clear();
    r->IDdefinition = d->GetID();
    if (simulateur != nullptr) simulateur->SolutionModifiee(true);
    return true;
}

std::vector<CDonneesGrandeurPtr> CSchema::DonneesGrandeursDefinies() const {
    return definitionsGrandeurs->DonneesGrandeurs();
}

bool CSchema::ModifierDefinitionGrandeur(CDonneesGrandeur* r) {
    CAssertion::CodeCorrect(r != nullptr && r->IDdefinition != 0, "2605063");
    auto d = definitionsGrandeurs->Definition(r->IDdefinition);
    CAssertion::ObjetExistant(d, "2605064");
    const std::string ancienne = d->litteral->Notation();
    bool notationModifiee = false;
    if (!platform::TexteEgal(r->notation, d->notation)) {
        const std::string refus = RefusNotation(*litteraux, r->notation, d->litteral);
        if (!refus.empty()) {
            r->msgErreur = r->notation + " : " + refus;
            r->notation = d->notation;
            return false;
        }
        d->notation = r->notation;
        d->litteral->SetNotation(r->notation);
        CListeLitteraux::ChangementNotationDuSchema(IDSchema(), ancienne, r->notation);
        SuivreNotationCommande(ancienne, r->notation);
        notationModifiee = true;
    }
    // A formula or unit text that differs, in letter case too, is a change.
    const bool formuleModifiee = r->texteFormule != d->texteFormule || r->unite != d->unite;
    if (formuleModifiee) {
        d->texteFormule = r->texteFormule;
        d->unite = r->unite;
        d->litteral->texteFormule = r->texteFormule;
        d->litteral->unite = r->unite;
    }
    r->msgErreur.clear();
    if (simulateur != nullptr) {
        if (formuleModifiee) simulateur->SolutionModifiee(notationModifiee);
        else if (notationModifiee) simulateur->NotationModifiee(ancienne, d->notation);
    }
    return true;
}

void CSchema::SupprimerDefinitionGrandeur(int32_t id) {
    auto d = definitionsGrandeurs->Definition(id);
    if (d == nullptr) return;
    if (litteraux->HasKey(d->litteral->Notation())) {
        litteraux->Remove(d->litteral->Notation());
        definitionsGrandeurs->Retirer(id);
        if (simulateur != nullptr) simulateur->SolutionModifiee(true);
    } else {
        definitionsGrandeurs->Retirer(id);
    }
}

// ==================================================================== circuit data record

void CSchema::EcrireDonnees(CObjectStream* stream) {
    CAssertion::CodeCorrect(stream != nullptr, CodeAssertion::kPrecondition);
    if (!stream->AnErrorOccurred()) elements->EcrireDonnees(*stream);
    stream->WriteLabel(kLabelDefinitions);
    auto donnees = definitionsGrandeurs->DonneesGrandeurs();
    stream->WriteLong(static_cast<int32_t>(donnees.size()));
    for (const auto& d : donnees) {
        stream->WriteObject(d.get());
        platform::Cede();
    }
}

void CSchema::LireDonnees(CObjectStream* stream) {
    auto groupe = std::make_shared<CGroupe>();
    CAssertion::ObjetExistant(groupe, CodeAssertion::kCreation);
    groupe->LireDonnees(stream);
    // A group that could not be read whole (an element record refused, the stream run
    // short), or that holds elements of the other regime's classes, inserts nothing:
    // the record is damaged, which the stream reports to the reader of the file (the
    // file's reader shows the one message).
    if (stream->AnErrorOccurred() || !GroupeDuRegime(*groupe)) {
        stream->SignalerErreur();
        return;
    }
    if (!InsertionGroupe(groupe.get())) AfficherMessage(kErreurLecture);
    if (!stream->ReadLabel(kLabelDefinitions)) return;
    const int32_t m = stream->ReadLong();
    std::vector<CDonneesGrandeurPtr> lues;
    for (int32_t k = 1; k <= m && !stream->AnErrorOccurred(); ++k) {
        auto d = stream->ReadObjectAs<CDonneesGrandeur>("CDonneesGrandeur");
        if (d == nullptr) break;
        lues.push_back(d);
        platform::Cede();
    }
    for (const auto& d : lues) {
        NouvelleDefinitionGrandeur(d.get());
        platform::Cede();
    }
}

void CSchema::ExporterDonnees(CObjectStream* stream) {
    CAssertion::CodeCorrect(stream != nullptr, CodeAssertion::kPrecondition);
    if (!stream->AnErrorOccurred()) selection->EcrireDonnees(*stream);
    stream->WriteLabel(kLabelDefinitions);
    stream->WriteLong(0);
}

void CSchema::ImporterDonnees(CObjectStream* stream, const CPosition* position) {
    auto groupe = std::make_shared<CGroupe>();
    CAssertion::ObjetExistant(groupe, CodeAssertion::kCreation);
    groupe->LireDonnees(stream);
    if (!stream->AnErrorOccurred()) {
        if (!GroupeDuRegime(*groupe)) AfficherMessage(kErreurRegime);
        else if (!ImportationGroupe(groupe.get(), position)) AfficherMessage(kErreurImportation);
    } else {
        AfficherMessage(kErreurLecture);
    }
    if (!stream->ReadLabel(kLabelDefinitions)) return;
    const int32_t m = stream->ReadLong();
    for (int32_t k = 1; k <= m && !stream->AnErrorOccurred(); ++k) {
        if (stream->ReadObjectAs<CDonneesGrandeur>("CDonneesGrandeur") == nullptr) break;
    }
}

bool CSchema::InsertionGroupe(CGroupe* groupe) {
    CAssertion::CodeCorrect(groupe != elements.get() && groupe != selection.get(), CodeAssertion::kPrecondition);
    if (groupe == nullptr) return false;
    if (!GroupeDuRegime(*groupe)) {
        AfficherMessage(kErreurRegime);
        return false;
    }
    return InsertionElementsDuGroupe(*groupe);
}

bool CSchema::GroupeDuRegime(const CGroupe& groupe) const {
    for (int k = 1; k <= groupe.Count(); ++k) {
        if (!ModuleCircuit::ClasseDuRegime(groupe.ElementNumero(k)->GetClassID(), Regime())) return false;
        platform::Cede();
    }
    return true;
}

void CSchema::LitterauxDuSchema(std::vector<std::shared_ptr<CLitteral>>& utilises) const { (void)utilises; }

bool CSchema::InsertionElementsDuGroupe(CGroupe& groupe) {
    for (int i = 1; i <= groupe.Count(); ++i) {
        if (!InsertionElement(groupe.ElementNumero(i))) {
            for (int r = i - 1; r >= 1; --r) {
                ExtractionElement(groupe.ElementNumero(r));
                platform::Cede();
            }
            return false;
        }
        platform::Cede();
    }
    return true;
}

void CSchema::ExtractionGroupe(CGroupe* groupe) {
    CAssertion::CodeCorrect(groupe != elements.get() && groupe != selection.get(), CodeAssertion::kPrecondition);
    if (groupe == nullptr) return;
    for (int k = 1; k <= groupe->Count(); ++k) {
        ExtractionElement(groupe->ElementNumero(k));
        platform::Cede();
    }
}

bool CSchema::ImportationGroupe(CGroupe* groupe, const CPosition* position) {
    CAssertion::CodeCorrect(groupe != elements.get() && groupe != selection.get(), CodeAssertion::kPrecondition);
    if (groupe == nullptr) return false;
    if (groupe->Count() == 0) return true;
    // An element of the other regime's classes cannot stand in this circuit.
    if (!GroupeDuRegime(*groupe)) return false;
    groupe->ResolutionConflitsNotationsAvec(*elements);
    // A group whose elements have no frame (none is a block or a wire) has no place
    // on the grid and cannot be inserted.
    if (groupe->GetCadre(false) == nullptr) return false;
    if (position != nullptr) {
        auto cadre = groupe->GetCadre(false);
        CPosition centre(ModuleGeometrie::PartieEntiere(cadre->gauche() + cadre->largeur() / 2.0),
                         ModuleGeometrie::PartieEntiere(cadre->haut() + cadre->hauteur() / 2.0));
        groupe->DeplacerDe(*(*position - centre));
        if (InsertionElementsDuGroupe(*groupe)) return true;
    }
    auto cadreGroupe = groupe->GetCadre(false);
    auto cadreCircuit = elements->GetCadre(false);
    if (cadreCircuit == nullptr) {
        // With no circuit to place the group beside, it is inserted where it stands.
        return InsertionElementsDuGroupe(*groupe);
    }
    auto coin = cadreGroupe->CoinSuperieurGauche();
    const CRectangle zone(0, 0, 100, 70);
    if (!cadreGroupe->PlacerEntreRectangles(&zone, cadreCircuit.get())) return false;
    groupe->DeplacerDe(*(*cadreGroupe->CoinSuperieurGauche() - *coin));
    return InsertionElementsDuGroupe(*groupe);
}

void CSchema::CopierDans(CSchema& copie) {
    CObjectStream ecriture("");
    EcrireDonnees(&ecriture);
    ecriture.Close();
    if (ecriture.AnErrorOccurred()) return;
    CObjectStream lecture(ecriture.GetStreamText());
    copie.LireDonnees(&lecture);
    lecture.Close();
    if (lecture.AnErrorOccurred()) copie.Reset();
}

std::shared_ptr<CSchema> CSchema::Copie() {
    auto copie = std::make_shared<CSchema>();
    CAssertion::ObjetExistant(copie, CodeAssertion::kCreation);
    CopierDans(*copie);
    return copie;
}

// ==================================================================== poles and amplifiers

std::string CSchema::NotationEtiquettePoint(const CElementSchemaPtr& e) {
    if (!ModuleCircuit::EstUneEtiquettePoint(e.get())) return "";
    auto bloc = std::dynamic_pointer_cast<CBloc>(e);
    return bloc != nullptr && bloc->GetLitteral() != nullptr ? bloc->GetLitteral()->Notation() : std::string();
}

std::vector<std::string> CSchema::NomsDesPoles() const {
    std::vector<std::string> noms;
    for (int k = 1; k <= elements->Count(); ++k) {
        auto e = elements->ElementNumero(k);
        if (EstUnPole(e)) noms.push_back(NotationEtiquettePoint(e));
        platform::Cede();
    }
    return noms;
}

CPositionPtr CSchema::PositionPoleDeNom(const std::string& nom) const {
    for (int k = 1; k <= elements->Count(); ++k) {
        auto e = elements->ElementNumero(k);
        if (EstUnPole(e) && platform::TexteEgal(NotationEtiquettePoint(e), nom))
            return std::static_pointer_cast<CBloc>(e)->GetAncrage()->Clone();
        platform::Cede();
    }
    return nullptr;
}

CPositionPtr CSchema::PositionDuPoleDeNom(const std::string& nom) const {
    for (int k = 1; k <= elements->Count(); ++k) {
        auto e = elements->ElementNumero(k);
        if (ModuleCircuit::EstUneEtiquettePoint(e.get()) && platform::TexteEgal(NotationEtiquettePoint(e), nom))
            return std::static_pointer_cast<CBloc>(e)->GetAncrage();
        platform::Cede();
    }
    return nullptr;
}

bool CSchema::EstLineaire() const {
    for (int k = 1; k <= elements->Count(); ++k) {
        auto e = elements->ElementNumero(k);
        if (ModuleCircuit::EstUnTransistor(e.get()) || ModuleCircuit::EstUneDiode(e.get())) return false;
        platform::Cede();
    }
    return true;
}

std::vector<std::string> CSchema::NomsAmplis() const {
    std::vector<std::string> noms;
    for (int k = 1; k <= elements->Count(); ++k) {
        auto e = elements->ElementNumero(k);
        if (ModuleCircuit::EstUnAmpliOp(e.get()))
            if (auto bloc = std::dynamic_pointer_cast<CBloc>(e)) noms.push_back(bloc->GetLitteral()->Notation());
        platform::Cede();
    }
    return noms;
}

void CSchema::DonneesModeliseurDipole(std::shared_ptr<CListeLitteraux>& litts, const IModeliseurSchema* demandeur) {
    (void)demandeur;
    litts = std::make_shared<CListeLitteraux>(0);
    litts->CopieListe(*litteraux);
}
