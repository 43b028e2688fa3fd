// Typed values, arrays, object records and section labels of the object stream.
#include <gtest/gtest.h>

#include <limits>

#include "CObjectStreamTestSupport.h"
#include "common/TestSupport.h"

using testsupport::Bytes;
using testsupport::Hex;
using namespace fluxtest;

namespace {

// The stream text of what `ecrire` writes into a fresh stream.
template <typename F>
std::string Ecrit(F ecrire) {
    // Close comes before GetStreamText because the text stays empty until the stream is closed.
    // The error check is a non-fatal EXPECT, so a failed write marks the calling test as failed
    // and still returns whatever text there is.
    CObjectStream s("");
    ecrire(s);
    s.Close();
    EXPECT_FALSE(s.AnErrorOccurred());
    return s.GetStreamText();
}

} // namespace

// ---- typed values ----

TEST(CObjectStream, EmptyStreamReadFailsAndKeepsNoText) {
    // Reading a Long with no bytes left is a failure, unlike reading from a closed stream. The
    // later Close does not clear the error.
    CObjectStream s("");
    EXPECT_EQ(s.ReadLong(), 0);
    EXPECT_TRUE(s.AnErrorOccurred());
    s.Close();
    EXPECT_TRUE(s.AnErrorOccurred());
    EXPECT_EQ(s.GetStreamText(), "");
}

TEST(CObjectStream, LongIsBigEndianTwosComplement) {
    EXPECT_EQ(Hex(Ecrit([](CObjectStream& s) { s.WriteLong(-1); })), "FF FF FF FF");
    EXPECT_EQ(Hex(Ecrit([](CObjectStream& s) { s.WriteLong(1); })), "00 00 00 01");
    EXPECT_EQ(Hex(Ecrit([](CObjectStream& s) { s.WriteLong(0x12345678); })), "12 34 56 78");

    // The two extremes pin the sign bit to the first byte. 256 pins the byte order: 00 00 01 00
    // read from the low end would give 65536.
    const struct { const char* octets; int32_t valeur; } cas[] = {
        {"FF FF FF FF", -1},
        {"80 00 00 00", std::numeric_limits<int32_t>::min()},
        {"7F FF FF FF", std::numeric_limits<int32_t>::max()},
        {"00 00 01 00", 256},
    };
    for (const auto& c : cas) {
        CObjectStream s(Bytes(c.octets));
        EXPECT_EQ(s.ReadLong(), c.valeur) << c.octets;
        EXPECT_FALSE(s.AnErrorOccurred());
    }
}

// The expected bytes can be worked out by hand: -2.5 is -1.25 * 2^1, so the sign bit and exponent
// 1024 give C00, and the fraction .25 gives the 4 that follows, hence C0 04.
TEST(CObjectStream, DoubleIsBigEndianBinary64) {
    EXPECT_EQ(Hex(Ecrit([](CObjectStream& s) { s.WriteDouble(1.0); })), "3F F0 00 00 00 00 00 00");
    EXPECT_EQ(Hex(Ecrit([](CObjectStream& s) { s.WriteDouble(-2.5); })), "C0 04 00 00 00 00 00 00");
    CObjectStream s(Bytes("40 59 00 00 00 00 00 00"));
    EXPECT_EQ(s.ReadDouble(), 100.0);
    EXPECT_FALSE(s.AnErrorOccurred());
}

TEST(CObjectStream, BooleanIsOneByteAndReadsBack) {
    std::string t = Ecrit([](CObjectStream& s) { s.WriteBoolean(true); s.WriteBoolean(false); });
    EXPECT_EQ(Hex(t), "01 00");
    CObjectStream s(t);
    EXPECT_TRUE(s.ReadBoolean());
    EXPECT_FALSE(s.ReadBoolean());
    EXPECT_FALSE(s.AnErrorOccurred());
}

TEST(CObjectStream, ColorIsRedGreenBlue) {
    EXPECT_EQ(Hex(Ecrit([](CObjectStream& s) { s.WriteColor(platform::Color(1, 2, 3)); })), "01 02 03");
    CObjectStream s(Bytes("FF 00 80"));
    EXPECT_EQ(s.ReadColor(), platform::Color(255, 0, 128));
    EXPECT_FALSE(s.AnErrorOccurred());
}

TEST(CObjectStream, TextIsByteCountThenUtf8Bytes) {
    EXPECT_EQ(Hex(Ecrit([](CObjectStream& s) { s.WriteText(""); })), "00 00 00 00");
    // Two characters, three bytes: the count is the byte count.
    EXPECT_EQ(Hex(Ecrit([](CObjectStream& s) { s.WriteText("a\xC3\xA9"); })), "00 00 00 03 61 C3 A9");

    // A count of zero is valid and gives "" without error. A failed ReadText also gives "", so
    // only AnErrorOccurred tells the two apart.
    CObjectStream vide(Bytes("00 00 00 00"));
    EXPECT_EQ(vide.ReadText(), "");
    EXPECT_FALSE(vide.AnErrorOccurred());

    CObjectStream s(Bytes("00 00 00 03 61 C3 A9"));
    EXPECT_EQ(s.ReadText(), "a\xC3\xA9");
    EXPECT_FALSE(s.AnErrorOccurred());
}

// The count says 5 and only 3 bytes follow. The read returns "" and not the partial "ABC".
TEST(CObjectStream, TextLongerThanTheBytesLeftFails) {
    CObjectStream s(Bytes("00 00 00 05 41 42 43"));
    EXPECT_EQ(s.ReadText(), "");
    EXPECT_TRUE(s.AnErrorOccurred());
}

// The count is a signed Long, so FF FF FF FF is -1. A text treats that as an error, whereas an
// array takes a negative count as no elements.
TEST(CObjectStream, TextWithNegativeCountFails) {
    CObjectStream s(Bytes("FF FF FF FF 41 42 43"));
    EXPECT_EQ(s.ReadText(), "");
    EXPECT_TRUE(s.AnErrorOccurred());
}

TEST(CObjectStream, EachReadNeedsItsBytesAndGivesItsDefault) {
    // One byte short for each kind: the read fails with its default.
    {
        CObjectStream s(Bytes("01 02 03"));
        EXPECT_EQ(s.ReadLong(), 0);
        EXPECT_TRUE(s.AnErrorOccurred());
    }
    {
        CObjectStream s(Bytes("3F F0 00 00 00 00 00"));
        EXPECT_EQ(s.ReadDouble(), 0.0);
        EXPECT_TRUE(s.AnErrorOccurred());
    }
    {
        CObjectStream s("");
        EXPECT_FALSE(s.ReadBoolean());
        EXPECT_TRUE(s.AnErrorOccurred());
    }
    {
        CObjectStream s(Bytes("FF FF"));
        EXPECT_EQ(s.ReadColor(), platform::Color());
        EXPECT_TRUE(s.AnErrorOccurred());
    }
    {
        // Here the count itself is cut short, so the failure comes before any character is looked
        // at.
        CObjectStream s(Bytes("00 00 00"));
        EXPECT_EQ(s.ReadText(), "");
        EXPECT_TRUE(s.AnErrorOccurred());
    }
}

TEST(CObjectStream, StreamTextIsEmptyUntilClosed) {
    CObjectStream s("");
    s.WriteLong(7);
    EXPECT_EQ(s.GetStreamText(), "");
    s.Close();
    EXPECT_EQ(Hex(s.GetStreamText()), "00 00 00 07");
}

TEST(CObjectStream, ClosedStreamReadsDefaultsAndIgnoresWrites) {
    // Left open, these bytes would read as true and then 7. The defaults below therefore come from
    // the closed state and not from missing data, and reading or writing in that state raises no
    // error.
    CObjectStream s(Bytes("01 00 00 00 07"));
    s.Close();
    EXPECT_FALSE(s.AnErrorOccurred());
    EXPECT_FALSE(s.ReadBoolean());
    EXPECT_EQ(s.ReadLong(), 0);
    EXPECT_EQ(s.ReadText(), "");
    s.WriteLong(9);
    s.WriteText("abc");
    EXPECT_FALSE(s.AnErrorOccurred());
    EXPECT_EQ(Hex(s.GetStreamText()), "01 00 00 00 07");
    s.Close();   // a second close changes nothing
    EXPECT_EQ(Hex(s.GetStreamText()), "01 00 00 00 07");
}

// The stream carries no type marks between values: 4 bytes for the Long, 4 + 2 for the text and 1
// for the Boolean make 11. A reader must ask for the same types in the same order as the writer.
TEST(CObjectStream, ValuesReadBackInTheirOrder) {
    std::string t = Ecrit([](CObjectStream& s) {
        s.WriteLong(7);
        s.WriteText("ab");
        s.WriteBoolean(true);
    });
    EXPECT_EQ(t.size(), 11u);
    EXPECT_EQ(Hex(t), "00 00 00 07 00 00 00 02 61 62 01");
    CObjectStream s(t);
    EXPECT_EQ(s.ReadLong(), 7);
    EXPECT_EQ(s.ReadText(), "ab");
    EXPECT_TRUE(s.ReadBoolean());
    EXPECT_FALSE(s.AnErrorOccurred());
    s.Close();
    EXPECT_EQ(s.GetStreamText(), t);   // a stream read keeps the text it was made from
}

TEST(CObjectStream, ErrorKeepsTheStreamClosedAndFailed) {
    CObjectStream s(Bytes("00 00 00 07"));
    // A Double needs 8 bytes and only 4 are there. The failed read closes the stream, so the
    // ReadLong below gets 0 and not 7, and the text is empty instead of being the input as it is
    // after a normal Close.
    EXPECT_EQ(s.ReadDouble(), 0.0);
    EXPECT_TRUE(s.AnErrorOccurred());
    EXPECT_EQ(s.ReadLong(), 0);   // the Long is there, but the stream is closed
    s.WriteLong(1);
    s.Close();
    EXPECT_TRUE(s.AnErrorOccurred());
    EXPECT_EQ(s.GetStreamText(), "");
}

// ---- arrays ----

TEST(CObjectStream, LongArrayWritesFromFirstToUpperBound) {
    const std::vector<int32_t> v = {99, 1, 2, 3};   // upper bound 3; index 0 unused
    // The count written is upper bound - first + 1, here 3 - 1 + 1 = 3, and the element at index 0
    // is left out. A first index beyond the upper bound gives a count of 0, not a negative one.
    // Starting at 0 writes four elements, with 99 as 63 in hexadecimal.
    EXPECT_EQ(Hex(Ecrit([&](CObjectStream& s) { s.WriteLongArray(v, 1); })),
              "00 00 00 03 00 00 00 01 00 00 00 02 00 00 00 03");
    EXPECT_EQ(Hex(Ecrit([&](CObjectStream& s) { s.WriteLongArray(v, 5); })), "00 00 00 00");
    EXPECT_EQ(Hex(Ecrit([&](CObjectStream& s) { s.WriteLongArray(v, 0); })),
              "00 00 00 04 00 00 00 63 00 00 00 01 00 00 00 02 00 00 00 03");
}

TEST(CObjectStream, ArrayWithNegativeFirstIsAPreconditionFault) {
    CObjectStream s("");
    const std::vector<int32_t> v = {1, 2};
    // A negative first index is a caller's mistake, so it is raised as an exception instead of
    // being recorded as a stream error.
    EXPECT_THROW(s.WriteLongArray(v, -1), AssertionEchouee);
}

// The first index is not stored in the stream; the reader supplies it. Slots below it are filled
// with the type's default, so the result has first + count entries: 1 + 2 = 3 here, and 0 + 2 = 2
// in the second block.
TEST(CObjectStream, LongArrayReadsFromFirst) {
    const std::string t = Bytes("00 00 00 02 00 00 00 07 00 00 00 09");
    {
        CObjectStream s(t);
        EXPECT_EQ(s.ReadLongArray(1), (std::vector<int32_t>{0, 7, 9}));
        EXPECT_FALSE(s.AnErrorOccurred());
    }
    {
        CObjectStream s(t);
        EXPECT_EQ(s.ReadLongArray(0), (std::vector<int32_t>{7, 9}));
        EXPECT_FALSE(s.AnErrorOccurred());
    }
}

TEST(CObjectStream, ShortDoubleArrayKeepsTheFailedElement) {
    // Three elements are announced and the bytes hold one. The second read fails, its default 0.0
    // is kept as an element, and reading stops there. The result has 3 entries: the unused index
    // 0, the 1.0, and the failed one.
    CObjectStream s(Bytes("00 00 00 03 3F F0 00 00 00 00 00 00"));
    EXPECT_EQ(s.ReadDoubleArray(1), (std::vector<double>{0.0, 1.0, 0.0}));
    EXPECT_TRUE(s.AnErrorOccurred());
}

TEST(CObjectStream, ArrayCountOfZeroOrBelowReadsNothing) {
    for (const char* compte : {"00 00 00 00", "FF FF FF FF", "80 00 00 00"}) {
        // The extra 01 byte shows that only the four count bytes are consumed. The result still
        // holds the slot below the first index, so it is {false} and not an empty vector.
        CObjectStream s(Bytes(std::string(compte) + " 01"));
        EXPECT_EQ(s.ReadBooleanArray(1), (std::vector<bool>{false})) << compte;
        EXPECT_FALSE(s.AnErrorOccurred());
        EXPECT_TRUE(s.ReadBoolean());   // the byte after the count is still there
    }
}

TEST(CObjectStream, HugeArrayCountFailsAtTheEndOfTheBytes) {
    // 2^31 - 1 elements announced, two present: no allocation from the count.
    CObjectStream s(Bytes("7F FF FF FF 01 01"));
    // The result grows element by element: the slot at index 0, the two values present, then the
    // default of the read that failed. That makes 4 entries, whatever the count announced.
    std::vector<bool> r = s.ReadBooleanArray(1);
    EXPECT_TRUE(s.AnErrorOccurred());
    EXPECT_EQ(r, (std::vector<bool>{false, true, true, false}));
}

TEST(CObjectStream, ArraysRoundTrip) {
    // Index 0 holds the default value in each vector because it is not written and comes back as
    // the default. Another value there would make the comparisons below fail.
    const std::vector<bool> b = {false, true, false, true};
    const std::vector<double> d = {0.0, 1.5, -2.25, 1e300};
    const std::vector<int32_t> l = {0, -7, 0, 2147483647};
    std::string t = Ecrit([&](CObjectStream& s) {
        s.WriteBooleanArray(b, 1);
        s.WriteDoubleArray(d, 1);
        s.WriteLongArray(l, 1);
    });
    // Each array costs a 4-byte count plus its three elements: 7 + 28 + 16 = 51 bytes.
    EXPECT_EQ(t.size(), (4 + 3) + (4 + 24) + (4 + 12u));
    CObjectStream s(t);
    EXPECT_EQ(s.ReadBooleanArray(1), b);
    EXPECT_EQ(s.ReadDoubleArray(1), d);
    EXPECT_EQ(s.ReadLongArray(1), l);
    EXPECT_FALSE(s.AnErrorOccurred());
}

TEST(CObjectStream, ArrayOnClosedStream) {
    CObjectStream s(Bytes("00 00 00 01 00 00 00 05"));
    s.Close();
    // On a closed stream the count reads as 0, so only the two slots below index 2 remain. With
    // the stream open the 5 would follow them.
    EXPECT_EQ(s.ReadLongArray(2), (std::vector<int32_t>{0, 0}));
    EXPECT_FALSE(s.AnErrorOccurred());
}

// ---- object records ----

using CObjectStreamRecords = AvecCreateur;

TEST_F(CObjectStreamRecords, RecordIsClassIdLengthAndContent) {
    Position p(1, -1);
    std::string t = Ecrit([&](CObjectStream& s) { s.WriteObject(&p); });
    // The class id is written as a text (4 + 9), then the content length as a Long (4), then the
    // content, two Longs (8): 25 bytes. The length covers the content only, not the id or itself.
    EXPECT_EQ(t.size(), 25u);
    EXPECT_EQ(Hex(t), "00 00 00 09 " + Hex("CPosition") + " 00 00 00 08 00 00 00 01 FF FF FF FF");
    CObjectStream s(t);
    auto lu = s.ReadObjectAs<Position>("CPosition");
    ASSERT_NE(lu, nullptr);
    EXPECT_EQ(lu->x, 1);
    EXPECT_EQ(lu->y, -1);
    EXPECT_FALSE(s.AnErrorOccurred());
}

TEST_F(CObjectStreamRecords, NestedRecordCountsInTheOuterLength) {
    auto c = std::make_shared<Conteneur>();
    c->numero = 5;
    c->enfant = std::make_shared<Position>(2, 3);
    std::string t = Ecrit([&](CObjectStream& s) { s.WriteObject(c); });
    // Content: Long 4, empty array 4, Boolean 1, nested record 25.
    EXPECT_EQ(Hex(t.substr(0, 18)), "00 00 00 0A " + Hex("CRectangle") + " 00 00 00 22");
    // The outer header takes 4 + 10 + 4 = 18 bytes. The content is 4 + 4 + 1 + 25 = 34, or 22 in
    // hexadecimal, so a nested record counts with its own header.
    EXPECT_EQ(t.size(), 18u + 34u);
    // Skips the outer header and the 9 content bytes that come before the child: Long, array count
    // and Boolean.
    EXPECT_EQ(Hex(t.substr(18 + 9)), "00 00 00 09 " + Hex("CPosition") + " 00 00 00 08 00 00 00 02 00 00 00 03");

    CObjectStream s(t);
    auto lu = s.ReadObjectAs<Conteneur>("CRectangle");
    ASSERT_NE(lu, nullptr);
    EXPECT_EQ(lu->numero, 5);
    // The array was written with a count of 0 and comes back with one entry, the unused slot at
    // index 0.
    EXPECT_EQ(lu->valeurs, std::vector<double>{0.0});
    auto enfant = std::dynamic_pointer_cast<Position>(lu->enfant);
    ASSERT_NE(enfant, nullptr);
    EXPECT_EQ(enfant->x, 2);
    EXPECT_EQ(enfant->y, 3);
    EXPECT_FALSE(s.AnErrorOccurred());
}

TEST_F(CObjectStreamRecords, EmptyContentHasLengthZero) {
    Vide v;
    // The Long after the record checks that the reader stops exactly at the record's end. One byte
    // too many or too few would spoil the 42.
    std::string t = Ecrit([&](CObjectStream& s) { s.WriteObject(&v); s.WriteLong(42); });
    EXPECT_EQ(Hex(t), "00 00 00 06 " + Hex("CAngle") + " 00 00 00 00 00 00 00 2A");
    CObjectStream s(t);
    EXPECT_NE(s.ReadObjectAs<Vide>(""), nullptr);
    EXPECT_EQ(s.ReadLong(), 42);
    EXPECT_FALSE(s.AnErrorOccurred());
}

TEST_F(CObjectStreamRecords, ExpectedClassIdIsComparedExactly) {
    LitteralComplexe z;
    z.nom = "Z1";
    z.valeur = 1.0;
    z.imaginaire = -2.0;
    const std::string t = Ecrit([&](CObjectStream& s) { s.WriteObject(&z); });
    {
        CObjectStream s(t);
        // "CLitteral" is a prefix of the stored id and is still refused, as is the same id in
        // lower case below. An empty expected id turns the comparison off and accepts whichever
        // registered class the record names.
        EXPECT_EQ(s.ReadObject("CLitteral"), nullptr);
        EXPECT_TRUE(s.AnErrorOccurred());
    }
    {
        CObjectStream s(t);
        EXPECT_EQ(s.ReadObject("clitteralcomplexe"), nullptr);
        EXPECT_TRUE(s.AnErrorOccurred());
    }
    {
        CObjectStream s(t);
        auto lu = s.ReadObjectAs<LitteralComplexe>("");
        ASSERT_NE(lu, nullptr);
        EXPECT_EQ(lu->nom, "Z1");
        EXPECT_EQ(lu->valeur, 1.0);
        EXPECT_EQ(lu->imaginaire, -2.0);
        EXPECT_FALSE(s.AnErrorOccurred());
    }
    {
        CObjectStream s(t);
        EXPECT_NE(s.ReadObjectAs<LitteralComplexe>("CLitteralComplexe"), nullptr);
        EXPECT_FALSE(s.AnErrorOccurred());
    }
}

TEST_F(CObjectStreamRecords, EmptyClassIdIsRefused) {
    // Two zero Longs form a whole record with an empty id and a zero length. The empty expected id
    // would let it through, so the id is refused on its own account, before the factory makes an
    // object.
    CObjectStream s(Bytes("00 00 00 00 00 00 00 00"));
    EXPECT_EQ(s.ReadObject(""), nullptr);
    EXPECT_TRUE(s.AnErrorOccurred());
    EXPECT_EQ(objetsCrees_, 0);

    class SansNom : public Vide {
        std::string GetClassID() const override { return ""; }
    } sansNom;
    CObjectStream w("");
    w.WriteObject(&sansNom);
    EXPECT_TRUE(w.AnErrorOccurred());
    // The bytes are read through the test access because GetStreamText is empty on a failed stream
    // anyway. This shows that the id is checked before anything is written.
    EXPECT_EQ(CObjectStreamAccesTest::Octets(w), "");
}

TEST_F(CObjectStreamRecords, MissingObjectIsAnError) {
    CObjectStream s("");
    // The cast picks the raw pointer form of WriteObject; a bare nullptr could also convert to the
    // shared pointer that other tests pass.
    s.WriteObject(static_cast<const IStreamObject*>(nullptr));
    EXPECT_TRUE(s.AnErrorOccurred());
    s.Close();
    EXPECT_EQ(s.GetStreamText(), "");
}

TEST_F(CObjectStreamRecords, UnknownClassIdIsRefused) {
    // "CDiode" is in the factory's table but not registered here; "CInconnu" is in neither.
    for (const char* id : {"CDiode", "CInconnu"}) {
        CObjectStream w("");
        w.WriteText(id);
        w.WriteLong(0);
        w.Close();
        CObjectStream s(w.GetStreamText());
        EXPECT_EQ(s.ReadObject(""), nullptr) << id;
        EXPECT_TRUE(s.AnErrorOccurred());
    }
}

TEST_F(CObjectStreamRecords, LengthThatDisagreesWithTheContentIsRefused) {
    Position p(4, 5);
    // The Long after the record supplies spare bytes, so a length of 9 is refused because it
    // disagrees with the 8 bytes of content and not because the stream runs out.
    std::string t = Ecrit([&](CObjectStream& s) { s.WriteObject(&p); s.WriteLong(0); });
    // The length follows the text count (4) and the id (9), so it occupies bytes 13 to 16 and its
    // low byte is at 16. The assertion stops the test if the layout changes and the patch below
    // would hit another byte.
    ASSERT_EQ(t[16], '\x08');
    for (char longueur : {'\x09', '\x07', '\x00'}) {
        std::string faux = t;
        faux[16] = longueur;
        // Reset on each pass, since the count is checked per stream. It ends at 1 because the
        // length is compared only after the object has read its content.
        objetsCrees_ = 0;
        CObjectStream s(faux);
        EXPECT_EQ(s.ReadObject("CPosition"), nullptr) << int(longueur);
        EXPECT_TRUE(s.AnErrorOccurred());
        EXPECT_EQ(objetsCrees_, 1);   // the object was made, then dropped
    }
}

TEST_F(CObjectStreamRecords, RecordCutShortIsRefused) {
    Position p(4, 5);
    const std::string t = Ecrit([&](CObjectStream& s) { s.WriteObject(&p); });
    // Tries each cut from 0 to 24 bytes, so the record is broken inside the id count, the id, the
    // length and the content in turn. The empty stream is an error here too, unlike for ReadLabel.
    for (size_t n = 0; n < t.size(); ++n) {
        CObjectStream s(t.substr(0, n));
        EXPECT_EQ(s.ReadObject(""), nullptr) << n;
        EXPECT_TRUE(s.AnErrorOccurred()) << n;
    }
}

TEST_F(CObjectStreamRecords, NoFactoryMeansNoObject) {
    Position p(4, 5);
    const std::string t = Ecrit([&](CObjectStream& s) { s.WriteObject(&p); });
    // The factory is shared by the whole program, so it is kept here and put back at the end. The
    // checks in between are EXPECT and not ASSERT, so a failure does not skip the restoring line.
    auto createur = App::createurObjet;
    App::createurObjet.reset();
    CObjectStream s(t);
    EXPECT_EQ(s.ReadObject(""), nullptr);
    EXPECT_TRUE(s.AnErrorOccurred());
    App::createurObjet = createur;
}

namespace {
// A chain of `n` containers, the innermost holding a position.
IStreamObjectPtr Chaine(int n) {
    // Built from the inside out: each pass wraps the previous object, so the outermost container
    // has numero n - 1. The chain is n + 1 records deep, counting the position; with n = 0 it is
    // the position alone.
    IStreamObjectPtr o = std::make_shared<Position>(7, 8);
    for (int i = 0; i < n; ++i) {
        auto c = std::make_shared<Conteneur>();
        c->numero = i;
        c->enfant = o;
        o = c;
    }
    return o;
}
} // namespace

TEST_F(CObjectStreamRecords, NestingIsBoundedAt64Records) {
    {
        // 63 containers and the position: 64 records deep.
        const std::string t = Ecrit([](CObjectStream& s) { s.WriteObject(Chaine(63)); });
        CObjectStream s(t);
        IStreamObjectPtr o = s.ReadObject("");
        EXPECT_FALSE(s.AnErrorOccurred());
        int profondeur = 0;
        // Walks down one child at a time and stops at the first object that is not a container,
        // leaving it in o for the check below.
        while (auto c = std::dynamic_pointer_cast<Conteneur>(o)) { ++profondeur; o = c->enfant; }
        EXPECT_EQ(profondeur, 63);
        ASSERT_NE(std::dynamic_pointer_cast<Position>(o), nullptr);
    }
    {
        // 65 records deep: the writer refuses what no reader would accept.
        CObjectStream w("");
        w.WriteObject(Chaine(64));
        EXPECT_TRUE(w.AnErrorOccurred());
    }
    {
        // An object that holds itself.
        auto boucle = std::make_shared<Conteneur>();
        // Without the depth limit, writing this object would recurse without end.
        boucle->enfant = boucle;
        CObjectStream w("");
        w.WriteObject(boucle);
        EXPECT_TRUE(w.AnErrorOccurred());
        // Breaks the cycle of shared pointers; otherwise the container would keep itself alive and
        // leak.
        boucle->enfant.reset();
    }
    {
        // The same 65 records written by hand (each container: Long, empty array, true, child).
        CObjectStream w("");
        // The headers are written value by value because WriteObject itself refuses this depth.
        // The position at the end is a first-level record for the writer, but the 65th for the
        // reader.
        for (int i = 0; i < 64; ++i) {
            w.WriteText("CRectangle");
            w.WriteLong(0);   // lengths are never reached: the depth fails first
            w.WriteLong(i);
            w.WriteLong(0);
            w.WriteBoolean(true);
        }
        Position p(1, 2);
        w.WriteObject(&p);
        w.Close();
        objetsCrees_ = 0;
        CObjectStream s(w.GetStreamText());
        EXPECT_EQ(s.ReadObject(""), nullptr);
        EXPECT_TRUE(s.AnErrorOccurred());
        EXPECT_EQ(objetsCrees_, 64);   // the 65th record was refused before being made
    }
    {
        // A stream made of nothing but nested record headers.
        CObjectStream w("");
        // Far more levels than the limit allows. The reader has to give up at the limit instead of
        // using one level of call stack for each header in the input.
        for (int i = 0; i < 2000; ++i) {
            w.WriteText("CRectangle");
            w.WriteLong(0);
            w.WriteLong(i);
            w.WriteLong(0);
            w.WriteBoolean(true);
        }
        w.Close();
        CObjectStream s(w.GetStreamText());
        EXPECT_EQ(s.ReadObject(""), nullptr);
        EXPECT_TRUE(s.AnErrorOccurred());
    }
}

TEST_F(CObjectStreamRecords, ReadOnClosedStreamGivesNothing) {
    Position p(4, 5);
    CObjectStream s(Ecrit([&](CObjectStream& w) { w.WriteObject(&p); }));
    s.Close();
    // The stream holds a valid record, so the null result comes from the closed state alone. Null
    // does not by itself mean an error; the caller has to ask AnErrorOccurred.
    EXPECT_EQ(s.ReadObject(""), nullptr);
    EXPECT_FALSE(s.AnErrorOccurred());
    EXPECT_EQ(objetsCrees_, 0);
}

// ---- labels ----

TEST(CObjectStreamLabels, LabelIsOneText) {
    std::string t = Ecrit([](CObjectStream& s) { s.WriteLabel("schema donnees grandeurs"); });
    // The name has 24 characters, the "<label:" and ">" around it add 8, and the text count adds
    // 4: 36 bytes.
    EXPECT_EQ(t.size(), 36u);
    EXPECT_EQ(Hex(t), "00 00 00 20 " + Hex("<label:schema donnees grandeurs>"));
}

TEST(CObjectStreamLabels, ReadLabelConsumesOnlyItsOwnLabel) {
    const std::string nom = "schema donnees grandeurs";
    {
        CObjectStream s("");
        // Asking for a label at the end of the stream is not an error, unlike the typed reads. A
        // caller can therefore test for an optional section.
        EXPECT_FALSE(s.ReadLabel(nom));
        EXPECT_FALSE(s.AnErrorOccurred());
    }
    const std::string t = Ecrit([&](CObjectStream& s) { s.WriteLabel("autre"); s.WriteLabel(nom); s.WriteLong(3); });
    CObjectStream s(t);
    // The wanted label is second in the stream. ReadLabel looks only at the current position and
    // does not search ahead, and a mismatch leaves the position at 0 so that "autre" can still be
    // read.
    EXPECT_FALSE(s.ReadLabel(nom));
    EXPECT_FALSE(s.AnErrorOccurred());
    EXPECT_EQ(CObjectStreamAccesTest::Position(s), 0);
    EXPECT_TRUE(s.ReadLabel("autre"));
    EXPECT_FALSE(s.ReadLabel("Schema Donnees Grandeurs"));   // exact comparison
    EXPECT_TRUE(s.ReadLabel(nom));
    EXPECT_EQ(s.ReadLong(), 3);
    EXPECT_FALSE(s.ReadLabel(nom));   // at the end
    EXPECT_FALSE(s.AnErrorOccurred());
}

TEST(CObjectStreamLabels, LongIsNotALabel) {
    const char* cas[] = {
        "00 00 00 07 00 00 00 01",     // count beyond the bytes left
        "00 00 00 02 41 42 00 00",     // a text, not the label
        "FF FF FF FF 00 00 00 00",     // a negative count
        "00 00 00",                    // fewer than four bytes
    };
    // Whatever stands at the current position, a failed label test must leave the stream open and
    // unmoved, so that the same bytes can then be read as something else. In the first case the
    // next ReadLong would still get its 7.
    for (const char* octets : cas) {
        CObjectStream s(Bytes(octets));
        EXPECT_FALSE(s.ReadLabel("x")) << octets;
        EXPECT_FALSE(s.AnErrorOccurred()) << octets;
        EXPECT_EQ(CObjectStreamAccesTest::Position(s), 0) << octets;
    }
}

TEST(CObjectStreamLabels, ClosedStreamHasNoLabel) {
    // The label asked for is really there, so the false below comes from the closed state and not
    // from a mismatch.
    CObjectStream s(Ecrit([](CObjectStream& w) { w.WriteLabel("x"); }));
    s.Close();
    EXPECT_FALSE(s.ReadLabel("x"));
    EXPECT_FALSE(s.AnErrorOccurred());
}
