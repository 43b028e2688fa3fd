/*
 * Edits one text element in place and, between edits, lays out whole elements with the same
 * object. DebutEdition loads the element's text into the inherited layout; from then on each
 * change passes through ModificationTexte or VariationCadre and is pushed to the element as lines,
 * highlight and frame, until FinEdition fits the frame and lets go of the element. The layout
 * routines work on that same state (texte, ligne, formatTexte), so they refuse to run while actif
 * is set. Each goes through Initialisation, SetTexte and TexteVisibleEnEntier before it hands any
 * lines to an element.
 */
#include "documents/CEditeurTexte2D.h"

#include <algorithm>

#include "core/CAssertion.h"
#include "documents/CCurseurTexte.h"
#include "documents/CFormatTexte.h"
#include "documents/CIAfficheurTexte.h"
#include "geometry/CCadre.h"
#include "geometry/ModuleGeometrie.h"
#include "platform/Texte.h"

namespace {

constexpr const char* kCodeDebutEdition = "2203062";

int32_t Entier(double v) { return ModuleGeometrie::PartieEntiere(v); }

// A colour has no text form here and gives an empty string.
std::string EnTexte(const CEditeurTexte2D::ValeurFormat& v) {
    if (auto s = std::get_if<std::string>(&v)) return *s;
    if (auto i = std::get_if<int32_t>(&v)) return platform::TexteEntier(*i);
    if (auto b = std::get_if<bool>(&v)) return *b ? "True" : "False";
    return std::string();
}

// Text is parsed by platform::Val and cut to its integer part; a colour gives 0.
int32_t EnEntier(const CEditeurTexte2D::ValeurFormat& v) {
    if (auto i = std::get_if<int32_t>(&v)) return *i;
    if (auto s = std::get_if<std::string>(&v)) return Entier(platform::Val(*s));
    if (auto b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    return 0;
}

// Any non-zero integer is true; text is true only if it matches "True", the word EnTexte writes
// for a true value.
bool EnBooleen(const CEditeurTexte2D::ValeurFormat& v) {
    if (auto b = std::get_if<bool>(&v)) return *b;
    if (auto i = std::get_if<int32_t>(&v)) return *i != 0;
    if (auto s = std::get_if<std::string>(&v)) return platform::TexteEgal(*s, "True");
    return false;
}

platform::Color EnCouleur(const CEditeurTexte2D::ValeurFormat& v) {
    if (auto c = std::get_if<platform::Color>(&v)) return *c;
    // Bits 16 to 23 give the first component, 8 to 15 the second, 0 to 7 the third: 0x102030 gives
    // 0x10, 0x20, 0x30. Higher bits are masked away.
    if (auto i = std::get_if<int32_t>(&v))
        return platform::Color(static_cast<uint8_t>((*i >> 16) & 0xFF), static_cast<uint8_t>((*i >> 8) & 0xFF),
                               static_cast<uint8_t>(*i & 0xFF));
    return platform::Color();
}

} // namespace

void CEditeurTexte2D::Menage() {
    afficheur = nullptr;
    curseur = nullptr;
}

// In a frame 200 wide with a margin of 4, a line of 60 starts at 70 when centred, 136 when
// right-aligned and 4 otherwise; centring takes no account of the margin. The width is also stored
// in largeurCadre, which the mouse handlers use as their right-hand limit.
void CEditeurTexte2D::AlignerLignes(int32_t largeur) {
    const int32_t m = formatTexte.marge;
    for (CLigneTexte& l : ligne) {
        switch (formatTexte.alignement) {
        case kAlignementCentre: l.x = (largeur - l.largeurEnPixels) / 2; break;
        case kAlignementDroite: l.x = largeur - m - l.largeurEnPixels; break;
        default: l.x = m; break;
        }
    }
    largeurCadre = largeur;
}

int32_t CEditeurTexte2D::LargeurLignesEntieres() const {
    int32_t plusLarge = 0;
    for (const CLigneTexte& l : ligne) {
        int32_t w = l.largeurEnPixels;
        // The stored width is a whole number, so a line measured at 57.4 but stored as 57 counts
        // as 58 here.
        if (!l.texte.empty() && LargeurChaine(l.texte) > w) ++w;
        plusLarge = std::max(plusLarge, w);
    }
    return plusLarge;
}

void CEditeurTexte2D::MontrerSelection() {
    if (!elementTexte) return;
    // Two identical ends count as nothing to show, which covers select all on an empty text, where
    // texteSelectionne is true all the same.
    if (texteSelectionne && !positionDebutSelection.IdentiqueA(positionFinSelection))
        elementTexte->AfficherSelectionTexte(positionDebutSelection, positionFinSelection);
    else
        elementTexte->MasquerSelectionTexte();
}

// ---- beginning and ending an edit ----

void CEditeurTexte2D::DebutEdition(CIAfficheurTexte* unAfficheur, CCurseurTexte* unCurseur,
                                   const CElementTexte2DPtr& element) {
    // The editor must be idle because Initialisation below overwrites the layout that a running
    // edit would still be using.
    CAssertion::CodeCorrect(unAfficheur != nullptr && unCurseur != nullptr && !actif && element != nullptr,
                            kCodeDebutEdition);
    // Set before Activer so that EnEdition() can hold as soon as actif does; a refused format
    // clears it again, so an idle editor keeps no element.
    elementTexte = element;
    validationTexteAvecToucheRetour = false;
    auto format = element->GetFormatTexte();
    if (!Initialisation(Entier(element->Largeur()), Entier(element->Hauteur()), *format, std::string())) {
        elementTexte = nullptr;
        return;
    }
    texteSelectionne = false;
    Activer(unAfficheur, unCurseur);
    SetTexte(element->GetTexte());
}

// The order matters: the highlight and the frame are dealt with while elementTexte is still set,
// since AjustementCadreElementTexte does nothing without it. The pointer is dropped last.
void CEditeurTexte2D::FinEdition() {
    if (texteSelectionne) {
        texteSelectionne = false;
        if (elementTexte) elementTexte->MasquerSelectionTexte();
    }
    AjustementCadreElementTexte();
    Desactiver();
    elementTexte = nullptr;
}

void CEditeurTexte2D::AjustementCadreElementTexte() {
    const int32_t n = GetNombreDeLignes();
    // Without lines there is no height to fit, so the frame keeps its size.
    if (!elementTexte || n == 0) return;
    const int32_t m = formatTexte.marge;
    const int32_t h = formatTexte.HauteurLigne();
    int32_t largeur = largeurCadre;
    // Three lines of 18 with a margin of 4 give 62. The width of a text of several lines is kept,
    // because its breaks were made for that width; only a single line lets the frame shrink or
    // widen to fit it.
    int32_t hauteur = n * h + 2 * m;
    if (n == 1) {
        // The line's drawn width is its width with the fraction dropped; a frame that
        // narrow would break the same line in two at the next edit.
        largeur = LargeurLignesEntieres() + 2 * m;
        hauteur = h + 2 * m;
    }
    largeurCadre = largeur;
    hauteurCadre = hauteur;
    elementTexte->AjustementCadre(largeur, hauteur);
    // The lines follow the frame's final width, so that a centred or right-aligned
    // line stays inside it.
    AlignerLignes(Entier(elementTexte->Largeur()));
    // Sent after the alignment so that the shapes take up the new x of each line.
    elementTexte->ChangementTexte(texte, ligne, 1);
}

// ---- mirroring the edited text ----

void CEditeurTexte2D::ModificationTexte(const std::string& nouveauTexte, int32_t numeroLigne) {
    // The base lays the text out first: texte and ligne must hold the new state before they are
    // copied to the element.
    CCadreurTexte::ModificationTexte(nouveauTexte, numeroLigne);
    if (!EnEdition() || sansNotification_) return;
    // The layout may change lines before the one the change started on: every shape
    // is brought up to date (only the text and place of a shape are set).
    elementTexte->ChangementTexte(texte, ligne, 1);
    MontrerSelection();
    if (!afficheur) return;
    // The element already shows the new lines when the fit is tested; the display then gets
    // exactly one of the two calls, depending on whether the whole text is visible.
    if (TexteVisibleEnEntier()) afficheur->TexteModifie();
    else afficheur->CadreTexteTropPetit();
}

void CEditeurTexte2D::VariationCadre(int32_t variationLargeur, int32_t variationHauteur) {
    if (!EnEdition()) return;
    // The framer lays the whole text out again in the new frame; the display, which
    // asked for the growth, is not told again, and caret and selection keep their
    // places in the text.
    const int32_t caret = curseur ? curseur->positionDansTexte : platform::Len(texte);
    const int32_t debut = positionDebutSelection.positionDansTexte;
    const int32_t fin = positionFinSelection.positionDansTexte;
    // While this is set, a call that reaches the ModificationTexte override stops after the
    // layout, so the element receives its lines once, through ChangementCadre below.
    sansNotification_ = true;
    CCadreurTexte::VariationCadre(variationLargeur, variationHauteur);
    sansNotification_ = false;
    PlacerCurseurDansTexte(caret);
    if (texteSelectionne) {
        // Rebuilt from the offsets: in a wider frame, the character at offset 12 may have moved
        // from the second line to the first.
        positionDebutSelection = PositionCaractere(debut);
        positionFinSelection = PositionCaractere(fin);
    }
    elementTexte->ChangementCadre(variationLargeur, variationHauteur, ligne);
    MontrerSelection();
}

void CEditeurTexte2D::RestorerTexte(const std::string& t) {
    if (!EnEdition()) return;
    // The base version is named explicitly to pass by the override, so the display hears neither
    // TexteModifie nor CadreTexteTropPetit for a text that is only being put back.
    CCadreurTexte::ModificationTexte(t, 1);
    // The places of a selection made in the other text mean nothing in this one.
    texteSelectionne = false;
    elementTexte->ChangementTexte(texte, ligne, 1);
    elementTexte->MasquerSelectionTexte();
    // The old caret offset could lie beyond a shorter text; the end exists whatever the length.
    PlacerCurseurDansTexte(platform::Len(texte));
}

bool CEditeurTexte2D::EvtMouseDown(int32_t x, int32_t y) {
    const bool pris = CEditeurTexte::EvtMouseDown(x, y);
    // The base call has just cleared texteSelectionne, but it knows nothing of the element's
    // highlight, which has to be hidden here.
    if (pris && elementTexte && !texteSelectionne) elementTexte->MasquerSelectionTexte();
    return pris;
}

void CEditeurTexte2D::EvtMouseDrag(int32_t x, int32_t y) {
    if (!EnEdition()) return;
    // Points outside are ignored, so the selection stays at the last place reached inside. The
    // limits are half-open: a width of 100 accepts 0 to 99.
    if (x < 0 || x >= largeurCadre || y < 0 || y >= hauteurCadre) return;
    MajPositionCourante(x, y);
    // Movement within the same character changes nothing and costs no redraw.
    if (positionCourante.IdentiqueA(positionPrecedente)) return;
    positionDebutSelection.CopierPosition(positionMouseDown);
    positionFinSelection.CopierPosition(positionCourante);
    // The ends are copied afresh from the fixed and moving positions each time, and only the
    // copies are swapped. Pressing at offset 8 and dragging to 3 selects 3 to 8; dragging on to 11
    // selects 8 to 11.
    if (positionFinSelection.EstPlaceeAvant(positionDebutSelection))
        positionDebutSelection.PermuterAvec(positionFinSelection);
    texteSelectionne = !positionDebutSelection.IdentiqueA(positionFinSelection);
    imageDessinee = false;
    MontrerSelection();
    if (afficheur) afficheur->ImageTexteModifiee();
    positionPrecedente.CopierPosition(positionCourante);
}

void CEditeurTexte2D::EvtMouseUp(int32_t x, int32_t y) {
    if (!EnEdition()) return;
    // A release outside the frame ends the selection at the last position taken inside it.
    if (x < 0 || x >= largeurCadre || y < 0 || y >= hauteurCadre) positionCourante.CopierPosition(positionPrecedente);
    else MajPositionCourante(x, y);
    positionDebutSelection.CopierPosition(positionMouseDown);
    positionFinSelection.CopierPosition(positionCourante);
    if (positionFinSelection.EstPlaceeAvant(positionDebutSelection))
        positionDebutSelection.PermuterAvec(positionFinSelection);
    texteSelectionne = !positionDebutSelection.IdentiqueA(positionFinSelection);
    MontrerSelection();
    // A plain click leaves both ends equal, so the caret that the mouse press stopped starts
    // blinking again.
    if (!texteSelectionne && curseur) curseur->Clignoter();
    imageDessinee = false;
    if (afficheur) afficheur->ImageTexteModifiee();
}

void CEditeurTexte2D::ToutSelectionner() {
    if (!EnEdition()) return;
    positionDebutSelection = PositionCaractere(0);
    positionFinSelection = PositionCaractere(platform::Len(texte));
    // Even an empty text counts as selected: the next key replaces the (empty)
    // selection, which starts the caret blinking again. The highlight shows nothing.
    texteSelectionne = true;
    if (curseur) curseur->Arreter();
    imageDessinee = false;
    if (afficheur) afficheur->ImageTexteModifiee();
    MontrerSelection();
}

// ---- laying whole elements out ----

bool CEditeurTexte2D::RedimensionnementCadreElement(const CElementTexte2DPtr& element, double largeur,
                                                    double hauteur) {
    if (actif || !element) return false;
    auto format = element->GetFormatTexte();
    if (!Initialisation(Entier(largeur), Entier(hauteur), *format, std::string())) return false;
    SetTexte(element->GetTexte());
    // Returning here leaves the element untouched; only the editor's own layout has been replaced.
    if (!TexteVisibleEnEntier()) return false;
    // ChangementCadre takes differences, not sizes: an element 120 wide that is to become 150 gets
    // 30.
    element->ChangementCadre(largeur - element->Largeur(), hauteur - element->Hauteur(), ligne);
    return true;
}

void CEditeurTexte2D::ChangementFormatTexte(const CElementTexte2DPtr& element, const std::string& champ,
                                            const ValeurFormat& valeur, int32_t, int32_t hauteurPage) {
    if (actif || !element) return;
    auto format = element->GetFormatTexte();
    // A field name that matches none of these leaves the format as it is, and the layout still
    // runs.
    if (champ == "police") format->police = EnTexte(valeur);
    else if (champ == "taillePolice") format->taillePolice = EnEntier(valeur);
    else if (champ == "alignement") format->alignement = EnEntier(valeur);
    else if (champ == "couleur") format->couleurTexte = EnCouleur(valeur);
    else if (champ == "gras") format->gras = EnBooleen(valeur);
    else if (champ == "italique") format->italique = EnBooleen(valeur);
    else if (champ == "souligne") format->souligne = EnBooleen(valeur);
    if (!Initialisation(Entier(element->Largeur()), Entier(element->Hauteur()), *format, std::string())) return;
    SetTexte(element->GetTexte());
    if (TexteVisibleEnEntier()) {
        element->ChangementFormat(*format, ligne);
        return;
    }
    const int32_t h = GetHauteurTexte();
    // The text must end strictly above the page's bottom: with the top at 700 and a height of 100,
    // a page of 800 refuses and one of 801 accepts. On refusal neither call below is made.
    if (element->Haut() + h < hauteurPage) {
        // The frame grows first, by the missing height alone, and the format follows with the same
        // lines.
        element->ChangementCadre(0.0, h - element->Hauteur(), ligne);
        element->ChangementFormat(*format, ligne);
    }
}

void CEditeurTexte2D::ChangementFormatTitre(const CElementTexte2DPtr& element, const CFormatTexte& format,
                                            int32_t niveau, int32_t largeurPage, int32_t hauteurPage) {
    if (actif || !element) return;
    // Each level indents by 20. At level 2 an element at x 65 moves by -25 to x 40, and on a page
    // 600 wide it gets a width of 560.
    const double retrait = niveau * 20.0;
    const double deplacement = retrait - element->Gauche();
    // The move is made before the outcome is known, so each path that gives up must undo it with
    // the opposite move.
    element->DeplacerDe(deplacement, 0.0);
    const double largeur = largeurPage - retrait;
    // A title format that cannot be laid out at that width leaves the element as it was.
    if (!Initialisation(Entier(largeur), Entier(element->Hauteur()), format, std::string())) {
        element->DeplacerDe(-deplacement, 0.0);
        return;
    }
    SetTexte(element->GetTexte());
    if (TexteVisibleEnEntier()) {
        element->ChangementCadre(largeur - element->Largeur(), 0.0, ligne);
        element->ChangementFormat(format, ligne);
        return;
    }
    const int32_t h = GetHauteurTexte();
    // The same strict limit as in ChangementFormatTexte, written the other way round: a text that
    // would touch the page's bottom is refused.
    if (hauteurPage <= element->Haut() + h) {
        element->DeplacerDe(-deplacement, 0.0);
        return;
    }
    element->ChangementCadre(largeur - element->Largeur(), h - element->Hauteur(), ligne);
    element->ChangementFormat(format, ligne);
}

CElementTexte2DPtr CEditeurTexte2D::CreerElementTexte(const std::string& t, double largeur, double hauteur,
                                                      const CFormatTexte* format) {
    if (actif) return nullptr;
    CFormatTexte parDefaut;
    const CFormatTexte& f = format ? *format : parDefaut;
    if (!Initialisation(Entier(largeur), Entier(hauteur), f, std::string())) return nullptr;
    SetTexte(t);
    if (!TexteVisibleEnEntier()) return nullptr;
    // Never wider than the room the lines were laid out in: at that width they come again.
    const int32_t plusLarge = std::min(LargeurLignesEntieres(), Disponible());
    // The floor of 20 gives even an empty text a usable frame: a widest line of 90 with margins of
    // 4 gives 98, one of 5 gives 20 rather than 13.
    const int32_t l = std::max(plusLarge + 2 * formatTexte.marge, 20);
    // The element's frame is as wide as its widest line: the lines are placed for that
    // width, so that centred and right-aligned lines stay inside the frame.
    AlignerLignes(l);
    // The height asked for served only as a limit; the frame takes the height of the text itself.
    auto cadre = std::make_shared<CCadre>(0.0, 0.0, l, GetHauteurTexte());
    CAssertion::ObjetExistant(cadre, CodeAssertion::kCreation);
    auto element = std::make_shared<CElementTexte2D>(texte, ligne, &formatTexte, *cadre);
    CAssertion::ObjetExistant(element, CodeAssertion::kCreation);
    return element;
}
