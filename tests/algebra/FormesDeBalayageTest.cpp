// The readings of one sweep: a polynomial is read once whoever asks, equal ones in
// separate objects share a reading, a short one or one whose other literals keep
// changing is left to the term by term evaluation; inside the sweep's scope the values
// of shared long forms and exact fractions come from the readings, and outside it, or
// for an object no shared pointer holds, the value is the term by term one to the
// last bit.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "algebra/CFormeEnUneVariable.h"
#include "algebra/CFormePolynomiale.h"
#include "algebra/CFormesDeBalayage.h"
#include "algebra/CFractionExacte.h"
#include "algebra/CLitteral.h"
#include "algebra/CTermeFP.h"
#include "algebra/ModuleExpAlg.h"

namespace {

// The shortest polynomial read, for the life of the object.
struct Seuil {
    int64_t avant = CFormesDeBalayage::termesMinimum;
    explicit Seuil(int64_t t) { CFormesDeBalayage::termesMinimum = t; }
    ~Seuil() { CFormesDeBalayage::termesMinimum = avant; }
    Seuil(const Seuil&) = delete;
    Seuil& operator=(const Seuil&) = delete;
};

// Sweeps evaluating term by term, for the life of the object.
struct SansLectures {
    SansLectures() { CFormeEnUneVariable::enService = false; }
    ~SansLectures() { CFormeEnUneVariable::enService = true; }
    SansLectures(const SansLectures&) = delete;
    SansLectures& operator=(const SansLectures&) = delete;
};

class FormesDeBalayage : public ::testing::Test {
protected:
    void SetUp() override {
        std::mt19937 gen(17);
        std::uniform_real_distribution<double> v(1, 1000);
        for (int i = 0; i < 5; ++i) {
            litteraux.push_back(std::make_shared<CLitteral>("R" + std::to_string(i + 1), v(gen), 10, 0));
            litteraux.back()->ID = i + 1;
        }
        contexte = std::make_shared<const CFractionExacte::Contexte>(litteraux);
    }
    // A form of n random terms over the literals, the same for the same seed.
    std::shared_ptr<CFormePolynomiale> Forme(int n, unsigned graine) const {
        std::mt19937 gen(graine);
        std::uniform_int_distribution<int> e(0, 2);
        std::uniform_real_distribution<double> c(-5, 5);
        auto f = std::make_shared<CFormePolynomiale>();
        f->x = litteraux;
        f->d.assign(litteraux.size(), 2);
        for (int k = 0; k < n; ++k) {
            CTermeFP t;
            t.v = c(gen);
            t.p.assign(litteraux.size(), 0);
            for (size_t i = 0; i < litteraux.size(); ++i) t.p[i] = e(gen);
            f->t.push_back(t);
        }
        return f;
    }
    // The exact fraction of two polynomial texts over the literals.
    std::shared_ptr<CFractionExacte> Fraction(const char* num, const char* den) const {
        const char* noms[] = {"R1", "R2", "R3", "R4", "R5"};
        auto f = std::make_shared<CFractionExacte>(contexte);
        fmpz_mpoly_t n, d;
        fmpz_mpoly_init(n, contexte->ctx);
        fmpz_mpoly_init(d, contexte->ctx);
        EXPECT_EQ(fmpz_mpoly_set_str_pretty(n, num, noms, contexte->ctx), 0);
        EXPECT_EQ(fmpz_mpoly_set_str_pretty(d, den, noms, contexte->ctx), 0);
        f->AffecterQuotient(n, d);
        fmpz_mpoly_clear(n, contexte->ctx);
        fmpz_mpoly_clear(d, contexte->ctx);
        return f;
    }
    std::vector<std::shared_ptr<CLitteral>> litteraux;
    CFractionExacte::PContexte contexte;
};

} // namespace

TEST_F(FormesDeBalayage, EqualFormsInSeparateObjectsShareOneReading) {
    Seuil seuil(0);
    CFormesDeBalayage formes({litteraux[0].get()});
    auto a = Forme(300, 1), b = Forme(300, 1), c = Forme(300, 1);
    c->t[150].v += 1;
    const CFormeEnUneVariable* la = formes.Lecture(a);
    ASSERT_NE(la, nullptr);
    EXPECT_EQ(formes.Lecture(b), la);
    EXPECT_EQ(formes.Lecture(a), la);
    EXPECT_EQ(formes.NombreDeLectures(), 1);
    const CFormeEnUneVariable* lc = formes.Lecture(c);
    ASSERT_NE(lc, nullptr);
    EXPECT_NE(lc, la);
    EXPECT_EQ(formes.NombreDeLectures(), 2);
    // The exact fractions' denominators of equal content share theirs too.
    auto f = Fraction("R1 + R2", "3*R1*R2 + R3^2"), g = Fraction("R4", "3*R1*R2 + R3^2");
    const CFormeEnUneVariable* df = formes.Lecture(f, true);
    ASSERT_NE(df, nullptr);
    EXPECT_EQ(formes.Lecture(g, true), df);
    EXPECT_NE(formes.Lecture(g, false), df);
}

TEST_F(FormesDeBalayage, ShortPolynomialsAndSweepsWithoutReadingsAreEvaluatedTermByTerm) {
    CFormesDeBalayage formes({litteraux[0].get()});
    {
        Seuil seuil(301);
        EXPECT_EQ(formes.Lecture(Forme(300, 2)), nullptr);
        EXPECT_NE(formes.Lecture(Forme(301, 2)), nullptr);
    }
    Seuil seuil(0);
    {
        SansLectures sans;
        EXPECT_EQ(formes.Lecture(Forme(300, 3)), nullptr);
    }
    EXPECT_NE(formes.Lecture(Forme(300, 3)), nullptr);
    // Nor does a sweep of nothing read anything.
    CFormesDeBalayage rien({});
    EXPECT_EQ(rien.Lecture(Forme(300, 3)), nullptr);
}

// Another literal changed between points: the form is read again, at most
// kLecturesParBalayage times; then it is evaluated term by term for good.
TEST_F(FormesDeBalayage, AFormWhoseOtherLiteralsKeepChangingIsReadAFewTimesOnly) {
    Seuil seuil(0);
    CFormesDeBalayage formes({litteraux[0].get()});
    auto f = Forme(200, 4);
    for (int k = 0; k < CFormeEnUneVariable::kLecturesParBalayage; ++k) {
        const CFormeEnUneVariable* u = formes.Lecture(f);
        ASSERT_NE(u, nullptr) << k;
        EXPECT_EQ(u->Valeur(), CFormeEnUneVariable::De(*f, litteraux[0].get())->Valeur());
        litteraux[3]->valeur += 1;
    }
    EXPECT_EQ(formes.Lecture(f), nullptr);
    EXPECT_EQ(formes.NombreDeLectures(), CFormeEnUneVariable::kLecturesParBalayage);
    litteraux[3]->valeur -= CFormeEnUneVariable::kLecturesParBalayage;
    EXPECT_EQ(formes.Lecture(f), nullptr);
}

TEST_F(FormesDeBalayage, InsideTheScopeSharedFormsTakeTheirValuesFromTheReadings) {
    Seuil seuil(0);
    auto formes = std::make_shared<CFormesDeBalayage>(std::vector<const CLitteral*>{litteraux[2].get()});
    // Terms that cancel where their sum is rounded term by term: 1e16 R1^2 + R1 - 1e16
    // R2^2, with R1 = R2 = 1, is 1, and 0 term by term.
    auto remplir = [this](CFormePolynomiale& f) {
        f.x = {litteraux[0], litteraux[1]};
        f.d = {2, 2};
        for (const auto& [c, e1, e2] : {std::tuple{1e16, 2, 0}, {1.0, 1, 0}, {-1e16, 0, 2}}) {
            CTermeFP t;
            t.v = c;
            t.p = std::vector<int32_t>{e1, e2};
            f.t.push_back(t);
        }
    };
    auto f = std::make_shared<CFormePolynomiale>();
    remplir(*f);
    litteraux[0]->valeur = litteraux[1]->valeur = 1;
    const double parTermes = f->ValeurNumerique();
    EXPECT_EQ(parTermes, 0.0);
    auto e = Fraction("10000000000000000*R1^2 + R1 - 10000000000000000*R2^2", "R3 - R4");
    litteraux[3]->valeur = litteraux[2]->valeur + 2;
    const double exacteParTermes = e->ValeurNumerique();
    {
        CFormesDeBalayage::Portee portee(formes.get());
        EXPECT_EQ(CFormesDeBalayage::EnCours(), formes.get());
        EXPECT_EQ(f->ValeurNumerique(), 1.0);
        EXPECT_EQ(e->ValeurNumerique(), -0.5);
        // The same form that no shared pointer holds: term by term.
        CFormePolynomiale seule;
        remplir(seule);
        EXPECT_EQ(seule.ValeurNumerique(), parTermes);
        // A denominator of value 0: error 7 and the numerator's value, as the fraction's
        // own rule.
        litteraux[3]->valeur = litteraux[2]->valeur;
        ModuleExpAlg::errExp = 1;
        EXPECT_EQ(e->ValeurNumerique(), 1.0);
        EXPECT_EQ(ModuleExpAlg::errExp, 7);
        ModuleExpAlg::errExp = 1;
        litteraux[3]->valeur = litteraux[2]->valeur + 2;
    }
    EXPECT_EQ(CFormesDeBalayage::EnCours(), nullptr);
    EXPECT_EQ(f->ValeurNumerique(), parTermes);
    EXPECT_EQ(e->ValeurNumerique(), exacteParTermes);
}
