// Shapes copy themselves as their framework kind and compare field by field.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <typeinfo>

#include "platform/ArcShape.h"
#include "platform/CurveShape.h"
#include "platform/FigureShape.h"
#include "platform/Group2D.h"
#include "platform/StringShape.h"

using namespace platform;

namespace {

TEST(Object2D, CloneIsAnEqualShapeOfTheFrameworkKind) {
    struct Derive : ArcShape { int propre = 3; };
    Derive d;
    d.ArcAngle = 2;
    d.Segments = 5;
    d.Width = 7;
    d.FillColor = RGB(1, 2, 3);
    d.SetX(4);
    auto c = d.Clone();
    ASSERT_TRUE(c);
    EXPECT_NE(c.get(), &d);
    EXPECT_EQ(typeid(*c), typeid(ArcShape));
    EXPECT_EQ(static_cast<const ArcShape&>(*c), static_cast<const ArcShape&>(d));
}

// Each field counts: one changed field of any level makes two shapes differ.
TEST(Object2D, EqualityComparesEveryField) {
    const ArcShape base = [] {
        ArcShape a;
        a.StartAngle = 1;
        return a;
    }();
    const std::function<void(ArcShape&)> changes[] = {
        [](ArcShape& a) { a.ArcAngle = 9; },      [](ArcShape& a) { a.StartAngle = 9; },
        [](ArcShape& a) { a.Segments = 9; },      [](ArcShape& a) { a.Width = 9; },
        [](ArcShape& a) { a.Height = 9; },        [](ArcShape& a) { a.Border = 9; },
        [](ArcShape& a) { a.BorderColor = RGB(9, 0, 0); },
        [](ArcShape& a) { a.BorderWidth = 9; },   [](ArcShape& a) { a.Fill = 9; },
        [](ArcShape& a) { a.FillColor = RGB(0, 9, 0); },
        [](ArcShape& a) { a.Rotation = 9; },      [](ArcShape& a) { a.Scale = 9; },
        [](ArcShape& a) { a.SetX(9); },           [](ArcShape& a) { a.SetY(9); },
    };
    EXPECT_EQ(ArcShape(base), base);
    for (size_t k = 0; k < std::size(changes); ++k) {
        ArcShape a = base;
        changes[k](a);
        EXPECT_FALSE(a == base) << k;
    }
    CurveShape c;
    CurveShape d;
    d.SetControlY(1, 2);
    EXPECT_FALSE(c == d);
    StringShape s, t;
    t.Text = "x";
    EXPECT_FALSE(s == t);
}

TEST(Object2D, FiguresAndGroupsCloneTheirItems) {
    FigureShape f;
    f.AddLine(0, 0, 10, 0);
    f.AddLine(10, 0, 5, 8);
    auto cf = std::dynamic_pointer_cast<FigureShape>(f.Clone());
    ASSERT_TRUE(cf);
    EXPECT_EQ(*cf, f);
    EXPECT_NE(cf->Item(1), f.Item(1));
    cf->Item(1)->Y2 = 9;
    EXPECT_FALSE(*cf == f);

    Group2D g;
    g.Append(std::make_shared<StringShape>());
    g.Append(std::make_shared<Group2D>());
    g.SetX(3);
    auto cg = std::dynamic_pointer_cast<Group2D>(g.Clone());
    ASSERT_TRUE(cg);
    EXPECT_EQ(cg->X(), 3);
    ASSERT_EQ(cg->Count(), 2);
    EXPECT_NE(cg->Item(0), g.Item(0));
    EXPECT_EQ(typeid(*cg->Item(0)), typeid(StringShape));
    EXPECT_NE(cg->Item(1), g.Item(1));
    EXPECT_EQ(typeid(*cg->Item(1)), typeid(Group2D));
}

} // namespace
