// A polynomial read as a polynomial in one of its literals, the others held: its value
// and its slope at any value of that literal are the exact ones (computed here with
// GMP's rationals from the same doubles) to the few units in the last place that the
// products of its terms lose, whatever the number of its terms; for a form, an exact
// polynomial with coefficients beyond 2^53, and a tree's sum of monomials; seeded
// random polynomials. It stands only while the other literals keep their values.
#include <gtest/gtest.h>
#include <gmp.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ExpAlgTestSupport.h"
#include "algebra/CExpAlg.h"
#include "algebra/CFormeEnUneVariable.h"
#include "algebra/CFormePolynomiale.h"
#include "algebra/CFractionExacte.h"
#include "algebra/CLitteral.h"
#include "algebra/CTermeFP.h"
#include "algebra/ModuleExpAlgAnalyseTexte.h"

namespace {

// An exact rational of GMP's.
class Rationnel {
public:
    Rationnel() { mpq_init(q_); }
    explicit Rationnel(double d) : Rationnel() { mpq_set_d(q_, d); }
    Rationnel(const Rationnel& a) : Rationnel() { mpq_set(q_, a.q_); }
    Rationnel& operator=(const Rationnel& a) {
        mpq_set(q_, a.q_);
        return *this;
    }
    ~Rationnel() { mpq_clear(q_); }
    Rationnel& operator+=(const Rationnel& a) {
        mpq_add(q_, q_, a.q_);
        return *this;
    }
    Rationnel& operator*=(const Rationnel& a) {
        mpq_mul(q_, q_, a.q_);
        return *this;
    }
    Rationnel Abs() const {
        Rationnel r(*this);
        mpq_abs(r.q_, r.q_);
        return r;
    }
    double Double() const { return mpq_get_d(q_); }
    mpq_t q_;
};

// One term of a test polynomial: coefficient and exponents of the literals.
struct Terme {
    double c = 0;
    std::vector<int32_t> e;
};

struct Polynome {
    std::vector<std::shared_ptr<CLitteral>> litteraux;
    std::vector<Terme> termes;
};

// The exact value of the polynomial at the literals' values, its exact derivative in
// literal k and the exact sum of its terms' magnitudes.
struct Exact {
    double valeur, derivee, grandeur, grandeurDerivee;
};
Exact ValeurExacte(const Polynome& p, size_t k) {
    Rationnel v, d, g, gd;
    for (const auto& t : p.termes) {
        Rationnel produit(t.c), autres(t.c);
        for (size_t i = 0; i < p.litteraux.size(); ++i) {
            const Rationnel x(p.litteraux[i]->valeur);
            for (int32_t n = 0; n < t.e[i]; ++n) produit *= x;
            if (i == k) {
                if (t.e[i] == 0) autres = Rationnel(0.0);
                else {
                    autres *= Rationnel(static_cast<double>(t.e[i]));
                    for (int32_t n = 1; n < t.e[i]; ++n) autres *= x;
                }
            } else {
                for (int32_t n = 0; n < t.e[i]; ++n) autres *= x;
            }
        }
        v += produit;
        d += autres;
        g += produit.Abs();
        gd += autres.Abs();
    }
    return {v.Double(), d.Double(), g.Double(), gd.Double()};
}

std::shared_ptr<CFormePolynomiale> Forme(const Polynome& p) {
    auto f = std::make_shared<CFormePolynomiale>();
    f->x = p.litteraux;
    f->d.assign(p.litteraux.size(), 0);
    for (const auto& t : p.termes) {
        CTermeFP terme;
        terme.v = t.c;
        terme.p = t.e;
        for (size_t i = 0; i < t.e.size(); ++i) f->d[i] = std::max(f->d[i], t.e[i]);
        f->t.push_back(terme);
    }
    return f;
}

// A random polynomial of n terms over `nv` literals of values drawn at random (some
// negative when `signes`), exponents 0 to 2 (the swept literal, the first, up to 4).
Polynome Aleatoire(std::mt19937& gen, size_t nv, int n, bool signes) {
    std::uniform_real_distribution<double> valeur(0.5, 2000), coefficient(-10, 10);
    std::uniform_int_distribution<int> exposant(0, 2), exposantT(0, 4);
    Polynome p;
    for (size_t i = 0; i < nv; ++i) {
        double v = valeur(gen);
        if (signes && gen() % 3 == 0) v = -v;
        p.litteraux.push_back(std::make_shared<CLitteral>("R" + std::to_string(i + 1), v, 10, 0));
    }
    for (int k = 0; k < n; ++k) {
        Terme t;
        t.c = signes ? coefficient(gen) : std::fabs(coefficient(gen)) + 0.25;
        for (size_t i = 0; i < nv; ++i) t.e.push_back(i == 0 ? exposantT(gen) : exposant(gen));
        p.termes.push_back(t);
    }
    return p;
}

constexpr double kU = std::numeric_limits<double>::epsilon() / 2;

// Within (m + 4) units of 2^-53 of the magnitude of the terms, m the literals of a
// term (each of its factors rounds once), of the exact value.
void ProcheDeLExact(double lu, double exact, double grandeur, size_t facteurs) {
    EXPECT_LE(std::fabs(lu - exact), (static_cast<double>(facteurs) + 4) * kU * grandeur + 1e-300)
        << lu << " against " << exact << " (terms of magnitude " << grandeur << ")";
}

} // namespace

TEST(FormeEnUneVariable, ValueAndSlopeOfRandomFormsAreTheExactOnesAtEveryValueOfTheVariable) {
    std::mt19937 gen(11);
    for (int cas = 0; cas < 24; ++cas) {
        SCOPED_TRACE("case " + std::to_string(cas));
        const bool signes = cas % 2 == 1;
        const size_t nv = 2 + static_cast<size_t>(cas % 5);
        Polynome p = Aleatoire(gen, nv, cas < 20 ? 40 + 37 * cas : 20000, signes);
        auto f = Forme(p);
        const CLitteral* t = p.litteraux[0].get();
        auto u = CFormeEnUneVariable::De(*f, t);
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u->Variable(), t);
        EXPECT_LE(u->Degre(), 4);
        // The sum of its terms' products (2 nv - 1 factors at most, the powers counted).
        const size_t facteurs = 2 * (nv - 1) + 4 + 1;
        for (double x : {0.0, 1.0, -3.5, 17.25, 1234.5, 1e5}) {
            p.litteraux[0]->valeur = x;
            ASSERT_TRUE(u->Valide());
            const Exact e = ValeurExacte(p, 0);
            ProcheDeLExact(u->Valeur(), e.valeur, e.grandeur, facteurs);
            ProcheDeLExact(u->Derivee(), e.derivee, e.grandeurDerivee, facteurs);
            // Where no term is negative the value is the exact one to a few units in
            // its own last place: no cancellation.
            if (!signes && x >= 0) {
                EXPECT_LE(std::fabs(u->Valeur() - e.valeur), (facteurs + 4) * kU * e.valeur);
            }
        }
    }
}

// The factored part: the swept literal to a power and another literal as factors.
TEST(FormeEnUneVariable, FactoredPartTakesItsPowerOfTheVariableAndTheOtherFactors) {
    std::mt19937 gen(3);
    Polynome p = Aleatoire(gen, 3, 200, true);
    auto f = Forme(p);
    f->facteur = {p.litteraux[0], p.litteraux[2]};
    f->exposantFacteur = {2, 3};
    auto u = CFormeEnUneVariable::De(*f, p.litteraux[0].get());
    ASSERT_NE(u, nullptr);
    // value = t^2 z^3 S(t), S the sum of the terms.
    for (double x : {0.5, 2.0, -7.0, 300.0}) {
        p.litteraux[0]->valeur = x;
        const double z = p.litteraux[2]->valeur;
        const Exact s = ValeurExacte(p, 0);
        const double valeur = x * x * z * z * z * s.valeur;
        const double derivee = z * z * z * (2 * x * s.valeur + x * x * s.derivee);
        EXPECT_NEAR(u->Valeur(), valeur, 1e-13 * std::fabs(x * x * z * z * z) * s.grandeur);
        EXPECT_NEAR(u->Derivee(), derivee, 1e-13 * std::fabs(z * z * z) * (2 * std::fabs(x) * s.grandeur +
                                                                            x * x * s.grandeurDerivee));
    }
}

TEST(FormeEnUneVariable, StandsWhileTheOtherLiteralsKeepTheirValues) {
    std::mt19937 gen(5);
    Polynome p = Aleatoire(gen, 4, 100, false);
    auto f = Forme(p);
    auto u = CFormeEnUneVariable::De(*f, p.litteraux[1].get());
    ASSERT_NE(u, nullptr);
    p.litteraux[1]->valeur = 42;  // the variable itself
    EXPECT_TRUE(u->Valide());
    const double avant = p.litteraux[3]->valeur;
    p.litteraux[3]->valeur = std::nextafter(avant, 1e9);
    EXPECT_FALSE(u->Valide());
    p.litteraux[3]->valeur = avant;
    EXPECT_TRUE(u->Valide());
}

TEST(FormeEnUneVariable, AFormWithoutTheVariableIsConstant) {
    std::mt19937 gen(7);
    Polynome p = Aleatoire(gen, 3, 50, true);
    auto f = Forme(p);
    auto ailleurs = std::make_shared<CLitteral>("R9", 5.0, 10, 0);
    auto u = CFormeEnUneVariable::De(*f, ailleurs.get());
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->Degre(), 0);
    const Exact e = ValeurExacte(p, 99);
    for (double x : {5.0, -1e6}) {
        ailleurs->valeur = x;
        ProcheDeLExact(u->Valeur(), e.valeur, e.grandeur, 9);
        EXPECT_EQ(u->Derivee(), 0.0);
    }
}

TEST(FormeEnUneVariable, ACoefficientThatIsNoFiniteNumberGivesNoReading) {
    Polynome p;
    p.litteraux = {std::make_shared<CLitteral>("R1", 2.0, 10, 0), std::make_shared<CLitteral>("R2", 1e300, 10, 0)};
    p.termes = {{1e300, {1, 1}}, {1.0, {0, 0}}};
    EXPECT_EQ(CFormeEnUneVariable::De(*Forme(p), p.litteraux[0].get()), nullptr);
    p.litteraux[1]->valeur = 1.0;
    EXPECT_NE(CFormeEnUneVariable::De(*Forme(p), p.litteraux[0].get()), nullptr);
}

// Which swept literal a form is read in: the one it holds, the first when it holds
// none, none when it holds two.
TEST(FormeEnUneVariable, VariableOfTheSweepIsTheOneTheFormHolds) {
    Polynome p;
    for (const char* n : {"a", "b", "c"}) p.litteraux.push_back(std::make_shared<CLitteral>(n, 2.0, 10, 0));
    p.termes = {{1.0, {0, 1, 0}}, {2.0, {1, 0, 0}}};
    const CLitteral* a = p.litteraux[0].get();
    const CLitteral* b = p.litteraux[1].get();
    const CLitteral* c = p.litteraux[2].get();
    auto f = Forme(p);
    EXPECT_EQ(CFormeEnUneVariable::VariableDeBalayage(*f, {c, b}), b);
    EXPECT_EQ(CFormeEnUneVariable::VariableDeBalayage(*f, {c}), c);
    EXPECT_EQ(CFormeEnUneVariable::VariableDeBalayage(*f, {a, b}), nullptr);
    // A variable of the form whose exponents are all 0 is not held.
    p.termes = {{1.0, {0, 1, 0}}};
    EXPECT_EQ(CFormeEnUneVariable::VariableDeBalayage(*Forme(p), {a, b}), b);
}

// An exact polynomial whose integer coefficients a double cannot hold: the reading
// keeps them whole (the term by term value rounds each).
TEST(FormeEnUneVariable, ExactPolynomialKeepsCoefficientsBeyondTwoToThe53) {
    std::vector<std::shared_ptr<CLitteral>> litteraux{std::make_shared<CLitteral>("x", 3.0, 10, 0),
                                                      std::make_shared<CLitteral>("y", 1.5, 10, 0)};
    litteraux[0]->ID = 1;
    litteraux[1]->ID = 2;
    auto contexte = std::make_shared<const CFractionExacte::Contexte>(litteraux);
    const fmpz_mpoly_ctx_struct* ctx = contexte->ctx;
    fmpz_mpoly_t p;
    fmpz_mpoly_init(p, ctx);
    // (2^60 + 1) x^2 y - (2^55 + 3) x + 7 y^2
    const char* noms[] = {"x", "y"};
    ASSERT_EQ(fmpz_mpoly_set_str_pretty(p, "1152921504606846977*x^2*y - 36028797018963971*x + 7*y^2", noms, ctx), 0);
    auto u = CFormeEnUneVariable::De(litteraux, p, ctx, litteraux[0].get());
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->Degre(), 2);
    for (double x : {3.0, -0.75, 1e-3}) {
        litteraux[0]->valeur = x;
        // Exactly: the rationals of the same numbers.
        mpq_t a, b, v, d, t;
        mpq_inits(a, b, v, d, t, nullptr);
        mpq_set_d(a, x);
        mpq_set_d(b, 1.5);
        mpq_set_str(t, "1152921504606846977", 10);
        mpq_mul(t, t, a);
        mpq_mul(t, t, a);
        mpq_mul(t, t, b);
        mpq_set(v, t);
        mpq_set_str(t, "36028797018963971", 10);
        mpq_mul(t, t, a);
        mpq_sub(v, v, t);
        mpq_set_d(t, 7 * 1.5 * 1.5);
        mpq_add(v, v, t);
        mpq_set_str(t, "2305843009213693954", 10);  // 2 (2^60 + 1)
        mpq_mul(t, t, a);
        mpq_mul(t, t, b);
        mpq_set(d, t);
        mpq_set_str(t, "36028797018963971", 10);
        mpq_sub(d, d, t);
        const double valeur = mpq_get_d(v), derivee = mpq_get_d(d);
        mpq_clears(a, b, v, d, t, nullptr);
        EXPECT_LE(std::fabs(u->Valeur() - valeur), 4 * kU * std::fabs(valeur)) << x;
        EXPECT_LE(std::fabs(u->Derivee() - derivee), 4 * kU * std::fabs(derivee)) << x;
    }
    fmpz_mpoly_clear(p, ctx);
}

class FormeEnUneVariableArbre : public expalg_test::ExpAlgTest {};

// A tree's sum of monomials, read as the tree evaluates it; a sum with any other term
// gives no reading.
TEST_F(FormeEnUneVariableArbre, SumOfMonomialsOfATreeIsItsValueAndSlope) {
    PExpAlg somme = ModuleExpAlg::ExpTexte("3*R1^2*R2-R2*E+2*R1*U-R1*R1*a+7");
    ASSERT_NE(somme, nullptr);
    ASSERT_TRUE(somme->EstOperation(OperateurExpAlg::kSomme)) << T(somme);
    const CLitteral* r1 = Lit("R1").get();
    auto u = CFormeEnUneVariable::DeSomme(*somme, {Lit("f").get(), r1});
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->Variable(), r1);
    EXPECT_EQ(u->Degre(), 2);
    const double r2 = Lit("R2")->valeur, e = Lit("E")->valeur, v = Lit("U")->valeur, a = Lit("a")->valeur;
    for (double x : {1000.0, 0.5, -20.0}) {
        Lit("R1")->valeur = x;
        const double valeur = 3 * x * x * r2 - r2 * e + 2 * x * v - x * x * a + 7;
        const double derivee = 6 * x * r2 + 2 * v - 2 * x * a;
        const double grandeur = 3 * x * x * r2 + r2 * e + 2 * std::fabs(x * v) + x * x * std::fabs(a) + 7;
        EXPECT_LE(std::fabs(u->Valeur() - valeur), 8 * kU * grandeur) << x;
        EXPECT_LE(std::fabs(u->Derivee() - derivee), 8 * kU * (6 * std::fabs(x) * r2 + 2 * std::fabs(v) +
                                                             2 * std::fabs(x * a)))
            << x;
        EXPECT_LE(std::fabs(u->Valeur() - somme->ValeurNumerique()), 8 * kU * grandeur) << x;
    }
    // Two swept literals, a quotient: no reading.
    EXPECT_EQ(CFormeEnUneVariable::DeSomme(*somme, {r1, Lit("R2").get()}), nullptr);
    PExpAlg autre = ModuleExpAlg::ExpTexte("R1+1/R2");
    ASSERT_NE(autre, nullptr);
    EXPECT_EQ(CFormeEnUneVariable::DeSomme(*autre, {r1}), nullptr);
}
