/*
 * Fills a label style from the application's font and a size; an alignment of 3 falls back to
 * kCentre.
 */
#include "geometry/CStyleTexte2D.h"

#include "core/App.h"

CStyleTexte2D::CStyleTexte2D(int32_t taille, int32_t alignement_) {
    police = App::Police();
    SetEchelle(taille);
    alignement = (alignement_ < 0 || alignement_ > 2) ? AlignementStyle2D::kCentre : alignement_;
}

void CStyleTexte2D::SetEchelle(int32_t taille) { taillePolice = taille; }
