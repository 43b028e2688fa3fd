// The symbolic solve against an independent exact solve: seeded random resistor
// networks (nodal equations with voltage and current sources, loop equations with
// voltage sources) and resistor ladders solved by CSystemeLineaireEquations; every
// unknown's fraction, and its formula, is evaluated exactly at random rational values
// of the literals and compared with Gaussian elimination over exact rationals at the
// same values; the fraction is checked to be in lowest terms, the formula to be the
// builders' canonical sum of minv(j, i) × b(j). Also a table of singular and
// degenerate systems.
#include <cmath>
#include <numeric>
#include <random>

#include "FormeCanoniqueTestSupport.h"
#include "FormesTestSupport.h"
#include "ListingsSystemeTestSupport.h"
#include "algebra/CFractionFP.h"
#include "algebra/CSystemeLineaireEquations.h"
#include "common/RationnelsExacts.h"

using namespace formes_test;
using namespace ModuleExpAlg;
using namespace rationnels_exacts;
using listings_systeme::Listings;
using listings_systeme::ListingsParInconnue;

namespace {

// A double coefficient as an exact rational (every finite double is dyadic).
Q Dyadique(double v) {
    // frexp writes v as m·2^e with |m| in [0.5, 1), so m·2^53 is an integer and the cast loses
    // nothing. For v = 0.75, m is 0.75 and e is 0, giving 0.75·2^53 over 2^53, exactly 3/4. Both
    // shifts need a count below 127, which holds for coefficients of ordinary size.
    int e = 0;
    const double m = std::frexp(v, &e);
    auto M = static_cast<i128>(std::ldexp(m, 53));
    e -= 53;
    if (e >= 0) return Q(M * (static_cast<i128>(1) << e));
    return Q(M, static_cast<i128>(1) << (-e));
}

// The exact value of a form, the literals taking their values from `valeurs`.
Q ValeurExacte(const CFormePolynomiale& forme, const std::map<const CLitteral*, Q>& valeurs) {
    // The form is const and Developper changes the object it is called on, so the expansion works
    // on a clone. The loops below then need just a coefficient and an exponent per variable in
    // each term.
    PFormePolynomiale f = forme.Clone();
    f->Developper();
    Q s;
    for (const CTermeFP& t : f->t) {
        Q p = Dyadique(t.v);
        // Variables are numbered from 1. The lookup uses at(), which throws for a literal without
        // a value, so the caller's list must hold every literal that can appear in a result.
        for (int i = 1; i <= f->NombreVariables(); ++i)
            for (int32_t e = 0; e < t.P(i); ++e) p = p * valeurs.at(f->Variable(i).get());
        s = s + p;
    }
    return s;
}

// ------------------------------- lowest terms: a gcd along a random line modulo p
constexpr uint64_t kP = 2305843009213693951ull;  // 2^61 - 1
// Residues are below 2^61, so a product stays under 2^122 and needs the 128-bit type before the
// reduction.
uint64_t MulP(uint64_t a, uint64_t b) { return static_cast<uint64_t>((static_cast<unsigned __int128>(a) * b) % kP); }
// Two residues add up to less than 2^62, so the sum cannot wrap before the modulo. An operand
// equal to kP is also accepted, which DegrePgcd relies on.
uint64_t AddP(uint64_t a, uint64_t b) { return (a + b) % kP; }
// Square and multiply: a runs through a, a², a⁴ and so on, and r takes those whose bit is set in
// e. For e = 5, binary 101, r becomes a·a⁴.
uint64_t PowP(uint64_t a, uint64_t e) {
    uint64_t r = 1;
    for (; e; e >>= 1, a = MulP(a, a))
        if (e & 1) r = MulP(r, a);
    return r;
}
// By Fermat's little theorem a^(p-2) is the inverse of a modulo the prime p. It holds for a
// nonzero residue; 0 gives 0.
uint64_t InvP(uint64_t a) { return PowP(a, kP - 2); }
// Maps the exact rational n/d to n·d⁻¹ modulo p. The denominator is a power of two, hence never a
// multiple of the odd prime, and the inverse exists.
uint64_t ResiduDouble(double v) {
    const Q q = Dyadique(v);
    const i128 n = q.n % static_cast<i128>(kP);
    // In C++ the remainder of a negative number is negative or zero, so p is added to bring it
    // back into [0, p). A numerator of -1 becomes p - 1.
    const uint64_t r = static_cast<uint64_t>(n < 0 ? n + static_cast<i128>(kP) : n);
    return MulP(r, InvP(static_cast<uint64_t>(q.d % static_cast<i128>(kP))));
}
using PolyP = std::vector<uint64_t>;  // coefficients from degree 0
// Plain convolution. Neither operand may be empty, since the size is computed as a + b - 1;
// SurLaDroite respects this by starting from a one-coefficient polynomial and multiplying by
// two-coefficient ones.
PolyP MulPoly(const PolyP& a, const PolyP& b) {
    PolyP r(a.size() + b.size() - 1, 0);
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j) r[i + j] = AddP(r[i + j], MulP(a[i], b[j]));
    return r;
}
// Drops zero leading coefficients, so that back() is the true leading coefficient, size() - 1 the
// degree, and an empty vector the zero polynomial. The Euclidean division below depends on this.
void Normer(PolyP& a) {
    while (!a.empty() && a.back() == 0) a.pop_back();
}
// The form restricted to the line x_l = u_l + v_l·t.
PolyP SurLaDroite(const CFormePolynomiale& forme, const std::map<const CLitteral*, std::pair<uint64_t, uint64_t>>& droite) {
    // Same expansion on a clone as in ValeurExacte, but each variable is replaced by a polynomial
    // of degree 1 in t. The term 2xy with x = 1 + t and y = 3 + 2t becomes 6 + 10t + 4t².
    PFormePolynomiale f = forme.Clone();
    f->Developper();
    PolyP s{0};
    for (const CTermeFP& t : f->t) {
        PolyP p{ResiduDouble(t.v)};
        for (int i = 1; i <= f->NombreVariables(); ++i) {
            const auto& [u, v] = droite.at(f->Variable(i).get());
            for (int32_t e = 0; e < t.P(i); ++e) p = MulPoly(p, PolyP{u, v});
        }
        // Terms may have different degrees, so the sum grows to the longest one before the
        // coefficients are added.
        if (s.size() < p.size()) s.resize(p.size(), 0);
        for (size_t k = 0; k < p.size(); ++k) s[k] = AddP(s[k], p[k]);
    }
    // Leading coefficients of different terms can cancel modulo p; without this step the degree
    // would be overstated.
    Normer(s);
    return s;
}
// Euclid's algorithm on polynomials modulo p, working on its own copies. For t² - 1 and t - 1 the
// remainder is zero and the result is 1; for coprime inputs the last nonzero remainder is a
// constant and the result is 0. Two zero polynomials also give 0.
size_t DegrePgcd(PolyP a, PolyP b) {
    Normer(a);
    Normer(b);
    while (!b.empty()) {
        // a mod b
        const uint64_t inv = InvP(b.back());
        // Each pass subtracts the multiple of b that cancels the leading term of a, and Normer
        // then removes that term, so a gets strictly shorter and the loop ends. If a starts
        // shorter than b, the loop is skipped and the swap below just exchanges them.
        while (a.size() >= b.size()) {
            const uint64_t c = MulP(a.back(), inv);
            const size_t dec = a.size() - b.size();
            // Subtraction is written as adding kP minus the product, which avoids an unsigned
            // underflow. When the product is 0 this adds kP itself, and AddP reduces it away.
            for (size_t k = 0; k < b.size(); ++k) a[k + dec] = AddP(a[k + dec], kP - MulP(c, b[k]));
            Normer(a);
            if (a.empty()) break;
        }
        // The remainder, now shorter than b, becomes the next divisor. An empty remainder ends the
        // outer loop and leaves the gcd in a.
        std::swap(a, b);
    }
    return a.empty() ? 0 : a.size() - 1;
}

// --------------------------------------------------------------------- networks
struct Branche {
    // The direction matters for every sign in the tests: the branch current is counted positive
    // from a to b, and E, when present, drives it that way, giving (Va - Vb + E)/R.
    int a, b;             // from node a to node b
    CLitteralPtr R, E;    // E may be null
};

// Where two listings part, for a short message: the common length and the next
// characters of each.
std::string PremiereDifference(const std::string& a, const std::string& b) {
    size_t k = 0;
    while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
    // Shows at most 200 characters before the split: for k = 250 the excerpt starts at 50. When
    // one text is a prefix of the other, k equals its length and substr returns an empty string,
    // which is still a valid call.
    const size_t debut = k > 200 ? k - 200 : 0;
    return "equal up to " + std::to_string(k) + ": ..." + a.substr(debut, k - debut) + "\n[" + a.substr(k, 200) +
           "]\n[" + b.substr(k, 200) + "]";
}

// Fixture that supplies reproducible random data and the shared check. A test builds a system and
// a callback filling the same equations as numbers, and Verifier compares the two. GoogleTest
// creates a fresh fixture per test, so the generator and the identifiers restart in each one.
class ResolutionReseauxTest : public FormesTest {
protected:
    // The fixed seed makes a failing network reproducible by its number. The draws form a single
    // sequence, shared with the values drawn in Verifier, so adding, removing or reordering one
    // changes all the later networks.
    std::mt19937 alea{424242};
    int Entier(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(alea); }
    // Shared by the literals and the unknowns of the random tests, so identifiers do not collide
    // within a test.
    int32_t prochainId = 100;
    // The identifier is part of the name too, so two literals of the same kind stay
    // distinguishable in the listings that are compared as text.
    CLitteralPtr Nouveau(const std::string& nom, CodeGrandeur g) {
        const int32_t id = prochainId++;
        return Lit(nom + std::to_string(id), id, g);
    }

    // The system, solved; each unknown's fraction compared with the exact solution of
    // A·x = r at random rational values, A and r given as exact-value callbacks.
    void Verifier(CSystemeLineaireEquations& sys, const std::vector<CLitteralPtr>& inconnues,
                  const std::vector<CLitteralPtr>& litteraux,
                  const std::function<void(const std::map<const CLitteral*, Q>&, std::vector<std::vector<Q>>&,
                                           std::vector<Q>&)>& matrice,
                  const std::string& quoi) {
        // The same system solved by fraction-free row operations alone (no minors, no
        // frontal expansion), by minors cut short after a few (everything put back,
        // then row operations), and by frontal expansion gives the same listings,
        // formulas and fractions: in the same order of unknowns and equations without
        // the expansion, unknown by unknown with it (it keeps their first order).
        std::string attenduParLignes, attenduParInconnue;
        // One way of solving: the limit on minors (0 for none), whether frontal expansion is
        // allowed, and a name for the messages.
        struct Voie {
            int32_t limite;
            bool frontal;
            const char* nom;
        };
        // The order matters: the first entry, with neither minors nor expansion, fills the two
        // reference texts that the following entries are compared with.
        for (const Voie& voie : {Voie{0, false, "rows"}, Voie{6, false, "cut short"}, Voie{0, true, "frontal"},
                                 Voie{6, true, "cut short, frontal"}}) {
            CSystemeLineaireEquations parLignes;
            parLignes.limiteMineurs = voie.limite;
            parLignes.developpementFrontal = voie.frontal;
            // Lowered so that the frontal route is also taken by the small systems built here.
            parLignes.inconnuesFrontales = 2;
            // The limit on expanded quotients affects how formulas are written, so it has to match
            // that of sys or the texts would not be comparable.
            parLignes.limiteQuotientsDeveloppes = sys.limiteQuotientsDeveloppes;
            // The equations are cloned so that these trial solves leave those of sys untouched for
            // its own solve further down.
            for (const auto& f : sys.equation) ASSERT_TRUE(parLignes.NouvelleEquation(f->Clone())) << quoi;
            ASSERT_TRUE(parLignes.Resolution()) << quoi << " errExp " << errExp;
            // Both references come from the same solve: one keeps the solver's order of unknowns
            // and equations, the other is arranged by unknown for comparison with the frontal
            // routes.
            if (voie.limite == 0 && !voie.frontal) {
                attenduParLignes = Listings(parLignes);
                attenduParInconnue = ListingsParInconnue(parLignes);
            } else if (!voie.frontal) {
                EXPECT_TRUE(Listings(parLignes) == attenduParLignes)
                    << quoi << " " << voie.nom << ": " << PremiereDifference(Listings(parLignes), attenduParLignes);
            } else {
                EXPECT_TRUE(ListingsParInconnue(parLignes) == attenduParInconnue)
                    << quoi << " " << voie.nom << ": "
                    << PremiereDifference(ListingsParInconnue(parLignes), attenduParInconnue);
            }
            parLignes.Reset();
        }
        // Solved last, with the settings chosen by the caller. Everything below reads formule and
        // formuleFraction from the unknowns after this solve, so callers must not reset sys before
        // Verifier returns.
        ASSERT_TRUE(sys.Resolution()) << quoi << " errExp " << errExp;
        // Below the frontal threshold the solver's order must match the reference as well, so the
        // full listings are compared; from the threshold on, just the comparison by unknown
        // applies.
        if (sys.nbInconnues < sys.inconnuesFrontales) {
            EXPECT_TRUE(Listings(sys) == attenduParLignes) << quoi << ": " << PremiereDifference(Listings(sys), attenduParLignes);
        }
        EXPECT_TRUE(ListingsParInconnue(sys) == attenduParInconnue)
            << quoi << ": " << PremiereDifference(ListingsParInconnue(sys), attenduParInconnue);
        EXPECT_TRUE(forme_canonique_test::FormulesCanoniques(sys)) << quoi;
        // The formulas' own fractions, for their exact values.
        std::vector<CFractionFP> deFormules;
        // A second route to the value: the formula is turned into a fraction afresh instead of
        // trusting formuleFraction. It does not depend on the values, so it is built once for both
        // trials.
        for (const auto& u : inconnues) deFormules.emplace_back(*u->formule);
        for (int essai = 0; essai < 2; ++essai) {
            std::map<const CLitteral*, Q> valeurs;
            for (const auto& l : litteraux) {
                // Resistances are drawn strictly positive, from 1/3 to 9, so the divisions by R
                // are defined and the matrices of these connected networks stay invertible.
                // Sources range from -6 to 6 and may be negative or zero.
                const bool resistance = l->grandeur == 10;
                valeurs[l.get()] = resistance ? Q(Entier(1, 9), Entier(1, 3)) : Q(Entier(-6, 6), Entier(1, 2));
            }
            const size_t n = inconnues.size();
            // The matrix and right-hand side start at zero, so the callbacks may simply accumulate
            // contributions. Column i must stand for inconnues[i], and the equations are taken as
            // A·x = r, with the constants moved to the right.
            std::vector<std::vector<Q>> A(n, std::vector<Q>(n));
            std::vector<Q> r(n);
            matrice(valeurs, A, r);
            // Gauss-Jordan over exact rationals.
            gDebordement = false;
            for (size_t k = 0; k < n; ++k) {
                // In exact arithmetic any nonzero pivot will do, so the first one found is taken
                // without looking for the largest.
                size_t p = k;
                while (p < n && A[p][k].Nul()) ++p;
                ASSERT_LT(p, n) << quoi << ": singular at these values";
                // Rows move together with their right-hand side; columns stay put, so row i still
                // gives unknown i at the end.
                std::swap(A[p], A[k]);
                std::swap(r[p], r[k]);
                for (size_t i = 0; i < n; ++i) {
                    // Row k must be left alone, since eliminating it with itself would erase the
                    // pivot.
                    if (i == k || A[i][k].Nul()) continue;
                    const Q f = A[i][k] / A[k][k];
                    // Starting at column k is enough: the pivot row is already zero in the earlier
                    // columns, which previous steps cleared.
                    for (size_t j = k; j < n; ++j) A[i][j] = A[i][j] - f * A[k][j];
                    r[i] = r[i] - f * r[k];
                }
            }
            for (size_t i = 0; i < n; ++i) {
                // The matrix is now diagonal, so one division gives each unknown.
                const Q attendu = r[i] / A[i][i];
                const auto& f = inconnues[i]->formuleFraction;
                ASSERT_TRUE(f && f->num) << quoi;
                // A fraction without a denominator stands for its numerator alone, so 1 takes its
                // place.
                const Q d = f->den ? ValeurExacte(*f->den, valeurs) : Q(1);
                ASSERT_FALSE(d.Nul()) << quoi;
                const Q v = ValeurExacte(*f->num, valeurs) / d;
                // The overflow flag was cleared before the elimination, so this covers both the
                // reference solve and the evaluation. It is checked before comparing, so that an
                // overflow is not reported as a wrong solution.
                ASSERT_FALSE(gDebordement) << quoi;
                EXPECT_TRUE(v == attendu) << quoi << " " << inconnues[i]->Notation() << ": " << Texte(v)
                                          << " instead of " << Texte(attendu) << " : " << f->Texte();
                // deFormules was filled in the order of inconnues, so the same index designates
                // the same unknown.
                const CFractionFP& g = deFormules[i];
                ASSERT_TRUE(g.num) << quoi;
                const Q dg = g.den ? ValeurExacte(*g.den, valeurs) : Q(1);
                ASSERT_FALSE(dg.Nul()) << quoi;
                const Q vg = ValeurExacte(*g.num, valeurs) / dg;
                ASSERT_FALSE(gDebordement) << quoi;
                EXPECT_TRUE(vg == attendu) << quoi << " formula of " << inconnues[i]->Notation() << ": " << Texte(vg)
                                           << " instead of " << Texte(attendu);
            }
        }
        // Lowest terms: no common factor of positive degree along a random line.
        for (const auto& u : inconnues) {
            const auto& f = u->formuleFraction;
            // Without a denominator there is nothing to cancel.
            if (!f->den) continue;
            std::map<const CLitteral*, std::pair<uint64_t, uint64_t>> droite;
            // The numerator and denominator must be restricted to the same line. A shared factor
            // such as R1 + R2 then becomes a shared polynomial of degree 1 in t, and the gcd has
            // positive degree. Coprime forms give degree 0 except for very unlikely draws. Purely
            // numeric common factors are not detected, since constants are invertible modulo p.
            for (const auto& l : litteraux) droite[l.get()] = {alea() % kP, alea() % kP};
            EXPECT_EQ(DegrePgcd(SurLaDroite(*f->num, droite), SurLaDroite(*f->den, droite)), 0u)
                << quoi << " " << u->Notation() << " not in lowest terms: " << f->Texte();
        }
    }
};

PExpAlg Sigma(std::vector<PExpAlg> t) {
    // An equation without sources still needs a constant term, so an empty sum is written as the
    // number 0.
    if (t.empty()) return N(0);
    return ExpSigma(t);
}

} // namespace

// Three systems are posed on each random graph: node voltages, loop currents and branch currents.
// They share the branches, the literals and the spanning tree, and each goes through Verifier with
// its own numeric callback.
TEST_F(ResolutionReseauxTest, RandomNetworksAgreeWithAnExactSolve) {
    for (int reseau = 0; reseau < 24; ++reseau) {
        const int noeuds = Entier(4, 7);
        // A spanning tree (node i to a lower node), then extra resistors, up to 14.
        std::vector<Branche> branches;
        std::vector<CLitteralPtr> litteraux;
        // Node 0 is the root, and its parent of -1 ends the climbs through the tree.
        std::vector<int> parent(static_cast<size_t>(noeuds), -1);
        for (int i = 1; i < noeuds; ++i) {
            // Linking node i to a lower one makes the graph connected and acyclic by construction.
            // It also fixes a numbering the loops rely on: the tree branch leaving node i has
            // index i - 1 and points to its parent.
            parent[static_cast<size_t>(i)] = Entier(0, i - 1);
            branches.push_back({i, parent[static_cast<size_t>(i)], Nouveau("R", 10), nullptr});
        }
        // At least two branches are added to the tree, so there are at least two independent
        // loops. With 4 nodes the smallest total is 3 + 2 = 5; with 7 nodes the largest is 6 + 7 =
        // 13.
        const int total = std::min(14, noeuds - 1 + Entier(2, 7));
        while (static_cast<int>(branches.size()) < total) {
            const int a = Entier(0, noeuds - 1), b = Entier(0, noeuds - 1);
            // A branch from a node to itself is rejected and drawn again; parallel branches
            // between the same two nodes are allowed.
            if (a != b) branches.push_back({a, b, Nouveau("R", 10), nullptr});
        }
        const int sources = Entier(1, 2);
        // Two draws may land on the same branch, in which case the second source replaces the
        // first and the network has just one.
        for (int s = 0; s < sources; ++s) branches[static_cast<size_t>(Entier(0, total - 1))].E = Nouveau("E", 5);
        // The current J leaves the network at node a and returns at node b.
        struct SourceCourant {
            int a, b;
            CLitteralPtr J;
        };
        std::vector<SourceCourant> courants;
        for (int s = Entier(0, 2); s > 0; --s) {
            const int a = Entier(0, noeuds - 1), b = Entier(0, noeuds - 1);
            // Unlike the resistors, a draw with equal ends is dropped and not repeated, so there
            // may be fewer sources than drawn.
            if (a != b) courants.push_back({a, b, Nouveau("J", 1)});
        }
        // Collected once the sources are final, so a voltage source that was replaced does not
        // appear in the list.
        for (const auto& br : branches) {
            litteraux.push_back(br.R);
            if (br.E) litteraux.push_back(br.E);
        }
        for (const auto& c : courants) litteraux.push_back(c.J);
        const std::string quoi = "network " + std::to_string(reseau);

        // Nodal equations: at node k, the sum of the currents (Va - Vb + E)/R leaving
        // it plus the source currents J leaving it is zero. Node 0 is the reference.
        {
            CSystemeLineaireEquations sys;
            std::vector<CLitteralPtr> V(static_cast<size_t>(noeuds));
            // V is indexed by node number. V[0] stays null because the reference has no unknown,
            // and it is skipped when the list is passed to Verifier.
            for (int k = 1; k < noeuds; ++k) V[static_cast<size_t>(k)] = Inconnue("V" + std::to_string(k), prochainId++);
            for (int k = 1; k < noeuds; ++k) {
                std::vector<std::vector<PExpAlg>> coef(static_cast<size_t>(noeuds));
                std::vector<PExpAlg> constante;
                for (const auto& br : branches) {
                    if (br.a != k && br.b != k) continue;
                    const int autre = br.a == k ? br.b : br.a;
                    // Seen from node k, the current leaving through the branch is (Vk - Vautre +
                    // s·E)/R: the source counts positively when the branch starts at k and
                    // negatively when it ends there.
                    const double s = br.a == k ? 1.0 : -1.0;
                    coef[static_cast<size_t>(k)].push_back(ExpInverse(E(br.R)));
                    // The reference is at potential zero, so a neighbour numbered 0 adds nothing
                    // beyond the 1/R on the diagonal.
                    if (autre != 0) coef[static_cast<size_t>(autre)].push_back(Opp(ExpInverse(E(br.R))));
                    if (br.E) constante.push_back(P(N(s), ExpRapport(E(br.E), E(br.R))));
                }
                for (const auto& c : courants) {
                    if (c.a == k) constante.push_back(E(c.J));
                    if (c.b == k) constante.push_back(Opp(E(c.J)));
                }
                // A term with a null unknown is the constant of the form. The equation reads
                // constant + Σ coef·V = 0, which is why the callback puts the sources on the right
                // with the opposite sign.
                std::vector<PTermeFormeLineaire> t{CTermeFormeLineaire::CreerTerme(Sigma(constante), nullptr)};
                for (int j = 1; j < noeuds; ++j)
                    if (!coef[static_cast<size_t>(j)].empty())
                        t.push_back(CTermeFormeLineaire::CreerTerme(Sigma(coef[static_cast<size_t>(j)]), V[static_cast<size_t>(j)]));
                ASSERT_TRUE(sys.NouvelleEquation(std::make_shared<CFormeLineaire>(t)));
            }
            std::vector<CLitteralPtr> inconnues(V.begin() + 1, V.end());
            Verifier(sys, inconnues, litteraux,
                     [&](const std::map<const CLitteral*, Q>& val, std::vector<std::vector<Q>>& A, std::vector<Q>& r) {
                         for (const auto& br : branches) {
                             const Q g = Q(1) / val.at(br.R.get());
                             // Recomputes the matrix from the branches and not from the symbolic
                             // equations, so a mistake in building those would show. A branch
                             // contributes to the rows of both its ends; row and column k - 1
                             // stand for node k.
                             for (int k : {br.a, br.b}) {
                                 if (k == 0) continue;
                                 const int autre = br.a == k ? br.b : br.a;
                                 A[static_cast<size_t>(k - 1)][static_cast<size_t>(k - 1)] =
                                     A[static_cast<size_t>(k - 1)][static_cast<size_t>(k - 1)] + g;
                                 if (autre != 0)
                                     A[static_cast<size_t>(k - 1)][static_cast<size_t>(autre - 1)] =
                                         A[static_cast<size_t>(k - 1)][static_cast<size_t>(autre - 1)] - g;
                                 if (br.E) {
                                     const Q s = br.a == k ? Q(1) : Q(-1);
                                     // The source term s·E/R moves to the right-hand side, hence
                                     // the minus sign.
                                     r[static_cast<size_t>(k - 1)] = r[static_cast<size_t>(k - 1)] - s * val.at(br.E.get()) * g;
                                 }
                             }
                         }
                         for (const auto& c : courants) {
                             if (c.a != 0) r[static_cast<size_t>(c.a - 1)] = r[static_cast<size_t>(c.a - 1)] - val.at(c.J.get());
                             if (c.b != 0) r[static_cast<size_t>(c.b - 1)] = r[static_cast<size_t>(c.b - 1)] + val.at(c.J.get());
                         }
                     },
                     quoi + " nodal");
            // The unknowns are those of the system, in whatever order it chose.
            sys.Reset();
        }

        // Loop equations over the fundamental loops of the spanning tree (the current
        // sources left out): loop l runs along its extra branch a -> b, then back
        // through the tree from b to a.
        {
            // The first noeuds - 1 branches form the tree, so the extra branches start at this
            // index.
            const size_t arbre = static_cast<size_t>(noeuds - 1);
            std::vector<std::vector<std::pair<size_t, int>>> boucles;  // (branch, sign)
            for (size_t e = arbre; e < branches.size(); ++e) {
                // The nodes from n up to the root, both included.
                auto chemin = [&](int n) {
                    std::vector<int> c{n};
                    while (parent[static_cast<size_t>(c.back())] >= 0) c.push_back(parent[static_cast<size_t>(c.back())]);
                    return c;
                };
                // Example with parents 1→0, 2→1, 3→0 and an extra branch from 2 to 3: ca is {2, 1,
                // 0} and cb is {3, 0}. The loop takes the extra branch forward, branch 2 forward
                // (3→0), then branches 1 and 0 with sign -1 (0→1→2 against their direction).
                std::vector<int> ca = chemin(branches[e].a), cb = chemin(branches[e].b);
                std::vector<std::pair<size_t, int>> boucle{{e, 1}};
                // b up to the common ancestor (tree branch i -> parent(i) walked forward),
                // then down to a (walked backward).
                auto dans = [](const std::vector<int>& c, int n) { return std::find(c.begin(), c.end(), n) != c.end(); };
                for (int n : cb) {
                    // The first node also on the other path is the lowest common ancestor.
                    // Stopping there keeps the stretch shared by both climbs out of the loop, so a
                    // branch appears at most once in it.
                    if (dans(ca, n)) break;
                    boucle.push_back({static_cast<size_t>(n - 1), 1});
                }
                // These branches are listed from a upwards although the loop runs down them; the
                // order is irrelevant because just the signs enter the equations.
                for (int n : ca) {
                    if (dans(cb, n)) break;
                    boucle.push_back({static_cast<size_t>(n - 1), -1});
                }
                boucles.push_back(boucle);
            }
            const size_t nb = boucles.size();
            // This continue belongs to the loop over networks, so it would skip the branch-current
            // system below as well.
            if (nb < 2) continue;
            CSystemeLineaireEquations sys;
            std::vector<CLitteralPtr> I;
            for (size_t l = 0; l < nb; ++l) I.push_back(Inconnue("I" + std::to_string(l + 1), prochainId++));
            // The direction in which loop l crosses branch br: 1, -1, or 0 when the branch is not
            // on it. Returning the first match is enough because a loop holds a branch at most
            // once.
            auto signe = [&](size_t l, size_t br) {
                for (const auto& [b, s] : boucles[l])
                    if (b == br) return s;
                return 0;
            };
            for (size_t l = 0; l < nb; ++l) {
                std::vector<PTermeFormeLineaire> t;
                std::vector<PExpAlg> constante;
                // The law is Σ s·(R·I - E) = 0, so a source crossed forward enters the constant as
                // -E.
                for (const auto& [br, s] : boucles[l])
                    if (branches[br].E) constante.push_back(s > 0 ? Opp(E(branches[br].E)) : E(branches[br].E));
                t.push_back(CTermeFormeLineaire::CreerTerme(Sigma(constante), nullptr));
                for (size_t mm = 0; mm < nb; ++mm) {
                    std::vector<PExpAlg> c;
                    for (const auto& [br, s] : boucles[l]) {
                        // The current in a branch is the sum of the loop currents crossing it with
                        // their signs, so I[mm] gets s·sm·R for each branch shared with loop l. On
                        // the diagonal s·sm is 1 and the resistances add up; two loops crossing a
                        // branch in opposite directions give -R.
                        const int sm = signe(mm, br);
                        if (sm != 0) c.push_back(s * sm > 0 ? E(branches[br].R) : Opp(E(branches[br].R)));
                    }
                    if (!c.empty()) t.push_back(CTermeFormeLineaire::CreerTerme(Sigma(c), I[mm]));
                }
                ASSERT_TRUE(sys.NouvelleEquation(std::make_shared<CFormeLineaire>(t)));
            }
            Verifier(sys, I, litteraux,
                     [&](const std::map<const CLitteral*, Q>& val, std::vector<std::vector<Q>>& A, std::vector<Q>& r) {
                         for (size_t l = 0; l < nb; ++l) {
                             for (const auto& [br, s] : boucles[l]) {
                                 // With the source moved to the right its sign is that of the
                                 // crossing, the opposite of the one in the symbolic constant.
                                 if (branches[br].E) r[l] = r[l] + Q(s) * val.at(branches[br].E.get());
                                 for (size_t mm = 0; mm < nb; ++mm) {
                                     const int sm = signe(mm, br);
                                     if (sm != 0) A[l][mm] = A[l][mm] + Q(s * sm) * val.at(branches[br].R.get());
                                 }
                             }
                         }
                     },
                     quoi + " loops");
            sys.Reset();

            // Branch currents, as the circuit solver writes them: one unknown per
            // branch, a current law at every node but the reference (unit
            // coefficients), and a voltage law Σ s·(R·I - E) = 0 on every loop above.
            // A sparse system that the row operations solve.
            CSystemeLineaireEquations branchesSys;
            std::vector<CLitteralPtr> IB;
            // IB[b] follows the index of branches[b], so a branch index also serves as the column
            // in the callback.
            for (size_t b = 0; b < branches.size(); ++b) IB.push_back(Inconnue("IB" + std::to_string(b + 1), prochainId++));
            // The law at node 0 is the negated sum of the others and would add a dependent
            // equation. Without it the system is square: 5 nodes and 7 branches give 4 node laws
            // and 3 loop laws for 7 unknowns.
            for (int k = 1; k < noeuds; ++k) {
                std::vector<PTermeFormeLineaire> t;
                std::vector<PExpAlg> constante;
                // The current sources, absent from the loop system, count here, so the branch
                // currents need not match those implied by the loop currents.
                for (const auto& c : courants) {
                    if (c.a == k) constante.push_back(E(c.J));
                    if (c.b == k) constante.push_back(Opp(E(c.J)));
                }
                t.push_back(CTermeFormeLineaire::CreerTerme(Sigma(constante), nullptr));
                for (size_t b = 0; b < branches.size(); ++b) {
                    // The two ends of a branch differ, so at most one of these lines applies for a
                    // given node.
                    if (branches[b].a == k) t.push_back(CTermeFormeLineaire::CreerTerme(N(1), IB[b]));
                    if (branches[b].b == k) t.push_back(CTermeFormeLineaire::CreerTerme(N(-1), IB[b]));
                }
                ASSERT_TRUE(branchesSys.NouvelleEquation(std::make_shared<CFormeLineaire>(t)));
            }
            for (size_t l = 0; l < nb; ++l) {
                std::vector<PTermeFormeLineaire> t;
                std::vector<PExpAlg> constante;
                for (const auto& [br, sg] : boucles[l])
                    if (branches[br].E) constante.push_back(sg > 0 ? Opp(E(branches[br].E)) : E(branches[br].E));
                t.push_back(CTermeFormeLineaire::CreerTerme(Sigma(constante), nullptr));
                // A branch occurs once per loop, so it gives one term directly, with no sum to
                // form.
                for (const auto& [br, sg] : boucles[l])
                    t.push_back(CTermeFormeLineaire::CreerTerme(sg > 0 ? E(branches[br].R) : Opp(E(branches[br].R)), IB[br]));
                ASSERT_TRUE(branchesSys.NouvelleEquation(std::make_shared<CFormeLineaire>(t)));
            }
            Verifier(branchesSys, IB, litteraux,
                     [&](const std::map<const CLitteral*, Q>& val, std::vector<std::vector<Q>>& A, std::vector<Q>& r) {
                         for (int k = 1; k < noeuds; ++k) {
                             // The node laws fill rows 0 to noeuds - 2, and the loop laws follow
                             // from row arbre.
                             const auto ligne = static_cast<size_t>(k - 1);
                             for (size_t b = 0; b < branches.size(); ++b) {
                                 if (branches[b].a == k) A[ligne][b] = A[ligne][b] + Q(1);
                                 if (branches[b].b == k) A[ligne][b] = A[ligne][b] - Q(1);
                             }
                             for (const auto& c : courants) {
                                 if (c.a == k) r[ligne] = r[ligne] - val.at(c.J.get());
                                 if (c.b == k) r[ligne] = r[ligne] + val.at(c.J.get());
                             }
                         }
                         for (size_t l = 0; l < nb; ++l) {
                             const size_t ligne = arbre + l;
                             for (const auto& [br, sg] : boucles[l]) {
                                 A[ligne][br] = A[ligne][br] + Q(sg) * val.at(branches[br].R.get());
                                 if (branches[br].E) r[ligne] = r[ligne] + Q(sg) * val.at(branches[br].E.get());
                             }
                         }
                     },
                     quoi + " branch currents");
            branchesSys.Reset();
        }
    }
}

// Resistor ladders of 2 to 7 sections, a source E feeding series resistors Rk with a
// shunt Pk after each: the nodal equations (node voltages) and the mesh equations
// (mesh currents), solved with the default limit of the expanded quotients and with
// every quotient expanded; the formulas are canonical within the limit (all of them
// for the smaller ladders) and their values exact either way.
TEST_F(ResolutionReseauxTest, LaddersFormulasInCanonicalForm) {
    // Unlike the random networks, the shape is fixed and the size grows steadily; randomness
    // enters just through the values drawn in Verifier.
    for (int n = 2; n <= 7; ++n) {
        std::vector<CLitteralPtr> Rs, Ps;
        for (int k = 0; k < n; ++k) {
            Rs.push_back(Nouveau("R", 10));
            Ps.push_back(Nouveau("P", 10));
        }
        CLitteralPtr Es = Nouveau("E", 5);
        std::vector<CLitteralPtr> litteraux = Rs;
        litteraux.insert(litteraux.end(), Ps.begin(), Ps.end());
        litteraux.push_back(Es);
        const auto un = static_cast<size_t>(n);
        // The second limit, 2^40, is far above the size of these ladders, so their quotients are
        // expanded in full.
        for (const int64_t limite : {CSystemeLineaireEquations::kLimiteQuotientsDeveloppes, int64_t{1} << 40}) {
            // The fully expanded pass stops at 5 sections; the ladders of 6 and 7 run with the
            // default limit alone.
            if (limite > CSystemeLineaireEquations::kLimiteQuotientsDeveloppes && n > 5) continue;
            const std::string quoi = std::to_string(n) + " sections, limit " + std::to_string(limite);
            // Node k (from 1): (V(k-1) - Vk)/Rk - Vk/Pk + (V(k+1) - Vk)/R(k+1) = 0, V0 = E.
            {
                CSystemeLineaireEquations sys;
                sys.limiteQuotientsDeveloppes = limite;
                std::vector<CLitteralPtr> V;
                for (size_t k = 0; k < un; ++k) V.push_back(Inconnue("V" + std::to_string(k + 1), prochainId++));
                for (size_t k = 0; k < un; ++k) {
                    // Indices are zero-based here: Rs[k] leads into node k + 1 and Ps[k] shunts
                    // it. The last node has no following resistor, hence the test on k + 1.
                    std::vector<PExpAlg> diag{ExpInverse(E(Rs[k])), ExpInverse(E(Ps[k]))};
                    if (k + 1 < un) diag.push_back(ExpInverse(E(Rs[k + 1])));
                    std::vector<PTermeFormeLineaire> t{CTermeFormeLineaire::CreerTerme(
                        k == 0 ? ExpRapport(E(Es), E(Rs[0])) : N(0), nullptr)};
                    // The equation is written as currents entering the node, so its diagonal is
                    // negative. The callback uses the same equation multiplied by -1, with a
                    // positive diagonal and E/R1 on the right, which has the same solution.
                    t.push_back(CTermeFormeLineaire::CreerTerme(Opp(Sigma(std::move(diag))), V[k]));
                    if (k > 0) t.push_back(CTermeFormeLineaire::CreerTerme(ExpInverse(E(Rs[k])), V[k - 1]));
                    if (k + 1 < un) t.push_back(CTermeFormeLineaire::CreerTerme(ExpInverse(E(Rs[k + 1])), V[k + 1]));
                    ASSERT_TRUE(sys.NouvelleEquation(std::make_shared<CFormeLineaire>(t)));
                }
                Verifier(sys, V, litteraux,
                         [&](const std::map<const CLitteral*, Q>& val, std::vector<std::vector<Q>>& A, std::vector<Q>& r) {
                             for (size_t k = 0; k < un; ++k) {
                                 const Q g = Q(1) / val.at(Rs[k].get());
                                 A[k][k] = A[k][k] + g + Q(1) / val.at(Ps[k].get());
                                 if (k > 0) A[k][k - 1] = A[k][k - 1] - g;
                                 if (k + 1 < un) {
                                     const Q h = Q(1) / val.at(Rs[k + 1].get());
                                     A[k][k] = A[k][k] + h;
                                     A[k][k + 1] = A[k][k + 1] - h;
                                 }
                             }
                             // The source reaches just the first node; the other right-hand sides
                             // keep their initial zero.
                             r[0] = val.at(Es.get()) / val.at(Rs[0].get());
                         },
                         quoi + " nodal");
                sys.Reset();
            }
            // Mesh k (from 1), through Rk, Pk and P(k-1):
            // (P(k-1) + Rk + Pk)·Ik - P(k-1)·I(k-1) - Pk·I(k+1) = E for k = 1, 0 otherwise.
            {
                CSystemeLineaireEquations sys;
                sys.limiteQuotientsDeveloppes = limite;
                std::vector<CLitteralPtr> I;
                for (size_t k = 0; k < un; ++k) I.push_back(Inconnue("I" + std::to_string(k + 1), prochainId++));
                for (size_t k = 0; k < un; ++k) {
                    std::vector<PExpAlg> diag{E(Rs[k]), E(Ps[k])};
                    if (k > 0) diag.push_back(E(Ps[k - 1]));
                    // The source stands on the left of the equation here, hence -E, and on the
                    // right as E in the callback.
                    std::vector<PTermeFormeLineaire> t{CTermeFormeLineaire::CreerTerme(k == 0 ? Opp(E(Es)) : N(0), nullptr)};
                    t.push_back(CTermeFormeLineaire::CreerTerme(Sigma(std::move(diag)), I[k]));
                    if (k > 0) t.push_back(CTermeFormeLineaire::CreerTerme(Opp(E(Ps[k - 1])), I[k - 1]));
                    if (k + 1 < un) t.push_back(CTermeFormeLineaire::CreerTerme(Opp(E(Ps[k])), I[k + 1]));
                    ASSERT_TRUE(sys.NouvelleEquation(std::make_shared<CFormeLineaire>(t)));
                }
                Verifier(sys, I, litteraux,
                         [&](const std::map<const CLitteral*, Q>& val, std::vector<std::vector<Q>>& A, std::vector<Q>& r) {
                             // For two sections this gives the rows (R1 + P1, -P1) and (-P1, P1 +
                             // R2 + P2), with E and 0 on the right. The shunt between two meshes
                             // appears in both diagonals and, negated, in the two entries linking
                             // them.
                             for (size_t k = 0; k < un; ++k) {
                                 A[k][k] = val.at(Rs[k].get()) + val.at(Ps[k].get());
                                 if (k > 0) {
                                     A[k][k] = A[k][k] + val.at(Ps[k - 1].get());
                                     A[k][k - 1] = Q(0) - val.at(Ps[k - 1].get());
                                 }
                                 if (k + 1 < un) A[k][k + 1] = Q(0) - val.at(Ps[k].get());
                             }
                             r[0] = val.at(Es.get());
                         },
                         quoi + " meshes");
                sys.Reset();
            }
        }
    }
}

TEST_F(ResolutionReseauxTest, SingularAndDegenerateSystems) {
    CLitteralPtr I1 = Inconnue("I1", 20), I2 = Inconnue("I2", 21), I3 = Inconnue("I3", 22);
    CLitteralPtr R1 = Lit("R1", 31), R2 = Lit("R2", 32);
    // Builds c + Σ k·u = 0 with the constant on the left, so N(-1) stands for a right-hand side of
    // 1.
    auto Eq = [](PExpAlg c, std::vector<std::pair<PExpAlg, CLitteralPtr>> termes) {
        std::vector<PTermeFormeLineaire> t{CTermeFormeLineaire::CreerTerme(std::move(c), nullptr)};
        for (auto& [k, u] : termes) t.push_back(CTermeFormeLineaire::CreerTerme(std::move(k), u));
        return std::make_shared<CFormeLineaire>(t);
    };
    // A code of 0 means the system must be solved; another value is the errExp expected after a
    // refusal.
    struct Cas {
        const char* quoi;
        std::vector<PFormeLineaire> equations;
        int code;
    };
    // The symbolic multiple is singular just through cancellation: (R1+R2)·R1² - R1·(R1²+R1R2) =
    // 0, so the solver must recognise a zero that is not written as one. Three consistent
    // equations in two unknowns are still expected to be refused. The homogeneous case has
    // determinant -(R1 + R2), which is not identically zero, so its one solution is zero.
    const Cas cas[] = {
        // Proportional rows: R1·I1 + R2·I2 = 1 and 2R1·I1 + 2R2·I2 = 3.
        {"proportional", {Eq(N(-1), {{E(R1), I1}, {E(R2), I2}}), Eq(N(-3), {{P(N(2), E(R1)), I1}, {P(N(2), E(R2)), I2}})}, 111},
        // Symbolically proportional rows: (R1+R2)·I1 + R1·I2 and (R1²+R1R2)·I1 + R1²·I2.
        {"symbolic multiple", {Eq(N(-1), {{S(E(R1), E(R2)), I1}, {E(R1), I2}}),
                               Eq(N(-2), {{S(P(E(R1), E(R1)), P(E(R1), E(R2))), I1}, {P(E(R1), E(R1)), I2}})}, 111},
        // I3 stands alone in the first equation; the other two are proportional in
        // I1 and I2, so the last pivot vanishes.
        {"singular minor", {Eq(N(-1), {{N(1), I1}, {N(1), I2}, {N(1), I3}}), Eq(N(-1), {{N(1), I1}, {N(2), I2}}),
                            Eq(N(-3), {{N(2), I1}, {N(4), I2}})}, 111},
        {"more unknowns", {Eq(N(-1), {{N(1), I1}, {N(1), I2}}), Eq(N(-1), {{N(1), I3}, {N(2), I2}})}, 110},
        {"fewer unknowns", {Eq(N(-1), {{N(1), I1}}), Eq(N(-1), {{N(1), I2}}), Eq(N(-2), {{N(1), I1}, {N(1), I2}})}, 111},
        // A zero right-hand side everywhere: every unknown is 0.
        {"homogeneous", {Eq(N(0), {{E(R1), I1}, {E(R2), I2}}), Eq(N(0), {{N(1), I1}, {N(-1), I2}})}, 0},
    };
    // By minors, by frontal expansion and by row operations alone.
    for (const int32_t limite : {CSystemeLineaireEquations::kLimiteMineurs, 0}) {
        // With the two limits this makes four configurations, and the expected outcome is the same
        // in each.
        for (const bool frontal : {true, false}) {
            for (const auto& c : cas) {
                CSystemeLineaireEquations sys;
                sys.limiteMineurs = limite;
                sys.developpementFrontal = frontal;
                // Lets the frontal expansion apply to systems as small as the ones in this table.
                sys.inconnuesFrontales = 2;
                // The table is reused for every configuration, so the solver is given clones and
                // the originals stay intact.
                for (const auto& e : c.equations) ASSERT_TRUE(sys.NouvelleEquation(e->Clone())) << c.quoi;
                // Preset to a value that no case expects, so a code found afterwards was set by
                // this solve and is not left over from the previous case.
                errExp = 1;
                const bool ok = sys.Resolution();
                EXPECT_EQ(ok, c.code == 0) << c.quoi << " " << limite;
                if (c.code != 0) {
                    EXPECT_EQ(errExp, c.code) << c.quoi << " " << limite;
                } else {
                    // Zero must come out as an identically null numerator, not as an expression
                    // that merely evaluates to zero.
                    for (const auto& u : sys.x)
                        EXPECT_TRUE(u->formuleFraction->num->EstUneFPIdentiquementNulle()) << c.quoi;
                }
                // Done after refusals as well as after successes, since the next case uses the
                // same unknowns.
                sys.Reset();
            }
        }
    }
}
