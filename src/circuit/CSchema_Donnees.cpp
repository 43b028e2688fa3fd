// CSchema: the circuit data record, poles and amplifiers.
#include "circuit/CSchema.h"

#include <map>
#include <set>

#include <algorithm>

#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralCompose.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgNotationsTexte.h"
#include "circuit/CAppareilMesure.h"
#include "circuit/CComposant.h"
#include "circuit/CSource.h"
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

namespace {

// Whether the notation is one the program writes for a block: a letter first (or a
// character beyond ASCII, as the Greek letters of notations), then letters and digits.
bool NotationEcrite(const std::string& n) {
    if (n.empty() || (n[0] >= '0' && n[0] <= '9')) return false;
    for (char c : n) {
        const auto u = static_cast<unsigned char>(c);
        const bool lettreOuChiffre = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
        if (u < 0x80 && !lettreOuChiffre) return false;
    }
    return true;
}

// A list of names as a caution gives it: at most kNomsEcartesCites, then ", ...".
std::string ListeDeNoms(const std::vector<std::string>& noms) {
    std::string t;
    for (std::size_t k = 0; k < noms.size() && k < kNomsEcartesCites; ++k) t += (k == 0 ? "" : ", ") + noms[k];
    if (noms.size() > kNomsEcartesCites) t += ", ...";
    return t;
}

} // namespace

// ==================================================================== circuit data record

void CSchema::EcrireDonnees(CObjectStream& stream) const {
    if (!stream.AnErrorOccurred()) EcrireGroupe(*elements, stream);
    stream.WriteLabel(kLabelDefinitions);
    auto donnees = definitionsGrandeurs->DonneesGrandeurs();
    stream.WriteLong(static_cast<int32_t>(donnees.size()));
    for (const auto& d : donnees) {
        stream.WriteObject(d.get());
        platform::Cede();
    }
}

void CSchema::EcrireGroupe(const CGroupe& groupe, CObjectStream& stream) {
    // The same group record, its labels after every other element: a label stands
    // only once the wires and components around its anchor are in place.
    stream.WriteLong(groupe.Count());
    for (const bool etiquettes : {false, true}) {
        for (int k = 1; k <= groupe.Count(); ++k) {
            auto e = groupe.ElementNumero(k);
            if (ModuleCircuit::EstUneEtiquette(e.get()) != etiquettes) continue;
            stream.WriteObject(e.get());
            platform::Cede();
        }
    }
}

void CSchema::LireDonnees(CObjectStream& stream) {
    etiquettesEcartees.clear();
    raisonsEcart.clear();
    definitionsOrphelines.clear();
    commandesEcartees.clear();
    cautionsLecture.clear();
    auto groupe = std::make_shared<CGroupe>();
    CAssertion::ObjetExistant(groupe, CodeAssertion::kCreation);
    groupe->LireDonnees(&stream);
    // The quantity definitions that follow are read before anything is inserted: a record
    // damaged anywhere changes nothing.
    std::vector<CDonneesGrandeurPtr> lues;
    if (!stream.AnErrorOccurred()) LireDefinitions(stream, lues);
    // A group that could not be read whole (an element record refused, the stream run
    // short), that holds elements of the other regime's classes, or whose elements other
    // than labels cannot all stand together, inserts nothing: the record is damaged,
    // which the stream reports to the reader of the file (the file's reader shows the one
    // message). The labels that cannot stand are left out, and the rest of the circuit read.
    if (stream.AnErrorOccurred() || !GroupeDuRegime(*groupe) || !EcarterCeQuiNePeutSePlacer(*groupe)) {
        etiquettesEcartees.clear();
        raisonsEcart.clear();
        stream.SignalerErreur();
        return;
    }
    // The notations of the blocks as the record gives them: one the circuit already holds
    // for a literal that may not share it (the record gives it twice) takes a new one.
    std::vector<std::pair<CBlocPtr, std::string>> notations;
    for (int k = 1; k <= groupe->Count(); ++k) {
        auto bloc = std::dynamic_pointer_cast<CBloc>(groupe->ElementNumero(k));
        if (bloc != nullptr && bloc->GetLitteral() != nullptr) notations.emplace_back(bloc, bloc->GetLitteral()->Notation());
    }
    if (!InsertionGroupe(groupe.get())) {
        etiquettesEcartees.clear();
        raisonsEcart.clear();
        stream.SignalerErreur();
        return;
    }
    OublierCommandesEcartees();
    for (const auto& [bloc, lue] : notations)
        if (bloc->GetLitteral() != nullptr && bloc->GetLitteral()->Notation() != lue)
            cautionsLecture.push_back("The notation " + lue + " was given twice in the file: one became " +
                                      bloc->GetLitteral()->Notation() + ".");
    // A definition whose notation the circuit refuses (taken by a component, as an import
    // into a circuit that defines it may leave it) is left out, and named in the caution.
    for (const auto& d : lues) {
        if (!NouvelleDefinitionGrandeur(d.get())) {
            const std::string prefixe = d->notation + " : ";
            std::string raison = d->msgErreur.rfind(prefixe, 0) == 0 ? d->msgErreur.substr(prefixe.size()) : d->msgErreur;
            if (!raison.empty() && raison.back() != '.') raison += ".";
            cautionsLecture.push_back("The definition " + d->notation + " was left out: " + raison);
        }
        platform::Cede();
    }
    NoterDefinitionsOrphelines(lues);
}

void CSchema::LireDefinitions(CObjectStream& stream, std::vector<CDonneesGrandeurPtr>& lues) {
    if (!stream.ReadLabel(kLabelDefinitions)) return;
    const int32_t m = stream.ReadLong();
    for (int32_t k = 1; k <= m && !stream.AnErrorOccurred(); ++k) {
        auto d = stream.ReadObjectAs<CDonneesGrandeur>("CDonneesGrandeur");
        if (d == nullptr) break;
        lues.push_back(d);
        platform::Cede();
    }
}

void CSchema::ExporterDonnees(CObjectStream& stream) const {
    if (!stream.AnErrorOccurred()) EcrireGroupe(*selection, stream);
    stream.WriteLabel(kLabelDefinitions);
    stream.WriteLong(0);
}

void CSchema::ImporterDonnees(CObjectStream& stream, const CPosition* position) {
    etiquettesEcartees.clear();
    raisonsEcart.clear();
    definitionsOrphelines.clear();
    commandesEcartees.clear();
    cautionsLecture.clear();
    auto groupe = std::make_shared<CGroupe>();
    CAssertion::ObjetExistant(groupe, CodeAssertion::kCreation);
    groupe->LireDonnees(&stream);
    // The definitions an export carries are read (and left aside) before anything is
    // imported: a record damaged anywhere is refused whole.
    std::vector<CDonneesGrandeurPtr> lues;
    if (!stream.AnErrorOccurred()) LireDefinitions(stream, lues);
    if (stream.AnErrorOccurred()) AfficherMessage(kErreurLecture);
    else if (!GroupeDuRegime(*groupe)) AfficherMessage(kErreurRegime);
    else if (!EcarterCeQuiNePeutSePlacer(*groupe)) {
        // Elements that cannot stand together even alone: no click would make room.
        etiquettesEcartees.clear();
        raisonsEcart.clear();
        stream.SignalerErreur();
        AfficherMessage(kErreurLecture);
    } else {
        // What the group itself holds is in; only the circuit around may be in the way.
        std::vector<std::string> ecartees = std::move(etiquettesEcartees);
        std::vector<RaisonEcart> raisons = std::move(raisonsEcart);
        etiquettesEcartees.clear();
        raisonsEcart.clear();
        if (!ImportationGroupe(groupe.get(), position)) AfficherMessage(kErreurImportation);
        else {
            etiquettesEcartees = std::move(ecartees);
            raisonsEcart = std::move(raisons);
        }
    }
}

std::shared_ptr<CSchema> CSchema::SchemaVideDuRegime() const {
    auto vide = std::make_shared<CSchema>();
    CAssertion::ObjetExistant(vide, CodeAssertion::kCreation);
    return vide;
}

bool CSchema::EcarterCeQuiNePeutSePlacer(CGroupe& groupe) {
    etiquettesEcartees.clear();
    raisonsEcart.clear();
    // A notation no edit takes and the program never gives (empty, a digit first, a sign,
    // a blank) is a damaged record.
    for (int k = 1; k <= groupe.Count(); ++k) {
        auto bloc = std::dynamic_pointer_cast<CBloc>(groupe.ElementNumero(k));
        if (bloc != nullptr && bloc->GetLitteral() != nullptr && !NotationEcrite(bloc->GetLitteral()->Notation()))
            return false;
    }
    // The labels go after every other element, in their order.
    std::vector<CElementSchemaPtr> ordre;
    for (const bool etiquettes : {false, true})
        for (int k = 1; k <= groupe.Count(); ++k)
            if (ModuleCircuit::EstUneEtiquette(groupe.ElementNumero(k).get()) == etiquettes)
                ordre.push_back(groupe.ElementNumero(k));
    groupe.Reset();
    for (const auto& e : ordre) groupe.Ajouter(e);
    // The group is tried alone on an empty schema, through a copy of its elements (an
    // insertion may cut wires and binds literals): the copy's elements come in the
    // group's order.
    CObjectStream ecriture("");
    groupe.EcrireDonnees(ecriture);
    ecriture.Close();
    if (ecriture.AnErrorOccurred()) return false;
    CObjectStream lecture(ecriture.GetStreamText());
    CGroupe copie;
    copie.LireDonnees(&lecture);
    if (lecture.AnErrorOccurred() || copie.Count() != groupe.Count()) return false;
    auto essai = SchemaVideDuRegime();
    // The left-out labels, by their place in the group, with the reason.
    std::map<int, RaisonEcart> ecarts;
    std::vector<int> etiquettes;
    for (int k = 1; k <= copie.Count(); ++k) {
        auto e = copie.ElementNumero(k);
        if (ModuleCircuit::EstUneEtiquette(e.get())) etiquettes.push_back(k);
        else if (!essai->InsertionElement(e)) return false;
        platform::Cede();
    }
    // First the labels whose anchor lies under a body or on a crossing of wires: they
    // cannot stand whatever the other labels do.
    CGroupe restantes;
    for (int k : etiquettes) {
        auto etiquette = std::dynamic_pointer_cast<CBloc>(copie.ElementNumero(k));
        // The anchor comes as a copy: it is kept while it is looked at.
        const CPositionPtr ancrage = etiquette != nullptr ? etiquette->GetAncrage() : nullptr;
        const CPosition* a = ancrage.get();
        if (a != nullptr && essai->platine->SegmentsCroisesALaPosition(*a)) ecarts[k] = RaisonEcart::SurUnCroisement;
        else if (a != nullptr && essai->platine->ContientUneMarqueInterneBlocALaPosition(*a))
            ecarts[k] = RaisonEcart::AncrageCouvert;
        else restantes.Ajouter(groupe.ElementNumero(k));
    }
    // Then, among the others, the labels whose text covers another's anchor.
    (void)RetirerEtiquettesCouvrantUnAncrage(restantes);
    // The rest are tried one by one.
    for (int k : etiquettes) {
        if (ecarts.count(k) != 0) continue;
        if (!restantes.Contient(groupe.ElementNumero(k))) ecarts[k] = RaisonEcart::CouvreUnAncrage;
        else if (!essai->InsertionElement(copie.ElementNumero(k))) ecarts[k] = RaisonEcart::SansPlace;
        platform::Cede();
    }
    std::vector<CElementSchemaPtr> refusees;
    for (const auto& [k, raison] : ecarts) {
        auto e = groupe.ElementNumero(k);
        auto bloc = std::dynamic_pointer_cast<CBloc>(e);
        refusees.push_back(e);
        etiquettesEcartees.push_back(bloc != nullptr && bloc->GetLitteral() != nullptr ? bloc->GetLitteral()->Notation()
                                                                                      : std::string());
        raisonsEcart.push_back(raison);
    }
    for (const auto& e : refusees) groupe.Retirer(e);
    return true;
}

void CSchema::NoterDefinitionsOrphelines(const std::vector<CDonneesGrandeurPtr>& lues) {
    definitionsOrphelines.clear();
    if (etiquettesEcartees.empty()) return;
    for (const auto& d : lues) {
        if (d->IDdefinition == 0) continue;   // left out itself
        bool orpheline = false;
        for (const auto& n : ModuleExpAlg::gNotationsDuTexte(d->texteFormule))
            if (!orpheline && std::find(etiquettesEcartees.begin(), etiquettesEcartees.end(), n) != etiquettesEcartees.end())
                orpheline = !ContientLaNotation(n);
        if (orpheline) definitionsOrphelines.push_back(d->notation);
        platform::Cede();
    }
}

void CSchema::OublierCommandesEcartees() {
    commandesEcartees.clear();
    for (const auto& n : etiquettesEcartees) {
        if (n.empty() || ContientLaNotation(n)) continue;
        for (int k = 1; k <= elements->Count(); ++k) {
            auto b = std::dynamic_pointer_cast<CBloc>(elements->ElementNumero(k));
            if (b == nullptr || !b->RenommerNotationCommande(n, "?")) continue;
            nomenclature->Modifier(*b);
            const auto* source = dynamic_cast<const CSource*>(b.get());
            const bool tension = source != nullptr && source->EstUneSourceDeTension();
            commandesEcartees.emplace_back(std::string(tension ? "Controlled voltage source " : "Controlled current source ") +
                                               (b->GetLitteral() != nullptr ? b->GetLitteral()->Notation() : std::string()),
                                           n);
            platform::Cede();
        }
    }
}

std::vector<std::string> CSchema::RetirerEtiquettesCouvrantUnAncrage(CGroupe& groupe) {
    std::vector<CBlocPtr> etiquettes;
    for (int k = 1; k <= groupe.Count(); ++k) {
        auto e = groupe.ElementNumero(k);
        if (!ModuleCircuit::EstUneEtiquette(e.get())) continue;
        auto bloc = std::dynamic_pointer_cast<CBloc>(e);
        if (bloc != nullptr && bloc->GetAncrage() != nullptr) etiquettes.push_back(bloc);
    }
    // The anchors of the labels still in the group, with the number of labels at each.
    std::map<std::pair<int32_t, int32_t>, int> ancrages;
    for (const auto& e : etiquettes) ++ancrages[{e->GetAncrage()->i, e->GetAncrage()->j}];
    std::vector<std::string> ecartees;
    for (const auto& e : etiquettes) {
        // An inside off the grid is refused by the board whatever it covers; one on the
        // grid spans at most its nodes, each looked up once.
        const auto interne = e->GetRectInterne();
        if (interne == nullptr || !CPlatine::EstUnRectangleInterneGrille(*interne)) continue;
        const std::pair<int32_t, int32_t> propre{e->GetAncrage()->i, e->GetAncrage()->j};
        bool couvre = false;
        for (int32_t i = interne->gauche(); i <= interne->droit() && !couvre; ++i) {
            for (int32_t j = interne->haut(); j <= interne->bas() && !couvre; ++j) {
                const auto a = ancrages.find({i, j});
                if (a != ancrages.end()) couvre = a->second > (a->first == propre ? 1 : 0);
            }
        }
        if (couvre) {
            --ancrages[propre];
            groupe.Retirer(e);
            ecartees.push_back(e->GetLitteral() != nullptr ? e->GetLitteral()->Notation() : std::string());
        }
        platform::Cede();
    }
    return ecartees;
}


std::string CSchema::MessageEtiquettesEcartees() const {
    std::string suite;
    for (const auto& t : cautionsLecture) suite += (suite.empty() ? "" : " ") + t;
    if (etiquettesEcartees.empty()) return suite;
    // One sentence for each reason, in the order of the reasons; each names its labels in
    // the record's order.
    struct Texte {
        RaisonEcart raison;
        const char* une;
        const char* plusieurs;
    };
    static const Texte textes[] = {
        {RaisonEcart::CouvreUnAncrage, "its text covered another label's anchor.",
         "their texts covered other labels' anchors."},
        {RaisonEcart::AncrageCouvert, "its anchor lay under a component.", "their anchors lay under components."},
        {RaisonEcart::SurUnCroisement, "its anchor lay on a crossing of wires.",
         "their anchors lay on crossings of wires."},
        {RaisonEcart::SansPlace, "it could not be placed.", "they could not be placed."},
    };
    std::string message;
    for (const Texte& t : textes) {
        std::vector<std::string> noms;
        for (std::size_t k = 0; k < etiquettesEcartees.size(); ++k)
            if (k < raisonsEcart.size() && raisonsEcart[k] == t.raison) noms.push_back(etiquettesEcartees[k]);
        if (noms.empty()) continue;
        if (!message.empty()) message += " ";
        message += noms.size() == 1 ? "The label " + noms.front() + " was left out of the circuit: " + t.une
                                    : "The labels " + ListeDeNoms(noms) + " were left out of the circuit: " + t.plusieurs;
    }
    if (definitionsOrphelines.size() == 1)
        message += " The formula of " + definitionsOrphelines.front() + " uses a notation that was left out.";
    else if (!definitionsOrphelines.empty())
        message += " The formulas of " + ListeDeNoms(definitionsOrphelines) + " use notations that were left out.";
    for (const auto& [source, commande] : commandesEcartees)
        message += " " + source + " : its control " + commande + " was left out, it is now ?.";
    if (!suite.empty()) message += " " + suite;
    return message;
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
        if (!ElementDuRegime(*groupe.ElementNumero(k))) return false;
        platform::Cede();
    }
    return true;
}

void CSchema::LitterauxDuSchema(std::vector<std::shared_ptr<CLitteral>>& utilises) const { (void)utilises; }

bool CSchema::InsertionElementsDuGroupe(CGroupe& groupe) {
    // The elements before the group: a refusal brings back exactly these. Inserting the
    // group may cut wires (its own, or the schema's where its terminals land) into new
    // pieces that are no members of the group, so taking its members out is not enough.
    const std::vector<CElementSchemaPtr> avant = ElementsEnPlace();
    for (int i = 1; i <= groupe.Count(); ++i) {
        if (!InsertionElement(groupe.ElementNumero(i))) {
            RetablirElements(avant, groupe);
            return false;
        }
        platform::Cede();
    }
    return true;
}

std::vector<CElementSchemaPtr> CSchema::ElementsEnPlace() const {
    std::vector<CElementSchemaPtr> en;
    en.reserve(static_cast<size_t>(elements->Count()));
    for (int k = 1; k <= elements->Count(); ++k) en.push_back(elements->ElementNumero(k));
    return en;
}

void CSchema::RetablirElements(const std::vector<CElementSchemaPtr>& avant, CGroupe& groupe) {
    for (int r = groupe.Count(); r >= 1; --r) {
        RetraitElement(groupe.ElementNumero(r));
        platform::Cede();
    }
    // The pieces left by cuts go, then the wires they replaced come back.
    std::set<int32_t> ids;
    for (const auto& e : avant) ids.insert(e->ID());
    std::vector<CElementSchemaPtr> nouveaux;
    for (int k = 1; k <= elements->Count(); ++k)
        if (ids.count(elements->ElementNumero(k)->ID()) == 0) nouveaux.push_back(elements->ElementNumero(k));
    for (const auto& e : nouveaux) RetraitElement(e);
    for (const auto& e : avant)
        if (!e->insere()) CAssertion::CodeCorrect(InsertionElement(e), "2302062");
}

bool CSchema::InsertionGroupeSansCinquiemeBout(CGroupe* groupe) {
    if (groupe == nullptr) return false;
    const std::vector<CElementSchemaPtr> avant = ElementsEnPlace();
    if (!InsertionGroupe(groupe)) return false;
    for (int k = 0; k < platine->Count(); ++k) {
        if (platine->ValueAt(k)->NombreDeBornesDeSegment() > 4) {
            RetablirElements(avant, *groupe);
            return false;
        }
    }
    return true;
}

void CSchema::ExtractionGroupe(CGroupe* groupe) {
    CAssertion::CodeCorrect(groupe != elements.get() && groupe != selection.get(), CodeAssertion::kPrecondition);
    if (groupe == nullptr) return;
    for (int k = 1; k <= groupe->Count(); ++k) {
        RetraitElement(groupe->ElementNumero(k));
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
    // With no circuit to stand beside, the group stays where it is when it is clear of
    // the grid's edges, else it goes to the top left corner (a group moved onto a click
    // near an edge lands back on the grid).
    auto cadreCircuit = elements->GetCadre(false);
    auto coin = cadreGroupe->CoinSuperieurGauche();
    const CRectangle zone(0, 0, 100, 70);
    if (!cadreGroupe->PlacerEntreRectangles(&zone, cadreCircuit.get())) return false;
    groupe->DeplacerDe(*(*cadreGroupe->CoinSuperieurGauche() - *coin));
    return InsertionElementsDuGroupe(*groupe);
}

void CSchema::CopierDans(CSchema& copie) {
    CObjectStream ecriture("");
    EcrireDonnees(ecriture);
    ecriture.Close();
    if (ecriture.AnErrorOccurred()) return;
    CObjectStream lecture(ecriture.GetStreamText());
    copie.LireDonnees(lecture);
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
