/*
 * Holds an integer rectangle as its left-top corner and its size; the right and bottom edges are
 * derived from these, so setting one of them moves the rectangle and keeps its size. Sums are
 * formed in 64 bits and pass through Entier32 before being stored. Edges belong to the rectangle
 * in the containment and intersection tests. The corner methods feed Rotation, and the centring
 * helper serves the two placing methods.
 */
#include "geometry/CRectangle.h"

#include <algorithm>

#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "geometry/CAngle.h"
#include "geometry/CCadre.h"
#include "geometry/CPosition.h"
#include "geometry/ModuleGeometrie.h"

using ModuleGeometrie::Entier32;

namespace {
// Negated in 64 bits because the opposite of the smallest 32-bit integer does not fit in 32 bits.
int32_t Absolu(int32_t v) { return v < 0 ? Entier32(-int64_t(v)) : v; }

std::shared_ptr<CPosition> NouvellePosition(int64_t i, int64_t j) {
    auto p = std::make_shared<CPosition>(Entier32(i), Entier32(j));
    CAssertion::ObjetExistant(p, CodeAssertion::kCreation);
    return p;
}

std::shared_ptr<CRectangle> NouveauRectangle(int64_t g, int64_t h, int64_t l, int64_t t) {
    auto r = std::make_shared<CRectangle>(Entier32(g), Entier32(h), Entier32(l), Entier32(t));
    CAssertion::ObjetExistant(r, CodeAssertion::kCreation);
    return r;
}

// v − size / 2 computed as a real, fraction dropped.
int32_t Centree(int64_t v, int32_t size) {
    return ModuleGeometrie::PartieEntiere(static_cast<double>(v) - static_cast<double>(size) / 2.0);
}
} // namespace

// A negative size is taken by its absolute value and the corner stays put: gauche 10 with largeur
// -4 spans 10 to 14, not 6 to 10.
CRectangle::CRectangle(int32_t gauche, int32_t haut, int32_t largeur, int32_t hauteur)
    : pGauche(gauche), pHaut(haut), pLargeur(Absolu(largeur)), pHauteur(Absolu(hauteur)) {}

CRectangle::CRectangle(CObjectStream* stream) {
    if (stream) CRectangle::ReadData(*stream);
}

int32_t CRectangle::droit() const { return Entier32(int64_t(pGauche) + pLargeur); }
// The left edge follows: with a width of 4, setting the right edge to 10 puts gauche at 6.
void CRectangle::SetDroit(int32_t v) { pGauche = Entier32(int64_t(v) - pLargeur); }
int32_t CRectangle::bas() const { return Entier32(int64_t(pHaut) + pHauteur); }
void CRectangle::SetBas(int32_t v) { pHaut = Entier32(int64_t(v) - pHauteur); }
void CRectangle::SetLargeur(int32_t v) { pLargeur = Absolu(v); }
void CRectangle::SetHauteur(int32_t v) { pHauteur = Absolu(v); }

void CRectangle::DeplacerDe(const CPosition& p) { DeplacerDe(p.i, p.j); }

void CRectangle::DeplacerDe(int32_t dx, int32_t dy) {
    pGauche = Entier32(int64_t(pGauche) + dx);
    pHaut = Entier32(int64_t(pHaut) + dy);
}

// Moves each edge outwards by n, or inwards when n is negative, so the size changes by twice that
// amount and the centre stays. Shrinking is limited by the smaller side: a 5 by 8 rectangle with n
// = -4 has m = 5, which is less than 8, so d becomes -2 and the result is 1 by 4, its corner moved
// by 2.
void CRectangle::Gonfler(int32_t n) {
    int64_t d = n;
    if (d < 0) {
        int64_t m = std::min(pLargeur, pHauteur);
        if (m < -2 * d) {
            // Integer division truncates towards zero, hence the separate form for a negative m:
            // -3 gives -2, d becomes 2 and that side ends at 1.
            int64_t moitie = m >= 0 ? m / 2 : -((-m + 1) / 2);   // floor(m / 2)
            d = -moitie;
        }
    }
    pLargeur = Entier32(pLargeur + 2 * d);
    pHauteur = Entier32(pHauteur + 2 * d);
    pHaut = Entier32(pHaut - d);
    pGauche = Entier32(pGauche - d);
}

// Corner and size are rounded separately, so the right edge may differ from the scaled old one:
// gauche 1 and largeur 1 times 1.4 stay 1 and 1, with the right edge at 2, though 2 * 1.4 rounds
// to 3.
void CRectangle::NouvelleEchelle(double factor) {
    pGauche = ModuleGeometrie::Arrondi(pGauche * factor);
    pHaut = ModuleGeometrie::Arrondi(pHaut * factor);
    pLargeur = ModuleGeometrie::Arrondi(pLargeur * factor);
    pHauteur = ModuleGeometrie::Arrondi(pHauteur * factor);
}

// Turns just the corner that will be the left-top one afterwards. One quarter turn about (0, 0) of
// the rectangle at (0, 0) sized 4 by 2 takes the bottom-left corner (0, 2) to (-2, 0), and the
// size becomes 2 by 4.
void CRectangle::Rotation(const CPosition& centre, const CAngle& a) {
    std::shared_ptr<CPosition> coin;
    switch (a.alpha()) {
    // The corner is computed before the swap because it depends on the old width and height.
    case 1: coin = CoinInferieurGauche(); std::swap(pLargeur, pHauteur); break;
    case 2: coin = CoinInferieurDroit(); break;
    case 3: coin = CoinSuperieurDroit(); std::swap(pLargeur, pHauteur); break;
    default: return;
    }
    coin->Rotation(centre, a);
    pGauche = coin->i;
    pHaut = coin->j;
}

std::shared_ptr<CPosition> CRectangle::CoinSuperieurGauche() const { return NouvellePosition(pGauche, pHaut); }
std::shared_ptr<CPosition> CRectangle::CoinSuperieurDroit() const {
    return NouvellePosition(int64_t(pGauche) + pLargeur, pHaut);
}
std::shared_ptr<CPosition> CRectangle::CoinInferieurGauche() const {
    return NouvellePosition(pGauche, int64_t(pHaut) + pHauteur);
}
std::shared_ptr<CPosition> CRectangle::CoinInferieurDroit() const {
    return NouvellePosition(int64_t(pGauche) + pLargeur, int64_t(pHaut) + pHauteur);
}

bool CRectangle::ContientLaPosition(const CPosition& p) const { return ContientLaPosition(p.i, p.j); }

bool CRectangle::ContientLaPosition(int32_t x, int32_t y) const {
    return gauche() <= x && x <= droit() && haut() <= y && y <= bas();
}

bool CRectangle::ContientLeRectangle(const CRectangle& r) const {
    return r.gauche() >= gauche() && r.haut() >= haut() && r.droit() <= droit() && r.bas() <= bas();
}

// Rectangles that merely touch still intersect: spans 0 to 4 and 4 to 8 give a result of width 0
// at 4. A gap in either direction gives nullptr.
std::shared_ptr<CRectangle> CRectangle::IntersectionAvecRectangle(const CRectangle& r) const {
    int64_t l = std::max(gauche(), r.gauche());
    int64_t d = std::min(droit(), r.droit());
    if (d < l) return nullptr;
    int64_t t = std::max(haut(), r.haut());
    int64_t b = std::min(bas(), r.bas());
    if (b < t) return nullptr;
    return NouveauRectangle(l, t, d - l, b - t);
}

// The smallest rectangle enclosing both, including whatever gap lies between them; one of zero
// size still extends the result.
std::shared_ptr<CRectangle> CRectangle::UnionAvecRectangle(const CRectangle& r) const {
    int64_t l = std::min(gauche(), r.gauche());
    int64_t t = std::min(haut(), r.haut());
    int64_t d = std::max(droit(), r.droit());
    int64_t b = std::max(bas(), r.bas());
    return NouveauRectangle(l, t, d - l, b - t);
}

std::shared_ptr<CRectangle> CRectangle::Clone() const {
    return NouveauRectangle(pGauche, pHaut, pLargeur, pHauteur);
}

// Reads the four values in the order WriteData writes them; the two must change together.
void CRectangle::ReadData(CObjectStream& stream) {
    pGauche = stream.ReadLong();
    pHaut = stream.ReadLong();
    pLargeur = stream.ReadLong();
    pHauteur = stream.ReadLong();
}

void CRectangle::WriteData(CObjectStream& stream) const {
    stream.WriteLong(pGauche);
    stream.WriteLong(pHaut);
    stream.WriteLong(pLargeur);
    stream.WriteLong(pHauteur);
}

std::string CRectangle::GetClassID() const { return "CRectangle"; }

std::shared_ptr<CCadre> CRectangle::Cadre() const {
    auto c = std::make_shared<CCadre>(static_cast<double>(pGauche), static_cast<double>(pHaut),
                                      static_cast<double>(pLargeur), static_cast<double>(pHauteur));
    CAssertion::ObjetExistant(c, CodeAssertion::kCreation);
    return c;
}

std::shared_ptr<CPosition> CRectangle::Centre() const {
    return NouvellePosition(
        ModuleGeometrie::PartieEntiere(static_cast<double>(pGauche) + static_cast<double>(pLargeur) / 2.0),
        ModuleGeometrie::PartieEntiere(static_cast<double>(pHaut) + static_cast<double>(pHauteur) / 2.0));
}

// The halved size loses its fraction, so Centre() may not give p back: p.i = 10 with width 5 puts
// gauche at 7, and Centre() then gives 9.
void CRectangle::PlacerCentreALaPosition(const CPosition& p) {
    pGauche = Centree(p.i, pLargeur);
    pHaut = Centree(p.j, pHauteur);
}

// Moves the receiver, without resizing it, strictly inside outer and beside inner, trying right,
// below, left and above in that order and taking the first side with room. When it returns false,
// the receiver has not moved.
bool CRectangle::PlacerEntreRectangles(const CRectangle* outer, const CRectangle* inner) {
    if (!outer) return false;
    const CRectangle& A = *outer;
    // The receiver must fit inside the outer rectangle with a unit to spare on each side.
    if (int64_t(A.largeur()) - 2 < largeur() || int64_t(A.hauteur()) - 2 < hauteur()) return false;

    // Correcting one edge is enough: the size check above left two units to spare, so pushing the
    // rectangle off one edge cannot make it reach the opposite one.
    auto ajusterVerticalement = [&] {
        if (haut() <= A.haut()) SetHaut(Entier32(int64_t(A.haut()) + 1));
        else if (bas() >= A.bas()) SetBas(Entier32(int64_t(A.bas()) - 1));
    };
    auto ajusterHorizontalement = [&] {
        if (gauche() <= A.gauche()) SetGauche(Entier32(int64_t(A.gauche()) + 1));
        else if (droit() >= A.droit()) SetDroit(Entier32(int64_t(A.droit()) - 1));
    };

    if (!inner) {
        // Nothing to stand beside: keep a place that is already clear of the edges.
        if (gauche() > A.gauche() && droit() < A.droit() && haut() > A.haut() && bas() < A.bas()) return true;
        SetGauche(Entier32(int64_t(A.gauche()) + 1));
        SetHaut(Entier32(int64_t(A.haut()) + 1));
        return true;
    }
    const CRectangle& B = *inner;
    // The inner rectangle must lie within the outer one, though it may share its edges.
    if (B.gauche() < A.gauche() || A.droit() < B.droit() || B.haut() < A.haut() || A.bas() < B.bas()) return false;

    auto C = B.Centre();
    // With B ending at 10 and A at 20, a width of 7 passes since 9 < 10, and the receiver spans 11
    // to 18, touching neither.
    if (int64_t(largeur()) + 2 < int64_t(A.droit()) - B.droit()) {
        SetGauche(Entier32(int64_t(B.droit()) + 1));
        SetHaut(Centree(C->j, hauteur()));
        ajusterVerticalement();
        return true;
    }
    // Below and above, the receiver is centred on B horizontally, so it is the left and right
    // edges that may need correcting.
    if (int64_t(hauteur()) + 2 < int64_t(A.bas()) - B.bas()) {
        SetHaut(Entier32(int64_t(B.bas()) + 1));
        SetGauche(Centree(C->i, largeur()));
        ajusterHorizontalement();
        return true;
    }
    if (int64_t(largeur()) + 2 < int64_t(B.gauche()) - A.gauche()) {
        // The width is already final, so placing the right edge one unit before B fixes the left
        // edge too.
        SetDroit(Entier32(int64_t(B.gauche()) - 1));
        SetHaut(Centree(C->j, hauteur()));
        ajusterVerticalement();
        return true;
    }
    if (int64_t(hauteur()) + 2 < int64_t(B.haut()) - A.haut()) {
        SetBas(Entier32(int64_t(B.haut()) - 1));
        SetGauche(Centree(C->i, largeur()));
        ajusterHorizontalement();
        return true;
    }
    return false;
}
