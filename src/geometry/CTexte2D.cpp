/*
 * Copies font, size and colour into a text shape, measuring the text only when its alignment needs
 * a shift.
 */
#include "geometry/CTexte2D.h"

#include "geometry/CStyleTexte2D.h"
#include "geometry/MesureTexte.h"

CTexte2D::CTexte2D(const std::string& texte, const std::string& police, int32_t taille, platform::Color couleur) {
    Text = texte;
    TextFont = police;
    TextSize = taille;
    FillColor = couleur;
}

CTexte2D::CTexte2D(const std::string& texte, CStyleTexte2D& style, platform::Color couleur) {
    Text = texte;
    TextFont = style.police;
    TextSize = style.taillePolice;
    FillColor = couleur;
    // A centred text leaves largeurTexte as it was.
    if (style.alignement == AlignementStyle2D::kCentre) return;

    MesureTexte mesure(style.police);
    mesure.SetTaille(style.taillePolice);
    int32_t w = mesure.Largeur(texte);
    style.largeurTexte = w;
    // A width of 41 shifts X by 20 for kDebut, by -20 for kFin.
    int32_t h = w / 2;
    if (style.alignement == AlignementStyle2D::kFin) h = -h;
    SetX(h);
}
