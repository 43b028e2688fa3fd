// The solved formulas built when read: drawn circuits switched on twice, once with
// every formula built where it is made (the immediate construction) and once with the
// trees left to their first read. Every formula's text, every fraction's text, the
// solution's listing and the values agree byte for byte; every fraction is the one the
// fraction constructor takes from the formula's tree; and switching on builds no tree
// of a potential, a branch current or a reading.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "CircuitsDessines.h"
#include "DessinCircuit.h"
#include "EchelleGrande.h"
#include "OracleNodalExact.h"
#include "algebra/CFormuleDifferee.h"
#include "algebra/CFractionExacte.h"
#include "algebra/CFractionFP.h"
#include "algebra/CFractionFPDifferee.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuit.h"
#include "analysis/CEquipotentielle.h"
#include "analysis/CGroupeDipoles.h"
#include "analysis/CStructure.h"
#include "analysis/CResultatsResolution.h"
#include "analysis/CSelecteurEtat.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CSchema.h"
#include "circuit/CircuitTestSupport.h"
#include "platform/Sanitizers.h"
#include "platform/Texte.h"

using dessin_test::Dessin;

namespace {

using Dessiner = std::function<void(Dessin&)>;
using DessinerSchema = std::function<void(CSchema&)>;

// Restores the construction mode whatever a test does: the trees and the result
// fractions' forms made where they are made, or when read.
struct ModeConstruction {
    explicit ModeConstruction(bool immediate) {
        CFormuleDifferee::constructionImmediate = immediate;
        CFractionFPDifferee::constructionImmediate = immediate;
    }
    ~ModeConstruction() {
        CFormuleDifferee::constructionImmediate = false;
        CFractionFPDifferee::constructionImmediate = false;
    }
};

struct Releve {
    std::string textes;        // formulas, fractions and values, literal by literal
    std::string listing;       // the solution's listing (its states' lists)
    bool enFonctionnement = false;
    std::string erreur;
    int formules = 0;          // literals of the table with a formula
    int differees = 0;         // of which not built yet just after switching on
    int grandes = 0;           // of which built, and more than a small tree
    int fractions = 0;         // literals of the table with a result fraction
    int fractionsDifferees = 0;  // of which without forms just after switching on
    int differeesApresBorne = 0;  // and still once the results were written under a bound
    std::string resultats;     // the results record, whole and under a bound of 4 terms a sum
    std::vector<std::string> ecartsFraction;  // fractions unlike their tree's
};

std::string FractionTexte(const std::shared_ptr<CFractionFP>& f) { return f ? f->Texte() : "-"; }

// Draws, switches on in the given mode, and reads everything (which builds every tree).
Releve Allumer(const DessinerSchema& dessiner, bool immediate) {
    ModeConstruction mode(immediate);
    auto schema = std::make_shared<CSchema>();
    dessiner(*schema);
    auto simulateur = std::make_unique<CSimulateur>(schema, 0);
    simulateur->ResolutionCircuit();
    auto circuit = simulateur->GetCircuit();
    Releve r;
    r.enFonctionnement = circuit->EstEnFonctionnement();
    r.erreur = circuit->MessageErreurResolution();
    if (!r.enFonctionnement) return r;
    auto table = circuit->Litteraux();
    for (int32_t i = 1; i <= table->Count(); ++i) {
        auto l = table->LitteralNumero(i);
        if (!l || !l->formule) continue;
        ++r.formules;
        if (l->formule.EstDifferee()) ++r.differees;
        else if (l->formule->Complexite() > 8) ++r.grandes;
    }
    auto fractionsDifferees = [&table] {
        int n = 0;
        for (int32_t i = 1; i <= table->Count(); ++i)
            if (auto l = table->LitteralNumero(i); l && l->formuleFraction.EstDifferee()) ++n;
        return n;
    };
    for (int32_t i = 1; i <= table->Count(); ++i)
        if (auto l = table->LitteralNumero(i); l && l->formuleFraction) ++r.fractions;
    r.fractionsDifferees = fractionsDifferees();
    // The results as the Solution shows them: under a bound first (a sum past it gives
    // its text up, its forms not made), then whole.
    for (const int borne : {4, 0}) {
        const auto res = circuit->ResultatsResolution(borne);
        for (size_t k = 0; k < res->formuleGrandeurMesuree.size(); ++k)
            r.resultats += std::to_string(borne) + ": " + res->formuleGrandeurMesuree[k] + " | " +
                           res->valeurGrandeurMesuree[k] + "\n";
        if (borne > 0) r.differeesApresBorne = fractionsDifferees();
    }
    for (int32_t i = 1; i <= table->Count(); ++i) {
        auto l = table->LitteralNumero(i);
        if (!l) continue;
        r.textes += l->Notation() + " = " + platform::TexteDouble(l->valeur) + "\n";
        if (!l->formule) continue;
        r.textes += "  formula " + l->formule->Texte(false) + "\n";
        r.textes += "  fraction " + FractionTexte(l->formuleFraction) + "\n";
        // The fraction that the constructor takes from the tree: the published one,
        // and the exact one the formula carries, are that fraction.
        auto deLArbre = std::make_shared<CFractionFP>(*l->formule);
        if (l->formuleFraction && l->formuleFraction->Texte() != deLArbre->Texte())
            r.ecartsFraction.push_back(l->Notation() + " published");
        if (const auto& e = l->formule.FractionExacte(); e && e->FractionFP()->Texte() != deLArbre->Texte())
            r.ecartsFraction.push_back(l->Notation() + " carried");
        r.textes += "  tree fraction " + deLArbre->Texte() + "\n";
    }
    r.listing = circuit->GetSolution()->Listing();
    return r;
}

// Whether the circuit switched on (both ways alike); every fraction is also compared
// with the one taken from its formula's tree.
bool Comparer(const DessinerSchema& dessiner, bool aucunArbreALAllumage = true) {
    const Releve immediat = Allumer(dessiner, true);
    const Releve differe = Allumer(dessiner, false);
    EXPECT_EQ(differe.enFonctionnement, immediat.enFonctionnement);
    EXPECT_EQ(differe.erreur, immediat.erreur);
    if (!immediat.enFonctionnement) return false;
    EXPECT_EQ(immediat.differees, 0);
    EXPECT_EQ(immediat.fractionsDifferees, 0);
    EXPECT_GT(immediat.formules, 0);
    EXPECT_EQ(differe.formules, immediat.formules);
    EXPECT_EQ(differe.fractions, immediat.fractions);
    if (aucunArbreALAllumage) {
        // Only the formulas given by a small tree (the reference potential's 0, a fixed
        // current's definition) have a tree just after switching on; no unknown and no
        // reading has the forms of its fraction.
        EXPECT_EQ(differe.grandes, 0);
        EXPECT_GT(differe.differees, differe.formules / 2);
        EXPECT_GT(differe.fractionsDifferees, 0);
    }
    EXPECT_EQ(differe.resultats, immediat.resultats);
    EXPECT_EQ(differe.textes, immediat.textes);
    EXPECT_EQ(differe.listing, immediat.listing);
    EXPECT_TRUE(immediat.ecartsFraction.empty()) << immediat.ecartsFraction.front();
    EXPECT_TRUE(differe.ecartsFraction.empty()) << differe.ecartsFraction.front();
    return true;
}

bool Comparer(const Dessiner& dessiner, bool aucunArbreALAllumage = true) {
    return Comparer(
        [&dessiner](CSchema& schema) {
            Dessin d(schema);
            dessiner(d);
            d.Construire();
        },
        aucunArbreALAllumage);
}

// The benchmark's ladder: a source, n series resistors (every other one on a row), n
// shunts, a voltmeter on the last node and an ammeter in the last shunt.
Dessiner Echelle(int n) {
    return [n](Dessin& d) {
        d.Dipole("CSourceTension", 0, 1);
        for (int premier : {2, 1})
            for (int k = premier; k <= n; k += 2) d.Dipole("CResistance", k, k + 1);
        d.Masse(0);
        for (int k = 1; k < n; ++k) d.Dipole("CResistance", k + 1, 0);
        d.Dipole("CResistance", n + 1, n + 2);
        d.Dipole("CAmperemetre", n + 2, 0);
        d.Dipole("CVoltmetre", n + 1, 0);
        d.Etiquette(n);
    };
}

class FormulesDifferees : public ::testing::Test {
protected:
    void SetUp() override {
        circuit_test::Initialiser();
        ModuleAnalyse::EnregistrerClasses();
    }
};

} // namespace

TEST_F(FormulesDifferees, LaddersBuiltLateEqualBuiltAtOnce) {
    for (int n = 2; n <= 8; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(Comparer(Echelle(n)));
    }
}

// Seeded random resistor networks with a voltage and a current source, a voltmeter
// and an ammeter.
// Nine and ten sections, drawn on the schema itself. Building every tree of ten
// sections at once takes seconds and gigabytes, too much under the sanitizers: they
// build the nine sections' trees alone, the longest deferred trees of their run.
TEST_F(FormulesDifferees, LongLaddersBuiltLateEqualBuiltAtOnce) {
#if defined(ZANDRUP_SANITIZER_SHADOW)
    const std::vector<int> sections = {9};
#else
    const std::vector<int> sections = {9, 10};
#endif
    for (int n : sections) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(Comparer([n](CSchema& schema) { echelle_grande::Echelle(schema, n); }));
    }
    // The results written under a bound make no forms of the long readings.
    const Releve r = Allumer([&sections](CSchema& schema) { echelle_grande::Echelle(schema, sections.back()); }, false);
    EXPECT_GT(r.fractionsDifferees, r.fractions / 2);
    EXPECT_EQ(r.differeesApresBorne, r.fractionsDifferees);
}

TEST_F(FormulesDifferees, RandomNetworksBuiltLateEqualBuiltAtOnce) {
    std::mt19937 gen(20261218);
    int allumes = 0;
    for (int essai = 0; essai < 10; ++essai) {
        SCOPED_TRACE(essai);
        std::uniform_int_distribution<int> nb(3, 4);
        const int n = nb(gen);
        std::vector<std::pair<int, int>> resistances;
        for (int x = 1; x < n; ++x) resistances.emplace_back(x, std::uniform_int_distribution<int>(0, x - 1)(gen));
        for (int extra = 0; extra + 2 < n; ++extra) {
            std::uniform_int_distribution<int> p(0, n - 1);
            const int a = p(gen), b = p(gen);
            if (a != b) resistances.emplace_back(std::min(a, b), std::max(a, b));
        }
        const int ampere = std::uniform_int_distribution<int>(1, n - 1)(gen);
        allumes += Comparer([=](Dessin& d) {
            for (auto [a, b] : resistances) d.Dipole("CResistance", std::min(a, b), std::max(a, b));
            d.Dipole("CSourceTension", 0, n - 1);
            d.Dipole("CSourceCourant", 1, 2 < n ? 2 : 0);
            d.Dipole("CAmperemetre", ampere, n);
            d.Dipole("CResistance", n, 0);
            d.Dipole("CVoltmetre", 0, ampere);
            d.Masse(0);
        });
    }
    EXPECT_GE(allumes, 7);
}

// Seeded random resistor networks with a voltage source, an ammeter and two voltmeters,
// against an exact rational nodal solve of the same network: each reading's value told
// from its deferred fraction (no forms made) is the exact reading, the same to the bit
// as the value of the fraction once made, and the reading's fraction text is the one
// the immediate construction writes.
namespace {

// A seeded random resistor network: a voltage source on nets 0 (the ground) and 1,
// nets 2 .. n - 1 each tied below and by a few extra resistors, an ammeter from a net
// to net n (tied below by a resistor), and two voltmeters; `n` is set.
std::vector<oracle_exact::Branche> ReseauAleatoire(std::mt19937& alea, int& n) {
    using namespace oracle_exact;
    // Small values keep the oracle's rationals within 128 bits.
    static const int ohms[] = {1, 2, 3, 4, 5, 6, 8, 10, 12, 15};
    n = 4 + static_cast<int>(alea() % 2);  // nets 0 .. n - 1, and n behind the ammeter
    std::vector<Branche> br;
    auto ajouter = [&br](Genre g, int a, int b, int v) { br.push_back({g, std::min(a, b), std::max(a, b), v, nullptr}); };
    ajouter(Genre::E, 0, 1, 1 + static_cast<int>(alea() % 20));
    for (int x = 2; x < n; ++x) ajouter(Genre::R, x, static_cast<int>(alea() % static_cast<unsigned>(x)), ohms[alea() % 10]);
    for (int extra = 0; extra + 2 < n; ++extra) {
        const int a = static_cast<int>(alea() % static_cast<unsigned>(n));
        const int b = static_cast<int>(alea() % static_cast<unsigned>(n));
        if (a != b && !(std::min(a, b) == 0 && std::max(a, b) == 1)) ajouter(Genre::R, a, b, ohms[alea() % 10]);
    }
    const int borne = 1 + static_cast<int>(alea() % static_cast<unsigned>(n - 1));
    ajouter(Genre::A, borne, n, 0);
    ajouter(Genre::R, n, static_cast<int>(alea() % static_cast<unsigned>(borne)), ohms[alea() % 10]);
    for (int k = 0; k < 2; ++k) {
        const int a = static_cast<int>(alea() % static_cast<unsigned>(n + 1));
        const int b = (a + 1 + static_cast<int>(alea() % static_cast<unsigned>(n))) % (n + 1);
        ajouter(Genre::V, a, b, 0);
    }
    return br;
}

// A random network and its exact nodal solve; false for a singular one (the oracle's
// overflow is left in rationnels_exacts::gDebordement).
bool ReseauResolu(std::mt19937& alea, std::vector<oracle_exact::Branche>& br, int& n,
                  std::vector<oracle_exact::Q>& v, std::vector<oracle_exact::Q>& i) {
    br = ReseauAleatoire(alea, n);
    rationnels_exacts::gDebordement = false;
    return oracle_exact::ResoudreDC(n + 1, br, v, i);
}

// The network drawn (each branch's block kept in it), its values given, switched on.
std::unique_ptr<CSimulateur> AllumerReseau(std::vector<oracle_exact::Branche>& br) {
    using namespace oracle_exact;
    auto schema = std::make_shared<CSchema>();
    {
        Dessin d(*schema);
        for (auto& b : br) b.bloc = d.Dipole(Classe(b.genre), b.a, b.b);
        d.Masse(0);
        d.Construire();
    }
    for (auto& b : br)
        if (b.genre == Genre::R || b.genre == Genre::E) b.bloc->GetLitteral()->valeur = b.valeur;
    auto simulateur = std::make_unique<CSimulateur>(schema, 0);
    simulateur->ResolutionCircuit();
    return simulateur;
}

} // namespace

TEST_F(FormulesDifferees, RandomNetworksReadLateEqualExactSolve) {
    using namespace oracle_exact;
    std::mt19937 alea(20261229);
    int comparees = 0, differees = 0;
    for (int essai = 0; essai < 12; ++essai) {
        SCOPED_TRACE(essai);
        int n = 0;
        std::vector<Branche> br;
        std::vector<Q> v, i;
        if (!ReseauResolu(alea, br, n, v, i)) continue;
        ASSERT_FALSE(rationnels_exacts::gDebordement);

        // The readings' fraction texts and values, switched on in one mode.
        struct Lu {
            std::string notation, texte;
            double valeurSansFormes = 0, valeurFaite = 0, valeurLitteral = 0;
            bool differee = false;
        };
        auto allumer = [&br](bool immediate) {
            ModeConstruction mode(immediate);
            auto simulateur = AllumerReseau(br);
            auto circuit = simulateur->GetCircuit();
            std::vector<Lu> lus;
            EXPECT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
            if (!circuit->EstEnFonctionnement()) return lus;
            for (const auto& b : br) {
                if (b.genre != Genre::A && b.genre != Genre::V) continue;
                auto l = circuit->Litteraux()->GetLitteral(b.bloc->GetLitteral()->Notation());
                EXPECT_TRUE(l && l->formuleFraction);
                if (!l || !l->formuleFraction) return std::vector<Lu>{};
                Lu lu;
                lu.notation = l->Notation();
                lu.differee = l->formuleFraction.EstDifferee();
                ModuleExpAlg::errExp = 1;
                lu.valeurSansFormes = l->formuleFraction.ValeurNumerique();
                EXPECT_EQ(l->formuleFraction.EstDifferee(), lu.differee);
                lu.valeurFaite = l->formuleFraction->ValeurNumerique();
                EXPECT_EQ(ModuleExpAlg::errExp, 1);
                ModuleExpAlg::errExp = 1;
                lu.texte = l->formuleFraction->Texte();
                lu.valeurLitteral = l->valeur;
                lus.push_back(lu);
            }
            return lus;
        };
        const std::vector<Lu> differe = allumer(false);
        const std::vector<Lu> immediat = allumer(true);
        ASSERT_EQ(differe.size(), immediat.size());
        size_t m = 0;
        for (size_t k = 0; k < br.size(); ++k) {
            if (br[k].genre != Genre::A && br[k].genre != Genre::V) continue;
            if (m >= differe.size()) break;
            const Lu& d = differe[m];
            const Lu& im = immediat[m];
            ++m;
            SCOPED_TRACE(d.notation);
            const double exacte = Lecture(br[k], k, v, i).Double();
            const double tolerance = 1e-12 * std::max(1.0, std::fabs(exacte));
            EXPECT_NEAR(d.valeurSansFormes, exacte, tolerance);
            EXPECT_NEAR(d.valeurLitteral, exacte, tolerance);
            uint64_t a = 0, b = 0;
            std::memcpy(&a, &d.valeurSansFormes, sizeof a);
            std::memcpy(&b, &d.valeurFaite, sizeof b);
            EXPECT_EQ(a, b);
            EXPECT_EQ(d.notation, im.notation);
            EXPECT_EQ(d.texte, im.texte);
            EXPECT_EQ(d.valeurFaite, im.valeurFaite);
            EXPECT_FALSE(im.differee);
            differees += d.differee ? 1 : 0;
            ++comparees;
        }
    }
    EXPECT_GE(comparees, 24);
    // Most readings were still without forms when their value was told.
    EXPECT_GT(differees, comparees / 2);
}

// The drawn circuits of the solver's tests: meters and labels, a bridge, sources of
// both kinds, a diode, a transistor, an op-amp.
TEST_F(FormulesDifferees, SolverCircuitsBuiltLateEqualBuiltAtOnce) {
    struct Cas {
        const char* nom;
        Dessiner dessin;
    };
    const std::vector<Cas> cas = {
        {"divider with meters and label",
         [](Dessin& d) {
             d.Dipole("CSourceTension", 0, 1);
             d.Dipole("CResistance", 1, 2);
             d.Dipole("CResistance", 2, 0);
             d.Dipole("CVoltmetre", 2, 0);
             d.Dipole("CAmperemetre", 1, 3);
             d.Dipole("CResistance", 3, 0);
             d.Etiquette(2);
             d.Masse(0);
         }},
        {"wheatstone bridge", circuits_dessines::PontDeWheatstone},
        {"ladder and current source",
         [](Dessin& d) {
             d.Dipole("CSourceCourant", 0, 1);
             for (int k = 1; k <= 4; ++k) {
                 d.Dipole("CResistance", k, k + 1);
                 d.Dipole("CResistance", k + 1, 0);
             }
             d.Dipole("CVoltmetre", 5, 0);
             d.Masse(0);
         }},
        {"diode bridge", circuits_dessines::PontDeDiodes},
        {"transistor bias", circuits_dessines::PolarisationTransistor},
        {"inverting op-amp",
         [](Dessin& d) {
             d.Tripole("CAmpliOp", 1, 0, 2);
             d.Dipole("CSourceTension", 0, 3);
             d.Dipole("CResistance", 1, 3);
             d.Dipole("CResistance", 1, 2);
             d.Dipole("CVoltmetre", 2, 0);
             d.Masse(0);
         }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Several states: the rejected ones are solved as well, so their formulas may
        // have been read by the state tests.
        EXPECT_TRUE(Comparer(c.dessin, false));
    }
}

// The potentials of a DC switch-on: a node's potential that no reading or label needs
// keeps its fraction still to make after the switch-on, its value told from its
// neighbour's and its branch's. Every potential, made or not, has the exact value of a
// rational nodal solve of the same network, and so has its fraction once read.
TEST_F(FormulesDifferees, PotentialsAreMadeWhenReadAndEqualTheExactSolve) {
    using namespace oracle_exact;
    std::mt19937 alea(20261230);
    int comparees = 0, differees = 0, fractions = 0;
    for (int essai = 0; essai < 16; ++essai) {
        SCOPED_TRACE(essai);
        int n = 0;
        std::vector<Branche> br;
        std::vector<Q> v, i;
        if (!ReseauResolu(alea, br, n, v, i)) continue;
        ASSERT_FALSE(rationnels_exacts::gDebordement);
        auto simulateur = AllumerReseau(br);
        ASSERT_TRUE(simulateur->GetCircuit()->EstEnFonctionnement());
        const auto& st = *simulateur->laStructure;
        // Net by net, the equipotential of a terminal drawn on it.
        std::vector<CEquipotentielle*> nets(static_cast<size_t>(n) + 1, nullptr);
        for (const auto& b : br)
            for (int m = 1; m <= st.dipoles->Count(); ++m) {
                const auto d = st.dipoles->DipoleNumero(m);
                if (d->IDcomposant != b.bloc->ID()) continue;
                nets[static_cast<size_t>(b.a)] = d->Equipotentielle(1);
                nets[static_cast<size_t>(b.b)] = d->Equipotentielle(2);
            }
        for (size_t x = 0; x < nets.size(); ++x) {
            SCOPED_TRACE(x);
            ASSERT_TRUE(nets[x] && nets[x]->potentiel && nets[x]->potentiel->formule);
            const CFormuleDifferee& f = nets[x]->potentiel->formule;
            const double exacte = v[x].Double();
            const double tolerance = 1e-12 * std::max(1.0, std::fabs(exacte));
            const bool differee = f.FractionADifferer();
            differees += differee ? 1 : 0;
            ++comparees;
            ModuleExpAlg::errExp = 1;
            EXPECT_NEAR(nets[x]->potentiel->valeur, exacte, tolerance);
            EXPECT_NEAR(f.ValeurNumerique(), exacte, tolerance);
            // Its value made nothing.
            EXPECT_EQ(f.FractionADifferer(), differee);
            // A potential reached through a branch without fraction has none.
            if (!f.AvecFractionExacte()) continue;
            const auto& fraction = f.FractionExacte();
            ASSERT_TRUE(fraction);
            EXPECT_FALSE(f.FractionADifferer());
            EXPECT_NEAR(fraction->ValeurNumerique(), exacte, tolerance);
            EXPECT_EQ(ModuleExpAlg::errExp, 1);
            ++fractions;
        }
    }
    EXPECT_GE(comparees, 60);
    EXPECT_GT(fractions, comparees / 2);
    // Most nodes are read by nothing.
    EXPECT_GT(differees, comparees / 4);
}
