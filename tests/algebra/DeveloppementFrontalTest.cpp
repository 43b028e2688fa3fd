// The linear system by frontal expansion against the row operations alone, on seeded
// random symbolic systems, sparse and dense: coefficients that are numbers, literals,
// products, sums and quotients; right-hand sides absent, single, several, with
// denominators; unknowns that one equation alone determines (peeled off before the
// expansion); singular systems. Both ways must give the same outcome and error code,
// and, unknown by unknown (the expansion keeps the first order of the unknowns and
// equations, the row operations exchange them), the same coefficients, entries of the
// inverse, formulas and fractions; with one right-hand side, the matrix times the
// inverse is the identity at values of the literals. Also the memory budget, past which
// the resolution ends on MemoireInsuffisante, the user's stop inside the expansion,
// and an allocation that the polynomial library is refused inside it.
#include <cmath>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "FormesTestSupport.h"
#include "ListingsSystemeTestSupport.h"
#include "common/MemoirePolynomesTestSupport.h"
#include "algebra/CFormeLineaire.h"
#include "algebra/CFractionExacte.h"
#include "algebra/CFractionFP.h"
#include "algebra/CSystemeLineaireEquations.h"
#include "algebra/CTermeFormeLineaire.h"
#include "platform/Thread.h"

using namespace formes_test;
using namespace ModuleExpAlg;

namespace {

using listings_systeme::ListingsParInconnue;

class DeveloppementFrontal : public FormesTest {
protected:
    std::mt19937 alea{20240611};
    int Entier(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(alea); }
    bool Tirage(double p) { return std::uniform_real_distribution<double>(0, 1)(alea) < p; }

    std::vector<CLitteralPtr> litteraux{Lit("a", 1), Lit("b", 2), Lit("c", 3), Lit("d", 4), Lit("e", 5), Lit("f", 6)};
    CLitteralPtr L() { return litteraux[static_cast<size_t>(Entier(0, 5))]; }

    // A non-zero coefficient of one of a few shapes; with `simple`, a number or a
    // literal (as in circuits' equations).
    bool simple = false;
    PExpAlg Coefficient() {
        if (simple) return Tirage(0.5) ? N(Tirage(0.5) ? 1 : -1) : E(L());
        switch (Entier(0, 7)) {
        case 0: return N(Entier(1, 3) * (Tirage(0.5) ? 1 : -1));
        case 1: return Opp(E(L()));
        case 2: return P(E(L()), E(L()));
        case 3: return S(E(L()), E(L()));
        case 4: return ExpRapport(E(L()), E(L()));
        case 5: return P(N(2), E(L()));
        default: return E(L());
        }
    }
    // A right-hand side (the form's constant part): often zero.
    PExpAlg Constante() {
        switch (Entier(0, 5)) {
        case 0: return E(L());
        case 1: return ExpRapport(E(L()), E(L()));
        case 2: return N(Entier(-4, 4));
        default: return N(0);
        }
    }

    // A random square system of n equations, each entry present with probability
    // `densite`, every equation with one unknown at least; some unknowns in one
    // equation only, some equations holding one unknown; with `singulier`, the last
    // equation a multiple of the first.
    // With `bande` > 0, only the entries within that distance of the diagonal may be
    // present (the band of a ladder).
    std::vector<PFormeLineaire> Systeme(int n, double densite, bool singulier, std::vector<CLitteralPtr>& inconnues,
                                        int bande = 0) {
        inconnues.clear();
        for (int k = 0; k < n; ++k) inconnues.push_back(Inconnue("X" + std::to_string(k + 1), 100 + k));
        std::vector<std::vector<PExpAlg>> a(static_cast<size_t>(n), std::vector<PExpAlg>(static_cast<size_t>(n)));
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                if ((bande == 0 || std::abs(i - j) <= bande) && Tirage(densite))
                    a[static_cast<size_t>(i)][static_cast<size_t>(j)] = Coefficient();
        // Every unknown somewhere, every equation with an unknown.
        for (int j = 0; j < n; ++j) {
            bool present = false;
            for (int i = 0; i < n; ++i) present = present || a[static_cast<size_t>(i)][static_cast<size_t>(j)];
            if (!present) a[static_cast<size_t>(Entier(0, n - 1))][static_cast<size_t>(j)] = Coefficient();
        }
        for (auto& ligne : a) {
            bool present = false;
            for (const auto& e : ligne) present = present || e;
            if (!present) ligne[static_cast<size_t>(Entier(0, n - 1))] = Coefficient();
        }
        std::vector<PExpAlg> c(static_cast<size_t>(n));
        for (auto& e : c) e = Constante();
        if (singulier && n >= 2) {
            a.back() = {};
            for (const auto& e : a.front()) a.back().push_back(e ? P(E(L()), e->Clone()) : nullptr);
        }
        std::vector<PFormeLineaire> formes;
        for (int i = 0; i < n; ++i) {
            std::vector<PTermeFormeLineaire> t{
                CTermeFormeLineaire::CreerTerme(std::move(c[static_cast<size_t>(i)]), nullptr)};
            for (int j = 0; j < n; ++j)
                if (auto& e = a[static_cast<size_t>(i)][static_cast<size_t>(j)])
                    t.push_back(CTermeFormeLineaire::CreerTerme(std::move(e), inconnues[static_cast<size_t>(j)]));
            formes.push_back(std::make_shared<CFormeLineaire>(t));
        }
        return formes;
    }

    struct Issue {
        bool resolu = false;
        CodeErreurExpAlg code = 1;
        std::string listings;
    };
    // The system solved one way, its listings read, then emptied.
    Issue Resoudre(const std::vector<PFormeLineaire>& formes, bool frontal, int32_t limiteMineurs) {
        CSystemeLineaireEquations sys;
        sys.developpementFrontal = frontal;
        sys.inconnuesFrontales = 2;
        sys.limiteMineurs = limiteMineurs;
        for (const auto& f : formes) EXPECT_TRUE(sys.NouvelleEquation(f->Clone()));
        errExp = 1;
        Issue r;
        r.resolu = sys.Resolution();
        r.code = errExp;
        if (r.resolu) r.listings = ListingsParInconnue(sys);
        sys.Reset();
        return r;
    }
};

} // namespace

// Sparse and dense systems of 2 to 7 unknowns, some singular: by frontal expansion
// (the minors left out, and with them for the dense ones) as by row operations alone.
TEST_F(DeveloppementFrontal, RandomSystemsAsByRowOperations) {
    int resolus = 0, singuliers = 0;
    for (int essai = 0; essai < 100; ++essai) {
        const int n = Entier(2, 7);
        const double densite = Tirage(0.5) ? 0.25 : 0.7;
        const bool singulier = Tirage(0.15);
        std::vector<CLitteralPtr> inconnues;
        const auto formes = Systeme(n, densite, singulier, inconnues);
        const std::string quoi = "system " + std::to_string(essai) + " n " + std::to_string(n) + " density " +
                                 std::to_string(densite) + (singulier ? " singular" : "");
        const Issue lignes = Resoudre(formes, false, 0);
        for (const int32_t limite : {0, CSystemeLineaireEquations::kLimiteMineurs}) {
            const Issue frontal = Resoudre(formes, true, limite);
            EXPECT_EQ(frontal.resolu, lignes.resolu) << quoi;
            if (!lignes.resolu) {
                EXPECT_EQ(frontal.code, lignes.code) << quoi;
            }
            EXPECT_TRUE(frontal.listings == lignes.listings)
                << quoi << " limit " << limite << "\n" << frontal.listings << "\n----\n" << lignes.listings;
        }
        (lignes.resolu ? resolus : singuliers) += 1;
    }
    // Both kinds were met.
    EXPECT_GT(resolus, 50);
    EXPECT_GT(singuliers, 5);
}

// Systems of one right-hand side, each way (row operations, frontal expansion with
// and without minors): at values of the literals drawn at random, the matrix times
// the inverse, every column of which is read (that of the right-hand side among
// them), is the identity, and each unknown's formula and fraction are worth the
// inverse's entries times the right-hand side, all in doubles here.
TEST_F(DeveloppementFrontal, TheInverseOfASingleRightHandSideIsTheMatrixsInverse) {
    std::uniform_real_distribution<double> valeurs(0.5, 3.0);
    int resolus = 0;
    for (int essai = 0; essai < 40; ++essai) {
        const int n = Entier(2, 7);
        std::vector<CLitteralPtr> inconnues;
        std::vector<PFormeLineaire> formes;
        // One equation alone with a constant term.
        for (int tirage = 0; tirage < 500; ++tirage) {
            formes = Systeme(n, Tirage(0.5) ? 0.3 : 0.7, false, inconnues);
            int constantes = 0;
            for (const auto& f : formes) constantes += f->c && !f->c->EstLeNombre(0) ? 1 : 0;
            if (constantes == 1) break;
        }
        for (const auto& l : litteraux) l->valeur = valeurs(alea);
        for (const int way : {0, 1, 2}) {
            const std::string quoi = "system " + std::to_string(essai) + " way " + std::to_string(way);
            CSystemeLineaireEquations sys;
            sys.developpementFrontal = way > 0;
            sys.inconnuesFrontales = 2;
            sys.limiteMineurs = way == 2 ? CSystemeLineaireEquations::kLimiteMineurs : 0;
            for (const auto& f : formes) ASSERT_TRUE(sys.NouvelleEquation(f->Clone()));
            if (!sys.Resolution()) continue;
            ++resolus;
            sys.CompleterMatriceInverse();
            const auto u = static_cast<size_t>(sys.nbInconnues);
            auto v = [](const PExpAlg& e) { return e ? e->ValeurNumerique() : 0.0; };
            int presents = 0;
            for (size_t j = 0; j < u; ++j) presents += sys.b[j] && !sys.b[j]->EstLeNombre(0) ? 1 : 0;
            EXPECT_EQ(presents, 1) << quoi;
            for (size_t i = 0; i < u; ++i) {
                double x = 0;
                for (size_t j = 0; j < u; ++j) {
                    double somme = 0, echelle = 0;
                    for (size_t k = 0; k < u; ++k) {
                        const double t = v(sys.m[k][i]) * v(sys.minv[j][k]);
                        somme += t;
                        echelle += std::fabs(t);
                    }
                    EXPECT_NEAR(somme, i == j ? 1.0 : 0.0, 1e-9 * (1 + echelle)) << quoi << " row " << i << " column " << j;
                    x += v(sys.minv[j][i]) * v(sys.b[j]);
                }
                EXPECT_NEAR(sys.x[i]->formule->ValeurNumerique(), x, 1e-9 * (1 + std::fabs(x))) << quoi;
                EXPECT_NEAR(sys.x[i]->formuleFraction->ValeurNumerique(), x, 1e-9 * (1 + std::fabs(x))) << quoi;
            }
            sys.Reset();
        }
    }
    EXPECT_GT(resolus, 60);
}

// One unknown alone (ResolutionInconnue, two determinants by Cramer's rule) on seeded
// random sparse systems of 12 to 16 unknowns, with every shape of coefficient (so
// equations whose denominators are cleared by a scale) and right-hand sides with
// denominators: each unknown's fraction is the one the whole resolution gives it, and
// at values of the literals drawn at random it is worth the unknown of the system
// solved in doubles here; a singular system, a dense one (left to the minors), a small
// one and a literal that is no unknown give nothing.
TEST_F(DeveloppementFrontal, OneUnknownAloneIsTheWholeResolutionsUnknown) {
    std::uniform_real_distribution<double> valeurs(0.5, 3.0);
    int comparees = 0;
    for (int essai = 0; essai < 12; ++essai) {
        const int n = Entier(12, 16);
        std::vector<CLitteralPtr> inconnues;
        const auto formes = Systeme(n, 0.6, false, inconnues, 3);
        const std::string quoi = "system " + std::to_string(essai) + " n " + std::to_string(n);
        CSystemeLineaireEquations entier;
        for (const auto& f : formes) ASSERT_TRUE(entier.NouvelleEquation(f->Clone()));
        if (!entier.Resolution()) continue;
        // The same equations, numbers in place of the literals, solved in doubles: read
        // from the forms themselves (each c + sum of a·x = 0), column j for the unknown
        // inconnues[j], not from what the system made of them.
        for (const auto& l : litteraux) l->valeur = valeurs(alea);
        const auto u = static_cast<size_t>(entier.nbInconnues);
        ASSERT_EQ(u, inconnues.size()) << quoi;
        std::vector<std::vector<double>> a(u, std::vector<double>(u + 1, 0.0));
        auto colonne = [&inconnues](const CLitteral* l) {
            for (size_t j = 0; j < inconnues.size(); ++j)
                if (inconnues[j].get() == l) return j;
            return inconnues.size();
        };
        for (size_t i = 0; i < u; ++i) {
            const CFormeLineaire& f = *formes[i];
            for (size_t t = 0; t < f.x.size(); ++t) {
                const size_t j = colonne(f.x[t].get());
                ASSERT_LT(j, u) << quoi;
                a[i][j] += f.a[t]->ValeurNumerique();
            }
            a[i][u] = f.c ? -f.c->ValeurNumerique() : 0.0;
        }
        for (size_t c = 0; c < u; ++c) {
            size_t pivot = c;
            for (size_t r = c + 1; r < u; ++r)
                if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
            std::swap(a[c], a[pivot]);
            for (size_t r = 0; r < u; ++r) {
                if (r == c || a[c][c] == 0) continue;
                const double f = a[r][c] / a[c][c];
                for (size_t k = c; k <= u; ++k) a[r][k] -= f * a[c][k];
            }
        }
        // The unknowns keep their formulas once the system is emptied, which frees them
        // for another.
        const std::vector<CLitteralPtr> x0 = entier.x;
        entier.Reset();
        for (size_t k = 0; k < u; ++k) {
            CSystemeLineaireEquations seul;
            for (const auto& f : formes) ASSERT_TRUE(seul.NouvelleEquation(f->Clone()));
            const auto attendue = x0[k]->formule.FractionExacte();
            ASSERT_TRUE(attendue) << quoi;
            const auto x = seul.ResolutionInconnue(*x0[k]);
            ASSERT_TRUE(x) << quoi << " unknown " << k;
            EXPECT_FALSE(seul.estResolu);
            // Of a context of its own, over the same literals: the same num and den.
            EXPECT_EQ(x->FractionFP()->Texte(), attendue->FractionFP()->Texte()) << quoi << " unknown " << k;
            const size_t j = colonne(x0[k].get());
            ASSERT_LT(j, u) << quoi;
            const double v = a[j][u] / a[j][j];
            EXPECT_NEAR(x->ValeurNumerique(), v, 1e-7 * (1 + std::fabs(v))) << quoi << " unknown " << k;
            seul.Reset();
            ++comparees;
        }
    }
    EXPECT_GT(comparees, 60);

    // What is left to Resolution.
    std::vector<CLitteralPtr> inconnues;
    auto rien = [&](const std::vector<PFormeLineaire>& formes, const CLitteral& l, const char* quoi) {
        CSystemeLineaireEquations sys;
        for (const auto& f : formes) ASSERT_TRUE(sys.NouvelleEquation(f->Clone()));
        EXPECT_EQ(sys.ResolutionInconnue(l), nullptr) << quoi;
        EXPECT_FALSE(sys.estResolu) << quoi;
        sys.Reset();
    };
    // Twice the same equation.
    auto singulier = Systeme(14, 0.6, false, inconnues, 3);
    singulier.back() = singulier.front()->Clone();
    rien(singulier, *inconnues[0], "singular");
    rien(Systeme(14, 0.9, false, inconnues), *inconnues[0], "dense");
    rien(Systeme(6, 0.3, false, inconnues), *inconnues[0], "small");
    rien(Systeme(14, 0.6, false, inconnues, 3), *litteraux[0], "no unknown");
}

// A budget smaller than what the expansion holds: the resolution ends on
// MemoireInsuffisante (a std::bad_alloc), and the same system, emptied and filled
// again, solves within the default budget as the row operations do.
TEST_F(DeveloppementFrontal, BeyondItsBudgetTheResolutionEndsOnMemoryRefused) {
    std::vector<CLitteralPtr> inconnues;
    std::vector<PFormeLineaire> formes;
    for (int essai = 0; essai < 50; ++essai) {
        formes = Systeme(8, 0.3, false, inconnues);
        if (Resoudre(formes, false, 0).resolu) break;
    }
    const Issue lignes = Resoudre(formes, false, 0);
    ASSERT_TRUE(lignes.resolu);
    CSystemeLineaireEquations sys;
    sys.limiteMineurs = 0;
    sys.inconnuesFrontales = 2;
    sys.budgetMemoire = 64;
    for (const auto& f : formes) ASSERT_TRUE(sys.NouvelleEquation(f->Clone()));
    EXPECT_THROW(sys.Resolution(), CSystemeLineaireEquations::MemoireInsuffisante);
    EXPECT_FALSE(sys.estResolu);
    sys.Reset();
    sys.budgetMemoire = 0;
    for (const auto& f : formes) ASSERT_TRUE(sys.NouvelleEquation(f->Clone()));
    ASSERT_TRUE(sys.Resolution());
    EXPECT_TRUE(ListingsParInconnue(sys) == lignes.listings);
    sys.Reset();
}

// Inside a stoppable zone, the user's stop after a growing number of looks, through a
// banded system of 24 unknowns: each stopped resolution unwinds (platform::ArretDemande)
// and leaves a system that empties and solves again; the expansion looks at the stop
// many times over (tens of times per unknown), not only once per unknown.
TEST_F(DeveloppementFrontal, StopInsideTheExpansion) {
    std::vector<CLitteralPtr> inconnues;
    simple = true;
    std::vector<PFormeLineaire> formes;
    Issue lignes;
    for (int essai = 0; essai < 50 && !lignes.resolu; ++essai) {
        formes = Systeme(24, 0.7, false, inconnues, 2);
        lignes = Resoudre(formes, false, 0);
    }
    ASSERT_TRUE(lignes.resolu);
    int arrets = 0;
    for (int arret = 1;; arret *= 2) {
        SCOPED_TRACE("stop at look " + std::to_string(arret));
        int appels = 0;
        platform::SetUserCancelledHook([&appels, arret] { return ++appels >= arret; });
        CSystemeLineaireEquations sys;
        sys.limiteMineurs = 0;
        sys.inconnuesFrontales = 2;
        for (const auto& f : formes) ASSERT_TRUE(sys.NouvelleEquation(f->Clone()));
        bool arrete = false;
        bool resolu = false;
        {
            platform::ZoneArretable zone;
            try {
                resolu = sys.Resolution();
            } catch (const platform::ArretDemande&) {
                arrete = true;
            }
        }
        platform::SetUserCancelledHook(nullptr);
        sys.Reset();
        if (appels < arret) {
            EXPECT_FALSE(arrete);
            EXPECT_TRUE(resolu);
            EXPECT_GT(appels, 20 * static_cast<int>(formes.size()));
            break;
        }
        EXPECT_TRUE(arrete || !resolu);
        ++arrets;
    }
    EXPECT_GT(arrets, 3);
    EXPECT_TRUE(Resoudre(formes, true, 0).listings == lignes.listings);
}

// One allocation of the polynomial library refused after a growing number of them,
// through the frontal expansion of a banded system of 16 unknowns: each refused
// resolution unwinds with std::bad_alloc, its system empties, and once it is gone the
// run has left nothing: every integer it took is back in the library's list, no block
// it was given is held but by the library's own lists, and nothing stays filed (the
// sanitizers' run checks that nothing is freed twice or read once freed, and that no
// block is lost). Once the memory is back the same system solves with the same
// listings as the row operations.
TEST_F(DeveloppementFrontal, RefusedInsideTheLibraryAtAnyDepth) {
    std::vector<CLitteralPtr> inconnues;
    simple = true;
    std::vector<PFormeLineaire> formes;
    Issue lignes;
    for (int essai = 0; essai < 50 && !lignes.resolu; ++essai) {
        formes = Systeme(16, 0.7, false, inconnues, 2);
        lignes = Resoudre(formes, false, 0);
    }
    ASSERT_TRUE(lignes.resolu);
    ASSERT_TRUE(ModuleMemoirePolynomes::gEntiersSuivis());
    memoire_polynomes_test::FournisseurRefusant fournisseur;
    ASSERT_TRUE(Resoudre(formes, true, 0).listings == lignes.listings);
    const long total = fournisseur.Appels();
    ASSERT_GT(total, 100);
    // The formulas that a complete run gives the unknowns hold its results.
    auto oublierFormules = [&inconnues] {
        for (const auto& x : inconnues) {
            x->formule = nullptr;
            x->formuleFraction.reset();
        }
    };
    oublierFormules();
    const std::size_t enUsage = ModuleMemoirePolynomes::gEntiersEnUsage();
    int refus = 0;
    for (long avant = 0; avant < total; avant += 1 + avant / 8) {
        SCOPED_TRACE("allocations before the refusal " + std::to_string(avant));
        bool refuse = false;
        {
            CSystemeLineaireEquations sys;
            sys.limiteMineurs = 0;
            sys.inconnuesFrontales = 2;
            for (const auto& f : formes) ASSERT_TRUE(sys.NouvelleEquation(f->Clone()));
            fournisseur.Armer(avant);
            try {
                sys.Resolution();
            } catch (const std::bad_alloc&) {
                refuse = true;
            }
            const bool refusee = fournisseur.Refuse();
            fournisseur.Desarmer();
            // A refusal always reaches the caller, never a result made without it.
            EXPECT_EQ(refuse, refusee);
            if (!refuse) {
                EXPECT_TRUE(ListingsParInconnue(sys) == lignes.listings);
            }
            sys.Reset();
        }
        oublierFormules();
        EXPECT_EQ(fournisseur.OctetsPerdusDepuisArmement(), 0u);
        EXPECT_EQ(ModuleMemoirePolynomes::gEntiersEnUsage(), enUsage);
        EXPECT_EQ(ModuleMemoirePolynomes::gBlocsSuivis(), 0u);
        EXPECT_EQ(ModuleMemoirePolynomes::gEntiersSuivisDuFil(), 0u);
        refus += refuse ? 1 : 0;
    }
    EXPECT_GT(refus, 20);
    EXPECT_TRUE(Resoudre(formes, true, 0).listings == lignes.listings);
}
