// Rational fractions: construction from trees, sums and products of sub-fractions,
// values, texts, copies, simplification by a factor, and the trees that have no
// fraction.
#include <functional>
#include <optional>

#include "FormesTestSupport.h"
#include "algebra/CFractionFP.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlgFormesPolynomiales.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "core/CAssertion.h"

using namespace formes_test;
using namespace ModuleExpAlg;

namespace {

class CFractionFPTest : public FormesTest {
protected:
    CLitteralPtr R1 = Lit("R1", 10, 10, 2.0), R2 = Lit("R2", 11, 10, 3.0), E1 = Lit("E", 12, 10, 6.0);
    PExpAlg Inv(PExpAlg e) { return ExpInverse(std::move(e)); }
    static std::string Texte(const CFractionFP& f) { return f.Texte(); }
    static std::string DecrireFraction(const CFractionFP& f) {
        return (f.num ? Decrire(*f.num) : std::string("pas de numerateur")) + " / " +
               (f.den ? Decrire(*f.den) : std::string("1"));
    }
};

} // namespace

TEST_F(CFractionFPTest, FractionsOfTrees) {
    struct Cas {
        PExpAlg arbre;
        const char* texte;
    };
    const Cas cas[] = {
        {S(E(a), P(E(b), E(c))), "a + b c"},
        {Inv(E(R)), "(1)/(R )"},
        {Opp(Inv(E(R))), "(-1)/(R )"},
        {P(E(R1), Inv(S(E(R1), E(R2)))), "(R1 )/(R1 + R2)"},
        {S(Inv(E(R1)), Inv(E(R2))), "(R1 + R2)/(R1 R2 )"},
        {S(Inv(E(R)), Inv(Pw(E(R), 2))), "(R + 1)/(R^2 )"},
        {S(P(E(a), Inv(S(E(R1), E(R2)))), P(E(b), Inv(S(E(R1), E(R2))))), "(a + b)/(R1 + R2)"},
        {S(S(E(a), E(b)), Inv(E(c))), "(a c + b c + 1)/(c )"},
        // A constant denominator is divided into the numerator.
        {P(S(E(a), E(b)), Inv(N(4))), "0.25 a + 0.25 b"},
        // a/(a + b) + b/(a + b) - 1 is identically 0.
        {S(S(P(E(a), Inv(S(E(a), E(b)))), P(E(b), Inv(S(E(a), E(b))))), N(-1)), "0"},
    };
    for (const auto& k : cas) {
        CFractionFP f(*k.arbre);
        ASSERT_TRUE(f.num) << k.texte;
        EXPECT_EQ(f.Texte(), k.texte);
        EXPECT_TRUE(f.operandeFraction.empty());
        double v = 0;
        if (f.den) {
            EXPECT_FALSE(f.den->EstUneFPNombre(v)) << k.texte;
        }
    }
}

TEST_F(CFractionFPTest, SumOfFractionsOverTheCommonDenominator) {
    // 1/R1 + 1/R2 = (R1 + R2)/(R1·R2), the factors in decreasing ID.
    CFractionFP f(*S(Inv(E(R1)), Inv(E(R2))));
    EXPECT_EQ(DecrireFraction(f), "x=[R1,R2] d=[1,1] t=[1(1,0) 1(0,1)] / x=[] d=[] t=[1()] f=[R2^1,R1^1]");
    // a/b + p: (a + b·p)/b, not simplified.
    CFractionFP g(*S(P(E(a), Inv(E(b))), E(c)));
    EXPECT_EQ(g.Texte(), "(a + b c)/(b )");
}

TEST_F(CFractionFPTest, ProductOfSubFractions) {
    // The builders multiply sums out, so these products are handed to the
    // combination as sub-fractions, the way the constructor fills the list.
    auto forme = [](const PExpAlg& e) { return ConstruireFormePolynomiale(*e); };
    auto sous = [&](const PExpAlg& n, const PExpAlg& d) {
        auto s = std::make_shared<CFractionFP>();
        if (n) s->num = forme(n);
        if (d) s->den = forme(d);
        return s;
    };
    // (2x + 2, nil)·(nil, x + 1): the first numerator and the first denominator are
    // not simplified against each other, in either order.
    CFractionFP f;
    f.operandeFraction = {sous(S(P(N(2), E(x)), N(2)), nullptr), sous(nullptr, S(E(x), N(1)))};
    f.ProduitFractions();
    EXPECT_EQ(f.Texte(), "(2 x + 2)/(x + 1)");
    CFractionFP g;
    g.operandeFraction = {sous(nullptr, S(E(x), N(1))), sous(S(P(N(2), E(x)), N(2)), nullptr)};
    g.ProduitFractions();
    EXPECT_EQ(g.Texte(), "(2 x + 2)/(x + 1)");
    // (a, b)·(b, c) = a / c with a = a + 1, b = b + 1, c = c + 1.
    CFractionFP h;
    h.operandeFraction = {sous(S(E(a), N(1)), S(E(b), N(1))), sous(S(E(b), N(1)), S(E(c), N(1)))};
    h.ProduitFractions();
    EXPECT_EQ(h.Texte(), "(a + 1)/(c + 1)");
    // Sub-fractions (nil, x) and (nil, y): 1 over x·y.
    CFractionFP p;
    p.operandeFraction = {sous(nullptr, E(x)), sous(nullptr, E(y))};
    p.ProduitFractions();
    EXPECT_EQ(DecrireFraction(p), "x=[] d=[] t=[1()] / x=[] d=[] t=[1()] f=[y^1,x^1]");
    // A sum whose terms cancel: the constant 0 without denominator.
    CFractionFP z;
    z.operandeFraction = {sous(E(a), S(E(b), N(1))), sous(Opp(E(a)), S(E(b), N(1)))};
    z.SommeFractions();
    EXPECT_EQ(DecrireFraction(z), "x=[] d=[] t=[0()] / 1");
    // A sum whose common denominator is the constant 0 has no fraction.
    CFractionFP nul;
    nul.operandeFraction = {sous(E(a), N(0)), sous(E(b), N(0))};
    EXPECT_EQ(ErrExpApres([&] { nul.SommeFractions(); }), 7);
    EXPECT_FALSE(nul.num);
}

TEST_F(CFractionFPTest, ValueTextAndCopies) {
    R1->valeur = 2;
    R2->valeur = 3;
    CFractionFP f(*P(E(R1), Inv(S(E(R1), E(R2)))));
    EXPECT_DOUBLE_EQ(f.ValeurNumerique(), 0.4);
    PFractionFP copie = f.Clone();
    copie->ChangerDeSigne();
    EXPECT_DOUBLE_EQ(copie->ValeurNumerique(), -0.4);
    EXPECT_DOUBLE_EQ(f.ValeurNumerique(), 0.4);
    R1->valeur = 3;
    EXPECT_DOUBLE_EQ(f.ValeurNumerique(), 0.5);
    EXPECT_DOUBLE_EQ(copie->ValeurNumerique(), -0.5);
    // Tree back: R1/(R1 + R2) as the canonical product with an inverse.
    PExpAlg t = f.ExpressionAlgebrique();
    ASSERT_TRUE(t);
    EXPECT_TRUE(CFractionFP::ExpressionIdentiquementNulle(
        *Dif(t->Clone(), P(E(R1), Inv(S(E(R1), E(R2)))))));
    // A denominator of two negative terms and one positive: signs flipped in the text.
    CFractionFP g(*P(E(a), Inv(S(S(Opp(E(b)), Opp(E(c))), E(x)))));
    EXPECT_EQ(g.Texte(), "(-a )/(b + c - x)");
    EXPECT_EQ(g.num->t[0].v, 1.0);
}

TEST_F(CFractionFPTest, ZeroDenominatorKeepsErrorSeven) {
    R1->valeur = 2;
    R2->valeur = 2;
    CFractionFP f(*P(E(a), Inv(Dif(E(R1), E(R2)))));
    EXPECT_EQ(ErrExpApres([&] { f.ValeurNumerique(); }), 7);
    EXPECT_THROW(f.ValeurNumeriqueValide(), AssertionEchouee);
    R1->valeur = 1e-300;
    R2->valeur = 0;
    EXPECT_EQ(ErrExpApres([&] { f.ValeurNumerique(); }), 1);
    // A solved literal takes its value from its fraction; with a denominator of value
    // 0 it falls back on its formula, and keeps its value (and the error) when that
    // fails too, instead of showing the numerator's value.
    auto U = Lit("U", 20, 10, 123.0);
    U->formuleFraction = std::make_shared<CFractionFP>(*P(E(a), Inv(Dif(E(R1), E(R2)))));
    a->valeur = 5;
    R1->valeur = 3;
    R2->valeur = 1;
    EXPECT_EQ(ErrExpApres([&] { U->ApplicationNumerique(); }), 1);
    EXPECT_EQ(U->valeur, 2.5);
    R2->valeur = 3;
    U->ApplicationNumerique();
    EXPECT_EQ(errExp, 7);
    EXPECT_EQ(U->valeur, 2.5);
    U->formule = P(E(a), Inv(Dif(E(R1), E(R2))));
    EXPECT_NE(ErrExpApres([&] { U->ApplicationNumerique(); }), 1);
    EXPECT_EQ(U->valeur, 2.5);
    U->formule = N(4);
    EXPECT_EQ(ErrExpApres([&] { U->ApplicationNumerique(); }), 1);
    EXPECT_EQ(U->valeur, 4);
    R1->valeur = 2;
    R2->valeur = 2;
    // After Reset a fraction with a denominator evaluates to 0 with error 7.
    f.Reset();
    EXPECT_EQ(ErrExpApres([&] { EXPECT_EQ(f.ValeurNumerique(), 0.0); }), 7);
}

TEST_F(CFractionFPTest, LiteralsWithResultFractionsStandForThem) {
    // U = (E·R2)/(R1 + R2).
    auto U = Lit("U", 20);
    U->formuleFraction = std::make_shared<CFractionFP>(*P(P(E(E1), E(R2)), Inv(S(E(R1), E(R2)))));
    CFractionFP f(*E(U), true);
    EXPECT_EQ(f.Texte(), "(R2 E )/(R1 + R2)");
    f.ChangerDeSigne();
    EXPECT_EQ(U->formuleFraction->Texte(), "(R2 E )/(R1 + R2)");
    CFractionFP carre(*Pw(E(U), 2), true);
    EXPECT_EQ(carre.Texte(), "(R2^2 E^2 )/(R1^2 + 2 R1 R2 + R2^2)");
    // U - E·R2/(R1 + R2) vanishes identically; the plain constructor does not know U.
    PExpAlg difference = Dif(E(U), P(P(E(E1), E(R2)), Inv(S(E(R1), E(R2)))));
    CFractionFP g(*difference, true);
    ASSERT_TRUE(g.num);
    EXPECT_TRUE(g.num->EstUneFPIdentiquementNulle());
    EXPECT_FALSE(CFractionFP::ExpressionIdentiquementNulle(*difference));
    EXPECT_THROW(CFractionFP(*E(U), false), AssertionEchouee);
}

TEST_F(CFractionFPTest, TreesWithoutFractionAreReportedNotFatal) {
    auto fonction = [&](PExpAlg arg) { return ExpFonction(OperateurExpAlg::kSin, std::move(arg), false); };
    auto U = Lit("U", 20);
    U->formuleFraction = std::make_shared<CFractionFP>(*Inv(S(E(R1), E(R2))));
    const PExpAlg cas[] = {
        fonction(E(x)),
        S(E(R), fonction(E(x))),
        P(E(R), fonction(E(x))),
        S(Opp(fonction(E(x))), E(R)),
        S(Inv(E(R)), fonction(E(x))),
        P(Inv(S(E(a), E(b))), fonction(E(x))),
        Pw(fonction(E(x)), 2),
    };
    for (const auto& arbre : cas) {
        std::optional<CFractionFP> f;
        EXPECT_EQ(ErrExpApres([&] { f.emplace(*arbre); }), 25) << arbre->Texte(false);
        EXPECT_FALSE(f->num) << arbre->Texte(false);
        EXPECT_FALSE(f->den);
        EXPECT_FALSE(CFractionFP::ExpressionIdentiquementNulle(*arbre));
    }
    // The variant: a power of a function of a solved unknown, a power node made by
    // hand over a sum holding a division, and a function of a solved unknown.
    PExpAlg puissance = NouveauNoeud(NatureExpAlg::kOperation, OperateurExpAlg::kPuissance);
    puissance->operande = {S(E(a), Inv(E(b))), N(2)};
    const PExpAlg variante[] = {Pw(fonction(E(U)), 2), puissance, fonction(E(U))};
    for (const auto& arbre : variante) {
        std::optional<CFractionFP> f;
        EXPECT_EQ(ErrExpApres([&] { f.emplace(*arbre, true); }), 25);
        EXPECT_FALSE(f->num) << arbre->Texte(false);
        CFractionFP g(*arbre);
        EXPECT_FALSE(g.num) << arbre->Texte(false);
    }
    // No numerator: no copy, no tree, no text.
    CFractionFP vide(*fonction(E(x)));
    EXPECT_EQ(vide.Clone(), nullptr);
    EXPECT_EQ(vide.ExpressionAlgebrique(), nullptr);
    EXPECT_EQ(vide.Texte(), "");
}

TEST_F(CFractionFPTest, SimplificationByAFactor) {
    // num = (1 - x)·a, den = (1 - x)·b, expanded.
    // (The constructor would already cancel the common factor: the fractions are
    // put together from forms here.)
    auto facteur = [&] { return Dif(N(1), E(x)); };
    auto fraction = [&](const PExpAlg& n, const PExpAlg& d) {
        CFractionFP f;
        f.num = ConstruireFormePolynomiale(*n);
        if (d) f.den = ConstruireFormePolynomiale(*d);
        return f;
    };
    CFractionFP f = fraction(P(facteur(), E(a)), P(facteur(), E(b)));
    EXPECT_EQ(f.Texte(), "(a (- x + 1))/(b (- x + 1))");
    EXPECT_TRUE(f.SimplificationParFacteurEffectuee(facteur()));
    EXPECT_EQ(f.Texte(), "(a )/(b )");
    // Numerator divisible, denominator not: unchanged.
    CFractionFP g = fraction(P(facteur(), E(a)), S(E(b), N(1)));
    const std::string avant = g.Texte();
    EXPECT_FALSE(g.SimplificationParFacteurEffectuee(facteur()));
    EXPECT_EQ(g.Texte(), avant);
    // A single-term factor is never divided out.
    CFractionFP h = fraction(P(E(R), S(E(a), N(1))), P(E(R), S(E(b), N(1))));
    EXPECT_FALSE(h.SimplificationParFacteurEffectuee(E(R)));
    EXPECT_FALSE(h.SimplificationParFacteurEffectuee(P(N(2), E(R))));
    // No denominator: false.
    CFractionFP p = fraction(P(facteur(), E(a)), nullptr);
    EXPECT_FALSE(p.SimplificationParFacteurEffectuee(facteur()));
    // SimplificationPar does the same without telling.
    CFractionFP q = fraction(P(facteur(), E(a)), P(facteur(), E(b)));
    q.SimplificationPar(facteur());
    EXPECT_EQ(q.Texte(), "(a )/(b )");
}

TEST_F(CFractionFPTest, ProportionalToALiteralAndDivisionByIt) {
    // num with factored part [L1, L2] (L1 the larger ID), den without them.
    auto L1 = Lit("L1", 31), L2 = Lit("L2", 30);
    CFractionFP f(*P(P(E(L1), E(L2)), Inv(S(E(a), E(b)))));
    f.NumerateurModifiable().FactoriserVariables();
    ASSERT_EQ(f.num->NombreFacteurs(), 2);
    EXPECT_TRUE(f.EstProportionnelleA(L1.get()));
    EXPECT_TRUE(f.EstProportionnelleA(L2.get()));  // second among the factors
    EXPECT_FALSE(f.EstProportionnelleA(a.get()));
    f.DiviserParFacteur(L1.get());
    EXPECT_EQ(f.num->NombreFacteurs(), 1);
    EXPECT_EQ(f.num->facteur[0], L2);
    f.DiviserParFacteur(a.get());
    EXPECT_EQ(f.num->NombreFacteurs(), 1);
    CFractionFP g(*P(Pw(E(L1), 2), Inv(S(E(L1), E(b)))));
    g.NumerateurModifiable().FactoriserVariables();
    EXPECT_FALSE(g.EstProportionnelleA(L1.get()));
    g.DiviserParFacteur(L1.get());
    EXPECT_EQ(g.num->exposantFacteur[0], 1);
}

TEST_F(CFractionFPTest, ComplexityOfTheCanonicalTree) {
    // The complexity told from the forms is that of the builders' tree.
    const PExpAlg cas[] = {
        N(3),
        E(R),
        Opp(E(R)),
        P(N(2), E(R)),
        Pw(E(R), 2),
        Inv(E(R)),
        Opp(Inv(E(R))),
        P(E(R1), Inv(E(R2))),
        P(N(3), P(E(R1), Inv(E(R2)))),
        S(E(R1), E(R2)),
        S(S(E(R1), E(R2)), N(1)),
        Inv(S(E(a), E(b))),
        P(N(2), Inv(S(E(a), E(b)))),
        P(P(E(a), E(c)), Inv(S(E(a), E(b)))),
        S(Inv(E(R1)), Inv(E(R2))),
        P(S(E(R1), E(R2)), Inv(E(R))),
    };
    for (const auto& arbre : cas) {
        CFractionFP f(*arbre);
        ASSERT_TRUE(f.num);
        EXPECT_EQ(f.ComplexiteCanonique(), arbre->Complexite()) << arbre->Texte(false);
    }
}

TEST_F(CFractionFPTest, CopiesShareTheFormsAndChangeOnlyTheirOwn) {
    // U = (E·R2)/(R1 + R2), a solved unknown's fraction, of forms not marked factored
    // (as the solver gives them).
    auto U = Lit("U", 20);
    U->formuleFraction = std::make_shared<CFractionFP>();
    U->formuleFraction->num = ConstruireFormePolynomiale(*P(E(E1), E(R2)));
    U->formuleFraction->den = ConstruireFormePolynomiale(*S(E(R1), E(R2)));
    const CFractionFP& source = *U->formuleFraction;
    const std::string texte = source.Texte();
    ASSERT_EQ(texte, "(R2 E )/(R1 + R2)");
    const PFormePolynomialePartagee num = source.num, den = source.den;
    // A copy takes the forms themselves, whatever their size.
    PFractionFP copie = source.Clone();
    EXPECT_EQ(copie->num, num);
    EXPECT_EQ(copie->den, den);
    // Whatever changes a copy, or a fraction built on U, changes a form of its own.
    CListeLitteraux table(0);
    auto autreR1 = Lit("R1", 10, 10, 100.0);
    table.Ajouter(autreR1, false);
    struct Cas {
        const char* quoi;
        std::function<std::string()> texteApres;
        const char* attendu;
    };
    auto change = [&source](std::function<void(CFractionFP&)> changer) {
        return [&source, changer] {
            PFractionFP c = source.Clone();
            changer(*c);
            return c->Texte();
        };
    };
    auto construit = [](PExpAlg arbre) { return [arbre] { return CFractionFP(*arbre, true).Texte(); }; };
    const Cas cas[] = {
        {"sign", change([](CFractionFP& f) { f.ChangerDeSigne(); }), "(-R2 E )/(R1 + R2)"},
        {"in place", change([](CFractionFP& f) { f.NumerateurModifiable().MultiplierParNombreNonNul(2); }),
         "(2R2 E )/(R1 + R2)"},
        {"factor out", change([&](CFractionFP& f) {
             f.NumerateurModifiable().FactoriserVariables();
             f.DiviserParFacteur(E1.get());
         }), "(R2 )/(R1 + R2)"},
        {"literals", change([&](CFractionFP& f) {
             f.RemplacementLitteraux(table);
             EXPECT_DOUBLE_EQ(f.ValeurNumerique(), 18.0 / 103.0);
         }), "(R2 E )/(R1 + R2)"},
        {"reset", change([](CFractionFP& f) { f.Reset(); }), "(0)/(0)"},
        {"opposite", construit(Opp(E(U))), "(-R2 E )/(R1 + R2)"},
        {"product", construit(P(P(E(U), E(U)), E(R1))), "(R1 R2^2 E^2 )/(R1^2 + 2 R1 R2 + R2^2)"},
        {"sum", construit(S(E(U), E(U))), "(2R2 E )/(R1 + R2)"},
        {"sum with a polynomial", construit(S(E(U), E(a))), "(a R1 + a R2 + R2 E)/(R1 + R2)"},
        {"quotient", construit(P(E(U), Inv(E(U)))), "1"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        EXPECT_EQ(c.texteApres(), c.attendu);
        EXPECT_EQ(source.num, num);
        EXPECT_EQ(source.den, den);
        EXPECT_EQ(source.Texte(), texte);
        EXPECT_DOUBLE_EQ(source.ValeurNumerique(), 18.0 / 5.0);
    }
    // A form marked factored is copied for the new holder (a copy is never marked).
    CFractionFP nombre;
    nombre.num = FPNombre(2.0);
    EXPECT_NE(nombre.Clone()->num, nombre.num);
    EXPECT_FALSE(nombre.Clone()->num->estFactorisee);
}

// Trees of any shape, made node by node (sums of sums, products of sums, opposites,
// powers): a non-zero exact residue says that one is certainly not zero, and a tree
// that is zero never gets that answer; a function tells nothing.
TEST_F(CFractionFPTest, ATreeOfAnyShapeIsCertainlyNotZeroByItsResidue) {
    auto brut = [](int32_t op, std::vector<PExpAlg> o) {
        PExpAlg n = NouveauNoeud(NatureExpAlg::kOperation, op);
        n->operande = std::move(o);
        return n;
    };
    using namespace OperateurExpAlg;
    const PExpAlg A = S(E(a), P(N(2), E(b))), B = S(E(x), E(R));
    // (a + 2b)(x + R) - (a x + a R + 2 b x + 2 b R): zero; with one term missing, not.
    const PExpAlg produit = brut(kProduit, {A, B});
    const PExpAlg developpe = P(A->Clone(), B->Clone());
    EXPECT_FALSE(CFractionFP::ExpressionCertainementNonNulle(*brut(kSomme, {produit, brut(kOpposee, {developpe})})));
    PExpAlg moinsUn = developpe->Clone();
    moinsUn->operande.pop_back();
    EXPECT_TRUE(CFractionFP::ExpressionCertainementNonNulle(*brut(kSomme, {produit, brut(kOpposee, {moinsUn})})));
    // A sum of two sums that cancel, and a square of a sum against its expansion.
    EXPECT_FALSE(CFractionFP::ExpressionCertainementNonNulle(*brut(kSomme, {A, Opp(A->Clone())})));
    EXPECT_FALSE(CFractionFP::ExpressionCertainementNonNulle(
        *brut(kSomme, {brut(kPuissance, {A, N(2)}), brut(kOpposee, {P(A->Clone(), A->Clone())})})));
    EXPECT_TRUE(CFractionFP::ExpressionCertainementNonNulle(*brut(kPuissance, {A, N(3)})));
    // No residue for a function: nothing is said.
    EXPECT_FALSE(CFractionFP::ExpressionCertainementNonNulle(*ExpFonction(OperateurExpAlg::kSin, E(x), false)));
}
