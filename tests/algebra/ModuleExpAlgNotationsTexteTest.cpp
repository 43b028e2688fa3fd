// Renaming a notation inside a formula text: whole names only, letter case ignored,
// numbers with their exponents and function names left alone, the rest of the text
// as typed; and what the reader reads of the rewritten text is what it read of the
// text before, token for token, with the renamed literal in place of the old one.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "LitterauxTestSupport.h"
#include "algebra/CExpAlg.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgAnalyseTexte.h"
#include "algebra/ModuleExpAlgNotationsTexte.h"
#include "core/ConstantesApp.h"

using namespace ModuleExpAlg;

namespace {

class NotationsTexte : public ::testing::Test {
protected:
    void SetUp() override {
        litteraux_test::InitialiserAlgebre();
        table = std::make_shared<CListeLitteraux>();
        double v = 2;
        for (const std::string& n : {std::string("E1"), std::string("E12"), std::string("R1"), std::string("R12"),
                                     std::string("a"), std::string("x"), ConstantesApp::gOmega + "1"}) {
            table->Ajouter(std::make_shared<CLitteral>(n, v, 0, 1), false);
            v += 1;
        }
    }

    struct Lecture {
        int32_t erreur = 0;
        std::vector<std::shared_ptr<CExpAlg>> jetons;
    };
    // The reader's tokens for the text over the table as it stands.
    Lecture Lire(const std::string& texte) {
        UtilisationCExpAlg utilisation(table, true);
        EXPECT_TRUE(utilisation.Acquise());
        listeSymboles.clear();
        errExp = 1;
        AnalyseLexicale(texte);
        Lecture l{errExp, listeSymboles};
        listeSymboles.clear();
        return l;
    }
    static std::string Difference(const Lecture& a, const Lecture& b) {
        if (a.erreur != b.erreur) return "error " + std::to_string(a.erreur) + " then " + std::to_string(b.erreur);
        if (a.jetons.size() != b.jetons.size()) return "token counts differ";
        for (size_t k = 0; k < a.jetons.size(); ++k) {
            const auto& x = *a.jetons[k];
            const auto& y = *b.jetons[k];
            if (x.nature != y.nature || x.operateur != y.operateur || x.nombre != y.nombre || x.litteral != y.litteral)
                return "token " + std::to_string(k + 1) + " differs";
        }
        return "";
    }
    // The rename of the text, checked against the reader: read before, the table
    // re-keyed, read after; the same tokens and the same outcome.
    std::string RenommerEtRelire(const std::string& texte, const std::string& ancienne, const std::string& nouvelle,
                                 std::string& resultat) {
        const Lecture avant = Lire(texte);
        resultat = gRenommerNotationDansTexte(texte, ancienne, nouvelle);
        const std::string cle = table->GetLitteral(ancienne)->Notation();
        table->ChangementCle(cle, nouvelle);
        const Lecture apres = Lire(resultat);
        table->ChangementCle(nouvelle, cle);
        return Difference(avant, apres);
    }

    std::shared_ptr<CListeLitteraux> table;
};

} // namespace

TEST_F(NotationsTexte, WholeNamesAreRewrittenAndEverythingElseStaysAsTyped) {
    struct Cas {
        const char* texte;
        const char* ancienne;
        const char* nouvelle;
        const char* attendu;
    };
    const Cas cas[] = {
        {"2e-3*E1", "E1", "X9", "2e-3*X9"},
        {"E1+E12", "E1", "X9", "X9+E12"},
        {"E12*E1/E1", "E1", "X9", "E12*X9/X9"},
        {"e1 + E1", "E1", "X9", "X9 + X9"},          // notations compare without letter case
        {"2e1*E1", "E1", "X9", "2e1*X9"},            // the exponent of a number is no name
        {"2E1+1e1", "E1", "X9", "2E1+1e1"},
        {"2.5E+1E1", "E1", "X9", "2.5E+1X9"},       // the number ends with its exponent's digits
        {"1,5e-2 E1", "E1", "X9", "1,5e-2 X9"},
        {"3E1", "E1", "X9", "3E1"},
        {"3 E1", "E1", "X9", "3 X9"},
        {"2R1", "R1", "X9", "2X9"},
        {"2R1", "R1", "E5", "2 E5"},                // "2E5" would be a number
        {"2.5R1", "R1", "e5", "2.5 e5"},
        {"2e1R1", "R1", "E5", "2e1E5"},              // after an exponent an e is no longer the number's
        {"(R1)R1", "R1", "E5", "(E5)E5"},
        {"sqrt(E1)+ln(E1)^2", "E1", "X9", "sqrt(X9)+ln(X9)^2"},
        {"exp(E1)", "exp", "X9", "exp(E1)"},         // a function name is no notation
        {"sin E1", "E1", "cos1", "sin cos1"},
        {"R12-R1*R1R1", "R1", "X", "R12-X*R1R1"},
        {"((E1))", "E1", "Q", "((Q))"},
        {"E1^2", "E1", "X9", "X9^2"},
        {"  E1  ", "E1", "X9", "  X9  "},
        {"", "E1", "X9", ""},
        {"a+x", "E1", "X9", "a+x"},
        {"2.E1", "E1", "X9", "2.X9"},                // badly written: still the whole name
        {"1e-3.E1", "E1", "X9", "1e-3.X9"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.texte) + " : " + c.ancienne + " -> " + c.nouvelle);
        EXPECT_EQ(gRenommerNotationDansTexte(c.texte, c.ancienne, c.nouvelle), c.attendu);
    }
    // A Greek first letter is a letter of a name.
    const std::string omega = ConstantesApp::gOmega + "1";
    EXPECT_EQ(gRenommerNotationDansTexte("2*" + omega + "+" + omega + "2", omega, "W"), "2*W+" + omega + "2");
}

TEST_F(NotationsTexte, TheNamesOfATextAreThoseTheReaderReads) {
    EXPECT_EQ(gNotationsDuTexte("2e1*E1+sqrt(R12)-3E12 x"), (std::vector<std::string>{"E1", "R12", "x"}));
    EXPECT_TRUE(gTexteNommeLaNotation("2*e1", "E1"));
    EXPECT_FALSE(gTexteNommeLaNotation("2e1", "E1"));
    EXPECT_FALSE(gTexteNommeLaNotation("E12", "E1"));
    EXPECT_FALSE(gTexteNommeLaNotation("ln(x)", "ln"));
}

TEST_F(NotationsTexte, TheReaderReadsTheRenamedTextAsItReadTheTextBefore) {
    struct Cas {
        const char* texte;
        const char* ancienne;
        const char* nouvelle;
    };
    const Cas cas[] = {{"2e-3*E1", "E1", "X9"}, {"2R1+R12", "R1", "E5"}, {"2.5R1", "R1", "e5"},
                       {"3,25R1^2", "R1", "E"},  {"E1E12", "E12", "E3"}, {"(2)(E1)2", "E1", "e7"},
                       {"sqrt(2E1 E1)", "E1", "Ex"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        std::string r;
        EXPECT_EQ(RenommerEtRelire(c.texte, c.ancienne, c.nouvelle, r), "") << r;
    }
}

TEST_F(NotationsTexte, SeededTextsReadTheSameAfterAnyRename) {
    // Pieces typed side by side, with or without a blank: names, numbers with and
    // without exponents, functions, brackets and operators.
    const std::vector<std::string> pieces = {"E1", "e1", "E12", "R1", "r1", "R12", "a", "x", "2", "3.5", "2e1",
                                             "1E-2", "4,5e+3", "0", "sqrt", "ln", "exp", "abs", "(", ")",
                                             "+", "-", "*", "/", "^", " "};
    const std::vector<std::string> anciennes = {"E1", "E12", "R1", "a", "x"};
    const std::vector<std::string> nouvelles = {"X9", "E5", "e", "Ex1", "R", "b2", "E12x"};
    std::mt19937 aleas(20261228);
    int renommes = 0;
    for (int essai = 0; essai < 1500; ++essai) {
        std::string texte;
        const int n = 1 + static_cast<int>(aleas() % 12);
        for (int k = 0; k < n; ++k) texte += pieces[aleas() % pieces.size()];
        const std::string& ancienne = anciennes[aleas() % anciennes.size()];
        const std::string& nouvelle = nouvelles[aleas() % nouvelles.size()];
        if (table->Contient(nouvelle)) continue;
        SCOPED_TRACE(texte + " : " + ancienne + " -> " + nouvelle);
        std::string r;
        ASSERT_EQ(RenommerEtRelire(texte, ancienne, nouvelle, r), "") << r;
        if (r != texte) ++renommes;
        EXPECT_EQ(r != texte, gTexteNommeLaNotation(texte, ancienne)) << r;
        EXPECT_FALSE(gTexteNommeLaNotation(r, ancienne)) << r;
    }
    EXPECT_GT(renommes, 100);
}
