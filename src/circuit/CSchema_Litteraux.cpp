// CSchema: literals, properties and user formula definitions.
#include "circuit/CSchema.h"

#include <algorithm>

#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralCompose.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgAnalyseTexte.h"
#include "algebra/ModuleExpAlgNotationsTexte.h"
#include "circuit/CAppareilMesure.h"
#include "circuit/CComposant.h"
#include "circuit/ModuleCircuit.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CObjectCreator.h"
#include "core/CObjectStream.h"
#include "core/CPilote.h"
#include "core/CPreferencesZandrup.h"
#include "core/ConstantesApp.h"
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
        SuivreNotationDefinitions(ancienne, nouvelle);
        if (simulateur != nullptr) simulateur->NotationModifiee(ancienne, nouvelle);
    } else {
        // The element took another literal; when the old one left the circuit with it,
        // what the definitions named is now the element's new quantity.
        if (!litteraux->Contient(ancienne)) SuivreNotationDefinitions(ancienne, l->Notation());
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
    // The edited line holds the fields of the element's own line, one per cell: a cell
    // text holding a TAB (more fields than the line has: one cell would edit several
    // fields) or a line end is refused whole, before anything is read.
    if (texte.find_first_of("\r\n") != std::string::npos ||
        platform::Split(texte, ConstantesApp::gTAB).size() > platform::Split(e->Nomenclature(), ConstantesApp::gTAB).size()) {
        element = e;
        return false;
    }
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
    int32_t fonction = 0;
    if ((ModuleExpAlg::gNotationsPredefinies != nullptr && ModuleExpAlg::gNotationsPredefinies->HasKey(notation)) ||
        ModuleExpAlg::EstUneFonction(notation, fonction))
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
    // A formula or unit text that differs, in letter case too, is a change.
    const bool formuleModifiee = r->texteFormule != d->texteFormule || r->unite != d->unite;
    if (r->notation != d->notation && platform::TexteEgal(r->notation, d->notation)) {
        // Notations do not tell capitals from small letters: the quantity could only
        // keep its spelling while the edit showed another. Refused whole, with how to
        // change the case.
        r->msgErreur = ModuleCircuit::gCautionCasseSeule(r->notation, d->notation);
        r->notation = d->notation;
        return false;
    }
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
        SuivreNotationDefinitions(ancienne, r->notation);
        // The record names the definition as its own text now does (a formula that
        // names the definition itself followed the rename too).
        r->texteFormule = ModuleExpAlg::gRenommerNotationDansTexte(r->texteFormule, ancienne, r->notation);
        notationModifiee = true;
    }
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

bool CSchema::SuivreNotationDefinitions(const std::string& ancienne, const std::string& nouvelle) {
    bool suivie = false;
    for (int n = 1; n <= definitionsGrandeurs->Count(); ++n) {
        auto d = definitionsGrandeurs->DefinitionNumero(n);
        if (d == nullptr) continue;
        const std::string texte = ModuleExpAlg::gRenommerNotationDansTexte(d->texteFormule, ancienne, nouvelle);
        if (texte != d->texteFormule) {
            d->texteFormule = texte;
            if (d->litteral != nullptr) d->litteral->texteFormule = texte;
            suivie = true;
        }
        platform::Cede();
    }
    return suivie;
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
