// The texts of forms, fractions and trees under a bound of their sums: on seeded random
// forms (zero coefficients among their terms, factored parts, single terms, numbers),
// every text is the whole one while each sum has at most as many nonzero terms as the
// bound allows, and is given up, unwritten, as soon as one has more; a form's kept text
// is neither served past the bound nor kept when given up; bounds nest and come back
// when a text is given up; and the bound of a line's width is the one its signs give.
#include <random>

#include "FormesTestSupport.h"
#include "algebra/CExpAlg.h"
#include "algebra/CFractionFP.h"
#include "algebra/ModuleTextesBornes.h"

using namespace formes_test;
using ModuleTextesBornes::TexteBorne;

namespace {

class TextesBornes : public FormesTest {
protected:
    // A form over some of the variables, `n` terms of which some have coefficient 0,
    // a factored part now and then; `nonNuls` receives its nonzero terms.
    PFormePolynomiale Aleatoire(std::mt19937& g, int n, int& nonNuls) const {
        std::vector<CLitteralPtr> vars;
        for (const auto& v : {a, b, c, x, y, R, C, L})
            if (g() % 2) vars.push_back(v);
        if (vars.empty()) vars.push_back(x);
        auto f = std::make_shared<CFormePolynomiale>();
        f->x = vars;
        f->DimDegre();
        const double coefficients[] = {1, -1, 2, -2, 0.5, -3.25, 7, 0};
        nonNuls = 0;
        for (int k = 0; k < n; ++k) {
            const double v = coefficients[g() % 8];
            CTermeFP t(v, *f);
            // Distinct exponents: the k-th term holds the first variable to the power k.
            for (size_t m = 0; m < vars.size(); ++m) t.p[m] = static_cast<int32_t>(g() % 3);
            t.p[0] = k;
            f->AjouterTerme(std::move(t));
            if (v != 0) ++nonNuls;
        }
        if (g() % 3 == 0) {
            f->facteur.push_back(R);
            f->exposantFacteur.push_back(1 + static_cast<int32_t>(g() % 2));
        }
        return f;
    }
};

} // namespace

TEST(TextesBornesLargeur, TheBoundOfALineIsTheSumsWhoseSignsFitIn) {
    struct Cas {
        int largeur, signe, termes;
    };
    // n terms have n - 1 signs: 86 terms are 85 * 23 = 1955 wide, 87 are 1978.
    for (const Cas& c : {Cas{1970, 23, 86}, Cas{46, 23, 2}, Cas{47, 23, 3}, Cas{23, 23, 1}, Cas{1, 23, 1},
                         Cas{0, 23, 0}, Cas{100, 0, 0}}) {
        EXPECT_EQ(ModuleTextesBornes::TermesAuPlusSurLaLargeur(c.largeur, c.signe), c.termes)
            << c.largeur << " / " << c.signe;
        if (c.termes > 0) {
            EXPECT_LT((c.termes - 1) * c.signe, c.largeur);
            EXPECT_GE(c.termes * c.signe, c.largeur);
        }
    }
}

TEST_F(TextesBornes, ATextIsWholeWithinTheBoundAndGivenUpPastIt) {
    std::mt19937 g(20261228);
    int verifies = 0, abandonnes = 0;
    for (int essai = 0; essai < 300; ++essai) {
        int nonNuls = 0, nonNulsDen = 0;
        const int n = static_cast<int>(g() % 14);
        auto f = Aleatoire(g, n, nonNuls);
        auto d = Aleatoire(g, 1 + static_cast<int>(g() % 6), nonNulsDen);
        const int borne = 1 + static_cast<int>(g() % 12);
        SCOPED_TRACE(Decrire(*f) + " under " + std::to_string(borne));
        const std::string texte = f->Texte(), j = f->TexteProduitParJ(), carre = f->TexteDuCarre();
        // A form of one term or none writes no sum.
        const bool tient = nonNuls <= borne || nonNuls <= 1;
        EXPECT_EQ(TexteBorne(borne, [&] { return f->Texte(); }), tient ? texte : "");
        EXPECT_EQ(TexteBorne(borne, [&] { return f->TexteProduitParJ(); }), tient ? j : "");
        EXPECT_EQ(TexteBorne(borne, [&] { return f->TexteDuCarre(); }), tient ? carre : "");
        // The form is left as it was, and writes its whole text again.
        EXPECT_EQ(f->Texte(), texte);
        // A fraction's text holds both its sums.
        CFractionFP fraction;
        fraction.num = f;
        fraction.den = d;
        const std::string entier = fraction.Texte();
        const bool fractionTient = tient && (nonNulsDen <= borne || nonNulsDen <= 1);
        EXPECT_EQ(TexteBorne(borne, [&] { return fraction.Texte(); }), fractionTient ? entier : "");
        (tient ? verifies : abandonnes)++;
    }
    EXPECT_GT(verifies, 50);
    EXPECT_GT(abandonnes, 50);
}

TEST_F(TextesBornes, AKeptTextIsNotServedPastTheBoundNorKeptWhenGivenUp) {
    std::mt19937 g(7);
    int nonNuls = 0;
    auto f = Aleatoire(g, 12, nonNuls);
    ASSERT_GT(nonNuls, 3);
    f->MemoriserValeur();
    // Given up before anything is kept, then written whole and kept.
    EXPECT_EQ(TexteBorne(2, [&] { return f->Texte(); }), "");
    const std::string entier = f->Texte();
    EXPECT_FALSE(entier.empty());
    // The kept text is not handed past the bound, and serves within it.
    EXPECT_EQ(TexteBorne(2, [&] { return f->Texte(); }), "");
    EXPECT_EQ(TexteBorne(nonNuls, [&] { return f->Texte(); }), entier);
    EXPECT_EQ(f->Texte(), entier);
}

TEST_F(TextesBornes, ATreesSumIsBoundByItsOperands) {
    std::vector<CLitteralPtr> vars = {a, b, c, x, y, R, C, L};
    for (size_t n = 2; n <= vars.size(); ++n) {
        PExpAlg somme = E(vars[0]);
        for (size_t k = 1; k < n; ++k) somme = S(somme, k % 2 ? E(vars[k]) : Opp(E(vars[k])));
        const std::string entier = somme->Texte(false), deuxD = somme->Texte2Dp();
        for (int borne = 1; borne <= 9; ++borne) {
            const bool tient = static_cast<int>(n) <= borne;
            EXPECT_EQ(TexteBorne(borne, [&] { return somme->Texte(false); }), tient ? entier : "") << n << " " << borne;
            EXPECT_EQ(TexteBorne(borne, [&] { return somme->Texte2Dp(); }), tient ? deuxD : "") << n << " " << borne;
        }
    }
}

TEST(TextesBornesPortee, BoundsNestAndComeBackWhenATextIsGivenUp) {
    EXPECT_EQ(ModuleTextesBornes::TermesAuPlus(), 0);
    {
        ModuleTextesBornes::Borne exterieure(10);
        EXPECT_EQ(ModuleTextesBornes::TermesAuPlus(), 10);
        EXPECT_EQ(TexteBorne(3,
                             [] {
                                 EXPECT_EQ(ModuleTextesBornes::TermesAuPlus(), 3);
                                 ModuleTextesBornes::VerifierSomme(4);
                                 return std::string("written");
                             }),
                  "");
        EXPECT_EQ(ModuleTextesBornes::TermesAuPlus(), 10);
        EXPECT_NO_THROW(ModuleTextesBornes::VerifierSomme(10));
        EXPECT_THROW(ModuleTextesBornes::VerifierSomme(11), ModuleTextesBornes::SommeTropLongue);
    }
    EXPECT_EQ(ModuleTextesBornes::TermesAuPlus(), 0);
    // Outside a bound every sum is written.
    EXPECT_NO_THROW(ModuleTextesBornes::VerifierSomme(1LL << 40));
    EXPECT_EQ(ModuleTextesBornes::TexteOuRien([] { return std::string("whole"); }), "whole");
}
