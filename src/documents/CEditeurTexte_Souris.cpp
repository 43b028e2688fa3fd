// The text editor's mouse selection, Edit commands and text picture.
#include <algorithm>

#include "documents/CCurseurTexte.h"
#include "documents/CEditeurTexte.h"
#include "documents/CIAfficheurTexte.h"
#include "platform/Beep.h"
#include "platform/Clipboard.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Texte.h"

namespace {

// CR LF, LF and CR each count as one line end.
int32_t LongueurAvecFinsDeLigneCR(const std::string& s) {
    // Counts code points rather than bytes: "a", CR, LF, "b" gives 3. Coller adds the result to an
    // offset in the text, so a line end must count here as the single character it becomes there.
    int32_t n = 0;
    std::vector<char32_t> c = platform::CodePoints(s);
    for (size_t i = 0; i < c.size(); ++i) {
        if (c[i] == U'\r' && i + 1 < c.size() && c[i + 1] == U'\n') ++i;
        ++n;
    }
    return n;
}

} // namespace

bool CEditeurTexte::DansLeCadre(int32_t x, int32_t y) const {
    return x >= 0 && x < largeurCadre && y >= 0 && y < hauteurCadre;
}

void CEditeurTexte::NotifierImage() {
    // Cleared before the display is told, so that a display that redraws at once does not meet the
    // early return in DessinerImageTexte.
    imageDessinee = false;
    if (afficheur) afficheur->ImageTexteModifiee();
}

// The selection's ends in text order, from the fixed end and the moving one.
void CEditeurTexte::BornesSelection() {
    positionDebutSelection.CopierPosition(positionMouseDown);
    positionFinSelection.CopierPosition(positionCourante);
    if (positionFinSelection.EstPlaceeAvant(positionDebutSelection))
        positionDebutSelection.PermuterAvec(positionFinSelection);
    texteSelectionne = !positionDebutSelection.IdentiqueA(positionFinSelection);
}

bool CEditeurTexte::EvtMouseDown(int32_t x, int32_t y) {
    if (!actif) return false;
    MajPositionCourante(x, y);
    if (texteSelectionne) {
        texteSelectionne = false;
        NotifierImage();
    }
    if (curseur) {
        // The caret stays still while the button is down; EvtMouseUp sets it blinking again if no
        // selection was made.
        curseur->Arreter();
        curseur->SetPosition(positionCourante);
    }
    // Two copies with different uses: positionPrecedente filters out drags that stay on one
    // character and serves for a release outside the frame, while positionMouseDown stays put as
    // the fixed end of the selection.
    positionPrecedente.CopierPosition(positionCourante);
    positionMouseDown.CopierPosition(positionCourante);
    return true;
}

void CEditeurTexte::EvtMouseDrag(int32_t x, int32_t y) {
    if (!actif || !DansLeCadre(x, y)) return;
    MajPositionCourante(x, y);
    if (positionCourante.IdentiqueA(positionPrecedente)) return;
    BornesSelection();
    NotifierImage();
    positionPrecedente.CopierPosition(positionCourante);
}

void CEditeurTexte::EvtMouseUp(int32_t x, int32_t y) {
    if (!actif) return;
    if (DansLeCadre(x, y)) MajPositionCourante(x, y);
    else positionCourante.CopierPosition(positionPrecedente);
    BornesSelection();
    if (!texteSelectionne && curseur) curseur->Clignoter();
    NotifierImage();
}

void CEditeurTexte::ToutSelectionner() {
    if (!actif) return;
    positionDebutSelection = PositionCaractere(0);
    positionFinSelection = PositionCaractere(platform::Len(texte));
    texteSelectionne = true;
    if (curseur) curseur->Arreter();
    NotifierImage();
}

void CEditeurTexte::Clear() {
    if (actif && texteSelectionne) SupprimerTexteSelectionne();
}

// The clipboard gets the platform's line ends, as GetTexte gives them.
void CEditeurTexte::Copier() {
    if (!actif || !texteSelectionne) return;
    platform::SetClipboardText(platform::ReplaceAllExact(TexteSelectionne(), "\r", platform::EndOfLine));
}

void CEditeurTexte::Couper() {
    if (!actif || !texteSelectionne) return;
    // Taken before the deletion, after which the selected text can no longer be read.
    std::string pris = TexteSelectionne();
    SupprimerTexteSelectionne();
    platform::SetClipboardText(platform::ReplaceAllExact(pris, "\r", platform::EndOfLine));
}

// The clipboard's text is untrusted: a text too long to edit is refused with a beep
// and nothing changes. Its line ends (CR, LF or CR LF) each become one CR.
void CEditeurTexte::Coller() {
    if (!actif) return;
    const std::string colle = platform::ClipboardText();
    const int32_t longueurCollee = LongueurAvecFinsDeLigneCR(colle);
    // A UTF-8 code point takes at most 4 bytes and a CR LF pair counts as one, so a text within
    // the limit never fails the byte test. The product is computed in 64 bits.
    if (static_cast<int64_t>(colle.size()) > 4LL * kLongueurMaxCollage || longueurCollee > kLongueurMaxCollage) {
        platform::Beep();
        return;
    }
    int32_t p;
    int32_t L;
    std::string base = texte;
    if (texteSelectionne) {
        // The ends are clamped so that 0 <= debut <= fin, which keeps the cuts below in order.
        const int32_t debut = std::max(0, positionDebutSelection.positionDansTexte);
        const int32_t fin = std::max(debut, positionFinSelection.positionDansTexte);
        // Mid counts from 1, hence the + 1: with "abcdefg" and offsets 2 to 5, Left gives "ab" and
        // Mid from 6 gives "fg", so "cde" goes.
        base = platform::Left(texte, debut) + platform::Mid(texte, fin + 1);
        texteSelectionne = false;
        p = debut;
        L = positionDebutSelection.numLigne;
    } else {
        p = curseur ? curseur->positionDansTexte : platform::Len(texte);
        L = curseur ? curseur->numLigne : 1;
    }
    // Removing the selection and inserting the paste form one change, so an override of
    // ModificationTexte sees a single call with the final text.
    ModificationTexte(platform::Left(base, p) + colle + platform::Mid(base, p + 1), L);
    if (afficheur) afficheur->ImageTexteModifiee();
    // The caret lands after the pasted text, counted with one character per line end: a paste of
    // length 3 at offset 4 puts it at 7.
    PlacerCurseurDansTexte(p + longueurCollee);
    if (curseur) curseur->Clignoter();
}

void CEditeurTexte::DessinerImageTexte() {
    // The picture is redrawn only when marked stale. The flag is set again at the very end, so a
    // return for want of a drawing surface leaves the picture to be drawn next time.
    if (imageDessinee || !texteCadre || !imageTexte) return;
    platform::Graphics* g = imageTexte->Graphics();
    if (!g) return;
    const int W = imageTexte->Width();
    const int H = imageTexte->Height();
    const int h = HauteurLigne();
    if (formatTexte.transparent) {
        g->ClearRect(0, 0, W, H);
    } else {
        g->ForeColor = formatTexte.couleurFond;
        g->FillRect(0, 0, W, H);
    }
    const CPositionCaractere& S = positionDebutSelection;
    const CPositionCaractere& E = positionFinSelection;
    // The highlight is painted after the background and before the lines, so the text stays
    // readable on top of it.
    if (texteSelectionne && !S.IdentiqueA(E)) {
        g->ForeColor = couleurSelection;
        if (S.numLigne == E.numLigne) {
            g->FillRect(S.x, S.y, E.x - S.x, h);
        } else {
            g->FillRect(S.x, S.y, W - S.x, h);
            g->FillRect(0, S.y + h, W, h * (E.numLigne - S.numLigne - 1));
            // A selection that ends at the start of a line shows nothing of it.
            if (E.numCaractere > 0) g->FillRect(0, E.y, E.x, h);
        }
    }
    DessinerLignes(*imageTexte);
    if (imageEncadree) {
        g->ForeColor = platform::RGB(0x2F, 0x55, 0x7C);
        g->DrawRect(0, 0, W - 1, H - 1);
        g->ForeColor = platform::RGB(0x6F, 0x95, 0xBC);
        g->DrawRect(1, 1, W - 3, H - 3);
    }
    imageDessinee = true;
}
