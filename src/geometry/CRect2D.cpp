/*
 * Turns a corner and a size into the centre position and size that the shape is placed by.
 */
#include "geometry/CRect2D.h"

#include "geometry/CRectangle.h"

CRect2D::CRect2D(double x, double y, double w, double h, platform::Color couleur) {
    Fill = 0;
    Border = 100;
    BorderColor = couleur;
    Width = w;
    Height = h;
    SetX(x + w / 2.0);
    SetY(y + h / 2.0);
}

CRect2D::CRect2D(const CRectangle* r, platform::Color couleur) : CRect2D(r, 1.0, couleur) {}

CRect2D::CRect2D(const CRectangle* r, double k, platform::Color couleur) {
    Fill = 0;
    Border = 100;
    BorderColor = couleur;
    if (!r) return;
    double l = r->largeur(), h = r->hauteur();
    Width = l * k;
    Height = h * k;
    // Half the size is taken as a real, so odd sizes stay exact: gauche 2, largeur 3 and k = 10
    // give Width 30 and X 35.
    SetX((r->gauche() + l / 2.0) * k);
    SetY((r->haut() + h / 2.0) * k);
}
