// Terms of polynomial forms: constructors, the term of a product node, the constant
// test, copies and the sign rule.
#include "FormesTestSupport.h"
#include "core/CAssertion.h"

using namespace formes_test;

using CTermeFPTest = FormesTest;

TEST_F(CTermeFPTest, TermOfAProductNodeOverTheFormsVariables) {
    auto f = Forme({a, b, c}, {});
    // For 3·a·b² the number goes to v and each exponent to the slot of its variable in the form's
    // list {a, b, c}, with 0 for the absent c.
    PExpAlg p1 = P(N(3), P(E(a), Pw(E(b), 2)));
    CTermeFP t1(p1->operateur, *p1, *f);
    EXPECT_EQ(t1.v, 3);
    EXPECT_EQ(t1.p, (std::vector<int32_t>{1, 2, 0}));

    PExpAlg p2 = P(E(a), E(c));
    CTermeFP t2(p2->operateur, *p2, *f);
    EXPECT_EQ(t2.v, 1.0);
    EXPECT_EQ(t2.p, (std::vector<int32_t>{1, 0, 1}));

    // The 2 is a position counted from one, so the exponent 1 lands in p[1], the slot of b.
    CTermeFP t3(2, -1.0, 1, *f);
    EXPECT_EQ(t3.v, -1);
    EXPECT_EQ(t3.p, (std::vector<int32_t>{0, 1, 0}));
}

TEST_F(CTermeFPTest, ProductWithAFactorThatIsNoMonomialIsFatal) {
    auto f = Forme({a, b}, {});
    // A product holding a sum is never built; one is put together by hand here.
    PExpAlg p = ModuleExpAlg::NouveauNoeud(NatureExpAlg::kOperation, OperateurExpAlg::kProduit);
    // The factor a+b cannot fold into one coefficient and one list of exponents.
    p->operande = {E(a), S(E(a), E(b))};
    EXPECT_THROW(CTermeFP(p->operateur, *p, *f), AssertionEchouee);
    EXPECT_EQ(ModuleExpAlg::errExp, 25);
}

TEST_F(CTermeFPTest, ConstantTestAndIndependentCopy) {
    EXPECT_TRUE(CTermeFP().EstUnTermeConstant());
    auto f = Forme({a, b}, {});
    CTermeFP t(3.0, *f);
    EXPECT_TRUE(t.EstUnTermeConstant());
    // The term becomes 3·b²; one non-zero exponent is enough to end constancy.
    t.p[1] = 2;
    EXPECT_FALSE(t.EstUnTermeConstant());
    CTermeFP copie = t.Clone();
    copie.p[1] = 5;
    copie.v = 7;
    EXPECT_EQ(t.p[1], 2);
    EXPECT_EQ(t.v, 3);
}

TEST_F(CTermeFPTest, SignRule) {
    struct Cas {
        double v;
        std::vector<int32_t> p;
        // Positions, counted from one, of the variables whose sign is not known; the others count
        // as positive.
        std::vector<int> positions;
        const char* signe;
    };
    // With position 2 listed, the even exponent in {1, 2} keeps the coefficient's "-", while the
    // odd 3 in {1, 3} gives "?".
    const Cas cas[] = {
        {-2, {1, 2}, {2}, "-"}, {-2, {1, 3}, {2}, "?"}, {0, {1, 3}, {}, "+"},
        {-2, {1, 3}, {}, "-"},  {5, {1, 3}, {}, "+"},  {0, {0, 0}, {1, 2}, "+"},
    };
    for (const auto& k : cas) {
        CTermeFP t;
        t.v = k.v;
        t.p = k.p;
        EXPECT_EQ(t.SigneDesValeursNumeriques(k.positions), k.signe) << k.v;
    }
}
