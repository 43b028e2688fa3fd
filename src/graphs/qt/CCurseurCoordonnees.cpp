/*
 * Runs the coordinates label that follows the mouse over a graph, and the copies pinned by clicks.
 * Activer creates the moving label, and its presence is what the other methods test before acting.
 * Deplacement and Sortie keep curseurDansGraphe in step with the mouse; that flag decides whether
 * the label is drawn and whether a click can pin it. Moves ask the canvas to repaint only the
 * areas touched, and Dessiner then draws from the current state.
 */
#include "graphs/qt/CCurseurCoordonnees.h"

#include <algorithm>
#include <string>

#include "core/CAssertion.h"
#include "geometry/CPoint.h"
#include "geometry/CPosition.h"
#include "geometry/CRectangle.h"
#include "graphs/CCarteObstacles.h"
#include "graphs/CEtiquetteCoordonnees.h"
#include "graphs/CGrapheur.h"
#include "graphs/qt/CCanvasSelecteurRectangle.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace {

void Repeindre(CCanvasSelecteurRectangle& canvas, const CRectangle& r) {
    canvas.update(r.gauche(), r.haut(), r.largeur() + 1, r.hauteur() + 1);
}

} // namespace

void CCurseurCoordonnees::Activer() {
    etiquetteCurseur = std::make_shared<CEtiquetteCoordonnees>();
    CAssertion::ObjetExistant(etiquetteCurseur, "0000002");
}

bool CCurseurCoordonnees::Desactiver() {
    // The moving label is on the picture when the last move left the mouse over the
    // plot area; like the pinned labels, it must be painted over once it is dropped.
    const bool repeindre = !etiquetteCoordonnee.empty() || (etiquetteCurseur && curseurDansGraphe);
    etiquetteCurseur.reset();
    curseurDansGraphe = false;
    etiquetteCoordonnee.clear();
    return repeindre;
}

void CCurseurCoordonnees::Deplacement(CCanvasSelecteurRectangle& canvas, const CGrapheur* grapheur, bool actif,
                                      int32_t x, int32_t y) {
    const int w = canvas.width(), h = canvas.height();
    // The plot area, where the pointer reads a point of the plotted range (the axes
    // run on a little beyond their limits: there it reads none).
    const bool dedans = actif && x > 36 && x < w - 36 && y > 20 && y < h - 20 && grapheur != nullptr &&
                        grapheur->PixelDansLesLimites(CPosition(x, y));
    // The label stands in for the pointer inside the plot area. On a 400 by 300 canvas the margins
    // alone allow x from 37 to 363 and y from 21 to 279.
    if (dedans) canvas.setCursor(Qt::BlankCursor);
    else canvas.unsetCursor();
    if (!actif || !etiquetteCurseur) {
        curseurDansGraphe = dedans;
        return;
    }
    // Outside the plotted range the label shows no point: it goes where it was drawn
    // and keeps its last coordinates, drawn no more.
    if (!dedans) {
        Sortie(canvas);
        return;
    }
    // Taken before MiseAJour moves the label, so that the place it leaves is repainted too. When
    // the label was not showing there is no old place to erase.
    auto avant = curseurDansGraphe ? etiquetteCurseur->GetRectangle() : nullptr;
    curseurDansGraphe = true;
    MiseAJour(grapheur, x, y);
    auto apres = etiquetteCurseur->GetRectangle();
    if (avant && apres) Repeindre(canvas, *avant->UnionAvecRectangle(*apres));
    else if (apres) Repeindre(canvas, *apres);
}

void CCurseurCoordonnees::Sortie(CCanvasSelecteurRectangle& canvas) {
    const bool montree = curseurDansGraphe && etiquetteCurseur;
    // Lowered before the repaint is asked for, so that the coming paint leaves the label out.
    curseurDansGraphe = false;
    if (montree)
        if (auto r = etiquetteCurseur->GetRectangle()) Repeindre(canvas, *r);
}

void CCurseurCoordonnees::MiseAJour(const CGrapheur* g, int32_t x, int32_t y) {
    if (!etiquetteCurseur || g == nullptr) return;
    const CPosition position(x, y);
    const std::string texte = g->TexteCoordonneesDuPixelDansImage(position);
    auto point = g->PixelImageToPointGraphe(position);
    const auto coupure = texte.find('\n');
    // The text is split at its first line feed, and a carriage return before it is dropped:
    // "a\r\nb" gives "a" and "b". Without a line feed the whole text is the first line and the
    // second stays empty.
    std::string l1 = texte.substr(0, coupure), l2 = coupure == std::string::npos ? "" : texte.substr(coupure + 1);
    if (!l1.empty() && l1.back() == '\r') l1.pop_back();
    etiquetteCurseur->SetCoordonnees(point ? point->x : 0, point ? point->y : 0, x, y, l1, l2);
    // Comes last, since it shifts the label from the position SetCoordonnees has just set.
    PlacerHorsDesObstacles(*g, *etiquetteCurseur);
}

void CCurseurCoordonnees::PlacerHorsDesObstacles(const CGrapheur& g, CEtiquetteCoordonnees& etiquette) {
    auto carte = g.CarteDesObstacles();
    // Without an obstacle map or a picture the label stays where it was placed.
    if (!carte || !g.imageGraphe) return;
    etiquette.PlacerHorsDe(*carte, CRectangle(0, 0, g.imageGraphe->Width() - 1, g.imageGraphe->Height() - 1));
}

std::shared_ptr<CEtiquetteCoordonnees> CCurseurCoordonnees::EpingleeContenantLaPosition(int32_t x, int32_t y) const {
    // Goes from the oldest pinned label to the newest, so the oldest wins where they overlap.
    for (const auto& e : etiquetteCoordonnee)
        if (auto r = e->GetRectangle(); r && r->ContientLaPosition(x, y)) return e;
    return nullptr;
}

void CCurseurCoordonnees::Clic(CCanvasSelecteurRectangle& canvas, bool actif, int32_t x, int32_t y) {
    if (!actif || !etiquetteCurseur) return;
    // Pinned labels are tested first, so a click on one removes it even when the mouse is off the
    // plot area.
    if (auto e = EpingleeContenantLaPosition(x, y)) {
        std::erase(etiquetteCoordonnee, e);
        // The local pointer keeps the label alive after its removal from the list, so its
        // rectangle can still be read.
        if (auto r = e->GetRectangle()) Repeindre(canvas, *r);
    } else if (!curseurDansGraphe) {
        // Off the plot area the moving label shows no point: there is nothing to pin.
    } else if (auto copie = std::dynamic_pointer_cast<CEtiquetteCoordonnees>(etiquetteCurseur->Clone())) {
        // The pinned label is a clone, as the moving one goes on changing. No repaint is needed:
        // the moving label already shows at that spot.
        etiquetteCoordonnee.push_back(copie);
    }
}

void CCurseurCoordonnees::Dessiner(platform::Graphics& g, bool actif) const {
    if (!etiquetteCurseur || !actif) return;
    if (curseurDansGraphe && etiquetteCurseur->etiq2D) g.DrawObject(*etiquetteCurseur->etiq2D, 0, 0);
    // Drawn after the moving label, so pinned ones lie over it.
    for (const auto& e : etiquetteCoordonnee)
        if (e->etiq2D) g.DrawObject(*e->etiq2D, 0, 0);
}

platform::Group2DPtr CCurseurCoordonnees::Rep2DEpinglees(bool actif, int x0, int y0) const {
    if (!actif || etiquetteCoordonnee.empty()) return nullptr;
    auto groupe = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(groupe, "0000002");
    for (const auto& e : etiquetteCoordonnee) {
        auto copie = std::dynamic_pointer_cast<CEtiquetteCoordonnees>(e->Clone());
        if (!copie || !copie->etiq2D) continue;
        // The shift is applied to the clones, not to the pinned labels: with x0 at 40, a shape at
        // x 150 goes into the group at 110.
        copie->etiq2D->SetX(copie->etiq2D->X() - x0);
        copie->etiq2D->SetY(copie->etiq2D->Y() - y0);
        groupe->Append(copie->etiq2D);
    }
    return groupe;
}
