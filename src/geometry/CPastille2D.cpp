/*
 * Places and sizes the dot from a node and a grid step, and moves it to another step without
 * needing the node again.
 */
#include "geometry/CPastille2D.h"

#include "geometry/CPosition.h"
#include "geometry/ModuleGeometrie.h"

CPastille2D::CPastille2D(const CPosition& noeud, int32_t pas, platform::Color couleur) {
    SetX(ModuleGeometrie::Entier32(int64_t(noeud.i) * pas + 1));
    SetY(ModuleGeometrie::Entier32(int64_t(noeud.j) * pas + 1));
    Width = pas * 0.5;
    Height = Width;
    Fill = 100;
    FillColor = couleur;
}

void CPastille2D::ChangementEchelle(int32_t ancienPas, int32_t nouveauPas) {
    if (ancienPas == 0) return;
    // The one-pixel offset is not scaled, so it comes off first: 31 at step 10 becomes 30 / 10 *
    // 20 + 1 = 61 at step 20.
    SetX((X() - 1) / ancienPas * nouveauPas + 1);
    SetY((Y() - 1) / ancienPas * nouveauPas + 1);
    Width = nouveauPas * 0.5;
    Height = Width;
}
