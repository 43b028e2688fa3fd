/*
 * Chains three curves end to end along the axis, each starting where the previous one ends, with
 * one control point apiece to pull it off the axis.
 */
#include "geometry/CInductance2D.h"

#include <memory>

#include "geometry/CPoint.h"
#include "platform/Cede.h"
#include "platform/CurveShape.h"

CInductance2D::CInductance2D(double L, bool horizontal, platform::Color couleur) {
    const double d = L / 3.0;
    // A point given along the axis and across it.
    auto point = [&](double le, double travers) {
        return horizontal ? CPoint(le, travers) : CPoint(travers, le);
    };
    // For L = 30, d is 10: the ends lie at -15, -5, 5 and 15, and the control points stand over
    // the middles -10, 0 and 10.
    CPoint extremites[4];
    double le = -L / 2.0;
    for (int k = 0; k < 4; ++k) {
        extremites[k] = point(le, 0.0);
        le += d;
    }
    // A curve with one control point rises half as far as that point, so 2 * d here gives loops of
    // height d.
    const CPoint controles[3] = {point(-d, -2 * d), point(0.0, -2 * d), point(d, -2 * d)};

    for (int k = 0; k < 3; ++k) {
        auto boucle = std::make_shared<platform::CurveShape>();
        boucle->SetX(extremites[k].x);
        boucle->SetY(extremites[k].y);
        boucle->X2 = extremites[k + 1].x;
        boucle->Y2 = extremites[k + 1].y;
        boucle->Order = 1;
        boucle->SetControlX(0, controles[k].x);
        boucle->SetControlY(0, controles[k].y);
        boucle->BorderColor = couleur;
        Append(boucle);
        platform::Cede();
    }
}
