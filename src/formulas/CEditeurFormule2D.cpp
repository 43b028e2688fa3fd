/*
 * Applies keys and pasted text to a formula tree at the caret, or in place of a selection or a
 * selected sign. An accepted change hides the caret, deletes what is selected, inserts, has
 * RevoirNombres reread the whole tree, then reports the new size to the control. A change that
 * might pass the control's limits is first played on a cloned tree in a second editor, and the
 * real tree changes only if the result fits. The caret, the selection and the selected sign all
 * refer to nodes of the current tree, so they must be moved or reset along with it.
 */
#include "formulas/CEditeurFormule2D.h"

#include <algorithm>

#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgAnalyseTexte.h"
#include "core/CAssertion.h"
#include "documents/CElement2D.h"
#include "formulas/IControleEditeurFormule2D.h"
#include "formulas/ModuleFormules2D.h"
#include "geometry/CRectangle.h"
#include "platform/Beep.h"
#include "platform/Texte.h"

using namespace ModuleFormules2D;
using namespace ModuleFormules2D::TypeItemFormule;

namespace {

// The item numbers that lead from the top node down to f.
std::vector<int32_t> Chemin(const CFormule2D* f) {
    // Climbs from f to the top, then reverses. If f is item 2 of a node that is item 3 of the top,
    // 2 and 3 are collected and 3, 2 is returned. Numbers, unlike pointers, can be followed again
    // in a clone. A null f or the top itself gives an empty path.
    std::vector<int32_t> chemin;
    while (f && f->formuleParente) {
        chemin.push_back(f->formuleParente->IndexDe(f));
        f = f->formuleParente;
    }
    std::reverse(chemin.begin(), chemin.end());
    return chemin;
}

// Follows a path from Chemin down another tree of the same shape. An empty path returns the root;
// a step that lands on a plain item returns null.
PFormule2D AuChemin(const PFormule2D& racine, const std::vector<int32_t>& chemin) {
    PFormule2D f = racine;
    for (int32_t k : chemin) f = f ? std::dynamic_pointer_cast<CFormule2D>(f->GetItem(k)) : nullptr;
    return f;
}

// Whether every item of f is a digit.
bool QueDesChiffres(const CFormule2D& f) {
    // An empty node passes, so an exponent that has nothing in it yet is accepted.
    for (int32_t i = 1; i <= f.NombreItems(); ++i)
        if (f.GetItem(i)->EstUneFormule() || f.GetItem(i)->type != kChiffre) return false;
    return true;
}

// Whether every exponent in f holds digits only.
bool ExposantsDeChiffres(const CFormule2D& f) {
    if (f.type == kExposant && !QueDesChiffres(f)) return false;
    // Goes down into every sub-formula, so an exponent inside a fraction or a root is checked too.
    for (int32_t i = 1; i <= f.NombreItems(); ++i) {
        const PItemFormule2D x = f.GetItem(i);
        if (x->EstUneFormule() && !ExposantsDeChiffres(static_cast<const CFormule2D&>(*x))) return false;
    }
    return true;
}

} // namespace

// Needs a control. The control receives the drawing first, then the caret's rectangle within it.
CEditeurFormule2D::CEditeurFormule2D(IControleEditeurFormule2D* controle) {
    selection = CSelectionDansFormule2D::NouvelleSelection(formule, 0);
    CAssertion::ObjetExistant(selection, "0505061");
    CAssertion::CodeCorrect(controle != nullptr, "29040610");
    canvasEditeur = controle;
    canvasEditeur->Initialisation(formule->SendRep2D(this), this);
    canvasEditeur->ActiverCurseur(curseur->Rectangle());
}

// The form that ChangementAcceptable uses to play a change without a control.
CEditeurFormule2D::CEditeurFormule2D(SansControle) {
    selection = CSelectionDansFormule2D::NouvelleSelection(formule, 0);
    CAssertion::ObjetExistant(selection, "0505061");
}

void CEditeurFormule2D::Menage() {
    // Cleared first: from here on, the control calls below do nothing.
    canvasEditeur = nullptr;
    curseur->Reset();
    selection->Reset();
    formule->Menage();
}

// ------------------------------------------------------------ control calls

void CEditeurFormule2D::Rafraichir() {
    if (!canvasEditeur) return;
    canvasEditeur->ImageModifiee(formule->largeur, formule->Hauteur());
    canvasEditeur->ActiverCurseur(curseur->Rectangle());
}

void CEditeurFormule2D::Desactiver() {
    if (canvasEditeur) canvasEditeur->DesactiverCurseur();
}

void CEditeurFormule2D::Masquer(const std::shared_ptr<CRectangle>& r) {
    if (canvasEditeur) canvasEditeur->MasquerSelection(r);
}

void CEditeurFormule2D::Afficher(const std::shared_ptr<CRectangle>& r) {
    if (canvasEditeur) canvasEditeur->AfficherSelection(r);
}

void CEditeurFormule2D::Redessiner() {
    if (canvasEditeur) canvasEditeur->ImageModifiee(0, 0);
}

// ------------------------------------------------------------ keys and text

std::string CEditeurFormule2D::TexteFormule() const { return formule->Texte(); }

// Foretells the node that will receive an insertion, without deleting anything, so a key or text
// can be refused while the tree is intact. The cases are tested in the order of
// SuppressionAvantInsertion: sign, selection, caret. The pointer is borrowed from the tree.
CFormule2D* CEditeurFormule2D::FormuleApresSuppression() const {
    if (signeSelectionne && formuleSigneSelectionne && formuleSigneSelectionne->formuleParente)
        return formuleSigneSelectionne->formuleParente;
    if (!selection->EstVide()) return selection->GetFormule().get();
    return curseur->GetFormule().get();
}

void CEditeurFormule2D::SuppressionAvantInsertion() {
    if (signeSelectionne) SuppressionSigneSelectionne();
    else if (!selection->EstVide()) SuppressionSelection();
}

// Makes the change with no check of its own. The trial editor runs this same method, so the size
// measured there is the size the real formula will take.
void CEditeurFormule2D::AppliquerTouche(const std::string& t) {
    Desactiver();
    SuppressionAvantInsertion();
    InsererCaractere(t);
    // Covers the whole tree, because one new character can change how the number or name around it
    // is read.
    RevoirNombres(*formule);
    Rafraichir();
}

void CEditeurFormule2D::AppliquerEffacement() {
    if (signeSelectionne) {
        SuppressionSigneSelectionne();
    } else if (!selection->EstVide()) {
        SuppressionSelection();
    } else {
        // With nothing selected, the item before the caret goes.
        Desactiver();
        SuppressionItemAvantCurseur();
    }
    RevoirNombres(*formule);
    Rafraichir();
}

// Filters a key, turns it into the text to insert, then tries it against the limits. A refused key
// leaves the formula, the caret and the selection as they were.
void CEditeurFormule2D::ToucheEnfoncee(const std::string& touche, bool option) {
    if (touche.empty()) return;
    const int c = platform::Asc(touche);
    if (c == 8 && !option) {
        AppliquerEffacement();
        return;
    }
    // Judged before any deletion, on the node where the character will land.
    const CFormule2D* cible = FormuleApresSuppression();
    const bool dansExposant = cible->type == kExposant;
    // A fraction or a root is taller than the one line that an exponent holds: refused
    // anywhere in one, as every refused key is, without a sound.
    const bool structureHaute = touche == "/" || (c == 174 && option);
    if (structureHaute && cible->DansUnExposant()) return;
    std::string t;
    if (c == 174 && option) {
        t = kCaractereRacine;
    } else if (c == 169 && option) {
        t = kMarqueurNotationComplexe;
    } else if (c == static_cast<int>(kCaractereCurseurSuivant) || c == static_cast<int>(kCaractereCurseurPrecedent)) {
        // Accepted inside an exponent too, where otherwise only digits pass, so the caret can
        // still be moved from there.
        t = platform::Chr(c);
    } else if (alphabet->Contient(touche) && !dansExposant) {
        t = touche;
    } else if (dansExposant && ModuleExpAlg::EstUnChiffre(touche) && platform::Len(touche) == 1) {
        t = touche;
    } else {
        return;
    }
    if (canvasEditeur) {
        // A margin of 30 is kept: a control that allows a width of 400 accepts formulas up to 370.
        const int32_t maxW = canvasEditeur->GetLargeurMaximumFormule() - 30;
        const int32_t maxH = canvasEditeur->GetHauteurMaximumFormule() - 30;
        if (!ChangementAcceptable([&t](CEditeurFormule2D& e) { e.AppliquerTouche(t); }, 0, 0, maxW, maxH)) {
            canvasEditeur->DepassementDimensionsLimitesFormule();
            return;
        }
    }
    AppliquerTouche(t);
}

void CEditeurFormule2D::SuppressionItemAvantCurseur() {
    if (!curseur->ItemAvant()) return;
    PFormule2D f = curseur->GetFormule();
    const int32_t i = curseur->GetIndex();
    // The caret lets go of the item before it is removed, then returns to the same node one place
    // lower: at index 3, item 3 goes and the caret stands after item 2. The local f keeps the node
    // at hand meanwhile.
    curseur->Reset();
    f->SupprimerItem(i);
    curseur->Set(f, i - 1);
}

// Moves the items of g into the formula and leaves g empty. A caller that still needs g must pass
// a clone.
void CEditeurFormule2D::AppliquerTexte(const PFormule2D& g) {
    Desactiver();
    SuppressionAvantInsertion();
    // Read after the deletion, which may have moved the caret.
    PFormule2D f = curseur->GetFormule();
    int32_t i = curseur->GetIndex();
    // Counted before the loop, as g shrinks with each extraction; its next item is therefore
    // always number 1. With the caret at 2 and three items, they go in at 3, 4 and 5, and the
    // caret ends at 5.
    const int32_t n = g->NombreItems();
    for (int32_t k = 1; k <= n; ++k) {
        ++i;
        f->InsererItem(i, g->ExtraireItem(1));
    }
    CAssertion::CodeCorrect(CPositionDansFormule2D::PositionValide(f.get(), i), "0705061");
    curseur->Set(f, i);
    RevoirNombres(*formule);
    Rafraichir();
}

// Copies the text piece by piece, changing only a piece that is the root's name. "SQRT(x1)" is cut
// into SQRT, (, x1 and ), and only the first is replaced.
std::string CEditeurFormule2D::TexteLu(const std::string& texte) {
    // The text cut as the formula-text reader cuts it: a number by the reader's automaton,
    // a name as a letter and the letters and digits after it. A name that is the letters
    // sqrt alone, in any case, is the function, the root sign; letters sqrt inside a
    // longer name (Psqrt, sqrtx, R1sqrt) are that name's, drawn as letters.
    const std::vector<char32_t> c = platform::CodePoints(texte);
    const size_t n = c.size();
    auto lettre = [](char32_t x) { return ModuleExpAlg::EstUneLettre(platform::EncodeUtf8(x)); };
    auto chiffre = [](char32_t x) { return x >= U'0' && x <= U'9'; };
    std::string lu;
    size_t i = 0;
    while (i < n) {
        // Each piece takes at least one character, so the loop ends whatever the text holds.
        size_t j = i + 1;
        if (chiffre(c[i])) {
            // The first digit is already taken, hence the start in state 1. A state of 0 or less
            // means c[j] is not part of the number; it begins the next piece.
            for (int etat = 1; j < n; ++j) {
                etat = ModuleExpAlg::gEtatNombreSuivant(etat, c[j]);
                if (etat <= 0) break;
            }
        } else if (lettre(c[i])) {
            while (j < n && (lettre(c[j]) || chiffre(c[j]))) ++j;
        }
        const std::string morceau = platform::FromCodePoints(std::vector<char32_t>(c.begin() + i, c.begin() + j));
        lu += lettre(c[i]) && platform::TexteEgal(morceau, "sqrt") ? std::string(kCaractereRacine) : morceau;
        i = j;
    }
    return lu;
}

std::shared_ptr<CElement2D> CEditeurFormule2D::ElementFormule2DLu(const std::string& texte) {
    // A new builder keeps its default switches, so the text is read as one that a student typed,
    // not as one the program wrote.
    CCreateurFormule2D createur;
    return createur.ElementFormule2D(TexteLu(texte));
}

std::shared_ptr<CElement2D> CEditeurFormule2D::ElementDefinition2DLu(const std::string& notation,
                                                                    const std::string& texteFormule) {
    CCreateurFormule2D createur;
    // Only the formula goes through TexteLu; the notation is drawn as a name, so letters sqrt in
    // it stay letters.
    return createur.ElementDefinition2D(notation, TexteLu(texteFormule));
}

// Builds the text as a separate tree g and tests it from the cheapest check to the dearest:
// length, summed sizes, exponents, full trial. Until AppliquerTexte runs, the formula and its
// selection are untouched, so a refusal only has to clear g.
void CEditeurFormule2D::InsertionTexte(const std::string& texteDonne) {
    modificateurCaractere.clear();
    if (platform::Len(texteDonne) > kLongueurMaximumTexte) {
        if (canvasEditeur) canvasEditeur->DepassementDimensionsLimitesFormule();
        return;
    }
    const std::string texte = TexteLu(texteDonne);
    PFormule2D g = Formule2D(texte);
    if (!g || g->NombreItems() == 0) return;
    if (canvasEditeur) {
        const int32_t w = canvasEditeur->GetLargeurMaximumFormule();
        const int32_t h = canvasEditeur->GetHauteurMaximumFormule();
        // With a width limit of 400, a formula 200 wide and a text 180 wide make 380, over 370,
        // and are refused without a trial. For texts the margin of 30 is taken from the width
        // only.
        if (g->largeur + formule->largeur > w - 30 || g->Hauteur() + formule->Hauteur() > h) {
            canvasEditeur->DepassementDimensionsLimitesFormule();
            g->Menage();
            return;
        }
    }
    // An exponent holds digits only, as typed keys put there: a text goes into one only
    // when it is a run of digits, and no text brings an exponent of its own that holds
    // anything else (its cursor-move characters may lead into one).
    const bool chiffres = FormuleApresSuppression()->DansUnExposant() ? QueDesChiffres(*g) : ExposantsDeChiffres(*g);
    if (!chiffres) {
        platform::Beep();
        g->Menage();
        return;
    }
    if (canvasEditeur) {
        const int32_t w = canvasEditeur->GetLargeurMaximumFormule() - 30;
        const int32_t h = canvasEditeur->GetHauteurMaximumFormule();
        auto essai = [&g](CEditeurFormule2D& e) {
            // The trial empties the tree it is given, so it gets a copy and g stays whole for the
            // real insertion.
            auto copie = std::static_pointer_cast<CFormule2D>(g->Cloner());
            e.AppliquerTexte(copie);
        };
        if (!ChangementAcceptable(essai, g->largeur, g->Hauteur(), w, h)) {
            canvasEditeur->DepassementDimensionsLimitesFormule();
            g->Menage();
            return;
        }
    }
    AppliquerTexte(g);
    // Its items now belong to the formula; only the emptied node is cleared.
    g->Menage();
}

bool CEditeurFormule2D::ChangementAcceptable(const std::function<void(CEditeurFormule2D&)>& changement,
                                             int32_t ajoutLargeur, int32_t ajoutHauteur, int32_t maxLargeur,
                                             int32_t maxHauteur) {
    // One change at most doubles the width and the height of the formula, plus what it
    // inserts; below that bound it cannot pass the limits and is not tried.
    const int32_t W = formule->largeur;
    const int32_t H = formule->Hauteur();
    // For a formula 100 by 20 and a text 80 by 20 the bounds are 430 and 150; limits of 470 and
    // 200 accept it without cloning. A key adds 0 to both.
    if (2 * W + ajoutLargeur + 150 <= maxLargeur && 4 * H + 2 * ajoutHauteur + 30 <= maxHauteur) return true;
    CEditeurFormule2D essai{SansControle{}};
    essai.formule = std::static_pointer_cast<CFormule2D>(formule->Cloner());
    // The caret and the selection are set on the clone's own nodes, found by path; pointing at the
    // originals would make the trial alter the real formula.
    essai.curseur->Set(AuChemin(essai.formule, Chemin(curseur->GetFormule().get())), curseur->GetIndex());
    PFormule2D fs = AuChemin(essai.formule, Chemin(selection->GetFormule().get()));
    essai.selection->Set(fs, selection->GetIndex());
    essai.selection->SetFinSelection(selection->GetFinSelection());
    if (signeSelectionne && formuleSigneSelectionne) {
        essai.formuleSigneSelectionne = AuChemin(essai.formule, Chemin(formuleSigneSelectionne.get()));
        // The sign is found in the clone by its item number, as its pointer belongs to the real
        // tree.
        essai.signeSelectionne = essai.formuleSigneSelectionne->GetItem(formuleSigneSelectionne->IndexDe(signeSelectionne.get()));
    }
    // A pending modifier can affect what the next character inserts, so the trial needs it too.
    essai.modificateurCaractere = modificateurCaractere;
    changement(essai);
    return essai.formule->largeur <= maxLargeur && essai.formule->Hauteur() <= maxHauteur;
}

void CEditeurFormule2D::ToutEffacer() {
    // The sign and the selection are dropped while the old tree still stands, since hiding the
    // selection needs its rectangle.
    if (signeSelectionne) DeselectionnerSigne();
    if (!selection->EstVide()) {
        Masquer(selection->Rectangle());
        selection->Reset();
    }
    Desactiver();
    curseur->Reset();
    formule->Menage();
    formule = std::make_shared<CFormule2D>();
    CAssertion::ObjetExistant(formule, CodeAssertion::kCreation);
    // The caret and the selection are made anew at the start of the new tree, because the old ones
    // were tied to the node just replaced.
    curseur = CPositionDansFormule2D::NouvellePosition(formule, 0);
    CAssertion::ObjetExistant(curseur, "1205061");
    selection = CSelectionDansFormule2D::NouvelleSelection(formule, 0);
    CAssertion::ObjetExistant(selection, "1205062");
    if (canvasEditeur) {
        // The new tree has its own drawing, so the control is initialised again and not just
        // refreshed.
        canvasEditeur->Initialisation(formule->SendRep2D(this), this);
        canvasEditeur->ActiverCurseur(curseur->Rectangle());
    }
}
