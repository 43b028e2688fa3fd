/*
 * Follows the drag in two coordinate systems: pixel steps move the picture held by animateur,
 * while the grid nodes of the press and the release decide the final place. Initialisation takes
 * the group out of the schema, ActionDrag shifts only the picture, and ValidationFinDrag or
 * Annulation puts the group back. elementsExtraits is true between the two, so that the group is
 * reinserted once.
 */
#include "editor/CDragDeplacement.h"

#include "circuit/CGroupe.h"
#include "circuit/CSchema.h"
#include "core/CAssertion.h"
#include "editor/CCanvasSchema.h"
#include "platform/Beep.h"

CDragDeplacement::CDragDeplacement(const CPosition& p, const CPosition& g, CCanvasSchema* canvas,
                                   std::shared_ptr<CSchema> s)
    : CGestionnaireDragSchema(p, g, canvas), schema(std::move(s)) {}

CDragDeplacement::~CDragDeplacement() = default;

bool CDragDeplacement::Initialisation(const CPosition& p, const CPosition&) {
    elementsDeplaces = schema->ElementsSelectionnes();
    // Asked before the extraction, while the elements still stand in the schema.
    conformes = monCanvas->ElementsConformesEnPlace(*elementsDeplaces);
    schema->ExtractionGroupe(elementsDeplaces.get());
    elementsExtraits = true;
    animateur = std::make_unique<CAnimateur2D>();
    auto dessin = elementsDeplaces->Representation2D();
    auto cadre = elementsDeplaces->GetCadre(true);
    if (cadre) {
        const int s = schema->GetPasGrille();
        cadre->NouvelleEchelle(s);
        // With a grid step of 10 the margin is 10 / 2 + 2 = 7.
        cadre->Gonfler(s / 2 + 2);
    }
    auto o = monCanvas->GetOrigine();
    animateur->Initialisation(dessin, cadre, -o->i, -o->j, monCanvas);
    // The canvas no longer shows the extracted elements in its picture.
    monCanvas->Refresh(true);
    positionPrecedente = p;
    return true;
}

void CDragDeplacement::ActionDrag(const CPosition& p, const CPosition&) {
    const int di = p.i - positionPrecedente.i;
    const int dj = p.j - positionPrecedente.j;
    if (di == 0 && dj == 0) return;
    // The animator takes steps, not positions: pointer columns 100, 103, 105 give 3 and then 2,
    // hence the update of positionPrecedente.
    animateur->DeplacerObjetDe(di, dj);
    positionPrecedente = p;
}

void CDragDeplacement::ValidationFinDrag(const CPosition&, const CPosition& g) {
    if (animateur) animateur->Reset();
    if (elementsExtraits) {
        CPosition d(g.i - positionDownDansSchema.i, g.j - positionDownDansSchema.j);
        elementsDeplaces->DeplacerDe(d);
        if (!schema->InsertionGroupeSansCinquiemeBout(elementsDeplaces.get())) {
            // The group was moved before the attempt, so the move is undone first. From node (4,
            // 5) to (7, 5), d is (3, 0) and this applies (-3, 0).
            elementsDeplaces->DeplacerDe(CPosition(-d.i, -d.j));
            // Back where they stood, which nothing else took meanwhile, whatever the rules
            // that a file of an older build may have let them fail there.
            CAssertion::CodeCorrect(schema->RemiseEnPlaceGroupe(elementsDeplaces.get()), "19100525");
            // Such elements can only leave for a place where they may stand.
            if (!conformes) platform::Beep();
        }
        elementsExtraits = false;
        monCanvas->ListeApresReinsertion();
    }
    monCanvas->Refresh(true);
}

void CDragDeplacement::Annulation() {
    if (animateur) animateur->Reset();
    annule = true;
    // False when the drag is cancelled before it took hold. The group's own coordinates have not
    // changed during the drag, so no move back is needed.
    if (elementsExtraits) {
        CAssertion::CodeCorrect(schema->RemiseEnPlaceGroupe(elementsDeplaces.get()), "19100526");
        elementsExtraits = false;
        monCanvas->ListeApresReinsertion();
        monCanvas->Refresh(true);
    }
}
