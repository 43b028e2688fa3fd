// The linear texts of forms and fractions read back, through the formula-text reader,
// as the values they stand for: a coefficient never runs into a notation that begins
// with e or E, which the reader would take for the coefficient's exponent (2e1 is 20).
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "FormesTestSupport.h"
#include "algebra/CFractionFP.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/ModuleExpAlgAnalyseTexte.h"

using namespace formes_test;
using namespace ModuleExpAlg;

namespace {

class TextesRelus : public FormesTest {
protected:
    void SetUp() override {
        FormesTest::SetUp();
        int32_t id = 1;
        for (const char* n : {"e1", "E2", "eR", "e", "Ex1", "R1", "x2"}) {
            litteraux.push_back(Lit(n, id++));
            table->Ajouter(litteraux.back(), false);
        }
        ASSERT_TRUE(DebutUtilisationCExpAlg(table, true));
    }
    void TearDown() override { FinUtilisationCExpAlg(); }

    // The value of a text as the reader reads it with the table's literals; NaN when it
    // does not read.
    double Relu(const std::string& texte) {
        errExp = 1;
        PExpAlg arbre = ExpTexte(texte);
        if (errExp != 1 || !arbre) return std::nan("");
        return arbre->ValeurNumerique();
    }
    static bool Proche(double lu, double attendu) {
        return std::isfinite(lu) && std::fabs(lu - attendu) <= 1e-9 * std::max(1.0, std::fabs(attendu));
    }

    std::shared_ptr<CListeLitteraux> table = std::make_shared<CListeLitteraux>(0);
    std::vector<CLitteralPtr> litteraux;
};

// A random tree and its value, computed alongside it from the literals' values.
struct ArbreEtValeur {
    PExpAlg arbre;
    double valeur;
};

ArbreEtValeur Aleatoire(std::mt19937& alea, const std::vector<CLitteralPtr>& ls, int profondeur) {
    auto tirage = [&alea](int n) { return std::uniform_int_distribution<int>(0, n - 1)(alea); };
    if (profondeur == 0 || tirage(4) == 0) {
        if (tirage(3) == 0) {
            static const double nombres[] = {2, 3, 7, 0.5, 2.5, 12, 0.125};
            const double v = nombres[tirage(7)];
            return {N(v), v};
        }
        const CLitteralPtr& l = ls[static_cast<size_t>(tirage(static_cast<int>(ls.size())))];
        return {E(l), l->valeur};
    }
    ArbreEtValeur p = Aleatoire(alea, ls, profondeur - 1);
    switch (tirage(5)) {
    case 0: {
        ArbreEtValeur q = Aleatoire(alea, ls, profondeur - 1);
        return {S(std::move(p.arbre), std::move(q.arbre)), p.valeur + q.valeur};
    }
    case 1: {
        ArbreEtValeur q = Aleatoire(alea, ls, profondeur - 1);
        return {Dif(std::move(p.arbre), std::move(q.arbre)), p.valeur - q.valeur};
    }
    case 2: {
        ArbreEtValeur q = Aleatoire(alea, ls, profondeur - 1);
        return {P(std::move(p.arbre), std::move(q.arbre)), p.valeur * q.valeur};
    }
    case 3: {
        // Over a literal plus a positive number: never zero, the literals being positive.
        const CLitteralPtr& l = ls[static_cast<size_t>(tirage(static_cast<int>(ls.size())))];
        const double k = 1 + tirage(3);
        return {P(std::move(p.arbre), ExpInverse(S(E(l), N(k)))), p.valeur / (l->valeur + k)};
    }
    default: return {Pw(std::move(p.arbre), 2), p.valeur * p.valeur};
    }
}

} // namespace

// The coefficient before a notation that begins with e or E, or before a first factor
// raised to a power, stands apart from it; every other text is written as before.
TEST_F(TextesRelus, ACoefficientStandsApartFromANotationBeginningWithE) {
    const auto& e1 = litteraux[0];
    const auto& E2 = litteraux[1];
    const auto& eR = litteraux[2];
    const auto& e = litteraux[3];
    const auto& R1 = litteraux[5];
    struct Cas {
        PFormePolynomiale forme;
        const char* texte;
    };
    const Cas cas[] = {
        {Forme({e1}, {{2, {1}}}), "2 e1 "},
        {Forme({e1}, {{-2, {2}}}), "-2 e1^2 "},
        {Forme({E2}, {{0.5, {1}}}), "0.5 E2 "},
        {Forme({eR}, {{12, {1}}}), "12 eR "},
        {Forme({e}, {{-3, {1}}}), "-3 e "},
        {Forme({}, {{2.5, {}}}, {{R1, 1}, {e1, 1}}), "2.5 e1 R1 "},
        // Apart from a first factor raised to a power, which the typesetter would take
        // with the coefficient as the power's base.
        {Forme({R1}, {{2, {2}}}), "2 R1^2 "},
        {Forme({R1}, {{-0.5, {3}}}, {{e1, 1}}), "-0.5 R1^3 e1 "},
        // Unchanged: a notation of another letter, a coefficient of 1, terms of a sum.
        {Forme({R1}, {{2, {1}}}), "2R1 "},
        {Forme({e1}, {{1, {1}}}), "e1 "},
        {Forme({e1}, {{-1, {1}}}), "-e1 "},
        {Forme({e1, R1}, {{2, {1, 0}}, {3, {0, 1}}}), "2 e1 + 3 R1"},
        {Forme({R1}, {{3, {1}}, {1, {0}}}, {{e1, 1}}), "e1 (3 R1 + 1)"},
    };
    for (const Cas& c : cas) {
        const std::string t = c.forme->Texte();
        EXPECT_EQ(t, c.texte);
        EXPECT_TRUE(Proche(Relu(t), c.forme->ValeurNumerique())) << t << " reads " << Relu(t);
    }
}

// Seeded random formulas over notations that begin with e or E: the text of their
// fraction, and of its numerator squared, read back as their values.
TEST_F(TextesRelus, FractionTextsReadBackAsTheirValues) {
    std::mt19937 alea(6011);
    std::uniform_real_distribution<double> valeur(0.5, 4.0);
    int lus = 0;
    for (int essai = 0; essai < 400; ++essai) {
        for (const auto& l : litteraux) l->valeur = std::round(valeur(alea) * 8) / 8;
        ArbreEtValeur av = Aleatoire(alea, litteraux, 3);
        SCOPED_TRACE(av.arbre->Texte(false));
        CFractionFP f(*av.arbre);
        ASSERT_EQ(errExp, 1);
        if (!f.num) continue;
        const std::string t = f.Texte();
        EXPECT_TRUE(Proche(Relu(t), av.valeur)) << t << " reads " << Relu(t) << " for " << av.valeur;
        if (!f.num->EstUneFPIdentiquementNulle()) {
            const std::string carre = f.num->TexteDuCarre();
            const double n = f.num->ValeurNumerique();
            EXPECT_TRUE(Proche(Relu(carre), n * n)) << carre << " reads " << Relu(carre);
        }
        ++lus;
    }
    EXPECT_GT(lus, 300);
}
