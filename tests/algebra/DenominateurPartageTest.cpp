// Fractions over a common denominator that a std::shared_ptr holds: a fraction in
// lowest terms over it shares its polynomial (so do its copies), one that a factor
// reduces has its own; every operation that writes a fraction's denominator writes
// its own, and neither the common polynomial nor the other fractions over it change,
// checked against FLINT's own arithmetic on the polynomials given. A refused
// allocation while a fraction takes its numerator or shares its denominator unwinds
// with std::bad_alloc, leaves the common polynomial as it was, and loses nothing (the
// sanitizers' run checks it).
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "FormesTestSupport.h"
#include "PolynomesExactsTestSupport.h"
#include "algebra/CFractionExacte.h"
#include "common/MemoirePolynomesTestSupport.h"

using namespace formes_test;
using polynomes_exacts_test::Poly;

namespace {

const char* kNoms[] = {"x1", "x2", "x3", "x4", "x5"};

class DenominateurPartage : public FormesTest {
protected:
    std::vector<CLitteralPtr> r{Lit("x1", 1), Lit("x2", 2), Lit("x3", 3), Lit("x4", 4), Lit("x5", 5)};
    CFractionExacte::PContexte contexte = std::make_shared<const CFractionExacte::Contexte>(r);
    const fmpz_mpoly_ctx_struct* ctx = contexte->ctx;
    Poly un_{ctx}, deux_{ctx};

    void Lire(fmpz_mpoly_t p, const char* texte) {
        ASSERT_EQ(fmpz_mpoly_set_str_pretty(p, texte, kNoms, ctx), 0) << texte;
    }
    // Whether f is n / d, as FLINT's gcd puts it in lowest terms.
    ::testing::AssertionResult Est(const CFractionExacte& f, const fmpz_mpoly_t n, const fmpz_mpoly_t d) {
        Poly en(ctx), ed(ctx);
        polynomes_exacts_test::EnPlusBasTermes(en, ed, n, d, ctx);
        if (fmpz_mpoly_equal(f.num, en, ctx) && fmpz_mpoly_equal(f.den, ed, ctx)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << Texte(f.num) << " / " << Texte(f.den) << " instead of " << Texte(en)
                                             << " / " << Texte(ed);
    }
    std::string Texte(const fmpz_mpoly_t p) const {
        char* t = fmpz_mpoly_get_str_pretty(p, kNoms, ctx);
        std::string s(t);
        flint_free(t);
        return s;
    }
    static bool Partage(const CFractionExacte& f, const CFractionExacte::DenominateurCommun& d) {
        return f.den->coeffs == d.Polynome()->coeffs && f.den->exps == d.Polynome()->exps;
    }
    using Fractions = std::vector<CFractionExacte>;
    // `executer` run with one allocation refused after 0, 1, ... of the `total` that a
    // run makes: a refused run unwinds with std::bad_alloc and leaves `commun`'s
    // polynomial as `garde`; a complete one is what `verifier` sees, when given. With
    // `renouveler`, each run has a new `commun`, let go once the run is over. Either way
    // the run leaves nothing once what it made is gone: every integer it took is back
    // in the library's list, no block it was given is held but by the library's own
    // lists, and nothing stays filed. Gives the number of runs refused.
    int RefusAChaqueAllocation(long total, memoire_polynomes_test::FournisseurRefusant& fournisseur,
                               std::shared_ptr<const CFractionExacte::DenominateurCommun>& commun,
                               const fmpz_mpoly_t garde, const std::function<void()>& renouveler,
                               const std::function<void(Fractions&)>& executer,
                               const std::function<void(const Fractions&)>& verifier) {
        int refus = 0;
        const std::size_t enUsage = ModuleMemoirePolynomes::gEntiersEnUsage();
        for (long avant = 0; avant < total; ++avant) {
            SCOPED_TRACE("allocations before the refusal " + std::to_string(avant));
            if (renouveler) renouveler();
            bool refuse = false;
            {
                Fractions faites;
                fournisseur.Armer(avant);
                try {
                    executer(faites);
                } catch (const std::bad_alloc&) {
                    refuse = true;
                }
                fournisseur.Desarmer();
                if (!refuse && verifier) verifier(faites);
            }
            EXPECT_EQ(refuse, fournisseur.Refuse());
            EXPECT_TRUE(fmpz_mpoly_equal(commun->Polynome(), garde, ctx));
            if (renouveler) commun.reset();
            EXPECT_EQ(fournisseur.OctetsPerdusDepuisArmement(), 0u);
            if (renouveler) {
                EXPECT_EQ(ModuleMemoirePolynomes::gEntiersEnUsage(), enUsage);
            }
            EXPECT_EQ(ModuleMemoirePolynomes::gBlocsSuivis(), 0u);
            EXPECT_EQ(ModuleMemoirePolynomes::gEntiersSuivisDuFil(), 0u);
            refus += refuse ? 1 : 0;
        }
        if (!renouveler) {
            EXPECT_EQ(ModuleMemoirePolynomes::gEntiersEnUsage(), enUsage);
        }
        return refus;
    }
};

// The denominator of x5 degree 0, so that a fraction is read as affine in x5.
const char* const kDenominateur = "(x1+x2)*(x3+2*x4+3)*(x1*x3-x2*x4+5)";

struct Cas {
    const char* numerateur;
    bool partage;  // in lowest terms over the denominator as it is
};
const Cas kCas[] = {{"x1+3*x5", true},
                    {"x2*x4-x5*x1^2+7", true},
                    {"6*x1*x2", true},
                    {"(x1+x2)*(x5+1)", false},
                    {"(x3+2*x4+3)*x5*x2", false}};

} // namespace

TEST_F(DenominateurPartage, EveryWriterWritesItsOwnDenominator) {
    Poly d(ctx), garde(ctx), n(ctx), x1(ctx), p(ctx), q(ctx);
    Lire(d, kDenominateur);
    fmpz_mpoly_set(garde, d, ctx);
    Lire(x1, "x1");
    for (const Cas& c : kCas) {
        SCOPED_TRACE(c.numerateur);
        auto commun = std::make_shared<const CFractionExacte::DenominateurCommun>(contexte, d);
        Lire(n, c.numerateur);
        CFractionExacte f(contexte), pris(contexte);
        f.AffecterQuotient(n, *commun);
        ASSERT_TRUE(Est(f, n, garde));
        EXPECT_EQ(Partage(f, *commun), c.partage);
        Poly copieN(ctx);
        fmpz_mpoly_set(copieN, n, ctx);
        pris.PrendreQuotient(copieN, *commun);
        EXPECT_TRUE(fmpz_mpoly_is_zero(copieN, ctx));
        EXPECT_TRUE(Est(pris, n, garde));
        EXPECT_EQ(Partage(pris, *commun), c.partage);

        // Each writer on a copy of f, its result against FLINT's, then f and the common
        // polynomial unchanged.
        struct Ecriture {
            const char* quoi;
            std::function<CFractionExacte(const CFractionExacte&)> faire;
            std::function<void(fmpz_mpoly_t, fmpz_mpoly_t)> attendu;  // n / d to be put in lowest terms
        };
        auto negatif = [this](fmpz_mpoly_t a, const fmpz_mpoly_t b) { fmpz_mpoly_neg(a, b, ctx); };
        const Ecriture ecritures[] = {
            {"copy, opposite", [](const CFractionExacte& a) { CFractionExacte g(a); g.ChangerDeSigne(); return g; },
             [&](fmpz_mpoly_t an, fmpz_mpoly_t ad) { negatif(an, n); fmpz_mpoly_set(ad, garde, ctx); }},
            {"both opposite", [](const CFractionExacte& a) { return a.HautEtBasOpposes(); }, nullptr},
            {"sum with itself", [](const CFractionExacte& a) { return CFractionExacte::Somme(a, a); },
             [&](fmpz_mpoly_t an, fmpz_mpoly_t ad) {
                 fmpz_mpoly_add(an, n, n, ctx);
                 fmpz_mpoly_set(ad, garde, ctx);
             }},
            {"product by x1",
             [this, &x1](const CFractionExacte& a) {
                 CFractionExacte b(contexte);
                 b.AffecterQuotient(x1, un_);
                 return CFractionExacte::Produit(a, b);
             },
             [&](fmpz_mpoly_t an, fmpz_mpoly_t ad) {
                 fmpz_mpoly_mul(an, n, x1, ctx);
                 fmpz_mpoly_set(ad, garde, ctx);
             }},
            {"assigned a whole number",
             [](const CFractionExacte& a) {
                 CFractionExacte g(a);
                 g.AffecterEntier(3);
                 return g;
             },
             [&](fmpz_mpoly_t an, fmpz_mpoly_t ad) {
                 fmpz_mpoly_set_si(an, 3, ctx);
                 fmpz_mpoly_one(ad, ctx);
             }},
            {"assigned a decimal",
             [](const CFractionExacte& a) {
                 CFractionExacte g(a);
                 EXPECT_TRUE(g.AffecterDecimal(0.25));
                 return g;
             },
             [&](fmpz_mpoly_t an, fmpz_mpoly_t ad) {
                 fmpz_mpoly_one(an, ctx);
                 fmpz_mpoly_set_si(ad, 4, ctx);
             }},
            {"copy assigned over a fraction of its own",
             [this](const CFractionExacte& a) {
                 CFractionExacte g(contexte);
                 g.AffecterQuotient(un_, deux_);
                 g = a;
                 CFractionExacte h(g);
                 h = CFractionExacte(contexte);
                 return g;
             },
             [&](fmpz_mpoly_t an, fmpz_mpoly_t ad) {
                 fmpz_mpoly_set(an, n, ctx);
                 fmpz_mpoly_set(ad, garde, ctx);
             }},
            {"quotient over another denominator",
             [this](const CFractionExacte& a) {
                 CFractionExacte g(a);
                 g.AffecterQuotient(a.num, deux_);
                 return g;
             },
             [&](fmpz_mpoly_t an, fmpz_mpoly_t ad) {
                 Poly en(ctx), ed(ctx);
                 polynomes_exacts_test::EnPlusBasTermes(en, ed, n, garde, ctx);
                 fmpz_mpoly_set(an, en, ctx);
                 fmpz_mpoly_set_si(ad, 2, ctx);
             }},
        };
        fmpz_mpoly_one(un_, ctx);
        fmpz_mpoly_set_si(deux_, 2, ctx);
        for (const Ecriture& e : ecritures) {
            SCOPED_TRACE(e.quoi);
            const CFractionExacte g = e.faire(f);
            if (e.attendu) {
                e.attendu(p, q);
                EXPECT_TRUE(Est(g, p, q));
            } else {
                // num and den both negated, outside the lowest terms' sign.
                Poly en(ctx), ed(ctx);
                polynomes_exacts_test::EnPlusBasTermes(en, ed, n, garde, ctx);
                negatif(p, en);
                negatif(q, ed);
                EXPECT_TRUE(fmpz_mpoly_equal(g.num, p, ctx) && fmpz_mpoly_equal(g.den, q, ctx));
            }
            EXPECT_TRUE(fmpz_mpoly_equal(commun->Polynome(), garde, ctx));
            EXPECT_TRUE(Est(f, n, garde));
            EXPECT_TRUE(Est(pris, n, garde));
        }
        // Affine in x5: a0 and a1 over the common denominator, against the
        // coefficients of x5 in n.
        CFractionExacte a0(contexte), a1(contexte);
        ASSERT_TRUE(f.PartiesAffines(*r[4], a0, a1));
        const slong variable = 4;
        for (ulong degre : {0ul, 1ul}) {
            fmpz_mpoly_get_coeff_vars_ui(p, n, &variable, &degre, 1, ctx);
            EXPECT_TRUE(Est(degre == 0 ? a0 : a1, p, garde)) << "degree " << degre;
        }
        // The fractions outlive the holder's pointer: they hold the polynomial.
        CFractionExacte copie(f);
        commun.reset();
        EXPECT_TRUE(Est(copie, n, garde));
        EXPECT_TRUE(Est(f, n, garde));
        f = CFractionExacte(contexte);
        EXPECT_TRUE(Est(copie, n, garde));
        EXPECT_TRUE(f.EstNulle());
    }
}

// Every allocation of the polynomial library refused in turn while fractions take
// their numerators over a common denominator or share it: each refusal reaches the
// caller, the common polynomial stays as it was, what is left is held by the memory
// module and small, and once the memory is back the fractions come out as FLINT
// puts them (a numerator of big coefficients among them, whose integers the taking
// fraction holds).
TEST_F(DenominateurPartage, ARefusalWhileTakingOrSharingLosesNothing) {
    Poly d(ctx), garde(ctx), grand(ctx);
    Lire(d, kDenominateur);
    fmpz_mpoly_set(garde, d, ctx);
    Lire(grand, "123456789012345678901234567890*x1*x5+98765432109876543210987*x2");
    std::vector<const char*> numerateurs;
    for (const Cas& c : kCas) numerateurs.push_back(c.numerateur);
    std::vector<std::unique_ptr<Poly>> lus;
    for (const char* texte : numerateurs) {
        lus.push_back(std::make_unique<Poly>(ctx));
        Lire(*lus.back(), texte);
    }
    auto commun = std::make_shared<const CFractionExacte::DenominateurCommun>(contexte, d);
    memoire_polynomes_test::FournisseurRefusant fournisseur;
    // The library writes only under guards here: a copy to be taken, then the fractions.
    auto copie = [this](fmpz_mpoly_t c, const fmpz_mpoly_t source) {
        ModuleMemoirePolynomes::Sorties sortie{c};
        fmpz_mpoly_set(c, source, ctx);
    };
    auto executer = [&](std::vector<CFractionExacte>& faites) {
        faites.reserve(4 * lus.size());
        for (const auto& lu : lus) {
            Poly n(ctx), g(ctx);
            copie(n, *lu);
            faites.emplace_back(contexte);
            faites.back().PrendreQuotient(n, *commun);
            faites.emplace_back(faites.back());
            faites.emplace_back(contexte);
            faites.back().AffecterQuotient(grand, *commun);
            faites.emplace_back(contexte);
            copie(g, grand);
            faites.back().PrendreQuotient(g, *commun);
        }
    };
    // One run without refusal counts the allocations.
    {
        std::vector<CFractionExacte> faites;
        executer(faites);
    }
    const long total = fournisseur.Appels();
    ASSERT_GT(total, 10);
    const int refus = RefusAChaqueAllocation(total, fournisseur, commun, garde, nullptr, executer, nullptr);
    EXPECT_GT(refus, 5);
    std::vector<CFractionExacte> faites;
    executer(faites);
    ASSERT_EQ(faites.size(), 4 * numerateurs.size());
    for (size_t k = 0; k < numerateurs.size(); ++k) {
        EXPECT_TRUE(Est(faites[4 * k], *lus[k], garde)) << numerateurs[k];
        EXPECT_TRUE(Est(faites[4 * k + 1], *lus[k], garde)) << numerateurs[k];
        EXPECT_TRUE(Est(faites[4 * k + 2], grand, garde));
        EXPECT_TRUE(Est(faites[4 * k + 3], grand, garde));
    }
}

// A denominator that a monomial divides (a resistor across a source divides a
// determinant so): each numerator that shares part of that monomial with it is over
// the denominator divided by the shared part, in lowest terms, and the numerators that
// share the same part share that quotient's polynomial; a numerator that shares a
// polynomial factor has a denominator of its own. A refused allocation on the way
// loses nothing, and the fractions made afterwards are the same.
TEST_F(DenominateurPartage, AMonomialSharedWithTheDenominatorIsDividedOutOnce) {
    Poly d(ctx), garde(ctx);
    Lire(d, "6*x1^2*x3*(x1+x2)*(x3+2*x4+3)");
    fmpz_mpoly_set(garde, d, ctx);
    struct CasMonome {
        const char* numerateur;
        int groupe;  // fractions of one group share their denominator; 0: none shared
    };
    const CasMonome cas[] = {{"x1*(x2+x5)", 1},         {"5*x1*x5^2+x1*x2", 1}, {"x1^2*x3*x5+x1^2*x2", 2},
                             {"3*x1^2*x3*(x5+7)", 3},   {"x5+x2", 4},             {"x1*(x1+x2)*x5", 0},
                             {"x2*x5+x1*x4-1", 4},      {"9*x1*x3*x4+3*x1*x2", 5}};
    std::vector<std::unique_ptr<Poly>> lus;
    for (const auto& c : cas) {
        lus.push_back(std::make_unique<Poly>(ctx));
        Lire(*lus.back(), c.numerateur);
    }
    auto commun = std::make_shared<const CFractionExacte::DenominateurCommun>(contexte, d);
    auto executer = [&](std::vector<CFractionExacte>& faites) {
        faites.reserve(lus.size());
        for (const auto& lu : lus) {
            Poly n(ctx);
            {
                ModuleMemoirePolynomes::Sorties sortie{n};
                fmpz_mpoly_set(n, *lu, ctx);
            }
            faites.emplace_back(contexte);
            faites.back().PrendreQuotient(n, *commun);
        }
    };
    auto verifier = [&](const std::vector<CFractionExacte>& faites) {
        ASSERT_EQ(faites.size(), lus.size());
        for (size_t k = 0; k < lus.size(); ++k) {
            SCOPED_TRACE(cas[k].numerateur);
            EXPECT_TRUE(Est(faites[k], *lus[k], garde));
            EXPECT_EQ(Partage(faites[k], *commun), cas[k].groupe == 4);
            for (size_t j = 0; j < k; ++j) {
                const bool meme = faites[j].den->coeffs == faites[k].den->coeffs;
                EXPECT_EQ(meme, cas[k].groupe != 0 && cas[j].groupe == cas[k].groupe) << cas[j].numerateur;
            }
        }
        EXPECT_TRUE(fmpz_mpoly_equal(commun->Polynome(), garde, ctx));
    };
    {
        std::vector<CFractionExacte> faites;
        executer(faites);
        verifier(faites);
    }
    memoire_polynomes_test::FournisseurRefusant fournisseur;
    commun = std::make_shared<const CFractionExacte::DenominateurCommun>(contexte, garde);
    {
        std::vector<CFractionExacte> faites;
        executer(faites);
    }
    const long total = fournisseur.Appels();
    ASSERT_GT(total, 10);
    // A new common denominator each time: its quotients are made anew.
    auto renouveler = [&] { commun = std::make_shared<const CFractionExacte::DenominateurCommun>(contexte, garde); };
    const int refus = RefusAChaqueAllocation(total, fournisseur, commun, garde, renouveler, executer, verifier);
    EXPECT_GT(refus, 5);
    commun = std::make_shared<const CFractionExacte::DenominateurCommun>(contexte, garde);
    std::vector<CFractionExacte> faites;
    executer(faites);
    verifier(faites);
}
