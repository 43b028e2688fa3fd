// The symbols of the components, meters, labels and ground, shape by shape at absolute
// pixel coordinates, at the scales 12 and 16 and in both drawing norms.
#include <gtest/gtest.h>

#include "circuit/CAppareilMesure.h"
#include "circuit/CBloc.h"
#include "circuit/CLED.h"
#include "circuit/CSchemaAC.h"
#include "geometry/CStyleTexte2D.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ComposantsTestSupport.h"

using namespace circuit_test;
using namespace composants_test;
using V = std::vector<std::string>;

namespace {

// Each test builds a component with Bloc, turns its drawing into a list of strings with Dessin,
// and compares that list with literal coordinates, so the order of the shapes counts as much as
// their places. Where the colour matters, Traces is read instead, which gives a text and a colour
// per shape. The norm, the terminal dots and the meter representation live in the shared App
// preferences: SetUp chooses the norm, and a test that changes one of the other two puts it back.
class SymbolesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Initialiser();
        // Tests that name no norm rely on this value: the first diode comparison and the LED
        // indices hold for "normeUS".
        App::preferences->SetNormeSchema("normeUS");
    }

    // An element of the class at node (10, 5), at the scale, turned `quarts` times by
    // one quarter turn, swapped `permutations` times.
    CBlocPtr Bloc(const std::string& classe, int echelle = 12, int quarts = 0, int permutations = 0) {
        // Made by the schema of the class's regime (the inductor and the capacitor by the AC one).
        CSchema& s = ModuleCircuit::ClasseDuRegime(classe, CodeRegime::DC) ? schema : static_cast<CSchema&>(schemaSinus);
        // The class must be a CBloc, since the result of the cast is used at once.
        auto b = std::dynamic_pointer_cast<CBloc>(s.NouvelElementSchema(classe));
        // Pixels are node times scale: (10, 5) is (120, 60) at scale 12 and (160, 80) at 16. The
        // expected coordinates below are offsets from these two anchors.
        b->DeplacerALaPosition(CPosition(10, 5));
        b->SetEchelle(echelle);
        for (int k = 0; k < quarts; ++k) {
            // A new angle for each quarter turn, so that whatever Rotation does to its argument
            // cannot carry over to the next one.
            CAngle a(1);
            b->Rotation(a);
        }
        // The swaps come after the turns, so they act on the element in its final orientation.
        for (int k = 0; k < permutations; ++k) b->Permutation();
        return b;
    }

    // The drawing with the notation's entry written as its reference point: the point
    // the text is centred on (alignment 0), begins at (1) or ends at (2).
    static V Dessin(const CBlocPtr& b) {
        auto g = b->CopieRep2D();
        V f = Figure(*g);
        // The drawing holds the left edge of the text, which depends on the width of the font.
        // Adding half the width (alignment 0) or the whole width (alignment 2) gives back the
        // reference point: a centred text 30 wide drawn at x = 105 is written as 120. The expected
        // strings then hold for whatever width the text has.
        const auto& style = b->GetStyleTexte();
        const double w = style.largeurTexte;
        const double decalage = style.alignement == 0 ? w / 2.0 : (style.alignement == 2 ? w : 0.0);
        for (auto& t : f) {
            // Only the notation is rewritten; strokes, dots and boxes keep their text.
            if (t[0] != 'N') continue;
            double x = 0, y = 0;
            std::sscanf(t.c_str(), "N(%lf,%lf)", &x, &y);
            t = "N" + P(x + decalage, y);
        }
        return f;
    }

    // Both schemas are members, so each test gets fresh ones; they are constructed with the
    // fixture, before the body of SetUp runs.
    CSchema schema;
    CSchemaAC schemaSinus;
};

} // namespace

TEST_F(SymbolesTest, ResistorInBothNormsAndBothOrientations) {
    App::preferences->SetNormeSchema("normeEU");
    // With e the scale, the box is 2e by e around the anchor, the leads run from e to 3e on either
    // side (108 to 84, 132 to 156) and the notation stands e above. The dots are written one pixel
    // right of and below the terminals: 84,60 gives D(85,61).
    EXPECT_EQ(Dessin(Bloc("CResistance")),
              (V{"R(120,60)24x12", "S(108,60)-(84,60)", "S(132,60)-(156,60)", "N(120,48)", "D(85,61)3", "D(157,61)3"}));
    // The quarter turn brings the left terminal to the top, and the notation moves to the right of
    // the box, at (e, e/2) from the anchor: 120 + 12, 60 + 6.
    EXPECT_EQ(Dessin(Bloc("CResistance", 12, 1)),
              (V{"R(120,60)12x24", "S(120,48)-(120,24)", "S(120,72)-(120,96)", "N(132,66)", "D(121,25)3", "D(121,97)3"}));
    EXPECT_EQ(Dessin(Bloc("CResistance", 16)),
              (V{"R(160,80)32x16", "S(144,80)-(112,80)", "S(176,80)-(208,80)", "N(160,64)", "D(113,81)3", "D(209,81)3"}));
    EXPECT_EQ(Dessin(Bloc("CResistance", 16, 1)),
              (V{"R(160,80)16x32", "S(160,64)-(160,32)", "S(160,96)-(160,128)", "N(176,88)", "D(161,33)3", "D(161,129)3"}));

    // US norm: a zigzag of nine strokes from the middle of one short side of the box to
    // the other, its peaks on the long sides, then the same leads.
    App::preferences->SetNormeSchema("normeUS");
    // `debut` and `fin` are the outer ends of the zigzag; x0 to y1 bound the box it must stay in,
    // for example 108..132 by 54..66 at scale 12.
    struct Cas { int echelle, quarts; const char* debut; const char* fin; double x0, y0, x1, y1; };
    for (const Cas& c : {Cas{12, 0, "(108,60)", "(132,60)", 108, 54, 132, 66}, Cas{12, 1, "(120,48)", "(120,72)", 114, 48, 126, 72},
                         Cas{16, 0, "(144,80)", "(176,80)", 144, 72, 176, 88}, Cas{16, 1, "(160,64)", "(160,96)", 152, 64, 168, 96}}) {
        auto traces = Traces(*Bloc("CResistance", c.echelle, c.quarts)->CopieRep2D());
        // Nine zigzag strokes, then two leads, the notation and two dots. A wrong count stops the
        // test here, before the fixed indices below are used.
        ASSERT_EQ(traces.size(), 9u + 5u);
        // In "S(108,60)-(…" the first '-' is the separator, because these coordinates are
        // positive; the cut leaves "(108,60)".
        EXPECT_EQ(traces[0].texte.substr(1, traces[0].texte.find('-') - 1), c.debut);
        EXPECT_EQ(traces[8].texte.substr(traces[8].texte.find(")-") + 2), c.fin);
        for (int k = 0; k < 9; ++k) {
            double xa, ya, xb, yb;
            ASSERT_EQ(std::sscanf(traces[k].texte.c_str(), "S(%lf,%lf)-(%lf,%lf)", &xa, &ya, &xb, &yb), 4);
            // Bounds are inclusive, since the peaks lie on the long sides. The inner peaks are
            // held to the box but their exact places are not fixed.
            for (auto [x, y] : {std::pair{xa, ya}, std::pair{xb, yb}}) {
                EXPECT_TRUE(x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1) << traces[k].texte;
            }
        }
        // The stroke after the nine of the zigzag must be a straight one, the first lead.
        EXPECT_EQ(traces[9].texte[0], 'S');
    }
}

TEST_F(SymbolesTest, InductorAndCapacitorAreTheSameInBothNorms) {
    for (const char* norme : {"normeEU", "normeUS"}) {
        App::preferences->SetNormeSchema(norme);
        // Three arcs share the 2e body, 8 pixels each at scale 12; the third point of each is
        // midway along it and 16 above the axis (60 - 16 = 44). After a quarter turn it lies 16 to
        // the left instead, at x = 104.
        EXPECT_EQ(Dessin(Bloc("CInductance")),
                  (V{"Q(108,60)-(116,60)^(112,44)", "Q(116,60)-(124,60)^(120,44)", "Q(124,60)-(132,60)^(128,44)",
                     "S(108,60)-(84,60)", "S(132,60)-(156,60)", "N(120,47)", "D(85,61)3", "D(157,61)3"}));
        EXPECT_EQ(Dessin(Bloc("CInductance", 12, 1)),
                  (V{"Q(120,48)-(120,56)^(104,52)", "Q(120,56)-(120,64)^(104,60)", "Q(120,64)-(120,72)^(104,68)",
                     "S(120,48)-(120,24)", "S(120,72)-(120,96)", "N(132,66)", "D(121,25)3", "D(121,97)3"}));
        // The plates stand e/2 from the anchor (114 and 126) and reach 0.8e to each side: 9.6 at
        // scale 12, hence 50.4 to 69.6, and 12.8 at scale 16. These fractions are kept, not
        // rounded. The notation is one pixel further out than the resistor's, 47 against 48.
        EXPECT_EQ(Dessin(Bloc("CCondensateur")),
                  (V{"S(114,60)-(84,60)", "S(114,50.4)-(114,69.6)", "S(126,60)-(156,60)", "S(126,50.4)-(126,69.6)",
                     "N(120,47)", "D(85,61)3", "D(157,61)3"}));
        EXPECT_EQ(Dessin(Bloc("CCondensateur", 16)),
                  (V{"S(152,80)-(112,80)", "S(152,67.2)-(152,92.8)", "S(168,80)-(208,80)", "S(168,67.2)-(168,92.8)",
                     "N(160,63)", "D(113,81)3", "D(209,81)3"}));
        EXPECT_EQ(Dessin(Bloc("CCondensateur", 16, 1)),
                  (V{"S(160,72)-(160,32)", "S(147.2,72)-(172.8,72)", "S(160,88)-(160,128)", "S(147.2,88)-(172.8,88)",
                     "N(177,88)", "D(161,33)3", "D(161,129)3"}));
    }
}

TEST_F(SymbolesTest, SwitchContactsAndBlade) {
    for (const char* norme : {"normeEU", "normeUS"}) {
        App::preferences->SetNormeSchema(norme);
        // After one Permutation the blade ends 2 pixels above the right contact; without it, as in
        // the next check, it ends a whole e above, at 48.
        EXPECT_EQ(Dessin(Bloc("CInterrupteur", 12, 0, 1)),
                  (V{"D(109,61)5", "D(133,61)5", "S(108,60)-(132,58)", "S(108,60)-(84,60)", "S(132,60)-(156,60)",
                     "N(120,48)", "D(85,61)3", "D(157,61)3"}));
        EXPECT_EQ(Dessin(Bloc("CInterrupteur"))[2], "S(108,60)-(132,48)");
        // Turned, the blade is not a plain rotation of the flat one: the left contact goes to the
        // top, yet it is now the top end that moves aside (122 or 132) while the bottom end stays
        // on its contact at (120,72).
        EXPECT_EQ(Dessin(Bloc("CInterrupteur", 12, 1, 1)),
                  (V{"D(121,49)5", "D(121,73)5", "S(122,48)-(120,72)", "S(120,48)-(120,24)", "S(120,72)-(120,96)",
                     "N(132,66)", "D(121,25)3", "D(121,97)3"}));
        EXPECT_EQ(Dessin(Bloc("CInterrupteur", 12, 1))[2], "S(132,48)-(120,72)");
        EXPECT_EQ(Dessin(Bloc("CInterrupteur", 16, 0, 1)),
                  (V{"D(145,81)5", "D(177,81)5", "S(144,80)-(176,78)", "S(144,80)-(112,80)", "S(176,80)-(208,80)",
                     "N(160,64)", "D(113,81)3", "D(209,81)3"}));
        EXPECT_EQ(Dessin(Bloc("CInterrupteur", 16))[2], "S(144,80)-(176,64)");
        // Two toggles give the first picture again.
        EXPECT_EQ(Dessin(Bloc("CInterrupteur", 12, 0, 2)), Dessin(Bloc("CInterrupteur")));
    }
    App::preferences->SetDessinerBornesComposants(false);
    // The switch has eight shapes, two of them terminal dots, so six remain.
    EXPECT_EQ(Dessin(Bloc("CInterrupteur")).size(), 6u);
    // The preference is shared, so it is switched on again for the tests that expect the dots.
    App::preferences->SetDessinerBornesComposants(true);
}

TEST_F(SymbolesTest, DiodeStrokesByNormAndOrientation) {
    // Two leads, then the base at x = 108 and the bar at x = 132, each 2e high, then the two sides
    // of the triangle meeting on the bar at (132,60).
    const V us0{"S(84,60)-(108,60)", "S(132,60)-(156,60)", "S(108,48)-(108,72)", "S(132,48)-(132,72)",
                "S(108,48)-(132,60)", "S(108,72)-(132,60)", "N(120,48)", "D(85,61)3", "D(157,61)3"};
    EXPECT_EQ(Dessin(Bloc("CDiode")), us0);
    App::preferences->SetNormeSchema("normeEU");
    V eu0 = us0;
    // "normeEU" adds the axis through the triangle, drawn between the two leads, hence position 1
    // and not the end of the list.
    eu0.insert(eu0.begin() + 1, "S(108,60)-(132,60)");
    EXPECT_EQ(Dessin(Bloc("CDiode")), eu0);
    App::preferences->SetNormeSchema("normeUS");
    // A quarter turn takes an offset (dx, dy) to (-dy, dx). The top of the base, (108,48), is at
    // (-12,-12) and goes to (12,-12), that is (132,48).
    EXPECT_EQ(Dessin(Bloc("CDiode", 12, 1)),
              (V{"S(120,24)-(120,48)", "S(120,72)-(120,96)", "S(132,48)-(108,48)", "S(132,72)-(108,72)",
                 "S(132,48)-(120,72)", "S(108,48)-(120,72)", "N(132,66)", "D(121,25)3", "D(121,97)3"}));
    // A half turn points the triangle left, terminal 1 now on the right.
    EXPECT_EQ(Dessin(Bloc("CDiode", 16, 2))[0], "S(208,80)-(176,80)");
    EXPECT_EQ(Dessin(Bloc("CDiode", 16, 2))[2], "S(176,96)-(176,64)");   // the base
    EXPECT_EQ(Dessin(Bloc("CDiode", 16, 2))[3], "S(144,96)-(144,64)");   // the bar
}

TEST_F(SymbolesTest, LedArrowsTruncatedAtEachScale) {
    // Offsets from the anchor: the first arrow goes from q1 to q3, the second from q2 to q4.
    struct Cas { int echelle, quarts; int q1x, q1y, q2x, q2y, q3x, q3y, q4x, q4y; };
    // The offsets are whole pixels, so scale 16 needs its own row: 14 times 16/12 is 18.67, where
    // the row has 19. One quarter turn rotates the arrows, (-4,14) to (-14,-4), but rows 2 and 3
    // are mirror images of rows 0 and 1 with the arrows exchanged. The light thus stays below a
    // horizontal LED and left of a vertical one.
    const Cas cas[] = {
        {12, 0, -4, 14, 4, 9, 0, 23, 8, 18},     {12, 1, -14, -4, -9, 4, -23, 0, -18, 8},
        {12, 2, -4, 9, 4, 14, -8, 18, 0, 23},    {12, 3, -9, -4, -14, 4, -18, -8, -23, 0},
        {16, 0, -6, 19, 6, 12, 0, 31, 12, 24},
    };
    for (const Cas& c : cas) {
        auto led = Bloc("CLED", c.echelle, c.quarts);
        const V f = Dessin(led);
        const double ax = 10 * c.echelle, ay = 5 * c.echelle;
        // Diode strokes, notation, two dots, then each arrow: its shaft and two head strokes.
        ASSERT_EQ(f.size(), 9u + 6u);
        // Index 9 is the first shaft, 10 and 11 its head, 12 the second shaft. The head strokes
        // are counted but not compared.
        EXPECT_EQ(f[9], "S" + P(ax + c.q1x, ay + c.q1y) + "-" + P(ax + c.q3x, ay + c.q3y)) << c.echelle << "/" << c.quarts;
        EXPECT_EQ(f[12], "S" + P(ax + c.q2x, ay + c.q2y) + "-" + P(ax + c.q4x, ay + c.q4y)) << c.echelle << "/" << c.quarts;
    }
}

TEST_F(SymbolesTest, MeterArrows) {
    App::preferences->SetRepresentationMesure("Fleche");
    auto v = Bloc("CVoltmetre");
    v->SetInsere(true);
    // Traces is used directly because the colours are checked too. The notation then keeps its raw
    // left edge, which is why half the text width is subtracted in the expected list.
    auto traces = Traces(*v->CopieRep2D());
    V f;
    for (auto& t : traces) f.push_back(t.texte);
    const double w = v->GetStyleTexte().largeurTexte;
    // The arrow runs from right to left with its head at (96,60), followed by a small cross on
    // each terminal, at (84,60) and (156,60), where other components have dots.
    EXPECT_EQ(f, (V{"S(144,60)-(96,60)", "S(96,60)-(103,67)", "S(96,60)-(103,53)", "S(87,60)-(81,60)",
                    "S(84,63)-(84,57)", "S(159,60)-(153,60)", "S(156,63)-(156,57)", "N" + P(120 - w / 2, 44)}));
    // The first seven shapes are strokes; the eighth is the notation, left out of the colour
    // check.
    for (int k = 0; k < 7; ++k) EXPECT_EQ(traces[k].couleur, platform::Color(0, 150, 103));

    auto a = Bloc("CAmperemetre");
    a->SetInsere(true);
    traces = Traces(*a->CopieRep2D());
    // Two leads, the shaft and two head strokes are compared below; the count also covers a sixth
    // shape.
    ASSERT_EQ(traces.size(), 6u);
    EXPECT_EQ(traces[0].texte, "S(84,60)-(108,60)");
    EXPECT_EQ(traces[1].texte, "S(156,60)-(132,60)");
    EXPECT_EQ(traces[2].texte, "S(108,60)-(132,60)");
    EXPECT_EQ(traces[3].texte, "S(132,60)-(125,53)");
    EXPECT_EQ(traces[4].texte, "S(132,60)-(125,67)");
    // The ammeter mixes two colours: black for the leads of an inserted element, its own colour
    // for the arrow from index 2 on.
    EXPECT_EQ(traces[0].couleur, platform::Color(0, 0, 0));
    EXPECT_EQ(traces[2].couleur, platform::Color(185, 0, 43));

    // Selected: one colour for everything.
    a->SetSelectionne(true);
    for (const auto& t : Traces(*a->CopieRep2D())) {
        // The notation is exempt from the selection colour.
        if (t.texte[0] != 'N') {
            EXPECT_EQ(t.couleur, platform::Color(19, 73, 229));
        }
    }
    // The next test expects the circle symbol without choosing a representation itself.
    App::preferences->SetRepresentationMesure("Appareil");
}

TEST_F(SymbolesTest, MeterSymbolsWithTheirDots) {
    struct Cas { int echelle, quarts, permutations; V attendu; };
    // A swap exchanges the order of the leads and dots, since terminal 1 is drawn first, while the
    // circle, letter and notation stay put. The inner dots are not quite symmetric: the right one
    // is at 136 unswapped but 135 swapped. Such pixels must be kept row by row and not derived
    // from one another.
    const Cas cas[] = {
        {12, 0, 0, {"S(84,60)-(108,60)", "S(156,60)-(132,60)", "O(121,61)25", "TV(120,67)15", "N(120,44)",
                    "D(105,61)7", "D(136,61)7", "D(85,61)3", "D(157,61)3"}},
        {12, 0, 1, {"S(156,60)-(132,60)", "S(84,60)-(108,60)", "O(121,61)25", "TV(120,67)15", "N(120,44)",
                    "D(135,61)7", "D(105,61)7", "D(157,61)3", "D(85,61)3"}},
        {12, 1, 0, {"S(120,24)-(120,48)", "S(120,96)-(120,72)", "O(121,61)25", "TV(120,67)15", "N(136,66)",
                    "D(121,45)7", "D(121,76)7", "D(121,25)3", "D(121,97)3"}},
        {12, 1, 1, {"S(120,96)-(120,72)", "S(120,24)-(120,48)", "O(121,61)25", "TV(120,67)15", "N(136,66)",
                    "D(121,76)7", "D(121,45)7", "D(121,97)3", "D(121,25)3"}},
        {16, 0, 0, {"S(112,80)-(144,80)", "S(208,80)-(176,80)", "O(161,81)33", "TV(160,89)20", "N(160,58)",
                    "D(140,81)9", "D(181,81)9", "D(113,81)3", "D(209,81)3"}},
    };
    for (const Cas& c : cas) {
        auto v = Bloc("CVoltmetre", c.echelle, c.quarts, c.permutations);
        v->SetInsere(true);
        EXPECT_EQ(Dessin(v), c.attendu) << c.echelle << "/" << c.quarts << "/" << c.permutations;
        // Indices 5 and 6 are the inner dots, after two leads, the circle, the letter and the
        // notation. The first colour follows terminal 1, so in the swapped rows it is on the right
        // or at the bottom.
        auto traces = Traces(*v->CopieRep2D());
        EXPECT_EQ(traces[5].couleur, platform::Color(255, 1, 49));   // terminal 1's side
        EXPECT_EQ(traces[6].couleur, platform::Color(5, 3, 185));
    }
    // Not inserted: the dots take the element's grey.
    EXPECT_EQ(Traces(*Bloc("CAmperemetre")->CopieRep2D())[5].couleur, platform::Color(128, 128, 128));
}

TEST_F(SymbolesTest, LabelsCrossTextAndStrokes) {
    EXPECT_EQ(Dessin(Bloc("CEtiquettePoint")), (V{"S(122,60)-(118,60)", "S(120,62)-(120,58)", "N(132,48)"}));
    auto v = Bloc("CEtiquettePotentiel");
    v->SetInsere(true);
    // To the cross and text of the plain label this one adds a line from the anchor to (127,53)
    // and two short strokes meeting there, opening towards the text.
    EXPECT_EQ(Dessin(v), (V{"S(122,60)-(118,60)", "S(120,62)-(120,58)", "N(132,48)", "S(120,60)-(127,53)",
                            "S(127,47)-(127,53)", "S(133,53)-(127,53)"}));
    auto traces = Traces(*v->CopieRep2D());
    // Index 0 is a stroke of the cross, index 3 the line to the text: being inserted blackens the
    // first, while the second has its own light grey.
    EXPECT_EQ(traces[0].couleur, platform::Color(0, 0, 0));
    EXPECT_EQ(traces[3].couleur, platform::Color(168, 168, 168));
    EXPECT_EQ(Dessin(Bloc("CEtiquettePotentiel", 16)),
              (V{"S(163,80)-(157,80)", "S(160,83)-(160,77)", "N(176,64)", "S(160,80)-(169,71)", "S(169,63)-(169,71)",
                 "S(177,71)-(169,71)"}));
    // Below the anchor in orientations 1 and 2, the text one step lower; ending at the
    // text point in orientations 2 and 3.
    EXPECT_EQ(Dessin(Bloc("CEtiquettePotentiel", 12, 1)),
              (V{"S(122,60)-(118,60)", "S(120,62)-(120,58)", "N(132,84)", "S(120,60)-(127,67)", "S(133,67)-(127,67)",
                 "S(127,73)-(127,67)"}));
    // The point is e left and 2e below the anchor. Dessin has added the whole width here, so 108
    // is the right end of the text.
    EXPECT_EQ(Dessin(Bloc("CEtiquettePoint", 12, 2))[2], "N(108,84)");
    EXPECT_EQ(Dessin(Bloc("CEtiquettePoint", 12, 3))[2], "N(108,48)");
}

TEST_F(SymbolesTest, GroundInBothNorms) {
    App::preferences->SetNormeSchema("normeUS");
    // The stem is e long and ends on the flat side of a triangle e wide and e/2 deep.
    EXPECT_EQ(Dessin(Bloc("CMasse")),
              (V{"S(120,60)-(120,72)", "S(114,72)-(126,72)", "S(114,72)-(120,78)", "S(126,72)-(120,78)"}));
    EXPECT_EQ(Dessin(Bloc("CMasse", 16)),
              (V{"S(160,80)-(160,96)", "S(152,96)-(168,96)", "S(152,96)-(160,104)", "S(168,96)-(160,104)"}));
    App::preferences->SetNormeSchema("normeEU");
    // Here the bar is 2e wide, with four slanted strokes starting e/2 apart (114, 120, 126, 132),
    // each going e/2 left and e/2 down.
    EXPECT_EQ(Dessin(Bloc("CMasse")),
              (V{"S(120,60)-(120,72)", "S(108,72)-(132,72)", "S(114,72)-(108,78)", "S(120,72)-(114,78)",
                 "S(126,72)-(120,78)", "S(132,72)-(126,78)"}));
    EXPECT_EQ(Dessin(Bloc("CMasse", 16)),
              (V{"S(160,80)-(160,96)", "S(144,96)-(176,96)", "S(152,96)-(144,104)", "S(160,96)-(152,104)",
                 "S(168,96)-(160,104)", "S(176,96)-(168,104)"}));
}

// The drawings go through the Qt backend: a few pixels that decide each shape.
TEST_F(SymbolesTest, SymbolsRenderThroughTheBackend) {
    App::preferences->SetNormeSchema("normeEU");
    auto image = platform::Picture::NewPicture(260, 140, 32);
    auto g = image->NewGraphics();
    auto resistance = Bloc("CResistance");
    resistance->SetInsere(true);
    // Bloc always uses node (10, 5), so the ground is made by hand further right. Node (15, 1) is
    // pixel (180, 12) at scale 12, which puts the stem at y 12 to 24 and the bar at y = 24 from x
    // = 168 to 192.
    auto masse = std::dynamic_pointer_cast<CBloc>(schema.NouvelElementSchema("CMasse"));
    masse->DeplacerALaPosition(CPosition(15, 1));
    // Inserted elements are drawn in black, the colour that `noir` looks for.
    masse->SetInsere(true);
    g->DrawObject(*resistance->CopieRep2D());
    g->DrawObject(*masse->CopieRep2D());
    // Releasing the graphics ends the drawing before any pixel is read.
    g.reset();
    // Looks at the 3 by 3 pixels around the point, so a stroke that lands one pixel aside still
    // counts. The two checks for white read a single exact pixel.
    auto noir = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image->Pixel(x + dx, y + dy) == platform::Color(0, 0, 0)) return true;
        return false;
    };
    EXPECT_TRUE(noir(96, 60));                                  // a lead
    EXPECT_TRUE(noir(120, 54));                                 // the box's top side
    EXPECT_EQ(image->Pixel(120, 60), platform::Color(255, 255, 255));   // its empty inside
    EXPECT_TRUE(noir(180, 18));                                 // the ground's stem
    EXPECT_TRUE(noir(170, 24));                                 // its bar
    EXPECT_EQ(image->Pixel(230, 120), platform::Color(255, 255, 255));
}
