// The imaginary unit j in trees: the rewriting of one power or inverse of j in a
// product, the test of conformity in j, and the whole tree simplified in j.
#include "ExpAlgTestSupport.h"

using namespace expalg_test;
using namespace OperateurExpAlg;

// The helpers assemble raw nodes, so a tree reaches the engine with its powers and inverses of j
// still in place. Products built by Produit also keep their factors where the row wrote them, so
// the expected lists show where a rewritten factor lands.
class CExpAlgNombreJ : public ExpAlgTest {
protected:
    // A product node as the builders leave it: ordered, its factors classed, kept
    // in the order given.
    static PExpAlg Produit(std::initializer_list<PExpAlg> facteurs) {
        PExpAlg p = Brut(kProduit, facteurs);
        // OrdonnerOperandes moves nothing in a node already marked ordered. With neither flag set,
        // x j^3 comes out as -1, j, x rather than -1, x, j, as the end of the first test shows.
        for (auto& f : p->operande) f->estClassee = true;
        p->estOrdonnee = true;
        return p;
    }
    PExpAlg Jn(double n) { return Brut(kPuissance, {J(), N(n)}); }
    PExpAlg Inv(PExpAlg a) { return Brut(kInverse, {std::move(a)}); }
    // The factors of a product in index order.
    static std::string Facteurs(const PExpAlg& p) {
        // Listing factors one by one keeps their positions visible, along with a coefficient of 1.
        std::string t;
        for (const auto& f : p->operande) t += (t.empty() ? "" : ", ") + f->Texte(false);
        return t;
    }
};

TEST_F(CExpAlgNombreJ, OnePowerOfJInAProductIsRewritten) {
    struct Cas {
        const char* nom;
        PExpAlg produit;
        const char* facteurs;
    };
    // The exponent counts by its remainder by 4: j^3 is -j, so j takes the place of the power and
    // -1 goes in front, while 1/j^3 is 1/(-j) = j and needs no sign. A leading number absorbs the
    // sign, as 2 j^2 gives -2, and a product reduced to nothing else keeps a 1.
    const Cas cas[] = {
        {"2 j^2", Produit({N(2), Jn(2)}), "-2"},
        {"x j^3", Produit({V("x"), Jn(3)}), "-1, x, j"},
        {"x 1/j", Produit({V("x"), Inv(J())}), "-1, x, j"},
        {"1/j^2 y", Produit({Inv(Jn(2)), V("y")}), "-1, y"},
        {"1/j^3 y", Produit({Inv(Jn(3)), V("y")}), "j, y"},
        {"1/j^5 y", Produit({Inv(Jn(5)), V("y")}), "-1, j, y"},
        {"j^4 alone", Produit({Jn(4)}), "1"},
        {"j^2 alone", Produit({Jn(2)}), "-1"},
        {"j^5 x", Produit({Jn(5), V("x")}), "j, x"},
        // The remainder by 4 of an exponent beyond the 32-bit range.
        {"x j^(10^12)", Produit({V("x"), Jn(1e12)}), "x"},
        {"x 1/j^(10^12 + 1)", Produit({V("x"), Inv(Jn(1e12 + 1))}), "-1, x, j"},
        {"plain j stops the scan", Produit({J(), V("x"), Jn(2)}), "j, x, j^2"},
        {"nothing in j", Produit({V("a"), V("x")}), "a, x"},
        {"j^2 inside a sum is not visited", Produit({V("a"), ExpSomme(V("x"), Jn(2))}), "a, (x+j^2)"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // The row is const but holds a shared pointer, so the node itself is rewritten in place.
        c.produit->ReductionNombreJDansProduit();
        EXPECT_EQ(Facteurs(c.produit), c.facteurs);
    }
    // Each call rewrites one factor: j^6 gives -1 first, then 1/j = -j turns that -1 into 1 and
    // leaves j last.
    PExpAlg p = Produit({V("x"), Jn(6), Inv(J())});
    p->ReductionNombreJDansProduit();
    EXPECT_EQ(Facteurs(p), "-1, x, 1/j");
    p->ReductionNombreJDansProduit();
    EXPECT_EQ(Facteurs(p), "1, x, j");
    // An unordered product is ordered again after a factor became j.
    PExpAlg q = Brut(kProduit, {V("x"), Jn(3)});
    q->ReductionNombreJDansProduit();
    EXPECT_EQ(Facteurs(q), "-1, j, x");
    // Operande counts from 1, so this is the factor between -1 and x.
    EXPECT_TRUE(q->Operande(2)->EstLeNombreJ());
}

TEST_F(CExpAlgNombreJ, ConformityInJ) {
    struct Cas {
        const char* nom;
        PExpAlg arbre;
        bool conforme;
    };
    // A power or inverse fails when j itself is its operand, but passes over a product or sum
    // containing j. A sum fails as soon as one term does, and a sine fails even without j.
    const Cas cas[] = {
        {"3", N(3), true},
        {"x", V("x"), true},
        {"j", J(), true},
        {"2 j x", ExpProduitN({N(2), J(), V("x")}), true},
        {"x + j", ExpSomme(V("x"), J()), true},
        {"-(x + j)", Brut(kOpposee, {ExpSomme(V("x"), J())}), true},
        {"j^2", Jn(2), false},
        {"1/j", Inv(J()), false},
        {"x + j^2", ExpSomme(V("x"), Jn(2)), false},
        {"(j x)^2", Brut(kPuissance, {ExpProduit(J(), V("x")), N(2)}), true},
        {"1/(1+j)", Inv(ExpSomme(N(1), J())), true},
        {"sin x", Brut(kSin, {V("x")}), false},
        {"x + sin x", ExpSomme(V("x"), Brut(kSin, {V("x")})), false},
        {"token node", std::make_shared<CExpAlg>(), false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.arbre->EstConformeEnJ(), c.conforme);
    }
}

TEST_F(CExpAlgNombreJ, TreeSimplifiedInJ) {
    struct Cas {
        const char* nom;
        PExpAlg arbre;
        const char* texte;
    };
    // Simplification is a single pass: j j^3 becomes j times -j and stays -j^2. A power whose base
    // is not j is copied whole, which is why the sine under a square is accepted here.
    const Cas cas[] = {
        {"j^2", Jn(2), "-1"},
        {"j^3", Jn(3), "-j"},
        {"j^4", Jn(4), "1"},
        {"j^5", Jn(5), "j"},
        {"j^(10^12 + 2)", Jn(1e12 + 2), "-1"},
        {"1/j", Inv(J()), "-j"},
        {"1/j^2", Inv(Jn(2)), "-1"},
        {"2 j^2 x", ExpProduitN({N(2), Jn(2), V("x")}), "-2*x"},
        {"x + j^2", ExpSomme(V("x"), Jn(2)), "(-1+x)"},
        {"-(j^2)", ExpOpposee(Jn(2)), "1"},
        {"number", N(2.5), "2.5"},
        {"j", J(), "j"},
        {"(1+j)^2 copied", Brut(kPuissance, {ExpSomme(N(1), J()), N(2)}), "(1+j)^2"},
        // The listing text does not bracket a product base.
        {"(j x)^2 copied", Brut(kPuissance, {ExpProduit(J(), V("x")), N(2)}), "(j*x)^2"},
        {"1/j^3", Inv(Jn(3)), "-1/j"},
        {"j j^3", Brut(kProduit, {J(), Jn(3)}), "-j^2"},
        {"sin(x)^2 copied", Brut(kPuissance, {Brut(kSin, {V("x")}), N(2)}), "sin(x)^2"},
        {"j^2 R/(1+j)", ExpProduitN({Jn(2), V("R"), Inv(ExpSomme(N(1), J()))}), "-1*R/(1+j)"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // The raw text includes the ordering flags, so the later comparison also catches an input
        // whose flags alone changed.
        const std::string avant = c.arbre->TexteBrut();
        PExpAlg r = c.arbre->ExpressionSimplifieeEnJ();
        EXPECT_EQ(T(r), c.texte);
        // This compares pointers: even a lone number or j must come back as a new node.
        EXPECT_NE(r, c.arbre);
        EXPECT_EQ(c.arbre->TexteBrut(), avant);
    }
    // The first pass turns 1/j^3 into -1/j; only a second one replaces 1/j by -j, giving j.
    PExpAlg unSurJ3 = Inv(Jn(3))->ExpressionSimplifieeEnJ();
    EXPECT_EQ(T(unSurJ3->ExpressionSimplifieeEnJ()), "j");
    // Outside a power, a sine is refused, whether it is the root or a term of a sum.
    PExpAlg sinus = Brut(kSin, {V("x")});
    EXPECT_EQ(CodeEchec([&] { sinus->ExpressionSimplifieeEnJ(); }), "2305081");
    PExpAlg somme = ExpSomme(V("x"), Brut(kSin, {V("x")}));
    EXPECT_EQ(CodeEchec([&] { somme->ExpressionSimplifieeEnJ(); }), "2305081");
    // A default-built node, which has no usable nature, is refused under a different code from the
    // sine's.
    PExpAlg jeton = ExpProduit(V("x"), std::make_shared<CExpAlg>());
    EXPECT_EQ(CodeEchec([&] { jeton->ExpressionSimplifieeEnJ(); }), "2305082");
}
