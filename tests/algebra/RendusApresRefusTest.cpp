// What a computation of the polynomial library gives back when one of its allocations
// is refused, at every depth: what it abandoned (the library's temporaries, the
// objects its guards give up, the integers it took from the library's list) goes back,
// and what outlives it is left whole, though made under the guards that the refusal
// cut: a cache that a guard of its own wrote, a result moved out to an object that
// outlives the computation, an object of the caller whose arrays (made before the
// computation) a guard of its own grew. Each run is checked at once: nothing of it is
// held but by what outlives it and the library's own lists, every integer it took is
// back, and what outlives it reads right and frees whole (the sanitizers' run checks
// that nothing is read once freed, freed twice or lost).
#include <gtest/gtest.h>

#include <flint/fmpz.h>
#include <flint/fmpz_mpoly.h>

#include <new>
#include <string>

#include "algebra/CFractionExacteInterne.h"
#include "algebra/ModuleMemoirePolynomes.h"
#include "common/MemoirePolynomesTestSupport.h"

using ModuleMemoirePolynomes::Sorties;

namespace {

const char* kVariables[] = {"x", "y", "z"};
// Coefficients beyond a machine word: the library makes integers of its own for them.
const char* const kA = "123456789012345678901234567890*x^3*y + 98765432109876543210987*y*z^2 + 5*x + 7";
const char* const kB = "314159265358979323846264338327*x*y^2 + 271828182845904523536028747*z + 11";

class RendusApresRefus : public ::testing::Test {
protected:
    void SetUp() override {
        ModuleMemoirePolynomes::gInstallation();
        ASSERT_TRUE(ModuleMemoirePolynomes::gEntiersSuivis());
        fmpz_mpoly_ctx_init(ctx, 3, ORD_LEX);
        fmpz_mpoly_init(a, ctx);
        fmpz_mpoly_init(b, ctx);
        ASSERT_EQ(fmpz_mpoly_set_str_pretty(a, kA, kVariables, ctx), 0);
        ASSERT_EQ(fmpz_mpoly_set_str_pretty(b, kB, kVariables, ctx), 0);
    }
    void TearDown() override {
        fmpz_mpoly_clear(a, ctx);
        fmpz_mpoly_clear(b, ctx);
        fmpz_mpoly_ctx_clear(ctx);
    }
    using Polynome = fraction_exacte::PolynomeLocal;

    // `executer` run with one allocation refused after 0, 1, ... others, up to a run
    // that none is refused in; `apres` then checks what outlives the run, before it is
    // freed. Each run leaves nothing of its own, and every integer it took is back.
    // Gives the number of runs refused.
    template <typename Executer, typename Apres>
    int AChaqueProfondeur(Executer executer, Apres apres) {
        memoire_polynomes_test::FournisseurRefusant fournisseur;
        const std::size_t enUsage = ModuleMemoirePolynomes::gEntiersEnUsage();
        int refus = 0;
        bool fini = false;
        for (long avant = 0; !fini && avant < 100000; ++avant) {
            SCOPED_TRACE("allocations before the refusal " + std::to_string(avant));
            bool refuse = false;
            {
                Polynome survivant(ctx), garde(ctx);
                fournisseur.Armer(avant);
                try {
                    executer(survivant.p, garde.p);
                } catch (const std::bad_alloc&) {
                    refuse = true;
                }
                fournisseur.Desarmer();
                EXPECT_EQ(refuse, fournisseur.Refuse());
                apres(survivant.p, garde.p, refuse);
            }
            EXPECT_EQ(fournisseur.OctetsPerdusDepuisArmement(), 0u);
            EXPECT_EQ(ModuleMemoirePolynomes::gEntiersEnUsage(), enUsage);
            EXPECT_EQ(ModuleMemoirePolynomes::gBlocsSuivis(), 0u);
            EXPECT_EQ(ModuleMemoirePolynomes::gEntiersSuivisDuFil(), 0u);
            if (::testing::Test::HasFailure()) return refus;
            refus += refuse ? 1 : 0;
            fini = !refuse;
        }
        EXPECT_TRUE(fini);
        return refus;
    }

    // p is empty (given up, or never written) or equal to q.
    ::testing::AssertionResult VideOuEgal(const fmpz_mpoly_t p, const fmpz_mpoly_t q) const {
        if (fmpz_mpoly_is_zero(p, ctx) || fmpz_mpoly_equal(p, q, ctx)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "neither empty nor the value made";
    }

    fmpz_mpoly_ctx_t ctx;
    fmpz_mpoly_t a, b;
};

} // namespace

// Under one guard: a cache written under a guard of its own, a result moved out to an
// object of the caller, then more products and a gcd, each a temporary of the
// computation. The cache and the result keep what they were given whatever the
// refusal; the rest goes back.
TEST_F(RendusApresRefus, WhatOutlivesTheComputationStaysAndTheRestGoesBack) {
    Polynome ab(ctx), aa(ctx);
    fmpz_mpoly_mul(ab.p, a, b, ctx);
    fmpz_mpoly_mul(aa.p, a, a, ctx);
    const int refus = AChaqueProfondeur(
        [&](fmpz_mpoly_struct* cache, fmpz_mpoly_struct* resultat) {
            Polynome t(ctx), u(ctx);
            Sorties sorties{t.p, u.p};
            {
                Sorties pourLeCache{cache};
                fmpz_mpoly_mul(cache, a, b, ctx);
            }
            fmpz_mpoly_mul(t.p, a, a, ctx);
            ModuleMemoirePolynomes::gEchanger(resultat, t.p, ctx);
            fmpz_mpoly_mul(t.p, b, b, ctx);
            fmpz_mpoly_mul(u.p, t.p, ab.p, ctx);
            fmpz_mpoly_gcd(t.p, u.p, aa.p, ctx);
        },
        [&](const fmpz_mpoly_struct* cache, const fmpz_mpoly_struct* resultat, bool) {
            EXPECT_TRUE(VideOuEgal(cache, ab.p));
            EXPECT_TRUE(VideOuEgal(resultat, aa.p));
        });
    EXPECT_GT(refus, 20);
}

// An object of the caller that holds arrays made before the computation: a guard of
// its own grows them inside the computation (the library reallocates them), then the
// computation goes on and is refused. The object keeps a right value (as it was, or
// grown) and is freed whole.
TEST_F(RendusApresRefus, ArraysMadeBeforeAndGrownInsideStayTheirHolders) {
    Polynome somme(ctx);
    fmpz_mpoly_add(somme.p, a, b, ctx);
    const int refus = AChaqueProfondeur(
        [&](fmpz_mpoly_struct* tenu, fmpz_mpoly_struct*) {
            {
                // Its arrays, made before the computation.
                Sorties avant{tenu};
                fmpz_mpoly_set(tenu, a, ctx);
            }
            Polynome t(ctx);
            Sorties sorties{t.p};
            {
                Sorties pourLeTenu{tenu};
                fmpz_mpoly_add(tenu, tenu, b, ctx);
            }
            fmpz_mpoly_mul(t.p, tenu, tenu, ctx);
            fmpz_mpoly_mul(t.p, t.p, a, ctx);
        },
        [&](const fmpz_mpoly_struct* tenu, const fmpz_mpoly_struct*, bool) {
            EXPECT_TRUE(fmpz_mpoly_is_zero(tenu, ctx) || fmpz_mpoly_equal(tenu, a, ctx) ||
                        fmpz_mpoly_equal(tenu, somme.p, ctx));
        });
    EXPECT_GT(refus, 10);
}

// Integers written by GMP, the result larger than the room it had: GMP frees the old
// limbs before it asks for the new ones, so that a refusal there leaves the integer
// the freed ones. It goes back to the library's list with limbs of its own, and the
// integers that the list then gives are written without reading freed memory.
TEST_F(RendusApresRefus, AnIntegerCutAfterItsLimbsWereFreedGoesBackWhole) {
    // Beyond the 64 limbs that an integer of the library's list keeps: every product
    // asks for limbs.
    fraction_exacte::EntierLocal grand, autre;
    fmpz_set_ui(grand.c, 3);
    fmpz_pow_ui(grand.c, grand.c, 5000);
    fmpz_set_ui(autre.c, 7);
    fmpz_pow_ui(autre.c, autre.c, 4000);
    const int refus = AChaqueProfondeur(
        [&](fmpz_mpoly_struct*, fmpz_mpoly_struct*) {
            fraction_exacte::EntierLocal x, y;
            Sorties sorties({}, {x.c, y.c});
            // x and y written larger than their room, never as an operand of their own.
            fmpz_set(x.c, grand.c);
            fmpz_mul(x.c, grand.c, autre.c);
            fmpz_mul(y.c, x.c, autre.c);
            fmpz_mul(x.c, y.c, grand.c);
            fmpz_mul(y.c, x.c, x.c);
        },
        [&](const fmpz_mpoly_struct*, const fmpz_mpoly_struct*, bool) {
            // The integers of the list, taken and written over and over.
            fraction_exacte::EntierLocal z[8];
            for (auto& e : z) {
                fmpz_mul(e.c, grand.c, autre.c);
                fmpz_mul(e.c, e.c, e.c);
            }
        });
    EXPECT_GT(refus, 4);
}

// The check that the test programs run: an object that an outer guard lists, written
// under a guard that does not list it (a refusal of the outer one would lose what it
// then holds), ends the process with the message that says so.
TEST_F(RendusApresRefus, AWritingUnderTheWrongGuardIsFound) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto ecrire = [this] {
        Polynome r(ctx), t(ctx);
        Sorties exterieure{r.p};
        Sorties interieure{t.p};
        fmpz_mpoly_mul(r.p, a, b, ctx);
    };
    EXPECT_DEATH(ecrire(), "under a guard that does not list it");
    // Listed by the inner guard too, the writing is filed where it belongs.
    Polynome r(ctx), t(ctx);
    {
        Sorties exterieure{r.p};
        Sorties interieure{t.p, r.p};
        fmpz_mpoly_mul(r.p, a, b, ctx);
    }
    EXPECT_EQ(ModuleMemoirePolynomes::gBlocsSuivis(), 0u);
}
