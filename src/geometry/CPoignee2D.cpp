/*
 * Sets up the small square in one go; the two constructors differ in the type of the coordinates
 * and in how the outline is derived from the fill.
 */
#include "geometry/CPoignee2D.h"

#include "geometry/CPosition.h"

namespace {
// Averages the channel with 255, fraction dropped: 100 gives 177, and 255 stays 255.
int Eclairci(int canal) { return static_cast<int>((canal + 255) / 2.0); }
// Halves the channel, fraction dropped: 101 gives 50.
int Assombri(int canal) { return static_cast<int>(canal / 2.0); }
} // namespace

CPoignee2D::CPoignee2D(const CPosition& p, platform::Color couleur) {
    SetX(p.i);
    SetY(p.j);
    Width = 4;
    Height = 4;
    Fill = 100;
    FillColor = couleur;
    Border = 100;
    BorderColor = platform::RGB(Eclairci(couleur.red), Eclairci(couleur.green), Eclairci(couleur.blue));
}

CPoignee2D::CPoignee2D(double x, double y, platform::Color couleur) {
    SetX(x);
    SetY(y);
    Width = 4;
    Height = 4;
    Fill = 100;
    FillColor = couleur;
    Border = 100;
    BorderColor = platform::RGB(Assombri(couleur.red), Assombri(couleur.green), Assombri(couleur.blue));
}
