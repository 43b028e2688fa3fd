// Impedances replaced term by term in exact fractions (and the reading of the
// exponents that the replacement and the reductions share): the result is the fraction's
// value (against a complex evaluation of the source with the impedances' values), and
// its placed num and den are those that the replaced trees' fraction writes: each
// term multiplied through with the powers of j kept whole, the factors common to every
// term cancelled, j reduced last and no sign chosen. The placements are worked out by
// hand for each case.
#include <complex>
#include <functional>
#include <latch>
#include <map>
#include <new>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "FormesTestSupport.h"
#include "common/MemoirePolynomesTestSupport.h"
#include "PolynomesExactsTestSupport.h"
#include "algebra/CFractionExacte.h"
#include "algebra/CFractionExacteInterne.h"
#include "algebra/CNombreJ.h"

using namespace formes_test;

namespace {

using Complexe = std::complex<double>;
using Valeurs = std::map<const CLitteral*, double>;

class CFractionExacteSubstitutionTest : public FormesTest {
protected:
    void SetUp() override {
        FormesTest::SetUp();
        j = ModuleExpAlg::gNombreJ();
        cible = std::make_shared<const CFractionExacte::Contexte>(std::vector<CLitteralPtr>{j, w, L1, L2, L3, C1, e});
        source = std::make_shared<const CFractionExacte::Contexte>(std::vector<CLitteralPtr>{e, ZL1, ZL2, ZL3, ZC1});
        substitution = Nouvelle();
    }

    // A substitution of the impedances of the coils and the capacitor, fresh: nothing
    // replaced yet.
    std::unique_ptr<CFractionExacte::Substitution> Nouvelle() const {
        std::vector<CFractionExacte::Substitution::Remplacement> r;
        // Z = j w L for a coil, 1/(j w C) for a capacitor.
        for (auto [z, l] : {std::pair{ZL1, L1}, std::pair{ZL2, L2}, std::pair{ZL3, L3}}) {
            CFractionExacte v(cible);
            EXPECT_TRUE(v.AffecterArbre(*P(P(E(j), E(w)), E(l)), {}));
            r.push_back({z.get(), std::move(v)});
        }
        CFractionExacte zc(cible);
        EXPECT_TRUE(zc.AffecterArbre(*ModuleExpAlg::ExpInverse(P(P(E(j), E(w)), E(C1))), {}));
        r.push_back({ZC1.get(), std::move(zc)});
        return std::make_unique<CFractionExacte::Substitution>(source, cible, std::move(r), j.get());
    }

    // The form's value, j standing for the imaginary unit.
    Complexe Valeur(const CFormePolynomiale& f, const Valeurs& v) const {
        Complexe s = 0;
        for (const CTermeFP& t : f.t) {
            Complexe m = t.v;
            for (size_t i = 0; i < f.x.size(); ++i)
                for (int32_t k = 0; k < t.p[i]; ++k)
                    m *= f.x[i].get() == j.get() ? Complexe(0, 1) : Complexe(v.at(f.x[i].get()));
            s += m;
        }
        for (size_t i = 0; i < f.facteur.size(); ++i)
            for (int32_t k = 0; k < f.exposantFacteur[i]; ++k)
                s *= f.facteur[i].get() == j.get() ? Complexe(0, 1) : Complexe(v.at(f.facteur[i].get()));
        return s;
    }

    CLitteralPtr j;
    CLitteralPtr w = Lit("w", 101), L1 = Lit("L1", 102), L2 = Lit("L2", 103), L3 = Lit("L3", 104),
                 C1 = Lit("C1", 105), e = Lit("E", 106);
    CLitteralPtr ZL1 = Lit("ZL1", 201), ZL2 = Lit("ZL2", 202), ZL3 = Lit("ZL3", 203), ZC1 = Lit("ZC1", 204);
    CFractionExacte::PContexte source, cible;
    std::unique_ptr<CFractionExacte::Substitution> substitution;
};

} // namespace

TEST_F(CFractionExacteSubstitutionTest, TheReplacedFractionPutsNumAndDenWhereTheTreesPutThem) {
    using F = std::function<Complexe(const Valeurs&)>;
    struct Cas {
        const char* nom;
        PExpAlg n, d;  // over E and the impedances
        F num, den;    // the placed num and den, over j, w, L, C and E
    };
    const Complexe i(0, 1);
    auto V = [](const Valeurs& v, const CLitteralPtr& l) { return v.at(l.get()); };
    const Cas cas[] = {
        // E ZC/(ZL + ZC): E/(j^2 w^2 L1 C1 + 1), whose reduction leads with a negative
        // coefficient.
        {"divider", P(E(e), E(ZC1)), S(E(ZL1), E(ZC1)), [&](const Valeurs& v) { return Complexe(V(v, e)); },
         [&](const Valeurs& v) { return Complexe(1 - V(v, w) * V(v, w) * V(v, L1) * V(v, C1)); }},
        // Coils alone: j w in every term, cancelled with its sign.
        {"coils", E(ZL1), S(E(ZL1), E(ZL2)), [&](const Valeurs& v) { return Complexe(V(v, L1)); },
         [&](const Valeurs& v) { return Complexe(V(v, L1) + V(v, L2)); }},
        // j^2 in every term: cancelled whole, the signs of both kept.
        {"second powers", P(E(ZL1), E(ZL2)), S(S(P(E(ZL1), E(ZL2)), P(E(ZL1), E(ZL3))), P(E(ZL2), E(ZL3))),
         [&](const Valeurs& v) { return Complexe(V(v, L1) * V(v, L2)); },
         [&](const Valeurs& v) { return Complexe(V(v, L1) * V(v, L2) + V(v, L1) * V(v, L3) + V(v, L2) * V(v, L3)); }},
        // j w L1/(j^2 w^2 L1 L2 + j w L3): one j shared but not left in every term once
        // reduced, num and den both over j.
        {"odd power", E(ZL1), S(P(E(ZL1), E(ZL2)), E(ZL3)), [&](const Valeurs& v) { return Complexe(V(v, L1)); },
         [&](const Valeurs& v) { return V(v, L3) + i * V(v, w) * V(v, L1) * V(v, L2); }},
        // The same over -1: the minus sign stays with the numerator.
        {"opposite", Opp(E(ZL1)), S(P(E(ZL1), E(ZL2)), E(ZL3)), [&](const Valeurs& v) { return Complexe(-V(v, L1)); },
         [&](const Valeurs& v) { return V(v, L3) + i * V(v, w) * V(v, L1) * V(v, L2); }},
    };
    std::mt19937 alea(3110);
    std::uniform_real_distribution<double> tirage(0.5, 3.0);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CFractionExacte n(source), d(source);
        ASSERT_TRUE(n.AffecterArbre(*c.n, {}));
        ASSERT_TRUE(d.AffecterArbre(*c.d, {}));
        const CFractionExacte f = CFractionExacte::Quotient(n, d);
        int placement = -1;
        auto r = substitution->Appliquer(f, &placement);
        ASSERT_TRUE(r.has_value());
        ASSERT_GE(placement, 0);
        ASSERT_LT(placement, 4);
        EXPECT_TRUE(r->EstIrreductible());
        PFractionFP placee = substitution->FractionFPPlacee(*r, placement, nullptr);
        ASSERT_TRUE(placee && placee->num && placee->den);
        for (int essai = 0; essai < 4; ++essai) {
            Valeurs v;
            for (const auto& l : {w, L1, L2, L3, C1, e}) v[l.get()] = tirage(alea);
            // The value: the source with the impedances' complex values.
            std::map<const CLitteral*, Complexe> z = {{e.get(), v[e.get()]},
                                                      {ZL1.get(), i * v[w.get()] * v[L1.get()]},
                                                      {ZL2.get(), i * v[w.get()] * v[L2.get()]},
                                                      {ZL3.get(), i * v[w.get()] * v[L3.get()]},
                                                      {ZC1.get(), 1.0 / (i * v[w.get()] * v[C1.get()])}};
            auto source = [&](const CFractionExacte& x) {
                auto fp = x.FractionFP();
                auto valeur = [&](const CFormePolynomiale& p) {
                    Complexe s = 0;
                    for (const CTermeFP& t : p.t) {
                        Complexe m = t.v;
                        for (size_t k = 0; k < p.x.size(); ++k)
                            for (int32_t q = 0; q < t.p[k]; ++q) m *= z.at(p.x[k].get());
                        s += m;
                    }
                    return s;
                };
                return valeur(*fp->num) / (fp->den ? valeur(*fp->den) : Complexe(1));
            };
            const Complexe attendu = source(f);
            const Complexe num = Valeur(*placee->num, v), den = Valeur(*placee->den, v);
            EXPECT_LT(std::abs(num / den - attendu), 1e-9 * std::abs(attendu));
            // Where the trees put them.
            EXPECT_LT(std::abs(num - c.num(v)), 1e-9 * std::abs(num)) << num << " for " << c.num(v);
            EXPECT_LT(std::abs(den - c.den(v)), 1e-9 * std::abs(den)) << den << " for " << c.den(v);
        }
    }
}

namespace {

// The replaced polynomial multiplied out with the library's own arithmetic: each term
// of p over the source, its kept variables moved to their places in the target, times
// the product of the p_k^e·q_k^(d_k - e) of its replaced ones, all added up; then j^2
// = -1 applied term by term, the terms sorted and the like ones combined.
void Multiplie(fmpz_mpoly_t r, const fmpz_mpoly_t p, const CFractionExacte::Contexte& source,
               const CFractionExacte::Contexte& cible,
               const std::vector<std::pair<const CLitteral*, const CFractionExacte*>>& remplacements,
               const std::vector<slong>& d, const CLitteral* j) {
    const fmpz_mpoly_ctx_struct* cs = source.ctx;
    const fmpz_mpoly_ctx_struct* cc = cible.ctx;
    const auto nvs = static_cast<size_t>(fmpz_mpoly_ctx_nvars(cs));
    const auto nvc = static_cast<size_t>(fmpz_mpoly_ctx_nvars(cc));
    fmpz_mpoly_t somme, terme, puissance;
    fmpz_mpoly_init(somme, cc);
    fmpz_mpoly_init(terme, cc);
    fmpz_mpoly_init(puissance, cc);
    std::vector<ulong> e(nvs), ec(nvc);
    fmpz_t c;
    fmpz_init(c);
    for (slong k = 0; k < fmpz_mpoly_length(p, cs); ++k) {
        fmpz_mpoly_get_term_exp_ui(e.data(), p, k, cs);
        std::fill(ec.begin(), ec.end(), 0);
        for (size_t i = 0; i < nvs; ++i) {
            const CLitteral* l = source.litteraux[i].get();
            bool remplacee = false;
            for (const auto& [z, v] : remplacements) remplacee = remplacee || z == l;
            if (!remplacee) ec[static_cast<size_t>(cible.Position(l))] = e[i];
        }
        fmpz_mpoly_get_term_coeff_fmpz(c, p, k, cs);
        fmpz_mpoly_zero(terme, cc);
        fmpz_mpoly_push_term_fmpz_ui(terme, c, ec.data(), cc);
        for (const auto& [z, v] : remplacements) {
            const auto i = static_cast<size_t>(source.Position(z));
            fmpz_mpoly_pow_ui(puissance, v->num, e[i], cc);
            fmpz_mpoly_mul(terme, terme, puissance, cc);
            fmpz_mpoly_pow_ui(puissance, v->den, static_cast<ulong>(d[i]) - e[i], cc);
            fmpz_mpoly_mul(terme, terme, puissance, cc);
        }
        fmpz_mpoly_add(somme, somme, terme, cc);
    }
    fmpz_mpoly_zero(r, cc);
    const slong u = j ? cible.Position(j) : -1;
    for (slong k = 0; k < fmpz_mpoly_length(somme, cc); ++k) {
        fmpz_mpoly_get_term_exp_ui(ec.data(), somme, k, cc);
        fmpz_mpoly_get_term_coeff_fmpz(c, somme, k, cc);
        if (u >= 0) {
            ulong& q = ec[static_cast<size_t>(u)];
            if (q % 4 >= 2) fmpz_neg(c, c);
            q %= 2;
        }
        fmpz_mpoly_push_term_fmpz_ui(r, c, ec.data(), cc);
    }
    fmpz_mpoly_sort_terms(r, cc);
    fmpz_mpoly_combine_like_terms(r, cc);
    fmpz_clear(c);
    fmpz_mpoly_clear(somme, cc);
    fmpz_mpoly_clear(terme, cc);
    fmpz_mpoly_clear(puissance, cc);
}

} // namespace

// Seeded random fractions over E, x and the impedances, replaced by monomials (coils
// and a capacitor), by a sum (a coil with its resistance, R + j w L), and from a source
// that holds j itself (its powers reduced with the others'): the result is the
// fraction that multiplying every term out with the library's arithmetic gives, in
// lowest terms, and every polynomial of it is canonical.
TEST_F(CFractionExacteSubstitutionTest, RandomFractionsAreTheirTermsMultipliedOut) {
    auto R = Lit("R", 107), x = Lit("x", 108), ZR = Lit("ZR", 205);
    const std::vector<CLitteralPtr> varsCible{j, w, L1, L2, L3, C1, e, R, x};
    auto cibleR = std::make_shared<const CFractionExacte::Contexte>(varsCible);
    auto valeur = [&cibleR](const PExpAlg& arbre) {
        CFractionExacte v(cibleR);
        EXPECT_TRUE(v.AffecterArbre(*arbre, {}));
        return v;
    };
    const CFractionExacte zl1 = valeur(P(P(E(j), E(w)), E(L1))), zl2 = valeur(P(P(E(j), E(w)), E(L2)));
    const CFractionExacte zc1 = valeur(ModuleExpAlg::ExpInverse(P(P(E(j), E(w)), E(C1))));
    const CFractionExacte zr = valeur(S(E(R), P(P(E(j), E(w)), E(L3))));
    struct Source {
        const char* nom;
        std::vector<CLitteralPtr> variables;
        std::vector<std::pair<CLitteralPtr, const CFractionExacte*>> remplacements;
    };
    const Source sources[] = {
        {"monomials", {e, x, ZL1, ZL2, ZC1}, {{ZL1, &zl1}, {ZL2, &zl2}, {ZC1, &zc1}}},
        {"a sum", {e, x, ZL1, ZR, ZC1}, {{ZL1, &zl1}, {ZR, &zr}, {ZC1, &zc1}}},
        {"j in the source", {j, e, x, ZL1, ZC1}, {{ZL1, &zl1}, {ZC1, &zc1}}},
    };
    std::mt19937 alea(20261229);
    int fractions = 0;
    for (const Source& s : sources) {
        SCOPED_TRACE(s.nom);
        auto ctxSource = std::make_shared<const CFractionExacte::Contexte>(s.variables);
        std::vector<CFractionExacte::Substitution::Remplacement> r;
        std::vector<std::pair<const CLitteral*, const CFractionExacte*>> pairs;
        for (const auto& [z, v] : s.remplacements) {
            r.push_back({z.get(), *v});
            pairs.emplace_back(z.get(), v);
        }
        CFractionExacte::Substitution sub(ctxSource, cibleR, std::move(r), j.get());
        const fmpz_mpoly_ctx_struct* cs = ctxSource->ctx;
        const fmpz_mpoly_ctx_struct* cc = cibleR->ctx;
        for (int essai = 0; essai < 30; ++essai) {
            SCOPED_TRACE(essai);
            fmpz_mpoly_t n, dd;
            fmpz_mpoly_init(n, cs);
            fmpz_mpoly_init(dd, cs);
            const size_t tirees = s.variables.size();
            polynomes_exacts_test::Aleatoire(n, 3 + essai * 4, 2, tirees, alea, cs);
            polynomes_exacts_test::Aleatoire(dd, 2 + essai * 3, 2, tirees, alea, cs);
            CFractionExacte f(ctxSource);
            f.AffecterQuotient(n, dd);
            fmpz_mpoly_clear(n, cs);
            fmpz_mpoly_clear(dd, cs);
            auto resultat = sub.Appliquer(f);
            if (!resultat) continue;  // a denominator that vanishes once replaced
            ++fractions;
            EXPECT_TRUE(fmpz_mpoly_is_canonical(resultat->num, cc));
            EXPECT_TRUE(fmpz_mpoly_is_canonical(resultat->den, cc));
            // The reference: the degrees of num and den in each replaced variable.
            const auto nvs = static_cast<size_t>(fmpz_mpoly_ctx_nvars(cs));
            std::vector<slong> dn(nvs), ddn(nvs), d(nvs, 0);
            fmpz_mpoly_degrees_si(dn.data(), f.num, cs);
            fmpz_mpoly_degrees_si(ddn.data(), f.den, cs);
            for (const auto& [z, v] : pairs) {
                const auto i = static_cast<size_t>(ctxSource->Position(z));
                d[i] = std::max<slong>({dn[i], ddn[i], 0});
            }
            fmpz_mpoly_t rn, rd;
            fmpz_mpoly_init(rn, cc);
            fmpz_mpoly_init(rd, cc);
            Multiplie(rn, f.num, *ctxSource, *cibleR, pairs, d, j.get());
            Multiplie(rd, f.den, *ctxSource, *cibleR, pairs, d, j.get());
            CFractionExacte attendu(cibleR);
            attendu.AffecterQuotient(rn, rd);
            fmpz_mpoly_clear(rn, cc);
            fmpz_mpoly_clear(rd, cc);
            EXPECT_TRUE(fmpz_mpoly_equal(resultat->num, attendu.num, cc));
            EXPECT_TRUE(fmpz_mpoly_equal(resultat->den, attendu.den, cc));
        }
    }
    EXPECT_GT(fractions, 80);
}

// Fractions over two denominators replaced on four threads at once, started together:
// two threads make the first denominator while the two others make the second, and
// each of a pair either makes it or waits for it; then each takes the other one, made.
// Each is the fraction that one thread alone gives with a substitution of its own.
TEST_F(CFractionExacteSubstitutionTest, FractionsOverSeveralDenominatorsReplacedOnFourThreadsAtOnce) {
    const fmpz_mpoly_ctx_struct* cs = source->ctx;
    const fmpz_mpoly_ctx_struct* cc = cible->ctx;
    std::mt19937 alea(20261230);
    constexpr int kFils = 4, kParFil = 6;
    // Fraction t·kParFil + i is thread t's i-th, over denominator (t / 2 + i) % 2.
    std::vector<CFractionExacte> fractions;
    {
        fmpz_mpoly_t n, d[2];
        fmpz_mpoly_init(n, cs);
        for (auto& x : d) {
            fmpz_mpoly_init(x, cs);
            polynomes_exacts_test::Aleatoire(x, 400, 4, 5, alea, cs);
        }
        for (int t = 0; t < kFils; ++t)
            for (int i = 0; i < kParFil; ++i) {
                polynomes_exacts_test::Aleatoire(n, 60, 3, 5, alea, cs);
                CFractionExacte f(source);
                f.AffecterQuotient(n, d[(t / 2 + i) % 2]);
                fractions.push_back(std::move(f));
            }
        fmpz_mpoly_clear(n, cs);
        for (auto& x : d) fmpz_mpoly_clear(x, cs);
    }
    std::vector<std::optional<CFractionExacte>> seuls;
    for (const auto& f : fractions) seuls.push_back(substitution->Appliquer(f));
    const auto nouvelle = Nouvelle();
    CFractionExacte::Substitution& partagee = *nouvelle;
    std::vector<std::optional<CFractionExacte>> ensemble(fractions.size());
    std::vector<int> placements(fractions.size(), -1);
    std::vector<std::thread> fils;
    std::latch depart(kFils);
    for (int t = 0; t < kFils; ++t) {
        fils.emplace_back([&, t] {
            depart.arrive_and_wait();
            // Two of them replace the denominator of their second fraction alone first.
            if (t % 2 == 1) partagee.PreparerDenominateur(fractions[static_cast<size_t>(t * kParFil + 1)]);
            for (int i = 0; i < kParFil; ++i) {
                const auto k = static_cast<size_t>(t * kParFil + i);
                ensemble[k] = partagee.Appliquer(fractions[k], &placements[k]);
            }
            flint_cleanup();
        });
    }
    for (auto& f : fils) f.join();
    int remplacees = 0;
    for (size_t k = 0; k < fractions.size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(ensemble[k].has_value(), seuls[k].has_value());
        if (!seuls[k]) continue;
        ++remplacees;
        EXPECT_TRUE(fmpz_mpoly_equal(ensemble[k]->num, seuls[k]->num, cc));
        EXPECT_TRUE(fmpz_mpoly_equal(ensemble[k]->den, seuls[k]->den, cc));
        // Placed as one thread places it.
        int placement = -1;
        ASSERT_TRUE(substitution->Appliquer(fractions[k], &placement));
        EXPECT_EQ(placements[k], placement);
    }
    EXPECT_GE(remplacees, kFils * kParFil - 2 * kParFil);
}

// A model's elements replaced together, sharing their polynomials: E = n0/D, R = n1/D
// and I = n0/n1, each in lowest terms (each with the signs its lowest terms choose), on
// four threads started together, two of which first replace a denominator alone. Every
// fraction and its placement is what a substitution without sharing gives; n0, n1 and D,
// multiplied through with the same degrees, are each replaced once, the five uses had
// from them. A polynomial of other degrees (a fraction over one that holds a variable
// more) is replaced for itself.
TEST_F(CFractionExacteSubstitutionTest, PolynomialsSharedByFractionsReplacedTogetherAreReplacedOnce) {
    const fmpz_mpoly_ctx_struct* cs = source->ctx;
    const fmpz_mpoly_ctx_struct* cc = cible->ctx;
    for (unsigned graine = 1; graine <= 8; ++graine) {
        SCOPED_TRACE(graine);
        std::mt19937 alea(20261230u + graine);
        // Of degree 1 in E and each impedance, each of which they all hold.
        fmpz_mpoly_t n0, n1, d;
        for (auto* x : {n0, n1, d}) {
            fmpz_mpoly_init(x, cs);
            polynomes_exacts_test::Aleatoire(x, 300, 1, 5, alea, cs);
        }
        CFractionExacte e(source), r(source), i(source);
        e.AffecterQuotient(n0, d);
        r.AffecterQuotient(n1, d);
        i.AffecterQuotient(n0, n1);
        for (auto* x : {n0, n1, d}) fmpz_mpoly_clear(x, cs);
        const CFractionExacte* elements[] = {&e, &r, &i};
        std::optional<CFractionExacte> attendus[3];
        int placementsAttendus[3];
        for (int k = 0; k < 3; ++k) attendus[k] = substitution->Appliquer(*elements[k], &placementsAttendus[k]);
        const auto nouvelle = Nouvelle();
        CFractionExacte::Substitution::PolynomesPartages partages;
        std::optional<CFractionExacte> faits[3];
        int placements[3] = {-1, -1, -1};
        std::latch depart(4);
        std::vector<std::thread> fils;
        for (int t = 0; t < 4; ++t) {
            fils.emplace_back([&, t] {
                depart.arrive_and_wait();
                if (t == 3) nouvelle->PreparerDenominateur(i, &partages);
                else if (t == 2) nouvelle->PreparerDenominateur(e, &partages);
                if (t < 3) faits[t] = nouvelle->Appliquer(*elements[t], &placements[t], &partages);
                flint_cleanup();
            });
        }
        for (auto& f : fils) f.join();
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            ASSERT_TRUE(attendus[k] && faits[k]);
            EXPECT_TRUE(fmpz_mpoly_equal(faits[k]->num, attendus[k]->num, cc));
            EXPECT_TRUE(fmpz_mpoly_equal(faits[k]->den, attendus[k]->den, cc));
            EXPECT_EQ(placements[k], placementsAttendus[k]);
        }
        EXPECT_EQ(partages.Remplaces(), 3u);
        EXPECT_EQ(partages.Copies(), 5u);
        // E over a denominator that holds ZL1 squared: its numerator is multiplied through
        // with other degrees than I's.
        fmpz_mpoly_t carre;
        fmpz_mpoly_init(carre, cs);
        fmpz_mpoly_gen(carre, 1, cs);
        fmpz_mpoly_mul(carre, carre, carre, cs);
        fmpz_mpoly_t un;
        fmpz_mpoly_init(un, cs);
        fmpz_mpoly_one(un, cs);
        CFractionExacte z2(source);
        z2.AffecterQuotient(carre, un);
        fmpz_mpoly_clear(carre, cs);
        fmpz_mpoly_clear(un, cs);
        const CFractionExacte autre = CFractionExacte::Quotient(e, z2);
        const auto seul = substitution->Appliquer(autre);
        const auto partage = nouvelle->Appliquer(autre, nullptr, &partages);
        ASSERT_TRUE(seul && partage);
        EXPECT_TRUE(fmpz_mpoly_equal(partage->num, seul->num, cc));
        EXPECT_TRUE(fmpz_mpoly_equal(partage->den, seul->den, cc));
        EXPECT_EQ(partages.Remplaces(), 5u);
    }
}

// A fraction whose replacement is refused memory at any one of its allocations (its
// numerator's, its denominator's once listed as being made, its reduction's), or
// whose denominator's replacement alone is, unwinds with std::bad_alloc; the next
// fractions over the same denominator make it themselves rather than wait for it, and
// are those of a substitution never refused. The same when the fractions share their
// polynomials: one given up is made by the next that needs it.
TEST_F(CFractionExacteSubstitutionTest, ADenominatorLeftUnmadeByARefusalIsMadeByTheNextFractionOverIt) {
    const fmpz_mpoly_ctx_struct* cs = source->ctx;
    const fmpz_mpoly_ctx_struct* cc = cible->ctx;
    std::mt19937 alea(20261231);
    CFractionExacte f[2] = {CFractionExacte(source), CFractionExacte(source)};
    {
        fmpz_mpoly_t n, d;
        fmpz_mpoly_init(n, cs);
        fmpz_mpoly_init(d, cs);
        polynomes_exacts_test::Aleatoire(d, 30, 3, 5, alea, cs);
        for (auto& x : f) {
            polynomes_exacts_test::Aleatoire(n, 20, 3, 5, alea, cs);
            x.AffecterQuotient(n, d);
        }
        fmpz_mpoly_clear(n, cs);
        fmpz_mpoly_clear(d, cs);
    }
    std::optional<CFractionExacte> attendus[2] = {substitution->Appliquer(f[0]), substitution->Appliquer(f[1])};
    ASSERT_TRUE(attendus[0] && attendus[1]);
    memoire_polynomes_test::FournisseurRefusant fournisseur;
    // The refused call: the replacement of f[0], or its denominator's alone, or the
    // replacement of f[0] sharing its polynomials with the next fractions.
    for (const int appel : {0, 1, 2}) {
        SCOPED_TRACE(appel == 1 ? "the denominator alone" : appel == 2 ? "the fraction, shared" : "the fraction");
        std::unique_ptr<CFractionExacte::Substitution::PolynomesPartages> partages;
        auto refusable = [&](const CFractionExacte::Substitution& s) {
            if (appel == 1) s.PreparerDenominateur(f[0]);
            else (void)s.Appliquer(f[0], nullptr, partages.get());
        };
        const auto premiere = Nouvelle();
        if (appel == 2) partages = std::make_unique<CFractionExacte::Substitution::PolynomesPartages>();
        const long avantTout = fournisseur.Appels();
        refusable(*premiere);
        const long total = fournisseur.Appels() - avantTout;
        ASSERT_GT(total, 10);
        int refus = 0;
        for (long avant = 0; avant < total; ++avant) {
            SCOPED_TRACE("allocations before the refusal " + std::to_string(avant));
            auto s = Nouvelle();
            if (appel == 2) partages = std::make_unique<CFractionExacte::Substitution::PolynomesPartages>();
            bool refuse = false;
            fournisseur.Armer(avant);
            try {
                refusable(*s);
            } catch (const std::bad_alloc&) {
                refuse = true;
            }
            fournisseur.Desarmer();
            refus += refuse ? 1 : 0;
            for (int k : {1, 0}) {
                const auto r = s->Appliquer(f[k], nullptr, partages.get());
                ASSERT_TRUE(r);
                EXPECT_TRUE(fmpz_mpoly_equal(r->num, attendus[k]->num, cc));
                EXPECT_TRUE(fmpz_mpoly_equal(r->den, attendus[k]->den, cc));
            }
        }
        EXPECT_GT(refus, total / 2);
    }
}

// The exponents read from the library's packed words, against the library's own
// reading: random polynomials of 1 to 40 variables whose exponents take fields of 8 to
// 64 bits, and beyond (read through the library): every term's exponents, each
// variable's alone, and the non-zero ones visited in the variables' order.
TEST(LecteurExposants, ReadsWhatTheLibraryReads) {
    std::mt19937_64 alea(42);
    for (const slong nv : {1, 3, 7, 9, 20, 40}) {
        fmpz_mpoly_ctx_t ctx;
        fmpz_mpoly_ctx_init(ctx, nv, ORD_LEX);
        for (const int bitsExposant : {1, 7, 9, 20, 33, 63, 64, 80}) {
            SCOPED_TRACE(std::to_string(nv) + " variables, exponents of " + std::to_string(bitsExposant) + " bits");
            fmpz_mpoly_t p;
            fmpz_mpoly_init(p, ctx);
            std::vector<ulong> e(static_cast<size_t>(nv));
            fmpz_t x;
            fmpz_init(x);
            for (int t = 0; t < 50; ++t) {
                fmpz_mpoly_t m;
                fmpz_mpoly_init(m, ctx);
                std::vector<fmpz> exps(static_cast<size_t>(nv));
                std::vector<fmpz*> pe;
                for (slong i = 0; i < nv; ++i) {
                    fmpz_init(&exps[static_cast<size_t>(i)]);
                    // Half the exponents 0.
                    if (alea() % 2) {
                        const ulong bas = alea() & (bitsExposant >= 64 ? ~ulong{0} : (ulong{1} << bitsExposant) - 1);
                        fmpz_set_ui(&exps[static_cast<size_t>(i)], bas);
                        if (bitsExposant > 64) fmpz_mul_2exp(&exps[static_cast<size_t>(i)], &exps[static_cast<size_t>(i)], 16);
                    }
                    pe.push_back(&exps[static_cast<size_t>(i)]);
                }
                fmpz_set_si(x, static_cast<slong>(alea() % 19) - 9);
                if (fmpz_is_zero(x)) fmpz_one(x);
                fmpz_mpoly_set_coeff_fmpz_fmpz(p, x, pe.data(), ctx);
                for (auto& z : exps) fmpz_clear(&z);
                fmpz_mpoly_clear(m, ctx);
            }
            const fraction_exacte::LecteurExposants lecteur(p, ctx);
            std::vector<ulong> lus(static_cast<size_t>(nv));
            for (slong k = 0; k < fmpz_mpoly_length(p, ctx); ++k) {
                if (!fmpz_mpoly_term_exp_fits_ui(p, k, ctx)) continue;
                fmpz_mpoly_get_term_exp_ui(e.data(), p, k, ctx);
                lecteur.Lire(k, lus.data());
                EXPECT_EQ(lus, e) << "term " << k;
                for (slong i = 0; i < nv; ++i) EXPECT_EQ(lecteur.Exposant(k, i), e[static_cast<size_t>(i)]);
                slong precedente = -1;
                std::vector<ulong> visites(static_cast<size_t>(nv), 0);
                lecteur.Visiter(k, [&](slong i, ulong v) {
                    EXPECT_GT(i, precedente);
                    EXPECT_NE(v, 0u);
                    precedente = i;
                    visites[static_cast<size_t>(i)] = v;
                });
                EXPECT_EQ(visites, e);
            }
            fmpz_clear(x);
            fmpz_mpoly_clear(p, ctx);
        }
        fmpz_mpoly_ctx_clear(ctx);
    }
}
