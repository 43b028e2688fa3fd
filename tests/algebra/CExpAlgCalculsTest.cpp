// Numeric evaluation with its error codes, the derivative of each kind of node and
// the substitutions of formulas for literals.
#include <cmath>

#include "ExpAlgTestSupport.h"
#include "algebra/CGroupeImpedances.h"
#include "algebra/CLitteralComplexe.h"

using namespace expalg_test;
using namespace OperateurExpAlg;

using CExpAlgCalculs = ExpAlgTest;

TEST_F(CExpAlgCalculs, EvaluationReportsImpossibleOperations) {
    // The trees hold the literals and read their values when evaluated, so these three settings
    // drive the whole table below: a is 0, b and f are negative.
    Lit("a")->valeur = 0;
    Lit("b")->valeur = -1;
    Lit("f")->valeur = -3;
    struct Cas {
        const char* nom;
        PExpAlg arbre;
        double valeur;
        int code;
    };
    // Code 1 means that no error occurred, and a failed operation gives 0. Only an exact 0 is a
    // division by zero: 2^-1000 still inverts to 2^1000. When the second of three terms fails, the
    // whole sum is 0, not the partial total. An unknown operator and an empty node both give code
    // 2.
    const Cas cas[] = {
        {"inverse of 0", ExpInverse(V("a")), 0, 7},
        {"inverse of almost 0", ExpInverse(ExpSomme(V("a"), ExpNombre(std::ldexp(1, -1000)))), std::ldexp(1, 1000), 1},
        {"root of -1", Brut(kRacine, {V("b")}), 0, 11},
        {"root of 0", Brut(kRacine, {V("a")}), 0, 1},
        {"log of 0", Brut(kLn, {V("a")}), 0, 12},
        {"log of NaN", Brut(kLn, {ExpNombre(std::nan(""))}), 0, 12},
        {"second term fails", ExpSigma({V("x"), ExpInverse(V("a")), V("y")}), 0, 7},
        {"even power of a negative", ExpPuissance(V("f"), ExpNombre(2)), 9, 1},
        {"functions", ExpSomme(Brut(kCos, {ExpNombre(0)}), Brut(kExp, {ExpNombre(0)})), 2, 1},
        {"abs and atn", ExpSomme(Brut(kAbs, {V("f")}), Brut(kAtn, {ExpNombre(0)})), 3, 1},
        {"unknown operator", Brut(14, {V("x")}), 0, 2},
        {"empty node", std::make_shared<CExpAlg>(), 0, 2},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(ErrExpApres([&] { EXPECT_EQ(c.arbre->ValeurNumerique(), c.valeur); }), c.code);
    }
    // A code already set is never reset; operations then give 0, leaves their value.
    PExpAlg somme = ExpSomme(V("x"), ExpNombre(1));
    PExpAlg trois = ExpNombre(3);
    // With code 7 already in place, x + 1 is not computed and gives 0, while the leaf 3 still
    // gives 3. The code stays 7, so the first error is the one reported.
    EXPECT_EQ(ErrExpApres(
                  [&] {
                      EXPECT_EQ(trois->ValeurNumerique(), 3);
                      EXPECT_EQ(somme->ValeurNumerique(), 0);
                  },
                  7),
              7);
}

TEST_F(CExpAlgCalculs, CheckedEvaluationStopsOnErrorsAndInfinities) {
    Lit("a")->valeur = 0;
    Lit("b")->valeur = 1000;
    PExpAlg inverse = ExpInverse(V("a"));
    EXPECT_EQ(CodeFatal([&] { inverse->ValeurNumeriqueValide(); }), 7);
    // exp(1000) exceeds the range of a double and becomes infinite without any operation being
    // impossible. The checked evaluation looks at the result as well, and stops with a code of its
    // own, 17.
    PExpAlg exponentielle = Brut(kExp, {V("b")});
    EXPECT_EQ(CodeFatal([&] { exponentielle->ValeurNumeriqueValide(); }), 17);
    PExpAlg sain = ExpProduit(V("R"), V("I"));
    // The walk starts with code 4 left over. Unlike the plain evaluation, which would then give 0,
    // the checked one clears the code first and returns R times I, 50.
    EXPECT_EQ(ErrExpApres([&] { EXPECT_EQ(sain->ValeurNumeriqueValide(), 50); }, 4), 1);
}

TEST_F(CExpAlgCalculs, DerivativeOfEachKindOfNode) {
    // The variable is passed as an object and recognised by identity, not by its notation; the
    // homonym below depends on this.
    auto x = Lit("x");
    Lit("x")->valeur = 0.5;
    Lit("y")->valeur = 3;
    // Literal of the same notation, another object: a constant.
    auto homonyme = std::make_shared<CLitteral>("x", 0.5, 0, 1);
    struct Cas {
        const char* nom;
        PExpAlg arbre;
        const char* texte;
    };
    // The expected texts are already simplified: terms and factors that vanish are gone, as with a
    // + 3x + b, which gives 3. The chain rule shows in cos(2x), which gives -2 sin(2x). The
    // derivative of abs is written abs(x)/x, which is the sign of x.
    const Cas cas[] = {
        {"number", ExpNombre(4), "0"},
        {"variable", V("x"), "1"},
        {"other literal", V("y"), "0"},
        {"same notation, other object", ExpLitteral(homonyme), "0"},
        {"sum", ExpSigma({V("a"), ExpProduit(ExpNombre(3), V("x")), V("b")}), "3"},
        {"sum with a number", ExpSomme(ExpProduit(ExpNombre(3), V("x")), ExpNombre(2)), "3"},
        {"opposite", ExpOpposee(V("x")), "-1"},
        {"product", ExpProduit(V("x"), V("y")), "y"},
        {"product of three", ExpProduitN({V("a"), V("x"), V("y")}), "a*y"},
        {"square", ExpPuissance(V("x"), ExpNombre(2)), "2*x"},
        {"cube", ExpPuissance(V("x"), ExpNombre(3)), "3*x^2"},
        {"inverse", ExpInverse(V("x")), "-1/x^2"},
        {"inverse of a constant", ExpInverse(V("y")), "0"},
        {"sin", Brut(kSin, {V("x")}), "cos(x)"},
        {"cos", Brut(kCos, {ExpProduit(ExpNombre(2), V("x"))}), "-2*sin(2*x)"},
        {"tan", Brut(kTan, {V("x")}), "1/cos(x)^2"},
        {"atn", Brut(kAtn, {V("x")}), "1/(1+x^2)"},
        {"ln", Brut(kLn, {V("x")}), "1/x"},
        {"exp", Brut(kExp, {V("x")}), "exp(x)"},
        {"sqrt", Brut(kRacine, {V("x")}), "0.5/sqrt(x)"},
        {"abs", Brut(kAbs, {V("x")}), "1/x*abs(x)"},
        {"function of a constant", Brut(kLn, {V("y")}), "0"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // The raw text before and after shows that the derivative is a new tree and the source
        // tree is left as it was.
        const std::string avant = c.arbre->TexteBrut();
        EXPECT_EQ(T(c.arbre->DeriveeParRapportA(x)), c.texte);
        EXPECT_EQ(c.arbre->TexteBrut(), avant);
    }
    // Values: d(x^3) is 3x^2, d(1/x) is -1/x^2.
    EXPECT_DOUBLE_EQ(ExpPuissance(V("x"), ExpNombre(3))->DeriveeParRapportA(x)->ValeurNumerique(), 0.75);
    EXPECT_DOUBLE_EQ(ExpInverse(V("x"))->DeriveeParRapportA(x)->ValeurNumerique(), -4);
    // A sum with no operand breaks the precondition of the derivative, which answers with an
    // assertion rather than with 0.
    PExpAlg vide = Brut(kSomme, {});
    EXPECT_EQ(CodeEchec([&] { vide->DeriveeParRapportA(x); }), "3108067");
}

TEST_F(CExpAlgCalculs, BoundVariableReplacedByItsDefinition) {
    auto u = Lit("U");
    u->formuleDefinition = ExpProduit(V("R"), V("I"));
    PExpAlg loi = ExpDifference(V("U"), ExpProduit(V("R"), V("I")));
    const std::string avant = loi->TexteBrut();
    EXPECT_EQ(T(loi->RemplacerVariableLieeParFormuleDefinition(u)), "0");
    EXPECT_EQ(loi->TexteBrut(), avant);
    EXPECT_EQ(T(u->formuleDefinition), "I*R");
    // A divisor that the definition cancels stays a division by 0, whose value says so,
    // without the inverse builder's fatal stop.
    PExpAlg quotient = ExpProduit(V("E"), ExpInverse(ExpDifference(V("U"), ExpProduit(V("R"), V("I")))));
    PExpAlg divise = nullptr;
    // A code of 0 from CodeFatal means that no fatal stop occurred.
    EXPECT_EQ(CodeFatal([&] { divise = quotient->RemplacerVariableLieeParFormuleDefinition(u); }), 0);
    ASSERT_TRUE(divise);
    EXPECT_EQ(T(divise), "E/0");
    // errExp is shared state that evaluation does not reset, so it is put back to 1 before the
    // measure, to be sure that the 7 comes from this tree, and again afterwards, so that it does
    // not leak into the checks below.
    ModuleExpAlg::errExp = 1;
    divise->ValeurNumerique();
    EXPECT_EQ(ModuleExpAlg::errExp, 7);
    ModuleExpAlg::errExp = 1;

    // No leaf of the literal: an identical copy, and no check on the literal.
    auto y = Lit("y");
    PExpAlg arbre = ExpSomme(V("a"), ExpPuissance(V("x"), ExpNombre(2)));
    PExpAlg copie = arbre->RemplacerVariableLieeParFormuleDefinition(y);
    EXPECT_TRUE(copie->EstIdentiqueA(*arbre));
    EXPECT_NE(copie, arbre);
    // Another object of the same notation is not replaced.
    auto homonyme = std::make_shared<CLitteral>("U", 0, 4, 2);
    homonyme->formuleDefinition = ExpNombre(1);
    EXPECT_EQ(T(ExpLitteral(homonyme)->RemplacerVariableLieeParFormuleDefinition(u)), "U");
    // A leaf of a literal without definition fails the check.
    PExpAlg feuille = V("y");
    EXPECT_EQ(CodeEchec([&] { feuille->RemplacerVariableLieeParFormuleDefinition(y); }), "0000001");
}

TEST_F(CExpAlgCalculs, VariablesAndUnknownsReplacedByFormulas) {
    // b := 2 a, a := I (a bound variable), I := E/R (an unknown).
    auto b = Lit("b");
    auto a = Lit("a");
    auto i = Lit("I");
    // Nature 2 marks a bound variable and 3 an unknown; the substitutions choose the leaves they
    // replace by it.
    b->nature = 2;
    b->formule = ExpProduit(ExpNombre(2), V("a"));
    a->nature = 2;
    a->formule = V("I");
    i->nature = 3;
    i->formule = ExpRapport(V("E"), V("R"));
    EXPECT_EQ(T(V("b")->RemplacerVariablesParFormules()), "2*E/R");
    EXPECT_EQ(T(b->formule), "2*a");

    // A bound variable whose formula leads back to itself stops there.
    auto f = Lit("f");
    f->nature = 2;
    f->formule = ExpSomme(V("f"), ExpNombre(1));
    // f is expanded once, to f + 1, and the inner f is left as a leaf; without that stop the
    // expansion would never end.
    EXPECT_EQ(T(V("f")->RemplacerVariablesParFormules()), "(1+f)");
    // The literal and its formula hold each other: let them go.
    f->formule = nullptr;

    // The unknowns alone: a function is rebuilt as it is, not simplified.
    i->formule = ExpNombre(0);
    EXPECT_EQ(T(Brut(kSin, {V("I")})->RemplacerInconnuesParFormules()), "sin(0)");
    // An exponent is never searched.
    PExpAlg puissance = ExpPuissance(V("x"), ExpNombre(2));
    EXPECT_EQ(T(puissance->RemplacerInconnuesParFormules()), "x^2");
    // This substitution accepts unknowns only. The bound variable b in the tree is an assertion
    // failure, not a leaf to be copied.
    PExpAlg lie = ExpSomme(V("R"), V("b"));
    EXPECT_EQ(CodeEchec([&] { lie->RemplacerInconnuesParFormules(); }), "16020620");
    i->formule = nullptr;
    PExpAlg sansFormule = V("I");
    // An unknown whose formula is null has its own assertion code, as does an empty node met among
    // the operands below, so the three causes can be told apart.
    EXPECT_EQ(CodeEchec([&] { sansFormule->RemplacerInconnuesParFormules(); }), "16020621");
    PExpAlg jeton = Brut(kSomme, {V("R"), std::make_shared<CExpAlg>()});
    EXPECT_EQ(CodeEchec([&] { jeton->RemplacerInconnuesParFormules(); }), "16020622");
    // A substituted operand of 0 under an inverse is the inverse builder's stop.
    i->formule = ExpNombre(0);
    PExpAlg inverse = ExpInverse(V("I"));
    EXPECT_EQ(CodeFatal([&] { inverse->RemplacerInconnuesParFormules(); }), 7);
    EXPECT_EQ(V("x")->RemplacerVariablesLieesParFormulesOld(), nullptr);
    PExpAlg nombre = ExpNombre(4);
    // Even a lone number comes back as another object, so the caller can change the result without
    // touching the source.
    PExpAlg copie = nombre->RemplacerInconnuesParFormules();
    EXPECT_NE(copie, nombre);
    EXPECT_TRUE(copie->EstLeNombre(4));
}

namespace {

// An inductor-like model: impedance j L w from its own literals.
class ModeleInductance : public CIImpedance {
public:
    ModeleInductance(std::shared_ptr<CLitteral> z, std::function<PExpAlg()> formule)
        : z_(std::move(z)), formule_(std::move(formule)) {}
    // The function is called on each request, and those given below build a new tree each time, so
    // two occurrences of one impedance do not share nodes. They capture the test's locals by
    // reference, so the model must not be used after the test body ends.
    PExpAlg FormuleImpedance() override { return formule_(); }
    std::shared_ptr<CLitteral> GetImpedance() override { return z_; }
    void SetImpedance(std::shared_ptr<CLitteral> z) override { z_ = std::move(z); }

private:
    std::shared_ptr<CLitteral> z_;
    std::function<PExpAlg()> formule_;
};

// A model with no impedance of its own.
struct ModeleResistance {
    // The virtual destructor makes the type polymorphic, which a dynamic cast needs to find out at
    // run time that it does not implement CIImpedance.
    virtual ~ModeleResistance() = default;
};

} // namespace

TEST_F(CExpAlgCalculs, ImpedancesReplacedByTheirFormulas) {
    // The table is taken out of use while the impedance literals are added, then put back in use
    // so that the builders accept them as leaves.
    FinUtilisationCExpAlg();
    auto zl = Ajouter("#ZL", 28, 0);
    auto zc = Ajouter("#ZC", 28, 0);
    ASSERT_TRUE(DebutUtilisationCExpAlg(table_, true));
    // The literal a plays the part of the angular frequency, giving j L a here and 1/(j C a) for
    // the capacitor, which reuses the same model class with another function.
    auto inductance = std::make_shared<ModeleInductance>(
        zl, [&] { return ExpProduit(ExpProduit(J(), V("L")), V("a")); });
    auto condensateur = std::make_shared<ModeleInductance>(
        zc, [&] { return ExpRapport(ExpNombre(1), ExpProduit(ExpProduit(J(), V("C")), V("a"))); });
    CGroupeImpedances groupe;
    groupe.Ajouter(inductance);
    groupe.Ajouter(std::make_shared<ModeleResistance>());
    // A model without an impedance is ignored without error: the count stays at 1.
    EXPECT_EQ(groupe.Count(), 1);
    groupe.Ajouter(condensateur);
    // Lookup by notation ignores case, and an absent notation gives null.
    EXPECT_TRUE(groupe.Contient("#zl"));
    EXPECT_EQ(groupe.Impedance("#ZX"), nullptr);
    EXPECT_FALSE(groupe.Contient("#ZX"));

    PExpAlg arbre = ExpSigma({V("R"), ExpLitteral(zl), ExpProduit(ExpNombre(2), ExpLitteral(zl)),
                              Brut(kSin, {ExpLitteral(zc)})});
    const std::string avant = arbre->TexteBrut();
    // The sum is simplified after the substitution: j L a + 2 j L a merge into 3 j L a. The
    // capacitor is reached inside the sine as well.
    EXPECT_EQ(T(arbre->RemplacerImpedancesParFormules(groupe)), "(R+3*j*L*a+sin(1/j/C/a))");
    EXPECT_EQ(arbre->TexteBrut(), avant);
    // An empty group gives a rebuilt copy.
    CGroupeImpedances vide;
    EXPECT_TRUE(arbre->RemplacerImpedancesParFormules(vide)->EstIdentiqueA(*arbre));
    // A later model of the same notation replaces the entry.
    auto autre = std::make_shared<ModeleInductance>(zl, [] { return ExpNombre(7); });
    groupe.Ajouter(autre);
    // Both models share the literal zl, hence the notation #ZL, which is the key of the group.
    EXPECT_EQ(groupe.Impedance("#ZL"), autre);
}

TEST_F(CExpAlgCalculs, SourceQuantitiesReplacedByTheirModuli) {
    FinUtilisationCExpAlg();
    auto e = std::make_shared<CLitteralComplexe>("E1", 5, 5, 1);
    auto i0 = std::make_shared<CLitteralComplexe>("I0", 0.1, 2, 1);
    auto mesure = std::make_shared<CLitteralComplexe>("I1", 0, 1, 3);
    // With false, the modulus and argument literals are filed in the table along with the complex
    // one. The substitution needs this, as it puts E1rms in the place of E1.
    table_->Ajouter(e, false);
    table_->Ajouter(i0, false);
    table_->Ajouter(mesure, false);
    ASSERT_TRUE(DebutUtilisationCExpAlg(table_, true));
    PExpAlg arbre = ExpSomme(ExpLitteral(e), ExpProduit(V("R"), ExpLitteral(i0)));
    EXPECT_TRUE(arbre->ContientUnLitteralComplexe());
    EXPECT_EQ(T(arbre->RemplacerLitterauxComplexesParModule()), "(E1rms+I0rms*R)");
    // Here the source sits inside a function that is itself the base of a power: both the search
    // and the replacement must go all the way down.
    PExpAlg profond = ExpPuissance(Brut(kCos, {ExpLitteral(e)}), ExpNombre(2));
    EXPECT_TRUE(profond->ContientUnLitteralComplexe());
    EXPECT_EQ(T(profond->RemplacerLitterauxComplexesParModule()), "cos(E1rms)^2");
    PExpAlg reel = ExpSomme(V("R"), ExpNombre(2));
    EXPECT_FALSE(reel->ContientUnLitteralComplexe());
    EXPECT_TRUE(reel->RemplacerLitterauxComplexesParModule()->EstIdentiqueA(*reel));
    PExpAlg mesuree = ExpProduit(V("R"), ExpLitteral(mesure));
    // Only sources may be replaced by their modulus. I1 is complex but not a source, so the call
    // fails an assertion instead of quietly dropping its phase.
    EXPECT_EQ(CodeEchec([&] { mesuree->RemplacerLitterauxComplexesParModule(); }), "0511071");
}

// A source whose modulus literal the current table lacks: the literal builder refuses
// the modulus, and the substitution reports it (no tree, errExp 4) wherever the
// source stands, instead of building on a missing node.
TEST_F(CExpAlgCalculs, SourceWhoseModulusTheTableLacksGivesNoTree) {
    FinUtilisationCExpAlg();
    auto e = std::make_shared<CLitteralComplexe>("E1", 5, 5, 1);
    // With true, the literal is filed alone, without its partners; the assertion on the next line
    // makes sure of this premise.
    table_->Ajouter(e, true);
    ASSERT_FALSE(table_->Contient(e->leModule));
    ASSERT_TRUE(DebutUtilisationCExpAlg(table_, true));
    // The source stands in turn at the root, in a sum, in a sum within a product, under a function
    // and a power, and under an opposite and an inverse. Each kind of node must pass a null
    // operand up to its parent.
    const std::vector<std::function<PExpAlg()>> arbres = {
        [&] { return ExpLitteral(e); },
        [&] { return ExpSomme(V("R"), ExpLitteral(e)); },
        [&] { return ExpProduit(ExpSigma({V("a"), V("b"), ExpLitteral(e)}), V("x")); },
        [&] { return ExpPuissance(Brut(kCos, {ExpProduit(V("R"), ExpLitteral(e))}), ExpNombre(2)); },
        [&] { return ExpInverse(ExpOpposee(ExpSomme(ExpLitteral(e), V("U")))); },
    };
    for (size_t k = 0; k < arbres.size(); ++k) {
        SCOPED_TRACE(k);
        PExpAlg arbre = arbres[k]();
        ASSERT_TRUE(arbre);
        PExpAlg r;
        // "none" says that no assertion was raised. It has to be checked separately, because r
        // would also stay null if the call had thrown before the assignment.
        EXPECT_EQ(CodeEchec([&] { r = arbre->RemplacerLitterauxComplexesParModule(); }), "none");
        EXPECT_FALSE(r);
        EXPECT_EQ(errExp, 4);
    }
}
