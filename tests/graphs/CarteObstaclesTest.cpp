// The map of a graph picture's obstacles: the marks it takes (pixels, rectangles cut
// to the map, the ink of a picture) and its counts in boxes, against a count made
// pixel by pixel on seeded random marks and boxes, boxes reaching past the edges.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "GraphesTestSupport.h"
#include "geometry/CRectangle.h"
#include "graphs/CCarteObstacles.h"
#include "platform/Picture.h"

namespace {
class CarteObstacles : public graphes_test::GraphesTest {};
}  // namespace

TEST_F(CarteObstacles, CountsInBoxesMatchAPixelByPixelCount) {
    std::mt19937 alea(7);
    auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(alea); };
    for (int cas = 0; cas < 20; ++cas) {
        SCOPED_TRACE(cas);
        const int W = entre(1, 60), H = entre(1, 40);
        CCarteObstacles carte(W, H);
        std::vector<std::vector<bool>> attendu(static_cast<size_t>(H), std::vector<bool>(static_cast<size_t>(W), false));
        auto marquer = [&](int x, int y) {
            if (x >= 0 && y >= 0 && x < W && y < H) attendu[static_cast<size_t>(y)][static_cast<size_t>(x)] = true;
        };
        for (int k = entre(0, 30); k > 0; --k) {
            const int x = entre(-5, W + 5), y = entre(-5, H + 5);
            carte.MarquerPixel(x, y);
            marquer(x, y);
        }
        for (int k = entre(0, 4); k > 0; --k) {
            const CRectangle r(entre(-10, W), entre(-10, H), entre(0, 15), entre(0, 10));
            carte.MarquerRectangle(r);
            for (int y = r.haut(); y <= r.bas(); ++y)
                for (int x = r.gauche(); x <= r.droit(); ++x) marquer(x, y);
        }
        // A picture larger than the map, some of its pixels not white.
        platform::Picture image(W + 3, H + 2);
        for (int k = entre(0, 20); k > 0; --k) {
            const int x = entre(0, W + 2), y = entre(0, H + 1);
            image.SetPixel(x, y, platform::Color(static_cast<uint8_t>(entre(0, 254)), 255, 255));
            marquer(x, y);
        }
        carte.MarquerEncre(image);
        for (int y = -2; y < H + 2; ++y)
            for (int x = -2; x < W + 2; ++x)
                ASSERT_EQ(carte.EstMarque(x, y), x >= 0 && y >= 0 && x < W && y < H && attendu[size_t(y)][size_t(x)])
                    << x << ", " << y;
        for (int k = 0; k < 200; ++k) {
            const int g = entre(-8, W + 8), h = entre(-8, H + 8), d = entre(-8, W + 8), b = entre(-8, H + 8);
            long n = 0;
            for (int y = h; y <= b; ++y)
                for (int x = g; x <= d; ++x)
                    if (x >= 0 && y >= 0 && x < W && y < H && attendu[size_t(y)][size_t(x)]) ++n;
            ASSERT_EQ(carte.Compte(g, h, d, b), n) << g << " " << h << " " << d << " " << b;
        }
    }
    // An empty map counts nothing.
    CCarteObstacles vide(0, 0);
    EXPECT_EQ(vide.Compte(-5, -5, 5, 5), 0);
}
