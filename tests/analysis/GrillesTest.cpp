// Square resistor grids (GrilleCarree.h) switched on in DC and AC: every voltmeter's
// reading against an independent nodal solve written here (exact rationals in DC, its
// formula's fraction evaluated exactly too; std::complex in AC), on seeded random
// values; the user's stop at growing poll counts through a meshed switch-on; and the
// grids whose exact result cannot be held, which end on the program's message that
// the circuit is too large, the program going on.
#include <flint/fmpq.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ArretsTestSupport.h"
#include "AllumagesTestSupport.h"
#include "GrilleCarree.h"
#include "PontDePonts.h"
#include "OracleAC.h"
#include "common/EspaceAdresses.h"
#include "common/MemoirePolynomesTestSupport.h"
#include "algebra/CFractionFP.h"
#include "algebra/CFormePolynomiale.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralPulsation.h"
#include "algebra/CSystemeLineaireEquations.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CBranche.h"
#include "analysis/CCircuit.h"
#include "analysis/CEquipotentielle.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "analysis/CSolveur.h"
#include "analysis/CStructure.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CSchema.h"
#include "circuit/CSchemaAC.h"
#include "circuit/CircuitTestSupport.h"
#include "platform/Sanitizers.h"
#include "platform/Thread.h"

using oracle_ac::Complexe;

namespace {

// An exact rational of any size (FLINT's fmpq, apart from the polynomials that the
// solve works on): the grids' values outgrow 128-bit integers.
class Rationnel {
public:
    Rationnel() { fmpq_init(q_); }
    // A double, exactly (every finite double is dyadic).
    explicit Rationnel(double v) : Rationnel() {
        int e = 0;
        const double m = std::frexp(v, &e);
        fmpq_set_si(q_, static_cast<slong>(std::ldexp(m, 53)), 1);
        e -= 53;
        if (e >= 0) fmpq_mul_2exp(q_, q_, static_cast<flint_bitcnt_t>(e));
        else fmpq_div_2exp(q_, q_, static_cast<flint_bitcnt_t>(-e));
    }
    Rationnel(const Rationnel& o) : Rationnel() { fmpq_set(q_, o.q_); }
    Rationnel& operator=(const Rationnel& o) {
        fmpq_set(q_, o.q_);
        return *this;
    }
    ~Rationnel() { fmpq_clear(q_); }
    bool Nul() const { return fmpq_is_zero(q_); }
    double Double() const { return fmpq_get_d(q_); }
    std::string Texte() const {
        char* t = fmpq_get_str(nullptr, 10, q_);
        std::string r(t);
        flint_free(t);
        return r;
    }
    friend Rationnel operator+(const Rationnel& a, const Rationnel& b) { return Op(a, b, fmpq_add); }
    friend Rationnel operator-(const Rationnel& a, const Rationnel& b) { return Op(a, b, fmpq_sub); }
    friend Rationnel operator*(const Rationnel& a, const Rationnel& b) { return Op(a, b, fmpq_mul); }
    friend Rationnel operator/(const Rationnel& a, const Rationnel& b) { return Op(a, b, fmpq_div); }
    friend bool operator==(const Rationnel& a, const Rationnel& b) { return fmpq_equal(a.q_, b.q_); }

private:
    template <class F>
    static Rationnel Op(const Rationnel& a, const Rationnel& b, F f) {
        Rationnel r;
        f(r.q_, a.q_, b.q_);
        return r;
    }
    fmpq_t q_;
};

// The exact value of a form at its literals' current values.
Rationnel ValeurExacte(const CFormePolynomiale& forme) {
    PFormePolynomiale f = forme.Clone();
    f->Developper();
    Rationnel s;
    for (const CTermeFP& t : f->t) {
        Rationnel p(t.v);
        for (int i = 1; i <= f->NombreVariables(); ++i)
            for (int32_t e = 0; e < t.P(i); ++e) p = p * Rationnel(f->Variable(i)->valeur);
        s = s + p;
    }
    return s;
}

Rationnel ValeurExacte(const CFractionFP& f) {
    EXPECT_TRUE(f.num);
    if (!f.num) return Rationnel();
    const Rationnel d = f.den ? ValeurExacte(*f.den) : Rationnel(1.0);
    EXPECT_FALSE(d.Nul());
    return ValeurExacte(*f.num) / d;
}

// The grid's nodes for the oracles: 0 the ground (with the opposite corner, unless a
// capacitor joins it to the ground), node (i, j) 1 + c i + j otherwise.
int Noeud(const grille_carree::Options& o, int i, int j) {
    const bool coin = i == o.lignes - 1 && j == o.colonnes - 1;
    return coin && !o.coinCondensateur ? 0 : 1 + o.colonnes * i + j;
}

// A component of the grid between two oracle nodes, with its literal.
struct Branche {
    int a, b;
    std::shared_ptr<CLitteral> valeur;
    bool condensateur;
};

class Grilles : public allumages_test::Allumages {
protected:

    // The grid drawn on a new schema, each resistor (and capacitor) given a value of
    // its own drawn from `graine`: in DC whole ohms up to 10 kΩ and a source of 1 to 24 V,
    // in AC 100 Ω to 10 kΩ and 10 nF to 1 µF.
    void Dessiner(int k, bool ac, bool shunts, bool chaqueNoeud, unsigned graine) {
        Dessiner(grille_carree::Options{k, k, ac, shunts, chaqueNoeud}, graine);
    }
    void Dessiner(const grille_carree::Options& o, unsigned graine) {
        const bool ac = o.ac, shunts = o.shunts;
        ac_ = ac;
        nNoeuds_ = o.lignes * o.colonnes + (o.coinCondensateur ? 1 : 0);
        noeudSource_ = Noeud(o, 0, 0);
        if (ac) schema = std::make_shared<CSchemaAC>();
        else schema = std::make_shared<CSchema>();
        grille = grille_carree::Dessiner(*schema, o);
        std::mt19937 alea(graine);
        std::uniform_int_distribution<int> ohms(1, 10000), volts(1, 24);
        std::uniform_real_distribution<double> r(100.0, 10000.0), c(1e-8, 1e-6);
        branches.clear();
        auto ajouter = [&](const std::shared_ptr<CBloc>& bloc, int a, int b, bool condensateur) {
            ASSERT_NE(bloc, nullptr);
            auto l = bloc->GetLitteral();
            l->valeur = condensateur ? c(alea) : ac ? r(alea) : ohms(alea);
            branches.push_back({a, b, l, condensateur});
        };
        const int l = o.lignes, cs = o.colonnes;
        for (int i = 0; i < l; ++i)
            for (int j = 0; j < cs; ++j) {
                const auto ui = static_cast<size_t>(i), uj = static_cast<size_t>(j);
                const bool coin = i == l - 1 && j == cs - 1;
                if (j + 1 < cs) ajouter(grille.horizontale[ui][uj], Noeud(o, i, j), Noeud(o, i, j + 1), false);
                if (i + 1 < l) ajouter(grille.verticale[ui][uj], Noeud(o, i + 1, j), Noeud(o, i, j), false);
                if ((shunts && !coin) || (coin && o.coinCondensateur))
                    ajouter(grille.shunt[ui][uj], Noeud(o, i, j), 0, ac);
            }
        Source(grille.source, volts(alea));
        lus.clear();
        for (int i = 0; i < l; ++i)
            for (int j = 0; j < cs; ++j)
                if (auto v = grille.voltmetre[static_cast<size_t>(i)][static_cast<size_t>(j)])
                    lus.push_back({v->GetLitteral()->Notation(), Noeud(o, i, j)});
        ASSERT_EQ(lus.size(), o.chaqueNoeud ? static_cast<size_t>(l * cs - (o.coinCondensateur ? 0 : 1)) : size_t{1});
    }

    // The source's literal (in AC its modulus), with its value in DC.
    void Source(const std::shared_ptr<CBloc>& bloc, int volts) {
        if (ac_) {
            source = std::dynamic_pointer_cast<CLitteralComplexe>(bloc->GetLitteral())->leModule;
        } else {
            source = bloc->GetLitteral();
            source->valeur = volts;
        }
    }

    // The bridge of bridges (PontDePonts.h), each component valued as in a grid.
    void DessinerPont(bool ac, unsigned graine) {
        ac_ = ac;
        if (ac) schema = std::make_shared<CSchemaAC>();
        else schema = std::make_shared<CSchema>();
        const pont_de_ponts::Pont pont = pont_de_ponts::Dessiner(*schema, ac);
        std::mt19937 alea(graine);
        std::uniform_int_distribution<int> ohms(1, 10000), volts(1, 24);
        std::uniform_real_distribution<double> r(100.0, 10000.0), c(1e-8, 1e-6);
        branches.clear();
        nNoeuds_ = 12;
        noeudSource_ = 1;
        for (const auto& k : pont.composants) {
            auto l = k.bloc->GetLitteral();
            l->valeur = k.condensateur ? c(alea) : ac ? r(alea) : ohms(alea);
            branches.push_back({pont.noeud[k.ia][k.ja], pont.noeud[k.ib][k.jb], l, k.condensateur});
        }
        Source(pont.source, volts(alea));
        lus = {{pont.voltmetre->GetLitteral()->Notation(), pont.noeud[3][1]}};
    }

    void Allumer() {
        simulateur = std::make_unique<CSimulateur>(schema, 1);
        if (ac_) simulateur->NouveauRegime(1, schema);
        simulateur->ResolutionCircuit();
    }

    // The node potentials by an exact nodal solve: the source holds the corner (0, 0)
    // at -E against the ground (its terminal 1 on the ground), every other node's
    // currents sum to zero.
    std::vector<Rationnel> PotentielsExacts() const {
        const int n = nNoeuds_;
        const int source0 = noeudSource_;
        std::vector<std::vector<Rationnel>> m(static_cast<size_t>(n), std::vector<Rationnel>(static_cast<size_t>(n)));
        std::vector<Rationnel> rhs(static_cast<size_t>(n));
        auto U = [](int x) { return static_cast<size_t>(x); };
        for (const Branche& b : branches) {
            const Rationnel g = Rationnel(1.0) / Rationnel(b.valeur->valeur);
            for (auto [p, q] : {std::pair{b.a, b.b}, std::pair{b.b, b.a}}) {
                if (p == 0 || p == source0) continue;
                m[U(p)][U(p)] = m[U(p)][U(p)] + g;
                if (q != 0) m[U(p)][U(q)] = m[U(p)][U(q)] - g;
            }
        }
        for (int p : {0, source0}) {
            for (auto& c : m[U(p)]) c = Rationnel();
            m[U(p)][U(p)] = Rationnel(1.0);
        }
        rhs[U(source0)] = Rationnel() - Rationnel(source->valeur);
        for (size_t c = 0; c < U(n); ++c) {
            size_t p = c;
            while (m[p][c].Nul()) ++p;
            std::swap(m[p], m[c]);
            std::swap(rhs[p], rhs[c]);
            for (size_t r = 0; r < U(n); ++r) {
                if (r == c || m[r][c].Nul()) continue;
                const Rationnel f = m[r][c] / m[c][c];
                for (size_t j = c; j < U(n); ++j) m[r][j] = m[r][j] - f * m[c][j];
                rhs[r] = rhs[r] - f * rhs[c];
            }
        }
        std::vector<Rationnel> v(U(n));
        for (size_t c = 0; c < U(n); ++c) v[c] = rhs[c] / m[c][c];
        return v;
    }

    // Every reading against the oracle: in DC its value, and its fraction exactly (and,
    // with `arbres`, the fraction of its formula's tree); in AC its rms value and phase.
    void Verifier(bool arbres = false) {
        auto circuit = simulateur->GetCircuit();
        ASSERT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
        auto table = circuit->Litteraux();
        if (!ac_) {
            const std::vector<Rationnel> v = PotentielsExacts();
            for (const auto& [notation, noeud] : lus) {
                SCOPED_TRACE(notation + " on node " + std::to_string(noeud));
                auto l = table->GetLitteral(notation);
                ASSERT_NE(l, nullptr);
                const Rationnel& attendu = v[static_cast<size_t>(noeud)];
                EXPECT_NEAR(l->valeur, attendu.Double(), 1e-9 * std::max(1.0, std::fabs(attendu.Double())));
                ASSERT_NE(l->formuleFraction, nullptr);
                const Rationnel lu = ValeurExacte(*l->formuleFraction);
                EXPECT_TRUE(lu == attendu) << lu.Texte() << " instead of " << attendu.Texte();
                if (arbres) {
                    const Rationnel arbre = ValeurExacte(CFractionFP(*l->formule));
                    EXPECT_TRUE(arbre == attendu) << "tree " << arbre.Texte() << " instead of " << attendu.Texte();
                }
            }
            return;
        }
        oracle_ac::Reseau oracle;
        oracle.masse = 0;
        oracle.omega = std::dynamic_pointer_cast<CSchemaAC>(schema)->GetPulsation()->valeur();
        oracle.Ajouter({oracle_ac::Type::E, 0, noeudSource_, source->valeur});
        for (const Branche& b : branches)
            oracle.Ajouter({b.condensateur ? oracle_ac::Type::C : oracle_ac::Type::R, b.a, b.b, b.valeur->valeur});
        std::vector<Complexe> v, i;
        ASSERT_TRUE(oracle.Resoudre(v, i));
        for (const auto& [notation, noeud] : lus) {
            SCOPED_TRACE(notation + " on node " + std::to_string(noeud));
            auto l = std::dynamic_pointer_cast<CLitteralComplexe>(table->GetLitteral(notation));
            ASSERT_NE(l, nullptr);
            const Complexe u = v[static_cast<size_t>(noeud)];
            const double m = std::abs(u);
            ASSERT_GT(m, 0.0);
            EXPECT_NEAR(l->leModule->valeur, m, 1e-9 * m);
            EXPECT_LT(std::abs(std::polar(1.0, l->argument->valeur) - std::polar(1.0, std::arg(u))), 1e-9);
        }
    }

    // Nothing of a run that ended without solving.
    void RienNeReste() { allumages_test::RienNeReste(*simulateur); }

    // In a child process: the address space bounded to 3 GiB more than it holds, the
    // four by four grid with shunts switched on; exits with 0 on the message.
    [[noreturn]] void TropGrandSousUneLimite() {
        espace_adresses::BornerAPlus(long{3} << 30, true);
        Dessiner(4, false, true, false, 9);
        Allumer();
        const auto circuit = simulateur->GetCircuit();
        const bool message =
            !circuit->EstEnFonctionnement() && circuit->MessageErreurResolution() == CSolveur::kMemoireInsuffisante;
        std::exit(message ? 0 : 1);
    }

    // In a child process: the address space bounded to 1.25 GiB more than it holds.
    // The three by four grid with shunts read on every node, in AC, switches on with
    // its readings right: its results take some 0.5 GiB, their shared denominator
    // priced once (each numerator term priced as the denominator's, the forecast was 2
    // GiB and refused it). Then the four by four grid with shunts (some 5·10^8 terms in
    // its determinant) is refused on the message before the polynomial library has
    // taken 64 MiB, and a three by three grid switches on after it. Exits with 0 when
    // all holds.
    [[noreturn]] void CeQuiTientSousUneLimite() {
        espace_adresses::BornerAPlus(long{5} << 28, true);
        const grille_carree::Options tient{3, 4, true, true, true};
        Dessiner(tient, 13);
        Allumer();
        if (!simulateur->GetCircuit()->EstEnFonctionnement()) std::exit(1);
        Verifier();
        if (::testing::Test::HasFailure()) std::exit(2);
        Dessiner(4, true, true, false, 9);
        std::size_t pic = 0;
        {
            memoire_polynomes_test::FournisseurRefusant compte;
            Allumer();
            pic = compte.Pic();
        }
        const auto circuit = simulateur->GetCircuit();
        if (circuit->EstEnFonctionnement() || circuit->MessageErreurResolution() != CSolveur::kMemoireInsuffisante)
            std::exit(3);
        if (pic >= std::size_t{64} << 20) std::exit(4);
        Dessiner(3, true, true, true, 14);
        Allumer();
        if (!simulateur->GetCircuit()->EstEnFonctionnement()) std::exit(5);
        std::exit(0);
    }

    // In a child process: DC grids read on every node, each under an address-space
    // limit about 1.2 times what its switch-on takes of it (with no forecast, the 4 x 4
    // grid switches on from some 350 MiB, the 3 x 4 one with shunts from 550), switch
    // on with their readings right. Their numerators are many (some ten terms a term
    // of det C) and cost little beyond det C's own forms; the expansion's polynomials
    // peak at half the forecast or more. Exits with the step that failed, 0 when all
    // holds.
    [[noreturn]] void CeQuiTientDeJusteSousUneLimite() {
        struct Pas {
            grille_carree::Options o;
            long marge;
        };
        // Some 190,000 and 345,000 terms in det C.
        const Pas pas[] = {{{4, 4, false, false, true}, long{430} << 20},
                           {{3, 4, false, true, true}, long{680} << 20}};
        int n = 0;
        for (const Pas& p : pas) {
            ++n;
            Dessiner(p.o, static_cast<unsigned>(20 + n));
            if (!espace_adresses::BornerAPlus(p.marge)) std::exit(9);
            Allumer();
            if (!simulateur->GetCircuit()->EstEnFonctionnement()) std::exit(n);
            // The readings' values against the nodal solve (their exact fractions are
            // checked by the tests above, at a cost beyond the switch-on's).
            if (!espace_adresses::Deborner()) std::exit(9);
            const std::vector<Rationnel> v = PotentielsExacts();
            auto table = simulateur->GetCircuit()->Litteraux();
            for (const auto& [notation, noeud] : lus) {
                auto l = table->GetLitteral(notation);
                const double attendu = v[static_cast<size_t>(noeud)].Double();
                if (!l || std::fabs(l->valeur - attendu) > 1e-9 * std::max(1.0, std::fabs(attendu)))
                    std::exit(10 + n);
            }
            simulateur.reset();
            schema.reset();
        }
        std::exit(0);
    }

    bool ac_ = false;
    int nNoeuds_ = 0, noeudSource_ = 0;  // the oracle's nodes, the ground 0 among them
    std::shared_ptr<CSchema> schema;
    grille_carree::Grille grille;
    std::vector<Branche> branches;
    std::shared_ptr<CLitteral> source;
    std::vector<std::pair<std::string, int>> lus;  // voltmeter notation, oracle node
    std::unique_ptr<CSimulateur> simulateur;
};

} // namespace

// Two by two and three by three grids, with and without shunts, read on the far
// corner and on every node, DC and AC, two seeds each, and a four by four grid without
// shunts in DC (its determinant some 10^5 terms): the meshed systems solved by frontal
// expansion against the nodal solve; the two by two grids' formula trees too (built
// from the columns of the inverse, which are put in lowest terms when read).
TEST_F(Grilles, ReadingsAgainstANodalSolve) {
    unsigned graine = 100;
    for (const int k : {2, 3})
        for (const bool shunts : {false, true})
            for (const bool chaque : {false, true})
                for (const bool ac : {false, true})
                    for (int essai = 0; essai < 2; ++essai) {
                        ++graine;
                        SCOPED_TRACE(std::to_string(k) + "x" + std::to_string(k) + (ac ? " AC" : " DC") +
                                     (shunts ? " shunts" : "") + (chaque ? " every node" : " far corner") + " seed " +
                                     std::to_string(graine));
                        Dessiner(k, ac, shunts, chaque, graine);
                        Allumer();
                        Verifier(k == 2 && !ac);
                    }
    SCOPED_TRACE("4x4 DC far corner");
    Dessiner(4, false, false, false, 99);
    Allumer();
    Verifier();
}

// Strips of two rows (drawn tight, without shunts; with shunts at the grid's pitch)
// and rectangular grids, in DC with the opposite corner on the ground and in AC with
// a capacitor from it to the ground (read on the far corner, on the capacitor's
// corner, or on every node), two seeds each: every reading against the nodal solve.
// Each of these fits, and none is refused.
TEST_F(Grilles, StripsAndCapacitorCornersAgainstANodalSolve) {
    using grille_carree::Options;
    std::vector<Options> cas;
    for (int k = 2; k <= 7; ++k) {
        cas.push_back({2, k, false, false, false, false, false, true});
        cas.push_back({2, k, true, false, false, true, false, true});
    }
    for (int k = 3; k <= 4; ++k) {
        cas.push_back({2, k, false, true, false});
        cas.push_back({2, k, true, true, false, true});
    }
    for (const bool shunts : {false, true})
        for (const bool chaque : {false, true}) cas.push_back({3, 3, true, shunts, chaque, true});
    cas.push_back({3, 3, true, false, false, true, true});
    cas.push_back({3, 4, false, false, false});
    cas.push_back({3, 4, true, false, false, true});
    unsigned graine = 300;
    for (const Options& o : cas)
        for (int essai = 0; essai < 2; ++essai) {
            ++graine;
            SCOPED_TRACE(std::to_string(o.lignes) + "x" + std::to_string(o.colonnes) + (o.ac ? " AC" : " DC") +
                         (o.coinCondensateur ? " capacitor corner" : "") + (o.lectureCoinOppose ? " read on it" : "") +
                         (o.shunts ? " shunts" : "") + (o.chaqueNoeud ? " every node" : "") + " seed " +
                         std::to_string(graine));
            Dessiner(o, graine);
            Allumer();
            Verifier();
        }
}

// The bridge of bridges, DC and AC, three seeds each, against the nodal solve.
TEST_F(Grilles, BridgeOfBridgesAgainstANodalSolve) {
    for (const bool ac : {false, true})
        for (unsigned graine = 40; graine < 43; ++graine) {
            SCOPED_TRACE(std::string(ac ? "AC" : "DC") + " seed " + std::to_string(graine));
            DessinerPont(ac, graine);
            Allumer();
            Verifier();
        }
}

// The grids whose exact result cannot be held (four by four and four by five with
// shunts, five by five: 10^7 to 10^10 terms told beforehand), DC and AC, with the budget
// left to what the system says is available (no limit of the address space): each
// switch-on ends on the message that the circuit is too large before the polynomial
// library has taken more than a few megabytes (its own count of the bytes it holds at
// most), the engine free and nothing of the run left; then a small grid switches on
// right.
TEST_F(Grilles, TooLargeRefusedBeforeItsMemoryIsTaken) {
    using grille_carree::Options;
    const std::vector<Options> cas{{4, 4, false, true, false}, {4, 4, true, true, false, true},
                                   {5, 5, false, false, true},  {5, 5, true, false, false},
                                   {4, 5, false, true, false},  {4, 5, true, true, false, true}};
    for (const Options& o : cas) {
        SCOPED_TRACE(std::to_string(o.lignes) + "x" + std::to_string(o.colonnes) + (o.ac ? " AC" : " DC") +
                     (o.shunts ? " shunts" : "") + (o.chaqueNoeud ? " every node" : ""));
        Dessiner(o, 11);
        std::size_t pic = 0;
        {
            memoire_polynomes_test::FournisseurRefusant compte;
            Allumer();
            pic = compte.Pic();
        }
        auto circuit = simulateur->GetCircuit();
        EXPECT_FALSE(circuit->EstEnFonctionnement());
        EXPECT_EQ(circuit->MessageErreurResolution(), CSolveur::kMemoireInsuffisante);
        EXPECT_LT(pic, std::size_t{64} << 20);
        RienNeReste();
    }
    Dessiner(3, true, true, false, 12);
    Allumer();
    Verifier();
}

// The user's stop after a growing number of looks (doubling), through the switch-on
// of a three by three grid with shunts read on every node, DC and AC: each stopped run
// reads "Solving stopped", frees the engine and keeps no formula; the expansion looks
// at the stop inside its levels, so that the run is stopped at many depths; and a
// switch-on after the last stop gives the right readings.
TEST_F(Grilles, StopAtAnyDepthLeavesNothingBehind) {
    for (const bool ac : {false, true}) {
        SCOPED_TRACE(ac ? "AC" : "DC");
        Dessiner(3, ac, true, true, 7);
        const auto bilan = arrets_test::ArretsAChaqueProfondeur(
            2, [this] { Allumer(); }, [this] { return simulateur->GetCircuit(); }, [this] { RienNeReste(); },
            [this] { Verifier(); });
        EXPECT_GT(bilan.arrets, 10);
        // (The readings' and unknowns' forms, whose making looked at the stop at each
        // term, are made when something reads them: a DC run makes none of them.)
        EXPECT_GT(bilan.appelsDUnTour, 1500);
        Allumer();
        Verifier();
    }
}

// A grid whose exact result cannot be held (four by four with a shunt at every node,
// some 5·10^8 terms in its determinant), with the linear system's memory bounded: the
// switch-on ends on the program's message that the circuit is too large, the engine
// free and nothing of the run left; then a small grid switches on right.
TEST_F(Grilles, TooLargeForTheMemoryEndsOnItsMessage) {
    for (const bool ac : {false, true}) {
        SCOPED_TRACE(ac ? "AC" : "DC");
        Dessiner(4, ac, true, false, 9);
        simulateur = std::make_unique<CSimulateur>(schema, 1);
        if (ac) simulateur->NouveauRegime(1, schema);
        simulateur->solveur->systemeLineaire->budgetMemoire = std::size_t{256} << 20;
        simulateur->ResolutionCircuit();
        auto circuit = simulateur->GetCircuit();
        EXPECT_FALSE(circuit->EstEnFonctionnement());
        EXPECT_EQ(circuit->MessageErreurResolution(), CSolveur::kMemoireInsuffisante);
        RienNeReste();
        Dessiner(2, ac, true, true, 10);
        Allumer();
        Verifier();
    }
}

// The same grid in a child process whose address space is bounded, the budget left to
// what the system says is available: the message, and the child alive to tell it.
TEST_F(Grilles, TooLargeUnderAnAddressSpaceLimit) {
#if defined(ZANDRUP_SANITIZER_SHADOW)
    GTEST_SKIP() << "the sanitizer's shadow memory takes the address space";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(TropGrandSousUneLimite(), ::testing::ExitedWithCode(0), "");
#endif
}

// What fits under an address-space limit switches on, and what does not is refused
// before its memory is taken (CeQuiTientSousUneLimite, in a child process): 1, the
// grid that fits was refused; 2, its readings are wrong; 3, the one that does not fit
// was not refused on its message; 4, it took the memory first; 5, the small grid
// after it did not switch on.
TEST_F(Grilles, UnderAnAddressSpaceLimitWhatFitsSwitchesOnAndTheRestIsRefusedFirst) {
#if defined(ZANDRUP_SANITIZER_SHADOW)
    GTEST_SKIP() << "the sanitizer's shadow memory takes the address space";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CeQuiTientSousUneLimite(), ::testing::ExitedWithCode(0), "");
#endif
}

// A DC grid read on every node switches on under an address-space limit not much
// above what it takes (CeQuiTientDeJusteSousUneLimite, in a child process): n, grid n
// was refused; 10 + n, its readings are wrong; 9, the limit could not be set.
TEST_F(Grilles, UnderATightAddressSpaceLimitWhatFitsSwitchesOn) {
#if defined(ZANDRUP_SANITIZER_SHADOW)
    GTEST_SKIP() << "the sanitizer's shadow memory takes the address space";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CeQuiTientDeJusteSousUneLimite(), ::testing::ExitedWithCode(0), "");
#endif
}
