/*
 * Checks that the duplicator rebuilds vector shapes as separate objects holding the same values. A
 * test sets distinctive values on a source, copies it, and compares the result field by field or
 * through the shape's own equality. Except for the two group tests, copies go through a typed
 * helper that also checks object identity and exact dynamic type. That exactness matters because
 * classes derived from framework shapes must come back as the framework kind itself, not as the
 * derived class.
 */
#include "geometry/CDuplicateurObjetVectoriel.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "geometry/CQuadrillage2D.h"
#include "geometry/CSegment2D.h"
#include "platform/ArcShape.h"
#include "platform/CurveShape.h"
#include "platform/FigureShape.h"
#include "platform/Graphics.h"
#include "platform/OvalShape.h"
#include "platform/Picture.h"
#include "platform/PixmapShape.h"
#include "platform/RoundRectShape.h"
#include "platform/StringShape.h"

using namespace platform;

namespace {

// Gives every common property a value other than its default.
void Marquer(Object2D& o) {
    o.Border = 40;
    o.BorderColor = RGB(1, 2, 3);
    o.BorderWidth = 2.5;
    o.Fill = 60;
    o.FillColor = RGB(4, 5, 6);
    o.Rotation = 0.75;
    o.Scale = 1.5;
    o.SetX(-7.25);
    o.SetY(11);
}

// The expected values mirror those set by Marquer, so the two functions must change together. The
// fractions used, such as -7.25 and 0.75, are exact in binary, which is why plain equality is
// enough for the doubles.
void ExpectCommuns(const Object2D& o) {
    EXPECT_EQ(o.Border, 40);
    EXPECT_EQ(o.BorderColor, RGB(1, 2, 3));
    EXPECT_EQ(o.BorderWidth, 2.5);
    EXPECT_EQ(o.Fill, 60);
    EXPECT_EQ(o.FillColor, RGB(4, 5, 6));
    EXPECT_EQ(o.Rotation, 0.75);
    EXPECT_EQ(o.Scale, 1.5);
    EXPECT_EQ(o.X(), -7.25);
    EXPECT_EQ(o.Y(), 11);
}

// Copies the source with a fresh duplicator and returns the result as T, or null when the cast
// fails, so callers assert the pointer before using it. The checks here are EXPECT because a
// googletest ASSERT cannot be used in a function that returns a value.
template <typename T>
std::shared_ptr<T> Copie(const Object2D& source) {
    CDuplicateurObjetVectoriel d;
    auto c = d.CopieObjet2D(source);
    EXPECT_TRUE(c);
    EXPECT_NE(c.get(), &source);
    // Dereferencing a null copy would be undefined, so the type check is skipped then and the
    // failure above stands alone. typeid compares the exact dynamic type: an object of a class
    // derived from T would fail here although the cast below accepts it.
    if (c) {
        EXPECT_EQ(typeid(*c), typeid(T));
    }
    return std::dynamic_pointer_cast<T>(c);
}

// An empty source must still give a real object, not null.
TEST(CDuplicateurObjetVectoriel, EmptyGroupGivesNewEmptyGroup) {
    Group2D g;
    CDuplicateurObjetVectoriel d;
    auto c = d.CopieGroupe2D(g);
    ASSERT_TRUE(c);
    EXPECT_NE(c.get(), &g);
    EXPECT_EQ(c->Count(), 0);
}

TEST(CDuplicateurObjetVectoriel, NestedGroupsKeepTheirPlaceScaleAndTurn) {
    auto exterieur = std::make_shared<Group2D>();
    auto interieur = std::make_shared<Group2D>();
    auto courbe = std::make_shared<CurveShape>();
    courbe->SetX(1);
    courbe->SetY(2);
    courbe->X2 = 3;
    courbe->Y2 = 4;
    // The curve sits two levels below the group that is copied, so the test passes only if the
    // duplicator descends into nested groups rather than sharing them.
    interieur->Append(courbe);
    interieur->SetX(30);
    interieur->SetY(40);
    interieur->Scale = 2;
    interieur->Rotation = 0.5;
    interieur->Border = 10;
    interieur->Fill = 20;
    exterieur->Append(interieur);
    exterieur->SetX(5);

    CDuplicateurObjetVectoriel d;
    auto c = d.CopieGroupe2D(*exterieur);
    ASSERT_EQ(c->Count(), 1);
    EXPECT_EQ(c->X(), 5);
    auto ci = std::dynamic_pointer_cast<Group2D>(c->Item(0));
    ASSERT_TRUE(ci);
    // Compares pointers, not contents: the inner group must be a new object too, otherwise moving
    // it in the copy would move it in the source.
    EXPECT_NE(ci, interieur);
    EXPECT_EQ(ci->X(), 30);
    EXPECT_EQ(ci->Y(), 40);
    EXPECT_EQ(ci->Scale, 2);
    EXPECT_EQ(ci->Rotation, 0.5);
    // Border and fill of a group draw nothing and are not copied.
    EXPECT_EQ(ci->Border, Group2D().Border);
    EXPECT_EQ(ci->Fill, Group2D().Fill);
    ASSERT_EQ(ci->Count(), 1);
    auto cc = std::dynamic_pointer_cast<CurveShape>(ci->Item(0));
    ASSERT_TRUE(cc);
    EXPECT_NE(cc, courbe);
    EXPECT_EQ(cc->X(), 1);
    EXPECT_EQ(cc->Y(), 2);
    EXPECT_EQ(cc->X2, 3);
    EXPECT_EQ(cc->Y2, 4);
}

// Within a shape the numeric fields differ from one another, for example 3, 4, 5, 6 and 7 for the
// rounded rectangle, so a field that is dropped or exchanged with its neighbour breaks the
// equality.
TEST(CDuplicateurObjetVectoriel, EachKindKeepsItsOwnProperties) {
    ArcShape arc;
    arc.ArcAngle = 1.25;
    arc.StartAngle = -0.5;
    arc.Segments = 7;
    arc.Width = 30;
    arc.Height = 20;
    Marquer(arc);
    auto a = Copie<ArcShape>(arc);
    ASSERT_TRUE(a);
    EXPECT_EQ(*a, arc);

    RoundRectShape rr;
    rr.CornerHeight = 3;
    rr.CornerWidth = 4;
    rr.Segments = 5;
    rr.Width = 6;
    rr.Height = 7;
    Marquer(rr);
    auto r = Copie<RoundRectShape>(rr);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, rr);

    OvalShape ov;
    ov.Segments = 9;
    ov.Width = 8;
    ov.Height = 2;
    Marquer(ov);
    auto o = Copie<OvalShape>(ov);
    ASSERT_TRUE(o);
    EXPECT_EQ(*o, ov);

    RectShape re;
    re.Width = 12;
    re.Height = 13;
    Marquer(re);
    auto rc = Copie<RectShape>(re);
    ASSERT_TRUE(rc);
    EXPECT_EQ(*rc, re);

    StringShape st;
    st.Bold = true;
    st.Italic = true;
    st.Underline = true;
    // The text contains characters outside ASCII, so a copy that damaged the encoding would be
    // noticed.
    st.Text = "V₁ Ω";
    st.TextFont = "Arial";
    st.TextSize = 14;
    Marquer(st);
    auto s = Copie<StringShape>(st);
    ASSERT_TRUE(s);
    EXPECT_EQ(*s, st);
    // The comparison sees every field: the marked common fields are not the defaults.
    ExpectCommuns(*s);
}

TEST(CDuplicateurObjetVectoriel, CurveOrderOutOfRangeBecomesStraightKeepingControls) {
    // Orders 3 and -1 lie outside the accepted range and must come back as 0, while 2 is kept.
    for (int ordre : {3, -1, 2}) {
        CurveShape c;
        c.SetX(1);
        c.SetY(2);
        c.X2 = 10;
        c.Y2 = 20;
        c.SetControlX(0, 5);
        c.SetControlY(0, 6);
        c.SetControlX(1, 7);
        c.SetControlY(1, 8);
        c.Order = ordre;
        c.Segments = 4;
        c.BorderColor = RGB(9, 9, 9);
        auto k = Copie<CurveShape>(c);
        ASSERT_TRUE(k);
        EXPECT_EQ(k->Order, ordre == 2 ? 2 : 0);
        // The order is the one field allowed to differ, so the source takes the copied value
        // before the whole comparison. With 3, both sides then hold 0, and the equality still
        // covers ends, control points, segments and colour.
        c.Order = k->Order;
        EXPECT_EQ(*k, c);
        EXPECT_EQ(k->ControlY(1), 8);
    }
}

TEST(CDuplicateurObjetVectoriel, FigureItemsAreCopiedAsCurves) {
    FigureShape f;
    f.AddLine(0, 0, 10, 0);
    f.AddLine(10, 0, 5, 8);
    Marquer(f);
    auto c = Copie<FigureShape>(f);
    ASSERT_TRUE(c);
    ASSERT_EQ(c->Count(), 2);
    // The curves inside the figure must be new objects as well; comparing the outer shapes alone
    // would not reveal shared items.
    EXPECT_NE(c->Item(1), f.Item(1));
    EXPECT_EQ(c->Item(1)->X(), 10);
    EXPECT_EQ(c->Item(1)->X2, 5);
    EXPECT_EQ(c->Item(1)->Y2, 8);
    ExpectCommuns(*c);
}

TEST(CDuplicateurObjetVectoriel, PixmapPictureIsDuplicated) {
    auto image = Picture::NewPicture(6, 4, 32);
    image->SetPixel(2, 1, RGB(200, 0, 0));
    PixmapShape p(image);
    p.SourceLeft = 1;
    p.SourceTop = 2;
    p.SourceWidth = 3;
    p.SourceHeight = 1;
    Marquer(p);
    auto c = Copie<PixmapShape>(p);
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->Image);
    EXPECT_NE(c->Image, image);
    EXPECT_EQ(c->Image->Width(), 6);
    EXPECT_EQ(c->Image->Height(), 4);
    EXPECT_EQ(c->Image->Pixel(2, 1), RGB(200, 0, 0));
    // Everything else as the source: equal once shown the source's picture.
    PixmapShape memeImage = *c;
    memeImage.Image = image;
    EXPECT_EQ(memeImage, p);
    EXPECT_EQ(c->SourceWidth, 3);
    // Different picture pointers do not prove separate pixels. Painting the copy's corner black
    // and finding the source's corner still white does.
    c->Image->SetPixel(0, 0, RGB(0, 0, 0));
    EXPECT_EQ(image->Pixel(0, 0), RGB(255, 255, 255));

    // A pixmap without a picture must be copied as such, with nothing to duplicate and no failure.
    PixmapShape vide(nullptr);
    auto v = Copie<PixmapShape>(vide);
    ASSERT_TRUE(v);
    EXPECT_FALSE(v->Image);
}

TEST(CDuplicateurObjetVectoriel, FiguresOfTheSystemComeBackAsFrameworkKinds) {
    CSegment2D s(1, 2, 3, 4, RGB(0, 0, 255));
    auto c = Copie<CurveShape>(s);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->X2, 3);
    EXPECT_EQ(c->BorderColor, RGB(0, 0, 255));

    // A grid of one cell has two vertical and two horizontal lines, hence four items. Both the
    // group and its lines must lose their derived classes.
    CQuadrillage2D q(1, 1, 10, RGB(0, 255, 0));
    auto g = Copie<Group2D>(q);
    ASSERT_TRUE(g);
    ASSERT_EQ(g->Count(), 4);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(typeid(*g->Item(k)), typeid(CurveShape));
}

TEST(CDuplicateurObjetVectoriel, OtherKindGivesPlainObjectWithCommonProperties) {
    // A local class the duplicator cannot know. Its own field has no place in Object2D, so the
    // copy carries just the common properties.
    struct Autre : Object2D { int propre = 5; };
    Autre a;
    Marquer(a);
    auto c = Copie<Object2D>(a);
    ASSERT_TRUE(c);
    ExpectCommuns(*c);
}

} // namespace
