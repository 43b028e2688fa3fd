// The algebra engine's recursion budget: nested steps are counted per thread and cut
// short by CDepassementPile; a formula nested a hundred fractions deep works on the
// resolution thread's stack, and one nested far deeper is refused there, or cut short,
// without running out of stack.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "ExpAlgTestSupport.h"
#include "algebra/CDepassementPile.h"
#include "algebra/ModuleExpAlgAnalyseTexte.h"
#include "platform/Thread.h"

using namespace expalg_test;

namespace {

// The stack of the resolution thread.
constexpr std::size_t kPileResolution = 0xE2000;

// n + 1 nested steps; the count seen at the deepest.
int Descendre(int n) {
    CDepassementPile::Garde garde;
    return n == 0 ? CDepassementPile::Profondeur() : Descendre(n - 1) + 0;
}

// Runs f on a thread with the resolution thread's stack and waits for it; an exception
// of f is thrown again here.
void SurPileResolution(std::function<void()> f) {
    platform::Thread t;
    t.StackSize = kPileResolution;
    ASSERT_TRUE(t.Run(std::move(f)));
    t.Join();
}

// "1/(1+1/(1+ ... x))" with n fraction bars, and its value by the recurrence.
std::string FractionContinue(int n) {
    std::string t;
    for (int k = 0; k < n; ++k) t += "1/(1+";
    t += "x";
    t.append(static_cast<size_t>(n), ')');
    return t;
}
double ValeurFractionContinue(int n, double x) {
    double v = x;
    for (int k = 0; k < n; ++k) v = 1 / (1 + v);
    return v;
}

} // namespace

class DepassementPile : public ExpAlgTest {};

TEST(CDepassementPile, StepsAreCountedPerThreadAndCutAtTheBudget) {
    const int max = CDepassementPile::kProfondeurMax;
    EXPECT_EQ(CDepassementPile::Profondeur(), 0);
    EXPECT_EQ(Descendre(max - 1), max);
    EXPECT_EQ(CDepassementPile::Profondeur(), 0);
    EXPECT_THROW(Descendre(max), CDepassementPile);
    EXPECT_EQ(CDepassementPile::Profondeur(), 0);
    // Another thread starts from nothing while this one holds steps.
    CDepassementPile::Garde garde;
    int autre = -1;
    SurPileResolution([&] { autre = Descendre(9); });
    EXPECT_EQ(autre, 10);
    EXPECT_EQ(CDepassementPile::Profondeur(), 1);
}

// The stack check stands behind the count: a thread whose stack cannot hold the whole
// budget of large frames is cut short too, well before its stack runs out.
TEST(CDepassementPile, SmallStackIsCutBeforeItRunsOut) {
    std::function<int(int)> lourd = [&](int n) {
        CDepassementPile::Garde garde;
        volatile char cadre[2048];
        cadre[0] = static_cast<char>(n);
        return n == 0 ? cadre[0] : lourd(n - 1) + cadre[0];
    };
    bool coupe = false;
    platform::Thread t;
    t.StackSize = 256 * 1024;
    ASSERT_TRUE(t.Run([&] {
        try {
            lourd(CDepassementPile::kProfondeurMax - 1);
        } catch (const CDepassementPile&) {
            coupe = CDepassementPile::Profondeur() == 0;
        }
    }));
    t.Join();
    EXPECT_TRUE(coupe);
}

TEST_F(DepassementPile, FormulaNestedAHundredFractionsDeepWorks) {
    for (int n : {1, 20, 100}) {
        SCOPED_TRACE(n);
        SurPileResolution([&] {
            errExp = 1;
            PExpAlg f = ExpTexte(FractionContinue(n));
            ASSERT_TRUE(f);
            errExp = 1;
            EXPECT_NEAR(f->ValeurNumerique(), ValeurFractionContinue(n, 2.0), 1e-12);
            EXPECT_EQ(errExp, 1);
            PExpAlg copie = f->Clone();
            EXPECT_TRUE(copie->EstIdentiqueA(*f));
            EXPECT_EQ(copie->Comparaison(*f), 0);
            EXPECT_FALSE(f->Texte(false).empty());
            EXPECT_TRUE(f->ContientUnInverse());
        });
    }
}

TEST_F(DepassementPile, FormulaNestedTooDeepIsRefusedWithoutCrash) {
    for (int n : {kHauteurFormuleMax, 100000}) {
        SCOPED_TRACE(n);
        SurPileResolution([&] {
            errExp = 1;
            EXPECT_EQ(ExpTexte(FractionContinue(n)), nullptr);
            EXPECT_EQ(errExp, 8);
            EXPECT_EQ(CDepassementPile::Profondeur(), 0);
        });
    }
}

// A tree far deeper than the budget, made node by node: every walk is cut short by
// CDepassementPile, and the tree is freed without running out of stack.
TEST_F(DepassementPile, DeepTreeWalksAreCutAndItIsFreed) {
    SurPileResolution([&] {
        PExpAlg arbre = V("x");
        for (int k = 0; k < 100000; ++k) {
            PExpAlg n = NouveauNoeud(NatureExpAlg::kOperation, OperateurExpAlg::kSin);
            n->operande.push_back(std::move(arbre));
            arbre = std::move(n);
        }
        EXPECT_THROW(arbre->Clone(), CDepassementPile);
        EXPECT_THROW(arbre->ValeurNumerique(), CDepassementPile);
        EXPECT_THROW(arbre->Texte(false), CDepassementPile);
        EXPECT_THROW(arbre->EstIdentiqueA(*arbre), CDepassementPile);
        EXPECT_THROW(arbre->ContientLeLitteral(Lit("x")), CDepassementPile);
        EXPECT_EQ(CDepassementPile::Profondeur(), 0);
        arbre.reset();
    });
}
