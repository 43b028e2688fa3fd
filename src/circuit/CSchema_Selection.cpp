// CSchema: selection, rotation and swap.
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

// ==================================================================== selection, rotation, swap

void CSchema::SelectionElement(int32_t id, bool selectionne) {
    auto e = elements->Element(id);
    // The flag on the element mirrors membership of the selection group, so a request that matches
    // the flag is ignored. This also keeps an element from entering the group twice.
    if (e == nullptr || e->selectionne() == selectionne) return;
    if (selectionne) selection->Ajouter(e);
    else selection->Retirer(e);
    e->SetSelectionne(selectionne);
}

void CSchema::ViderSelection() {
    if (selection->Count() == 0) return;
    // The flags are lowered while the group still lists its elements. After Reset they could no
    // longer be reached from here, and SelectionElement would then ignore a new request to select
    // them.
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
        // The whole frame must lie inside the rectangle: an element that merely overlaps it is
        // left out, as is one that has no frame.
        if (cadre != nullptr && r.ContientLeRectangle(*cadre)) groupe->Ajouter(e);
        platform::Cede();
    }
    return groupe;
}

void CSchema::SelectionnerElementsDansRectangle(const CRectangle& r) {
    // Emptying the selection first lets the loop add elements without testing their flag.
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
        // The current selection is kept here, so elements already flagged are skipped to avoid a
        // second entry.
        if (!e->selectionne()) {
            e->SetSelectionne(true);
            selection->Ajouter(e);
        }
        platform::Cede();
    }
}

void CSchema::SupprimerSelection() {
    const auto avant = NotationsDeLaTable();
    // The loop walks a copy because Retirer shrinks the selection itself. With three elements,
    // removing number 1 would bring the former number 3 to place 2, and the former number 2 would
    // be skipped.
    auto copie = selection->Copie();
    for (int k = 1; k <= copie->Count(); ++k) {
        auto e = copie->ElementNumero(k);
        selection->Retirer(e);
        e->SetSelectionne(false);
        RetraitElement(e);
        platform::Cede();
    }
    selection->Reset();
    OublierCommandesSorties(avant);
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
    // The flag is raised here but not lowered. ChangementProprietesElement clears it before an
    // edit and reads it afterwards to decide on a complete update of the nomenclature.
    if (suivie) commandesSuivies = true;
    return suivie;
}

// The caller gets a copy, so adding to or removing from that group leaves the selection unchanged.
std::shared_ptr<CGroupe> CSchema::ElementsSelectionnes() const { return selection->Copie(); }

std::shared_ptr<CGroupe> CSchema::CopieSelection() const { return selection->Copie(); }

// A false result means that the block ends in the orientation it had, whether no turn was asked
// for or no turned position was accepted.
bool CSchema::RotationBloc(const CBlocPtr& bloc, CAngle& angle) {
    if (bloc == nullptr || angle.alpha() == 0) return false;
    // Taken out, a block that the rules would not take back where it stands (a file of
    // an older build) could not be put back: it stays as it is. Any other block goes
    // back at the latest in its former orientation, which nothing else took meanwhile.
    if (!ElementConformeEnPlace(*bloc)) return false;
    if (ModuleCircuit::EstUneEtiquette(bloc.get()) && angle.alpha() == 1) {
        RetraitElement(bloc);
        bloc->Rotation(angle);
        int essais = 1;
        // Each refusal turns the label one step further. If the first three orientations are
        // refused, the third pass makes the fourth turn, which restores the original one, and sets
        // essais to 4. The condition then inserts the label a last time, and the result is false.
        // A label accepted after two turns leaves essais at 2 and gives true.
        while (!InsertionElement(bloc) && essais < 4) {
            bloc->Rotation(angle);
            ++essais;
            platform::Cede();
        }
        CAssertion::CodeCorrect(bloc->insere(), "2910053");
        return essais < 4;
    }
    RetraitElement(bloc);
    bloc->Rotation(angle);
    if (InsertionElement(bloc)) return true;
    // The opposite angle undoes the refused turn, for example -1 after 1.
    CAngle retour(-angle.alpha());
    bloc->Rotation(retour);
    // The argument does the work of putting the block back, so this call must stay even if the
    // check is changed.
    CAssertion::CodeCorrect(InsertionElement(bloc), "1610051");
    return false;
}

bool CSchema::PermutationBloc(const CBlocPtr& bloc) {
    if (bloc == nullptr) return false;
    // As for a turn: a block that could not be put back stays as it is.
    if (!ElementConformeEnPlace(*bloc)) return false;
    RetraitElement(bloc);
    bloc->Permutation();
    if (InsertionElement(bloc)) return true;
    // This relies on a second Permutation cancelling the first.
    bloc->Permutation();
    CAssertion::CodeCorrect(InsertionElement(bloc), "1810051");
    return false;
}
