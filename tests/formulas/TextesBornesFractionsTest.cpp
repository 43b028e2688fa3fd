// The formula texts of complex fractions (the complex formula and its modulus) written
// under the bound of the forms' texts that a document of 1976 pixels sets: on seeded
// random fractions of every class, with parts of fewer or more terms than the bound
// (around it too), a complex literal or none, a common divisor or none, each text is
// the whole one when the document would show it, and is left out as the whole one is
// otherwise (its width bound reaches the document's width).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "../algebra/ComplexesTestSupport.h"
#include "FormulesTestSupport.h"
#include "algebra/CFormePolynomiale.h"
#include "formulas/CCreateurFormule2D.h"

using namespace complexes_test;

namespace {

class TextesBornesFractions : public ComplexesTest {
protected:
    void SetUp() override {
        ComplexesTest::SetUp();
        formules_test::InitialiserFormules();
    }
    std::mt19937 alea{7103};
    // A sum of n distinct monomials over a, b, x (and V now and then) with random
    // coefficients, most of one sign or not.
    PExpAlg Somme(int n, bool avecV) {
        PExpAlg s;
        const bool negatifs = alea() % 3 == 0;
        for (int k = 0; k < n; ++k) {
            double c = 1 + static_cast<double>(alea() % 9);
            if (negatifs ? alea() % 4 != 0 : alea() % 4 == 0) c = -c;
            PExpAlg t = P(N(c), P(Pw(E(a), k % 6 + 1), P(Pw(E(b), (k / 6) % 6 + 1), Pw(E(x), k / 36 + 1))));
            if (avecV && k % 5 == 0) t = P(t, E(V));
            s = s ? S(std::move(s), std::move(t)) : std::move(t);
        }
        return s;
    }
    // Half the fractions short (shown whole), half with parts around the bound.
    bool courte = false;
    int Taille() {
        if (courte) return 1 + static_cast<int>(alea() % 4);
        const int tailles[] = {3, 40, 86, 87, 88, 150};
        return tailles[alea() % 6];
    }
    static constexpr int32_t kLargeur = 1976;
};

TEST_F(TextesBornesFractions, EachTextIsTheWholeOneOrLeftOutAsItIs) {
    const std::size_t borne = CCreateurFormule2D::TermesAtteignantLaLargeur(kLargeur);
    int coupes = 0, montres = 0;
    std::vector<int> classes(10, 0);
    for (int cas = 0; cas < 160; ++cas) {
        // Which parts are there: real and imaginary numerator, real and imaginary
        // denominator (none: no denominator).
        const int motif = 1 + static_cast<int>(alea() % 15);
        const bool ra = motif & 1, ib = motif & 2, rc = motif & 4, id = motif & 8;
        if (!ra && !ib) continue;
        const bool v = alea() % 3 == 0;
        courte = cas % 2 == 0;
        PExpAlg num;
        if (ra) num = Somme(Taille(), v);
        if (ib) num = num ? S(std::move(num), Jx(Somme(Taille(), v))) : Jx(Somme(Taille(), v));
        PExpAlg den;
        if (rc) den = Somme(Taille(), false);
        if (id) den = den ? S(std::move(den), Jx(Somme(Taille(), false))) : Jx(Somme(Taille(), false));
        // A common divisor now and then: the numerator's real part a multiple of the
        // denominator's.
        if (ra && rc && !ib && alea() % 3 == 0) num = P(Somme(2 + static_cast<int>(alea() % 3), false), den->Clone());
        auto fc = FC(num, den);
        ++classes[static_cast<size_t>(fc->GetTypeFraction())];
        const auto entiers = fc->TextesFormules();
        std::vector<std::string> bornes;
        {
            CFormePolynomiale::TexteBorne b(borne);
            bornes = fc->TextesFormules();
        }
        ASSERT_EQ(bornes.size(), entiers.size());
        for (size_t k = 0; k < entiers.size(); ++k) {
            const std::string ligne = "\u00A9Z = " + entiers[k];
            if (CCreateurFormule2D::LargeurMinimale(ligne, kLargeur) < kLargeur) {
                EXPECT_EQ(bornes[k], entiers[k]) << "case " << cas << " text " << k;
                ++montres;
            } else {
                EXPECT_GE(CCreateurFormule2D::LargeurMinimale("\u00A9Z = " + bornes[k], kLargeur), kLargeur)
                    << "case " << cas << " text " << k;
                coupes += bornes[k].size() < entiers[k].size();
            }
        }
        // Past the bound the whole texts again.
        EXPECT_EQ(fc->TextesFormules(), entiers) << "case " << cas;
    }
    EXPECT_GT(montres, 20);
    EXPECT_GT(coupes, 50);
    // Every class with a numerator and a denominator, and those without one.
    for (int c : {2, 3, 4, 5, 6, 7, 8, 9}) EXPECT_GT(classes[static_cast<size_t>(c)], 0) << "class " << c;
}

} // namespace
