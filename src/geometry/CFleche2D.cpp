/*
 * Builds the arrow as child segments, the shaft first and then the two strokes of the head, all in
 * the whole-number coordinates of CPosition.
 */
#include "geometry/CFleche2D.h"

#include <memory>

#include "core/CAssertion.h"
#include "geometry/CPosition.h"
#include "geometry/CSegment2D.h"

CFleche2D::CFleche2D(const CPosition* p1, const CPosition* p2, platform::Color couleur, double k) {
    CAssertion::CodeCorrect(p1 != nullptr && p2 != nullptr, CodeAssertion::kPrecondition);

    auto ajouter = [&](const CPosition& a, const CPosition& b) {
        auto s = std::make_shared<CSegment2D>(a, b, couleur);
        CAssertion::ObjetExistant(s, CodeAssertion::kCreation);
        Append(s);
    };

    ajouter(*p1, *p2);
    if (p1->ConfondueAvec(*p2)) return;

    // From (0, 0) to (10, 0) with k = 0.2, base is (8, 0) and the strokes end at (8, -2) and (8,
    // 2).
    auto d = *p2 - *p1;
    CPosition n(d->j, -d->i);   // d turned a quarter turn
    auto a = *d * k;
    auto b = n * k;
    auto base = *p2 - *a;
    auto e1 = *base + *b;
    auto e2 = *base - *b;
    ajouter(*p2, *e1);
    ajouter(*p2, *e2);
}
