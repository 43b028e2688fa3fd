// The symbols of the sources and active components, shape by shape, at two scales and
// in both drawing norms, against the coordinates of the design; turning and reversal
// undone for every class; one symbol rendered through the drawing backend.
#include <gtest/gtest.h>

#include <algorithm>

#include "SourcesTestSupport.h"
#include "circuit/CSchemaAC.h"
#include "circuit/CAmpliOp.h"
#include "circuit/CPotentiometre.h"
#include "circuit/CTransistor.h"
#include "geometry/CStyleTexte2D.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

using namespace circuit_test;
using namespace sources_test;

namespace {

// A row of the table of expected drawings: which class, made by which schema, at which node, scale
// and norm, and the shapes its symbol must consist of. ShapesAreThoseOfTheDesign builds each row's
// component with the fixture's Nouveau, reads its drawing back as strings through Formes and
// compares. The later tests take the unturned symbols as known and check what is derived from
// them: text alignment, turns and swaps, pixels, and the AC symbols against their DC parents.
struct Cas {
    const char* classe;
    // True when the AC schema must make the component.
    bool ac;
    int e;
    // Node, not pixels: (10, 10) is (120, 120) at scale 12 and (10, 8) is (120, 96). The
    // transistor rows use (0, 0), so their coordinates are the offsets themselves, negative ones
    // included.
    int x, y;
    const char* norme;
    // One entry per item of the drawing, because the number of entries is also compared with
    // Count(). An arrow is a single "F" entry holding its shaft and both head strokes.
    std::vector<std::string> formes;
};

// The table is built on the first call and kept, so the returned reference stays valid for the
// whole run.
const std::vector<Cas>& Cas_() {
    // First row, anchor (120,120) and e = 12: the leads run from 3e to e on each side (84 to 108,
    // 132 to 156), the arrow lies 18 above the axis, and the signs stand 2e to the sides and e
    // below, at (96,132) and (144,132). "normeEU" adds a diameter: along the leads for a voltage
    // source, across them for a current source, whose arrow then moves outside the circle. "T"
    // entries give the text and its y but no x, which depends on the text width and is checked in
    // NotationsStandWhereTheirAlignmentSays.
    static const std::vector<Cas> cas = {
        {"CSourceTension", false, 12, 10, 10, "normeUS",
         {"O 121,121 25", "L 84,120-108,120", "L 132,120-156,120", "F 144,102-96,102 96,102-101,107 96,102-101,97",
          "T E1 y=96", "+ 96,132", "- 144,132", "o", "o"}},
        {"CSourceTension", false, 12, 10, 10, "normeEU",
         {"O 121,121 25", "L 84,120-108,120", "L 108,120-132,120", "L 132,120-156,120",
          "F 144,102-96,102 96,102-101,107 96,102-101,97", "T E1 y=96", "+ 96,132", "- 144,132", "o", "o"}},
        {"CSourceTension", false, 16, 10, 10, "normeUS",
         {"O 161,161 33", "L 112,160-144,160", "L 176,160-208,160",
          "F 192,136-128,136 128,136-134,142 128,136-134,130", "T E1 y=128", "+ 128,176", "- 192,176", "o", "o"}},
        {"CSourceCourant", false, 12, 10, 10, "normeUS",
         {"O 121,121 25", "L 84,120-108,120", "F 126,120-114,120 114,120-117,123 114,120-117,117",
          "L 132,120-156,120", "T I1 y=96", "+ 96,132", "- 144,132", "o", "o"}},
        {"CSourceCourant", false, 16, 10, 10, "normeEU",
         {"O 161,161 33", "L 112,160-144,160", "L 160,144-160,176", "F 136,160-128,160 128,160-136,168 128,160-136,152",
          "L 176,160-208,160", "T I1 y=128", "+ 128,176", "- 192,176", "o", "o"}},
        {"CSourceCourantSinus", true, 12, 10, 10, "normeEU",
         {"O 121,121 25", "L 84,120-108,120", "L 120,108-120,132", "F 102,120-96,120 96,120-102,126 96,120-102,114",
          "L 132,120-156,120", "T I1 y=96", "S 96,132", "o", "o"}},
        {"CSourceTensionSinus", true, 16, 10, 10, "normeUS",
         {"O 161,161 33", "L 112,160-144,160", "L 176,160-208,160",
          "F 192,136-128,136 128,136-134,142 128,136-134,130", "T E1 y=128", "S 128,176", "o", "o"}},
        {"CSourceTensionCommandee", false, 12, 10, 8, "normeUS",
         {"O 121,97 25", "L 84,96-108,96", "L 132,96-156,96", "F 144,78-96,78 96,78-101,83 96,78-101,73",
          "T k1 ? y=72", "o", "o"}},
        {"CSourceTensionCommandee", false, 16, 10, 10, "normeEU",
         {"O 161,161 33", "L 112,160-144,160", "L 144,160-176,160", "L 176,160-208,160",
          "F 192,136-128,136 128,136-134,142 128,136-134,130", "T k1 ? y=128", "o", "o"}},
        {"CSourceCourantCommandeeSinus", true, 16, 10, 10, "normeUS",
         {"O 161,161 33", "L 112,160-144,160", "F 168,160-152,160 152,160-156,164 152,160-156,156",
          "L 176,160-208,160", "T k1 ? y=128", "o", "o", "S 128,176"}},
        {"CSourceCourantCommandee", false, 12, 10, 8, "normeEU",
         {"O 121,97 25", "L 84,96-108,96", "L 120,84-120,108", "F 102,96-96,96 96,96-102,102 96,96-102,90",
          "L 132,96-156,96", "T k1 ? y=72", "o", "o"}},
        {"CAmpliOp", false, 12, 10, 10, "normeUS",
         {"L 84,108-96,108", "L 84,132-96,132", "L 156,120-144,120", "+ 108,132", "- 108,108",
          "V 144,120-96,144 144,120-96,96 96,144-96,96", "T A1 y=146", "o", "o", "o"}},
        {"CAmpliOp", false, 12, 10, 10, "normeEU",
         {"L 84,108-96,108", "L 84,132-96,132", "L 156,120-144,120", "+ 108,132", "- 108,108", "R 96,96 48x48",
          "V 136,108-128,112 136,108-128,104 128,112-128,104", "T A1 y=140", "o", "o", "o"}},
        {"CAmpliLineaire", true, 16, 10, 10, "normeUS",
         {"L 112,144-128,144", "L 112,176-128,176", "L 208,160-192,160", "+ 144,176", "- 144,144",
          "V 192,160-128,192 192,160-128,128 128,192-128,128", "T A1 y=195", "o", "o", "o"}},
        {"CAmpliOp", false, 16, 10, 10, "normeEU",
         {"L 112,144-128,144", "L 112,176-128,176", "L 208,160-192,160", "+ 144,176", "- 144,144", "R 128,128 64x64",
          "V 182,144-170,150 182,144-170,138 170,150-170,138", "T A1 y=186", "o", "o", "o"}},
        {"CTransistor", false, 12, 0, 0, "normeUS",
         {"L -24,0-0,0", "L 0,-24-0,24", "L 24,-48-24,-24", "L 24,-24-0,0", "L 0,0-24,24", "L 24,24-24,48",
          "F 0,0-12,12 12,12-12,4 12,12-4,12", "T T1 y=-30", "o", "o", "o"}},
        {"CTransistor", false, 16, 0, 0, "normeEU",
         {"L -32,0-0,0", "L 0,-32-0,32", "L 32,-64-32,-32", "L 32,-32-0,0", "L 0,0-32,32", "L 32,32-32,64",
          "F 0,0-16,16 16,16-16,6 16,16-6,16", "T T1 y=-42", "o", "o", "o"}},
        // The remaining scale and norm of each DC class (the AC classes follow them, below).
        {"CSourceTension", false, 16, 10, 10, "normeEU",
         {"O 161,161 33", "L 112,160-144,160", "L 144,160-176,160", "L 176,160-208,160",
          "F 192,136-128,136 128,136-134,142 128,136-134,130", "T E1 y=128", "+ 128,176", "- 192,176", "o", "o"}},
        {"CSourceCourant", false, 12, 10, 10, "normeEU",
         {"O 121,121 25", "L 84,120-108,120", "L 120,108-120,132", "F 102,120-96,120 96,120-102,126 96,120-102,114",
          "L 132,120-156,120", "T I1 y=96", "+ 96,132", "- 144,132", "o", "o"}},
        {"CSourceCourant", false, 16, 10, 10, "normeUS",
         {"O 161,161 33", "L 112,160-144,160", "F 168,160-152,160 152,160-156,164 152,160-156,156",
          "L 176,160-208,160", "T I1 y=128", "+ 128,176", "- 192,176", "o", "o"}},
        {"CSourceTensionCommandee", false, 12, 10, 10, "normeEU",
         {"O 121,121 25", "L 84,120-108,120", "L 108,120-132,120", "L 132,120-156,120",
          "F 144,102-96,102 96,102-101,107 96,102-101,97", "T k1 ? y=96", "o", "o"}},
        {"CSourceTensionCommandee", false, 16, 10, 10, "normeUS",
         {"O 161,161 33", "L 112,160-144,160", "L 176,160-208,160",
          "F 192,136-128,136 128,136-134,142 128,136-134,130", "T k1 ? y=128", "o", "o"}},
        {"CSourceCourantCommandee", false, 12, 10, 10, "normeUS",
         {"O 121,121 25", "L 84,120-108,120", "F 126,120-114,120 114,120-117,123 114,120-117,117",
          "L 132,120-156,120", "T k1 ? y=96", "o", "o"}},
        {"CSourceCourantCommandee", false, 16, 10, 10, "normeEU",
         {"O 161,161 33", "L 112,160-144,160", "L 160,144-160,176", "F 136,160-128,160 128,160-136,168 128,160-136,152",
          "L 176,160-208,160", "T k1 ? y=128", "o", "o"}},
        {"CSourceCourantCommandee", false, 16, 10, 10, "normeUS",
         {"O 161,161 33", "L 112,160-144,160", "F 168,160-152,160 152,160-156,164 152,160-156,156",
          "L 176,160-208,160", "T k1 ? y=128", "o", "o"}},
        {"CAmpliOp", false, 16, 10, 10, "normeUS",
         {"L 112,144-128,144", "L 112,176-128,176", "L 208,160-192,160", "+ 144,176", "- 144,144",
          "V 192,160-128,192 192,160-128,128 128,192-128,128", "T A1 y=195", "o", "o", "o"}},
        {"CPotentiometre", false, 12, 10, 10, "normeEU",
         {"L 120,84-120,108", "L 126,120-144,120", "L 120,132-120,156", "L 126,120-132,114", "L 126,120-132,126",
          "R 114,108 12x24", "T P1 y=126", "o", "o", "o"}},
        {"CPotentiometre", true, 16, 10, 10, "normeUS",
         {"L 160,112-160,144", "L 168,160-192,160", "L 160,176-160,208", "L 168,160-176,152", "L 168,160-176,168", "Z",
          "T P1 y=168", "o", "o", "o"}},
    };
    return cas;
}

class SymbolesSourcesTest : public ::testing::Test {
protected:
    // The schemas are held by pointer so that they can be created here, after Initialiser() has
    // run, and not together with the fixture object.
    void SetUp() override {
        Initialiser();
        dc = std::make_unique<CSchema>();
        ac = std::make_unique<CSchemaAC>();
    }
    // The regime must suit the class: the sinusoidal sources and CAmpliLineaire are requested from
    // the AC schema throughout these tests. The default node is pixel (120, 120) at scale 12.
    CBlocPtr Nouveau(const std::string& classe, bool enAC, int x = 10, int y = 10) {
        return Composant<CBloc>(enAC ? static_cast<CSchema&>(*ac) : *dc, classe, x, y);
    }
    std::unique_ptr<CSchema> dc;
    std::unique_ptr<CSchemaAC> ac;
};

} // namespace

TEST_F(SymbolesSourcesTest, ShapesAreThoseOfTheDesign) {
    for (const auto& c : Cas_()) {
        // Rows mix both norms, so the norm is set for every row before its component is made.
        App::preferences->SetNormeSchema(c.norme);
        auto b = Nouveau(c.classe, c.ac, c.x, c.y);
        // A class the schema could not make ends the test here, with its name, before the pointer
        // is used.
        ASSERT_NE(b, nullptr) << c.classe;
        b->SetEchelle(c.e);
        // The drawing is read right after SetEchelle with no call to ConstruireRep2D, so changing
        // the scale must by itself be enough for GetRep2D to give the new coordinates.
        EXPECT_EQ(Formes(*b->GetRep2D()), Normal(c.formes)) << c.classe << " " << c.e << " " << c.norme;
        // A copy is the same drawing, and drawing twice leaves one symbol.
        EXPECT_EQ(Formes(*b->CopieRep2D()), Normal(c.formes));
        b->ConstruireRep2D(nullptr);
        // A rebuild has to replace the old shapes. The first row has 9 entries; a rebuild that
        // appended would give 18.
        EXPECT_EQ(b->GetRep2D()->Count(), static_cast<int>(c.formes.size()));
    }
}

TEST_F(SymbolesSourcesTest, NotationsStandWhereTheirAlignmentSays) {
    App::preferences->SetNormeSchema("normeUS");
    auto e = Nouveau("CSourceTension", false);   // centred on x = 120
    auto n = Notation(*e->GetRep2D());
    // X() is the left edge of the text, so a centred text 20 wide must be stored at 110 to have
    // its middle on 120.
    EXPECT_DOUBLE_EQ(n->X() + e->GetStyleTexte().largeurTexte / 2.0, 120);
    auto t = Nouveau("CTransistor", false, 0, 0);   // starts at (−16, −30)
    // This text begins at its reference point, so no width is added.
    EXPECT_DOUBLE_EQ(Notation(*t->GetRep2D())->X(), -16);
    CAngle a(1);
    t->Rotation(a);   // ends at (40, −6)
    // The drawing is rebuilt after the turn, before its new notation is looked up. The turn also
    // changes the alignment, from beginning at the point to ending at it, so the whole width is
    // added below.
    t->ConstruireRep2D(nullptr);
    n = Notation(*t->GetRep2D());
    EXPECT_DOUBLE_EQ(n->X() + t->GetStyleTexte().largeurTexte, 40);
    EXPECT_DOUBLE_EQ(n->Y(), -6);
    auto p = Nouveau("CPotentiometre", false);   // ends at x = 108
    n = Notation(*p->GetRep2D());
    // 108 is e to the left of the anchor at 120: the text ends there and grows away from the
    // symbol.
    EXPECT_DOUBLE_EQ(n->X() + p->GetStyleTexte().largeurTexte, 108);
}

TEST_F(SymbolesSourcesTest, TurnedSymbols) {
    App::preferences->SetNormeSchema("normeUS");
    // With the dots off, the lists below carry no "o" entries.
    App::preferences->SetDessinerBornesComposants(false);
    struct Tour {
        const char* classe;
        bool ac;
        // In quarter turns, as passed to CAngle; the block may turn by another amount, as the
        // CAmpliOp row shows.
        int angle;
        std::vector<std::string> formes;
    };
    // A quarter turn takes an offset (dx, dy) to (-dy, dx): the lead end (84,120) goes to
    // (120,84). Arrows and signs do not simply follow. With angle 2 the voltage arrow reverses but
    // stays above, at y = 102, and the signs change sides but stay below, at y = 132; with angle 3
    // the arrow stays on the right, at x = 138, and the sine sign on the left. CAmpliOp given
    // angle 1 ends up half turned: its input lead goes from (84,108) to (156,132).
    const std::vector<Tour> tours = {
        {"CSourceTensionCommandee", false, 1,
         {"O 121,121 25", "L 120,84-120,108", "L 120,132-120,156", "F 138,144-138,96 138,96-143,101 138,96-133,101",
          "T k1 ? y=126"}},
        {"CSourceTensionCommandeeSinus", true, 3,
         {"O 121,121 25", "L 120,156-120,132", "L 120,108-120,84", "F 138,96-138,144 138,144-133,139 138,144-143,139",
          "T k1 ? y=126", "S 108,144"}},
        {"CSourceCourant", false, 1,
         {"O 121,121 25", "L 120,84-120,108", "F 120,126-120,114 120,114-123,117 120,114-117,117",
          "L 120,132-120,156", "T I1 y=126", "+ 108,96", "- 108,144"}},
        {"CSourceTension", false, 2,
         {"O 121,121 25", "L 156,120-132,120", "L 108,120-84,120", "F 96,102-144,102 144,102-139,97 144,102-139,107",
          "T E1 y=96", "+ 144,132", "- 96,132"}},
        {"CPotentiometre", false, 1,
         {"L 156,120-132,120", "L 120,126-120,144", "L 108,120-84,120", "L 120,126-126,132", "L 120,126-114,132", "Z",
          "T P1 y=108"}},
        {"CAmpliOp", false, 1,
         {"L 156,132-144,132", "L 156,108-144,108", "L 84,120-96,120", "+ 132,108", "- 132,132",
          "V 96,120-144,144 96,120-144,96 144,144-144,96", "T A1 y=146"}},
    };
    for (const auto& t : tours) {
        auto b = Nouveau(t.classe, t.ac);
        // A separate variable, since Rotation may change the angle it is given.
        CAngle a(t.angle);
        b->Rotation(a);
        // Rebuilds the symbol for the new orientation before it is read.
        b->ConstruireRep2D(nullptr);
        EXPECT_EQ(Formes(*b->GetRep2D()), Normal(t.formes)) << t.classe << " " << t.angle;
    }
    // Puts back the shared preference, as other tests count the terminal dots.
    App::preferences->SetDessinerBornesComposants(true);
}

// Turning by a and back by minus the angle as the block left it, or reversing twice,
// gives back the same record, for every class; and through the schema.
TEST_F(SymbolesSourcesTest, TurningAndReversalAreUndoneForEveryClass) {
    // The flag tells which schema makes the class, as in the table above.
    const std::vector<std::pair<const char*, bool>> classes = {
        {"CSourceTension", false}, {"CSourceCourant", false}, {"CSourceTensionSinus", true},
        {"CSourceCourantSinus", true}, {"CSourceTensionCommandee", false}, {"CSourceCourantCommandee", false},
        {"CSourceTensionCommandeeSinus", true}, {"CSourceCourantCommandeeSinus", true}, {"CAmpliOp", false},
        {"CAmpliLineaire", true}, {"CTransistor", false}, {"CPotentiometre", false}};
    for (auto [classe, enAC] : classes) {
        auto b = Nouveau(classe, enAC);
        // Where the value can be negated, the block is first adapted to a negative one, so that
        // the round trips also cover that state. Zero is left alone because negating it changes
        // nothing.
        if (auto l = b->GetLitteral(); l->valeur != 0 && (l->grandeur == 5 || l->grandeur == 2)) {
            l->valeur = -l->valeur;
            EXPECT_TRUE(b->AccorderAuLitteral());
        }
        // The same block is kept, so the turns add up: 0, then 1, then 1 + 2 = 3, then 3 + 3 = 6,
        // which is 2. A block that turns by the angle asked for therefore starts from all four
        // orientations.
        for (int premier : {0, 1, 2, 3}) {
            if (premier != 0) {
                CAngle a(premier);
                b->Rotation(a);
            }
            // The written record is the reference, so whatever it holds must come back, not just
            // the drawing.
            const std::string avant = Ecrire(*b);
            for (int alpha = 1; alpha <= 3; ++alpha) {
                CAngle a(alpha);
                b->Rotation(a);
                // The way back uses a.alpha() as it is after the call, not `alpha`. For a block
                // that turns by a half when asked for a quarter, undoing one quarter would leave
                // it in another orientation.
                CAngle retour(-a.alpha());
                b->Rotation(retour);
                EXPECT_EQ(Ecrire(*b), avant) << classe << " " << alpha;
            }
            // Two reversals in a row; the state between them is not examined.
            b->Permutation();
            b->Permutation();
            EXPECT_EQ(Ecrire(*b), avant) << classe;
        }
        CSchema& s = enAC ? static_cast<CSchema&>(*ac) : *dc;
        // The schema's own operations are tried on an inserted block, so a refused insertion stops
        // the test.
        ASSERT_TRUE(s.InsertionElement(b)) << classe;
        CAngle a(1);
        // Here it is enough that the schema accepts the turn and the reversal; the resulting
        // record is not compared.
        EXPECT_TRUE(s.RotationBloc(b, a));
        EXPECT_TRUE(s.PermutationBloc(b));
        // The schemas are shared by the whole loop and every class uses node (10, 10), so the
        // block is taken out to leave the place free for the next one.
        s.ExtractionElement(b);
    }
}

TEST_F(SymbolesSourcesTest, RenderedThroughTheDrawingBackend) {
    App::preferences->SetNormeSchema("normeEU");
    // The block is not inserted, so it is drawn in the grey that is searched for below.
    auto e = Nouveau("CSourceTension", false);
    auto pic = platform::Picture::NewPicture(200, 200, 32);
    // The graphics is a temporary: it is gone at the end of this statement, before the first pixel
    // is read.
    pic->NewGraphics()->DrawObject(*e->GetRep2D());
    const platform::Color gris = CElementSchema::kGris;
    // True if one of the 3 by 3 pixels around the point has exactly the grey, which allows a
    // stroke to land one pixel aside.
    auto encre = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (pic->Pixel(x + dx, y + dy) == gris) return true;
        return false;
    };
    EXPECT_TRUE(encre(95, 120));    // first lead
    EXPECT_TRUE(encre(120, 120));   // diameter along the leads ("normeEU")
    // The circle has radius 12, so its top is near y = 108, within the one pixel of tolerance.
    EXPECT_TRUE(encre(120, 109));   // circle
    EXPECT_TRUE(encre(120, 102));   // arrow
    // Below the circle, whose lowest point is near y = 132: it shows that the search can also
    // fail.
    EXPECT_FALSE(encre(120, 140));
}

// Every source class and both amplifiers at scales 12 and 16 in both norms: an
// independent sinusoidal source is its DC parent's symbol with one sine sign at the +
// sign's place and no − sign; a controlled sinusoidal source is its DC parent's whole
// symbol, terminal dots included, then the sine sign at (−2e, e) from the anchor; the
// linear amplifier is drawn as the operational amplifier.
TEST_F(SymbolesSourcesTest, ACSymbolsAreTheirDCParentsWithTheSineSign) {
    struct Paire {
        const char* ac;
        const char* dc;
        int genre;   // 0 independent, 1 controlled, 2 same drawing
    };
    // The expected AC drawing is computed from the DC block at run time, so a change to a DC
    // symbol moves both sides here; the fixed coordinates are held by the table in Cas_().
    const Paire paires[] = {{"CSourceTensionSinus", "CSourceTension", 0},
                            {"CSourceCourantSinus", "CSourceCourant", 0},
                            {"CSourceTensionCommandeeSinus", "CSourceTensionCommandee", 1},
                            {"CSourceCourantCommandeeSinus", "CSourceCourantCommandee", 1},
                            {"CAmpliLineaire", "CAmpliOp", 2}};
    for (const char* norme : {"normeUS", "normeEU"}) {
        App::preferences->SetNormeSchema(norme);
        for (int e : {12, 16}) {
            for (const Paire& p : paires) {
                // Adds the class, norm and scale to the message of a failure inside this block.
                SCOPED_TRACE(std::string(p.ac) + " " + norme + " " + std::to_string(e));
                // Both blocks stand on the same default node, so their coordinates can be compared
                // without any shift.
                auto a = Nouveau(p.ac, true);
                auto d = Nouveau(p.dc, false);
                ASSERT_NE(a, nullptr);
                ASSERT_NE(d, nullptr);
                a->SetEchelle(e);
                d->SetEchelle(e);
                auto attendu = Formes(*d->GetRep2D());
                if (p.genre == 0) {
                    std::vector<std::string> r;
                    for (const auto& t : attendu) {
                        // rfind with position 0 tests the beginning of the string. "+ 96,132"
                        // becomes "S 96,132", keeping its place in the list, and the "- " entry is
                        // dropped.
                        if (t.rfind("+ ", 0) == 0) r.push_back("S " + t.substr(2));
                        else if (t.rfind("- ", 0) != 0) r.push_back(t);
                    }
                    attendu = r;
                } else if (p.genre == 1) {
                    // At scale 12 this is (120 - 24, 120 + 12), "S 96,132"; at 16 it is "S
                    // 128,176", as in the CSourceCourantCommandeeSinus row. It is appended because
                    // the sign comes after the terminal dots in this drawing.
                    attendu.push_back("S " + N(10 * e - 2 * e) + "," + N(10 * e + e));
                }
                // The lists are compared as they are, so the order of the shapes must match too.
                EXPECT_EQ(Formes(*a->GetRep2D()), attendu);
                // Two terminals for a source, three for an amplifier. This also makes sure that
                // the dots were drawn, which the comparison alone would not notice if both sides
                // lacked them.
                EXPECT_EQ(std::count(attendu.begin(), attendu.end(), std::string("o")), p.genre == 2 ? 3 : 2);
            }
        }
    }
}
