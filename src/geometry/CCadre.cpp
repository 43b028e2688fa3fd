/*
 * Computes with axis-aligned frames whose y grows downwards: moving, inflating, scaling,
 * containment, intersection and union. Only left, top, width and height are stored; the right and
 * bottom edges are derived from them. Operations that give a frame or a corner return a new object
 * and leave this one unchanged, while the moving and sizing ones work in place.
 */
#include "geometry/CCadre.h"

#include <algorithm>
#include <cmath>

#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "geometry/CPoint.h"

CCadre::CCadre(double gauche, double haut, double largeur, double hauteur)
    : pGauche(gauche), pHaut(haut), pLargeur(std::fabs(largeur)), pHauteur(std::fabs(hauteur)) {}

CCadre::CCadre(CObjectStream* stream) {
    // The qualified name calls this class's own version; virtual dispatch would not reach a
    // derived class from a constructor anyway.
    if (stream) CCadre::ReadData(*stream);
}

CCadre::CCadre(const CPoint& p1, const CPoint& p2)
    : pGauche(std::min(p1.x, p2.x)), pHaut(std::min(p1.y, p2.y)),
      pLargeur(std::fabs(p2.x - p1.x)), pHauteur(std::fabs(p2.y - p1.y)) {}

void CCadre::SetLargeur(double v) { pLargeur = std::fabs(v); }
void CCadre::SetHauteur(double v) { pHauteur = std::fabs(v); }

void CCadre::DeplacerDe(const CPoint& p) { DeplacerDe(p.x, p.y); }

void CCadre::DeplacerDe(double dx, double dy) { pGauche += dx; pHaut += dy; }

void CCadre::Gonfler(double d) {
    if (d < 0) {
        // Limits the shrink to half the smaller size, so that neither size turns negative. A 10 by
        // 4 frame with d = -3 has m = 4, below 6, so d becomes -2 and the result is 6 by 0.
        double m = std::min(pLargeur, pHauteur);
        if (m < -2.0 * d) d = -m / 2.0;
    }
    pLargeur += 2.0 * d;
    pHauteur += 2.0 * d;
    // Each size changed by 2d, so moving the left and top edges by d keeps the centre in place.
    pHaut -= d;
    pGauche -= d;
}

// Scales about the origin of the coordinates, not the frame's own corner: a frame at 10 scaled by
// 2 moves to 20.
void CCadre::NouvelleEchelle(double k) {
    pGauche *= k; pHaut *= k; pLargeur *= k; pHauteur *= k;
}

namespace {
std::shared_ptr<CPoint> Coin(double x, double y) {
    auto p = std::make_shared<CPoint>(x, y);
    CAssertion::ObjetExistant(p, CodeAssertion::kCreation);
    return p;
}
std::shared_ptr<CCadre> NouveauCadre(double g, double h, double l, double t) {
    auto c = std::make_shared<CCadre>(g, h, l, t);
    CAssertion::ObjetExistant(c, CodeAssertion::kCreation);
    return c;
}
} // namespace

std::shared_ptr<CPoint> CCadre::CoinSuperieurGauche() const { return Coin(gauche(), haut()); }
std::shared_ptr<CPoint> CCadre::CoinSuperieurDroit() const { return Coin(gauche() + largeur(), haut()); }
std::shared_ptr<CPoint> CCadre::CoinInferieurGauche() const { return Coin(gauche(), haut() + hauteur()); }
std::shared_ptr<CPoint> CCadre::CoinInferieurDroit() const { return Coin(gauche() + largeur(), haut() + hauteur()); }

bool CCadre::ContientLePoint(const CPoint& p) const {
    return gauche() <= p.x && p.x <= droit() && haut() <= p.y && p.y <= bas();
}

bool CCadre::ContientLeCadre(const CCadre& c) const {
    return gauche() <= c.gauche() && haut() <= c.haut() && c.droit() <= droit() && c.bas() <= bas();
}

std::shared_ptr<CCadre> CCadre::IntersectionAvecCadre(const CCadre& c) const {
    double l = std::max(gauche(), c.gauche());
    double r = std::min(droit(), c.droit());
    // The strict test lets touching frames through: 0..10 and 10..20 meet in a frame of width 0 at
    // 10.
    if (r < l) return nullptr;
    double t = std::max(haut(), c.haut());
    double b = std::min(bas(), c.bas());
    if (b < t) return nullptr;
    return NouveauCadre(l, t, r - l, b - t);
}

// The smallest frame around both, including any gap between them.
std::shared_ptr<CCadre> CCadre::UnionAvecCadre(const CCadre& c) const {
    double l = std::min(gauche(), c.gauche());
    double t = std::min(haut(), c.haut());
    double r = std::max(droit(), c.droit());
    double b = std::max(bas(), c.bas());
    return NouveauCadre(l, t, r - l, b - t);
}

std::shared_ptr<CCadre> CCadre::Clone() const { return NouveauCadre(pGauche, pHaut, pLargeur, pHauteur); }

void CCadre::ReadData(CObjectStream& stream) {
    // The reading order must match WriteData, as the values carry no names.
    pGauche = stream.ReadDouble();
    pHaut = stream.ReadDouble();
    pLargeur = stream.ReadDouble();
    pHauteur = stream.ReadDouble();
}

void CCadre::WriteData(CObjectStream& stream) const {
    stream.WriteDouble(pGauche);
    stream.WriteDouble(pHaut);
    stream.WriteDouble(pLargeur);
    stream.WriteDouble(pHauteur);
}

std::string CCadre::GetClassID() const { return "CCadre"; }
