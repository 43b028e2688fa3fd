// The texts of a tree: the listing text, the linear formula text for the formula
// typesetter, and the texts of j-multiplied terms and of frequencies of pulsations.
#include "ExpAlgTestSupport.h"

using namespace expalg_test;
using namespace OperateurExpAlg;

namespace {

// Compares the texts written for expression trees with exact expected strings, spaces and
// parentheses included. Most trees are made with Brut, so unsimplified and malformed shapes reach
// the text methods unchanged; a few come from the Exp builders to check the shapes those produce.
// Each test runs a table of named cases and uses SCOPED_TRACE to tell which row failed. The last
// test also verifies that writing a text leaves the tree as it was.
struct CasTexte {
    const char* nom;
    PExpAlg arbre;
    const char* texte;
};

} // namespace

using CExpAlgTextes = ExpAlgTest;

TEST_F(CExpAlgTextes, ListingText) {
    // These helpers wrap Brut so that operands keep the order given. The leading inverse case
    // depends on it: 1/R must remain the first factor to be written 1/R*U.
    auto somme = [&](PExpAlg a, PExpAlg b) { return Brut(kSomme, {a, b}); };
    auto opp = [&](PExpAlg a) { return Brut(kOpposee, {a}); };
    auto inv = [&](PExpAlg a) { return Brut(kInverse, {a}); };
    auto produit = [&](std::initializer_list<PExpAlg> f) { return Brut(kProduit, f); };
    // A sum brings its own parentheses, even at the top, so 1/(R1+R2) needs no second pair. An
    // opposite or a negative number replaces the plus before it: a and -2 give (a-2). An inverse
    // after the first factor is written as a division. A wrong operand count gives an error text
    // for that node alone, which the parent then includes, as in "R*Incorrect expression"; the
    // opposite and the inverse use " erreur ", blanks included.
    const CasTexte cas[] = {
        {"literal", V("R"), "R"},
        {"a-b", somme(V("a"), opp(V("b"))), "(a-b)"},
        {"-a+b+f", Brut(kSomme, {opp(V("a")), V("b"), V("f")}), "(-a+b+f)"},
        {"negative number subtracted", somme(V("a"), N(-2)), "(a-2)"},
        {"product", produit({N(2), V("R"), V("I")}), "2*R*I"},
        {"quotient", produit({V("U"), inv(V("R"))}), "U/R"},
        {"leading inverse", produit({inv(V("R")), V("U")}), "1/R*U"},
        {"quotient by a sum", produit({V("U"), inv(somme(V("R1"), V("R2")))}), "U/(R1+R2)"},
        {"inverse of a sum", inv(somme(V("R1"), V("R2"))), "1/(R1+R2)"},
        {"opposite of a product", opp(produit({V("R"), V("I")})), "-R*I"},
        {"product by a sum", produit({V("R"), somme(V("a"), V("b"))}), "R*(a+b)"},
        {"power of a sum", Brut(kPuissance, {somme(V("a"), V("b")), N(2)}), "(a+b)^2"},
        {"cosine", Brut(kCos, {produit({V("x"), V("t")})}), "cos(x*t)"},
        {"fraction number", N(0.125), "0.125"},
        {"one-operand sum", Brut(kSomme, {V("a")}), "Incorrect expression"},
        {"two-operand opposite", Brut(kOpposee, {V("a"), V("b")}), " erreur "},
        {"two-operand inverse", Brut(kInverse, {V("a"), V("b")}), " erreur "},
        {"inside a parent", produit({V("R"), Brut(kSomme, {V("a")})}), "R*Incorrect expression"},
        {"one-operand power", Brut(kPuissance, {V("a")}), "Incorrect expression"},
        {"three-operand power", Brut(kPuissance, {V("a"), N(2), N(3)}), "Incorrect expression"},
        {"function without operand", Brut(kSin, {}), "Incorrect expression"},
        {"unknown operator", Brut(0, {V("a")}), "Incorrect expression"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.arbre->Texte(false), c.texte);
    }
    // The compact flag joins by blanks the factors of a top product only.
    EXPECT_EQ(produit({N(2), V("R"), V("I")})->Texte(true), "2 R I");
    // The outer star becomes a blank while the one inside the cosine stays, since x*t is not the
    // top product.
    EXPECT_EQ(produit({N(2), Brut(kCos, {produit({V("x"), V("t")})})})->Texte(true), "2 cos(x*t)");
    EXPECT_EQ(somme(produit({N(2), V("a")}), V("b"))->Texte(true), "(2*a+b)");
    // For a root that is not a product the flag must change nothing, even when a product lies just
    // beneath it.
    for (const PExpAlg& e : {opp(produit({V("a"), V("b")})), inv(produit({V("a"), V("b")})),
                             Brut(kPuissance, {V("a"), N(2)}), Brut(kSin, {produit({V("a"), V("b")})}), V("a")})
        EXPECT_EQ(e->Texte(true), e->Texte(false));
}

TEST_F(CExpAlgTextes, LinearFormulaText) {
    auto somme = [&](std::initializer_list<PExpAlg> t) { return Brut(kSomme, t); };
    auto opp = [&](PExpAlg a) { return Brut(kOpposee, {a}); };
    auto inv = [&](PExpAlg a) { return Brut(kInverse, {a}); };
    auto produit = [&](std::initializer_list<PExpAlg> f) { return Brut(kProduit, f); };
    auto racine = [&](PExpAlg a) { return Brut(kRacine, {a}); };
    struct Cas {
        const char* nom;
        PExpAlg arbre;
        const char* texte2D;
        // Expected Texte2Dp, or nullptr when it must equal texte2D. The two differ for a root at
        // the top of the tree: over inverses, Texte2D moves the division outside, so the root of
        // 1/a becomes 1/(√(a)), while Texte2Dp keeps it inside as √(1/a). Over a sum, Texte2Dp
        // keeps the sum's own parentheses within those of the root.
        const char* texte2Dp;
    };
    // All inverses of a product are gathered into one denominator: a, 1/b and 1/(f+g) give (a)/(b
    // (f+g)). A sum alone in the denominator keeps a single pair of parentheses, but alone in the
    // numerator it gets two, as in ((a+b))/(f). A leading -1 is reduced to its sign and a leading
    // 1 is dropped, while a number further along stays in place, as in "a 2 b". A
    // default-constructed node gives an empty text.
    const Cas cas[] = {
        {"a-b", somme({V("a"), opp(V("b"))}), "(a-b)", nullptr},
        {"-a+b", somme({opp(V("a")), V("b")}), "(-a+b)", nullptr},
        {"a-b+f", somme({V("a"), opp(V("b")), V("f")}), "(a-b+f)", nullptr},
        {"a-2", somme({V("a"), N(-2)}), "(a-2)", nullptr},
        {"-2+a", somme({N(-2), V("a")}), "(-2+a)", nullptr},
        {"a b", produit({V("a"), V("b")}), "a b", nullptr},
        {"2 a b", produit({N(2), V("a"), V("b")}), "2 a b", nullptr},
        {"- a b", produit({N(-1), V("a"), V("b")}), "- a b", nullptr},
        {"1 a", produit({N(1), V("a")}), "a", nullptr},
        {"a 2 b", produit({V("a"), N(2), V("b")}), "a 2 b", nullptr},
        {"a/b", produit({V("a"), inv(V("b"))}), "(a)/(b)", nullptr},
        {"2a/b", produit({N(2), V("a"), inv(V("b"))}), "(2 a)/(b)", nullptr},
        {"-a/b", produit({N(-1), V("a"), inv(V("b"))}), "(- a)/(b)", nullptr},
        {"a/(b+f)", produit({V("a"), inv(somme({V("b"), V("f")}))}), "(a)/(b+f)", nullptr},
        {"a/(b (f+g))", produit({V("a"), inv(V("b")), inv(somme({V("f"), V("g")}))}), "(a)/(b (f+g))", nullptr},
        {"1/(a b)", produit({inv(V("a")), inv(V("b"))}), "1/(a b)", nullptr},
        {"(a+b)/f", produit({somme({V("a"), V("b")}), inv(V("f"))}), "((a+b))/(f)", nullptr},
        {"1/a", inv(V("a")), "1/a", nullptr},
        {"1/(a+b)", inv(somme({V("a"), V("b")})), "1/(a+b)", nullptr},
        {"-a", opp(V("a")), "-a", nullptr},
        {"-(a/b)", opp(produit({V("a"), inv(V("b"))})), "-(a)/(b)", nullptr},
        {"a^2", Brut(kPuissance, {V("a"), N(2)}), "a^2", nullptr},
        {"(a+b)^2", Brut(kPuissance, {somme({V("a"), V("b")}), N(2)}), "(a+b)^2", nullptr},
        {"sin a", Brut(kSin, {V("a")}), "sin(a)", nullptr},
        {"sin (a+b)", Brut(kSin, {somme({V("a"), V("b")})}), "sin((a+b))", nullptr},
        {"abs a", Brut(kAbs, {V("a")}), "abs(a)", nullptr},
        {"root of a", racine(V("a")), "√(a)", nullptr},
        {"root of a sum", racine(somme({V("a"), V("b")})), "√(a+b)", "√((a+b))"},
        {"root of 1/a", racine(inv(V("a"))), "1/(√(a))", "√(1/a)"},
        {"root of 1/(a+b)", racine(inv(somme({V("a"), V("b")}))), "1/(√(a+b))", "√(1/(a+b))"},
        {"root of 1/a 1/b", racine(produit({inv(V("b")), inv(V("a"))})), "1/(√(a b))", "√(1/(b a))"},
        {"root of a/b", racine(produit({V("a"), inv(V("b"))})), "√((a)/(b))", "√((a)/(b))"},
        {"3 root of a sum", produit({N(3), racine(somme({V("a"), V("b")}))}), "3 √((a+b))", nullptr},
        {"one-operand sum", somme({V("a")}), "Incorrect expression", nullptr},
        {"one-factor product inside", somme({V("a"), produit({V("b")})}), "(a+Incorrect expression)", nullptr},
        {"two-operand opposite", Brut(kOpposee, {V("a"), V("b")}), " erreur ", nullptr},
        {"two-operand root", Brut(kRacine, {V("a"), V("b")}), "Incorrect expression", nullptr},
        {"token node", std::make_shared<CExpAlg>(), "", nullptr},
        // A numerator of nothing but a leading -1 or 1 is written as a sign over one.
        {"-1/a", produit({N(-1), inv(V("a"))}), "-1/(a)", nullptr},
        {"1/a", produit({N(1), inv(V("a"))}), "1/(a)", nullptr},
        {"-1/(a+b)", produit({N(-1), inv(somme({V("a"), V("b")}))}), "-1/(a+b)", nullptr},
        {"-1/(a b)", produit({N(-1), inv(V("a")), inv(V("b"))}), "-1/(a b)", nullptr},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.arbre->Texte2D(), c.texte2D);
        // Both texts are checked for every row, so a row without its own texte2Dp still requires
        // the two methods to agree.
        EXPECT_EQ(c.arbre->Texte2Dp(), c.texte2Dp ? c.texte2Dp : c.texte2D);
    }
    // From the builders: a leading -1 over inverses never prints an empty numerator.
    EXPECT_EQ(ExpOpposee(ExpInverse(ExpProduit(V("a"), V("b"))))->Texte2D(), "-1/(a b)");
    // The product of -1 and 1/R is written as a quotient, hence the parentheses around R, which a
    // lone inverse node, written 1/a, does not get.
    EXPECT_EQ(ExpProduit(ExpNombre(-1), ExpInverse(V("R")))->Texte2D(), "-1/(R)");
}

TEST_F(CExpAlgTextes, JMultipliedAndFrequencyTexts) {
    // The expected texts take pi from the application's constant, so they follow whatever
    // character it holds.
    const std::string pi = ConstantesApp::gCaracterePi;
    // Each call builds a new tree, so no check can be influenced by what an earlier one did to its
    // operands.
    auto rcl = [&] { return Brut(kProduit, {V("R"), V("C"), V("L")}); };
    EXPECT_EQ(rcl()->TextePlusJExp(), "+ j R C L");
    // The sign of an opposite merges with that of the j term: +j times -(R C L) is written "- j R
    // C L", and below, -j times the same opposite becomes "+ j R C L".
    EXPECT_EQ(Brut(kOpposee, {rcl()})->TextePlusJExp(), "- j R C L");
    EXPECT_EQ(V("U")->TextePlusJExp(), "+ j U");
    EXPECT_EQ(rcl()->TexteMoinsJExp(), "- j R C L");
    EXPECT_EQ(Brut(kOpposee, {rcl()})->TexteMoinsJExp(), "+ j R C L");
    PExpAlg oppose = Brut(kOpposee, {rcl()});
    // The raw text taken before and after the call shows that the opposite is still in the tree,
    // although its sign was moved in front of j. The returned text itself is not needed here.
    const std::string avant = oppose->TexteBrut();
    oppose->TextePlusJExp();
    EXPECT_EQ(oppose->TexteBrut(), avant);

    struct Cas {
        const char* nom;
        PExpAlg arbre;
        // A std::string rather than a const char*, because the expected texts are concatenated
        // with pi.
        std::string texte;
    };
    // When the expression is one over something, 2 pi joins its denominator: 1/R gives 1/(2 pi R),
    // and a root of inverses does the same. Otherwise the factor is written in front, as for 2/R,
    // whose numerator is not 1. In the last row the denominator (a+b) R appears expanded as R a+R
    // b.
    const Cas cas[] = {
        {"1/R", ExpInverse(V("R")), "1/(2" + pi + " R)"},
        {"1/R 1/C", ExpProduit(ExpInverse(V("R")), ExpInverse(V("C"))), "1/(2" + pi + " C R)"},
        {"root of 1/L 1/C", Brut(kRacine, {ExpProduit(ExpInverse(V("L")), ExpInverse(V("C")))}),
         "1/(2" + pi + " √(C L))"},
        {"root of x", Brut(kRacine, {V("x")}), "1/(2" + pi + ")  *  √(x)"},
        {"x", V("x"), "1/(2" + pi + ")  *  x"},
        {"2/R", ExpProduit(ExpNombre(2), ExpInverse(V("R"))), "1/(2" + pi + ")  *  (2)/(R)"},
        {"1/(a+b) 1/R", ExpProduit(ExpInverse(ExpSomme(V("a"), V("b"))), ExpInverse(V("R"))),
         "1/(2" + pi + " (R a+R b))"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Taken before the frequency text is built, so that the comparison after it reveals any
        // change made to the tree.
        const std::string brut = c.arbre->TexteBrut();
        EXPECT_EQ(c.arbre->Texte1Sur2PiFoisExp(), c.texte);
        EXPECT_EQ(c.arbre->TexteBrut(), brut);
    }
}
