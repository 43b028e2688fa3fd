/*
 * Builds the drawing parts shared by source symbols and holds small checks used when records are
 * read. The drawing functions append shapes to the caller's group and leave what it already holds
 * untouched. DessinerCorpsSource and DessinerNotation take an anchor in pixels, whereas
 * AjouterSigneSinusCommande takes one in grid steps and multiplies it by the scale itself.
 */
#include "circuit/ModuleSources.h"

#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "circuit/ModuleCircuit.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CPilote.h"
#include "core/CPreferencesZandrup.h"
#include "geometry/CAngle.h"
#include "geometry/CFleche2D.h"
#include "geometry/CNotationLitteral2D.h"
#include "geometry/CPosition.h"
#include "geometry/CRond2D.h"
#include "geometry/CSegment2D.h"
#include "geometry/CStyleTexte2D.h"

namespace ModuleSources {


namespace {

void Segment(platform::Group2D& g, const CPosition& a, const CPosition& b, platform::Color c) {
    auto s = std::make_shared<CSegment2D>(a, b, c);
    CAssertion::ObjetExistant(s, CodeAssertion::kCreation);
    g.Append(s);
}

void Fleche(platform::Group2D& g, const CPosition& a, const CPosition& b, platform::Color c, double k) {
    auto f = std::make_shared<CFleche2D>(&a, &b, c, k);
    CAssertion::ObjetExistant(f, CodeAssertion::kCreation);
    g.Append(f);
}

} // namespace

void DessinerCorpsSource(platform::Group2D& g, const CPosition& o, int32_t e, int32_t alpha, bool tension,
                         platform::Color couleur) {
    const bool eu = ModuleCircuit::NormeEU();
    // The offset is truncated toward zero before the anchor is added, which keeps the symbol
    // symmetric: with e = 5, 7.5 and -7.5 become 7 and -7.
    auto point = [&](double dx, double dy) {
        return CPosition(o.i + static_cast<int32_t>(dx), o.j + static_cast<int32_t>(dy));
    };
    // Before turning, the leads run from A to C and from D to B. With e = 4 they lie at -12, -4, 4
    // and 12 from the centre, and the voltage arrow goes from P (8, -6) to M (-8, -6).
    CPosition A = point(-3 * e, 0), B = point(3 * e, 0), C = point(-e, 0), D = point(e, 0);
    CPosition P = point(2 * e, -1.5 * e), M = point(-2 * e, -1.5 * e);
    // Q1 and Q2 serve two shapes: the ends of the bar across the leads in "normeEU", or those of
    // the arrow inside the circle otherwise.
    CPosition Q1 = eu ? point(0, -e) : point(-0.5 * e, 0);
    CPosition Q2 = eu ? point(0, e) : point(0.5 * e, 0);
    CPosition L1 = point(-1.5 * e, 0), L2 = point(-2 * e, 0);
    if (alpha != 0) {
        const CAngle angle(alpha);
        for (CPosition* p : {&A, &B, &C, &D, &P, &M, &Q1, &Q2, &L1, &L2}) p->Rotation(o, angle);
    }
    // Brings the voltage arrow back after the turn. With e = 4, a half turn takes P from (8, -6)
    // to (-8, 6), and the shift of -12 puts it at (-8, -6), above the symbol again. This must
    // follow the rotation, since the shifts are in screen directions.
    if (tension && alpha == 2) {
        P.DeplacerDe(0, -3 * e);
        M.DeplacerDe(0, -3 * e);
    } else if (tension && alpha == 3) {
        P.DeplacerDe(3 * e, 0);
        M.DeplacerDe(3 * e, 0);
    }
    auto rond = std::make_shared<CRond2D>(o.i, o.j, e, couleur, false);
    CAssertion::ObjetExistant(rond, CodeAssertion::kCreation);
    g.Append(rond);
    Segment(g, A, C, couleur);
    if (tension) {
        if (eu) Segment(g, C, D, couleur);
        Segment(g, D, B, couleur);
        Fleche(g, P, M, couleur, 0.1);
    } else {
        if (eu) {
            Segment(g, Q1, Q2, couleur);
            Fleche(g, L1, L2, couleur, 1.0);
        } else {
            Fleche(g, Q2, Q1, couleur, 0.25);
        }
        Segment(g, D, B, couleur);
    }
}

void DessinerNotation(platform::Group2D& g, const std::string& texte, CStyleTexte2D& style, platform::Color couleur,
                      bool gras, const CPosition& o, const CPosition& position, int32_t e, double dy) {
    // X adds to the offset the text object starts with, while Y is replaced. For o = (100, 50),
    // position = (2, -1), e = 5, dy = 3 and a starting X of -8, the text lands at (102, 48).
    auto n = std::make_shared<CNotationLitteral2D>(texte, style, couleur, gras);
    n->SetX(n->X() + o.i + position.i * e);
    n->SetY(o.j + position.j * e + dy);
    g.Append(n);
}

// With no active controller the message is dropped.
void AfficherAvertissement(const std::string& message) {
    if (CPilote* pilote = App::GetPiloteActif()) pilote->AfficherMessage(message, 2, false);
}

// An empty notation is refused as well. The null test comes first because the others read the
// literal.
bool LitteralAcceptable(const std::shared_ptr<CLitteral>& l, int32_t grandeur) {
    return l != nullptr && l->grandeur == grandeur && !l->Notation().empty();
}

// For the pair 1 and 2, (2, 1) passes but (1, 1) does not.
bool Permutation(int32_t a, int32_t b, int32_t x, int32_t y) { return (a == x && b == y) || (a == y && b == x); }

} // namespace ModuleSources

#include "geometry/CSigneSinus2D.h"

namespace ModuleSources {

void AjouterSigneSinusCommande(platform::Group2D& g, const CPosition& ancrage, int32_t alpha, int32_t e,
                               platform::Color couleur) {
    static const int32_t kDecalage[4][2] = {{-2, 1}, {-1, -2}, {2, 1}, {-1, 2}};
    // Brings any angle into 0 to 3 to index the table, negatives included: -1 gives 3 and 5 gives
    // 1. With alpha = 1, e = 5 and ancrage (10, 6), the sign goes to (45, 20).
    const int32_t a = ((alpha % 4) + 4) % 4;
    auto signe = std::make_shared<CSigneSinus2D>(0.9 * e, couleur);
    signe->SetX((ancrage.i + kDecalage[a][0]) * e);
    signe->SetY((ancrage.j + kDecalage[a][1]) * e);
    g.Append(signe);
}

} // namespace ModuleSources
