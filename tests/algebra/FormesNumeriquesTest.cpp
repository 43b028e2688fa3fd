// The numeric forms of polynomials read once for a sweep: on random forms and random
// values (negative, tiny, huge), the value and the partial derivatives are those of
// the polynomial form and of the exact fraction to the last bit, both near a plain
// evaluation written here; a value said not to be 0 from the signs never is, even when
// every term underflows. The value of a long exact fraction looks at the user's stop on
// the way.
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "FormesTestSupport.h"
#include "algebra/CFractionExacte.h"
#include "algebra/ModuleExpAlg.h"
#include "platform/Thread.h"

using namespace formes_test;

namespace {

bool Memes(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class FormesNumeriques : public FormesTest {
protected:
    std::mt19937 alea{4242};
    std::vector<CLitteralPtr> v{a, b, c, x, y};
    std::vector<CLitteralPtr> facteurs{L, C, R};  // decreasing IDs

    // A random form over the five variables: up to `termes` terms, exponents up to 3,
    // coefficients of either sign (or positive only), a factored part now and then.
    PFormePolynomiale Aleatoire(int termes, bool positifs) {
        auto f = std::make_shared<CFormePolynomiale>();
        f->x = v;
        f->DimDegre();
        std::uniform_int_distribution<int> exposant(0, 3);
        std::uniform_real_distribution<double> coefficient(0.1, 9.0);
        const int n = std::uniform_int_distribution<int>(1, termes)(alea);
        for (int k = 0; k < n; ++k) {
            double c0 = coefficient(alea);
            if (!positifs && alea() % 2) c0 = -c0;
            CTermeFP t(c0, *f);
            std::vector<int32_t> p(v.size());
            for (auto& e : p) e = alea() % 3 ? 0 : exposant(alea);
            t.p = p;
            f->AjouterTerme(std::move(t));
        }
        f->RecalculerDegres();
        for (const auto& l : facteurs)
            if (alea() % 3 == 0) {
                f->facteur.push_back(l);
                f->exposantFacteur.push_back(1 + static_cast<int32_t>(alea() % 3));
            }
        return f;
    }
    void Valeurs(bool positives) {
        std::uniform_real_distribution<double> m(0.05, 20.0);
        for (auto* liste : {&v, &facteurs})
            for (auto& l : *liste) {
                double w = m(alea);
                if (alea() % 7 == 0) w = 1e-30 * w;
                if (alea() % 11 == 0) w = 1e25 * w;
                if (!positives && alea() % 3 == 0) w = -w;
                l->valeur = w;
            }
    }
};

// The sum of coefficient times each literal's power, times the factors' powers; in
// `echelle`, the same with every term's modulus (what bounds the rounding).
double Simple(const CFormePolynomiale& f, double& echelle) {
    double s = 0;
    echelle = 0;
    for (const auto& t : f.t) {
        double p = t.v;
        for (size_t i = 0; i < f.x.size(); ++i) p *= std::pow(f.x[i]->valeur, t.p[i]);
        s += p;
        echelle += std::fabs(p);
    }
    for (size_t i = 0; i < f.facteur.size(); ++i) {
        const double q = std::pow(f.facteur[i]->valeur, f.exposantFacteur[i]);
        s *= q;
        echelle *= std::fabs(q);
    }
    return s;
}

} // namespace

TEST_F(FormesNumeriques, ValuesAndDerivativesAreThoseOfTheFormToTheLastBit) {
    for (int essai = 0; essai < 300; ++essai) {
        SCOPED_TRACE(essai);
        auto f = Aleatoire(40, false);
        if (essai % 2) f->MemoriserValeur();
        CFormePolynomiale::FormeNumerique n(f);
        ASSERT_EQ(n.NombreTermes(), f->NombreTermes());
        for (int point = 0; point < 4; ++point) {
            Valeurs(false);
            const double attendue = f->ValeurNumerique();
            const double valeur = n.Valeur();
            EXPECT_TRUE(Memes(valeur, attendue)) << valeur << " " << attendue;
            double echelle = 0;
            const double simple = Simple(*f, echelle);
            if (std::isfinite(echelle) && echelle < 1e250) {
                EXPECT_NEAR(valeur, simple, 1e-12 * echelle);
            }
            for (const auto* l : {a.get(), b.get(), c.get(), x.get(), y.get(), R.get(), C.get(), L.get()}) {
                const double d = f->DeriveePartielle(l);
                EXPECT_TRUE(Memes(n.DeriveePartielle(l), d)) << l->Notation() << " " << d;
            }
        }
    }
}

TEST_F(FormesNumeriques, ExactFractionsValuesAreThoseOfTheFractionToTheLastBit) {
    auto contexte = std::make_shared<const CFractionExacte::Contexte>(v);
    const fmpz_mpoly_ctx_struct* ctx = contexte->ctx;
    auto aleatoire = [&](fmpz_mpoly_t p, int termes) {
        fmpz_mpoly_zero(p, ctx);
        std::vector<ulong> e(v.size());
        for (int k = 0; k < termes; ++k) {
            for (auto& ek : e) ek = static_cast<ulong>(alea() % 3);
            int c0 = 0;
            while (c0 == 0) c0 = std::uniform_int_distribution<int>(-99, 99)(alea);
            fmpz_mpoly_push_term_si_ui(p, c0, e.data(), ctx);
        }
        fmpz_mpoly_sort_terms(p, ctx);
        fmpz_mpoly_combine_like_terms(p, ctx);
        if (fmpz_mpoly_is_zero(p, ctx)) fmpz_mpoly_one(p, ctx);
    };
    for (int essai = 0; essai < 100; ++essai) {
        SCOPED_TRACE(essai);
        fmpz_mpoly_t n, d;
        fmpz_mpoly_init(n, ctx);
        fmpz_mpoly_init(d, ctx);
        aleatoire(n, 1 + static_cast<int>(alea() % 30));
        aleatoire(d, 1 + static_cast<int>(alea() % 30));
        CFractionExacte q(contexte);
        q.AffecterQuotient(n, d);
        fmpz_mpoly_clear(n, ctx);
        fmpz_mpoly_clear(d, ctx);
        CFractionExacte::FormeNumerique num(contexte, q.num), den(contexte, q.den);
        for (int point = 0; point < 4; ++point) {
            Valeurs(false);
            ModuleExpAlg::errExp = 1;
            const double attendue = q.ValeurNumerique();
            if (ModuleExpAlg::errExp != 1) {
                EXPECT_EQ(den.Valeur(), 0.0);
                ModuleExpAlg::errExp = 1;
                continue;
            }
            EXPECT_TRUE(Memes(num.Valeur() / den.Valeur(), attendue));
        }
    }
}

// A plain evaluation of the exact polynomial for the oracle: on small integer values the
// value is exact.
TEST_F(FormesNumeriques, ExactFormsMatchAPlainEvaluationOnWholeValues) {
    auto contexte = std::make_shared<const CFractionExacte::Contexte>(v);
    const fmpz_mpoly_ctx_struct* ctx = contexte->ctx;
    fmpz_mpoly_t p;
    fmpz_mpoly_init(p, ctx);
    // 3 a^2 b - 7 c y + 5 x^2 y^2 - 2
    const ulong e1[] = {2, 1, 0, 0, 0}, e2[] = {0, 0, 1, 0, 1}, e3[] = {0, 0, 0, 2, 2}, e4[] = {0, 0, 0, 0, 0};
    fmpz_mpoly_push_term_si_ui(p, 3, e1, ctx);
    fmpz_mpoly_push_term_si_ui(p, -7, e2, ctx);
    fmpz_mpoly_push_term_si_ui(p, 5, e3, ctx);
    fmpz_mpoly_push_term_si_ui(p, -2, e4, ctx);
    fmpz_mpoly_sort_terms(p, ctx);
    CFractionExacte::FormeNumerique f(contexte, p);
    fmpz_mpoly_clear(p, ctx);
    for (int k = 0; k < 20; ++k) {
        std::vector<double> w(5);
        for (size_t i = 0; i < 5; ++i) v[i]->valeur = w[i] = std::uniform_int_distribution<int>(-9, 9)(alea);
        EXPECT_EQ(f.Valeur(), 3 * w[0] * w[0] * w[1] - 7 * w[2] * w[4] + 5 * w[3] * w[3] * w[4] * w[4] - 2);
    }
}

// Said not to be 0 from the signs: the value is not 0. Not said for mixed signs, a
// literal at 0 or below, or when the first term underflows to 0.
TEST_F(FormesNumeriques, AValueSaidNotZeroFromTheSignsNeverIs) {
    int dits = 0;
    for (int essai = 0; essai < 300; ++essai) {
        SCOPED_TRACE(essai);
        const bool positifs = essai % 3 != 0;
        auto f = Aleatoire(30, positifs);
        if (essai % 5 == 0)
            for (auto& t : f->t) t.v = -std::fabs(t.v);
        CFormePolynomiale::FormeNumerique n(f);
        for (int point = 0; point < 4; ++point) {
            Valeurs(point % 2 == 0);
            if (n.NonNulleParLesSignes()) {
                ++dits;
                EXPECT_NE(n.Valeur(), 0.0);
            }
        }
    }
    EXPECT_GT(dits, 100);
    // Every term underflows: the value is 0, and so is the first term.
    auto f = Forme({a, b}, {{2, {1, 1}}, {3, {2, 0}}, {1, {0, 2}}});
    CFormePolynomiale::FormeNumerique n(f);
    a->valeur = b->valeur = 1e-200;
    EXPECT_EQ(n.Valeur(), 0.0);
    EXPECT_FALSE(n.NonNulleParLesSignes());
    a->valeur = b->valeur = 2;
    EXPECT_TRUE(n.NonNulleParLesSignes());
    a->valeur = 0;
    EXPECT_FALSE(n.NonNulleParLesSignes());
    // a - b at a = b is 0: mixed signs tell nothing.
    auto g = Forme({a, b}, {{1, {1, 0}}, {-1, {0, 1}}});
    CFormePolynomiale::FormeNumerique m(g);
    a->valeur = b->valeur = 3;
    EXPECT_EQ(m.Valeur(), 0.0);
    EXPECT_FALSE(m.NonNulleParLesSignes());
    // The same for exact polynomials.
    auto contexte = std::make_shared<const CFractionExacte::Contexte>(std::vector<CLitteralPtr>{a, b});
    fmpz_mpoly_t p;
    fmpz_mpoly_init(p, contexte->ctx);
    const ulong e1[] = {1, 1}, e2[] = {2, 0};
    fmpz_mpoly_push_term_si_ui(p, 2, e1, contexte->ctx);
    fmpz_mpoly_push_term_si_ui(p, 3, e2, contexte->ctx);
    fmpz_mpoly_sort_terms(p, contexte->ctx);
    CFractionExacte::FormeNumerique e(contexte, p);
    fmpz_mpoly_clear(p, contexte->ctx);
    a->valeur = b->valeur = 1e-200;
    EXPECT_EQ(e.Valeur(), 0.0);
    EXPECT_FALSE(e.NonNulleParLesSignes());
    a->valeur = b->valeur = 2;
    EXPECT_TRUE(e.NonNulleParLesSignes());
    b->valeur = -1;
    EXPECT_FALSE(e.NonNulleParLesSignes());
}

// The value of an exact fraction with a side of 68,921 terms (every power of a, b and c
// up to 40, the product of three geometric sums) looks at the user's stop every few
// hundred terms (the stop's hook answers once every 64 looks), whichever side is long
// and whether the fraction or one side is valued; a stop asked meanwhile ends the
// evaluation inside a zone that may be stopped, and outside any the value is had.
TEST_F(FormesNumeriques, LongExactValuesLookAtTheStop) {
    auto contexte = std::make_shared<const CFractionExacte::Contexte>(std::vector<CLitteralPtr>{a, b, c});
    const fmpz_mpoly_ctx_struct* ctx = contexte->ctx;
    fmpz_mpoly_t longue, un;
    fmpz_mpoly_init(longue, ctx);
    fmpz_mpoly_init(un, ctx);
    for (ulong i = 0; i <= 40; ++i)
        for (ulong j = 0; j <= 40; ++j)
            for (ulong k = 0; k <= 40; ++k) {
                const ulong e[] = {i, j, k};
                fmpz_mpoly_push_term_si_ui(longue, 1, e, ctx);
            }
    fmpz_mpoly_sort_terms(longue, ctx);
    fmpz_mpoly_one(un, ctx);
    CFractionExacte numerateurLong(contexte), denominateurLong(contexte);
    numerateurLong.AffecterQuotient(longue, un);
    denominateurLong.AffecterQuotient(un, longue);
    fmpz_mpoly_clear(longue, ctx);
    fmpz_mpoly_clear(un, ctx);
    ASSERT_EQ(numerateurLong.NombreTermesNumerateur(), 68921);
    ASSERT_EQ(denominateurLong.NombreTermesDenominateur(), 68921);
    // The product of the three sums, each (1 - w^41) / (1 - w).
    auto somme = [](double w) { return (1 - std::pow(w, 41)) / (1 - w); };
    auto longueValeur = [&] { return somme(a->valeur) * somme(b->valeur) * somme(c->valeur); };
    struct Cas {
        const char* nom;
        std::function<double()> valeur;
        bool inverse;  // the value is 1 / the long side's
    };
    const Cas cas[] = {
        {"long numerator", [&] { return numerateurLong.ValeurNumerique(); }, false},
        {"long denominator", [&] { return denominateurLong.ValeurNumerique(); }, true},
        {"long numerator alone", [&] { return numerateurLong.ValeurDuPolynome(false); }, false},
        {"long denominator alone", [&] { return denominateurLong.ValeurDuPolynome(true); }, false},
    };
    double w = 0.5;
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        int regards = 0;
        bool arreter = false;
        platform::SetUserCancelledHook([&] {
            ++regards;
            return arreter;
        });
        {
            platform::ZoneArretable zone;
            a->valeur = b->valeur = c->valeur = w;
            ModuleExpAlg::errExp = 1;
            const double attendue = k.inverse ? 1 / longueValeur() : longueValeur();
            EXPECT_NEAR(k.valeur(), attendue, 1e-12 * attendue);
            EXPECT_EQ(ModuleExpAlg::errExp, 1);
            // 68,921 terms: 269 looks every 256 terms, the hook asked at every 64th.
            EXPECT_GE(regards, 3);
            EXPECT_LE(regards, 5);
            arreter = true;
            b->valeur = w = w / 2;  // a new value: no value kept to give back
            EXPECT_THROW(k.valeur(), platform::ArretDemande);
        }
        // Outside any zone the stop asked changes nothing.
        c->valeur = w;
        const double attendue = k.inverse ? 1 / longueValeur() : longueValeur();
        EXPECT_NEAR(k.valeur(), attendue, 1e-12 * attendue);
        platform::SetUserCancelledHook(nullptr);
    }
}

// The numeric form of a polynomial of 68,921 terms (what a graph's sweep makes of a long
// reading), exact or not, is made with the user's stop looked at every few hundred
// terms; a stop asked meanwhile ends the making inside a zone that may be stopped; the
// form made has the value of the three geometric sums.
TEST_F(FormesNumeriques, MakingALongNumericFormLooksAtTheStop) {
    auto contexte = std::make_shared<const CFractionExacte::Contexte>(std::vector<CLitteralPtr>{a, b, c});
    const fmpz_mpoly_ctx_struct* ctx = contexte->ctx;
    fmpz_mpoly_t exacte;
    fmpz_mpoly_init(exacte, ctx);
    auto fp = std::make_shared<CFormePolynomiale>();
    fp->x = {a, b, c};
    fp->DimDegre();
    for (int32_t i = 40; i >= 0; --i)
        for (int32_t j = 40; j >= 0; --j)
            for (int32_t k = 40; k >= 0; --k) {
                const ulong e[] = {static_cast<ulong>(i), static_cast<ulong>(j), static_cast<ulong>(k)};
                fmpz_mpoly_push_term_si_ui(exacte, 1, e, ctx);
                CTermeFP t(1.0, *fp);
                t.p = {i, j, k};
                fp->t.push_back(std::move(t));
            }
    fmpz_mpoly_sort_terms(exacte, ctx);
    fp->RecalculerDegres();
    ASSERT_EQ(fmpz_mpoly_length(exacte, ctx), 68921);
    struct Cas {
        const char* nom;
        std::function<double()> faireEtValoir;
    };
    const Cas cas[] = {
        {"exact", [&] { return CFractionExacte::FormeNumerique(contexte, exacte).Valeur(); }},
        {"polynomial form", [&] { return CFormePolynomiale::FormeNumerique(fp).Valeur(); }},
    };
    a->valeur = b->valeur = c->valeur = 0.5;
    const double attendue = std::pow((1 - std::pow(0.5, 41)) / 0.5, 3);
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        int regards = 0;
        bool arreter = false;
        platform::SetUserCancelledHook([&] {
            ++regards;
            return arreter;
        });
        {
            platform::ZoneArretable zone;
            EXPECT_NEAR(k.faireEtValoir(), attendue, 1e-12 * attendue);
            // Made, then valued: twice 269 looks every 256 terms, the hook asked at
            // every 64th.
            EXPECT_GE(regards, 7);
            EXPECT_LE(regards, 10);
            arreter = true;
            EXPECT_THROW(k.faireEtValoir(), platform::ArretDemande);
        }
        platform::SetUserCancelledHook(nullptr);
    }
    fmpz_mpoly_clear(exacte, ctx);
}
