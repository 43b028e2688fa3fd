// Numeric modulus and argument of complex fractions, checked against std::complex,
// and the zero denominators that leave them undefined.
#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <set>

#include "ComplexesTestSupport.h"
#include "core/CAssertion.h"
#include "core/ConstantesApp.h"

using namespace complexes_test;

namespace {

using std::numbers::pi;

// A fraction of the given class whose modulus forms are the given constants.
std::shared_ptr<CFractionComplexe> Forcee(std::shared_ptr<CFractionComplexe> fc, int32_t type,
                                          double A, double B, double C, double D) {
    fc->typeFraction = type;
    fc->fpaMod = ModuleExpAlg::FPNombre(A);
    fc->fpbMod = ModuleExpAlg::FPNombre(B);
    fc->fpcMod = ModuleExpAlg::FPNombre(C);
    fc->fpdMod = ModuleExpAlg::FPNombre(D);
    return fc;
}

} // namespace

class CFractionComplexeNumerique : public ComplexesTest {
protected:
    void SetUp() override {
        ComplexesTest::SetUp();
        ConstantesApp::InitialisationCaracteresSpeciaux(true);
        const std::pair<CLitteralPtr, double> valeurs[] = {
            {a, 1.5}, {b, 2}, {c, 0.5}, {x, 3}, {y, -1.25}, {R, 100}, {C, 0.2}, {L, 4}};
        for (const auto& [l, v] : valeurs) l->valeur = v;
    }
    std::shared_ptr<CFractionComplexe> Une() { return FC(E(R), E(C)); }
};

TEST_F(CFractionComplexeNumerique, ValuesOfEachClass) {
    struct Cas {
        int32_t type;
        double A, B, C, D;
        double module, argument;
    };
    const Cas cas[] = {
        {1, 0, 0, 5, 0, 0, 0},
        {7, -3, 0, 1, 0, 3, pi},
        {7, 0, 0, 1, 0, 0, 0},
        {8, 0, -2, 1, 0, 2, -pi / 2},
        {8, 0, 2, 1, 0, 2, pi / 2},
        {2, 1, 0, -4, 0, 0.25, pi},
        {3, 0, -1, 2, 0, 0.5, -pi / 2},
        {4, 1, 1, -2, 0, std::sqrt(2.0) / 2, -3 * pi / 4},
        {5, -1, 0, 0, 1, 1, pi / 2},
        {6, -1, 0.1, -1, -0.1, 1, 6.0838480021972625},
        {9, 3, 4, 1, 0, 5, std::atan2(4.0, 3.0)},
    };
    for (const auto& k : cas) {
        std::vector<double> r;
        EXPECT_EQ(ErrExpApres([&] { r = Forcee(Une(), k.type, k.A, k.B, k.C, k.D)->CalculNumeriqueModuleEtArgument(); }),
                  1)
            << k.type;
        ASSERT_EQ(r.size(), 2u);
        EXPECT_NEAR(r[0], k.module, 1e-15) << k.type;
        EXPECT_NEAR(r[1], k.argument, 1e-15) << k.type;
        // The same number through std::complex (class 6 keeps the difference of the
        // two angles, which may lie outside (-pi, pi]).
        std::complex<double> z(k.A, k.B);
        if (k.type >= 2 && k.type <= 6) z /= std::complex<double>(k.C, k.D);
        EXPECT_NEAR(r[0], std::abs(z), 1e-15) << k.type;
        if (r[0] != 0) {
            EXPECT_NEAR(std::remainder(r[1] - std::arg(z), 2 * pi), 0, 1e-15) << k.type;
        }
    }
}

TEST_F(CFractionComplexeNumerique, BuiltFractionsMatchStdComplex) {
    // Parts of numerators and denominators (nullptr for a zero part). The builders
    // may take the nodes they are given into their result: each use gets new trees.
    using Fabrique = std::function<PExpAlg()>;
    const std::vector<Fabrique> parties = {
        nullptr,
        [&] { return E(a); },
        [&] { return Opp(E(b)); },
        [&] { return Dif(E(x), E(y)); },
        [&] { return S(P(E(a), E(b)), E(c)); },
        [&] { return Opp(S(E(x), E(R))); },
        [&] { return P(E(L), E(y)); },
        [&] { return N(-1); },
    };
    auto valeur = [](const Fabrique& p) { return p ? F(p())->ValeurNumerique() : 0.0; };
    auto complexe = [&](const Fabrique& re, const Fabrique& im) -> PExpAlg {
        if (!im) return re ? re() : N(0);
        return re ? S(re(), Jx(im())) : Jx(im());
    };
    std::set<int32_t> classes;
    for (const auto& p : parties) {
        for (const auto& q : parties) {
            for (const auto& r : parties) {
                for (const auto& s : parties) {
                    // Without both denominator parts: no denominator at all.
                    const bool sansDen = !r && !s;
                    auto fc = FC(complexe(p, q), sansDen ? nullptr : complexe(r, s));
                    classes.insert(fc->GetTypeFraction());
                    std::complex<double> z(valeur(p), valeur(q));
                    if (!sansDen) z /= std::complex<double>(valeur(r), valeur(s));
                    std::vector<double> res;
                    EXPECT_EQ(ErrExpApres([&] { res = fc->CalculNumeriqueModuleEtArgument(); }), 1);
                    ASSERT_EQ(res.size(), 2u);
                    EXPECT_NEAR(res[0], std::abs(z), 1e-12 * (1 + std::abs(z)));
                    EXPECT_GE(res[0], 0);
                    if (std::abs(z) > 1e-9) {
                        EXPECT_NEAR(std::remainder(res[1] - std::arg(z), 2 * pi), 0, 1e-12);
                        EXPECT_LT(std::fabs(res[1]), 2 * pi);
                        if (fc->GetTypeFraction() != 6) {
                            EXPECT_LE(std::fabs(res[1]), pi);
                        }
                    }
                }
            }
        }
    }
    // Every class of a defined fraction was met.
    EXPECT_EQ(classes, (std::set<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// A complex quantity inside a part counts with the value of its modulus quantity.
TEST_F(CFractionComplexeNumerique, ComplexQuantitiesCountWithTheirModulus) {
    V->leModule->valeur = 50;
    V->argument->valeur = 2;
    auto r = FC(E(V), E(R))->CalculNumeriqueModuleEtArgument();
    EXPECT_DOUBLE_EQ(r[0], 0.5);
    EXPECT_EQ(r[1], 0);
}

// A denominator of value 0 leaves no modulus and no argument: both are undefined
// (never 0 and 0 shown as values) and the engine's error is 7.
TEST_F(CFractionComplexeNumerique, ZeroDenominatorLeavesValuesUndefined) {
    y->valeur = 3;   // x - y = 0
    const std::pair<PExpAlg, PExpAlg> cas[] = {
        {E(R), Dif(E(x), E(y))},                                   // class 2
        {Jx(E(R)), Dif(E(x), E(y))},                               // class 3
        {S(E(R), Jx(E(L))), Dif(E(x), E(y))},                      // class 4
        {E(R), S(Dif(E(x), E(y)), Jx(Dif(E(y), E(x))))},           // class 5
        {S(E(R), Jx(E(L))), S(Dif(E(x), E(y)), Jx(Dif(E(x), E(y))))},  // class 6
    };
    int32_t type = 2;
    for (const auto& [num, den] : cas) {
        auto fc = FC(num, den);
        ASSERT_EQ(fc->GetTypeFraction(), type++);
        std::vector<double> r;
        EXPECT_EQ(ErrExpApres([&] { r = fc->CalculNumeriqueModuleEtArgument(); }), 7);
        ASSERT_EQ(r.size(), 2u);
        EXPECT_TRUE(std::isnan(r[0]));
        EXPECT_TRUE(std::isnan(r[1]));
        EXPECT_EQ(ModuleExpAlg::DiagnosticErreurExpressionAlgebrique(""), "Division by 0");
    }
    // Class 5 and 6 need both parts of the denominator at 0.
    auto fc = FC(E(R), S(Dif(E(x), E(y)), Jx(E(a))));
    EXPECT_EQ(ErrExpApres([&] { EXPECT_NEAR(fc->CalculNumeriqueModuleEtArgument()[0], 100 / 1.5, 1e-12); }), 1);
    // A merely tiny denominator is divided by.
    y->valeur = 3 - 1e-12;
    EXPECT_EQ(ModuleExpAlg::errExp, 1);
    EXPECT_GT(FC(E(R), Dif(E(x), E(y)))->CalculNumeriqueModuleEtArgument()[0], 1e13);
}

TEST_F(CFractionComplexeNumerique, ClassOutsideTheTableIsAnInternalError) {
    auto fc = Une();
    fc->typeFraction = 10;
    try {
        fc->CalculNumeriqueModuleEtArgument();
        ADD_FAILURE() << "no failure";
    } catch (const AssertionEchouee& e) {
        EXPECT_EQ(e.Code(), "2211071");
    }
}
