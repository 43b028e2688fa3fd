// Rendering of every shape kind and of the Graphics calls into a small picture,
// checked on a few decisive pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/ArcShape.h"
#include "platform/CurveShape.h"
#include "platform/FigureShape.h"
#include "platform/Fonts.h"
#include "platform/Graphics.h"
#include "platform/Group2D.h"
#include "platform/OvalShape.h"
#include "platform/Picture.h"
#include "platform/PixmapShape.h"
#include "platform/RectShape.h"
#include "platform/RoundRectShape.h"
#include "platform/StringShape.h"

using namespace platform;

namespace {

constexpr Color kWhite(255, 255, 255);
constexpr Color kRed(255, 0, 0);
constexpr Color kBlue(0, 0, 255);
constexpr Color kBlack(0, 0, 0);

std::shared_ptr<Picture> Draw(const Object2D& o, int size = 60, double x = 0, double y = 0) {
    auto pic = Picture::NewPicture(size, size);
    auto g = pic->NewGraphics();
    g->DrawObject(o, x, y);
    return pic;
}

bool Dark(Color c) { return c.red + c.green + c.blue < 3 * 128; }

struct Ink {
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    bool any() const { return right >= 0; }
};

Ink InkOf(const Picture& p) {
    Ink k;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
            if (Dark(p.Pixel(x, y))) {
                k.left = std::min(k.left, x);
                k.right = std::max(k.right, x);
                k.top = std::min(k.top, y);
                k.bottom = std::max(k.bottom, y);
            }
    return k;
}

template <class S>
std::shared_ptr<S> Filled(double x, double y, double w, double h, Color fill = kRed) {
    auto s = std::make_shared<S>();
    s->SetX(x);
    s->SetY(y);
    s->Width = w;
    s->Height = h;
    s->FillColor = fill;
    s->Border = 0;
    return s;
}

} // namespace

TEST(GraphicsShapes, RectIsPlacedByItsCentre) {
    auto r = Filled<RectShape>(30, 30, 20, 10);
    auto pic = Draw(*r);
    EXPECT_EQ(pic->Pixel(30, 30), kRed);
    EXPECT_EQ(pic->Pixel(21, 26), kRed);
    EXPECT_EQ(pic->Pixel(38, 33), kRed);
    EXPECT_EQ(pic->Pixel(18, 30), kWhite);
    EXPECT_EQ(pic->Pixel(41, 30), kWhite);
    EXPECT_EQ(pic->Pixel(30, 23), kWhite);
    EXPECT_EQ(pic->Pixel(30, 36), kWhite);
    // The offset of DrawObject moves the shape.
    auto moved = Draw(*r, 60, -10, 5);
    EXPECT_EQ(moved->Pixel(20, 35), kRed);
    EXPECT_EQ(moved->Pixel(38, 30), kWhite);
}

TEST(GraphicsShapes, RotationTurnsAboutTheCentreClockwise) {
    auto r = Filled<RectShape>(30, 30, 40, 6);
    r->Rotation = std::numbers::pi / 2;
    auto pic = Draw(*r);
    EXPECT_EQ(pic->Pixel(30, 14), kRed);
    EXPECT_EQ(pic->Pixel(30, 46), kRed);
    EXPECT_EQ(pic->Pixel(14, 30), kWhite);
    EXPECT_EQ(pic->Pixel(46, 30), kWhite);
    // A right-pointing arrow-like bar turned by a small positive angle goes down on the right.
    auto bar = Filled<RectShape>(30, 30, 40, 2);
    bar->Rotation = 0.3;
    auto p2 = Draw(*bar);
    int dx = 15;
    int dy = static_cast<int>(std::lround(dx * std::tan(0.3)));
    EXPECT_EQ(p2->Pixel(30 + dx, 30 + dy), kRed);
    EXPECT_EQ(p2->Pixel(30 + dx, 30 - dy), kWhite);
}

TEST(GraphicsShapes, OpacitiesLeaveOutOrBlend) {
    auto r = Filled<RectShape>(30, 30, 20, 20);
    r->Border = 100;
    r->BorderColor = kBlack;
    r->BorderWidth = 2;
    r->Fill = 0;
    auto outline = Draw(*r);
    EXPECT_EQ(outline->Pixel(30, 30), kWhite);
    EXPECT_EQ(outline->Pixel(20, 30), kBlack);
    EXPECT_EQ(outline->Pixel(30, 20), kBlack);

    r->Border = 0;
    r->Fill = 100;
    auto filled = Draw(*r);
    EXPECT_EQ(filled->Pixel(30, 30), kRed);
    EXPECT_EQ(filled->Pixel(18, 30), kWhite);  // no outline outside the fill

    r->Fill = 50;
    auto half = Draw(*r);
    Color c = half->Pixel(30, 30);
    EXPECT_EQ(c.red, 255);
    EXPECT_NEAR(c.green, 127, 2);
    EXPECT_NEAR(c.blue, 127, 2);

    r->Fill = 0;
    auto none = Draw(*r);
    EXPECT_FALSE(InkOf(*none).any());
    EXPECT_EQ(none->Pixel(30, 30), kWhite);
}

TEST(GraphicsShapes, OvalIsInscribedInItsRectangle) {
    auto o = Filled<OvalShape>(30, 30, 40, 20);
    auto pic = Draw(*o);
    EXPECT_EQ(pic->Pixel(30, 30), kRed);
    EXPECT_EQ(pic->Pixel(12, 30), kRed);
    EXPECT_EQ(pic->Pixel(30, 22), kRed);
    EXPECT_EQ(pic->Pixel(12, 22), kWhite);  // corner of the bounding box
    EXPECT_EQ(pic->Pixel(47, 38), kWhite);
}

TEST(GraphicsShapes, ArcIsAPieSliceCounterClockwiseFromStartAngle) {
    auto a = Filled<ArcShape>(30, 30, 40, 40);
    a->StartAngle = 0;
    a->ArcAngle = std::numbers::pi / 2;
    auto pic = Draw(*a);
    EXPECT_EQ(pic->Pixel(38, 22), kRed);    // upper right on screen
    EXPECT_EQ(pic->Pixel(38, 38), kWhite);  // lower right
    EXPECT_EQ(pic->Pixel(22, 22), kWhite);  // upper left
    EXPECT_EQ(pic->Pixel(22, 38), kWhite);
    a->StartAngle = std::numbers::pi;      // from the left, sweeping a half turn: the lower half
    a->ArcAngle = std::numbers::pi;
    auto lower = Draw(*a);
    EXPECT_EQ(lower->Pixel(30, 40), kRed);
    EXPECT_EQ(lower->Pixel(30, 20), kWhite);
}

TEST(GraphicsShapes, RoundRectRoundsItsCorners) {
    auto r = Filled<RoundRectShape>(30, 30, 40, 40);
    r->CornerWidth = 20;
    r->CornerHeight = 20;
    auto pic = Draw(*r);
    EXPECT_EQ(pic->Pixel(30, 30), kRed);
    EXPECT_EQ(pic->Pixel(11, 30), kRed);   // middle of the left side
    EXPECT_EQ(pic->Pixel(30, 11), kRed);
    EXPECT_EQ(pic->Pixel(11, 11), kWhite);  // cut corner
    EXPECT_EQ(pic->Pixel(48, 48), kWhite);
}

TEST(GraphicsShapes, CurvesRunFromStartToEnd) {
    auto line = std::make_shared<CurveShape>();
    line->SetX(10);
    line->SetY(10);
    line->X2 = 50;
    line->Y2 = 50;
    line->Fill = 100;
    line->FillColor = kRed;  // a curve is drawn in its border colour
    auto pic = Draw(*line);
    EXPECT_EQ(pic->Pixel(10, 10), kBlack);
    EXPECT_EQ(pic->Pixel(50, 50), kBlack);
    EXPECT_EQ(pic->Pixel(30, 30), kBlack);
    EXPECT_EQ(pic->Pixel(30, 10), kWhite);
    EXPECT_EQ(pic->Pixel(9, 9), kWhite);
    EXPECT_EQ(pic->Pixel(52, 52), kWhite);

    // Moving the start moves the whole curve.
    line->SetX(0);
    auto shifted = Draw(*line);
    EXPECT_EQ(shifted->Pixel(40, 50), kBlack);
    EXPECT_EQ(shifted->Pixel(50, 50), kWhite);

    auto quad = std::make_shared<CurveShape>();
    quad->SetX(10);
    quad->SetY(50);
    quad->X2 = 50;
    quad->Y2 = 50;
    quad->Order = 1;
    quad->SetControlX(0, 30);
    quad->SetControlY(0, 10);
    auto q = Draw(*quad);
    EXPECT_TRUE(Dark(q->Pixel(30, 30)));  // the midpoint of the parabola
    EXPECT_EQ(q->Pixel(30, 50), kWhite);  // not a straight line

    auto cubic = std::make_shared<CurveShape>();
    cubic->SetX(10);
    cubic->SetY(50);
    cubic->X2 = 50;
    cubic->Y2 = 50;
    cubic->Order = 2;
    cubic->SetControlX(0, 10);
    cubic->SetControlY(0, 10);
    cubic->SetControlX(1, 50);
    cubic->SetControlY(1, 10);
    auto c = Draw(*cubic);
    EXPECT_TRUE(Dark(c->Pixel(30, 20)));
    EXPECT_EQ(c->Pixel(30, 50), kWhite);

    line->Border = 0;
    EXPECT_FALSE(InkOf(*Draw(*line)).any());
}

TEST(GraphicsShapes, ThickCurveUsesItsBorderWidth) {
    auto line = std::make_shared<CurveShape>();
    line->SetX(10);
    line->SetY(30);
    line->X2 = 50;
    line->Y2 = 30;
    line->BorderWidth = 5;
    line->BorderColor = kBlue;
    auto pic = Draw(*line);
    EXPECT_EQ(pic->Pixel(30, 28), kBlue);
    EXPECT_EQ(pic->Pixel(30, 32), kBlue);
    EXPECT_EQ(pic->Pixel(30, 35), kWhite);
}

TEST(GraphicsShapes, FigureIsAClosedFilledPath) {
    FigureShape f;
    f.AddLine(10, 50, 30, 10);
    f.AddLine(30, 10, 50, 50);  // the closing side back to (10, 50) is implied
    f.FillColor = kRed;
    f.BorderColor = kBlue;
    f.BorderWidth = 1;
    auto pic = Draw(f);
    EXPECT_EQ(pic->Pixel(30, 40), kRed);
    EXPECT_EQ(pic->Pixel(30, 50), kBlue);  // the closing side is outlined
    EXPECT_EQ(pic->Pixel(12, 20), kWhite);
    // The figure's position moves its curves.
    f.SetX(5);
    auto moved = Draw(f);
    EXPECT_EQ(moved->Pixel(35, 50), kBlue);
    EXPECT_EQ(moved->Pixel(12, 50), kWhite);
}

TEST(GraphicsShapes, GroupMovesScalesAndTurnsItsItems) {
    Group2D g;
    g.Append(Filled<RectShape>(5, 5, 4, 4));
    g.SetX(20);
    g.SetY(10);
    auto moved = Draw(g);
    EXPECT_EQ(moved->Pixel(25, 15), kRed);
    EXPECT_EQ(moved->Pixel(5, 5), kWhite);

    g.Scale = 2;  // about the group's origin: the centre goes to (20 + 10, 10 + 10), 8 x 8
    auto scaled = Draw(g);
    EXPECT_EQ(scaled->Pixel(30, 20), kRed);
    EXPECT_EQ(scaled->Pixel(27, 17), kRed);
    EXPECT_EQ(scaled->Pixel(33, 23), kRed);
    EXPECT_EQ(scaled->Pixel(25, 15), kWhite);

    Group2D turn;
    turn.Append(Filled<RectShape>(10, 0, 4, 4));
    turn.SetX(30);
    turn.SetY(30);
    turn.Rotation = std::numbers::pi / 2;  // (10, 0) turns to (0, 10)
    auto turned = Draw(turn);
    EXPECT_EQ(turned->Pixel(30, 40), kRed);
    EXPECT_EQ(turned->Pixel(40, 30), kWhite);

    // Nested groups add up their offsets; an item is not changed by drawing.
    auto inner = std::make_shared<Group2D>();
    inner->Append(Filled<RectShape>(1, 1, 2, 2));
    inner->SetX(10);
    Group2D outer;
    outer.Append(inner);
    outer.SetX(20);
    outer.SetY(20);
    auto nested = Draw(outer);
    EXPECT_EQ(nested->Pixel(31, 21), kRed);
    EXPECT_DOUBLE_EQ(inner->Item(0)->X(), 1.0);
}

TEST(GraphicsShapes, GroupHoldingItselfDrawsWithoutEndlessRecursion) {
    auto g = std::make_shared<Group2D>();
    g->Append(Filled<RectShape>(5, 5, 4, 4));
    g->Append(g);
    auto pic = Draw(*g);
    EXPECT_EQ(pic->Pixel(5, 5), kRed);
    g->Clear();  // breaks the cycle so the group is released
}

TEST(GraphicsShapes, PixmapIsCentredAndItsWhiteIsTransparentWhenAsked) {
    auto img = Picture::NewPicture(10, 10);
    {
        auto g = img->NewGraphics();
        g->ForeColor = kRed;
        g->FillRect(0, 0, 10, 5);  // top half red, bottom half white
    }
    PixmapShape shape(img);
    shape.SetX(30);
    shape.SetY(30);
    auto draw = [&]() {
        auto pic = Picture::NewPicture(60, 60);
        auto g = pic->NewGraphics();
        g->ForeColor = kBlue;
        g->FillRect(0, 0, 60, 60);
        g->DrawObject(shape);
        return pic;
    };
    auto opaque = draw();
    EXPECT_EQ(opaque->Pixel(25, 25), kRed);
    EXPECT_EQ(opaque->Pixel(34, 29), kRed);
    EXPECT_EQ(opaque->Pixel(30, 32), kWhite);
    EXPECT_EQ(opaque->Pixel(24, 25), kBlue);
    EXPECT_EQ(opaque->Pixel(35, 25), kBlue);

    img->Transparent = 1;
    auto transparent = draw();
    EXPECT_EQ(transparent->Pixel(25, 25), kRed);
    EXPECT_EQ(transparent->Pixel(30, 32), kBlue);

    shape.Scale = 2;  // 20 x 20 about the centre
    auto scaled = draw();
    EXPECT_EQ(scaled->Pixel(21, 21), kRed);
    EXPECT_EQ(scaled->Pixel(38, 29), kRed);
    EXPECT_EQ(scaled->Pixel(19, 21), kBlue);

    shape.Fill = 0;  // hidden
    auto hidden = draw();
    EXPECT_EQ(hidden->Pixel(25, 25), kBlue);
}

TEST(GraphicsShapes, StringIsCentredOnXWithItsBaselineOnY) {
    StringShape s;
    s.Text = "HHHH";
    s.TextFont = "Arial";
    s.TextSize = 20;
    s.SetX(50);
    s.SetY(40);
    s.FillColor = kBlack;
    s.BorderColor = kRed;  // a text is drawn in its fill colour only
    auto pic = Draw(s, 100);
    Ink k = InkOf(*pic);
    ASSERT_TRUE(k.any());
    EXPECT_NEAR((k.left + k.right) / 2.0, 50.0, 2.0);
    EXPECT_GE(k.bottom, 38);
    EXPECT_LE(k.bottom, 40);  // "H" stands on the baseline
    EXPECT_NEAR(k.bottom - k.top, 14, 3);  // cap height of a 20-pixel font
    EXPECT_NEAR(k.right - k.left, StringWidth("HHHH", FontSpec{"Arial", 20}), 5);

    s.Rotation = 3 * std::numbers::pi / 2;  // upright, reading upwards
    Ink up = InkOf(*Draw(s, 100));
    EXPECT_GT(up.bottom - up.top, up.right - up.left);
    EXPECT_NEAR((up.top + up.bottom) / 2.0, 40.0, 2.0);
    EXPECT_LE(up.right, 50 + 1);  // the baseline is now the vertical through X, right of the ink
    EXPECT_GE(up.left, 50 - 18);

    s.Rotation = 0;
    s.Fill = 0;
    EXPECT_FALSE(InkOf(*Draw(s, 100)).any());
}

TEST(GraphicsCalls, LinesRectsAndClear) {
    auto pic = Picture::NewPicture(40, 40);
    auto g = pic->NewGraphics();
    g->ForeColor = kBlack;
    g->DrawLine(5, 5, 30, 5);
    EXPECT_EQ(pic->Pixel(5, 5), kBlack);
    EXPECT_EQ(pic->Pixel(30, 5), kBlack);
    EXPECT_EQ(pic->Pixel(5, 6), kWhite);
    EXPECT_EQ(pic->Pixel(31, 5), kWhite);

    g->ForeColor = kRed;
    g->DrawRect(10, 10, 10, 10);  // pixels 10 .. 19
    EXPECT_EQ(pic->Pixel(10, 10), kRed);
    EXPECT_EQ(pic->Pixel(19, 19), kRed);
    EXPECT_EQ(pic->Pixel(20, 19), kWhite);
    EXPECT_EQ(pic->Pixel(15, 15), kWhite);
    g->PenWidth = 3;
    g->PenHeight = 3;
    g->DrawRect(10, 10, 10, 10);
    EXPECT_EQ(pic->Pixel(12, 15), kRed);
    EXPECT_EQ(pic->Pixel(13, 15), kWhite);

    g->ForeColor = kBlue;
    g->FillRect(22, 22, 5, 5);
    EXPECT_EQ(pic->Pixel(22, 22), kBlue);
    EXPECT_EQ(pic->Pixel(26, 26), kBlue);
    EXPECT_EQ(pic->Pixel(27, 26), kWhite);

    g->FillOval(0, 30, 10, 10);
    EXPECT_EQ(pic->Pixel(5, 35), kBlue);
    EXPECT_EQ(pic->Pixel(0, 30), kWhite);

    g->FillRoundRect(28, 28, 12, 12, 6, 6);
    EXPECT_EQ(pic->Pixel(34, 34), kBlue);
    EXPECT_EQ(pic->Pixel(28, 28), kWhite);

    g->ClearRect(0, 0, 40, 20);
    EXPECT_EQ(pic->Pixel(5, 5), kWhite);
    EXPECT_EQ(pic->Pixel(10, 10), kWhite);
    EXPECT_EQ(pic->Pixel(22, 22), kBlue);
}

TEST(GraphicsCalls, DrawStringStartsAtXOnTheBaseline) {
    auto pic = Picture::NewPicture(120, 40);
    auto g = pic->NewGraphics();
    g->TextFont = "Arial";
    g->TextSize = 16;
    g->DrawString("Hello", 10, 30);
    Ink k = InkOf(*pic);
    ASSERT_TRUE(k.any());
    EXPECT_GE(k.left, 10);
    EXPECT_LE(k.left, 13);
    EXPECT_LE(k.bottom, 30);
    EXPECT_GE(k.bottom, 28);
    EXPECT_NEAR(k.right - 10, g->StringWidth("Hello"), 3);
    EXPECT_GT(g->TextAscent(), 10);
    EXPECT_GE(g->TextHeight(), g->TextAscent());
    double plain = g->StringWidth("Hello");
    g->TextSize = 32;
    EXPECT_GT(g->StringWidth("Hello"), 1.8 * plain);
}

TEST(GraphicsCalls, DrawStringCondensesOrWrapsWithinTheWrapWidth) {
    const std::string text = "A fairly long line of text";
    auto pic = Picture::NewPicture(300, 80);
    auto g = pic->NewGraphics();
    g->TextFont = "Arial";
    g->TextSize = 12;
    double full = g->StringWidth(text);
    ASSERT_GT(full, 100);
    g->DrawString(text, 5, 20, 80, true);
    Ink k = InkOf(*pic);
    EXPECT_LE(k.right, 5 + 80);
    EXPECT_GT(k.right, 5 + 40);
    EXPECT_LT(k.bottom, 25);  // one line

    auto pic2 = Picture::NewPicture(300, 80);
    auto g2 = pic2->NewGraphics();
    g2->TextFont = "Arial";
    g2->TextSize = 12;
    g2->DrawString(text, 5, 20, 80, false);
    Ink w = InkOf(*pic2);
    EXPECT_LE(w.right, 5 + 80);
    EXPECT_GT(w.bottom, 20 + g2->TextHeight() - 4);  // more than one line
}

TEST(GraphicsCalls, DrawPictureScalesAndHonoursTransparency) {
    auto src = Picture::NewPicture(2, 2);
    src->SetPixel(0, 0, kRed);
    src->SetPixel(1, 1, kRed);  // (1, 0) and (0, 1) stay white
    auto pic = Picture::NewPicture(40, 40);
    auto g = pic->NewGraphics();
    g->ForeColor = kBlue;
    g->FillRect(0, 0, 40, 40);
    g->DrawPicture(*src, 5, 5);
    EXPECT_EQ(pic->Pixel(5, 5), kRed);
    EXPECT_EQ(pic->Pixel(6, 5), kWhite);
    EXPECT_EQ(pic->Pixel(7, 5), kBlue);
    src->Transparent = 1;
    g->DrawPicture(*src, 20, 20, 10, 10);  // each pixel becomes 5 x 5
    EXPECT_EQ(pic->Pixel(20, 20), kRed);
    EXPECT_EQ(pic->Pixel(24, 24), kRed);
    EXPECT_EQ(pic->Pixel(26, 22), kBlue);  // white: transparent
    EXPECT_EQ(pic->Pixel(29, 29), kRed);
    EXPECT_EQ(pic->Pixel(30, 30), kBlue);
    // A part of the picture.
    g->DrawPicture(*src, 0, 30, 4, 4, 1, 1, 1, 1);
    EXPECT_EQ(pic->Pixel(0, 30), kRed);
    EXPECT_EQ(pic->Pixel(3, 33), kRed);
    EXPECT_EQ(pic->Pixel(4, 33), kBlue);
}

TEST(GraphicsCalls, VectorPictureDrawsItsObjects) {
    auto vec = Picture::NewPicture(30, 30, 0);
    ASSERT_TRUE(vec);
    EXPECT_FALSE(vec->HasRGBSurface());
    EXPECT_EQ(vec->NewGraphics(), nullptr);
    vec->Objects->Append(Filled<RectShape>(5, 5, 4, 4));
    vec->Objects->Append(Filled<RectShape>(50, 50, 4, 4));  // outside the picture: clipped
    auto pic = Picture::NewPicture(80, 80);
    auto g = pic->NewGraphics();
    g->DrawPicture(*vec, 10, 10);
    EXPECT_EQ(pic->Pixel(15, 15), kRed);
    EXPECT_EQ(pic->Pixel(60, 60), kWhite);
    // Scaled by two into 60 x 60, from a source rectangle at (2, 2).
    g->ClearRect(0, 0, 80, 80);
    g->DrawPicture(*vec, 0, 0, 60, 60, 2, 2, 30, 30);
    EXPECT_EQ(pic->Pixel(6, 6), kRed);
    EXPECT_EQ(pic->Pixel(11, 11), kWhite);
}

TEST(Picture, OwnGraphicsKeepsItsSettingsAndDrawsAtOnce) {
    auto pic = Picture::NewPicture(20, 20);
    Graphics* g = pic->Graphics();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(pic->Graphics(), g);
    g->ForeColor = kRed;
    g->TextSize = 30;
    pic->Graphics()->FillRect(2, 2, 3, 3);
    EXPECT_EQ(pic->Pixel(3, 3), kRed);  // no flush needed
    EXPECT_EQ(pic->Graphics()->ForeColor, kRed);
    EXPECT_DOUBLE_EQ(pic->Graphics()->StringWidth("Ab"), StringWidth("Ab", FontSpec{"System", 30}));
    EXPECT_EQ(Picture::NewPicture(5, 5, 0)->Graphics(), nullptr);
}

TEST(Picture, TransformMapsEveryChannel) {
    auto pic = Picture::NewPicture(2, 1);
    pic->SetPixel(0, 0, Color(100, 1, 255));
    std::array<int, 256> map{};
    for (int v = 0; v < 256; ++v) map[v] = static_cast<int>(v * (1 - 0.2));
    pic->Transform(map);
    EXPECT_EQ(pic->Pixel(0, 0), Color(80, 0, 204));
    EXPECT_EQ(pic->Pixel(1, 0), Color(204, 204, 204));
    map[255] = 999;  // clamped
    pic->SetPixel(1, 0, kWhite);
    pic->Transform(map);
    EXPECT_EQ(pic->Pixel(1, 0), kWhite);
}
