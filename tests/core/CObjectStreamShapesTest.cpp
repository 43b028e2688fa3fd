// Pictures, vector-shape groups and the compact kind codes of the object stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "CObjectStreamTestSupport.h"
#include "common/TestSupport.h"
#include "platform/Graphics.h"

using testsupport::Bytes;
using testsupport::Hex;
using namespace fluxtest;
using namespace platform;
using Acces = CObjectStreamAccesTest;

namespace {

// Hex of a big-endian Double whose first two bytes are given ("40 24" for 10.0).
std::string D(const std::string& tete) { return tete + " 00 00 00 00 00 00"; }

// Gives the expected hex of a Text record: a four-byte count, high byte first, then the bytes.
// "Group2D" has 7 characters and so starts with 00 00 00 07. An empty text returns the count
// alone, without the trailing blank that would spoil a comparison with Hex.
std::string TexteHex(const std::string& t) {
    char compte[16];
    std::snprintf(compte, sizeof compte, "%02X %02X %02X %02X", unsigned(t.size() >> 24) & 255,
                  unsigned(t.size() >> 16) & 255, unsigned(t.size() >> 8) & 255, unsigned(t.size()) & 255);
    return t.empty() ? std::string(compte) : std::string(compte) + " " + Hex(t);
}

// Expects the writing to succeed, so tests of a failing write drive a CObjectStream themselves.
// The stream is closed before its text is taken.
std::string GroupeEcrit(const Group2D& g, bool compact = false) {
    CObjectStream s("");
    if (compact) s.WriteGroup2DNew(&g);
    else s.WriteGroup2D(&g);
    s.Close();
    EXPECT_FALSE(s.AnErrorOccurred());
    return s.GetStreamText();
}

// A caller that passes `erreur` takes over the check of the error flag; without it, an error fails
// the test here.
std::shared_ptr<Group2D> GroupeLu(const std::string& t, bool* erreur = nullptr) {
    CObjectStream s(t);
    auto g = s.ReadGroup2D();
    if (erreur) *erreur = s.AnErrorOccurred();
    else EXPECT_FALSE(s.AnErrorOccurred());
    return g;
}

std::shared_ptr<Group2D> Un(Object2DPtr o) {
    auto g = std::make_shared<Group2D>();
    g->Append(std::move(o));
    return g;
}

// The Double fields are compared exactly, without tolerance, since a stored value must come back
// bit for bit. `ou` carries the path of the shape in the tree into the failure message.
void ExpectCommunes(const Object2D& a, const Object2D& b, const std::string& ou) {
    EXPECT_EQ(a.Border, b.Border) << ou;
    EXPECT_EQ(a.BorderColor, b.BorderColor) << ou;
    EXPECT_EQ(a.BorderWidth, b.BorderWidth) << ou;
    EXPECT_EQ(a.Fill, b.Fill) << ou;
    EXPECT_EQ(a.FillColor, b.FillColor) << ou;
    EXPECT_EQ(a.Rotation, b.Rotation) << ou;
    EXPECT_EQ(a.Scale, b.Scale) << ou;
    EXPECT_EQ(a.X(), b.X()) << ou;
    EXPECT_EQ(a.Y(), b.Y()) << ou;
}

void ExpectMemeCourbe(const CurveShape& a, const CurveShape& b, const std::string& ou) {
    ExpectCommunes(a, b, ou);
    EXPECT_EQ(a.Order, b.Order) << ou;
    // Both control points are compared whatever Order says, because the record holds both even for
    // a curve of order 0.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(a.ControlX(i), b.ControlX(i)) << ou;
        EXPECT_EQ(a.ControlY(i), b.ControlY(i)) << ou;
    }
    EXPECT_EQ(a.Segments, b.Segments) << ou;
    EXPECT_EQ(a.X2, b.X2) << ou;
    EXPECT_EQ(a.Y2, b.Y2) << ou;
}

void ExpectMemeImage(const Picture& a, const Picture& b) {
    // Equal sizes are asserted first, since the loops below use the bounds of `a` to read pixels
    // of `b`. A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    EXPECT_EQ(a.Transparent, b.Transparent);
    // Depth is checked on the picture read alone: the one written may have another depth, but
    // reading gives 32 bits.
    EXPECT_EQ(b.Depth(), 32);
    for (int x = 0; x < a.Width(); ++x)
        for (int y = 0; y < a.Height(); ++y) EXPECT_EQ(a.Pixel(x, y), b.Pixel(x, y)) << x << "," << y;
}

// The shape read back is the same as the one written: same class, stored values equal,
// and for a group, its own properties at their defaults.
void ExpectMemeForme(const Object2D& a, const Object2D& b, const std::string& ou) {
    // typeid on a reference gives the dynamic type, so a subclass does not pass for its base. This
    // check is also what makes the static_casts of `b` below valid.
    ASSERT_EQ(typeid(a), typeid(b)) << ou;
    if (auto g = dynamic_cast<const Group2D*>(&a)) {
        auto& h = static_cast<const Group2D&>(b);
        // A group's own position, colours and rotation are not in its record, so they are compared
        // with a fresh Object2D and not with `a`.
        ExpectCommunes(Object2D(), h, ou + "/group");
        ASSERT_EQ(g->Count(), h.Count()) << ou;
        for (int i = 0; i < g->Count(); ++i) ExpectMemeForme(*g->Item(i), *h.Item(i), ou + "/" + std::to_string(i));
        return;
    }
    // Handled before the common fields because a pixmap's record keeps its picture, X, Y and
    // Scale; the other fields must equal those of a new PixmapShape on the same picture.
    if (auto p = dynamic_cast<const PixmapShape*>(&a)) {
        auto& q = static_cast<const PixmapShape&>(b);
        ExpectMemeImage(*p->Image, *q.Image);
        EXPECT_EQ(p->X(), q.X()) << ou;
        EXPECT_EQ(p->Y(), q.Y()) << ou;
        EXPECT_EQ(p->Scale, q.Scale) << ou;
        const PixmapShape defaut(q.Image);
        EXPECT_EQ(q.Rotation, defaut.Rotation) << ou;
        EXPECT_EQ(q.Border, defaut.Border) << ou;
        EXPECT_EQ(q.Fill, defaut.Fill) << ou;
        EXPECT_EQ(q.BorderColor, defaut.BorderColor) << ou;
        EXPECT_EQ(q.FillColor, defaut.FillColor) << ou;
        EXPECT_EQ(q.BorderWidth, defaut.BorderWidth) << ou;
        EXPECT_EQ(q.SourceWidth, defaut.SourceWidth) << ou;
        EXPECT_EQ(q.Width, p->Image->Width()) << ou;
        return;
    }
    // Returns early because the curve comparison already covers the common fields.
    if (auto c = dynamic_cast<const CurveShape*>(&a)) {
        ExpectMemeCourbe(*c, static_cast<const CurveShape&>(b), ou);
        return;
    }
    // The tests from here on are independent ifs, not a chain, so a shape whose class derives from
    // several of the tested types has the fields of each level compared.
    ExpectCommunes(a, b, ou);
    if (auto f = dynamic_cast<const FigureShape*>(&a)) {
        auto& h = static_cast<const FigureShape&>(b);
        ASSERT_EQ(f->Count(), h.Count()) << ou;
        for (int i = 0; i < f->Count(); ++i) ExpectMemeCourbe(*f->Item(i), *h.Item(i), ou + "/curve" + std::to_string(i));
    }
    if (auto s = dynamic_cast<const StringShape*>(&a)) {
        auto& t = static_cast<const StringShape&>(b);
        EXPECT_EQ(s->Bold, t.Bold) << ou;
        EXPECT_EQ(s->Italic, t.Italic) << ou;
        EXPECT_EQ(s->Underline, t.Underline) << ou;
        EXPECT_EQ(s->Text, t.Text) << ou;
        EXPECT_EQ(s->TextFont, t.TextFont) << ou;
        EXPECT_EQ(s->TextSize, t.TextSize) << ou;
    }
    if (auto r = dynamic_cast<const RectShape*>(&a)) {
        auto& q = static_cast<const RectShape&>(b);
        EXPECT_EQ(r->Width, q.Width) << ou;
        EXPECT_EQ(r->Height, q.Height) << ou;
    }
    if (auto o = dynamic_cast<const OvalShape*>(&a)) {
        EXPECT_EQ(o->Segments, static_cast<const OvalShape&>(b).Segments) << ou;
    }
    if (auto arc = dynamic_cast<const ArcShape*>(&a)) {
        auto& q = static_cast<const ArcShape&>(b);
        EXPECT_EQ(arc->ArcAngle, q.ArcAngle) << ou;
        EXPECT_EQ(arc->StartAngle, q.StartAngle) << ou;
    }
    if (auto rr = dynamic_cast<const RoundRectShape*>(&a)) {
        auto& q = static_cast<const RoundRectShape&>(b);
        EXPECT_EQ(rr->CornerWidth, q.CornerWidth) << ou;
        EXPECT_EQ(rr->CornerHeight, q.CornerHeight) << ou;
        EXPECT_EQ(rr->Segments, q.Segments) << ou;
    }
}

// The rectangle whose record the byte tests spell out.
std::shared_ptr<RectShape> RectConnu() {
    auto r = std::make_shared<RectShape>();
    r->Border = 100;
    r->BorderColor = Color(1, 2, 3);
    r->BorderWidth = 2;
    r->Fill = 50;
    r->FillColor = Color(4, 5, 6);
    r->Rotation = 0;
    r->Scale = 1;
    r->SetX(10);
    r->SetY(20);
    r->Width = 30;
    r->Height = 40;
    return r;
}

// Spells the record in its stored order: Border, BorderColor, BorderWidth, Fill, FillColor,
// Rotation, Scale, X, Y, Width, Height. Nine Doubles and two three-byte colours make 9 * 8 + 6 =
// 78 bytes. For example Border 100 is 1.5625 * 2^6, whose exponent 1023 + 6 and fraction give the
// leading bytes 40 59.
const std::string kRectConnu = D("40 59") + " 01 02 03 " + D("40 00") + " " + D("40 49") + " 04 05 06 " + D("00 00") +
                               " " + D("3F F0") + " " + D("40 24") + " " + D("40 34") + " " + D("40 3E") + " " +
                               D("40 44");

// A chain of `n` groups, each the one item of the one before; the innermost holds a rectangle.
std::shared_ptr<Group2D> Chaine(int n) {
    // The first group already counts as one, hence the loop from 1: Chaine(1) is a group holding
    // the rectangle, Chaine(3) has two more around it.
    auto g = Un(RectConnu());
    for (int i = 1; i < n; ++i) g = Un(g);
    return g;
}

// The bytes of `n` nested group headers, the innermost empty.
std::string EnTetesImbriques(int n) {
    // Writes the headers by hand in a flat loop, so it can go past the depth that the group writer
    // accepts. Each inner group shows its name twice, once as the kind of the item and once as its
    // own header: for n = 2 the stream is the name, 1, the name, the name, 0.
    CObjectStream w("");
    w.WriteText("Group2D");
    for (int i = 1; i < n; ++i) {
        w.WriteLong(1);
        w.WriteText("Group2D");
        w.WriteText("Group2D");
    }
    w.WriteLong(0);
    w.Close();
    return w.GetStreamText();
}

} // namespace

// ---- pictures ----

TEST(CObjectStreamPictures, PixelsGoColumnByColumn) {
    {
        auto p = Picture::NewPicture(2, 1);
        p->SetPixel(0, 0, Color(255, 0, 0));
        p->SetPixel(1, 0, Color(0, 0, 255));
        CObjectStream s("");
        Acces::WriteImage(s, *p);
        s.Close();
        // The header is three Longs, width 2, height 1 and Transparent 0; three bytes per pixel
        // follow, red then blue.
        EXPECT_EQ(Hex(s.GetStreamText()), "00 00 00 02 00 00 00 01 00 00 00 00 FF 00 00 00 00 FF");
    }
    {
        // One row cannot tell the two orders apart, a 2 x 2 picture can: (0, 1) must come second,
        // before (1, 0).
        auto p = Picture::NewPicture(2, 2);
        p->SetPixel(0, 0, Color(1, 1, 1));
        p->SetPixel(0, 1, Color(2, 2, 2));
        p->SetPixel(1, 0, Color(3, 3, 3));
        p->SetPixel(1, 1, Color(4, 4, 4));
        CObjectStream s("");
        Acces::WriteImage(s, *p);
        s.Close();
        EXPECT_EQ(Hex(s.GetStreamText()), "00 00 00 02 00 00 00 02 00 00 00 00 01 01 01 02 02 02 03 03 03 04 04 04");
    }
}

TEST(CObjectStreamPictures, TransparentPictureReadsBack) {
    auto p = Image(4, 3, 1);
    // White is given to one pixel of a picture marked transparent, to check that the mark does not
    // alter the stored colour.
    p->SetPixel(2, 1, Color(255, 255, 255));
    CObjectStream w("");
    Acces::WriteImage(w, *p);
    w.WriteLong(42);
    w.Close();
    const std::string t = w.GetStreamText();
    // 12 bytes of header, 4 * 3 pixels of 3 bytes, and the Long written after the picture.
    EXPECT_EQ(t.size(), 12u + 36u + 4u);
    EXPECT_EQ(Hex(t.substr(8, 4)), "00 00 00 01");
    // Pixel (2, 1) comes after two full columns of 3 and one pixel, so it is number 7 and starts
    // at byte 12 + 21 = 33.
    EXPECT_EQ(Hex(t.substr(12 + 3 * (2 * 3 + 1), 3)), "FF FF FF");   // white stays white

    CObjectStream s(t);
    auto lu = Acces::ReadImage(s);
    ASSERT_NE(lu, nullptr);
    ExpectMemeImage(*p, *lu);
    EXPECT_EQ(s.ReadLong(), 42);   // the stream stands just after the record
    EXPECT_FALSE(s.AnErrorOccurred());
}

TEST(CObjectStreamPictures, VectorPictureIsStoredAsItsDrawing) {
    // A 6 x 4 vector picture whose left half is a red rectangle.
    auto v = Picture::NewPicture(6, 4, 0);
    ASSERT_NE(v, nullptr);
    // Makes sure the picture has no bitmap, so that the pixels written below must come from
    // drawing its objects.
    ASSERT_FALSE(v->HasRGBSurface());
    v->Transparent = 1;
    auto r = std::make_shared<RectShape>();
    // X and Y give the centre of the rectangle: 1.5 with a width of 3 covers columns 0 to 2, and 2
    // with a height of 4 covers the four rows.
    r->SetX(1.5);
    r->SetY(2);
    r->Width = 3;
    r->Height = 4;
    r->Border = 0;
    r->Fill = 100;
    r->FillColor = Color(255, 0, 0);
    v->Objects->Append(r);

    CObjectStream w("");
    Acces::WriteImage(w, *v);
    w.Close();
    ASSERT_FALSE(w.AnErrorOccurred());
    const std::string t = w.GetStreamText();
    ASSERT_EQ(t.size(), 12u + 3 * 24);
    EXPECT_EQ(Hex(t.substr(0, 12)), "00 00 00 06 00 00 00 04 00 00 00 01");
    EXPECT_EQ(Hex(t.substr(12, 3)), "FF 00 00");                   // (0, 0)
    EXPECT_EQ(Hex(t.substr(12 + 3 * (2 * 4 + 3), 3)), "FF 00 00");   // (2, 3)
    // Column 5 lies outside the rectangle and comes out white, the background under the drawing.
    EXPECT_EQ(Hex(t.substr(12 + 3 * (5 * 4 + 3), 3)), "FF FF FF");   // (5, 3)

    // The same pixels as the picture drawn into a fresh bitmap of its size.
    auto reference = Picture::NewPicture(6, 4, 32);
    reference->NewGraphics()->DrawPicture(*v, 0, 0);
    CObjectStream s(t);
    auto lu = Acces::ReadImage(s);
    ASSERT_NE(lu, nullptr);
    EXPECT_EQ(lu->Transparent, 1);
    // Set by hand because the comparison covers Transparent as well as the pixels.
    reference->Transparent = 1;
    ExpectMemeImage(*reference, *lu);
}

TEST(CObjectStreamPictures, NegativeSizeIsRefused) {
    // The sizes are -1 x 1 and 1 x -2^31. Position 12 shows that the three Longs were read and no
    // pixel was.
    for (const char* taille : {"FF FF FF FF 00 00 00 01", "00 00 00 01 80 00 00 00"}) {
        CObjectStream s(Bytes(std::string(taille) + " 00 00 00 00 01 02 03"));
        EXPECT_EQ(Acces::ReadImage(s), nullptr) << taille;
        EXPECT_TRUE(s.AnErrorOccurred());
        EXPECT_EQ(Acces::Position(s), 12);
    }
}

// A damaged size with one side 0 holds no pixel yet would have the reader turn its
// column loop up to 2^31 times: it is refused at once, after its three Longs.
TEST(CObjectStreamPictures, OneSideZeroIsRefusedAtOnce) {
    for (const char* taille : {"7F FF FF FF 00 00 00 00", "00 00 00 00 7F FF FF FF", "00 00 00 05 00 00 00 00"}) {
        CObjectStream s(Bytes(std::string(taille) + " 00 00 00 00 01 02 03"));
        EXPECT_EQ(Acces::ReadImage(s), nullptr) << taille;
        EXPECT_TRUE(s.AnErrorOccurred());
        EXPECT_EQ(Acces::Position(s), 12);
    }
    // 0 x 0 is the one size with a zero side that is accepted, and its Transparent value is still
    // kept.
    CObjectStream vide(Bytes("00 00 00 00 00 00 00 00 00 00 00 01"));
    auto p = Acces::ReadImage(vide);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Width(), 0);
    EXPECT_EQ(p->Transparent, 1);
    EXPECT_FALSE(vide.AnErrorOccurred());
}

// A picture without pixels is written 0 x 0, so that what is written reads back.
TEST(CObjectStreamPictures, PictureWithoutPixelsIsWrittenEmpty) {
    for (auto [w, h] : {std::pair{0, 5}, std::pair{7, 0}, std::pair{0, 0}}) {
        auto image = Picture::NewPicture(w, h, 32);
        ASSERT_NE(image, nullptr);
        CObjectStream s("");
        Acces::WriteImage(s, *image);
        s.Close();
        const std::string t = s.GetStreamText();
        // The sides are not written as they are: a header of 0 x 5 would be refused by the reader,
        // as the test above shows for 5 x 0.
        EXPECT_EQ(Hex(t), "00 00 00 00 00 00 00 00 00 00 00 00") << w << "x" << h;
        CObjectStream r(t);
        auto lu = Acces::ReadImage(r);
        ASSERT_NE(lu, nullptr);
        EXPECT_EQ(lu->Width(), 0);
        EXPECT_EQ(lu->Height(), 0);
        EXPECT_FALSE(r.AnErrorOccurred());
    }
}

TEST(CObjectStreamPictures, SizeBeyondTheBytesLeftIsRefusedBeforeAnyPicture) {
    // A 2 x 2 picture cut after 7 bytes of pixels, and sizes no stream could hold.
    const char* cas[] = {
        "00 00 00 02 00 00 00 02 00 00 00 00 01 02 03 04 05 06 07",
        "7F FF FF FF 7F FF FF FF 00 00 00 00 01 02 03",
        "00 01 00 00 00 01 00 00 00 00 00 01",
    };
    // The first case needs 12 bytes of pixels and has 7. In the second, three times the product of
    // the sides exceeds a signed 64-bit integer. In the third, 65536 * 65536 is 2^32, which would
    // wrap to 0 in 32 bits and seem to need no bytes at all.
    for (const char* octets : cas) {
        CObjectStream s(Bytes(octets));
        EXPECT_EQ(Acces::ReadImage(s), nullptr) << octets;
        EXPECT_TRUE(s.AnErrorOccurred());
    }
}

TEST(CObjectStreamPictures, EmptyPictureOnClosedStream) {
    CObjectStream s(Bytes("00 00 00 01 00 00 00 01 00 00 00 00 01 02 03"));
    // The bytes hold a valid 1 x 1 picture, so the empty result comes from the closed state.
    // Reading a closed stream gives a neutral value and raises no error, unlike reading a damaged
    // one.
    s.Close();
    auto p = Acces::ReadImage(s);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Width(), 0);
    EXPECT_EQ(p->Height(), 0);
    EXPECT_FALSE(s.AnErrorOccurred());
}

// ---- shape groups ----

TEST(CObjectStreamShapes, EmptyGroupIs15Bytes) {
    Group2D g;
    const std::string t = GroupeEcrit(g);
    // 4 bytes of text count, 7 of name and 4 of item count. The offset 15 used throughout these
    // tests is this outer header.
    EXPECT_EQ(Hex(t), TexteHex("Group2D") + " 00 00 00 00");
    auto lu = GroupeLu(t);
    ASSERT_NE(lu, nullptr);
    EXPECT_EQ(lu->Count(), 0);
}

TEST(CObjectStreamShapes, RectangleRecordIs78Bytes) {
    const std::string t = GroupeEcrit(*Un(RectConnu()));
    // 15 bytes of outer header, 4 + 9 for the kind name and 78 for the record.
    EXPECT_EQ(t.size(), 106u);
    EXPECT_EQ(Hex(t), TexteHex("Group2D") + " 00 00 00 01 " + TexteHex("RectShape") + " " + kRectConnu);
    auto lu = GroupeLu(t);
    ASSERT_NE(lu, nullptr);
    ExpectMemeForme(*Un(RectConnu()), *lu, "rect");
}

TEST(CObjectStreamShapes, EachKindHasItsNameAndRecordSize) {
    auto fig = std::make_shared<FigureShape>();
    fig->Append(Courbe(1, 0));
    fig->Append(Courbe(2, 1));
    // A local subclass with a field of its own: it must be written under the name of its framework
    // class, at that class's size, so `extra` is not stored.
    auto derive = [] {
        class ArcMaison : public ArcShape { public: int extra = 5; };
        return std::make_shared<ArcMaison>();
    };
    // The common part takes 62 bytes, seven Doubles and two colours. Width and Height bring it to
    // 78, a Long of segments makes the oval 82, and two angles make the arc 98. A curve adds an
    // order, four control coordinates, a segment count and an end point: 62 + 4 + 32 + 4 + 16 =
    // 118. A figure adds a count to the common part, then its curves.
    const struct { Object2DPtr forme; const char* genre; size_t taille; } cas[] = {
        {std::make_shared<Object2D>(), "Object2D", 62},
        {std::make_shared<RectShape>(), "RectShape", 78},
        {std::make_shared<OvalShape>(), "OvalShape", 82},
        {std::make_shared<ArcShape>(), "ArcShape", 98},
        {derive(), "ArcShape", 98},
        {std::make_shared<RoundRectShape>(), "RoundRectShape", 98},
        {std::make_shared<StringShape>(), "StringShape", 73 + 4 + 4 + 6},   // empty text, font "System"
        {std::make_shared<CurveShape>(), "CurveShape", 118},
        {fig, "FigureShape", 66 + 2 * 118},
        {std::make_shared<PixmapShape>(Image(2, 1, 0)), "PixmapShape", 12 + 6 + 24},
        {std::make_shared<Group2D>(), "Group2D", 15},
    };
    for (const auto& c : cas) {
        const std::string t = GroupeEcrit(*Un(c.forme));
        const std::string genre = TexteHex(c.genre);
        // Skips the outer header; the kind name of the first item starts right after it.
        EXPECT_EQ(Hex(t.substr(15, 4 + std::string(c.genre).size())), genre) << c.genre;
        EXPECT_EQ(t.size(), 15 + 4 + std::string(c.genre).size() + c.taille) << c.genre;
        auto lu = GroupeLu(t);
        ASSERT_NE(lu, nullptr) << c.genre;
        ASSERT_EQ(lu->Count(), 1);
        EXPECT_EQ(lu->Item(0)->Rotation, c.forme->Rotation);
    }
}

TEST(CObjectStreamShapes, DrawingReadsBackAsTheSameTree) {
    auto g = DessinComplet();
    // Position and rotation are given to the outer group on purpose: the comparison expects them
    // back at their defaults, which shows that they are not stored.
    g->SetX(5);
    g->Rotation = 1;
    auto lu = GroupeLu(GroupeEcrit(*g));
    ASSERT_NE(lu, nullptr);
    ExpectMemeForme(*g, *lu, "drawing");
}

TEST(CObjectStreamShapes, SystemShapesReadBackAsFrameworkShapes) {
    class TexteMaison : public StringShape { public: int marque = 3; };
    class SegmentMaison : public CurveShape { public: bool fleche = true; };
    auto t = std::make_shared<TexteMaison>();
    Communes(*t, 20);
    t->Text = "U";
    t->TextFont = "Verdana";
    t->TextSize = 9;
    t->Italic = true;
    auto seg = std::make_shared<SegmentMaison>();
    Communes(*seg, 21);
    seg->X2 = 1;
    auto g = Un(t);
    g->Append(seg);
    auto lu = GroupeLu(GroupeEcrit(*g));
    ASSERT_NE(lu, nullptr);
    ASSERT_EQ(lu->Count(), 2);
    auto s = lu->Item(0);
    EXPECT_EQ(typeid(*s), typeid(StringShape));
    StringShape attendu;
    // Copies just the StringShape part. Comparing with `*t` itself would fail at the typeid check,
    // since its class is the local one.
    static_cast<StringShape&>(attendu) = *t;
    ExpectMemeForme(attendu, *s, "text");
    EXPECT_EQ(typeid(*lu->Item(1)), typeid(CurveShape));
    // The curve comparison does not look at the class, so the subclass object can be passed as it
    // is.
    ExpectMemeCourbe(*seg, static_cast<const CurveShape&>(*lu->Item(1)), "segment");
}

TEST(CObjectStreamShapes, CurveOrderOutsideRangeIsStoredAsZero) {
    auto c = std::make_shared<CurveShape>();
    c->Order = 3;
    c->SetControlX(0, 1);
    c->SetControlY(0, 2);
    c->SetControlX(1, 3);
    c->SetControlY(1, 4);
    c->Segments = 5;
    c->X2 = 6;
    c->Y2 = 7;
    const std::string t = GroupeEcrit(*Un(c));
    // The curve's own fields start after the outer header, the name (4 + 10) and the 62 common
    // bytes, at 91. The 56 bytes left are the order, four control coordinates, the segment count
    // and X2, Y2.
    const size_t debut = 15 + 4 + 10 + 62;
    ASSERT_EQ(t.size(), debut + 56);
    // Order 3 becomes 0, yet the control points set above are written unchanged.
    EXPECT_EQ(Hex(t.substr(debut)), "00 00 00 00 " + D("3F F0") + " " + D("40 00") + " " + D("40 08") + " " +
                                        D("40 10") + " 00 00 00 05 " + D("40 18") + " " + D("40 1C"));
    // An order read from a stream outside 0 to 2 is set as 0.
    for (const char* ordre : {"00 00 00 03", "FF FF FF FF", "00 00 00 02"}) {
        std::string faux = t;
        // Patches the order in place; the other fields keep their bytes, so ControlY(1) must still
        // read 4 whatever becomes of the order.
        faux.replace(debut, 4, Bytes(ordre));
        auto lu = GroupeLu(faux);
        ASSERT_NE(lu, nullptr);
        auto courbe = std::dynamic_pointer_cast<CurveShape>(lu->Item(0));
        EXPECT_EQ(courbe->Order, std::string(ordre) == "00 00 00 02" ? 2 : 0) << ordre;
        EXPECT_EQ(courbe->ControlY(1), 4.0);
    }
}

TEST(CObjectStreamShapes, CurvePointsLandAsStored) {
    auto c = Courbe(17, 2);
    // Checked before writing, so that a difference found later comes from the round trip and not
    // from how the curve was built. Both products are exact in binary, which allows a plain
    // equality.
    ASSERT_EQ(c->X(), 10.25 * 17);
    ASSERT_EQ(c->ControlX(0), 1.5 * 17);
    auto lu = GroupeLu(GroupeEcrit(*Un(c)));
    ASSERT_NE(lu, nullptr);
    ExpectMemeCourbe(*c, static_cast<const CurveShape&>(*lu->Item(0)), "curve");
}

TEST(CObjectStreamShapes, FigureKeepsItsCurvesInOrder) {
    auto f = std::make_shared<FigureShape>();
    Communes(*f, 30);
    for (int i = 0; i < 4; ++i) f->Append(Courbe(31 + i, i % 3));
    const std::string t = GroupeEcrit(*Un(f));
    // The curves inside a figure carry no kind name: each adds 118 bytes and nothing more.
    EXPECT_EQ(t.size(), 15u + 4 + 11 + 66 + 4 * 118);
    // The count follows the outer header (15), the name (4 + 11) and the common fields (62).
    EXPECT_EQ(Hex(t.substr(15 + 15 + 62, 4)), "00 00 00 04");
    auto lu = GroupeLu(t);
    ASSERT_NE(lu, nullptr);
    ExpectMemeForme(*Un(f), *lu, "figure");
}

TEST(CObjectStreamShapes, FigureCountBeyondTheBytesLeftIsRefused) {
    auto f = std::make_shared<FigureShape>();
    f->Append(Courbe(1, 0));
    const std::string t = GroupeEcrit(*Un(f));
    const size_t compte = 15 + 15 + 62;
    // One curve of 118 bytes follows the count, so even 2 is too many. The very large count must
    // be refused as well, without being taken as a number of curves to make.
    for (const char* n : {"7F FF FF FF", "00 00 00 02"}) {
        std::string faux = t;
        faux.replace(compte, 4, Bytes(n));
        bool erreur = false;
        EXPECT_EQ(GroupeLu(faux, &erreur), nullptr) << n;
        EXPECT_TRUE(erreur);
    }
    // Cut right after a count of 0, the record is complete: an empty figure is valid.
    std::string zero = t.substr(0, compte) + Bytes("00 00 00 00");
    auto lu = GroupeLu(zero);
    ASSERT_NE(lu, nullptr);
    EXPECT_EQ(std::static_pointer_cast<FigureShape>(lu->Item(0))->Count(), 0);
}

TEST(CObjectStreamShapes, PixmapKeepsPicturePositionAndScaleOnly) {
    auto p = std::make_shared<PixmapShape>(Image(3, 2, 1));
    Communes(*p, 40);
    p->SourceLeft = 1;
    const std::string t = GroupeEcrit(*Un(p));
    // After the kind name come the picture's header (12), its 3 * 2 pixels (18) and three Doubles
    // (24).
    EXPECT_EQ(t.size(), 15u + 4 + 11 + 12 + 18 + 24);
    // After the picture record: X, Y and Scale, nothing else.
    CObjectStream fin(t.substr(15 + 15 + 30));
    // The text was cut 60 bytes in, after the outer header, the name and the 30 bytes of the
    // picture, so these three reads take all that is left.
    EXPECT_EQ(fin.ReadDouble(), p->X());
    EXPECT_EQ(fin.ReadDouble(), p->Y());
    EXPECT_EQ(fin.ReadDouble(), p->Scale);
    EXPECT_FALSE(fin.AnErrorOccurred());
    auto lu = GroupeLu(t);
    ASSERT_NE(lu, nullptr);
    ExpectMemeForme(*Un(p), *lu, "pixmap");
    // The source offset of 1 set above is not stored and comes back as 0.
    EXPECT_EQ(std::static_pointer_cast<PixmapShape>(lu->Item(0))->SourceLeft, 0.0);
}

TEST(CObjectStreamShapes, PixmapWithoutPictureCannotBeWritten) {
    CObjectStream s("");
    // Written directly and not through GroupeEcrit, which would report the expected error as a
    // failure.
    s.WriteGroup2D(Un(std::make_shared<PixmapShape>(nullptr)));
    EXPECT_TRUE(s.AnErrorOccurred());
}

TEST(CObjectStreamShapes, NestedGroupShowsItsNameTwice) {
    auto g = Un(RectConnu());
    g->Append(Un(RectConnu()));
    g->Append(RectConnu());
    const std::string t = GroupeEcrit(*g);
    // The first rectangle ends at 15 + 13 + 78 = 106. The 22 bytes there are two Texts of 11: the
    // kind of the item, then the header of the nested group itself.
    const size_t apres = 15 + 13 + 78;
    EXPECT_EQ(Hex(t.substr(apres, 22)), TexteHex("Group2D") + " " + TexteHex("Group2D"));
    auto lu = GroupeLu(t);
    ASSERT_NE(lu, nullptr);
    ASSERT_EQ(lu->Count(), 3);
    EXPECT_EQ(typeid(*lu->Item(1)), typeid(Group2D));
    ExpectMemeForme(*g, *lu, "nested");
}

TEST(CObjectStreamShapes, CountOfZeroOrBelowGivesAnEmptyGroup) {
    // The last two are -1 and -2^31 as signed Longs: a negative count reads as no items and is not
    // an error.
    for (const char* n : {"00 00 00 00", "FF FF FF FF", "80 00 00 00"}) {
        auto lu = GroupeLu(Bytes(TexteHex("Group2D") + " " + n));
        ASSERT_NE(lu, nullptr) << n;
        EXPECT_EQ(lu->Count(), 0);
    }
}

TEST(CObjectStreamShapes, GroupShortOfItsItemsIsRefused) {
    std::string t = GroupeEcrit(*Un(RectConnu()));
    // Byte 14 is the low byte of the item count, which now announces 2 items where one is present.
    t[14] = 2;
    bool erreur = false;
    EXPECT_EQ(GroupeLu(t, &erreur), nullptr);
    EXPECT_TRUE(erreur);
}

TEST(CObjectStreamShapes, UnknownKindAtAnyDepthIsRefused) {
    const std::string t = GroupeEcrit(*Chaine(3));
    const std::string nom = Hex("RectShape");
    // Hex gives two digits and a blank per byte, so a position in its text is three times the byte
    // offset. The assertion below confirms the result.
    const size_t ou = Hex(t).find(nom) / 3;
    ASSERT_EQ(t.substr(ou, 9), "RectShape");
    // The first two are no known kind. OvalShape is one, but its record takes 82 bytes and just
    // the 78 of the rectangle are left, so it fails for want of bytes.
    for (const char* autre : {"RectShapf", "rectshape", "OvalShape"}) {
        std::string faux = t;
        faux.replace(ou, 9, autre);
        bool erreur = false;
        EXPECT_EQ(GroupeLu(faux, &erreur), nullptr) << autre;
        EXPECT_TRUE(erreur) << autre;
    }
    std::string entete = t;
    entete.replace(4, 7, "Group3D");
    bool erreur = false;
    EXPECT_EQ(GroupeLu(entete, &erreur), nullptr);
    EXPECT_TRUE(erreur);
}

TEST(CObjectStreamShapes, NestingIsBoundedAt64Groups) {
    {
        auto lu = GroupeLu(GroupeEcrit(*Chaine(64)));
        ASSERT_NE(lu, nullptr);
        int profondeur = 1;
        // Starts at 1 for the outermost group and goes down while the single item is itself a
        // group; the rectangle at the bottom ends the count.
        for (auto g = lu; g->Count() == 1 && std::dynamic_pointer_cast<Group2D>(g->Item(0));
             g = std::static_pointer_cast<Group2D>(g->Item(0)))
            ++profondeur;
        EXPECT_EQ(profondeur, 64);
    }
    {
        CObjectStream s("");
        s.WriteGroup2D(Chaine(65));
        EXPECT_TRUE(s.AnErrorOccurred());
    }
    {
        auto boucle = std::make_shared<Group2D>();
        boucle->Append(boucle);   // holds itself
        CObjectStream s("");
        // Without a bound on the depth, writing a group that contains itself would not end.
        s.WriteGroup2D(boucle);
        EXPECT_TRUE(s.AnErrorOccurred());
        // The group owns itself through a shared pointer; clearing it breaks the cycle so that it
        // can be freed.
        boucle->Clear();
    }
    // The reader has its own bound, tried with headers that the group writer would refuse to
    // produce. Depth 5000 shows that the refusal does not depend on being just past the limit.
    EXPECT_NE(GroupeLu(EnTetesImbriques(64)), nullptr);
    for (int n : {65, 5000}) {
        bool erreur = false;
        EXPECT_EQ(GroupeLu(EnTetesImbriques(n), &erreur), nullptr) << n;
        EXPECT_TRUE(erreur) << n;
    }
}

TEST(CObjectStreamShapes, MissingItemStopsTheWriting) {
    auto g = Un(RectConnu());
    g->Append(nullptr);
    g->Append(RectConnu());
    CObjectStream s("");
    s.WriteGroup2D(g);
    EXPECT_TRUE(s.AnErrorOccurred());
    // The count 3 and the first rectangle were already written when the missing item was met; the
    // rectangle after it is not. These bytes stay inside the stream, and the text given out after
    // closing is empty.
    EXPECT_EQ(Hex(Acces::Octets(s)), TexteHex("Group2D") + " 00 00 00 03 " + TexteHex("RectShape") + " " + kRectConnu);
    s.Close();
    EXPECT_EQ(s.GetStreamText(), "");

    CObjectStream m("");
    // The cast picks the overload that takes a plain pointer. A null group is an error before a
    // single byte is written.
    m.WriteGroup2D(static_cast<const Group2D*>(nullptr));
    EXPECT_TRUE(m.AnErrorOccurred());
    EXPECT_EQ(Acces::Octets(m), "");
}

TEST(CObjectStreamShapes, ClosedStreamReadsNoGroup) {
    CObjectStream s(GroupeEcrit(Group2D()));
    s.Close();
    // A closed stream answers null without an error, so a null group alone does not mean damaged
    // data; the error flag tells the two apart.
    EXPECT_EQ(s.ReadGroup2D(), nullptr);
    EXPECT_FALSE(s.AnErrorOccurred());
    // Both writers do nothing on a closed stream, again without raising an error.
    s.WriteGroup2D(DessinComplet());
    s.WriteGroup2DNew(DessinComplet().get());
    EXPECT_FALSE(s.AnErrorOccurred());
}

TEST(CObjectStreamShapes, TruncatedDrawingIsRefused) {
    const std::string t = GroupeEcrit(*DessinComplet());
    // Covers each cut from the empty text to one byte short. The whole group is refused, even when
    // its first items could be read in full.
    for (size_t n = 0; n < t.size(); ++n) {
        bool erreur = false;
        EXPECT_EQ(GroupeLu(t.substr(0, n), &erreur), nullptr) << n;
        EXPECT_TRUE(erreur) << n;
    }
}

// ---- compact kind codes ----

TEST(CObjectStreamCompact, EmptyGroupIs5Bytes) {
    // One byte of code and the four of the count; the Text form of the same group takes 15.
    EXPECT_EQ(Hex(GroupeEcrit(Group2D(), true)), "02 00 00 00 00");
}

TEST(CObjectStreamCompact, RectangleGroupIs84Bytes) {
    const std::string t = GroupeEcrit(*Un(RectConnu()), true);
    // 5 bytes of header, one of kind code and the 78 of the rectangle, whose record is the same as
    // in the Text form.
    EXPECT_EQ(t.size(), 84u);
    EXPECT_EQ(Hex(t), "02 00 00 00 01 04 " + kRectConnu);
}

TEST(CObjectStreamCompact, ItemsCarryCodesAndTheirTextFormRecords) {
    // The compact form of a drawing is its Text form with the outer header and each
    // outer item's kind name replaced by its code; nested groups stay in Text form.
    auto g = DessinComplet();
    // The explicit length is needed because a string built from a literal would stop at its first
    // zero byte. The count is put in the low byte alone, which suits a drawing of few items.
    std::string attendu = Bytes("02") + std::string("\0\0\0", 3) + char(g->Count());
    for (int i = 0; i < g->Count(); ++i) {
        // Writes the item alone in a group in Text form; what follows the 15 bytes of header is
        // its kind name and its record.
        const std::string un = GroupeEcrit(*Un(g->Item(i)));
        CObjectStream s(un.substr(15));
        const std::string genre = s.ReadText();
        const char* noms[] = {"Object2D",    "Group2D",   "StringShape",    "RectShape",   "CurveShape",
                              "FigureShape", "OvalShape", "RoundRectShape", "PixmapShape", "ArcShape"};
        int code = 0;
        for (int k = 0; k < 10; ++k)
            if (genre == noms[k]) code = k + 1;
        // A code is the index in the table plus 1, so 0 still means that the name was not found.
        ASSERT_NE(code, 0) << genre;
        // Skips the header and the name with its count, and keeps the record as it is behind the
        // code.
        attendu += char(code) + un.substr(15 + 4 + genre.size());
    }
    const std::string t = GroupeEcrit(*g, true);
    EXPECT_EQ(Hex(t), Hex(attendu));
    // A nested group: the code 2, then the Text "Group2D".
    const std::string imbrique = GroupeEcrit(*Un(std::make_shared<Group2D>()), true);
    EXPECT_EQ(Hex(imbrique), "02 00 00 00 01 02 " + TexteHex("Group2D") + " 00 00 00 00");
}

TEST(CObjectStreamCompact, MissingItemStopsTheWriting) {
    auto g = Un(RectConnu());
    g->Append(nullptr);
    CObjectStream s("");
    s.WriteGroup2DNew(g.get());
    EXPECT_TRUE(s.AnErrorOccurred());
    // The count of 2 and the first item were written before the missing one stopped the writer, as
    // in the Text form.
    EXPECT_EQ(Hex(Acces::Octets(s)), "02 00 00 00 02 04 " + kRectConnu);
}

TEST(CObjectStreamCompact, KindCodes) {
    const char* noms[] = {"Object2D",    "Group2D",   "StringShape",    "RectShape",   "CurveShape",
                          "FigureShape", "OvalShape", "RoundRectShape", "PixmapShape", "ArcShape"};
    for (int code = 1; code <= 10; ++code) {
        CObjectStream w("");
        Acces::WriteIDclass2D(w, noms[code - 1]);
        w.Close();
        // A code is a single byte, from 1 for the first name to 10 for the last.
        ASSERT_EQ(w.GetStreamText(), std::string(1, char(code))) << noms[code - 1];
        CObjectStream s(w.GetStreamText());
        EXPECT_EQ(Acces::ReadIDclass2D(s), noms[code - 1]);
        EXPECT_FALSE(s.AnErrorOccurred());
    }
    for (const char* autre : {"Ellipse", "", "rectshape"}) {
        CObjectStream w("");
        Acces::WriteIDclass2D(w, autre);
        EXPECT_TRUE(w.AnErrorOccurred()) << autre;
        // An unknown name raises the error and leaves the stream without a byte for it.
        EXPECT_EQ(Acces::Octets(w), "");
    }
    // 0 and 11 lie just outside the range of codes at either end, and FF is the largest byte.
    for (const char* octet : {"00", "0B", "FF"}) {
        CObjectStream s(Bytes(octet));
        EXPECT_EQ(Acces::ReadIDclass2D(s), "") << octet;
        EXPECT_TRUE(s.AnErrorOccurred());
    }
    CObjectStream fin("");
    EXPECT_EQ(Acces::ReadIDclass2D(fin), "");
    EXPECT_TRUE(fin.AnErrorOccurred());
}

namespace {
// A drawing of every kind of shape whose Double fields all hold distinct values
// (1001, 1002 …), listed in `valeurs`, so that a test finds each field's bytes.
std::shared_ptr<Group2D> DessinMarque(std::vector<double>& valeurs) {
    double suivante = 1000;
    // Increments before it returns, so the first value is 1001, and records each one. Since no
    // value is used twice, the bytes of a field can be found by a plain search.
    auto v = [&] { valeurs.push_back(++suivante); return suivante; };
    auto communes = [&](Object2D& o) {
        o.Border = v(); o.BorderWidth = v(); o.Fill = v(); o.Rotation = v(); o.Scale = v(); o.SetX(v()); o.SetY(v());
    };
    auto courbe = [&] {
        auto c = std::make_shared<CurveShape>();
        communes(*c);
        c->SetControlX(0, v()); c->SetControlY(0, v()); c->SetControlX(1, v()); c->SetControlY(1, v());
        c->X2 = v(); c->Y2 = v();
        return c;
    };
    auto g = std::make_shared<Group2D>();
    auto o = std::make_shared<Object2D>(); communes(*o); g->Append(o);
    auto r = std::make_shared<RectShape>(); communes(*r); r->Width = v(); r->Height = v(); g->Append(r);
    auto ov = std::make_shared<OvalShape>(); communes(*ov); ov->Width = v(); ov->Height = v(); g->Append(ov);
    auto a = std::make_shared<ArcShape>(); communes(*a); a->Width = v(); a->Height = v(); a->ArcAngle = v();
    a->StartAngle = v(); g->Append(a);
    auto rr = std::make_shared<RoundRectShape>(); communes(*rr); rr->Width = v(); rr->Height = v();
    rr->CornerWidth = v(); rr->CornerHeight = v(); g->Append(rr);
    auto s = std::make_shared<StringShape>(); communes(*s); s->Text = "x"; s->TextSize = v(); g->Append(s);
    g->Append(courbe());
    auto f = std::make_shared<FigureShape>(); communes(*f); f->Append(courbe()); g->Append(f);
    // The fields of the inner group itself are left unmarked: they are not stored, and a marked
    // value would be missing from the bytes.
    auto interieur = std::make_shared<Group2D>(); interieur->Append(courbe()); g->Append(interieur);
    // Marks the three Doubles that a pixmap's record holds, for the same reason.
    auto p = std::make_shared<PixmapShape>(Image(2, 2, 0)); p->SetX(v()); p->SetY(v()); p->Scale = v(); g->Append(p);
    return g;
}

std::string OctetsDouble(double d) {
    // Gives the eight bytes of a Double as the stream writes them, used both to find a field and
    // to replace it.
    CObjectStream s;
    s.WriteDouble(d);
    s.Close();
    return s.GetStreamText();
}
} // namespace

// Every Double of every shape kind, replaced by an infinity, NaN or a value beyond the
// largest a drawing takes, makes the group unreadable: no such value reaches a drawing
// (a curve moved by an infinite offset would not even read back as written). At the
// largest value the group reads back; a writer meeting a refused value fails too.
// A NaN in a shape record refuses the record; an infinity or a value beyond the bound
// reads as the bound with its sign, and the drawing read then writes and reads back
// unchanged. The writer never fails on such a value: a NaN is written as 0, the rest
// as the bound, so that no drawing makes a save fail.
TEST(CObjectStreamShapes, NonFiniteOrHugeShapeValuesAreBoundedOrRefused) {
    std::vector<double> valeurs;
    const auto dessin = DessinMarque(valeurs);
    CObjectStream e;
    e.WriteGroup2D(dessin);
    e.Close();
    const std::string sain = e.GetStreamText();
    ASSERT_FALSE(sain.empty());
    const double max = CObjectStream::kValeurMaxForme;
    const double inf = std::numeric_limits<double>::infinity();
    for (double marque : valeurs) {
        const size_t p = sain.find(OctetsDouble(marque));
        // A value missing from the bytes would mean that a field marked by DessinMarque is not
        // stored.
        ASSERT_NE(p, std::string::npos) << marque;
        // Tries each field with both infinities, NaN, values beyond the bound on either side, and
        // the two bounds themselves, which must come back unchanged.
        for (double abime : {inf, -inf, std::numeric_limits<double>::quiet_NaN(), 1e300, -max * 2, max, -max}) {
            std::string t = sain;
            t.replace(p, 8, OctetsDouble(abime));
            CObjectStream s(t);
            const auto lu = s.ReadGroup2D();
            // NaN is the one value here that makes the reading fail; it has no sign or order by
            // which to bring it to a bound.
            const bool accepte = !std::isnan(abime);
            EXPECT_EQ(lu != nullptr, accepte) << marque << " -> " << abime;
            EXPECT_EQ(s.AnErrorOccurred(), !accepte) << marque << " -> " << abime;
            if (!lu) continue;
            // Written again: the value at its bound, everything else as it was.
            std::string attendu = t;
            // For instance +infinity must come out as max and -max * 2 as -max, while the rest of
            // the text stays the same byte for byte.
            attendu.replace(p, 8, OctetsDouble(std::clamp(abime, -max, max)));
            CObjectStream r;
            r.WriteGroup2D(lu);
            r.Close();
            EXPECT_EQ(r.GetStreamText(), attendu) << marque << " -> " << abime;
            // A second round must give the same bytes, so a drawing changes at most once, when it
            // is first read.
            CObjectStream r2(r.GetStreamText());
            const auto relu = r2.ReadGroup2D();
            ASSERT_NE(relu, nullptr);
            CObjectStream w2;
            w2.WriteGroup2D(relu);
            w2.Close();
            EXPECT_EQ(w2.GetStreamText(), attendu) << marque << " -> " << abime;
        }
    }
    // The writer: a NaN is written as 0, an infinity or a huge value as the bound.
    for (double abime : {std::numeric_limits<double>::quiet_NaN(), inf, -inf, 1e300}) {
        auto r = std::make_shared<RectShape>();
        r->Width = abime;
        auto g = std::make_shared<Group2D>();
        g->Append(r);
        CObjectStream s;
        s.WriteGroup2D(g);
        // The bad value must not raise an error in the writer, unlike a NaN met by the reader.
        s.Close();
        EXPECT_FALSE(s.AnErrorOccurred()) << abime;
        CObjectStream l(s.GetStreamText());
        const auto lu = l.ReadGroup2D();
        ASSERT_NE(lu, nullptr) << abime;
        ASSERT_EQ(lu->Count(), 1);
        auto rect = std::dynamic_pointer_cast<RectShape>(lu->Item(0));
        ASSERT_NE(rect, nullptr);
        // NaN is tested first because it does not compare equal even to itself and clamp is not
        // meant for it.
        EXPECT_EQ(rect->Width, std::isnan(abime) ? 0.0 : std::clamp(abime, -max, max)) << abime;
    }
}
