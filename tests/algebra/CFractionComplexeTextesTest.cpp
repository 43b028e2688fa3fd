// Formula texts of complex fractions: the developed ratio and absolute value texts,
// the complex and modulus formula texts of every class, and printing that never
// changes the fraction.
#include "ComplexesTestSupport.h"
#include "platform/Beep.h"

using namespace complexes_test;

namespace {

// Pins, string by string, the formula texts that a complex fraction prints. Two tests pass
// hand-built polynomial forms to the text helpers of an R / C fraction, and a table test builds
// whole fractions from numerator and denominator trees, checks the class each was sorted into,
// then compares its complex text and its modulus text. Etat and Decrire take snapshots around the
// calls, so a text that alters stored data fails even when the string is right. The last test
// covers the results that have no ordinary formula.
const std::string M = "\xC2\xA9";       // complex-notation marker
// Both constants are UTF-8 bytes in hex escapes and are joined to the next text with +, because a
// hex escape would swallow a following digit or letter A to F.
const std::string Rac = "\xE2\x88\x9A";  // square root sign

// Every stored form of the fraction, field by field.
std::string Etat(const CFractionComplexe& f) {
    std::string s;
    const PFormePolynomialePartagee formes[] = {f.fpa, f.fpb, f.fpc, f.fpd, f.fpaMod, f.fpbMod, f.fpcMod, f.fpdMod};
    // The pointer is tested before each dereference, and an absent form still takes a line, "nil",
    // so a form that appears, disappears or becomes factored changes the snapshot.
    for (const auto& p : formes)
        s += (p ? Decrire(*p) : "nil") + (p && p->estFactorisee ? " F" : "") + "\n";
    return s;
}

} // namespace

class CFractionComplexeTextes : public ComplexesTest {
protected:
    // These print as plain x, y, z and w despite their C++ names; the class table uses the
    // inherited x and y instead.
    CLitteralPtr x1 = Lit("x", 21), y1 = Lit("y", 22), z1 = Lit("z", 23), w1 = Lit("w", 24);
};

TEST_F(CFractionComplexeTextes, DevelopedRatioAndItsSquare) {
    struct Cas {
        PFormePolynomiale n, d;
        std::string rapport, carre;
    };
    auto X = [&] { return E(x1); };
    auto Y = [&] { return E(y1); };
    auto Z = [&] { return E(z1); };
    auto W = [&] { return E(w1); };
    // The ratio text starts with its sign unless it is 0, and the square drops that sign. When the
    // leading term is negative, the minus moves in front and every term flips: (-x - y + z) / w
    // gives -((x)/(w)+(y)/(w)-(z)/(w)). Shared literals cancel but numbers do not: x^3 / (2 x)
    // becomes (x^2)/(2), while 2 x / 4 stays (2 x)/(4). A one-term denominator is repeated under
    // each term; a sum below is kept whole.
    const Cas cas[] = {
        {F(X()), std::make_shared<CFormePolynomiale>(), "0", "0"},
        {F(X()), F(N(1)), "+x", "(x)^2"},
        {F(X()), F(X()), "+1", "1"},
        {F(N(1)), F(X()), "+1/(x)", "(1/(x))^2"},
        {F(Pw(X(), 3)), F(P(N(2), X())), "+(x^2)/(2)", "((x^2)/(2))^2"},
        {F(P(Pw(X(), 2), Y())), F(P(X(), Pw(Y(), 3))), "+(x)/(y^2)", "((x)/(y^2))^2"},
        {F(S(X(), Y())), F(P(N(2), Z())), "+((x)/(2 z)+(y)/(2 z))", "((x)/(2 z)+(y)/(2 z))^2"},
        {F(Opp(X())), F(Y()), "-(x)/(y)", "((x)/(y))^2"},
        {F(X()), F(Opp(Y())), "-(x)/(y)", "((x)/(y))^2"},
        {F(Opp(X())), F(Opp(Y())), "+(x)/(y)", "((x)/(y))^2"},
        {F(Dif(X(), Y())), F(Z()), "+((x)/(z)-(y)/(z))", "((x)/(z)-(y)/(z))^2"},
        {F(S(S(Opp(X()), Opp(Y())), Z())), F(W()), "-((x)/(w)+(y)/(w)-(z)/(w))",
         "((x)/(w)+(y)/(w)-(z)/(w))^2"},
        {F(N(3)), F(N(1)), "+3", "(3)^2"},
        {F(N(-1)), F(N(1)), "-1", "1"},
        {F(X()), F(N(-1)), "-x", "(x)^2"},
        {F(P(N(2), X())), F(N(4)), "+(2 x)/(4)", "((2 x)/(4))^2"},
        {F(E(V)), F(Y()), "+(" + M + "V)/(y)", "((V)/(y))^2"},
        {F(X()), F(E(V)), "+(x)/(V)", "((x)/(V))^2"},
        {F(S(X(), Y())), F(S(Z(), W())), "+(x + y)/(z + w)", "(x + y)^2/(z + w)^2"},
        // A factored numerator is multiplied out first: x (y + 1) over z.
        {Forme({y1}, {{1, {1}}, {1, {0}}}, {{x1, 1}}), F(Z()), "+((x y)/(z)+(x)/(z))",
         "((x y)/(z)+(x)/(z))^2"},
        // A constant below other than 1 repeats in every term; -1 / -1 is +1.
        {F(S(X(), Y())), F(N(-3)), "-((x)/(3)+(y)/(3))", "((x)/(3)+(y)/(3))^2"},
        {F(N(-1)), F(N(-1)), "+1", "1"},
    };
    // Its own R and C appear in no expected text: the result depends on the two forms passed in.
    CFractionComplexe fc(Frac(E(R), E(C)));
    for (const auto& c : cas) {
        // Taken before the calls, since both texts read the same two forms and the factored row
        // has to be expanded without changing its source.
        const std::string n = Decrire(*c.n), d = Decrire(*c.d);
        EXPECT_EQ(fc.TexteRapportFPDeveloppe(*c.n, *c.d), c.rapport) << n << " / " << d;
        EXPECT_EQ(fc.TexteCarreRapportFPDeveloppe(*c.n, *c.d), c.carre) << n << " / " << d;
        EXPECT_EQ(Decrire(*c.n), n);
        EXPECT_EQ(Decrire(*c.d), d);
    }
}

TEST_F(CFractionComplexeTextes, AbsoluteValue) {
    CFractionComplexe fc(Frac(E(R), E(C)));
    auto positive = F(S(E(R), E(C)));
    EXPECT_EQ(fc.TexteValeurAbsolue(*positive), "R + C");
    auto negative = F(Opp(S(E(R), E(C))));
    EXPECT_EQ(fc.TexteValeurAbsolue(*negative), "R + C");
    // Unlike the ratio texts, this call changes its argument: -R - C went in, and both
    // coefficients now read 1. A caller that still needs the negative form must keep a copy.
    EXPECT_EQ(Decrire(*negative), "x=[R,C] d=[1,1] t=[1(1,0) 1(0,1)]");
    // The sign of U is not known, so the sum can be neither kept nor negated and the text puts it
    // in brackets.
    auto indecise = F(S(E(R), E(U)));
    EXPECT_EQ(fc.TexteValeurAbsolue(*indecise), "[R + U]");
}

// The two texts of every class; printing twice gives the same texts and leaves every
// stored form exactly as it was (no part is factored or negated by its text).
TEST_F(CFractionComplexeTextes, TextsOfEveryClass) {
    struct Cas {
        const char* quoi;
        PExpAlg num, den;
        // As the rows show, 7 is real, 8 imaginary and 9 a sum of both; 2 and 3 are real and
        // imaginary over real, 4 complex over real, 5 real over complex, 6 complex over complex.
        int32_t type;
        // Trailing spaces count in both texts. The modulus drops j, writes V as Vrms and brackets
        // a part of unknown sign.
        std::string complexe, module;
    };
    // A factor shared by the real part and the denominator is divided out, and the imaginary part
    // takes it below if it lacks it: (a R + j L) / R gives a +j (L)/(R). With a (y - x) over x - y
    // the factor is - x + y, which leaves -1 below in the complex text and 1 in the modulus.
    const Cas cas[] = {
        // Simple classes.
        {"R + C", S(E(R), E(C)), nullptr, 7, "R + C", "R + C"},
        {"R + V", S(E(R), E(V)), nullptr, 7, "R + " + M + "V", "R + Vrms"},
        {"-R", Opp(E(R)), nullptr, 7, "-R ", "R "},
        {"U", E(U), nullptr, 7, "U ", "[U ]"},
        {"j R", Jx(E(R)), nullptr, 8, "j R ", "R "},
        {"-j R x", Jx(Opp(P(E(R), E(x)))), nullptr, 8, "- j x R ", "x R "},
        {"R / C", E(R), E(C), 2, "(R )/(C )", "(R )/(C )"},
        {"U / C", E(U), E(C), 2, "(U )/(C )", "([U ])/(C )"},
        {"j R / C", Jx(E(R)), E(C), 3, "(j R )/(C )", "(R )/(C )"},
        {"R + j C", S(E(R), Jx(E(C))), nullptr, 9, "R +j C ", Rac + "(R^2+C^2)"},
        {"R - j C", S(E(R), Jx(Opp(E(C)))), nullptr, 9, "R - j C ", Rac + "(R^2+C^2)"},
        {"a + b + j (x + y)", S(S(E(a), E(b)), Jx(S(E(x), E(y)))), nullptr, 9,
         "a + b+j (x + y)", Rac + "((a + b)^2+(x + y)^2)"},
        // Complex over real.
        {"(R + j L) / C", S(E(R), Jx(E(L))), E(C), 4, "(R +j L )/(C )",
         "(" + Rac + "(R^2+L^2))/(C )"},
        {"(a R + j L) / R", S(P(E(a), E(R)), Jx(E(L))), E(R), 4, "a +j (L)/(R)",
         Rac + "(a^2+((L)/(R))^2)"},
        {"(a y - a x + j L) / (x - y)", S(Dif(P(E(a), E(y)), P(E(a), E(x))), Jx(E(L))),
         Dif(E(x), E(y)), 4, "(a +j (L )/(- x + y))/(-1)",
         "(" + Rac + "(a^2+(L )^2/(- x + y)^2))/(1)"},
        {"(V R + j L) / (R C)", S(P(E(V), E(R)), Jx(E(L))), P(E(R), E(C)), 4,
         "(" + M + "V +j (L)/(R))/(C )", "(" + Rac + "(Vrms^2+((L)/(R))^2))/(C )"},
        // Real over complex.
        {"U / (R + j L)", E(U), S(E(R), Jx(E(L))), 5, "(U )/(R +j L )",
         "([U ])/(" + Rac + "(R^2+L^2))"},
        {"-R / (C + j L)", Opp(E(R)), S(E(C), Jx(E(L))), 5, "(-R )/(C +j L )",
         "(R )/(" + Rac + "(C^2+L^2))"},
        {"a R / (b R + j c R)", P(E(a), E(R)), S(P(E(b), E(R)), Jx(P(E(c), E(R)))), 5,
         "(a )/(b +j c)", "(a )/(" + Rac + "(b^2+(c)^2))"},
        {"V R / (R C + j x y)", P(E(V), E(R)), S(P(E(R), E(C)), Jx(P(E(x), E(y)))), 5,
         "(" + M + "V )/(C +j (x y)/(R))", "(Vrms )/(" + Rac + "(C^2+((x y)/(R))^2))"},
        // Complex over complex.
        {"(R + j L) / (C + j x)", S(E(R), Jx(E(L))), S(E(C), Jx(E(x))), 6, "(R +j L )/(C +j x )",
         "(" + Rac + "(R^2+L^2))/(" + Rac + "(C^2+x^2))"},
        {"(R + j L) / (C - j x)", S(E(R), Jx(E(L))), S(E(C), Jx(Opp(E(x)))), 6,
         "(R +j L )/(C - j x )", "(" + Rac + "(R^2+L^2))/(" + Rac + "(C^2+x^2))"},
        {"(a R + j L) / (b R + j c R)", S(P(E(a), E(R)), Jx(E(L))),
         S(P(E(b), E(R)), Jx(P(E(c), E(R)))), 6, "(a +j (L)/(R))/(b +j c)",
         "(" + Rac + "(a^2+((L)/(R))^2))/(" + Rac + "(b^2+(c)^2))"},
        {"(V + j R) / (C + j L)", S(E(V), Jx(E(R))), S(E(C), Jx(E(L))), 6,
         "(" + M + "V +j R )/(C +j L )", "(" + Rac + "(Vrms^2+R^2))/(" + Rac + "(C^2+L^2))"},
        {"(V R + j L) / (R C + j x y)", S(P(E(V), E(R)), Jx(E(L))),
         S(P(E(R), E(C)), Jx(P(E(x), E(y)))), 6, "(" + M + "V +j (L)/(R))/(C +j (x y)/(R))",
         "(" + Rac + "(Vrms^2+((L)/(R))^2))/(" + Rac + "(C^2+((x y)/(R))^2))"},
    };
    for (const auto& c : cas) {
        auto fc = FC(c.num, c.den);
        // The class decides the layout of the texts, so a wrong one ends the test here.
        ASSERT_EQ(fc->GetTypeFraction(), c.type) << c.quoi;
        const std::string avant = Etat(*fc);
        auto textes = fc->TextesFormules();
        ASSERT_EQ(textes.size(), 2u) << c.quoi;
        EXPECT_EQ(textes[0], c.complexe) << c.quoi;
        EXPECT_EQ(textes[1], c.module) << c.quoi;
        EXPECT_EQ(fc->TextesFormules(), textes) << c.quoi;
        // Compared after both calls, so a change made by either one shows.
        EXPECT_EQ(Etat(*fc), avant) << c.quoi;
    }
}

TEST_F(CFractionComplexeTextes, UndefinedZeroAndUnknownClasses) {
    // 1 + j^2 is 0, so the denominator vanishes.
    auto indefinie = FC(E(R), S(N(1), Pw(E(j), 2)));
    EXPECT_EQ(indefinie->TextesFormules(), (std::vector<std::string>{"Undefined", "Undefined"}));
    auto nulle = FC(N(0), E(R));
    EXPECT_EQ(nulle->TextesFormules(), (std::vector<std::string>{"0", "0"}));

    int bips = 0;
    auto ancien = platform::SetBeepHook([&] { ++bips; });
    // No row of the class table has type 12; forcing it reaches the fallback, which returns no
    // texts and beeps once.
    nulle->typeFraction = 12;
    EXPECT_TRUE(nulle->TextesFormules().empty());
    EXPECT_EQ(bips, 1);
    // The hook captures the local counter by reference, so the previous one must be back before
    // this function returns. The checks above are EXPECT, which lets a failure still reach this
    // line.
    platform::SetBeepHook(ancien);
}
