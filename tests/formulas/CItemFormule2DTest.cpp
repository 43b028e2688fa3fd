// Formula items and signs: construction, geometry, drawing, placement and colour;
// the alphabet's classes and widths.
#include <gtest/gtest.h>

#include "FormulesTestSupport.h"
#include "formulas/CAlphabet2D.h"
#include "formulas/CBarreFraction2D.h"
#include "platform/CurveShape.h"
#include "platform/Fonts.h"
#include "platform/StringShape.h"

using namespace formules_test;
using namespace ModuleFormules2D;
using platform::CurveShape;

namespace {

// Indexes into the group that holds a sign's drawing. The group cast is unchecked, so g must
// really be a Group2D; the item cast is checked and gives null when item i is not a curve, which
// callers dereference without testing.
std::shared_ptr<CurveShape> Trait(const platform::Object2DPtr& g, int i) {
    return std::dynamic_pointer_cast<CurveShape>(std::static_pointer_cast<platform::Group2D>(g)->Item(i));
}

} // namespace

class CItemFormule2DTest : public ::testing::Test {
protected:
    // Runs before each test. The alphabet test depends on it, since it dereferences the static
    // CCreateurFormule2D::alphabet without creating it.
    void SetUp() override { InitialiserFormules(); }
};

TEST_F(CItemFormule2DTest, MarkerMakesALetterBoldAndWider) {
    CItemFormule2D r("R", 9, 1, 0, kMarqueurNotationComplexe);
    // The marker widens a letter by 2: 9 becomes 11. The text is then anchored at half the new
    // width in whole pixels, 11 / 2 = 5.
    EXPECT_EQ(r.largeur, 11);
    EXPECT_TRUE(r.style->gras);
    EXPECT_EQ(r.modificateur, kMarqueurNotationComplexe);
    auto s = std::dynamic_pointer_cast<platform::StringShape>(r.rep2D);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->Bold);
    EXPECT_EQ(s->X(), 5);
    EXPECT_EQ(s->Y(), 11);
    // A digit (class 2) refuses the marker: its width stays 8, its style stays plain, and the
    // modifier it was given is dropped rather than stored.
    CItemFormule2D trois("3", 8, 2, 0, kMarqueurNotationComplexe);
    EXPECT_EQ(trois.largeur, 8);
    EXPECT_FALSE(trois.style->gras);
    EXPECT_EQ(trois.modificateur, "");
}

TEST_F(CItemFormule2DTest, BoxGeometry) {
    CItemFormule2D a("a", 8, 1, 2, "");
    // The box is half-open: with width 8 and height 15 it holds x from 0 to 7 and y from 0 to 14,
    // so two items side by side never both claim the shared edge.
    EXPECT_FALSE(a.ContientLePoint(8, 0));
    EXPECT_FALSE(a.ContientLePoint(0, 15));
    EXPECT_FALSE(a.ContientLePoint(-1, 3));
    EXPECT_TRUE(a.ContientLePoint(0, 0));
    EXPECT_EQ(a.Bas(), 15);
    a.DeplacerDe(5, -3);
    EXPECT_EQ(a.rep2D->X(), 4 + 5);
    // rep2DX0 and rep2DY0 keep where the drawing sits within the item's own box, so a reset
    // returns it there and not to 0, where posX goes.
    a.ResetPosition();
    EXPECT_EQ(a.posX, 0);
    EXPECT_EQ(a.rep2D->X(), a.rep2DX0);
    EXPECT_EQ(a.rep2D->Y(), a.rep2DY0);
    CItemFormule2D d("7", 8, 2, 1, "");
    d.DeplacerDe(30, 15);
    auto r = d.RectangleDansFormule();
    EXPECT_EQ(r->gauche(), 30);
    EXPECT_EQ(r->haut(), 15);
    EXPECT_EQ(r->largeur(), 8);
    EXPECT_EQ(r->hauteur(), 11);
}

TEST_F(CItemFormule2DTest, PlacementOfDigits) {
    CItemFormule2D d("7", 8, 2, 0, "");
    auto s = std::static_pointer_cast<platform::StringShape>(d.rep2D);
    EXPECT_EQ(s->TextSize, 12);
    EXPECT_EQ(s->Y(), 11);
    EXPECT_EQ(s->X(), 4);
    // The argument is the new placement itself, not a step. Placement 1 shrinks the digit from 12
    // to 10 and raises its text from y 11 to 7; placement 2 puts it at 13.
    d.ModifierPlacement(1);
    EXPECT_EQ(s->TextSize, 10);
    EXPECT_EQ(d.rep2DY0, 7);
    EXPECT_EQ(s->Y(), 7);
    d.ModifierPlacement(2);
    EXPECT_EQ(s->Y(), 13);
    // Values outside the accepted range are ignored: after 3 and then -1, the placement is still
    // the 2 set before.
    d.ModifierPlacement(3);
    d.ModifierPlacement(-1);
    EXPECT_EQ(d.placement, 2);
    // A letter records its placement but keeps text size 12, unlike a digit.
    CItemFormule2D x("x", 8, 1, 0, "");
    x.ModifierPlacement(1);
    EXPECT_EQ(x.placement, 1);
    EXPECT_EQ(std::static_pointer_cast<platform::StringShape>(x.rep2D)->TextSize, 12);
}

TEST_F(CItemFormule2DTest, OperatorStrokesEndWhereTheirTableSays) {
    struct Cas {
        std::string op;
        // One entry per stroke, in drawing order: start x, start y, end x, end y.
        std::vector<std::array<double, 4>> traits;
    };
    // With a width of 23, the 7-pixel strokes are centred: (23 - 7) / 2 = 8, hence x from 8 to 15.
    // "/" draws nothing as a plain item; CBarreFraction2D supplies the bar.
    const Cas cas[] = {
        {"+", {{8, 7, 15, 7}, {11.5, 4, 11.5, 11}}},
        {"-", {{8, 7, 15, 7}}},
        {"*", {{8, 4, 15, 11}, {8, 11, 15, 4}}},
        {"=", {{8, 9, 15, 9}, {8, 5, 15, 5}}},
        {">", {{8, 4, 15, 7}, {8, 11, 15, 7}}},
        {"<", {{8, 7, 15, 4}, {8, 7, 15, 11}}},
        {"/", {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.op);
        CItemFormule2D o(c.op, 23, 3, 0, "");
        auto g = std::static_pointer_cast<platform::Group2D>(o.rep2D);
        // Fatal on purpose: a wrong count must stop the test before Trait indexes a stroke that
        // does not exist.
        ASSERT_EQ(g->Count(), static_cast<int>(c.traits.size()));
        for (size_t i = 0; i < c.traits.size(); ++i) {
            auto t = Trait(o.rep2D, static_cast<int>(i));
            EXPECT_EQ(t->X(), c.traits[i][0]);
            EXPECT_EQ(t->Y(), c.traits[i][1]);
            EXPECT_EQ(t->X2, c.traits[i][2]);
            EXPECT_EQ(t->Y2, c.traits[i][3]);
        }
    }
    // "=" has two separate strokes, so it shows that a colour reaches the whole group and not just
    // its first item.
    CItemFormule2D egal("=", 23, 3, 0, "");
    egal.SetCouleur(kCouleurSigneSelectionne);
    EXPECT_EQ(Trait(egal.rep2D, 0)->BorderColor, kCouleurSigneSelectionne);
    EXPECT_EQ(Trait(egal.rep2D, 1)->BorderColor, kCouleurSigneSelectionne);
}

TEST_F(CItemFormule2DTest, FractionBar) {
    CBarreFraction2D b(40);
    // The bar's drawing is a single curve, not a group, so Trait cannot be used on it.
    auto c = std::static_pointer_cast<CurveShape>(b.rep2D);
    EXPECT_EQ(b.caractere, "/");
    EXPECT_EQ(b.type, 17);
    EXPECT_EQ(c->Y(), 7);
    EXPECT_EQ(c->X2, 40);
    b.DeplacerDe(5, 30);
    EXPECT_EQ(c->X(), 5);
    EXPECT_EQ(c->Y(), 37);
    EXPECT_EQ(c->X2, 45);
    // A new width keeps the left end where the move put it: 5 + 60 = 65.
    b.NouvelleLargeur(60);
    EXPECT_EQ(c->X2, 65);
    EXPECT_EQ(b.Droite(), 65);
    b.SetCouleur(kCouleurSigneSelectionne);
    EXPECT_EQ(c->BorderColor, kCouleurSigneSelectionne);
    auto r = b.RectangleDansFormule();
    EXPECT_EQ(r->hauteur(), 15);
}

TEST_F(CItemFormule2DTest, BracketsStretchFromTheirTop) {
    CParenthese2D o(4, "");
    EXPECT_EQ(o.caractere, "(");
    EXPECT_EQ(o.largeur, 15);
    EXPECT_EQ(o.rep2DX0, 12);
    auto c = Trait(o.rep2D, 0);
    EXPECT_EQ(c->Order, 1);
    EXPECT_EQ(c->ControlX(0), -12);
    // Each line is 15 high, so three give 45. The top stays put, the lower end goes to 45, and the
    // control point follows to half of that, 22.5, keeping the curve symmetrical.
    o.SetNombreDeLignes(3);
    EXPECT_EQ(c->Y2, 45);
    EXPECT_EQ(c->ControlY(0), 22.5);
    EXPECT_EQ(o.Hauteur(), 45);
    // A square bracket is straight, order 0 with no control point, where the round one has order
    // 1. The class must be 4 (opening) or 5 (closing) here: 3 trips the assertion below.
    CParenthese2D f(5, "]");
    EXPECT_EQ(Trait(f.rep2D, 0)->X(), 7.5);
    EXPECT_EQ(Trait(f.rep2D, 0)->Order, 0);
    EXPECT_THROW(CParenthese2D(3, "("), AssertionEchouee);
}

TEST_F(CItemFormule2DTest, PowerSignShowsOnlyWhenSelected) {
    CSignePuissance2D s(5);
    EXPECT_FALSE(s.Visible());
    // Visibility is carried by the fill: 0 hides the sign and 100 shows it. Only the colour is
    // set, and going back to black hides it again.
    EXPECT_EQ(s.rep2D->Fill, 0);
    s.SetCouleur(kCouleurSigneSelectionne);
    EXPECT_TRUE(s.Visible());
    EXPECT_EQ(s.rep2D->Fill, 100);
    s.SetCouleur(kNoir);
    EXPECT_FALSE(s.Visible());
}

TEST_F(CItemFormule2DTest, RadicalSignStrokesAndHitTest) {
    CSigneRacine2D r(15, 2);
    EXPECT_EQ(Trait(r.rep2D, 0)->Y(), 15);
    EXPECT_EQ(Trait(r.rep2D, 0)->Y2, 30);
    EXPECT_EQ(Trait(r.rep2D, 1)->Y2, 7);
    EXPECT_EQ(Trait(r.rep2D, 2)->X2, 15);
    r.NouvellesDimensions(25, 30);
    EXPECT_EQ(Trait(r.rep2D, 2)->X2, 25);
    EXPECT_EQ(Trait(r.rep2D, 1)->Y2, 7.5);
    r.NouvellesDimensions(25, 45);
    // Strokes 0 and 1 meet at the foot of the sign, so both ends must follow the height, here 45.
    EXPECT_EQ(Trait(r.rep2D, 1)->Y(), 45);
    EXPECT_EQ(Trait(r.rep2D, 0)->Y2, 45);
    // The hit area is not the full 25 by 45 rectangle. At y 40 only the sign's left part answers,
    // 14 but not 20, which leaves the space under the bar to the radicand; near the top, x 20
    // answers too. The right edge is excluded, but the bottom edge, y 45, is included.
    EXPECT_TRUE(r.ContientLePoint(14, 40));
    EXPECT_FALSE(r.ContientLePoint(20, 40));
    EXPECT_TRUE(r.ContientLePoint(20, 3));
    EXPECT_FALSE(r.ContientLePoint(25, 3));
    EXPECT_TRUE(r.ContientLePoint(5, 45));
    EXPECT_THROW(CSigneRacine2D(15, 1), AssertionEchouee);
}

TEST_F(CItemFormule2DTest, AlphabetIsCaseSensitiveAndMeasured) {
    const auto& a = *CCreateurFormule2D::alphabet;
    EXPECT_EQ(a.LargeurCaractere("^"), 5);
    platform::FontSpec f;
    f.name = "Arial";
    f.size = 12;
    // The expected width is the measured Arial 12 width rounded up, plus 1 pixel: a measure of 8.2
    // would give 9 + 1 = 10.
    for (std::string c : {"A", "a", "W", "i", " ", "1"})
        EXPECT_EQ(a.LargeurCaractere(c), static_cast<int32_t>(std::ceil(platform::StringWidth(c, f))) + 1) << c;
    EXPECT_NE(a.LargeurCaractere("W"), a.LargeurCaractere("w"));
    EXPECT_EQ(a.Type("A"), 1);
    EXPECT_EQ(a.Type("\u03C9"), 1);
    EXPECT_EQ(a.Type("\u2192"), 1);
    EXPECT_EQ(a.Type("\u221E"), 1);
    EXPECT_EQ(a.Type("7"), 2);
    EXPECT_EQ(a.Type("^"), 3);
    EXPECT_EQ(a.Type("["), 4);
    EXPECT_EQ(a.Type("]"), 5);
    EXPECT_EQ(a.Type(","), 6);
    EXPECT_EQ(a.Type(" "), 7);
    EXPECT_TRUE(a.Contient("\""));
    // The quote belongs to the alphabet yet has class 0, so a class of 0 does not prove that a
    // character is absent; Contient has to be asked.
    EXPECT_EQ(a.Type("\""), 0);
    EXPECT_FALSE(a.Contient("#"));
    EXPECT_EQ(a.LargeurCaractere("\u00E9"), 0);
}
