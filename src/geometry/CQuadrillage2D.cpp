/*
 * Fills the group with one line per grid step in both directions, the far edges included: 3 by 2
 * steps give 4 vertical and 3 horizontal lines.
 */
#include "geometry/CQuadrillage2D.h"

#include <memory>

#include "core/CAssertion.h"
#include "platform/Cede.h"
#include "platform/CurveShape.h"

CQuadrillage2D::CQuadrillage2D(int32_t largeurEnPas, int32_t hauteurEnPas, int32_t pas, platform::Color couleur) {
    // A step of 0 or less would never reach the far edge.
    CAssertion::CodeCorrect(pas > 0, CodeAssertion::kPrecondition);
    // The extents and loop counters are 64-bit, as the product of two 32-bit values, or the last
    // increment past the edge, may not fit in 32.
    const int64_t W = int64_t(largeurEnPas) * pas;
    const int64_t H = int64_t(hauteurEnPas) * pas;

    auto ligne = [&](double x1, double y1, double x2, double y2) {
        auto l = std::make_shared<platform::CurveShape>();
        CAssertion::ObjetExistant(l, CodeAssertion::kCreation);
        l->SetX(x1);
        l->SetY(y1);
        l->X2 = x2;
        l->Y2 = y2;
        l->BorderColor = couleur;
        Append(l);
        platform::Cede();
    };
    for (int64_t x = 0; x <= W; x += pas) ligne(double(x), 0.0, double(x), double(H));
    for (int64_t y = 0; y <= H; y += pas) ligne(0.0, double(y), double(W), double(y));
}
