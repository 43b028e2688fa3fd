#include "geometry/CZigZag2D.h"

#include <memory>

#include "geometry/CSegment2D.h"
#include "platform/Cede.h"

CZigZag2D::CZigZag2D(double x, double y, double w, double h, bool horizontal, platform::Color couleur) {
    // Each vertex as (twelfths along the run, position across: 0 first side, 1 middle, 2 other side).
    struct Sommet { int douziemes; int travers; };
    static const Sommet sommets[10] = {{0, 1},  {1, 2}, {3, 0},  {4, 1},  {5, 2},
                                       {7, 0},  {8, 1}, {9, 2},  {11, 0}, {12, 1}};
    const double douzieme = (horizontal ? w : h) / 12.0;
    const double demi = (horizontal ? h : w) / 2.0;
    auto point = [&](const Sommet& s, double& px, double& py) {
        if (horizontal) {
            // The first excursion goes to the side y.
            px = x + s.douziemes * douzieme;
            py = y + (2 - s.travers) * demi;
        } else {
            // The first excursion goes to the side x + w.
            px = x + s.travers * demi;
            py = y + s.douziemes * douzieme;
        }
    };
    for (int k = 0; k < 9; ++k) {
        double x1, y1, x2, y2;
        point(sommets[k], x1, y1);
        point(sommets[k + 1], x2, y2);
        Append(std::make_shared<CSegment2D>(x1, y1, x2, y2, couleur));
        if (k % 3 == 2) platform::Cede();
    }
}
