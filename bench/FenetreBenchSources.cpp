// The meshes of the window benchmark with several sources: the 3 x 4 grid with shunts
// read by two voltmeters in DC, with a second voltage source (and its ground) drawn as
// the first is, over the first row's other end; and with a current source too, in place
// of a resistor of the second row, between two nodes.
#include <cstdio>
#include <memory>
#include <string>

#include "FenetreBench.h"
#include "GrilleCarree.h"
#include "circuit/CBloc.h"
#include "circuit/CSchema.h"
#include "geometry/CAngle.h"
#include "geometry/CPosition.h"
#include "geometry/CRectangle.h"

namespace fenetre_bench {

// The elements that lie inside the rectangle (x from gauche to droit, y from haut to
// bas), wires lying along its bottom edge aside, drawn again dx points to the right:
// blocks of the same class and angle, whose frame stands where theirs does, moved.
void CopierDecale(CSchema& s, int gauche, int haut, int droit, int bas, int dx) {
    const auto groupe = s.ElementsInterieursAuRectangle(CRectangle(gauche, haut, droit - gauche, bas - haut));
    for (int n = 1; const auto e = groupe->ElementNumero(n); ++n) {
        const auto r = e->GetCadre(false);
        if (e->GetClassID() == "CSegment") {
            if (r->haut() != bas || r->bas() != bas)
                grille_carree::Fil(s, r->gauche() + dx, r->haut(), r->droit() + dx, r->bas());
            continue;
        }
        const auto modele = std::dynamic_pointer_cast<CBloc>(e);
        auto bloc = std::dynamic_pointer_cast<CBloc>(s.NouvelElementSchema(e->GetClassID()));
        if (!modele || !bloc) continue;
        bloc->InitialisationLitterauxParDefaut(s);
        CAngle angle = modele->GetPositionAngulaire();
        bloc->Rotation(angle);
        const auto ici = bloc->GetCadre(false);
        bloc->DeplacerDe(CPosition(r->gauche() + dx - ici->gauche(), r->haut() - ici->haut()));
        if (!s.InsertionElement(bloc)) std::fprintf(stderr, "%s not placed\n", e->GetClassID().c_str());
    }
}

void CasSources(std::vector<Cas>& cas) {
    Cas deux;
    deux.nom = "grid34-shunts-two-voltmeters two-sources";
    deux.fichier = "grid34-shunts-two-voltmeters.zqn";
    deux.poles = [](CSchema& s) { CopierDecale(s, 0, -6, 20, 9, 60); };
    cas.push_back(deux);
    Cas courant = deux;
    courant.nom = "grid34-shunts-two-voltmeters two-sources current-source";
    courant.poles = [](CSchema& s) {
        CopierDecale(s, 0, -6, 20, 9, 60);
        const auto r8 = s.ElementsInterieursAuRectangle(CRectangle(16, 18, 8, 5));
        for (int n = 1; const auto e = r8->ElementNumero(n); ++n)
            if (e->GetClassID() == "CResistance") s.ExtractionElement(e);
        grille_carree::Placer(s, "CSourceCourant", 20, 21);
    };
    cas.push_back(courant);
}

} // namespace fenetre_bench
