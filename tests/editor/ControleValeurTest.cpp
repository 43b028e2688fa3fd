// The frequency strip: the knob's place within the decade, the two zones and the
// drag along the track, through real mouse events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <cmath>
#include <random>

#include "editor/CControleValeur.h"

namespace {

struct Strip {
    Strip() {
        c.resize(300, 20);
        c.show();
        c.ValeurModifiee = [this](double v) { proposes.push_back(v); };
        c.NouvelleImage();
    }
    void Deplacer(int x, int y) {
        QMouseEvent e(QEvent::MouseMove, QPointF(x, y), QPointF(c.mapToGlobal(QPoint(x, y))), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&c, &e);
    }
    CControleValeur c;
    std::vector<double> proposes;
};

} // namespace

TEST(CControleValeur, KnobStandsAtTheValuesPlaceInItsDecade) {
    Strip s;
    s.c.SetValeur(500);
    EXPECT_DOUBLE_EQ(s.c.XCurseur(), 200.0);
    s.c.SetValeur(1);
    EXPECT_DOUBLE_EQ(s.c.XCurseur(), 160.0);
    s.c.SetValeur(100);
    EXPECT_DOUBLE_EQ(s.c.Vmin(), 100.0);
    // Oracle: the decade from base-10 digits of the value, on seeded random values
    // away from exact powers of ten.
    std::mt19937 gen(21);
    std::uniform_real_distribution<double> exposant(-2.9, 8.9);
    for (int k = 0; k < 200; ++k) {
        const double v = std::pow(10.0, exposant(gen));
        s.c.SetValeur(v);
        double bas = 1.0;
        int n = 0;
        while (bas * 10 <= v) { bas *= 10; ++n; }
        while (bas > v) { bas /= 10; --n; }
        ASSERT_NEAR(s.c.Vmin() / bas, 1.0, 1e-12) << v;
        ASSERT_NEAR(s.c.XCurseur(), 160 + (v - bas) / (bas * 9 / 90), 1e-6) << v;
    }
}

TEST(CControleValeur, ZonesProposeATenthOrTenTimesAndTheKnobDragsAlongTheTrack) {
    Strip s;
    s.c.SetValeur(50);
    QTest::mouseClick(&s.c, Qt::LeftButton, {}, QPoint(15, 10));
    QTest::mouseClick(&s.c, Qt::LeftButton, {}, QPoint(138, 10));
    QTest::mouseClick(&s.c, Qt::LeftButton, {}, QPoint(70, 10));   // between the zones
    QTest::mouseClick(&s.c, Qt::LeftButton, {}, QPoint(40, 1));    // above the zone
    ASSERT_EQ(s.proposes.size(), 2u);
    EXPECT_DOUBLE_EQ(s.proposes[0], 5.0);
    EXPECT_DOUBLE_EQ(s.proposes[1], 500.0);
    EXPECT_DOUBLE_EQ(s.c.Valeur(), 50.0);   // the owner gives the value back
    s.proposes.clear();
    const int x = static_cast<int>(std::lround(s.c.XCurseur()));
    QTest::mousePress(&s.c, Qt::LeftButton, {}, QPoint(x, 10));
    s.Deplacer(x, 10);       // same x: nothing
    s.Deplacer(250, 10);     // the decade's upper bound
    s.Deplacer(255, 10);     // beyond the track: nothing
    s.Deplacer(200, 0);      // above the strip: nothing
    QTest::mouseRelease(&s.c, Qt::LeftButton, {}, QPoint(250, 10));
    ASSERT_EQ(s.proposes.size(), 1u);
    EXPECT_DOUBLE_EQ(s.proposes[0], 100.0);
}

// An owner that moves its own value by decades: the zones raise the change of decade
// alone, and the drag still proposes the value under the knob.
TEST(CControleValeur, ZonesRaiseTheChangeOfDecadeWhenItIsHandled) {
    Strip s;
    std::vector<int32_t> decades;
    s.c.DecadeModifiee = [&decades](int32_t d) { decades.push_back(d); };
    s.c.SetValeur(1234.375);
    QTest::mouseClick(&s.c, Qt::LeftButton, {}, QPoint(15, 10));
    QTest::mouseClick(&s.c, Qt::LeftButton, {}, QPoint(138, 10));
    EXPECT_EQ(decades, (std::vector<int32_t>{-1, 1}));
    EXPECT_TRUE(s.proposes.empty());
    const int x = static_cast<int>(std::lround(s.c.XCurseur()));
    QTest::mousePress(&s.c, Qt::LeftButton, {}, QPoint(x, 10));
    s.Deplacer(205, 10);
    QTest::mouseRelease(&s.c, Qt::LeftButton, {}, QPoint(205, 10));
    ASSERT_EQ(s.proposes.size(), 1u);
    EXPECT_DOUBLE_EQ(s.proposes[0], 5500.0);
    EXPECT_EQ(decades.size(), 2u);
}
