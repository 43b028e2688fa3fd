// The class of a complex fraction and the placement of its parts, decided on parts
// that are polynomials in one variable held as their coefficients: every pattern of
// zero parts and of signs, checked against the class's own definition and against the
// fraction's value at a few points.
#include <gtest/gtest.h>

#include <complex>
#include <cstdint>
#include <random>
#include <vector>

#include "algebra/ModuleClasseFractionComplexe.h"

namespace {

using Complexe = std::complex<double>;

// A part: the coefficients of its terms (no zero coefficient), and a count of factors
// for the tie of PlusCompliquee.
struct Partie {
    std::vector<double> coefficients;
    int facteurs = 0;

    double Valeur(double x) const {
        double v = 0, p = 1;
        for (double c : coefficients) {
            v += c * p;
            p *= x;
        }
        return v;
    }
    int Negatifs() const {
        int n = 0;
        for (double c : coefficients) n += c < 0;
        return n;
    }
};

struct PartiesEssai {
    using Num = Partie;
    using Den = Partie;
    int opposesDenominateur = 0;

    static bool Nulle(const Partie& p) { return p.coefficients.empty(); }
    static bool NegativeMajoritairement(const Partie& p) {
        const int n = p.Negatifs();
        return static_cast<int>(p.coefficients.size()) - n < n;
    }
    static bool EstLeNombre(const Partie& p, double v) { return p.coefficients.size() == 1 && p.coefficients[0] == v; }
    static bool PlusCompliquee(const Partie& a, const Partie& b) {
        if (a.coefficients.size() != b.coefficients.size()) return a.coefficients.size() > b.coefficients.size();
        return a.facteurs != 0 && b.facteurs < a.facteurs;
    }
    static Partie Oppose(Partie p) {
        for (double& c : p.coefficients) c = -c;
        return p;
    }
    static Partie OpposeNum(Partie& p) { return Oppose(p); }
    Partie OpposeDen(const Partie& p) {
        ++opposesDenominateur;
        return Oppose(p);
    }
    static Partie ZeroNum() { return {}; }
    static Partie ZeroDen() { return {}; }
    static Partie UnDen() { return {{1.0}, 0}; }
};

Complexe Valeur(const Partie& a, const Partie& b, const Partie& c, const Partie& d, double x) {
    return Complexe(a.Valeur(x), b.Valeur(x)) / Complexe(c.Valeur(x), d.Valeur(x));
}

// A part with n terms of the given signs (+1 / -1) and small integer magnitudes; a
// one-term part may be the number s itself.
Partie Tiree(std::mt19937& alea, int n, bool nombreUn) {
    Partie p;
    std::uniform_int_distribution<int> m(1, 5), signe(0, 1), facteurs(0, 2);
    for (int k = 0; k < n; ++k) p.coefficients.push_back((signe(alea) ? 1.0 : -1.0) * (nombreUn ? 1 : m(alea)));
    p.facteurs = facteurs(alea);
    return p;
}

} // namespace

TEST(ModuleClasseFractionComplexe, EveryPatternKeepsTheValueAndMeetsItsClass) {
    std::mt19937 alea(20261229);
    std::uniform_int_distribution<int> termes(1, 4), un(0, 3);
    int classes[10] = {};
    for (int essai = 0; essai < 4000; ++essai) {
        const int motif = essai % 16;
        Partie p[4];
        for (int k = 0; k < 4; ++k)
            if (motif & (8 >> k)) {
                const bool nombre = un(alea) == 0;
                p[k] = Tiree(alea, nombre ? 1 : termes(alea), nombre);
            }
        const Partie a0 = p[0], b0 = p[1], c0 = p[2], d0 = p[3];
        PartiesEssai P;
        const int32_t type = ModuleClasseFractionComplexe::gClasser(P, p[0], p[1], p[2], p[3]);
        const Partie &a = p[0], &b = p[1], &c = p[2], &d = p[3];
        SCOPED_TRACE(testing::Message() << "essai " << essai << " motif " << motif << " classe " << type);
        ASSERT_GE(type, 0);
        ASSERT_LE(type, 9);
        ++classes[type];
        const bool denNul = c0.coefficients.empty() && d0.coefficients.empty();
        const bool numNul = a0.coefficients.empty() && b0.coefficients.empty();
        EXPECT_EQ(type == 0, denNul);
        EXPECT_EQ(type == 1, !denNul && numNul);
        if (type <= 1) continue;
        // The parts the class says are zero are zero, the others are not.
        const bool aNul = type == 3 || type == 8, bNul = type == 2 || type == 7 || type == 5;
        const bool dNul = type != 5 && type != 6;
        EXPECT_EQ(PartiesEssai::Nulle(a), aNul);
        EXPECT_EQ(PartiesEssai::Nulle(b), bNul);
        EXPECT_FALSE(PartiesEssai::Nulle(c));
        EXPECT_EQ(PartiesEssai::Nulle(d), dNul);
        if (type >= 7) {
            EXPECT_TRUE(PartiesEssai::EstLeNombre(c, 1));
        }
        // The signs shown.
        if (type == 2) {
            EXPECT_FALSE(PartiesEssai::NegativeMajoritairement(a) && PartiesEssai::NegativeMajoritairement(c));
        }
        if (type == 3) {
            EXPECT_FALSE(PartiesEssai::NegativeMajoritairement(b) && PartiesEssai::NegativeMajoritairement(c));
        }
        if (type == 4 || type == 6) {
            EXPECT_FALSE(PartiesEssai::NegativeMajoritairement(c));
        }
        // A real part of the denominator more complicated than its imaginary part is
        // moved: both sides multiplied by -j.
        if (type == 6 && PartiesEssai::PlusCompliquee(c0, d0)) {
            EXPECT_TRUE(c.coefficients == d0.coefficients || c.coefficients == PartiesEssai::Oppose(d0).coefficients);
        }
        // The value, wherever the denominator does not vanish.
        for (double x : {0.3, 1.7, -2.2, 5.0}) {
            const Complexe den0(c0.Valeur(x), d0.Valeur(x));
            if (std::abs(den0) < 1e-9) continue;
            const Complexe attendu = Valeur(a0, b0, c0, d0, x);
            EXPECT_LT(std::abs(Valeur(a, b, c, d, x) - attendu), 1e-12 * (1 + std::abs(attendu))) << x;
        }
    }
    // Every class met.
    for (int t = 0; t < 10; ++t) EXPECT_GT(classes[t], 0) << t;
}

// The worked cases: each move and each change of sign of the table.
TEST(ModuleClasseFractionComplexe, WorkedCases) {
    struct Cas {
        std::vector<double> a, b, c, d;
        int32_t type;
        std::vector<double> ra, rb, rc, rd;
    };
    const Cas cas[] = {
        {{}, {}, {}, {}, 0, {}, {}, {}, {}},
        {{2}, {}, {}, {}, 0, {2}, {}, {}, {}},
        {{}, {}, {3}, {1}, 1, {}, {}, {3}, {1}},
        {{-1, -2}, {}, {-3, -1}, {}, 2, {1, 2}, {}, {3, 1}, {}},
        {{-1, -2}, {}, {3, 1}, {}, 2, {-1, -2}, {}, {3, 1}, {}},
        {{-1, 2}, {}, {1}, {}, 7, {-1, 2}, {}, {1}, {}},
        {{}, {4, 1}, {}, {2, -1}, 2, {4, 1}, {}, {2, -1}, {}},        // (j b)/(j d) = b/d
        {{}, {-2}, {-1, -1}, {}, 3, {}, {2}, {1, 1}, {}},
        {{3}, {}, {}, {1}, 8, {}, {-3}, {1}, {}},                      // a/(j d) = j (-a)/d
        {{1}, {2}, {-1}, {}, 9, {-1}, {-2}, {1}, {}},                  // den -1
        {{1}, {2}, {-1, -3}, {}, 4, {-1}, {-2}, {1, 3}, {}},
        {{1, 1}, {2}, {}, {5, 1}, 4, {2}, {-1, -1}, {5, 1}, {}},       // (a + j b)/(j d) = (b - j a)/d
        {{-1}, {}, {-1, -1}, {2}, 5, {1}, {}, {1, 1}, {-2}},
        {{}, {3}, {1}, {2, 2}, 5, {3}, {}, {2, 2}, {-1}},              // j b/(c + j d) = b/(d - j c)
        {{1}, {2}, {1, 1}, {3}, 6, {2}, {-1}, {3}, {-1, -1}},          // c more complicated: times -j
        {{1}, {2}, {-1}, {-3, -1}, 6, {-1}, {-2}, {1}, {3, 1}},
    };
    for (const Cas& k : cas) {
        Partie a{k.a}, b{k.b}, c{k.c}, d{k.d};
        PartiesEssai P;
        EXPECT_EQ(ModuleClasseFractionComplexe::gClasser(P, a, b, c, d), k.type);
        EXPECT_EQ(a.coefficients, k.ra);
        EXPECT_EQ(b.coefficients, k.rb);
        EXPECT_EQ(c.coefficients, k.rc);
        EXPECT_EQ(d.coefficients, k.rd);
    }
}
