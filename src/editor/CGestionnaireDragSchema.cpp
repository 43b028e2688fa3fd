/*
 * Runs a drag as fixed steps around overridable hooks, steered by two flags: `initialise` opens
 * the way to ActionDrag, `annule` closes it for good.
 */
#include "editor/CGestionnaireDragSchema.h"

#include "core/CAssertion.h"
#include "editor/CCanvasSchema.h"
#include "platform/Beep.h"

CGestionnaireDragSchema::CGestionnaireDragSchema(const CPosition& p, const CPosition& g, CCanvasSchema* canvas)
    : positionDown(p), positionPrecedente(p), monCanvas(canvas), positionDownDansSchema(g),
      positionPrecedenteDansSchema(g) {
    CAssertion::CodeCorrect(canvas != nullptr, "0000001");
}

CGestionnaireDragSchema::~CGestionnaireDragSchema() = default;

void CGestionnaireDragSchema::EffectuerDrag(const CPosition& p, const CPosition& g) {
    if (annule) return;
    if (p.i < 0 || p.i >= monCanvas->width() || p.j < 0 || p.j >= monCanvas->height()) {
        // Only marks the drag; the Annulation hook runs at the release.
        annule = true;
        platform::Beep();
        return;
    }
    if (!initialise) {
        // An Initialisation that returns false is tried again on a later move off the pressed
        // node.
        if (!g.ConfondueAvec(positionDownDansSchema)) initialise = Initialisation(p, g);
        return;
    }
    ActionDrag(p, g);
}

void CGestionnaireDragSchema::TerminaisonDrag(const CPosition& p, const CPosition& g) {
    // Also reached by a plain click, so an Annulation override must cope with Initialisation never
    // having succeeded.
    if (!initialise || annule) {
        Annulation();
        return;
    }
    ActionDrag(p, g);
    // Tested again because ActionDrag may itself have cancelled.
    if (annule) Annulation();
    else ValidationFinDrag(p, g);
}

bool CGestionnaireDragSchema::Initialisation(const CPosition&, const CPosition&) { return true; }
void CGestionnaireDragSchema::ActionDrag(const CPosition&, const CPosition&) {}
void CGestionnaireDragSchema::Annulation() { annule = true; }
void CGestionnaireDragSchema::ValidationFinDrag(const CPosition&, const CPosition&) {}
