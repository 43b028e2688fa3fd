// Quantity properties: the setters, the consistency test, the transformations and the
// sum, against an interval oracle on seeded random cases.
#include <random>

#include "AnalyseTestSupport.h"

using namespace analyse_test;

namespace {
// Checks by example what a quantity's known constant, limits or phase become as facts are added,
// negated, equated to zero or summed, then samples random sums against plain intervals. The tests
// call setters first and read the verdict afterwards, since the order of the facts matters.
// `Regime` switches between limits and phases, so calls to it divide some tests into two halves.
class ProprietesGrandeur : public AnalyseTest {};
}

TEST_F(ProprietesGrandeur, SettersAndVerdicts) {
    CProprietesGrandeur p;
    EXPECT_TRUE(p.ValeurQuelconque());
    EXPECT_FALSE(p.ProprietesJamaisVerifiees());
    // The same value given again without the parameter mark clears the mark; the different value 3
    // then contradicts 2, and the first constant stays.
    p.valeurConstanteParametree(2);
    p.valeurConstante(2);
    EXPECT_FALSE(p.constante->parametree);
    p.valeurConstante(3);
    EXPECT_TRUE(p.ProprietesJamaisVerifiees());
    EXPECT_EQ(p.constante->valeur, 2);
    p.valeurLimiteInferieure(5);
    EXPECT_FALSE(p.limiteInf);

    CProprietesGrandeur q;
    // Limits are strict: a constant 0 contradicts "above 0", while 0.001 below satisfies it and
    // makes the limit redundant, so it is dropped.
    q.valeurLimiteInferieure(0);
    q.valeurConstante(0);
    EXPECT_TRUE(q.ProprietesJamaisVerifiees());
    CProprietesGrandeur r;
    r.valeurLimiteInferieure(0);
    r.valeurConstante(0.001);
    EXPECT_TRUE(r.toujoursVerifees);
    EXPECT_FALSE(r.limiteInf);
    CProprietesGrandeur s;
    // 2 exceeds the current limit 1, but the limit is parametric, so none of the three verdicts is
    // reached.
    s.valeurLimiteSuperieureParametree(1);
    s.valeurConstante(2);
    EXPECT_FALSE(s.verifieesPourValeursCourantes || s.toujoursVerifees || s.jamaisVerifiees);
    CProprietesGrandeur t;
    // The tightest lower limit wins whatever the order: 1, 3, 2 leaves 3. An upper limit of 3 then
    // leaves no value strictly between.
    t.valeurLimiteInferieure(1);
    t.valeurLimiteInferieure(3);
    t.valeurLimiteInferieure(2);
    EXPECT_EQ(t.limiteInf->valeur, 3);
    t.valeurLimiteSuperieure(3);
    EXPECT_TRUE(t.ProprietesJamaisVerifiees());
}

TEST_F(ProprietesGrandeur, WrongRegimeAndEquationChecks) {
    CProprietesGrandeur p;
    EXPECT_EQ(CodeEchec([&] { p.phaseConstante(1); }), "1910071");
    // The verdict is asked for here without `EquationEgalZero` having been called, unlike in the
    // next test.
    EXPECT_EQ(CodeEchec([&] { p.EquationJamaisPossible(); }), "2901062");
    Regime(1);
    CProprietesGrandeur q;
    EXPECT_EQ(CodeEchec([&] { q.valeurLimiteInferieure(1); }), "1910073");
}

TEST_F(ProprietesGrandeur, OppositeAndEquation) {
    CProprietesGrandeur p;
    p.valeurLimiteInferieure(1);
    p.valeurLimiteSuperieure(3);
    // Negation swaps the limits as well as their signs: (1, 3) becomes (-3, -1).
    p.ProprietesGrandeurOpposee();
    EXPECT_EQ(p.limiteInf->valeur, -3);
    EXPECT_EQ(p.limiteSup->valeur, -1);
    CProprietesGrandeur vide;
    vide.EquationEgalZero();
    EXPECT_TRUE(vide.EquationToujoursPossible());
    CProprietesGrandeur li;
    li.valeurLimiteInferieure(0);
    li.EquationEgalZero();
    EXPECT_TRUE(li.EquationJamaisPossible());
    CProprietesGrandeur m;
    m.valeurConstanteParametree(0);
    m.EquationEgalZero();
    EXPECT_TRUE(m.EquationJamaisPossible());
    Regime(1);
    CProprietesGrandeur a;
    a.phaseConstante(4);
    a.ProprietesGrandeurOpposee();
    // 4 + pi is about 7.14, beyond a full turn, so 2 pi comes off and about 0.858 remains.
    EXPECT_NEAR(a.phase->valeur, 4 + ConstantesApp::gPi - 2 * ConstantesApp::gPi, 1e-12);
    CProprietesGrandeur b;
    b.phaseConstante(ConstantesApp::gPi / 2);
    b.EquationEgalZero();
    EXPECT_TRUE(b.EquationJamaisPossible());
}

TEST_F(ProprietesGrandeur, SumExamples) {
    CProprietesGrandeur c1, l02, inf0, sup5;
    c1.valeurConstante(1);
    l02.valeurLimiteInferieure(0);
    l02.valeurLimiteSuperieure(2);
    inf0.valeurLimiteInferieure(0);
    sup5.valeurLimiteSuperieure(5);
    auto s = CProprietesGrandeur::ProprietesSomme(c1, l02);
    EXPECT_EQ(s->limiteInf->valeur, 1);
    EXPECT_EQ(s->limiteSup->valeur, 3);
    EXPECT_TRUE(s->toujoursVerifees);
    EXPECT_TRUE(CProprietesGrandeur::ProprietesSomme(inf0, sup5)->ValeurQuelconque());
    // The true sum is above 0, yet no limit is expected: a sum may lose information, but not
    // invent it.
    EXPECT_TRUE(CProprietesGrandeur::ProprietesSomme(inf0, l02)->ValeurQuelconque());
    CProprietesGrandeur jamais;
    jamais.valeurConstante(1);
    jamais.valeurConstante(2);
    EXPECT_TRUE(CProprietesGrandeur::ProprietesSomme(jamais, CProprietesGrandeur())->jamaisVerifiees);
    Regime(1);
    CProprietesGrandeur a, b;
    // 3 at phase 0 plus 4 at a quarter turn is 3 + 4i: modulus 5, phase atan(4/3).
    a.valeurConstante(3);
    a.phaseConstante(0);
    b.valeurConstante(4);
    b.phaseConstante(ConstantesApp::gPi / 2);
    auto z = CProprietesGrandeur::ProprietesSomme(a, b);
    EXPECT_DOUBLE_EQ(z->constante->valeur, 5);
    EXPECT_DOUBLE_EQ(z->phase->valeur, 0.9272952180016122);
}

// Oracle: every value allowed by two operands' intervals sums to a value allowed by
// the sum's known bounds (the sum never claims more than the operands imply).
TEST_F(ProprietesGrandeur, SumBoundsHoldOnRandomSamples) {
    std::mt19937 gen(42);
    std::uniform_real_distribution<double> u(-10, 10);
    auto aleatoire = [&](CProprietesGrandeur& p, double& lo, double& hi) {
        // 1e9 on either side stands for "no limit"; `lo == hi` marks a constant.
        lo = -1e9; hi = 1e9;
        switch (gen() % 4) {
        case 0: { double c = u(gen); p.valeurConstante(c); lo = hi = c; break; }
        case 1: lo = u(gen); p.valeurLimiteInferieure(lo); break;
        case 2: hi = u(gen); p.valeurLimiteSuperieure(hi); break;
        // The width is at least 1, so the two limits never contradict each other.
        default: lo = u(gen); hi = lo + 1 + std::fabs(u(gen)); p.valeurLimiteInferieure(lo); p.valeurLimiteSuperieure(hi);
        }
    };
    for (int k = 0; k < 300; ++k) {
        CProprietesGrandeur a, b;
        double la, ha, lb, hb;
        aleatoire(a, la, ha);
        aleatoire(b, lb, hb);
        auto s = CProprietesGrandeur::ProprietesSomme(a, b);
        for (int n = 0; n < 20; ++n) {
            auto pick = [&](double lo, double hi) {
                if (lo == hi) return lo;
                // Real limits lie within -10 and 21, so cutting at 50 only shortens the open sides
                // and keeps `l < h`.
                double l = std::max(lo, -50.0), h = std::min(hi, 50.0);
                return std::uniform_real_distribution<double>(l, h)(gen);
            };
            const double x = pick(la, ha) + pick(lb, hb);
            // A constant claimed for an operand that is really an interval would fail here, as the
            // samples spread; a sum with no known bound passes unchecked.
            if (s->constante) { EXPECT_NEAR(x, s->constante->valeur, 1e-9); }
            if (s->limiteInf) { EXPECT_GE(x, s->limiteInf->valeur - 1e-9); }
            if (s->limiteSup) { EXPECT_LE(x, s->limiteSup->valeur + 1e-9); }
        }
    }
}
