// The simplifying builders: each rule of the sum, opposite, inverse, product,
// power, root and function builders, the gathering of like terms and like factors,
// the canonical order of the results, and the errors they stop or report with.
#include <cmath>
#include <numbers>
#include <random>
#include <set>
#include <thread>

#include "ExpAlgTestSupport.h"
#include "algebra/CLitteralComplexe.h"

using namespace expalg_test;
using namespace OperateurExpAlg;

namespace {

// One row of a rule table: a label for the failure trace, a builder call kept as a function, and
// the expected text. The text is compared exactly, so each row also fixes operand order, sign
// placement and number format, not only the algebraic value.
struct Cas {
    const char* nom;
    // Kept as a function so that the tree is built inside Verifier, under the row's trace. The
    // builders rework and hand back their argument nodes, so a row makes its own nodes and shares
    // none with another row.
    std::function<PExpAlg()> construire;
    const char* texte;
};

} // namespace

// The short wrappers below let a table row read like the formula it tests. They take nodes by
// value and move them on, since a builder may return one of its arguments as the result, or change
// it on the way.
class ModuleExpAlgConstructeurs : public ExpAlgTest {
protected:
    void Verifier(const std::vector<Cas>& cas) {
        for (const auto& c : cas) {
            // The trace names the row in any failure under it. The check after it is not fatal, so
            // one wrong rule does not hide the rows that follow.
            SCOPED_TRACE(c.nom);
            EXPECT_EQ(T(c.construire()), c.texte);
        }
    }
    // The two arguments must be different nodes, even when they stand for the same literal: x+x is
    // written with two separate x nodes and gives 2*x, while one node passed twice stops with
    // error 25.
    PExpAlg S(PExpAlg a, PExpAlg b) { return ExpSomme(std::move(a), std::move(b)); }
    PExpAlg P(PExpAlg a, PExpAlg b) { return ExpProduit(std::move(a), std::move(b)); }
    PExpAlg Op(PExpAlg a) { return ExpOpposee(std::move(a)); }
    PExpAlg Inv(PExpAlg a) { return ExpInverse(std::move(a)); }
    // The exponent is wrapped in a number node of its own, which the power builder may keep and
    // change: raising a^2 to 3 leaves 6 in that node.
    PExpAlg Pu(PExpAlg a, double n) { return ExpPuissance(std::move(a), N(n)); }
    // c times a literal.
    PExpAlg K(double c, const char* n) { return P(N(c), V(n)); }
    // With `evaluer` false a function of a number mostly stays symbolic, as in cos(2). With true
    // the number is computed at once, giving -0.4161468365471424.
    PExpAlg F(int32_t code, PExpAlg a, bool evaluer = false) {
        return ExpFonction(code, std::move(a), evaluer);
    }
};

// Besides the cancellations, these rows fix the order of a sum: number, plain literals, opposites,
// coefficient products, functions, as in 3+x-a+2*b+sin(a). A difference adds the opposite of its
// second argument: a+b minus b+1 becomes a+b-b-1, where b cancels and -1+a is left.
TEST_F(ModuleExpAlgConstructeurs, Sums) {
    Verifier({
        {"numbers add", [&] { return S(N(2), N(3)); }, "5"},
        {"numbers cancel", [&] { return S(N(2), N(-2)); }, "0"},
        {"zero dropped", [&] { return S(N(0), V("x")); }, "x"},
        {"opposite literal cancels", [&] { return S(V("x"), Op(V("x"))); }, "0"},
        {"sums merge flat", [&] { return S(ExpSigma({V("y"), V("b"), V("f")}), S(V("x"), V("a"))); },
         "(a+b+f+x+y)"},
        {"every opposite of the run", [&] { return ExpSigma({V("x"), V("y"), Op(V("x")), Op(V("y"))}); }, "0"},
        {"sum and its opposite", [&] { return S(S(V("x"), V("y")), S(Op(V("x")), Op(V("y")))); }, "0"},
        {"opposite product cancels after the run", [&] { return S(Op(P(V("x"), V("y"))), P(V("x"), V("y"))); },
         "0"},
        {"sigma adds its numbers", [&] { return ExpSigma({N(2), N(3), N(4), V("x")}); }, "(9+x)"},
        {"canonical order",
         [&] { return ExpSigma({F(kSin, V("a")), K(2, "b"), Op(V("a")), V("x"), N(3)}); },
         "(3+x-a+2*b+sin(a))"},
        {"difference", [&] { return ExpDifference(V("x"), V("x")); }, "0"},
        {"difference of sums", [&] { return ExpDifference(S(V("a"), V("b")), S(V("b"), N(1))); },
         "(-1+a)"},
    });
}

// Checks which node comes back, not only its text. A caller must go on with the returned pointer,
// because an argument may have become the result, been absorbed into it or been left out.
TEST_F(ModuleExpAlgConstructeurs, SumNodesAreReused) {
    PExpAlg a = N(2);
    PExpAlg b = N(3);
    PExpAlg r = ExpSomme(a, b);
    // Either node may carry the 5; the test asks only that no third one is made.
    EXPECT_TRUE(r == a || r == b);
    PExpAlg p2 = N(2);
    PExpAlg m2 = N(-2);
    PExpAlg zero = ExpSomme(p2, m2);
    // When the numbers cancel, the zero is a node distinct from both arguments, unlike the 5
    // above.
    EXPECT_TRUE(zero != p2 && zero != m2);
    EXPECT_TRUE(zero->EstLeNombre(0));

    PExpAlg x = V("x");
    PExpAlg seul = ExpSomme(N(0), x);
    // Adding zero hands back the other operand itself, and it must leave with its flag off.
    EXPECT_EQ(seul, x);
    EXPECT_FALSE(x->estClassee);

    PExpAlg trois = ExpSigma({V("a"), V("b"), V("f")});
    PExpAlg deux = ExpSomme(V("x"), V("y"));
    // The longer sum takes in the shorter one. With two sums of equal length, as below, the second
    // is the one that survives.
    EXPECT_EQ(ExpSomme(trois, deux), trois);
    PExpAlg d1 = ExpSomme(V("a"), V("b"));
    PExpAlg d2 = ExpSomme(V("x"), V("y"));
    EXPECT_EQ(ExpSomme(d1, d2), d2);

    PExpAlg e = V("g");
    EXPECT_EQ(ExpSigma({e}), e);
    // An empty list is a fatal error for ExpSigma, whereas a single term comes back as the same
    // node.
    EXPECT_EQ(CodeFatal([] { ExpSigma({}); }), 25);
    // One node may not fill both places. The builders change nodes in place, so a shared operand
    // would be altered through both of its uses.
    EXPECT_EQ(CodeFatal([&] { ExpSomme(e, e); }), 25);
    EXPECT_EQ(CodeFatal([&] { ExpDifference(e, e); }), 25);

    // ExpSommeN has another contract than ExpSigma: an empty list gives a null pointer rather than
    // a stop, and the caller's nodes are left as they were, which the texts of `termes` confirm
    // after the sum is built.
    EXPECT_EQ(ExpSommeN({}), nullptr);
    std::vector<PExpAlg> termes = {V("x"), N(2), S(V("a"), V("b"))};
    PExpAlg somme = ExpSommeN(termes);
    EXPECT_EQ(T(somme), "(2+a+b+x)");
    EXPECT_EQ(T(termes[0]), "x");
    EXPECT_EQ(T(termes[1]), "2");
    EXPECT_EQ(T(termes[2]), "(a+b)");
}

// Terms with the same literal part add their coefficients. A resulting 1 is dropped (2x-x is x)
// but a resulting -1 stays a coefficient (-2x+x is -1*x). The remainder 2.7755575615628914e-17
// depends on the order of addition: 0.1+0.2-0.3 taken left to right would leave about 5.55e-17, so
// changing the gathering order changes this text.
TEST_F(ModuleExpAlgConstructeurs, LikeTerms) {
    Verifier({
        {"x+x", [&] { return S(V("x"), V("x")); }, "2*x"},
        {"x+x+x", [&] { return S(S(V("x"), V("x")), V("x")); }, "3*x"},
        {"sigma x x x", [&] { return ExpSigma({V("x"), V("x"), V("x")}); }, "3*x"},
        {"sigma x x x x", [&] { return ExpSigma({V("x"), V("x"), V("x"), V("x")}); }, "4*x"},
        {"2x+2x doubled", [&] { return S(K(2, "x"), K(2, "x")); }, "4*x"},
        {"3x-x", [&] { return S(K(3, "x"), Op(V("x"))); }, "2*x"},
        {"2x-x strips 1", [&] { return S(K(2, "x"), Op(V("x"))); }, "x"},
        {"-2x+x keeps -1", [&] { return S(K(-2, "x"), V("x")); }, "-1*x"},
        {"-x-2x", [&] { return S(Op(V("x")), K(-2, "x")); }, "-3*x"},
        {"run vanishes", [&] { return ExpSigma({K(2, "x"), K(3, "x"), K(-5, "x")}); }, "0"},
        {"2x-2x", [&] { return S(K(2, "x"), K(-2, "x")); }, "0"},
        {"2xy+xy", [&] { return S(P(K(2, "x"), V("y")), P(V("x"), V("y"))); }, "3*x*y"},
        {"2xy-xy", [&] { return S(P(K(2, "x"), V("y")), Op(P(V("x"), V("y")))); }, "x*y"},
        {"2x^2+x^2", [&] { return S(P(N(2), Pu(V("x"), 2)), Pu(V("x"), 2)); }, "3*x^2"},
        {"rests differ", [&] { return S(K(2, "x"), K(3, "y")); }, "(2*x+3*y)"},
        {"rests differ in size", [&] { return S(K(2, "x"), P(V("x"), V("y"))); }, "(2*x+x*y)"},
        {"binary fractions vanish", [&] { return ExpSigma({K(0.5, "x"), K(0.25, "x"), K(-0.75, "x")}); }, "0"},
        {"decimal fractions leave a remainder",
         [&] { return ExpSigma({K(0.1, "x"), K(0.2, "x"), K(-0.3, "x")}); }, "2.7755575615628914e-17*x"},
        {"unrelated terms stay", [&] { return ExpSigma({V("a"), Op(V("b")), K(2, "x")}); }, "(a-b+2*x)"},
    });
}

// Follows how a sign or an inverse goes into a tree: numbers change in place, a double opposite or
// double inverse unwraps to the inner node, and other trees get a wrapper or pass the change on to
// their operands.
TEST_F(ModuleExpAlgConstructeurs, OppositesAndInverses) {
    PExpAlg trois = N(3);
    EXPECT_EQ(ExpOpposee(trois), trois);
    EXPECT_EQ(trois->nombre, -3);
    PExpAlg quatre = N(4);
    EXPECT_EQ(ExpInverse(quatre), quatre);
    EXPECT_EQ(quatre->nombre, 0.25);
    PExpAlg x = V("x");
    // Two opposites cancel by returning the very node first given, with no wrapper left around it.
    // The same holds for two inverses.
    EXPECT_EQ(ExpOpposee(Op(x)), x);
    EXPECT_EQ(ExpInverse(Inv(x)), x);

    // `deux` is kept aside to show that negating a sum works on the terms already in it: the node
    // inside the sum goes from 2 to -2 and each literal becomes an opposite.
    PExpAlg deux = N(2);
    PExpAlg somme = ExpSigma({V("a"), V("b"), deux});
    EXPECT_EQ(T(ExpOpposee(somme)), "(-2-a-b)");
    EXPECT_EQ(deux->nombre, -2);

    // A product with a numeric coefficient takes the sign into that number, so 2*x becomes -2*x in
    // the same node and no opposite is wrapped around it.
    PExpAlg k = K(2, "x");
    EXPECT_EQ(ExpOpposee(k), k);
    EXPECT_EQ(T(k), "-2*x");

    PExpAlg y = V("y");
    // The flag is set by hand to show that wrapping a node clears it: once y is the operand of the
    // new opposite, its flag must be off.
    y->estClassee = true;
    PExpAlg oy = ExpOpposee(y);
    EXPECT_TRUE(oy->EstOperation(kOpposee));
    // Operande counts from 1, while the `operande` vector used elsewhere in these tests counts
    // from 0.
    EXPECT_EQ(oy->Operande(1), y);
    EXPECT_FALSE(y->estClassee);

    // The inverse of a product goes to its factors: for 2*x the number turns into 0.5 and x is
    // wrapped, which prints 0.5/x. The inverse of a sum stays around the whole sum, as in 1/(a+b).
    Verifier({
        {"opposite of a product", [&] { return Op(P(V("x"), V("y"))); }, "-x*y"},
        {"opposite of -1 x", [&] { return Op(K(-1, "x")); }, "1*x"},
        {"inverse of an opposite", [&] { return Inv(Op(V("x"))); }, "-1/x"},
        {"inverse of a product", [&] { return Inv(K(2, "x")); }, "0.5/x"},
        {"inverse of a sum", [&] { return Inv(S(V("a"), V("b"))); }, "1/(a+b)"},
        {"quotient", [&] { return ExpRapport(V("a"), P(V("b"), V("x"))); }, "a/b/x"},
    });
    EXPECT_EQ(CodeFatal([] { ExpInverse(ExpNombre(0)); }), 7);
    // The product is assembled with Brut because the product builder would fold 0 times x to 0 at
    // once. Inverting it must still find the zero among the factors and stop with error 7.
    EXPECT_EQ(CodeFatal([&] { ExpInverse(Brut(kProduit, {N(0), V("x")})); }), 7);
    EXPECT_EQ(CodeFatal([&] { ExpRapport(V("x"), N(0)); }), 7);
}

// Signs pair up or move to the front, and a sum is multiplied out over the other factor. Order
// matters for cancelling: a+b directly against 1/(a+b) gives 1, but x/(a+b) times a+b is spread
// first, so each term keeps its own 1/(a+b) and nothing cancels.
TEST_F(ModuleExpAlgConstructeurs, Products) {
    Verifier({
        {"x/x", [&] { return P(V("x"), Inv(V("x"))); }, "1"},
        {"1/x x", [&] { return P(Inv(V("x")), V("x")); }, "1"},
        {"ratio of equals", [&] { return ExpRapport(V("x"), V("x")); }, "1"},
        {"(-x)(-y)", [&] { return P(Op(V("x")), Op(V("y"))); }, "x*y"},
        {"(-x)y", [&] { return P(Op(V("x")), V("y")); }, "-x*y"},
        {"x(-y)", [&] { return P(V("x"), Op(V("y"))); }, "-x*y"},
        {"zero", [&] { return P(N(0), V("x")); }, "0"},
        {"numbers to one", [&] { return P(N(2), N(0.5)); }, "1"},
        {"sum by sum", [&] { return P(S(V("a"), V("b")), S(V("f"), V("g"))); }, "(a*f+a*g+b*f+b*g)"},
        {"factor by sum", [&] { return P(V("f"), S(V("a"), V("b"))); }, "(a*f+b*f)"},
        {"coefficients multiply", [&] { return P(K(2, "x"), K(3, "y")); }, "6*x*y"},
        {"canonical order", [&] { return ExpProduitN({F(kCos, V("a")), Inv(V("b")), V("y"), V("I"), Pu(V("x"), 2)}); },
         "I*y/b*x^2*cos(a)"},
        {"xy/x", [&] { return P(P(V("x"), V("y")), Inv(V("x"))); }, "y"},
        {"function cancels after the run", [&] { return P(P(V("x"), Inv(F(kSin, V("a")))), F(kSin, V("a"))); },
         "x"},
        {"x/y stays", [&] { return P(V("x"), Inv(V("y"))); }, "x/y"},
        {"sum against its inverse", [&] { return P(S(V("a"), V("b")), Inv(S(V("a"), V("b")))); }, "1"},
        {"expanded terms keep the inverse",
         [&] { return P(P(V("x"), Inv(S(V("a"), V("b")))), S(V("a"), V("b"))); }, "(a*x/(a+b)+b*x/(a+b))"},
    });
}

// The product builder follows the same reuse rules as the sum builder: numbers fold into one of
// the two nodes, a factor 1 gives back the other node on either side, and of two products of equal
// length the second survives.
TEST_F(ModuleExpAlgConstructeurs, ProductNodesAreReused) {
    PExpAlg a = N(2);
    PExpAlg b = N(3);
    PExpAlg r = ExpProduit(a, b);
    EXPECT_TRUE(r == a || r == b);
    EXPECT_EQ(r->nombre, 6);
    EXPECT_FALSE(r->estClassee);
    PExpAlg x = V("x");
    EXPECT_EQ(ExpProduit(x, N(1)), x);
    PExpAlg y = V("y");
    EXPECT_EQ(ExpProduit(N(1), y), y);
    PExpAlg p1 = ExpProduit(V("a"), V("b"));
    PExpAlg p2 = ExpProduit(V("f"), V("g"));
    EXPECT_EQ(ExpProduit(p1, p2), p2);
    EXPECT_EQ(T(p2), "a*b*f*g");
    // Expanding a factor by a sum uses copies of the factor, not the node itself.
    PExpAlg f = V("f");
    // f is needed in both terms, a*f and b*f, but a node may stand in one place only. The checks
    // below look at the second factor of each term, where f stands in canonical order.
    PExpAlg s = ExpProduit(f, ExpSomme(V("a"), V("b")));
    EXPECT_NE(s->Operande(1)->Operande(2), f);
    EXPECT_NE(s->Operande(2)->Operande(2), f);

    EXPECT_EQ(CodeFatal([&] { ExpProduit(x, x); }), 25);
    EXPECT_EQ(CodeFatal([&] { ExpRapport(x, x); }), 25);
    // As with ExpSommeN, an empty list gives a null pointer and the caller's factors stay
    // unchanged.
    EXPECT_EQ(ExpProduitN({}), nullptr);
    std::vector<PExpAlg> facteurs = {V("x"), N(2), S(V("a"), V("b"))};
    EXPECT_EQ(T(ExpProduitN(facteurs)), "(2*a*x+2*b*x)");
    EXPECT_EQ(T(facteurs[0]), "x");
    EXPECT_EQ(T(facteurs[1]), "2");
    EXPECT_EQ(T(facteurs[2]), "(a+b)");
    // Even a list of one factor yields a copy, so the result can be changed without touching the
    // caller's node. ExpSigma, by contrast, returns its single term itself.
    PExpAlg copie = ExpProduitN({facteurs[0]});
    EXPECT_NE(copie, facteurs[0]);
    EXPECT_TRUE(copie->EstIdentiqueA(*facteurs[0]));
}

// Exponents of the same base add, and inverses count as negative. The result never shows a
// negative exponent here: x^2/x^5 leaves 2-5 = -3 and is written 1/x^3. Two bare equal functions
// are not gathered, but powers of a function are, so cos(x)^2 times cos(x)^3 gives cos(x)^5.
TEST_F(ModuleExpAlgConstructeurs, LikeFactors) {
    Verifier({
        {"x x", [&] { return P(V("x"), V("x")); }, "x^2"},
        {"x x x", [&] { return P(P(V("x"), V("x")), V("x")); }, "x^3"},
        {"x x x x", [&] { return P(P(V("x"), V("x")), P(V("x"), V("x"))); }, "x^4"},
        {"product of four", [&] { return ExpProduitN({V("x"), V("x"), V("x"), V("x")}); }, "x^4"},
        {"1/x 1/x", [&] { return P(Inv(V("x")), Inv(V("x"))); }, "1/x^2"},
        {"1/x 1/x 1/x", [&] { return P(P(Inv(V("x")), Inv(V("x"))), Inv(V("x"))); }, "1/x^3"},
        {"x^2 x^3", [&] { return P(Pu(V("x"), 2), Pu(V("x"), 3)); }, "x^5"},
        {"1/x^2 1/x^3", [&] { return P(Inv(Pu(V("x"), 2)), Inv(Pu(V("x"), 3))); }, "1/x^5"},
        {"2x x^3", [&] { return P(K(2, "x"), Pu(V("x"), 3)); }, "2*x^4"},
        {"x^3/x", [&] { return P(Pu(V("x"), 3), Inv(V("x"))); }, "x^2"},
        {"x^2/x", [&] { return P(Pu(V("x"), 2), Inv(V("x"))); }, "x"},
        {"x^3/x^2", [&] { return P(Pu(V("x"), 3), Inv(Pu(V("x"), 2))); }, "x"},
        {"x^2/x^3", [&] { return P(Pu(V("x"), 2), Inv(Pu(V("x"), 3))); }, "1/x"},
        {"x^2/x^5", [&] { return P(Pu(V("x"), 2), Inv(Pu(V("x"), 5))); }, "1/x^3"},
        {"x^5/x^2", [&] { return P(Pu(V("x"), 5), Inv(Pu(V("x"), 2))); }, "x^3"},
        {"x/x^2", [&] { return P(V("x"), Inv(Pu(V("x"), 2))); }, "1/x"},
        {"x/x^4", [&] { return P(V("x"), Inv(Pu(V("x"), 4))); }, "1/x^3"},
        {"1/x 1/x^2", [&] { return P(Inv(V("x")), Inv(Pu(V("x"), 2))); }, "1/x^3"},
        {"x y^2", [&] { return P(V("x"), Pu(V("y"), 2)); }, "x*y^2"},
        {"equal functions stay", [&] { return P(F(kCos, V("x")), F(kCos, V("x"))); }, "cos(x)*cos(x)"},
        {"powers of functions add", [&] { return P(Pu(F(kCos, V("x")), 2), Pu(F(kCos, V("x")), 3)); },
         "cos(x)^5"},
    });
    // x, 1/x^3, x^2: the power takes the literal and no second candidate.
    PExpAlg p = Brut(kProduit, {V("x"), Inv(Pu(V("x"), 3)), Pu(V("x"), 2)});
    // The raw product skipped what the builder does, so sorting and gathering are run by hand. x
    // joins x^2 to make x^3, and 1/x^3 remains beside it although the two would cancel.
    p->OrdonnerOperandes();
    p->FactorisationNumeriqueProduit();
    EXPECT_EQ(T(p), "1/x^3*x^3");
}

// A power goes into products, opposites and inverses, and sums are multiplied out. The parity of
// the exponent decides the sign: (-a)^2 is a^2 and (-a)^3 is -a^3. An exponent of 0 gives 1 even
// for base 0.
TEST_F(ModuleExpAlgConstructeurs, Powers) {
    Verifier({
        {"x^0", [&] { return Pu(V("x"), 0); }, "1"},
        {"0^0", [&] { return Pu(N(0), 0); }, "1"},
        {"(a+b)^2", [&] { return Pu(S(V("a"), V("b")), 2); }, "(2*a*b+a^2+b^2)"},
        {"(a-b)^3", [&] { return Pu(S(V("a"), Op(V("b"))), 3); }, "(-b^3+3*a*b^2-3*b*a^2+a^3)"},
        {"(2a)^3", [&] { return Pu(K(2, "a"), 3); }, "8*a^3"},
        {"(-a)^2", [&] { return Pu(Op(V("a")), 2); }, "a^2"},
        {"(-a)^3", [&] { return Pu(Op(V("a")), 3); }, "-a^3"},
        {"(1/a)^2", [&] { return Pu(Inv(V("a")), 2); }, "1/a^2"},
        {"(x/y)^2", [&] { return Pu(P(V("x"), Inv(V("y"))), 2); }, "1/y^2*x^2"},
        {"power of a function", [&] { return Pu(F(kSin, V("x")), 2); }, "sin(x)^2"},
    });
    PExpAlg x = V("x");
    EXPECT_EQ(ExpPuissance(x, N(1)), x);
    PExpAlg trois = N(3);
    // A number is raised in its own node, 3 becoming 9, so the base's old value is lost to a
    // caller that still holds it.
    EXPECT_EQ(ExpPuissance(trois, N(2)), trois);
    EXPECT_EQ(trois->nombre, 9);
    PExpAlg e = N(3);
    // For a power of a power the exponents are multiplied into the exponent node passed in: 2
    // times 3 leaves 6 in `e`, and the inner base is raised only once.
    EXPECT_EQ(T(ExpPuissance(Pu(V("a"), 2), e)), "a^6");
    EXPECT_EQ(e->nombre, 6);
    // The number 1 of a zero exponent is made directly: the error code stays.
    PExpAlg base = V("a");
    PExpAlg exposant = N(0);
    EXPECT_EQ(ErrExpApres([&] { EXPECT_TRUE(ExpPuissance(base, exposant)->EstLeNombre(1)); }, 7), 7);

    // A negative exponent is a fatal error, so a negative power has to be built as the inverse of
    // a positive one. An exponent that is not a number has a code of its own, 26.
    EXPECT_EQ(CodeFatal([&] { ExpPuissance(V("a"), N(-1)); }), 24);
    EXPECT_EQ(CodeFatal([&] { ExpPuissance(V("a"), V("b")); }), 26);
    EXPECT_EQ(CodeFatal([&] { ExpPuissance(x, x); }), 25);
}

// A factor leaves the root only when its half power is surely not negative. R^2 gives R because
// R's kind cannot be negative, U^4 gives U^2 whatever the sign of U, and U^2 stays since its root
// would be abs(U). One factor that cannot come out keeps the whole product under the root, as in
// sqrt(b*R^2).
TEST_F(ModuleExpAlgConstructeurs, RootsTakeOutWhatIsSurelyPositive) {
    Verifier({
        {"root of 0", [&] { return ExpRacine(N(0)); }, "0"},
        {"root of 1", [&] { return ExpRacine(N(1)); }, "1"},
        {"root of 4 stays", [&] { return ExpRacine(N(4)); }, "sqrt(4)"},
        {"4 R^2 is 2 R", [&] { return ExpRacine(P(N(4), Pu(V("R"), 2))); }, "2*R"},
        {"R^2/C^4", [&] { return ExpRacine(P(Pu(V("R"), 2), Inv(Pu(V("C"), 4)))); }, "R/C^2"},
        {"2 R^2", [&] { return ExpRacine(P(N(2), Pu(V("R"), 2))); }, "1.4142135623730951*R"},
        // Only a product gives up its factors: a lone power, or the inverse of one,
        // stays under the root.
        {"R^2 alone stays", [&] { return ExpRacine(Pu(V("R"), 2)); }, "sqrt(R^2)"},
        {"1/R^2 alone stays", [&] { return ExpRacine(Inv(Pu(V("R"), 2))); }, "sqrt(1/R^2)"},
        {"U^4 alone stays", [&] { return ExpRacine(Pu(V("U"), 4)); }, "sqrt(U^4)"},
        {"U^4 in a product needs no sign", [&] { return ExpRacine(P(N(9), Pu(V("U"), 4))); }, "3*U^2"},
        {"1/R^2 in a product", [&] { return ExpRacine(P(N(4), Inv(Pu(V("R"), 2)))); }, "2/R"},
        {"U^2 of unknown sign stays", [&] { return ExpRacine(Pu(V("U"), 2)); }, "sqrt(U^2)"},
        {"4 U^2 stays", [&] { return ExpRacine(P(N(4), Pu(V("U"), 2))); }, "sqrt(4*U^2)"},
        {"a b stays", [&] { return ExpRacine(P(V("a"), V("b"))); }, "sqrt(a*b)"},
        {"a^3 stays", [&] { return ExpRacine(Pu(V("a"), 3)); }, "sqrt(a^3)"},
        {"R^2 b stays", [&] { return ExpRacine(P(Pu(V("R"), 2), V("b"))); }, "sqrt(b*R^2)"},
        {"negative factor stays", [&] { return ExpRacine(P(N(-4), Pu(V("R"), 2))); }, "sqrt(-4*R^2)"},
        // A base known to be negative comes out as its opposite: |-R| is R.
        {"4 (-R)^2",
         [&] { return ExpRacine(Brut(kProduit, {N(4), Brut(kPuissance, {Brut(kOpposee, {V("R")}), N(2)})})); },
         "2*R"},
    });
    PExpAlg arg = P(V("a"), V("b"));
    PExpAlg racine = ExpRacine(arg);
    // The root holds a copy of its argument, so `arg` is still usable and unchanged after the
    // call.
    EXPECT_NE(racine->Operande(1), arg);
    EXPECT_EQ(T(arg), "a*b");
    EXPECT_EQ(CodeFatal([] { ExpRacine(ExpNombre(-4)); }), 11);
}

// Without evaluation, a function of a number folds only at arguments with a simple exact value,
// such as sin(0) or ln(1). Inverse pairs fold in the direction that holds for any argument having
// a value: tan(atn(s)) is s, since atn gives an angle where tan undoes it.
TEST_F(ModuleExpAlgConstructeurs, Functions) {
    Verifier({
        {"sin 0", [&] { return F(kSin, N(0)); }, "0"},
        {"cos 0", [&] { return F(kCos, N(0)); }, "1"},
        {"tan 0", [&] { return F(kTan, N(0)); }, "0"},
        {"atn 0", [&] { return F(kAtn, N(0)); }, "0"},
        {"ln 1", [&] { return F(kLn, N(1)); }, "0"},
        {"exp 0", [&] { return F(kExp, N(0)); }, "1"},
        {"tan atn", [&] { return F(kTan, F(kAtn, V("s"))); }, "s"},
        // atn(tan u) is u only for u between -pi/2 and pi/2.
        {"atn tan stays", [&] { return F(kAtn, F(kTan, V("s"))); }, "atn(tan(s))"},
        {"ln exp", [&] { return F(kLn, F(kExp, V("s"))); }, "s"},
        {"exp ln", [&] { return F(kExp, F(kLn, V("s"))); }, "s"},
        {"cos 2 stays", [&] { return F(kCos, N(2)); }, "cos(2)"},
        {"opposite stays inside", [&] { return F(kSin, Op(V("x"))); }, "sin(-x)"},
        {"cos 2 evaluated", [&] { return F(kCos, N(2), true); }, "-0.4161468365471424"},
        {"ln 1 evaluated", [&] { return F(kLn, N(1), true); }, "0"},
        {"sqrt through the root builder", [&] { return F(kRacine, P(N(4), Pu(V("R"), 2))); }, "2*R"},
        {"sqrt 4 evaluated", [&] { return F(kRacine, N(4), true); }, "2"},
        {"abs of a positive tree", [&] { return F(kAbs, P(V("R"), V("C"))); }, "C*R"},
        {"abs of a negative tree", [&] { return F(kAbs, Op(V("R"))); }, "R"},
        {"abs of an unknown sign", [&] { return F(kAbs, V("U")); }, "abs(U)"},
    });
    PExpAlg m3 = N(-3);
    // Without evaluation abs flips the number in its own node. With evaluation, just below, the
    // result is another node and the argument keeps its -3.
    EXPECT_EQ(ExpFonction(kAbs, m3, false), m3);
    EXPECT_EQ(m3->nombre, 3);
    PExpAlg m3b = N(-3);
    PExpAlg r = ExpFonction(kAbs, m3b, true);
    EXPECT_NE(r, m3b);
    EXPECT_EQ(r->nombre, 3);
    EXPECT_EQ(m3b->nombre, -3);
    PExpAlg r2 = V("R");
    EXPECT_EQ(ExpFonction(kAbs, r2, false), r2);

    // The domain of ln is checked in both modes: ln(0) is refused even when no evaluation was
    // asked for.
    EXPECT_EQ(CodeFatal([] { ExpFonction(kLn, ExpNombre(0), false); }), 12);
    EXPECT_EQ(CodeFatal([] { ExpFonction(kLn, ExpNombre(-1), true); }), 12);
    EXPECT_EQ(CodeFatal([] { ExpFonction(kRacine, ExpNombre(-1), true); }), 11);
    // 5 is the operator code of ^, not of a function. A bad code or a null argument is reported by
    // a text code, apart from the numbered errors of a formula.
    EXPECT_EQ(CodeEchec([] { ExpFonction(5, ExpNombre(1), false); }), "0511072");
    EXPECT_EQ(CodeEchec([] { ExpFonction(kSin, nullptr, false); }), "0511073");
}

TEST_F(ModuleExpAlgConstructeurs, FunctionOfAComplexQuantityIsRefused) {
    // The engine's use is ended before the table changes and begun again afterwards, so that the
    // engine starts on a table that already holds the complex literal.
    FinUtilisationCExpAlg();
    auto e1 = std::make_shared<CLitteralComplexe>("E1", 5, 5, 1);
    table_->Ajouter(e1, false);
    ASSERT_TRUE(DebutUtilisationCExpAlg(table_, true));
    // The complex literal sits inside the product x*E1, so the check has to look through the whole
    // argument and not just at its top node.
    EXPECT_EQ(CodeEchec([&] { ExpFonction(kCos, P(V("x"), ExpLitteral(e1)), false); }), "0511073");
}

// A fold whose number overflows reports error 17 instead of leaving an infinite
// value that only a later checked evaluation would stop on.
TEST_F(ModuleExpAlgConstructeurs, OverflowingFoldsReportTooLargeANumber) {
    // One row for each way a number can overflow: added numbers, multiplied numbers or
    // coefficients, an inverse, a power, gathered like terms and an evaluated function. 1/1e-320
    // belongs here because 1e320 is above the largest double, about 1.8e308.
    const std::vector<std::function<PExpAlg()>> cas = {
        [&] { return S(N(1e308), N(1e308)); },
        [&] { return ExpSigma({N(1e308), N(1e308), V("x")}); },
        [&] { return P(N(1e200), N(1e200)); },
        [&] { return P(K(1e200, "x"), K(1e200, "y")); },
        [&] { return Inv(N(1e-320)); },
        [&] { return Pu(N(10), 400); },
        [&] { return S(K(1e308, "x"), K(1e308, "x")); },
        [&] { return ExpSigma({K(1e308, "x"), K(1e308, "x"), K(1e308, "x")}); },
        [&] { return F(kExp, N(1000), true); },
    };
    for (size_t k = 0; k < cas.size(); ++k) {
        SCOPED_TRACE(k);
        // Two checks in one: the inner one requires that the builder returns without a fatal stop,
        // the outer one that the error code it leaves behind is 17.
        EXPECT_EQ(ErrExpApres([&] { EXPECT_EQ(CodeFatal([&] { cas[k](); }), 0); }), 17);
    }
    // A large sum that still fits is no error: 2e300 is below the limit of a double, so the code
    // stays 1.
    EXPECT_EQ(ErrExpApres([&] { S(N(1e300), N(1e300)); }), 1);
}

// A typed exponent too large for a whole 32-bit number saturates; it never wraps
// into a negative exponent and the fatal error 24.
TEST_F(ModuleExpAlgConstructeurs, HugeExponentsSaturate) {
    EXPECT_EQ(ExposantEntier(1e10), 2147483647);
    EXPECT_EQ(ExposantEntier(-1e10), -2147483647 - 1);
    // 4294967298 is 2^32 + 2. Cut down to 32 bits it would turn into the harmless-looking exponent
    // 2, so the conversion has to stop at the largest value instead.
    EXPECT_EQ(ExposantEntier(4294967298.0), 2147483647);
    // NaN has no nearest whole number and compares false with any bound; it is mapped to 0.
    EXPECT_EQ(ExposantEntier(std::nan("")), 0);
    EXPECT_EQ(ExposantEntier(3.0), 3);
    PExpAlg p;
    EXPECT_EQ(CodeFatal([&] { p = Pu(V("a"), 3e9); }), 0);
    ASSERT_TRUE(p->EstOperation(kPuissance));
    // 65536 times 65536 is 2^32, one step past what 32 bits can hold unsigned. The exponent node
    // keeps it exactly because it stores a double.
    EXPECT_EQ(CodeFatal([&] { p = Pu(Pu(V("a"), 65536), 65536); }), 0);
    ASSERT_TRUE(p->EstOperation(kPuissance));
    EXPECT_EQ(p->Operande(2)->nombre, 4294967296.0);
    EXPECT_EQ(CodeFatal([&] { P(p, Pu(V("a"), 2)); }), 0);
    // Exponents beyond the 32-bit range are gathered by their real differences: the
    // quotient and its square are built, not stopped with error 24, and keep their
    // true exponents.
    PExpAlg q;
    // The exponents are subtracted as doubles: 2 - 1e12 is -999999999998, so the result is the
    // inverse of a positive power. Both values are whole numbers far below 2^53, hence the exact
    // digits in the text.
    EXPECT_EQ(CodeFatal([&] { q = P(Pu(V("a"), 2), Inv(Pu(V("a"), 1e12))); }), 0);
    EXPECT_EQ(T(q), "1/a^999999999998");
    EXPECT_EQ(CodeFatal([&] { q = Pu(q, 2); }), 0);
    EXPECT_EQ(T(q), "1/a^1999999999996");
    EXPECT_EQ(T(P(Pu(V("a"), 1e12), Inv(V("a")))), "a^999999999999");
    EXPECT_EQ(T(P(V("a"), Inv(Pu(V("a"), 1e12)))), "1/a^999999999999");
    EXPECT_EQ(T(P(Pu(V("a"), 3e12), Inv(Pu(V("a"), 1e12)))), "a^2e+12");
    // The parity of such an exponent is that of the real exponent.
    EXPECT_EQ(Pu(V("U"), 1e12)->SigneDeLaValeurNumerique(), "+");
    // Half of 4e12 is 2e12, still even, so U^2e+12 cannot be negative and may leave the root
    // although the sign of U is unknown.
    EXPECT_EQ(T(ExpRacine(P(N(4), Pu(V("U"), 4e12)))), "2*U^2e+12");
}

// Every folding rule of the function builder keeps the value of the unfolded
// expression wherever that expression is defined: each function of each function,
// of numbers inside and outside the ranges where an inverse pair undoes itself and
// of a literal holding the same numbers, against the standard library's functions.
TEST_F(ModuleExpAlgConstructeurs, FunctionFoldingKeepsTheValue) {
    // Pairs the engine's function code with the standard function it must agree with. The small
    // lambdas pick the double overload, and for ln and sqrt they return NaN outside the domain,
    // which makes the loop skip those arguments.
    struct Fonction {
        int32_t code;
        const char* nom;
        double (*f)(double);
    };
    const Fonction fonctions[] = {
        {kSin, "sin", [](double u) { return std::sin(u); }},
        {kCos, "cos", [](double u) { return std::cos(u); }},
        {kTan, "tan", [](double u) { return std::tan(u); }},
        {kAtn, "atn", [](double u) { return std::atan(u); }},
        {kLn, "ln", [](double u) { return u > 0 ? std::log(u) : std::nan(""); }},
        {kExp, "exp", [](double u) { return std::exp(u); }},
        {kRacine, "sqrt", [](double u) { return u >= 0 ? std::sqrt(u) : std::nan(""); }},
        {kAbs, "abs", [](double u) { return std::fabs(u); }},
    };
    // Fixed values on both sides of pi/2, where atn(tan u) stops being u, plus 0 and 1 where
    // folding rules apply. The 25 drawn values come from a fixed seed, so a failure can be
    // repeated.
    std::vector<double> valeurs = {0, 1, -1, 0.5, -0.5, 1.5, -1.5, 2, -2, 3, -3, 4.5, -7, 10, 1e-3};
    std::mt19937 alea(22);
    std::uniform_real_distribution<double> u(-12, 12);
    for (int k = 0; k < 25; ++k) valeurs.push_back(u(alea));
    int compares = 0;
    for (const auto& ext : fonctions) {
        for (const auto& in : fonctions) {
            for (double v : valeurs) {
                // The expected value is worked out before any tree is built. Skipping the
                // undefined cases here also avoids the builders' fatal stops for ln or sqrt of a
                // number outside their domain.
                const double interieur = in.f(v);
                const double attendu = ext.f(interieur);
                // Only where the unfolded expression has a value.
                if (!std::isfinite(interieur) || !std::isfinite(attendu)) continue;
                // The same value is tried as a number, which the builder can fold, and as a
                // literal x, where only symbolic rules apply. The two take different paths and
                // must agree.
                for (bool litteral : {false, true}) {
                    SCOPED_TRACE(std::string(ext.nom) + "(" + in.nom + "(" + (litteral ? "x = " : "") +
                                 std::to_string(v) + "))");
                    Lit("x")->valeur = v;
                    PExpAlg argument = litteral ? V("x") : N(v);
                    PExpAlg arbre = F(ext.code, F(in.code, argument));
                    // Cleared so that the check after the evaluation sees only what
                    // ValeurNumerique itself reports.
                    errExp = 1;
                    const double valeur = arbre->ValeurNumerique();
                    ASSERT_EQ(errExp, 1) << T(arbre);
                    EXPECT_NEAR(valeur, attendu, 1e-9 * std::max(1.0, std::fabs(attendu))) << T(arbre);
                    ++compares;
                }
            }
        }
    }
    // Eight by eight functions, 40 values and two forms give at most 5120 comparisons. The lower
    // bound catches a change that would make the loop skip most of them and pass without testing
    // much.
    EXPECT_GT(compares, 2000);
    // The case of the fault: atn(tan 2) is 2 - pi, not 2.
    EXPECT_NEAR(F(kAtn, F(kTan, N(2)))->ValeurNumerique(), 2 - std::numbers::pi, 1e-12);
}

// The sign rules of the abs, root and power builders keep the value too, for
// literals of unknown sign (x, y) and of a kind that is never negative (R).
TEST_F(ModuleExpAlgConstructeurs, SignRulesKeepTheValue) {
    // This local type hides the table row of the same name above. It holds no expected text: the
    // result is judged by its value, computed from x, y and R in that order.
    struct Cas {
        const char* nom;
        std::function<PExpAlg()> arbre;
        std::function<double(double, double, double)> valeur;
    };
    const std::vector<Cas> cas = {
        {"abs(-x)", [&] { return F(kAbs, Op(V("x"))); }, [](double x, double, double) { return std::fabs(x); }},
        {"abs(x y)", [&] { return F(kAbs, P(V("x"), V("y"))); },
         [](double x, double y, double) { return std::fabs(x * y); }},
        {"abs(x^2)", [&] { return F(kAbs, Pu(V("x"), 2)); }, [](double x, double, double) { return x * x; }},
        {"abs(-x^3)", [&] { return F(kAbs, Op(Pu(V("x"), 3))); },
         [](double x, double, double) { return std::fabs(x * x * x); }},
        {"abs(-R)", [&] { return F(kAbs, Op(V("R"))); }, [](double, double, double r) { return r; }},
        {"abs(-R/y^2)", [&] { return F(kAbs, Op(ExpRapport(V("R"), Pu(V("y"), 2)))); },
         [](double, double y, double r) { return r / (y * y); }},
        {"abs(exp x - R)", [&] { return F(kAbs, ExpDifference(F(kExp, V("x")), V("R"))); },
         [](double x, double, double r) { return std::fabs(std::exp(x) - r); }},
        {"sqrt(4 x^4)", [&] { return ExpRacine(P(N(4), Pu(V("x"), 4))); },
         [](double x, double, double) { return std::sqrt(4 * std::pow(x, 4)); }},
        {"sqrt(x^2)", [&] { return ExpRacine(Pu(V("x"), 2)); }, [](double x, double, double) { return std::fabs(x); }},
        {"sqrt(9 R^6)", [&] { return ExpRacine(P(N(9), Pu(V("R"), 6))); },
         [](double, double, double r) { return std::sqrt(9 * std::pow(r, 6)); }},
        {"sqrt(R^2 x^4/y^2)", [&] { return ExpRacine(P(P(Pu(V("R"), 2), Pu(V("x"), 4)), Inv(Pu(V("y"), 2)))); },
         [](double x, double y, double r) { return std::sqrt(r * r * std::pow(x, 4) / (y * y)); }},
        {"sqrt(x^6 / y^4)", [&] { return ExpRacine(P(Pu(V("x"), 6), Inv(Pu(V("y"), 4)))); },
         [](double x, double y, double) { return std::sqrt(std::pow(x, 6) / std::pow(y, 4)); }},
        {"(-x)^3", [&] { return Pu(Op(V("x")), 3); }, [](double x, double, double) { return -x * x * x; }},
        {"(-x y)^4", [&] { return Pu(Op(P(V("x"), V("y"))), 4); },
         [](double x, double y, double) { return std::pow(x * y, 4); }},
        {"(1/x)^3", [&] { return Pu(Inv(V("x")), 3); }, [](double x, double, double) { return 1 / (x * x * x); }},
        {"(x^3)^3", [&] { return Pu(Pu(V("x"), 3), 3); }, [](double x, double, double) { return std::pow(x, 9); }},
    };
    std::mt19937 alea(13);
    std::uniform_real_distribution<double> u(-3, 3);
    // R is drawn positive only, because the sign rules rely on its kind never being negative. A
    // negative value would break abs(-R) = R without any rule being wrong.
    std::uniform_real_distribution<double> positif(0.05, 5);
    for (int k = 0; k < 30; ++k) {
        double x = u(alea), y = u(alea);
        // Several rows divide by powers of x or y, up to y^4. Draws close to zero are left out so
        // that the quotients stay of a reasonable size.
        if (std::fabs(x) < 1e-3 || std::fabs(y) < 1e-3) continue;
        const double r = positif(alea);
        Lit("x")->valeur = x;
        Lit("y")->valeur = y;
        Lit("R")->valeur = r;
        for (const auto& c : cas) {
            SCOPED_TRACE(std::string(c.nom) + " x=" + std::to_string(x) + " y=" + std::to_string(y) +
                         " R=" + std::to_string(r));
            PExpAlg arbre = c.arbre();
            errExp = 1;
            const double attendu = c.valeur(x, y, r);
            // The tolerance is relative for large values and absolute below 1, since a sum that
            // nearly cancels would otherwise be held to an impossibly small error.
            EXPECT_NEAR(arbre->ValeurNumerique(), attendu, 1e-9 * std::max(1.0, std::fabs(attendu))) << T(arbre);
            EXPECT_EQ(errExp, 1);
        }
    }
}

// Long sums of like terms drawn at random (literals, their opposites and whole
// multiples, products of two literals), gathered by the sum builder in one call: the
// value is the sum of the terms' values (the literals set to small whole numbers, so
// that every value is exact), and no two operands of the result are alike.
TEST_F(ModuleExpAlgConstructeurs, LongSumsOfLikeTermsAreGathered) {
    const std::vector<std::string> noms = {"a", "b", "f", "g", "x", "y"};
    std::mt19937 alea(4242);
    std::uniform_int_distribution<int> choix(0, static_cast<int>(noms.size()) - 1), forme(0, 4), valeur(1, 9);
    // With values from 1 to 9 a term is at most 81, and 5000 of them stay below 405000, so a
    // double holds every partial sum exactly. This is why the value below is compared with plain
    // equality.
    for (const auto& n : noms) Lit(n)->valeur = valeur(alea);
    for (const int taille : {50, 700, 5000}) {
        SCOPED_TRACE(taille);
        std::vector<PExpAlg> termes;
        double attendu = 0;
        for (int k = 0; k < taille; ++k) {
            const std::string& n = noms[static_cast<size_t>(choix(alea))];
            const double v = Lit(n)->valeur;
            switch (forme(alea)) {
            case 0: termes.push_back(V(n)); attendu += v; break;
            case 1: termes.push_back(Op(V(n))); attendu -= v; break;
            case 2: termes.push_back(K(3, n.c_str())); attendu += 3 * v; break;
            case 3: termes.push_back(K(-2, n.c_str())); attendu -= 2 * v; break;
            default: {
                const std::string& m = noms[static_cast<size_t>(choix(alea))];
                // Both factors come from the same six names, so a term can be a square, and a*b
                // and b*a must end as one term. That makes 15 pairs and 6 squares, 21 distinct
                // products.
                termes.push_back(P(V(n), V(m)));
                attendu += v * Lit(m)->valeur;
            }
            }
        }
        PExpAlg somme = ExpSigma(termes);
        ASSERT_TRUE(somme);
        EXPECT_EQ(somme->ValeurNumerique(), attendu);
        // The terms may cancel down to a single one, which is then no sum and has no neighbours to
        // compare. In a sum, comparing neighbours is enough because the canonical order puts equal
        // terms side by side.
        if (somme->EstOperation(kSomme)) {
            for (size_t i = 1; i < somme->operande.size(); ++i)
                EXPECT_FALSE(somme->operande[i - 1]->EstIdentiqueA(*somme->operande[i])) << T(somme);
        }
        // Six literals and their products: at most 6 + 21 distinct terms.
        EXPECT_LE(somme->NombreOperandes(), 27) << T(somme);
    }
}

// Long sums of terms of distinct literal parts drawn at random (a number, literals,
// powers and products of them with coefficients, as a coefficient product or an
// opposite) negated in one pass: without a coefficient product of -1 among them, the
// tree that ExpOpposee gives, adding the opposites of the terms one at a time, node
// for node, and so is the opposite of that; with some, the same terms and value.
TEST_F(ModuleExpAlgConstructeurs, ALongSumIsNegatedInOnePass) {
    // Compares the one-pass negation of a long sum with the term-by-term one. The terms must have
    // different literal parts, so that ExpSigma has nothing to gather and the sum keeps its full
    // length.
    const std::vector<std::string> noms = {"a", "b", "f", "g", "s", "t", "x", "y", "R", "L", "C"};
    for (size_t k = 0; k < noms.size(); ++k) Lit(noms[k])->valeur = 0.25 + 0.125 * static_cast<double>(k);
    std::mt19937 alea(9127);
    auto entier = [&alea](int a, int b) { return std::uniform_int_distribution<int>(a, b)(alea); };
    for (const bool moinsUn : {false, true}) {
        for (const int taille : {40, 600, 900}) {
            SCOPED_TRACE(testing::Message() << taille << (moinsUn ? " with coefficients -1" : ""));
            // Remembers the exponent vectors already used. A vector drawn again is skipped and
            // does not count towards the length, so the loop goes on until enough different terms
            // exist.
            std::set<std::vector<int>> parties;
            // The number 7 is in the list from the start, which is why the loop runs while the
            // size is at most `taille` and ends with `taille` + 1 terms.
            std::vector<PExpAlg> termes{N(7)};
            while (static_cast<int>(termes.size()) <= taille) {
                // Exponents of the literals, two to four of them.
                std::vector<int> e(noms.size(), 0);
                // The same literal can be drawn more than once, and its exponents then add up: two
                // draws of x with 1 and 2 give x^3.
                for (int n = entier(2, 4); n > 0; --n) e[static_cast<size_t>(entier(0, 10))] += entier(1, 2);
                if (!parties.insert(e).second) continue;
                const double c = std::vector<double>{-3, -2, -1, 0.5, 1, 2, 5}[static_cast<size_t>(entier(0, 6))];
                // A negative coefficient as a coefficient product, or as the opposite of
                // the product of its absolute value (-1: of the literals alone).
                const bool oppose = c < 0 && (c == -1 ? !moinsUn : entier(0, 1) == 0);
                // When c is -1 and `moinsUn` is false, the product starts from 1 and is then
                // wrapped, giving -x*y. When `moinsUn` is true it keeps the coefficient, as in
                // -1*x*y, whose opposite is 1*x*y and not x*y. Trees can then differ in form, so
                // that round checks only the term count and the value.
                PExpAlg t = N(oppose ? -c : c);
                for (size_t i = 0; i < noms.size(); ++i)
                    if (e[i] > 0) t = P(std::move(t), e[i] == 1 ? V(noms[i]) : Pu(V(noms[i]), e[i]));
                termes.push_back(oppose ? Op(std::move(t)) : std::move(t));
            }
            const PExpAlg somme = ExpSigma(termes);
            // Confirms that no terms were gathered; otherwise the run would test a shorter sum
            // than intended.
            ASSERT_EQ(somme->NombreOperandes(), taille + 1);
            // A clone is negated because the work is done on the nodes given, and `somme` is still
            // needed for the comparisons below.
            const PExpAlg oppose = ExpOpposeeSommeLongue(somme->Clone());
            if (!moinsUn) {
                const PExpAlg attendu = Op(somme->Clone());
                EXPECT_TRUE(oppose->EstIdentiqueA(*attendu)) << T(oppose) << "\n" << T(attendu);
                EXPECT_TRUE(ExpOpposeeSommeLongue(oppose->Clone())->EstIdentiqueA(*Op(attendu->Clone())));
            }
            EXPECT_EQ(oppose->NombreOperandes(), taille + 1);
            // The tolerance is relative and not zero, as the negated sum may hold its terms in
            // another order and so round differently.
            EXPECT_NEAR(oppose->ValeurNumerique(), -somme->ValeurNumerique(), 1e-12 * std::abs(somme->ValeurNumerique()));
            EXPECT_NEAR(ExpOpposeeSommeLongue(oppose->Clone())->ValeurNumerique(), somme->ValeurNumerique(),
                        1e-12 * std::abs(somme->ValeurNumerique()));
        }
    }
    // Anything but a sum: as ExpOpposee.
    EXPECT_EQ(T(ExpOpposeeSommeLongue(K(2, "x"))), "-2*x");
    EXPECT_EQ(T(ExpOpposeeSommeLongue(Op(V("x")))), "x");
}

// Within a limit of expansions, a product that multiplies a sum out into at most that
// many pairs of terms is the usual tree; a larger one stays one product of its
// factors, sums among them, and a power of a sum that would be larger stays a power,
// of the same values. The limit ends with its scope, an inner scope without limit
// multiplies out again, and another thread multiplies out meanwhile.
TEST_F(ModuleExpAlgConstructeurs, ALimitOfExpansionsKeepsLargerProductsWhole) {
    // A has three terms and B four, with no literal in common, so their product makes 3 times 4 =
    // 12 pairs, none of which merge. The limits 12 and 11 below therefore stand just on either
    // side of the cost.
    const std::vector<std::string> noms = {"a", "b", "f", "g", "s", "t", "x", "y"};
    for (size_t k = 0; k < noms.size(); ++k) Lit(noms[k])->valeur = 1.5 + 0.75 * static_cast<double>(k);
    const PExpAlg A = ExpSigma({V("a"), V("b"), V("f")});
    const PExpAlg B = ExpSigma({V("g"), V("s"), V("t"), K(2, "x")});
    // Each call clones A and B, because the builders consume their arguments and both sums serve
    // again throughout the test.
    auto AB = [&] { return P(A->Clone(), B->Clone()); };
    auto A2 = [&] { return Pu(A->Clone(), 2); };
    // The reference trees are built before any limit is in force, so they show the fully
    // multiplied-out forms.
    const PExpAlg ABdeveloppe = AB(), A2developpe = A2(), quotientDeveloppe = ExpRapport(A->Clone(), B->Clone());
    const PExpAlg deuxA = P(N(2), A->Clone());
    ASSERT_EQ(ABdeveloppe->NombreOperandes(), 12);
    EXPECT_EQ(NombreTermesFacteur(*A), 3);
    EXPECT_EQ(NombreTermesFacteur(*ABdeveloppe), 12);
    // An inverse counts the terms of what it inverts, here 4, and a product adds up its factors: x
    // times 1/B counts 1 + 4 = 5.
    EXPECT_EQ(NombreTermesFacteur(*Inv(B->Clone())), 4);
    EXPECT_EQ(NombreTermesFacteur(*P(V("x"), Inv(B->Clone()))), 5);
    // Finds both factors wherever the canonical order has put them. The ASSERT inside leaves only
    // this lambda, so the test goes on after a failure here.
    auto entier = [&](const PExpAlg& e, const PExpAlg& a, const PExpAlg& b) {
        // One product holding both factors whole.
        ASSERT_TRUE(e->EstOperation(kProduit)) << T(e);
        bool vuA = false, vuB = false;
        for (const auto& o : e->operande) {
            vuA = vuA || o->EstIdentiqueA(*a);
            vuB = vuB || o->EstIdentiqueA(*b);
        }
        EXPECT_TRUE(vuA && vuB) << T(e);
    };
    {
        // The limit is inclusive: exactly 12 pairs are still multiplied out.
        LimiteDeveloppement limite(12);
        EXPECT_TRUE(AB()->EstIdentiqueA(*ABdeveloppe));
        EXPECT_TRUE(ExpRapport(A->Clone(), B->Clone())->EstIdentiqueA(*quotientDeveloppe));
    }
    {
        LimiteDeveloppement limite(11);
        const PExpAlg ab = AB();
        entier(ab, A, B);
        EXPECT_DOUBLE_EQ(ab->ValeurNumerique(), ABdeveloppe->ValeurNumerique());
        // The quotient is kept whole too. With 1/B counted as 4 terms it costs 3 times 4 = 12,
        // over the limit of 11, although spreading it over A would leave only three terms.
        const PExpAlg q = ExpRapport(A->Clone(), B->Clone());
        entier(q, A, Inv(B->Clone()));
        EXPECT_DOUBLE_EQ(q->ValeurNumerique(), quotientDeveloppe->ValeurNumerique());
        // The opposite goes in front, as the builder puts it.
        const PExpAlg moins = P(Op(V("y")), AB());
        EXPECT_DOUBLE_EQ(moins->ValeurNumerique(), -Lit("y")->valeur * ABdeveloppe->ValeurNumerique());
        // One for y, three for A and four for B make 8. Had A times B been multiplied out, the
        // count would be at least 12.
        EXPECT_LE(NombreTermesFacteur(*moins), 8);
        {
            // A limit of -1 means none. It holds for the inner block only, and the line after that
            // block checks that the limit of 11 applies again.
            LimiteDeveloppement sansLimite(-1);
            EXPECT_TRUE(AB()->EstIdentiqueA(*ABdeveloppe));
        }
        entier(AB(), A, B);
        // Elsewhere, the usual trees.
        bool ailleurs = false;
        // The limit belongs to the thread that set it, so the same product built here is
        // multiplied out. The thread is joined before its result is read, while the outer limit is
        // still in force.
        std::thread fil([&] { ailleurs = P(A->Clone(), B->Clone())->EstIdentiqueA(*ABdeveloppe); });
        fil.join();
        EXPECT_TRUE(ailleurs);
    }
    {
        // The cost of A^2 is its 3 times 3 = 9 pairs, not the 6 terms left after gathering. So 9
        // allows the expansion and the 8 set next, which takes over within the same block, keeps
        // the power.
        LimiteDeveloppement limite(9);
        EXPECT_TRUE(A2()->EstIdentiqueA(*A2developpe));
        LimiteDeveloppement plusPetite(8);
        const PExpAlg a2 = A2();
        ASSERT_TRUE(a2->EstOperation(kPuissance)) << T(a2);
        EXPECT_TRUE(a2->operande[0]->EstIdentiqueA(*A));
        EXPECT_DOUBLE_EQ(a2->ValeurNumerique(), A2developpe->ValeurNumerique());
        // A number spread over three terms is three pairs.
        LimiteDeveloppement deux(2);
        // Spreading the 2 over a, b and f would cost 3 pairs, above the limit of 2, so the number
        // stays a factor beside the whole sum.
        const PExpAlg d = P(N(2), A->Clone());
        entier(d, N(2), A);
        EXPECT_DOUBLE_EQ(d->ValeurNumerique(), deuxA->ValeurNumerique());
    }
    // With every scope closed the builders multiply out as at the start; a limit that outlived its
    // scope would show up here.
    EXPECT_TRUE(AB()->EstIdentiqueA(*ABdeveloppe));
    EXPECT_TRUE(A2()->EstIdentiqueA(*A2developpe));
}
