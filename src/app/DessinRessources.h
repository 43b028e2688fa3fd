#pragma once
// The colours and drawing steps that the program's pictures and cursors are made of.
// Every picture is drawn in its own small grid of units (32 x 32 for a symbol);
// strokes are given in those units.
#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <initializer_list>

namespace DessinRessources {

using P = QPointF;

// Colours. Transparent pictures lose their pure white, so what must show white
// in them is drawn in kBlanc.
inline const QColor kEncre(25, 25, 35);
inline const QColor kBlanc(250, 250, 250);
inline const QColor kBleu(30, 80, 170);
inline const QColor kBleuClair(205, 225, 250);
inline const QColor kRouge(200, 45, 40);
inline const QColor kVert(40, 150, 60);
inline const QColor kGris(110, 110, 120);
inline const QColor kTraitSymbole = kEncre;
constexpr double kEpaisseurSymbole = 1.8;

// Drawing steps shared by the pictures and the cursors.
void Plume(QPainter& p, const QColor& c, double l = kEpaisseurSymbole);

void Remplir(QPainter& p, const QColor& contour, const QColor& fond, double l = 1.2);

void Trait(QPainter& p, P a, P b);

void Ligne(QPainter& p, std::initializer_list<P> points);

void Cercle(QPainter& p, P c, double r);

// A disc in the pen's colour.
void Disque(QPainter& p, P c, double r);

// The head of an arrow whose tip is at b, pointing along (ux, uy), filled in the pen's colour.
void Pointe(QPainter& p, P b, double ux, double uy, double tete);

// A straight arrow from a to b, its head at b.
void Fleche(QPainter& p, P a, P b, double tete);

// A circular arrow around c: from the angle debut (degrees, counter-clockwise from
// the x axis) over etendue degrees (negative: clockwise), its head at the end.
void ArcFleche(QPainter& p, P c, double r, double debut, double etendue, double tete);

void Plus(QPainter& p, P c, double d);

void Moins(QPainter& p, P c, double d);

void Croix(QPainter& p, P c, double d);

// A text centred in r, at the pixel size taille.
// A text centred in r, its size taille in pixels, in the style given.
enum StyleTexte { kDroit = 0, kGras = 1, kItalique = 2, kSerif = 4 };
void Texte(QPainter& p, const QRectF& r, const QString& t, double taille, const QColor& c, int style = kGras);

// The zigzag of the US resistor inside r, along its length.
void ZigZag(QPainter& p, const QRectF& r, bool horizontal);

// Three half-turns of a coil from x0 to x1 on the line y, bulging upwards by h.
void Bobine(QPainter& p, double x0, double x1, double y, double h);

// The wires of a horizontal dipole on the line y: from the edge to a and from b to the other edge.
void Fils(QPainter& p, double y, double a, double b, double largeur = 32);

// Axes of a small plot, origin at o, lengths lx and ly.
void Axes(QPainter& p, P o, double lx, double ly, const QColor& c, double l = 1.2);

// A pencil whose tip is at t, lying along the angle a (degrees, counter-clockwise).
void Crayon(QPainter& p, P t, double longueur, double epaisseur, double a);

// An eraser centred at c, turned by a degrees: a blue sleeve and a pink rubber.
void Gomme(QPainter& p, P c, double longueur, double hauteur, double a);

// A magnifying glass with a plus or a minus in its lens.
void Loupe(QPainter& p, bool plus);

// A mouse pointer whose tip is at (x, y), of height h.
void Pointeur(QPainter& p, double x, double y, double h);

// A selection frame r, drawn in blue with the line style, and a mouse pointer whose tip
// is at (x, y), of height h, as the selection tools show them.
void SelectionEtPointeur(QPainter& p, Qt::PenStyle style, const QRectF& r, double x, double y, double h);

// A page with its top right corner folded.
void Page(QPainter& p, const QRectF& r);

// A rounded button face, lit from above, pressed when fonce.
void FaceBouton(QPainter& p, const QRectF& r, bool fonce);

} // namespace DessinRessources
