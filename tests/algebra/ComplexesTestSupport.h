#pragma once
// What the tests of complex formulas and fractions share: j and literals with
// increasing IDs (j, then a, b, c, x, y, R, C, L of FormesTest, then U, a voltage
// that may be negative, and V, a complex voltage whose modulus is Vrms), forms
// built from trees, and fractions built from a numerator and a denominator.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FormesTestSupport.h"
#include "algebra/CFractionComplexe.h"
#include "algebra/CFractionFP.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CNombreJ.h"
#include "algebra/ModuleExpAlgFormesPolynomiales.h"

namespace complexes_test {

using namespace formes_test;

// The form of a tree (which must be a polynomial).
inline PFormePolynomiale F(const PExpAlg& arbre) {
    PFormePolynomiale f = ModuleExpAlg::ConstruireFormePolynomiale(*arbre);
    EXPECT_TRUE(f);
    return f;
}

class ComplexesTest : public FormesTest {
protected:
    void SetUp() override {
        FormesTest::SetUp();
        j = ModuleExpAlg::gNombreJ();
        idJ = j->ID;
        j->ID = 0;
        V = std::make_shared<CLitteralComplexe>("V", 0, 4, 3);
        V->ID = 10;
        V->leModule->valeur = 2;
        V->argument->valeur = 1;
    }
    void TearDown() override { j->ID = idJ; }

    // j times a tree.
    PExpAlg Jx(PExpAlg p) const { return P(E(j), std::move(p)); }

    // A fraction of two trees; no denominator when `den` is nullptr.
    static std::shared_ptr<CFractionFP> Frac(const PExpAlg& num, const PExpAlg& den) {
        auto f = std::make_shared<CFractionFP>();
        f->num = F(num);
        if (den) f->den = F(den);
        return f;
    }
    static std::shared_ptr<CFractionComplexe> FC(const PExpAlg& num, const PExpAlg& den) {
        return std::make_shared<CFractionComplexe>(Frac(num, den));
    }

    CLitteralPtr j;
    int32_t idJ = 0;
    CLitteralPtr U = Lit("U", 9, 4, 3.0);
    std::shared_ptr<CLitteralComplexe> V;
};

} // namespace complexes_test
