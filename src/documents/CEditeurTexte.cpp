/*
 * Turns keys and points into text changes and caret places. ToucheEnfoncee lets FiltrageTouche act
 * on a key or drop it, and inserts what remains at the caret. Typing and deleting go through
 * ModificationTexte, which hands the text to the framer and notifies the display; the caret is
 * placed afterwards, from the new lines. A place counts the characters before it, so number k in a
 * line is place indexDebutLigne + k - 1.
 */
#include "documents/CEditeurTexte.h"

#include <algorithm>

#include "core/App.h"
#include "documents/CCurseurTexte.h"
#include "documents/CIAfficheurTexte.h"
#include "platform/Systeme.h"
#include "platform/Texte.h"

namespace {

int32_t Tronque(double v) { return static_cast<int32_t>(v); }

} // namespace

CEditeurTexte::CEditeurTexte() : couleurSelection(App::CouleurSelection()) {}

CEditeurTexte::~CEditeurTexte() {
    // An editor still active stops its caret here, so the caret must outlive the editor unless
    // Desactiver ran earlier.
    if (actif) Desactiver();
}

void CEditeurTexte::Activer(CIAfficheurTexte* unAfficheur, CCurseurTexte* unCurseur) {
    afficheur = unAfficheur;
    curseur = unCurseur;
    if (curseur) {
        curseur->hauteur = HauteurLigne();
        curseur->Clignoter();
    }
    actif = true;
}

void CEditeurTexte::Desactiver() {
    // Released before the caret stops, so that stopping it can no longer reach the display through
    // this editor.
    afficheur = nullptr;
    if (curseur) {
        curseur->Arreter();
        curseur = nullptr;
    }
    actif = false;
}

void CEditeurTexte::SetTexte(const std::string& nouveauTexte) {
    CCadreurTexte::SetTexte(nouveauTexte);
    if (actif) PlacerCurseurDansTexte(platform::Len(texte));
}

void CEditeurTexte::ModificationTexte(const std::string& nouveauTexte, int32_t numeroLigne) {
    CCadreurTexte::ModificationTexte(nouveauTexte, numeroLigne);
    // An inactive editor changes its text silently. During the callbacks the caret still has its
    // old place, since typing and deleting move it after this returns.
    if (!actif || !afficheur) return;
    if (TexteVisibleEnEntier()) afficheur->TexteModifie();
    else afficheur->CadreTexteTropPetit();
}

void CEditeurTexte::ValidationTexte() {
    if (actif && afficheur) afficheur->ValidationTexteEdite();
}

int32_t CEditeurTexte::LongueurLigne(int32_t numLigne) const { return platform::Len(ligne[numLigne - 1].texte); }

// A line of a height: line L covers the heights m + (L - 1) h to m + L h - 1.
int32_t CEditeurTexte::NumeroLigne(int32_t y) const {
    const int32_t h = HauteurLigne();
    if (h <= 0) return 1;   // lines of no height: everything is on the first
    // With margin 5 and height 20, y = 24 gives 39 / 20 = 1 and y = 25 gives 40 / 20 = 2. Off the
    // lines the result is out of range, so callers clamp or reject it.
    return (y + h - formatTexte.marge) / h;
}

// A place at the boundary of two lines belongs to the earlier one; right after a
// CR the number is one past the earlier line's end (the CR counted).
void CEditeurTexte::LigneEtNumeroDansLigneDuCaractere(int32_t position, int32_t& numLigne, int32_t& numero) const {
    const int32_t N = GetNombreDeLignes();
    if (position < 1) {
        numLigne = 1;
        numero = 0;
        return;
    }
    if (position > platform::Len(texte)) {
        numLigne = N;
        numero = LongueurLigne(N);
        return;
    }
    if (N == 1) {
        numLigne = 1;
        numero = position;
        return;
    }
    auto apres = std::upper_bound(ligne.begin(), ligne.end(), position,
                                  [](int32_t p, const CLigneTexte& l) { return l.indexDebutLigne > p; });
    int32_t i = static_cast<int32_t>(apres - ligne.begin());   // the line before the first one after
    if (i < 1) i = 1;
    numLigne = i;
    numero = position - ligne[i - 1].indexDebutLigne + 1;
}

void CEditeurTexte::PlacerCurseurDansLigne(int32_t numLigne, int32_t numero) {
    const int32_t N = GetNombreDeLignes();
    // Needs at least one line, as std::clamp is undefined for an upper bound of 0. The line is
    // clamped first because its length then bounds the number, which brings a counted CR back to
    // the line's end.
    numLigne = std::clamp(numLigne, 1, N);
    const CLigneTexte& l = ligne[numLigne - 1];
    numero = std::clamp(numero, 0, LongueurLigne(numLigne));
    int32_t x = l.x;
    if (numero > 0) x = Tronque(l.x + LargeurChaine(platform::Left(l.texte, numero)));
    int32_t y = l.y - formatTexte.taillePolice;
    if (curseur) curseur->SetPosition(l.indexDebutLigne + numero - 1, numLigne, numero, x, y);
}

void CEditeurTexte::PlacerCurseurDansTexte(int32_t position) {
    int32_t numLigne = 1;
    int32_t numero = 0;
    LigneEtNumeroDansLigneDuCaractere(position, numLigne, numero);
    PlacerCurseurDansLigne(numLigne, numero);
}

CPositionCaractere CEditeurTexte::PositionCaractere(int32_t position) const {
    int32_t numLigne = 1;
    int32_t numero = 0;
    LigneEtNumeroDansLigneDuCaractere(position, numLigne, numero);
    const CLigneTexte& l = ligne[numLigne - 1];
    // The number may count the CR, which the line's text does not hold, so only the measured part
    // is cut; the stored number keeps it.
    int32_t mesure = std::min(numero, LongueurLigne(numLigne));
    int32_t x = l.x;
    if (mesure > 0) x = Tronque(l.x + LargeurChaine(platform::Left(l.texte, mesure)));
    CPositionCaractere p;
    p.SetPosition(position, numLigne, numero, x, formatTexte.marge + (numLigne - 1) * HauteurLigne());
    return p;
}

// The smallest count of characters from 1 whose width (whole pixels) reaches dx,
// by bisection; 0 <= dx <= the line's width and the line is not empty.
int32_t CEditeurTexte::PremierCompteAtteignant(int32_t numLigne, double dx) const {
    const std::string& t = ligne[numLigne - 1].texte;
    const int32_t longueur = LongueurLigne(numLigne);
    if (LargeurChaine(platform::Left(t, 1)) >= dx) return 1;
    int32_t bas = 1;
    int32_t haut = longueur;
    // Invariant: bas characters are narrower than dx and haut characters reach it. With six
    // characters of 10 pixels and dx = 35, the pair (1, 6) becomes (3, 6), then (3, 4), and 4 is
    // returned.
    while (haut > bas + 1) {
        int32_t milieu = (bas + haut) / 2;
        int32_t w = Tronque(LargeurChaine(platform::Left(t, milieu)));
        if (w >= dx) {
            haut = milieu;
            if (w == dx) return milieu;
        } else {
            bas = milieu;
        }
    }
    return haut;
}

int32_t CEditeurTexte::NumeroCaractereDansLigne(int32_t numLigne, int32_t& x, int32_t& y) const {
    const CLigneTexte& l = ligne[numLigne - 1];
    const int32_t longueur = LongueurLigne(numLigne);
    const int32_t dx = x - l.x;
    int32_t n;
    if (dx < 0 || longueur == 0) n = 0;
    else if (dx > l.largeurEnPixels) n = longueur;
    else n = PremierCompteAtteignant(numLigne, dx);
    if (n >= 1) {
        // A point on the left half of a character, its middle included, is the
        // boundary before it.
        double moitie = LargeurChaine(platform::Mid(l.texte, n, 1)) / 2;
        // With 10-pixel characters, dx = 35 gives n = 4 and 5 <= 40 - 35, so the boundary is 3; dx
        // = 36 leaves only 4 and keeps n = 4.
        if (moitie <= LargeurChaine(platform::Left(l.texte, n)) - dx) --n;
    }
    x = n > 0 ? Tronque(l.x + LargeurChaine(platform::Left(l.texte, n))) : l.x;
    y = formatTexte.marge + (numLigne - 1) * HauteurLigne();
    return n;
}

void CEditeurTexte::MajPositionCourante(int32_t x, int32_t y) {
    int32_t numLigne = std::clamp(NumeroLigne(y), 1, GetNombreDeLignes());
    int32_t px = x;
    int32_t py = y;
    int32_t n = NumeroCaractereDansLigne(numLigne, px, py);
    positionCourante.SetPosition(ligne[numLigne - 1].indexDebutLigne + n - 1, numLigne, n, px, py);
}

int32_t CEditeurTexte::NumeroCaractereDansLigne(int32_t x, int32_t y) const {
    int32_t numLigne = NumeroLigne(y);
    if (numLigne < 1 || numLigne > GetNombreDeLignes()) return 0;
    const CLigneTexte& l = ligne[numLigne - 1];
    const int32_t dx = x - l.x;
    if (dx < 0) return 0;
    if (dx > l.largeurEnPixels) return LongueurLigne(numLigne) + 1;
    if (LongueurLigne(numLigne) == 0) return 0;
    return PremierCompteAtteignant(numLigne, dx);
}

bool CEditeurTexte::ToucheAutorisee(const std::string&) { return true; }

bool CEditeurTexte::CommandeEnfoncee() const { return platform::ToucheCommandeEnfoncee(); }

// True means the key is finished with, acted on or refused; false lets ToucheEnfoncee insert it.
// Codes from 32 are text.
bool CEditeurTexte::FiltrageTouche(const std::string& touche) {
    const int c = platform::Asc(touche);
    if (c >= 32) {
        if (CommandeEnfoncee()) return true;
        return !ToucheAutorisee(touche);
    }
    if (!curseur) return true;
    const int32_t p = curseur->positionDansTexte;
    const int32_t L = curseur->numLigne;
    const int32_t n = curseur->numCaractere;
    const int32_t derniere = GetNombreDeLignes();
    switch (c) {
    case kToucheGauche:
        // On a later line, p - 1 is the boundary shared with the line before and would put the
        // caret at that line's end instead of this one's start.
        if (n == 1) PlacerCurseurDansLigne(L, 0);
        else PlacerCurseurDansTexte(p - 1);
        return true;
    case kToucheDroite:
        if (L >= 1 && L <= derniere && n >= LongueurLigne(L) && L < derniere) PlacerCurseurDansLigne(L + 1, 0);
        else PlacerCurseurDansTexte(p + 1);
        return true;
    case kToucheHaut:
        if (L > 1) PlacerCurseurDansLigne(L - 1, NumeroCaractereDansLigne(curseur->x, curseur->y - HauteurLigne()));
        return true;
    case kToucheBas:
        if (L < derniere)
            PlacerCurseurDansLigne(L + 1, NumeroCaractereDansLigne(curseur->x, curseur->y + HauteurLigne()));
        return true;
    case kToucheReturn:
    case kToucheEnter:
        if (validationTexteAvecToucheRetour) {
            ValidationTexte();
            return true;
        }
        return false;
    case kToucheBackspace:
        if (texteSelectionne) {
            SupprimerTexteSelectionne();
        } else {
            const int32_t longueur = platform::Len(texte);
            // Drops character p, the one before the caret. At the start of "cd" in "ab", CR, "cd",
            // p is 3: the CR goes and the caret lands at 2.
            ModificationTexte(platform::Left(texte, p - 1) + platform::Right(texte, longueur - p), L - 1);
            PlacerCurseurDansTexte(p - 1);
        }
        return true;
    default:
        return true;
    }
}

void CEditeurTexte::ToucheEnfoncee(const std::string& touche) {
    if (!actif || !curseur) return;
    if (FiltrageTouche(touche)) return;
    if (texteSelectionne) SupprimerTexteSelectionne();
    const int c = platform::Asc(touche);
    const bool finDeLigne = c == kToucheReturn || c == kToucheEnter;
    const std::string insertion = finDeLigne ? std::string("\r") : touche;
    // Read only now, because removing the selection has just moved the caret.
    const int32_t p = curseur->positionDansTexte;
    const int32_t L = curseur->numLigne;
    ModificationTexte(platform::Left(texte, p) + insertion + platform::Mid(texte, p + 1), L);
    if (finDeLigne) {
        // The start of the line that follows the new line end (its first character is
        // the one after the CR, at p + 2).
        int32_t suivante = L + 1;
        // Place p + 1, right after the new CR, would resolve to the end of the earlier line, so
        // the line is found by its start. The search begins before L in case new wrapping moves
        // the break up.
        for (int32_t i = std::max(1, L - 1); i <= GetNombreDeLignes(); ++i)
            if (ligne[i - 1].indexDebutLigne == p + 2) {
                suivante = i;
                break;
            }
        PlacerCurseurDansLigne(suivante, 0);
    } else {
        PlacerCurseurDansTexte(p + platform::Len(insertion));
    }
}

void CEditeurTexte::SupprimerTexteSelectionne() {
    if (!actif) return;
    const int32_t debut = std::max(0, positionDebutSelection.positionDansTexte);
    const int32_t fin = std::max(debut, positionFinSelection.positionDansTexte);
    // Cleared before the edit, so that a display called back from ModificationTexte finds no
    // selection.
    texteSelectionne = false;
    ModificationTexte(platform::Left(texte, debut) + platform::Mid(texte, fin + 1),
                      std::max(1, positionDebutSelection.numLigne - 1));
    PlacerCurseurDansTexte(debut);
    if (curseur) curseur->Clignoter();
}

std::string CEditeurTexte::TexteSelectionne() const {
    const int32_t debut = std::max(0, positionDebutSelection.positionDansTexte);
    const int32_t fin = std::max(debut, positionFinSelection.positionDansTexte);
    // Uses the same bounds as SupprimerTexteSelectionne, so it returns the characters that one
    // removes. It does not consult texteSelectionne.
    return platform::Mid(texte, debut + 1, fin - debut);
}
