/*
 * Draws a triangle as three separate strokes; both constructors end in Tracer, one with given
 * corners, the other with corners computed around a centre.
 */
#include "geometry/CTriangle2D.h"

#include <memory>

#include "geometry/CPosition.h"
#include "geometry/ModuleGeometrie.h"
#include "platform/CurveShape.h"

void CTriangle2D::Tracer(const CPosition& a, const CPosition& b, const CPosition& c, platform::Color couleur) {
    auto trait = [&](const CPosition& p, const CPosition& q) {
        auto s = std::make_shared<platform::CurveShape>();
        s->SetX(p.i);
        s->SetY(p.j);
        s->X2 = q.i;
        s->Y2 = q.j;
        s->BorderColor = couleur;
        Append(s);
    };
    trait(a, b);
    trait(a, c);
    trait(b, c);
}

CTriangle2D::CTriangle2D(const CPosition& p1, const CPosition& p2, const CPosition& p3, platform::Color couleur) {
    Tracer(p1, p2, p3, couleur);
}

CTriangle2D::CTriangle2D(const CPosition& centre, double demiTaille, platform::Color couleur, bool versLaGauche) {
    // DeplacerDe changes its receiver, so each corner starts as its own copy and the caller's
    // centre stays put.
    auto A = centre.Clone();
    auto B = centre.Clone();
    auto C = centre.Clone();
    int32_t n = ModuleGeometrie::PartieEntiere(demiTaille);
    int32_t s = versLaGauche ? -1 : 1;
    // Centre (10, 10) and demiTaille 4.7 give n = 4: apex (14, 10), other corners (6, 14) and (6,
    // 6).
    A->DeplacerDe(s * n, 0);
    B->DeplacerDe(-s * n, n);
    C->DeplacerDe(-s * n, -n);
    Tracer(*A, *B, *C, couleur);
}
