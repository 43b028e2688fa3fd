/*
 * Stretches a rectangle from the pressed point to the pointer and has the canvas select its
 * contents at each step. The steps never draw the outline themselves: they refresh areas of the
 * canvas, and PeindreSurcouche draws it while outlineVisible is true.
 */
#include "editor/CDragSelectionSchema.h"

#include "editor/CCanvasSchema.h"
#include "geometry/CRect2D.h"
#include "platform/Graphics.h"

namespace {
constexpr platform::Color kGrisBande(0x7E, 0x7E, 0x7E);
}

bool CDragSelectionSchema::Initialisation(const CPosition& p, const CPosition&) {
    rectDrag = std::make_shared<CRectangleDrag>(&positionDown, &p);
    outlineVisible = true;
    CRectangle r(*rectDrag);
    r.Gonfler(1);
    monCanvas->RafraichirRectangle(r);
    return true;
}

void CDragSelectionSchema::ActionDrag(const CPosition& p, const CPosition& g) {
    if (p.ConfondueAvec(positionPrecedente)) return;
    // Copied before the corner moves, so that the final refresh covers both outlines. When the
    // band shrinks from 50 to 30 wide, the strip given up is repainted too.
    auto ancien = rectDrag->Clone();
    rectDrag->Gonfler(1);
    outlineVisible = false;
    monCanvas->RafraichirRectangle(*rectDrag);
    // Takes back the refresh margin, so that the selection uses the exact band.
    rectDrag->Gonfler(-1);
    rectDrag->AjustementRectangle();
    rectDrag->DeplacementCoinMobileEn(p);
    monCanvas->SelectionnerElementsDansRectangleDrag(*rectDrag->Clone());
    auto u = rectDrag->UnionAvecRectangle(*ancien);
    u->Gonfler(2);
    outlineVisible = true;
    monCanvas->RafraichirRectangle(*u);
    positionPrecedente = p;
    positionPrecedenteDansSchema = g;
}

void CDragSelectionSchema::ValidationFinDrag(const CPosition&, const CPosition&) {
    outlineVisible = false;
    monCanvas->Refresh(true);
}

void CDragSelectionSchema::Annulation() {
    CGestionnaireDragSchema::Annulation();
    outlineVisible = false;
    // There is no rectangle yet if the drag is cancelled before Initialisation.
    if (rectDrag) {
        CRectangle r(*rectDrag);
        r.Gonfler(1);
        monCanvas->RafraichirRectangle(r);
    }
}

void CDragSelectionSchema::PeindreSurcouche(platform::Graphics& g) const {
    if (!outlineVisible || !rectDrag) return;
    CRect2D contour(rectDrag.get(), kGrisBande);
    g.DrawObject(contour, 0, 0);
}
