// Formula text lexer and parser: trees built from texts, error codes and ranges.
#include <cmath>
#include <functional>
#include <random>
#include <gtest/gtest.h>

#include "LitterauxTestSupport.h"
#include "algebra/CExpAlg.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlgAnalyseTexte.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "platform/Thread.h"

using namespace ModuleExpAlg;

class ModuleExpAlgAnalyseTexte : public ::testing::Test {
protected:
    void SetUp() override {
        litteraux_test::InitialiserAlgebre();
        table = std::make_shared<CListeLitteraux>();
        for (const char* n : {"a", "b", "x", "R", "R1", "E1", "omega"})
            table->Ajouter(std::make_shared<CLitteral>(n, 2.0, 0, 1), false);
        ASSERT_TRUE(DebutUtilisationCExpAlg(table, true));
    }
    PExpAlg L(const std::string& n) { return ExpLitteral(table->GetLitteral(n)); }
    PExpAlg N(double v) { return ExpNombre(v); }
    PExpAlg F(int32_t code, PExpAlg argument) {
        PExpAlg f = NouveauNoeud(NatureExpAlg::kOperation, code);
        f->operande.push_back(std::move(argument));
        return f;
    }
    std::shared_ptr<CListeLitteraux> table;
};

TEST_F(ModuleExpAlgAnalyseTexte, TextsGiveCanonicalTrees) {
    struct Cas {
        std::string texte;
        std::function<PExpAlg()> attendu;
    };
    const Cas cas[] = {
        {"2^3", [&] { return N(8); }},
        {"1/2R", [&] { return ExpProduit(N(0.5), L("R")); }},
        {"-a^2", [&] { return ExpOpposee(ExpPuissance(L("a"), N(2))); }},
        {"-2^2", [&] { return N(-4); }},
        {"a^2^3", [&] { return ExpPuissance(L("a"), N(6)); }},
        {"a^(1+1)", [&] { return ExpPuissance(L("a"), N(2)); }},
        {"a^0", [&] { return N(1); }},
        {"cos x", [&] { return F(OperateurExpAlg::kCos, L("x")); }},
        {"cos x^2", [&] { return ExpPuissance(F(OperateurExpAlg::kCos, L("x")), N(2)); }},
        {"cos(0)", [&] { return F(OperateurExpAlg::kCos, N(0)); }},
        {"2cos(x)", [&] { return ExpProduit(N(2), F(OperateurExpAlg::kCos, L("x"))); }},
        {"SIN(x)+Sqrt R", [&] {
             return ExpSomme(F(OperateurExpAlg::kSin, L("x")), F(OperateurExpAlg::kRacine, L("R")));
         }},
        {"ln R", [&] { return F(OperateurExpAlg::kLn, L("R")); }},
        {"a b", [&] { return ExpProduit(L("a"), L("b")); }},
        {"a(b)", [&] { return ExpProduit(L("a"), L("b")); }},
        {"2a", [&] { return ExpProduit(N(2), L("a")); }},
        {"(a)(b)", [&] { return ExpProduit(L("a"), L("b")); }},
        {"2 3", [&] { return N(6); }},
        {"2E1", [&] { return N(20); }},
        {"2 E1", [&] { return ExpProduit(N(2), L("E1")); }},
        {"3,5+1", [&] { return N(4.5); }},
        {"1e-400", [&] { return N(0); }},
        {"A - B", [&] { return ExpDifference(L("a"), L("b")); }},
        {"(a+b)/R1", [&] { return ExpRapport(ExpSomme(L("a"), L("b")), L("R1")); }},
        {"-(a-b)", [&] { return ExpDifference(L("b"), L("a")); }},
        {"a\rb+", [&] { return L("a"); }},
        {" ( ( omega ) ) ", [&] { return L("omega"); }},
        {"a^1000/a^1000", [&] { return N(1); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        PExpAlg arbre = ExpTexte(c.texte);
        EXPECT_EQ(errExp, 1);
        EXPECT_TRUE(listeSymboles.empty());
        ASSERT_TRUE(arbre);
        PExpAlg attendu = c.attendu();
        EXPECT_TRUE(arbre->EstIdentiqueA(*attendu)) << arbre->Texte(false) << " / " << attendu->Texte(false);
    }
}

TEST_F(ModuleExpAlgAnalyseTexte, LiteralLeavesAreTheTablesLiterals) {
    PExpAlg arbre = ExpTexte("r1");
    ASSERT_TRUE(arbre);
    EXPECT_EQ(arbre->litteral, table->GetLitteral("R1"));
}

TEST_F(ModuleExpAlgAnalyseTexte, ErrorsAndTheirRanges) {
    const std::string pi = ConstantesApp::gCaracterePi;
    struct Cas {
        std::string texte;
        int code, debut, fin;
    };
    const Cas cas[] = {
        {"", 13, 0, 0},
        {"a=b", 14, 2, 2},
        {")a", 15, 1, 1},
        {"a)", 15, 2, 2},
        {"((a)", 16, 1, 4},
        {"a+Rx", 4, 3, 4},
        {"R1R2", 4, 1, 4},
        {"opp", 4, 1, 3},
        // j is an ordinary notation: this table (a DC circuit's) has none.
        {"2j", 4, 2, 2},
        {"3.", 18, 1, 3},
        {"3.5.1", 18, 1, 4},
        {"1e", 18, 1, 3},
        {"1e+", 18, 1, 4},
        {"2+1e+x", 18, 3, 6},
        {".5", 14, 1, 1},
        {"1e400", 17, 1, 5},
        {"2*" + pi, 14, 3, 3},
        {"\u221A4", 14, 1, 1},
        {"2\u00D73", 14, 2, 2},
        {"a\tb", 14, 2, 2},
        {"a\nb", 14, 2, 2},
        {"1/0", 7, 0, 0},
        {"1/(2-2)", 7, 0, 0},
        {"a*-b", 23, 0, 0},
        {"a-*b", 23, 0, 0},
        {"a^-2", 8, 0, 0},
        {"a^(-2)", 8, 0, 0},
        {"a^(1/2)", 8, 0, 0},
        {"a^b", 8, 0, 0},
        {"cos cos x", 20, 0, 0},
        {"cos+x", 20, 0, 0},
        {"a+cos", 19, 0, 0},
        {"cos", 2, 0, 0},
        {"sqrt(-4)", 11, 0, 0},
        {"ln(0)", 12, 0, 0},
        {"ln(2-2)", 12, 0, 0},
        {"()", 21, 0, 0},
        {"cos()", 21, 0, 0},
        {"   ", 21, 0, 0},
        {"+", 2, 0, 0},
        {"-", 2, 0, 0},
        {"a+", 22, 0, 0},
        {"+a", 22, 0, 0},
        {"^a", 22, 0, 0},
        // Exponents beyond what a formula may write are refused, not built.
        {"a^1001", 8, 0, 0},
        {"a^1e10", 8, 0, 0},
        {"a^4294967297", 8, 0, 0},
        // A power of a sum whose expansion would freeze the program is refused too.
        {"(a+b+x)^1000", 8, 0, 0},
        {"(a+b+x+R)^100", 8, 0, 0},
        {"((a+b)^30)^30", 8, 0, 0},
        // Numbers that fold to an infinity are refused as too large.
        {"1e308*10", 17, 0, 0},
        {"10^400", 17, 0, 0},
        {"1e308+1e308", 17, 0, 0},
        {"1/1e-320/1e-10", 17, 0, 0},
        // ... also when the infinite number stays inside a sum or product, or is
        // folded away by a later inverse.
        {"(x+1e308)+(x+1e308)", 17, 0, 0},
        {"(1e308*x)*(10*x)", 17, 0, 0},
        {"1/((1e308*x)*(10*x))", 17, 0, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        indexErreur1 = indexErreur2 = -1;
        EXPECT_EQ(ExpTexte(c.texte), nullptr);
        EXPECT_EQ(errExp, c.code);
        EXPECT_EQ(indexErreur1, c.debut);
        EXPECT_EQ(indexErreur2, c.fin);
        EXPECT_TRUE(listeSymboles.empty());
    }
    // A failed parse leaves nothing behind for the next one.
    EXPECT_TRUE(ExpTexte("a+b"));
    EXPECT_EQ(errExp, 1);
    // A power of a sum of reasonable size is still expanded.
    auto puissance = ExpTexte("(a+b)^100");
    ASSERT_TRUE(puissance);
    EXPECT_EQ(puissance->NombreOperandes(), 101);
}

// A notation spelled like a function name cannot be named in a formula: the
// function wins, whatever the case of either.
TEST_F(ModuleExpAlgAnalyseTexte, FunctionNameWinsOverANotation) {
    FinUtilisationCExpAlg();
    auto exp = std::make_shared<CLitteral>("Exp", 2.0, 0, 1);
    table->Ajouter(exp, false);
    ASSERT_TRUE(DebutUtilisationCExpAlg(table, true));
    EXPECT_EQ(ExpTexte("exp"), nullptr);
    EXPECT_EQ(errExp, 2);
    PExpAlg arbre = ExpTexte("EXP(a)");
    ASSERT_TRUE(arbre);
    EXPECT_TRUE(arbre->EstIdentiqueA(*F(OperateurExpAlg::kExp, L("a"))));
    EXPECT_FALSE(arbre->ContientLeLitteral(exp));
}

TEST_F(ModuleExpAlgAnalyseTexte, DiagnosticQuotesTheUndefinedNotation) {
    const std::string texte = "R1+" + ConstantesApp::gOmega + "2*x";
    EXPECT_EQ(ExpTexte(texte), nullptr);
    EXPECT_EQ(DiagnosticErreurExpressionAlgebrique(texte),
              ConstantesApp::gOmega + "2 Notation non defined in the circuit");
    EXPECT_EQ(ExpTexte("3.5.1"), nullptr);
    EXPECT_EQ(DiagnosticErreurExpressionAlgebrique("3.5.1"), "Incorrect number");
}

TEST_F(ModuleExpAlgAnalyseTexte, LexerTokens) {
    AnalyseLexicale("2cos(x) a");
    ASSERT_EQ(errExp, 1);
    std::vector<int32_t> natures;
    for (const auto& j : listeSymboles) natures.push_back(j->nature);
    EXPECT_EQ(natures, (std::vector<int32_t>{1, 6, 7, 4, 2, 5, 6, 2}));
    EXPECT_EQ(listeSymboles[1]->operateur, OperateurExpAlg::kProduit);
    EXPECT_EQ(listeSymboles[2]->operateur, OperateurExpAlg::kCos);
    listeSymboles.clear();

    int32_t code = 0;
    EXPECT_TRUE(EstUneOperation("^", code));
    EXPECT_EQ(code, 5);
    code = 99;
    EXPECT_FALSE(EstUneOperation("=", code));
    EXPECT_EQ(code, 99);
    EXPECT_TRUE(EstUneFonction("ATN", code));
    EXPECT_EQ(code, 9);
    EXPECT_FALSE(EstUneFonction("inv", code));
    EXPECT_TRUE(EstUneLettre(ConstantesApp::gOmega));
    EXPECT_TRUE(EstUneLettre(ConstantesApp::gBeta));
    EXPECT_TRUE(EstUneLettre("Q"));
    EXPECT_FALSE(EstUneLettre("1"));
    EXPECT_FALSE(EstUneLettre("_"));
    EXPECT_TRUE(EstUnChiffre("7"));
    EXPECT_FALSE(EstUnChiffre("a"));
}

namespace {

// The work ExpTexte does on the text, counted in the engine's looks at the user's stop
// (one every few polls of its inner loops), the same on any machine; the tree into
// `arbre`.
long Travail(const std::string& texte, PExpAlg& arbre) {
    long regards = 0;
    platform::SetUserCancelledHook([&regards] {
        ++regards;
        return false;
    });
    {
        platform::ZoneArretable zone;
        arbre = ExpTexte(texte);
    }
    platform::SetUserCancelledHook(nullptr);
    return regards;
}

// A random formula of powers, products, quotients and sums of the fixture's literals.
std::string FormuleAleatoire(std::mt19937& alea, int profondeur) {
    static const char* const feuilles[] = {"a", "b", "x", "R", "R1", "E1", "2", "79", "0.5"};
    const int choix = profondeur > 0 ? static_cast<int>(alea() % 6) : 0;
    switch (choix) {
    case 0: return feuilles[alea() % 9];
    case 1: {
        std::string s = "(" + FormuleAleatoire(alea, profondeur - 1);
        const int n = 2 + static_cast<int>(alea() % 4);
        for (int k = 1; k < n; ++k) s += (alea() % 2 ? "+" : "-") + FormuleAleatoire(alea, profondeur - 1);
        return s + ")";
    }
    case 2:
        return "(" + FormuleAleatoire(alea, profondeur - 1) + ")^" + std::to_string(alea() % (alea() % 2 ? 8 : 60));
    case 3: return FormuleAleatoire(alea, profondeur - 1) + " " + FormuleAleatoire(alea, profondeur - 1);
    case 4: return FormuleAleatoire(alea, profondeur - 1) + "/(" + FormuleAleatoire(alea, profondeur - 1) + ")";
    default:
        return "(" + FormuleAleatoire(alea, profondeur - 1) + "+" + FormuleAleatoire(alea, profondeur - 1) + ")^" +
               std::to_string(2 + alea() % 12);
    }
}

// Far above the work of any formula built here (at most about a hundred looks), far
// below that of the refused formulas had they been expanded (it took seconds).
constexpr long kTravailMax = 2000;

} // namespace

// Formulas whose expansion would freeze the window or fill the memory are priced as a
// whole, every power and product of their text, and refused at once with error 8.
TEST_F(ModuleExpAlgAnalyseTexte, CostlyFormulasAreRefusedAtOnce) {
    const char* const textes[] = {
        "0a(-04A-79-b)^59",
        "(a+b+x)^59",
        "(a+b+x)^20(a+b+x)^20",
        "(a+b+x+R)^10 (R1+E1+omega)^10",
        "((a+b+x)^4+R)^5",
        "(((a+b)^3+x)^3+R)^3",
        "(a/R+R1-R1^2/(b+x+E1))^19",
        "(((2-R1+b+R1+R)/((x-b+a)))^19+x)",
        "((a+b+x+R)^6+(R1+E1)^5)^3*(omega+a+b)^9/((x+R1)^4+(a-b)^3)^2+E1^7",
        "(a+b)^1000",
    };
    for (const char* texte : textes) {
        SCOPED_TRACE(texte);
        PExpAlg arbre;
        const long travail = Travail(texte, arbre);
        EXPECT_EQ(errExp, 8);
        EXPECT_FALSE(arbre);
        EXPECT_TRUE(listeSymboles.empty());
        EXPECT_LT(travail, kTravailMax);
    }
    // The parser is ready for the next formula.
    EXPECT_TRUE(ExpTexte("a+b"));
    EXPECT_EQ(errExp, 1);
}

// Ordinary formulas, and large but cheap powers, are still built, with their values.
TEST_F(ModuleExpAlgAnalyseTexte, AffordableFormulasAreBuilt) {
    const double a = 0.3, b = 0.7, x = 1.1, R = 2.5, R1 = 0.4;
    table->GetLitteral("a")->valeur = a;
    table->GetLitteral("b")->valeur = b;
    table->GetLitteral("x")->valeur = x;
    table->GetLitteral("R")->valeur = R;
    table->GetLitteral("R1")->valeur = R1;
    struct Cas {
        const char* texte;
        double valeur;
        int termes;  // of the top sum; 0: not checked
    };
    const Cas cas[] = {
        {"(a+b)^100", 1, 101},
        {"(a+b+x+R)^6", std::pow(a + b + x + R, 6), 84},
        {"(a+b)^20 (R+x)^20", std::pow(a + b, 20) * std::pow(R + x, 20), 441},
        {"((a+b)/(R+x))^10", std::pow((a + b) / (R + x), 10), 11},
        {"(R1+R)^2/(R+a)^3+x^1000", std::pow(R1 + R, 2) / std::pow(R + a, 3) + std::pow(x, 1000), 0},
        {"R1 R/(R1+R)+(a-b)^3", R1 * R / (R1 + R) + std::pow(a - b, 3), 0},
        {"sqrt(a^2+b^2) + cos(x)^2", std::sqrt(a * a + b * b) + std::pow(std::cos(x), 2), 0},
        {"a^1000/a^999", a, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        PExpAlg arbre;
        const long travail = Travail(c.texte, arbre);
        ASSERT_EQ(errExp, 1);
        ASSERT_TRUE(arbre);
        EXPECT_LT(travail, kTravailMax);
        errExp = 1;
        EXPECT_NEAR(arbre->ValeurNumerique(), c.valeur, 1e-9 * std::max(1.0, std::fabs(c.valeur)));
        if (c.termes) {
            ASSERT_TRUE(arbre->EstOperation(OperateurExpAlg::kSomme));
            EXPECT_EQ(arbre->NombreOperandes(), c.termes);
        }
    }
}

// Seeded random formulas of powers, products and quotients of sums: each is built or
// refused within the work bound, whatever its shape.
TEST_F(ModuleExpAlgAnalyseTexte, NoRandomFormulaFreezes) {
    std::mt19937 alea(13);
    int construites = 0, refusees = 0;
    for (int k = 0; k < 400; ++k) {
        const std::string texte = FormuleAleatoire(alea, 4);
        SCOPED_TRACE(texte);
        PExpAlg arbre;
        const long travail = Travail(texte, arbre);
        EXPECT_LT(travail, kTravailMax);
        if (errExp == 8) ++refusees;
        if (arbre) ++construites;
    }
    // Both outcomes are met.
    EXPECT_GT(construites, 100);
    EXPECT_GT(refusees, 20);
}
