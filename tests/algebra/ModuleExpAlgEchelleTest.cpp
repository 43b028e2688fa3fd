// A larger case for the builders: the node voltages of a resistor ladder, expanded
// and gathered into polynomials, agree with the ladder solved numerically.
#include <cmath>

#include "ExpAlgTestSupport.h"

using namespace expalg_test;

class ModuleExpAlgEchelle : public ExpAlgTest {
protected:
    static constexpr int kSections = 5;
    void SetUp() override {
        ExpAlgTest::SetUp();
        FinUtilisationCExpAlg();
        for (int k = 1; k <= kSections; ++k) {
            serie_[k] = Ajouter("R" + std::to_string(k + 2), 10.0 * k + 3, 10);
            shunt_[k] = Ajouter("P" + std::to_string(k), 100.0 * k + 7, 10);
        }
        ASSERT_TRUE(DebutUtilisationCExpAlg(table_, true));
    }
    std::shared_ptr<CLitteral> serie_[kSections + 1], shunt_[kSections + 1];
};

TEST_F(ModuleExpAlgEchelle, NodeVoltagesMatchTheNumericSolution) {
    // S(N+1) = 1, Q(N) = 1, P(N) = PN; S(k) = Rk Q(k) + P(k),
    // Q(k-1) = P(k-1) Q(k) + S(k), P(k-1) = P(k-1) S(k); V(k) = E P1..Pk S(k+1) / S(1).
    const int n = kSections;
    std::vector<PExpAlg> s(n + 2);
    s[n + 1] = N(1);
    PExpAlg q = N(1);
    PExpAlg p = ExpLitteral(shunt_[n]);
    for (int k = n; k >= 1; --k) {
        PExpAlg sk = ExpSomme(ExpProduit(ExpLitteral(serie_[k]), q->Clone()), std::move(p));
        s[k] = sk->Clone();
        if (k > 1) {
            q = ExpSomme(ExpProduit(ExpLitteral(shunt_[k - 1]), std::move(q)), sk->Clone());
            p = ExpProduit(ExpLitteral(shunt_[k - 1]), std::move(sk));
        }
    }
    // S(1) of n sections has Fibonacci(2n + 1) distinct terms, all gathered.
    EXPECT_EQ(s[1]->NombreOperandes(), 89);

    // The same ladder solved numerically from its far end.
    std::vector<double> z(n + 2);
    z[n] = shunt_[n]->valeur;
    for (int k = n; k >= 2; --k) {
        const double branche = serie_[k]->valeur + z[k];
        z[k - 1] = 1.0 / (1.0 / shunt_[k - 1]->valeur + 1.0 / branche);
    }
    double v = Lit("E")->valeur;
    PExpAlg facteur = V("E");
    for (int k = 1; k <= n; ++k) {
        SCOPED_TRACE(k);
        v *= z[k] / (serie_[k]->valeur + z[k]);
        facteur = ExpProduit(std::move(facteur), ExpLitteral(shunt_[k]));
        PExpAlg formule = ExpRapport(ExpProduit(facteur->Clone(), s[k + 1]->Clone()), s[1]->Clone());
        const double calcule = formule->ValeurNumeriqueValide();
        EXPECT_NEAR(calcule, v, 1e-12 * std::fabs(v));
    }
}
