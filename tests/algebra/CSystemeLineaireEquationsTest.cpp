// The symbolic linear system: ordering of equations, matrices, resolution of one
// unknown and by elimination, singular systems, cancel, values and listings.
#include <atomic>
#include <cmath>
#include <thread>

#include "FormesTestSupport.h"
#include "algebra/CFractionFP.h"
#include "algebra/CSystemeLineaireEquations.h"
#include "core/CAssertion.h"
#include "platform/Thread.h"

using namespace formes_test;
using namespace ModuleExpAlg;

namespace {

class SystemeTest : public FormesTest {
protected:
    CLitteralPtr I1 = Inconnue("I1", 20), I2 = Inconnue("I2", 21), I3 = Inconnue("I3", 22);
    CLitteralPtr R1 = Lit("R1", 31, 10, 2), R2 = Lit("R2", 32, 10, 5), R3 = Lit("R3", 33, 10, 7),
                 E1 = Lit("E", 34, 10, 12);
    CSystemeLineaireEquations sys;

    // The form of c + Σ coefficient·unknown.
    PFormeLineaire Eq(PExpAlg c, std::vector<std::pair<PExpAlg, CLitteralPtr>> termes) {
        std::vector<PTermeFormeLineaire> t{CTermeFormeLineaire::CreerTerme(std::move(c), nullptr)};
        for (auto& [k, u] : termes) t.push_back(CTermeFormeLineaire::CreerTerme(std::move(k), u));
        return std::make_shared<CFormeLineaire>(t);
    }
    // Every equation, its unknowns standing for their result fractions, vanishes
    // identically.
    void VerifierSolutionSymbolique(const std::vector<PFormeLineaire>& equations) {
        for (const auto& f : equations) {
            CFractionFP r(*f->Formule(), true);
            ASSERT_TRUE(r.num);
            EXPECT_TRUE(r.num->EstUneFPIdentiquementNulle()) << f->Texte();
        }
    }
    // The value of every equation, with the unknowns at their computed values.
    void VerifierSolutionNumerique(const std::vector<PFormeLineaire>& equations) {
        ASSERT_TRUE(sys.CalculValeursInconnues());
        for (const auto& f : equations) {
            double v = f->c->ValeurNumerique();
            for (size_t i = 0; i < f->x.size(); ++i) v += f->a[i]->ValeurNumerique() * f->x[i]->valeur;
            EXPECT_NEAR(v, 0.0, 1e-9) << f->Texte();
        }
    }
    // Copies of the forms, since Reset empties the stored ones.
    std::vector<PFormeLineaire> Copies() {
        std::vector<PFormeLineaire> c;
        for (const auto& f : sys.equation) c.push_back(f->Clone());
        return c;
    }
    void TearDown() override { sys.Reset(); }
};

} // namespace

TEST_F(SystemeTest, EquationsStandInAscendingNumberOfUnknowns) {
    auto A = Eq(N(1), {{N(1), I1}, {N(1), I2}});
    auto B = Eq(N(2), {{N(1), I1}});
    auto C = Eq(N(3), {{N(1), I1}, {N(1), I2}, {N(1), I3}});
    auto D = Eq(N(4), {{N(1), I2}});
    for (const auto& f : {A, B, C, D}) EXPECT_TRUE(sys.NouvelleEquation(f));
    EXPECT_EQ(sys.equation, (std::vector<PFormeLineaire>{B, D, A, C}));
    // Without unknown: 0 = 0 gives 100, 0 = 5 gives 101, nothing stored.
    EXPECT_FALSE(sys.NouvelleEquation(Eq(N(0), {})));
    EXPECT_EQ(errExp, 100);
    EXPECT_FALSE(sys.NouvelleEquation(Eq(N(5), {})));
    EXPECT_EQ(errExp, 101);
    EXPECT_EQ(sys.equation.size(), 4u);
}

TEST_F(SystemeTest, MatricesNumberTheUnknownsByFirstAppearance) {
    sys.NouvelleEquation(Eq(N(5), {{E(R1), I2}, {E(R2), I1}}));
    sys.NouvelleEquation(Eq(Opp(E(E1)), {{E(R3), I1}, {N(1), I3}}));
    sys.NouvelleEquation(Eq(N(0), {{N(2), I3}, {N(3), I2}}));
    ASSERT_TRUE(sys.ConstructionMatrices());
    EXPECT_EQ(sys.x, (std::vector<CLitteralPtr>{I2, I1, I3}));
    EXPECT_EQ(I1->index, 2);
    EXPECT_FALSE(sys.m[2][0]);
    EXPECT_FALSE(sys.m[0][1]);
    EXPECT_FALSE(sys.m[1][2]);
    EXPECT_EQ(sys.m[1][0]->litteral, R2);
    EXPECT_EQ(sys.m[1][1]->litteral, R3);
    EXPECT_TRUE(sys.b[0]->EstLeNombre(-5));
    EXPECT_EQ(sys.b[1]->litteral, E1);
    EXPECT_TRUE(sys.b[2]->EstLeNombre(0));
    EXPECT_TRUE(sys.minv[1][1]->EstLeNombre(1));
    EXPECT_FALSE(sys.minv[0][1]);
    EXPECT_EQ(sys.numeroEquation, (std::vector<int32_t>{1, 2, 3}));
    // The form of an expression over the system's unknowns.
    PFormeLineaire f;
    ASSERT_TRUE(sys.ConstructionFormeLineaireDesInconnues(S(S(P(E(R), E(I1)), E(I2)), N(5)), f));
    EXPECT_EQ(f->Texte(), "5 + 1*I2 + R*I1 + 0*I3");
    ASSERT_TRUE(sys.ConstructionFormeLineaireDesInconnues(P(P(N(2), E(R)), E(I1)), f));
    EXPECT_EQ(f->Texte(), "0 + 0*I2 + 2*R*I1 + 0*I3");
    ASSERT_TRUE(sys.ConstructionFormeLineaireDesInconnues(P(E(R1), E(R2)), f));
    EXPECT_EQ(f->Texte(), "R1*R2 + 0*I2 + 0*I1 + 0*I3");
    ASSERT_TRUE(sys.ConstructionFormeLineaireDesInconnues(Opp(E(I3)), f));
    EXPECT_EQ(f->Texte(), "0 + 0*I2 + 0*I1 + -1*I3");
    for (const PExpAlg& e : {P(E(I1), E(I2)), ExpInverse(E(I1)), Pw(E(I1), 2)}) {
        EXPECT_FALSE(sys.ConstructionFormeLineaireDesInconnues(e, f)) << e->Texte(false);
        EXPECT_EQ(f->NombreInconnues(), 0);
    }
}

TEST_F(SystemeTest, CountsOfUnknownsAndEquationsMustAgree) {
    sys.NouvelleEquation(Eq(N(1), {{N(1), I1}, {N(1), I2}}));
    sys.NouvelleEquation(Eq(N(1), {{N(1), I2}, {N(1), I3}}));
    EXPECT_FALSE(sys.Resolution());
    EXPECT_EQ(errExp, 110);
    EXPECT_EQ(I3->index, 3);
    sys.Reset();
    EXPECT_EQ(I3->index, 0);
    sys.NouvelleEquation(Eq(N(1), {{N(1), I1}}));
    sys.NouvelleEquation(Eq(N(2), {{N(1), I1}}));
    EXPECT_FALSE(sys.Resolution());
    EXPECT_EQ(errExp, 111);
    EXPECT_FALSE(sys.estResolu);
    sys.Reset();
    EXPECT_TRUE(sys.Resolution());
    EXPECT_TRUE(sys.estResolu);
    EXPECT_EQ(sys.nbInconnues, 0);
}

TEST_F(SystemeTest, OneUnknown) {
    // 2·I + 4 = 0.
    auto f = Eq(N(4), {{N(2), I1}});
    sys.NouvelleEquation(f);
    ASSERT_TRUE(sys.Resolution());
    EXPECT_TRUE(sys.b[0]->EstLeNombre(-4));
    EXPECT_TRUE(I1->formule->EstLeNombre(-2));
    ASSERT_TRUE(I1->formuleFraction);
    EXPECT_TRUE(sys.minv[0][0]->EstLeNombre(0.5));
    ASSERT_TRUE(sys.CalculValeursInconnues());
    EXPECT_EQ(I1->valeur, -2);
    // After Reset the unknown keeps its results and the form is emptied.
    sys.Reset();
    EXPECT_EQ(I1->index, 0);
    EXPECT_TRUE(I1->formule);
    EXPECT_EQ(f->NombreInconnues(), 0);
}

// Reset leaves the caller's forms the empty form, no unknown and the number 0 for
// constant part, one 0 that they share (emptying asks the memory for nothing); a form
// so emptied takes terms again without changing the shared 0, and solves as new.
TEST_F(SystemeTest, ResetLeavesTheCallersFormsEmptyWithAZeroConstantPart) {
    auto f = Eq(N(4), {{N(2), I1}});
    auto g = Eq(Opp(E(E1)), {{E(R1), I1}, {E(R2), I2}});
    sys.NouvelleEquation(f);
    sys.NouvelleEquation(g);
    sys.Reset();
    for (const auto& h : {f, g}) {
        EXPECT_EQ(h->NombreInconnues(), 0);
        ASSERT_TRUE(h->c);
        EXPECT_TRUE(h->c->EstLeNombre(0.0));
        EXPECT_EQ(h->Texte(), "0");
    }
    EXPECT_EQ(f->c, g->c);
    f->AjouterTerme(N(6));
    f->AjouterTerme(P(E(R1), E(I1)));
    g->Ajouter(*f);
    EXPECT_EQ(f->c->ValeurNumerique(), 6.0);
    EXPECT_TRUE(CFormeLineaire::ZeroPartage()->EstLeNombre(0.0));
    // 6 + R1·I1 = 0.
    sys.NouvelleEquation(f);
    ASSERT_TRUE(sys.Resolution());
    ASSERT_TRUE(sys.CalculValeursInconnues());
    EXPECT_DOUBLE_EQ(I1->valeur, -6 / R1->valeur);
    EXPECT_EQ(g->c->ValeurNumerique(), 6.0);
}

TEST_F(SystemeTest, SingleUnknownWithAZeroCoefficientIsUnsolvable) {
    // The coefficient a/(a + b) + b/(a + b) - 1 is identically zero.
    PExpAlg zero = S(S(P(E(a), ExpInverse(S(E(a), E(b)))), P(E(b), ExpInverse(S(E(a), E(b))))), N(-1));
    sys.NouvelleEquation(Eq(E(E1), {{zero, I1}}));
    EXPECT_FALSE(sys.Resolution());
    EXPECT_EQ(errExp, 111);
    EXPECT_FALSE(sys.m[0][0]);
    sys.Reset();
    sys.NouvelleEquation(std::make_shared<CFormeLineaire>(std::vector<PTermeFormeLineaire>{
        CTermeFormeLineaire::CreerTerme(N(2), I1), CTermeFormeLineaire::CreerTerme(N(-2), I1)}));
    EXPECT_FALSE(sys.Resolution());
    EXPECT_EQ(errExp, 111);
}

TEST_F(SystemeTest, TwoUnknownsSolvedSymbolically) {
    // R1·I1 + R2·(I1 - I2) = E and R2·(I2 - I1) + R3·I2 = 0; the first equation lacks
    // nothing, so only the pivot choice matters.
    sys.NouvelleEquation(Eq(Opp(E(E1)), {{S(E(R1), E(R2)), I1}, {Opp(E(R2)), I2}}));
    sys.NouvelleEquation(Eq(N(0), {{Opp(E(R2)), I1}, {S(E(R2), E(R3)), I2}}));
    auto equations = Copies();
    ASSERT_TRUE(sys.Resolution());
    EXPECT_TRUE(sys.estResolu);
    VerifierSolutionSymbolique(equations);
    VerifierSolutionNumerique(equations);
    EXPECT_EQ(I2->formuleFraction->Texte(), "(R2 E )/(R1 R2 + R1 R3 + R2 R3)");
    // The formulas are the builders' trees: E·(R2 + R3) / (R1·R2 + R1·R3 + R2·R3) with
    // its numerator multiplied out, as the quotient builder leaves any product.
    auto D = [this] { return S(S(P(E(R1), E(R2)), P(E(R1), E(R3))), P(E(R2), E(R3))); };
    PExpAlg i1 = ExpRapport(P(E(E1), S(E(R2), E(R3))), D());
    EXPECT_TRUE(I1->formule->EstIdentiqueA(*i1)) << I1->formule->Texte(false) << " / " << i1->Texte(false);
    EXPECT_EQ(I1->formule->Texte(false), "(R2*E/(R1*R2+R1*R3+R2*R3)+R3*E/(R1*R2+R1*R3+R2*R3))");
    PExpAlg i2 = ExpRapport(P(E(E1), E(R2)), D());
    EXPECT_TRUE(I2->formule->EstIdentiqueA(*i2)) << I2->formule->Texte(false) << " / " << i2->Texte(false);
    // The values follow later edits of the literals.
    R3->valeur = 11;
    VerifierSolutionNumerique(equations);
}

// A quotient whose expansion passes the limit (numerator terms times denominator
// terms) stays one product of its numerator sum and the inverse of its denominator;
// its value is the same.
TEST_F(SystemeTest, QuotientBeyondTheLimitOfExpansionStaysOneProduct) {
    for (const int64_t limite : {int64_t{6}, int64_t{5}}) {
        sys.limiteQuotientsDeveloppes = limite;
        sys.NouvelleEquation(Eq(Opp(E(E1)), {{S(E(R1), E(R2)), I1}, {Opp(E(R2)), I2}}));
        sys.NouvelleEquation(Eq(N(0), {{Opp(E(R2)), I1}, {S(E(R2), E(R3)), I2}}));
        auto equations = Copies();
        ASSERT_TRUE(sys.Resolution());
        VerifierSolutionNumerique(equations);
        // minv(1, 1) = (R2 + R3) / (R1·R2 + R1·R3 + R2·R3): 2 × 3 pairs of terms.
        EXPECT_EQ(I1->formule->Texte(false), limite >= 6 ? "(R2*E/(R1*R2+R1*R3+R2*R3)+R3*E/(R1*R2+R1*R3+R2*R3))"
                                                         : "E*(R2+R3)/(R1*R2+R1*R3+R2*R3)")
            << limite;
        EXPECT_NEAR(I1->formule->ValeurNumerique(), I1->valeur, 1e-12 * std::fabs(I1->valeur));
        sys.Reset();
    }
}

TEST_F(SystemeTest, ThreeUnknownsWithExchangesOfUnknownsAndRows) {
    // The first equation lacks I1: rows are exchanged; I3 stands in one equation only.
    sys.NouvelleEquation(Eq(Opp(E(E1)), {{E(R1), I2}, {E(R2), I3}}));
    sys.NouvelleEquation(Eq(N(3), {{N(1), I1}, {E(R3), I2}}));
    sys.NouvelleEquation(Eq(N(0), {{E(R1), I1}, {Opp(E(R2)), I2}}));
    auto equations = Copies();
    ASSERT_TRUE(sys.Resolution());
    VerifierSolutionSymbolique(equations);
    VerifierSolutionNumerique(equations);
    EXPECT_EQ(sys.x[0], I3);  // the unknown with the most empty entries first
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(sys.x[static_cast<size_t>(k - 1)]->index, k);
}

TEST_F(SystemeTest, ZeroCoefficientIsNeverAPivot) {
    // In the first equation I1's coefficient is identically zero (a tree that is not
    // the number 0, of lower complexity than I1's coefficient in the second one).
    PExpAlg zero = S(S(P(E(a), ExpInverse(S(E(a), E(b)))), P(E(b), ExpInverse(S(E(a), E(b))))), N(-1));
    PExpAlg gros = S(S(S(E(R1), E(R2)), E(R3)), E(E1));
    sys.NouvelleEquation(Eq(N(-1), {{zero, I1}, {N(1), I2}}));
    sys.NouvelleEquation(Eq(N(-3), {{gros, I1}, {N(1), I2}}));
    auto equations = Copies();
    ASSERT_TRUE(sys.Resolution());
    EXPECT_TRUE(I2->formule->EstLeNombre(1));
    VerifierSolutionNumerique(equations);
}

TEST_F(SystemeTest, SymbolicSolutionSurvivesAValueThatWasZero) {
    // (R1 - R2)·I1 + I2 = E and I1 + I2 = 0, solved while R1 = R2.
    R1->valeur = R2->valeur = 4;
    sys.NouvelleEquation(Eq(Opp(E(E1)), {{Dif(E(R1), E(R2)), I1}, {N(1), I2}}));
    sys.NouvelleEquation(Eq(N(0), {{N(1), I1}, {N(1), I2}}));
    auto equations = Copies();
    ASSERT_TRUE(sys.Resolution());
    VerifierSolutionSymbolique(equations);
    VerifierSolutionNumerique(equations);
    R1->valeur = 9;
    VerifierSolutionNumerique(equations);
}

TEST_F(SystemeTest, SingularSystems) {
    // After the first step I3 has vanished from the two remaining equations.
    sys.NouvelleEquation(Eq(N(1), {{N(1), I1}, {N(1), I2}, {N(1), I3}}));
    sys.NouvelleEquation(Eq(N(2), {{N(1), I1}, {N(1), I2}, {N(1), I3}}));
    sys.NouvelleEquation(Eq(N(3), {{N(2), I1}, {N(2), I2}, {N(2), I3}}));
    EXPECT_FALSE(sys.Resolution());
    EXPECT_EQ(errExp, 110);
    sys.Reset();
    // Two proportional equations: the last pivot is zero.
    sys.NouvelleEquation(Eq(N(1), {{E(R1), I1}, {E(R2), I2}}));
    sys.NouvelleEquation(Eq(N(7), {{P(N(2), E(R1)), I1}, {P(N(2), E(R2)), I2}}));
    EXPECT_FALSE(sys.Resolution());
    EXPECT_EQ(errExp, 111);
    EXPECT_FALSE(sys.estResolu);
}

TEST_F(SystemeTest, CancelStopsAfterTheFormulaOfAnUnknown) {
    sys.NouvelleEquation(Eq(N(-1), {{N(1), I1}, {N(1), I2}}));
    sys.NouvelleEquation(Eq(N(-3), {{N(1), I1}, {N(2), I2}}));
    std::atomic<bool> pret{false};
    bool resultat = true;
    errExp = 1;
    platform::Thread fil;
    ASSERT_TRUE(fil.Run([&] {
        while (!pret) std::this_thread::yield();
        resultat = sys.Resolution();
    }));
    fil.RequestStop();
    pret = true;
    fil.Join();
    EXPECT_FALSE(resultat);
    EXPECT_FALSE(sys.estResolu);
    EXPECT_EQ(errExp, 1);
    EXPECT_TRUE(sys.x[0]->formuleFraction);
    EXPECT_FALSE(sys.x[1]->formuleFraction);
}

TEST_F(SystemeTest, ValuesStopAtAZeroDenominator) {
    EXPECT_THROW(sys.CalculValeursInconnues(), AssertionEchouee);
    // I1 = E/R1, I2 = E/(R2 - R3), I3 = E/R3 (a diagonal system).
    sys.NouvelleEquation(Eq(Opp(E(E1)), {{E(R1), I1}}));
    sys.NouvelleEquation(Eq(Opp(E(E1)), {{Dif(E(R2), E(R3)), I2}}));
    sys.NouvelleEquation(Eq(Opp(E(E1)), {{E(R3), I3}}));
    ASSERT_TRUE(sys.Resolution());
    const double ancien = 123;
    I1->valeur = I2->valeur = I3->valeur = ancien;
    R2->valeur = R3->valeur;
    EXPECT_FALSE(sys.CalculValeursInconnues());
    EXPECT_EQ(sys.x[0]->valeur, E1->valeur / R1->valeur);
    EXPECT_EQ(I2->valeur, ancien);
    EXPECT_EQ(I3->valeur, ancien);
}

TEST_F(SystemeTest, Listings) {
    EXPECT_EQ(sys.TexteEquations(), "");
    EXPECT_EQ(sys.TexteResultats(), "Solution : \n");
    ASSERT_TRUE(sys.ConstructionMatrices());
    EXPECT_EQ(sys.TexteMatriceM(), "Inconnues\nMatrice du système\nCoefficients constants\n\n");
    EXPECT_EQ(sys.TexteMatriceMInverse(), "\nMatrice inverse du système\n");
    // R1·I1 - E = 0 and I1 + 2·I2 = 0.
    sys.NouvelleEquation(Eq(Opp(E(E1)), {{E(R1), I1}}));
    sys.NouvelleEquation(Eq(N(0), {{N(1), I1}, {N(2), I2}}));
    EXPECT_EQ(sys.TexteEquations(), "(-E+I1*R1) =  0 \n(I1+2*I2) =  0 \n");
    ASSERT_TRUE(sys.Resolution());
    // I2, absent from the first equation, was taken as the first unknown.
    EXPECT_EQ(sys.TexteMatriceM(),
              "Inconnuesx(1)=I2\tx(2)=I1\t\nMatrice du système\n"
              "m(1,1)=0\tm(2,1)=R1\t\nm(1,2)=2\tm(2,2)=1\t\n"
              "Coefficients constants\nb(1)=E\tb(2)=0\t\n");
    EXPECT_EQ(sys.TexteMatriceMInverse(),
              "\nMatrice inverse du système\nminv(1,1)=-0.5/R1\nminv(2,1)=0.5\n"
              "minv(1,2)=1/R1\nminv(2,2)=0\n");
    ASSERT_TRUE(sys.CalculValeursInconnues());
    // The coefficient stands apart from E, which would read as its exponent.
    EXPECT_EQ(sys.TexteResultats(),
              "Solution : \nI2 =-3\n-0.5 E \n-----------------------------\nR1 \n\n"
              "I1 =6\nE \n-----------------------------\nR1 \n\n");
}

TEST_F(SystemeTest, NodalEquationsOfAResistorLadder) {
    // A source E feeds 4 sections, each a series resistor Rk and a shunt Pk; the node
    // voltages Vk are the unknowns: (V(k-1) - Vk)/Rk - Vk/Pk + (V(k+1) - Vk)/R(k+1) = 0.
    constexpr int n = 4;
    std::vector<CLitteralPtr> Rs(n + 2), Ps(n + 2), Vs(n + 2);
    for (int k = 1; k <= n; ++k) {
        Rs[k] = Lit("R" + std::to_string(k), 40 + k, 10, 10.0 * k + 3);
        Ps[k] = Lit("P" + std::to_string(k), 50 + k, 10, 100.0 * k + 7);
        Vs[k] = Inconnue("V" + std::to_string(k), 60 + k);
    }
    auto inv = [](const CLitteralPtr& l) { return ExpInverse(E(l)); };
    for (int k = 1; k <= n; ++k) {
        PExpAlg diag = S(inv(Rs[k]), inv(Ps[k]));
        if (k < n) diag = S(std::move(diag), inv(Rs[k + 1]));
        std::vector<std::pair<PExpAlg, CLitteralPtr>> termes{{Opp(std::move(diag)), Vs[k]}};
        if (k > 1) termes.emplace_back(inv(Rs[k]), Vs[k - 1]);
        if (k < n) termes.emplace_back(inv(Rs[k + 1]), Vs[k + 1]);
        sys.NouvelleEquation(Eq(k == 1 ? ExpRapport(E(E1), E(Rs[1])) : N(0), std::move(termes)));
    }
    auto equations = Copies();
    ASSERT_TRUE(sys.Resolution());
    VerifierSolutionSymbolique(equations);
    VerifierSolutionNumerique(equations);
    // Every voltage over the ladder's common denominator, whose 34 terms are the
    // Fibonacci number F(2n + 1).
    for (int k = 1; k <= n; ++k) {
        const auto& f = Vs[k]->formuleFraction;
        ASSERT_TRUE(f && f->den);
        EXPECT_EQ(f->den->NombreTermes(), 34) << k;
        EXPECT_NEAR(Vs[k]->formule->ValeurNumerique(), Vs[k]->valeur, 1e-12 * std::fabs(Vs[k]->valeur));
    }
    // The ladder solved numerically from its far end.
    std::vector<double> z(n + 2);
    z[n] = Ps[n]->valeur;
    for (int k = n; k >= 2; --k)
        z[k - 1] = 1.0 / (1.0 / Ps[k - 1]->valeur + 1.0 / (Rs[k]->valeur + z[k]));
    double v = E1->valeur;
    for (int k = 1; k <= n; ++k) {
        v *= z[k] / (Rs[k]->valeur + z[k]);
        EXPECT_NEAR(Vs[k]->valeur, v, 1e-12 * std::fabs(v)) << k;
    }
}

TEST_F(SystemeTest, ChoiceOfUnknownsAndPivots) {
    // The unknown that fewer equations hold comes first: I1, whose coefficient in the
    // first equation is 0, so left out of the matrix, is exchanged with I2.
    sys.NouvelleEquation(Eq(N(-4), {{E(R1), I2}, {N(0), I1}}));
    sys.NouvelleEquation(Eq(N(-1), {{E(R2), I1}, {E(R3), I2}}));
    auto equations = Copies();
    ASSERT_TRUE(sys.Resolution());
    EXPECT_EQ(sys.x, (std::vector<CLitteralPtr>{I1, I2}));
    EXPECT_EQ(sys.numeroEquation, (std::vector<int32_t>{2, 1}));
    VerifierSolutionSymbolique(equations);
    VerifierSolutionNumerique(equations);
    sys.Reset();
    // Equal counts: no exchange of unknowns; the pivot of least complexity (a number
    // before a literal, a literal before an operation).
    sys.NouvelleEquation(Eq(N(-4), {{S(E(R1), E(R2)), I1}, {N(1), I2}, {N(3), I3}}));
    sys.NouvelleEquation(Eq(N(-1), {{E(R3), I1}, {N(1), I2}, {N(1), I3}}));
    sys.NouvelleEquation(Eq(N(-2), {{N(2), I1}, {N(1), I2}, {N(2), I3}}));
    equations = Copies();
    ASSERT_TRUE(sys.Resolution());
    EXPECT_EQ(sys.x, (std::vector<CLitteralPtr>{I1, I2, I3}));
    EXPECT_EQ(sys.numeroEquation[0], 3);
    VerifierSolutionSymbolique(equations);
    VerifierSolutionNumerique(equations);
}

TEST_F(SystemeTest, FormulasAreTheSumsOfTheInverseTimesTheRightHandSides) {
    // Each formula is the builders' sum over j of minv(j, i) × b(j) (the right-hand
    // sides that are present), and its fraction is the fraction of that formula, in
    // lowest terms.
    sys.NouvelleEquation(Eq(Opp(E(E1)), {{S(S(E(R1), E(R2)), P(N(2), Pw(E(R3), 2))), I1}, {Opp(E(R2)), I2}}));
    sys.NouvelleEquation(Eq(N(3), {{Opp(E(R2)), I1}, {S(E(R2), P(N(-3), E(R3))), I2}, {E(R1), I3}}));
    sys.NouvelleEquation(Eq(N(0), {{N(1), I1}, {N(1), I2}, {N(1), I3}}));
    ASSERT_TRUE(sys.Resolution());
    sys.CompleterMatriceInverse();  // minv is filled when it is read
    for (size_t i = 0; i < sys.x.size(); ++i) {
        std::vector<PExpAlg> termes;
        for (size_t j = 0; j < sys.x.size(); ++j)
            if (sys.minv[j][i] && !sys.b[j]->EstLeNombre(0))
                termes.push_back(ExpProduit(sys.minv[j][i]->Clone(), sys.b[j]->Clone()));
        PExpAlg attendu = ExpSigma(termes);
        const auto& u = sys.x[i];
        EXPECT_TRUE(u->formule->EstIdentiqueA(*attendu)) << u->formule->Texte(false) << " / " << attendu->Texte(false);
        PExpAlg difference = ExpDifference(u->formule->Clone(), u->formuleFraction->ExpressionAlgebrique());
        EXPECT_TRUE(difference->EstIdentiquementNulle()) << u->formuleFraction->Texte();
    }
}

TEST_F(SystemeTest, ThreeMeshChain) {
    // (R1+R2)·I1 - R2·I2 = E, -R2·I1 + (R2+R3)·I2 - R3·I3 = 0, -R3·I2 + (R3+R4)·I3 = 0:
    // with R1..R4 = 2, 3, 5, 7 and E = 11, I1 = 781/247 (the pivot -R3·... once gave
    // a denominator whose constant was lost in a sum of fractions, and 11/7).
    CLitteralPtr R4 = Lit("R4", 35, 10, 7);
    R1->valeur = 2;
    R2->valeur = 3;
    R3->valeur = 5;
    E1->valeur = 11;
    sys.NouvelleEquation(Eq(Opp(E(E1)), {{S(E(R1), E(R2)), I1}, {Opp(E(R2)), I2}}));
    sys.NouvelleEquation(Eq(N(0), {{Opp(E(R2)), I1}, {S(E(R2), E(R3)), I2}, {Opp(E(R3)), I3}}));
    sys.NouvelleEquation(Eq(N(0), {{Opp(E(R3)), I2}, {S(E(R3), E(R4)), I3}}));
    auto equations = Copies();
    ASSERT_TRUE(sys.Resolution());
    VerifierSolutionSymbolique(equations);
    VerifierSolutionNumerique(equations);
    EXPECT_NEAR(I1->valeur, 781.0 / 247.0, 1e-12);
    EXPECT_NEAR(I1->formule->ValeurNumerique(), 781.0 / 247.0, 1e-12);
}
