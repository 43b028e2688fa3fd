// The engine's fractions of exact fractions made when read (CFractionFPDifferee): on
// seeded random fractions (constant denominators, powers of 2 among them, leading
// coefficients that are powers of 2, exponents above 1, a zero numerator), the forms
// made late are those FractionFP makes at once (every coefficient to the bit), the
// denominator's form the one the family shares; the value told without forms is the
// forms' own, to the bit, a denominator of value 0 included, and close to the exact
// rational value computed by FLINT; the terms and the zero test are those of the
// forms. Copies of the handle share the fraction; Copie() shares the forms, made once,
// and a change to one copy leaves the others as they were.
#include <flint/fmpq.h>
#include <flint/fmpz_mpoly.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "FormesTestSupport.h"
#include "PolynomesExactsTestSupport.h"
#include "algebra/CFractionExacte.h"
#include "algebra/CFractionFP.h"
#include "algebra/CFractionFPDifferee.h"
#include "algebra/CTermeFP.h"
#include "algebra/ModuleExpAlg.h"
#include "platform/Texte.h"

using namespace formes_test;
using polynomes_exacts_test::Poly;

namespace {

class FractionsFPDifferees : public FormesTest {
protected:
    std::vector<CLitteralPtr> r{Lit("x1", 1), Lit("x2", 2), Lit("x3", 3), Lit("x4", 4)};
    CFractionExacte::PContexte contexte = std::make_shared<const CFractionExacte::Contexte>(r);
    const fmpz_mpoly_ctx_struct* ctx = contexte->ctx;

    // n / d in lowest terms, d given by its polynomial.
    std::shared_ptr<const CFractionExacte> Fraction(const fmpz_mpoly_t n, const fmpz_mpoly_t d) const {
        auto f = std::make_shared<CFractionExacte>(contexte);
        f->AffecterQuotient(n, d);
        return f;
    }
    static uint64_t Bits(double v) {
        uint64_t b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    }
    // The value and errExp that a call leaves.
    template <typename F>
    static std::pair<double, int> Valeur(F&& f) {
        ModuleExpAlg::errExp = 1;
        const double v = f();
        const int e = ModuleExpAlg::errExp;
        ModuleExpAlg::errExp = 1;
        return {v, e};
    }
    static int64_t NonNuls(const PFormePolynomialePartagee& f) {
        int64_t n = 0;
        if (f)
            for (const CTermeFP& t : f->t) n += t.v != 0.0 ? 1 : 0;
        return n;
    }
    // The exact value of p at the literals' values (each a whole number over 256),
    // term by term in rationals.
    double ValeurExacte(const fmpz_mpoly_t p) const {
        fmpq_t somme, terme, x;
        fmpq_init(somme);
        fmpq_init(terme);
        fmpq_init(x);
        std::vector<ulong> e(r.size());
        for (slong k = 0; k < fmpz_mpoly_length(p, ctx); ++k) {
            fmpz_mpoly_get_term_exp_ui(e.data(), p, k, ctx);
            fmpz_set(fmpq_numref(terme), p->coeffs + k);
            fmpz_one(fmpq_denref(terme));
            for (size_t i = 0; i < r.size(); ++i) {
                fmpq_set_si(x, static_cast<slong>(std::ldexp(r[i]->valeur, 8)), 256);
                for (ulong j = 0; j < e[i]; ++j) fmpq_mul(terme, terme, x);
            }
            fmpq_add(somme, somme, terme);
        }
        const double v = fmpq_get_d(somme);
        fmpq_clear(somme);
        fmpq_clear(terme);
        fmpq_clear(x);
        return v;
    }
};

// A denominator of the given kind: 0 random, 1 the constant 1, 2 a power of 2, 3 a
// constant that is no power of 2, 4 one whose leading coefficient is 8 (its form is
// scaled by 1/8, the numerator's too), 5 x1 - x2 (0 at equal values).
void Denominateur(fmpz_mpoly_t d, int genre, std::mt19937& alea, const fmpz_mpoly_ctx_struct* ctx) {
    const char* noms[] = {"x1", "x2", "x3", "x4"};
    switch (genre) {
    case 1: fmpz_mpoly_one(d, ctx); break;
    case 2: fmpz_mpoly_set_si(d, 16, ctx); break;
    case 3: fmpz_mpoly_set_si(d, 6, ctx); break;
    case 4: fmpz_mpoly_set_str_pretty(d, "8*x1^3*x2+3*x2*x3^2-5*x4+1", noms, ctx); break;
    case 5: fmpz_mpoly_set_str_pretty(d, "x1-x2", noms, ctx); break;
    default: polynomes_exacts_test::Aleatoire(d, 6, 3, 4, alea, ctx);
    }
}

} // namespace

TEST_F(FractionsFPDifferees, MadeLateEqualsMadeAtOnceToTheBit) {
    std::mt19937 alea(20261229);
    int zeros = 0, nuls = 0;
    for (int essai = 0; essai < 240; ++essai) {
        const int genre = essai % 6;
        SCOPED_TRACE("trial " + std::to_string(essai) + " kind " + std::to_string(genre));
        Poly n(ctx), d(ctx);
        if (essai % 37 == 0) fmpz_mpoly_zero(n, ctx);
        else polynomes_exacts_test::Aleatoire(n, 1 + essai % 40, 3, 4, alea, ctx);
        Denominateur(d, genre, alea, ctx);
        const auto f = Fraction(n, d);
        auto formes = CFractionExacte::Formes::Partagees(contexte);
        const CFractionFPDifferee late = CFractionExacte::FractionFPDifferee(f, formes);
        ASSERT_TRUE(late.EstDifferee());
        ASSERT_TRUE(late.AvecNumerateur());
        const PFractionFP now = f->FractionFP(formes.get());
        // Told without the forms.
        EXPECT_EQ(late.NumerateurNul(), now->num->EstUneFPIdentiquementNulle());
        EXPECT_EQ(late.SommeCertaine(), std::max(NonNuls(now->num), NonNuls(now->den)));
        EXPECT_EQ(late.FractionExacte(), f);
        nuls += late.NumerateurNul() ? 1 : 0;
        // The values at several sets of values, before the forms are made.
        std::vector<std::vector<double>> jeux;
        for (int k = 0; k < 4; ++k) {
            std::vector<double> v;
            for (size_t i = 0; i < r.size(); ++i)
                v.push_back(std::ldexp(std::uniform_int_distribution<int>(-4000, 4000)(alea), -8));
            if (genre == 5 && k == 3) v[1] = v[0];  // the denominator 0
            jeux.push_back(v);
        }
        std::vector<std::pair<double, int>> avant;
        for (const auto& v : jeux) {
            for (size_t i = 0; i < r.size(); ++i) r[i]->valeur = v[i];
            avant.push_back(Valeur([&] { return late.ValeurNumerique(); }));
            // Asked again at the same values (a value kept is the same).
            const auto encore = Valeur([&] { return late.ValeurNumerique(); });
            EXPECT_EQ(Bits(encore.first), Bits(avant.back().first));
            EXPECT_EQ(encore.second, avant.back().second);
        }
        EXPECT_TRUE(late.EstDifferee());
        // The forms made late: those of FractionFP, the denominator the family's.
        const PFractionFP& faite = late.Fraction();
        ASSERT_TRUE(faite);
        EXPECT_FALSE(late.EstDifferee());
        EXPECT_EQ(Decrire(*faite->num), Decrire(*now->num));
        ASSERT_EQ(faite->den == nullptr, now->den == nullptr);
        if (now->den) {
            EXPECT_EQ(Decrire(*faite->den), Decrire(*now->den));
            EXPECT_EQ(faite->den.get(), now->den.get());
        }
        EXPECT_EQ(faite->Texte(), now->Texte());
        for (size_t k = 0; k < jeux.size(); ++k) {
            for (size_t i = 0; i < r.size(); ++i) r[i]->valeur = jeux[k][i];
            const auto formes = Valeur([&] { return now->ValeurNumerique(); });
            EXPECT_EQ(Bits(avant[k].first), Bits(formes.first)) << avant[k].first << " against " << formes.first;
            EXPECT_EQ(avant[k].second, formes.second);
            const auto apres = Valeur([&] { return late.ValeurNumerique(); });
            EXPECT_EQ(Bits(apres.first), Bits(formes.first));
            if (formes.second == 7) {
                ++zeros;
                EXPECT_EQ(Bits(formes.first), Bits(now->num->ValeurNumerique()));
                continue;
            }
            // Against the exact rational value.
            const double exact = ValeurExacte(f->num) / ValeurExacte(f->den);
            EXPECT_NEAR(formes.first, exact, 1e-9 * std::max(1.0, std::fabs(exact)));
        }
    }
    EXPECT_GT(zeros, 10);
    EXPECT_GT(nuls, 2);
}

TEST_F(FractionsFPDifferees, CopiesShareTheFractionAndItsFormsMadeOnce) {
    std::mt19937 alea(7);
    Poly n(ctx), d(ctx);
    polynomes_exacts_test::Aleatoire(n, 12, 2, 4, alea, ctx);
    polynomes_exacts_test::Aleatoire(d, 9, 2, 4, alea, ctx);
    const auto f = Fraction(n, d);
    const CFractionFPDifferee a = CFractionExacte::FractionFPDifferee(f, CFractionExacte::Formes::Partagees(contexte));
    const CFractionFPDifferee alias = a;
    const CFractionFPDifferee b = a.Copie();
    const CFractionFPDifferee c = b.Copie();
    EXPECT_TRUE(b.EstDifferee());
    // The handle's copy is the same fraction; Copie() a fraction of its own over the
    // same forms, made once.
    const PFractionFP& fa = a;
    EXPECT_FALSE(alias.EstDifferee());
    EXPECT_EQ(alias.get(), fa.get());
    EXPECT_TRUE(b.EstDifferee());
    EXPECT_NE(b.get(), fa.get());
    EXPECT_EQ(b->num.get(), fa->num.get());
    EXPECT_EQ(c->den.get(), fa->den.get());
    // A change to one leaves the others.
    const std::string texte = fa->Texte();
    b->ChangerDeSigne();
    EXPECT_EQ(a->Texte(), texte);
    EXPECT_EQ(c->Texte(), texte);
    EXPECT_NE(b->Texte(), texte);
    // A copy of a made fraction is a clone of it; an empty handle stays empty.
    const CFractionFPDifferee e = c.Copie();
    EXPECT_FALSE(e.EstDifferee());
    EXPECT_NE(e.get(), c.get());
    EXPECT_EQ(e->num.get(), c->num.get());
    EXPECT_FALSE(CFractionFPDifferee().Copie());
    EXPECT_FALSE(CFractionFPDifferee().AvecNumerateur());
    EXPECT_TRUE(CFractionFPDifferee().NumerateurNul());
    // Taken out of the last handle, the fraction moves.
    CFractionFPDifferee g = a.Copie();
    const CFractionFP* avant = g.get();
    PFractionFP pris = std::move(g);
    EXPECT_EQ(pris.get(), avant);
    EXPECT_FALSE(g);
}
