/*
 * Holds one wire outside the schema and moves one of its ends from node to node within
 * rectLimites. The wire is either handed over through InitialisationSegment, which keeps a copy in
 * segmentEdite, or created by Initialisation when there is none yet. ValidationFinDrag and
 * Annulation let go of the wire, and a non-null segmentEdite tells them that there is an edited
 * wire to put back.
 */
#include "editor/CDragTraceSegment.h"

#include <cstdlib>

#include "circuit/CBorneSegment.h"
#include "core/CAssertion.h"
#include "editor/CCanvasSchema.h"
#include "platform/Graphics.h"

CDragTraceSegment::CDragTraceSegment(const CPosition& p, const CPosition& g, CCanvasSchema* canvas,
                                     const std::vector<CPositionPtr>& e)
    : CGestionnaireDragSchema(p, g, canvas) {
    CAssertion::CodeCorrect(e.size() >= 4 && e[0] && e[1] && e[2] && e[3], "0000002");
    // Columns come from the right and left limits, rows from the down and up ones. Right at i =
    // 12, down at j = 9, left at i = 3 and up at j = 2 give a corner (3, 2), 9 wide and 7 high. A
    // size of 0 is accepted.
    const int gauche = e[2]->i;
    const int haut = e[3]->j;
    const int largeur = e[0]->i - gauche;
    const int hauteur = e[1]->j - haut;
    CAssertion::CodeCorrect(largeur >= 0 && hauteur >= 0, "1410052");
    rectLimites = std::make_shared<CRectangle>(gauche, haut, largeur, hauteur);
    CAssertion::ObjetExistant(rectLimites, "0000002");
}

void CDragTraceSegment::InitialisationSegment(CSegmentPtr fil, int fixe, int deplacee) {
    InitialisationSegmentInterne(std::move(fil), fixe, deplacee, true);
}

void CDragTraceSegment::InitialisationSegmentInterne(CSegmentPtr fil, int fixe, int deplacee, bool existant) {
    if (fil == nullptr) {
        annule = true;
        return;
    }
    CAssertion::CodeCorrect((fixe == 1 || fixe == 2) && (deplacee == 1 || deplacee == 2), "0000001");
    // The caller must have taken the wire out of the schema beforehand.
    CAssertion::CodeCorrect(!fil->insere(), "0000001");
    segment = fil;
    numBorneFixe = fixe;
    numBorneDeplacee = deplacee;
    segment->SetEchelle(monCanvas->GetEchelleCourante());
    if (existant) {
        // Built from the two ends before either moves; later changes to segment must not reach
        // this copy.
        segmentEdite = std::make_shared<CSegment>(*segment->GetBorne(1), *segment->GetBorne(2));
        CAssertion::ObjetExistant(segmentEdite, "0000002");
        segmentEdite->SetEchelle(monCanvas->GetEchelleCourante());
    }
}

bool CDragTraceSegment::Initialisation(const CPosition& p, const CPosition& gPointeur) {
    CPosition g(gPointeur);
    if (segment == nullptr) {
        int di = g.i - positionDownDansSchema.i;
        int dj = g.j - positionDownDansSchema.j;
        // A new wire starts along one axis, the longer one: (5, -3) becomes (5, 0). On a tie the
        // vertical wins, so (4, 4) becomes (0, 4).
        if (di != 0 && dj != 0) {
            if (std::abs(di) > std::abs(dj)) dj = 0;
            else di = 0;
        }
        g = CPosition(positionDownDansSchema.i + di, positionDownDansSchema.j + dj);
        // Leaves before any wire is made, so segment stays null.
        if (!rectLimites->ContientLaPosition(g)) return false;
        auto fil = std::make_shared<CSegment>(positionDownDansSchema, g);
        CAssertion::ObjetExistant(fil, "0000002");
        InitialisationSegmentInterne(fil, 1, 2, false);
    }
    positionPrecedente = p;
    positionPrecedenteDansSchema = g;
    origineSchema = *monCanvas->GetOrigine();
    segmentVisible = true;
    monCanvas->RafraichirRectangleElement(segment);
    return true;
}

void CDragTraceSegment::ActionDrag(const CPosition& p, const CPosition& g) {
    if (segment == nullptr) return;
    // A node outside the limits is ignored, and the end stays on the last node accepted.
    if (g.ConfondueAvec(positionPrecedenteDansSchema) || !rectLimites->ContientLaPosition(g)) return;
    // Refreshed once before the move, to clear the old place, and once after it, to show the new
    // one.
    monCanvas->RafraichirRectangleElement(segment);
    segment->DeplacerBorneEn(numBorneDeplacee, g);
    positionPrecedente = p;
    positionPrecedenteDansSchema = g;
    monCanvas->RafraichirRectangleElement(segment);
}

void CDragTraceSegment::ValidationFinDrag(const CPosition&, const CPosition&) {
    segmentVisible = false;
    // The local pointer keeps the wire alive while the drag gives up its own.
    CSegmentPtr fil = segment;
    segment = nullptr;
    if (!monCanvas->InsererSegmentDansSchema(fil) && segmentEdite != nullptr)
        monCanvas->RemiseEnPlaceSegment(segmentEdite);
}

void CDragTraceSegment::Annulation() {
    CGestionnaireDragSchema::Annulation();
    segmentVisible = false;
    if (segment != nullptr) {
        // segmentVisible is already false here, so this repaint leaves the wire out.
        monCanvas->RafraichirRectangleElement(segment);
        segment = nullptr;
    }
    if (segmentEdite != nullptr) monCanvas->RemiseEnPlaceSegment(segmentEdite);
}

void CDragTraceSegment::PeindreSurcouche(platform::Graphics& g) const {
    if (!segmentVisible || segment == nullptr) return;
    g.DrawObject(*segment->GetRep2D(), -origineSchema.i, -origineSchema.j);
}
