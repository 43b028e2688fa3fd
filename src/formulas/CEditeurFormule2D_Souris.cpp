// The formula editor's mouse, selection, structure-sign removal and clipboard.
#include "core/CAssertion.h"
#include "formulas/CEditeurFormule2D.h"
#include "formulas/CFormuleExponentielle2D.h"
#include "formulas/CFormuleFraction2D.h"
#include "formulas/CFormuleRacine2D.h"
#include "formulas/CParenthese2D.h"
#include "formulas/IControleEditeurFormule2D.h"
#include "formulas/ModuleFormules2D.h"
#include "geometry/CRectangle.h"
#include "platform/Beep.h"
#include "platform/Clipboard.h"

using namespace ModuleFormules2D;
using namespace ModuleFormules2D::TypeItemFormule;

// Returns true only when the press places the caret; a press that hits no formula, or hits a sign,
// returns false. PositionCliquee fills f with the formula hit, k with the index of an item in it
// and p with a caret position. A p that is not valid in f means that item k itself was hit, and it
// is then handled as a sign.
bool CEditeurFormule2D::EvtMouseDown(int32_t x, int32_t y) {
    DeselectionnerSigne();
    CFormule2D* f = nullptr;
    int32_t k = 0;
    int32_t p = 0;
    formule->PositionCliquee(x, y, f, k, p);
    if (!f) return false;
    // A press that hits no formula has returned before this step: it drops the selected sign but
    // leaves the caret and the range as they were.
    Desactiver();
    if (!CPositionDansFormule2D::PositionValide(f, p)) {
        // A sign is selected: a range shown before goes, since taking the structure
        // apart may move or release its items.
        if (!selection->EstVide()) {
            Masquer(selection->Rectangle());
            selection->Reset();
        }
        SelectionnerSigne(f->GetItem(k), f->PartageDe());
        return false;
    }
    Masquer(selection->Rectangle());
    PFormule2D pf = f->PartageDe();
    curseur->Set(pf, p);
    // The range starts empty at the caret's position, so the drags that follow extend it from
    // there.
    selection->Set(pf, p);
    return true;
}

void CEditeurFormule2D::EvtMouseDrag(int32_t x, int32_t y) { DragSelectionDansFormule(x, y); }

// A range grows only inside the formula where the press began. A mouse over another formula or
// over a sign, or one that has not changed the end position, leaves the range and its display
// alone.
void CEditeurFormule2D::DragSelectionDansFormule(int32_t x, int32_t y) {
    CFormule2D* f = nullptr;
    int32_t k = 0;
    int32_t p = 0;
    formule->PositionCliquee(x, y, f, k, p);
    if (!f || f != selection->GetFormule().get() || !CPositionDansFormule2D::PositionValide(f, p) ||
        p == selection->GetFinSelection())
        return;
    // The old range is hidden before its end moves and the new one is shown after, because
    // Rectangle() is asked of the selection as it stands at that moment.
    Masquer(selection->Rectangle());
    selection->SetFinSelection(p);
    Afficher(selection->Rectangle());
}

// The release counts as a last drag step. A range that holds something stays shown; an empty one
// was only a click, so it is dropped and the caret is shown instead.
void CEditeurFormule2D::EvtMouseUp(int32_t x, int32_t y) {
    DragSelectionDansFormule(x, y);
    if (!selection->EstVide()) {
        Afficher(selection->Rectangle());
        return;
    }
    Masquer(selection->Rectangle());
    selection->Reset();
    if (canvasEditeur) canvasEditeur->ActiverCurseur(curseur->Rectangle());
}

// Can be called with no sign selected: it then redraws nothing. The colour goes back to black
// while the pointer is still held, and both members are cleared together, since one has no meaning
// without the other.
void CEditeurFormule2D::DeselectionnerSigne() {
    if (signeSelectionne) {
        signeSelectionne->SetCouleur(kNoir);
        Redessiner();
    }
    signeSelectionne = nullptr;
    formuleSigneSelectionne = nullptr;
}

// A sign is accepted only with the structure it belongs to, for instance a fraction bar in a
// CFormuleFraction2D; a null argument or another item is ignored. The colour of a sign selected
// earlier is not restored here, so the caller deselects first, as EvtMouseDown does.
void CEditeurFormule2D::SelectionnerSigne(const PItemFormule2D& signe, const PFormule2D& f) {
    if (!signe || !f) return;
    const bool accepte = (signe->type == kBarreFraction && dynamic_cast<CFormuleFraction2D*>(f.get())) ||
                         (signe->type == kSignePuissance && dynamic_cast<CFormuleExponentielle2D*>(f.get())) ||
                         (signe->type == kSigneRacine && dynamic_cast<CFormuleRacine2D*>(f.get()));
    if (!accepte) return;
    signe->SetCouleur(kCouleurSigneSelectionne);
    Redessiner();
    signeSelectionne = signe;
    formuleSigneSelectionne = f;
}

void CEditeurFormule2D::SuppressionSelection() {
    // The indexes and the formula are read before the selection is reset, since the removal below
    // still needs them.
    const int32_t premier = selection->IndexPremierItem();
    const int32_t dernier = selection->IndexDernierItem();
    PFormule2D f = selection->GetFormule();
    if (selection->EstVide() || premier > dernier || !f) return;
    Masquer(selection->Rectangle());
    selection->Reset();
    curseur->Reset();
    // Going from the last item to the first keeps the remaining indexes right: for items 2 to 4,
    // it removes 4, 3, then 2. The caret then goes to position 1, just before the place of the
    // removed items.
    for (int32_t i = dernier; i >= premier; --i) f->SupprimerItem(i);
    if (CPositionDansFormule2D::PositionValide(f.get(), premier - 1)) curseur->Set(f, premier - 1);
    // A sign selected over the range (Select All keeps it) whose structure went with
    // the items is selected no more: nothing may take apart a structure out of the tree.
    if (formuleSigneSelectionne && formuleSigneSelectionne->FormuleDeBase() != formule.get()) DeselectionnerSigne();
}

void CEditeurFormule2D::ToutSelectionner() {
    if (FormuleVide()) return;
    Desactiver();
    curseur->Set(formule, 0);
    selection->Set(formule, 0);
    // Positions run from 0, before the first item, to the number of items, after the last: three
    // items are covered by the range 0 to 3.
    selection->SetFinSelection(formule->NombreItems());
    Afficher(selection->Rectangle());
}

// ------------------------------------------------------------ structure signs

void CEditeurFormule2D::SuppressionSigneSelectionne() {
    if (!signeSelectionne || !formuleSigneSelectionne) return;
    // These copies keep the sign and its structure at hand, because DeselectionnerSigne clears
    // both members.
    PItemFormule2D s = signeSelectionne;
    PFormule2D f = formuleSigneSelectionne;
    DeselectionnerSigne();
    // A range shown beside the sign (Select All keeps a selected sign) goes first, while
    // its items are still there: taking the structure apart moves or releases them.
    if (!selection->EstVide()) {
        Masquer(selection->Rectangle());
        selection->Reset();
    }
    if (s->type == kBarreFraction && dynamic_cast<CFormuleFraction2D*>(f.get())) {
        // The bar and the power sign stand between their two parts, at item 2; the root sign comes
        // before its radicand, at item 1.
        CAssertion::CodeCorrect(f->GetItem(2) == s, CodeAssertion::kPrecondition);
        SuppressionBarreFraction(f);
    } else if (s->type == kSignePuissance && dynamic_cast<CFormuleExponentielle2D*>(f.get())) {
        CAssertion::CodeCorrect(f->GetItem(2) == s, CodeAssertion::kPrecondition);
        SuppressionSigneExposant(f);
    } else if (s->type == kSigneRacine && dynamic_cast<CFormuleRacine2D*>(f.get())) {
        CAssertion::CodeCorrect(f->GetItem(1) == s, CodeAssertion::kPrecondition);
        SuppressionSigneRacine(f);
    }
}

// Replaces the structure s in its parent by the items of the listed parts, in order. Each part
// that is not empty gets a pair of brackets unless it already has one, so that its items stay
// grouped once the structure is gone.
void CEditeurFormule2D::DefaireStructure(const PFormule2D& s, const std::vector<int32_t>& parties,
                                         bool remettreNormal, bool curseurApresPremier, const char* codeNombre,
                                         const char* codeParent, const char* codeIndex, const char* codeCurseur) {
    // The structure must hold its sign and the listed parts, nothing else: 3 items for two parts,
    // 2 items for one.
    CAssertion::CodeCorrect(s->NombreItems() == (parties.size() == 2 ? 3 : 2), codeNombre);
    CFormule2D* p = s->formuleParente;
    CAssertion::CodeCorrect(p != nullptr, codeParent);
    const int32_t k = p->IndexDe(s.get());
    CAssertion::CodeCorrect(k > 0, codeIndex);
    std::vector<std::vector<PItemFormule2D>> listes;
    for (int32_t numero : parties) {
        auto partie = std::dynamic_pointer_cast<CFormule2D>(s->GetItem(numero));
        std::vector<PItemFormule2D> liste;
        // The part's own layout keeps its bracket test: enclosed only by a pair that closes itself.
        const bool entouree = partie && partie->EstEntreParentheses();
        while (partie && partie->NombreItems() > 0) {
            // Item 1 is taken each time because the part shrinks, which keeps the items in order.
            // The qualified name calls the base version even if the part's class overrides
            // ExtraireItem. The bracket test above had to come first, since this loop empties the
            // part.
            PItemFormule2D x = partie->CFormule2D::ExtraireItem(1);
            // Only items from an exponent return to the normal placement; those of the base keep
            // theirs.
            if (remettreNormal && partie->type == kExposant) x->ModifierPlacement(PlacementItemFormule::kNormal);
            liste.push_back(x);
        }
        // An empty part adds nothing to the parent, not even an empty pair of brackets.
        if (!liste.empty() && !entouree) {
            auto ouvrante = std::make_shared<CParenthese2D>(kParentheseOuvrante, std::string());
            CAssertion::ObjetExistant(ouvrante, CodeAssertion::kCreation);
            auto fermante = std::make_shared<CParenthese2D>(kParentheseFermante, std::string());
            CAssertion::ObjetExistant(fermante, CodeAssertion::kCreation);
            liste.insert(liste.begin(), ouvrante);
            liste.push_back(fermante);
        }
        listes.push_back(std::move(liste));
    }
    // Index k is freed only now that the parts are emptied into the lists, and the insertion
    // starts at that same index.
    p->SupprimerItem(k);
    int32_t index = k;
    int32_t curseurIndex = k - 1;
    // Take a fraction at k = 2 with a+b over c, neither in brackets. The first list has 5 items
    // and fills 2 to 6, so the caret index becomes 6, between the two parts; the second has 3 and
    // fills 7 to 9. Without curseurApresPremier, the caret stays at k - 1 = 1, before everything
    // inserted.
    for (size_t l = 0; l < listes.size(); ++l) {
        for (auto& x : listes[l]) p->InsererItem(index++, x);
        if (l == 0 && curseurApresPremier) curseurIndex = index - 1;
    }
    PFormule2D pp = p->PartageDe();
    CAssertion::CodeCorrect(CPositionDansFormule2D::PositionValide(pp.get(), curseurIndex), codeCurseur);
    curseur->Set(pp, curseurIndex);
}

void CEditeurFormule2D::SuppressionBarreFraction(const PFormule2D& f) {
    DefaireStructure(f, {1, 3}, false, true, "0505065", "0505066", "0505067", "0505068");
}

void CEditeurFormule2D::SuppressionSigneExposant(const PFormule2D& f) {
    DefaireStructure(f, {1, 3}, true, true, "0605061", "0605062", "0605063", "0605064");
}

// Only item 2, the radicand, is kept, and the caret goes before it, where the root sign stood.
void CEditeurFormule2D::SuppressionSigneRacine(const PFormule2D& f) {
    DefaireStructure(f, {2}, false, false, "0605065", "0605066", "0605067", "06050668");
}

// ------------------------------------------------------------ clipboard

bool CEditeurFormule2D::CopierSiFidele() {
    // The text leaves the editor here: one that would paste back as another formula
    // than the selection shows is not copied, and the student is told why.
    const DefautTexte defaut = DefautTexteSelection();
    if (defaut.Existe()) {
        platform::Beep();
        if (canvasEditeur) canvasEditeur->CopieRefusee(defaut.cause, defaut.conseil);
        return false;
    }
    // DefautTexteSelection finds no defect in an empty selection either, so a caller must turn
    // that case away first, as Copier and Couper do.
    platform::SetClipboardText(
        selection->GetFormule()->TextePartiel(selection->IndexPremierItem(), selection->IndexDernierItem()));
    return true;
}

bool CEditeurFormule2D::Copier() {
    if (selection->EstVide()) return false;
    return CopierSiFidele();
}

bool CEditeurFormule2D::Couper() {
    if (selection->EstVide()) return false;
    // A cut whose text is not copied removes nothing.
    if (!CopierSiFidele()) return false;
    SuppressionSelection();
    // Runs after the removal, when items that the cut kept apart have become neighbours: cutting +
    // out of 1+2 leaves 1 and 2 side by side.
    RevoirNombres(*formule);
    Rafraichir();
    return true;
}

void CEditeurFormule2D::Coller() {
    if (!platform::ClipboardTextAvailable()) return;
    // The clipboard's text is read as the same characters typed.
    commeTape = true;
    // The destructor lowers the flag however the insertion ends, even by an exception, so later
    // insertions are not taken for a paste.
    struct Fin {
        bool& commeTape;
        ~Fin() { commeTape = false; }
    } fin{commeTape};
    InsertionTexte(platform::ClipboardText());
}
