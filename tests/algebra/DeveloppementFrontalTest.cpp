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
// and an allocation that the polynomial library is refused inside it; the sizes that
// the expansion tells beforehand, and the price of the results, against an expansion
// written here.
#include <flint/fmpz_mpoly.h>

#include <algorithm>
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

namespace {

// The nodal matrix of a network of conductances (a passive one, in which the sizes
// told beforehand are exact term counts): nodes 1 to n and the ground 0; entry (i, j)
// the conductances between i and j negated, (i, i) the sum of those at i. Drawn on a
// spanning path and `plus` more random edges.
struct Reseau {
    int n = 0;
    std::vector<std::pair<int, int>> aretes;  // one literal each, in this order
};

Reseau ReseauAuHasard(std::mt19937& alea, int n, int plus) {
    Reseau r;
    r.n = n;
    for (int k = 1; k <= n; ++k) r.aretes.emplace_back(k - 1, k);
    std::uniform_int_distribution<int> noeud(0, n);
    for (int k = 0; k < plus; ++k) {
        const int a = noeud(alea), b = noeud(alea);
        if (a != b) r.aretes.emplace_back(std::min(a, b), std::max(a, b));
    }
    return r;
}

// The same matrix over FLINT, one variable per edge, and its minors by expansion along
// their first row: the oracle of the term counts.
class MatriceOracle {
public:
    explicit MatriceOracle(const Reseau& r) : n_(static_cast<size_t>(r.n)) {
        fmpz_mpoly_ctx_init(ctx_, static_cast<slong>(r.aretes.size()), ORD_LEX);
        a_.resize(n_ * n_);
        for (auto& e : a_) fmpz_mpoly_init(&e, ctx_);
        fmpz_mpoly_t g;
        fmpz_mpoly_init(g, ctx_);
        for (size_t k = 0; k < r.aretes.size(); ++k) {
            fmpz_mpoly_gen(g, static_cast<slong>(k), ctx_);
            const auto [u, v] = r.aretes[k];
            for (const int w : {u, v})
                if (w > 0) fmpz_mpoly_add(Entree(w - 1, w - 1), Entree(w - 1, w - 1), g, ctx_);
            if (u > 0 && v > 0) {
                fmpz_mpoly_sub(Entree(u - 1, v - 1), Entree(u - 1, v - 1), g, ctx_);
                fmpz_mpoly_sub(Entree(v - 1, u - 1), Entree(v - 1, u - 1), g, ctx_);
            }
        }
        fmpz_mpoly_clear(g, ctx_);
    }
    ~MatriceOracle() {
        for (auto& e : a_) fmpz_mpoly_clear(&e, ctx_);
        fmpz_mpoly_ctx_clear(ctx_);
    }
    MatriceOracle(const MatriceOracle&) = delete;
    MatriceOracle& operator=(const MatriceOracle&) = delete;

    fmpz_mpoly_struct* Entree(int i, int j) { return &a_[static_cast<size_t>(i) * n_ + static_cast<size_t>(j)]; }
    // The terms of the minor without row i and column j (i = j = -1: the determinant).
    slong TermesMineur(int i, int j) {
        std::vector<int> lignes, colonnes;
        for (int k = 0; k < static_cast<int>(n_); ++k) {
            if (k != i) lignes.push_back(k);
            if (k != j) colonnes.push_back(k);
        }
        fmpz_mpoly_t d;
        fmpz_mpoly_init(d, ctx_);
        Determinant(d, lignes, colonnes);
        const slong t = fmpz_mpoly_length(d, ctx_);
        fmpz_mpoly_clear(d, ctx_);
        return t;
    }

private:
    void Determinant(fmpz_mpoly_t d, const std::vector<int>& lignes, const std::vector<int>& colonnes) {
        if (lignes.empty()) {
            fmpz_mpoly_one(d, ctx_);
            return;
        }
        fmpz_mpoly_zero(d, ctx_);
        fmpz_mpoly_t m, t;
        fmpz_mpoly_init(m, ctx_);
        fmpz_mpoly_init(t, ctx_);
        const std::vector<int> reste(lignes.begin() + 1, lignes.end());
        for (size_t c = 0; c < colonnes.size(); ++c) {
            const fmpz_mpoly_struct* e = Entree(lignes[0], colonnes[c]);
            if (fmpz_mpoly_is_zero(e, ctx_)) continue;
            std::vector<int> autres = colonnes;
            autres.erase(autres.begin() + static_cast<long>(c));
            Determinant(m, reste, autres);
            fmpz_mpoly_mul(t, e, m, ctx_);
            if (c % 2 == 0) fmpz_mpoly_add(d, d, t, ctx_);
            else fmpz_mpoly_sub(d, d, t, ctx_);
        }
        fmpz_mpoly_clear(m, ctx_);
        fmpz_mpoly_clear(t, ctx_);
    }

    size_t n_;
    fmpz_mpoly_ctx_t ctx_;
    std::vector<fmpz_mpoly_struct> a_;
};

} // namespace

// The sizes told beforehand and the price of the results: on a ladder of five nodes
// (every entry of the tridiagonal matrix a literal or a sum of two), then on seeded
// random networks of 4 to 7 nodes with right-hand sides on one to every row, det C's
// terms and the numerators' (the entries of the adjugate's columns for those rows,
// over every unknown) are those of an expansion written here; the price is the larger
// of what the expansion would hold at once and det C at the denominator's price, once,
// whatever the number of unknowns over it, with every numerator term at its own
// price: with several right-hand sides, at the price of several when one is set; with
// a price of the expansion, its polynomials at that price beside the results. The
// prices set far apart (1000 bytes a term of det C, 1 of a numerator, 7 of one among
// several right-hand sides, 3 times the expansion's bytes) show where each term goes.
TEST_F(DeveloppementFrontal, TheResultsPriceCountsTheSharedDenominatorOnce) {
    CSystemeLineaireEquations::PrixEnAval prix{1000, 1, 7};
    auto verifier = [&](const Reseau& r, const std::vector<int>& avecSecondMembre, const std::string& quoi) {
        SCOPED_TRACE(quoi);
        std::vector<CLitteralPtr> g, e, x;
        for (size_t k = 0; k < r.aretes.size(); ++k)
            g.push_back(Lit("G" + std::to_string(k + 1), 300 + static_cast<int32_t>(k)));
        for (int i = 0; i < r.n; ++i) {
            x.push_back(Inconnue("X" + std::to_string(i + 1), 100 + i));
            e.push_back(Lit("E" + std::to_string(i + 1), 200 + i));
        }
        // Row i: the currents out of node i through each edge, and its source.
        CSystemeLineaireEquations sys;
        sys.limiteMineurs = 0;
        sys.inconnuesFrontales = 2;
        sys.prixEnAval = prix;
        for (int i = 1; i <= r.n; ++i) {
            std::vector<PTermeFormeLineaire> t;
            if (std::find(avecSecondMembre.begin(), avecSecondMembre.end(), i - 1) != avecSecondMembre.end())
                t.push_back(CTermeFormeLineaire::CreerTerme(E(e[static_cast<size_t>(i - 1)]), nullptr));
            for (size_t k = 0; k < r.aretes.size(); ++k) {
                const auto [u, v] = r.aretes[k];
                if (u != i && v != i) continue;
                const int autre = u == i ? v : u;
                t.push_back(CTermeFormeLineaire::CreerTerme(E(g[k]), x[static_cast<size_t>(i - 1)]));
                if (autre > 0)
                    t.push_back(CTermeFormeLineaire::CreerTerme(Opp(E(g[k])), x[static_cast<size_t>(autre - 1)]));
            }
            ASSERT_TRUE(sys.NouvelleEquation(std::make_shared<CFormeLineaire>(t)));
        }
        ASSERT_TRUE(sys.Resolution());
        MatriceOracle oracle(r);
        const auto determinant = static_cast<double>(oracle.TermesMineur(-1, -1));
        double numerateurs = 0;
        for (const int j : avecSecondMembre)
            for (int u = 0; u < r.n; ++u) numerateurs += static_cast<double>(oracle.TermesMineur(j, u));
        const auto& p = sys.prevision;
        EXPECT_EQ(p.determinant, determinant);
        EXPECT_EQ(p.numerateurs, numerateurs);
        EXPECT_GT(p.tenus, 0.0);
        const double parNumerateur =
            avecSecondMembre.size() > 1 && prix.numerateursPlusieurs > 0 ? prix.numerateursPlusieurs : prix.numerateurs;
        const double resultats = determinant * prix.denominateur + numerateurs * parNumerateur;
        EXPECT_EQ(p.prix, prix.expansion > 0 ? resultats + prix.expansion * p.tenus : std::max(p.tenus, resultats));
        sys.Reset();
    };
    Reseau echelle;
    echelle.n = 5;
    for (int k = 1; k <= 5; ++k) echelle.aretes.emplace_back(k - 1, k);
    for (int k = 1; k <= 5; ++k) echelle.aretes.emplace_back(0, k);
    verifier(echelle, {0}, "ladder, one source");
    verifier(echelle, {0, 1, 2, 3, 4}, "ladder, a source on every node");
    // No price of its own for several right-hand sides: each numerator term at its one.
    prix.numerateursPlusieurs = 0;
    verifier(echelle, {0, 1, 2, 3, 4}, "ladder, a source on every node, one price");
    // The expansion's own polynomials priced beside the results.
    prix.expansion = 3;
    verifier(echelle, {0}, "ladder, one source, the expansion beside");
    verifier(echelle, {0, 1, 2, 3, 4}, "ladder, a source on every node, the expansion beside");
    prix.expansion = 0;
    prix.numerateursPlusieurs = 7;
    for (int essai = 0; essai < 12; ++essai) {
        const int n = Entier(4, 7);
        const Reseau r = ReseauAuHasard(alea, n, Entier(1, 2 * n));
        std::vector<int> lignes;
        for (int i = 0; i < n; ++i)
            if (lignes.empty() ? i == n - 1 || Tirage(0.5) : Tirage(0.3)) lignes.push_back(i);
        verifier(r, lignes, "network " + std::to_string(essai) + " of " + std::to_string(n) + " nodes");
    }
}
