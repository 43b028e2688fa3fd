// The texts of AC readings written under the bound of a line's sums (what the Solution
// shows), on seeded random RLC networks switched on through the driver, every reading
// checked against a complex nodal analysis written in the test: under every bound, a
// reading kept as its exact fraction writes the texts of the fraction of forms built
// from its engine's fraction, each one either whole (the text written without a bound)
// or given up, and given up under every smaller bound once it is; the results record
// that the Solution reads writes them too, the same the second time. A reading whose
// texts the bound gives up writes them for about the price of its parts' forms made
// once, not twice over.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <complex>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "GrilleCarree.h"
#include "ReseauACTestSupport.h"
#include "algebra/CFractionComplexe.h"
#include "algebra/CFractionComplexeExacte.h"
#include "algebra/CFractionFP.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralPulsation.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleTextesBornes.h"
#include "analysis/CCircuitAC.h"
#include "analysis/CResultatsResolutionAC.h"
#include "analysis/CSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CSchemaAC.h"
#include "circuit/CircuitTestSupport.h"
#include "common/NouveauRefusable.h"

using oracle_ac::Complexe;
using oracle_ac::Type;

namespace {

class TextesLecturesBornees : public reseau_ac_test::ReseauACTest {
protected:
    void SetUp() override {
        circuit_test::Initialiser();
        ModuleAnalyse::EnregistrerClasses();
    }
    void TearDown() override {
        nouveau_refusable::Desarmer();
        simulateur.reset();
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
    }

    // A random RLC network of `nets` nets fed by a source between nets 0 and 1, with an
    // ammeter in one branch and two voltmeters between random nets, switched on; every
    // reading against the oracle.
    void Allumer(unsigned graine, int nets) {
        simulateur.reset();
        NouveauSchema();
        OublierReseau();
        lectures.clear();
        std::mt19937 g(graine);
        auto entier = [&g](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
        auto passif = [&](int a, int b) {
            reseau_ac_test::PassifAleatoire(g, a, b, [this](auto&&... x) { D(x...); });
        };
        D("CSourceTensionSinus", 0, 1, Type::E, 1 + entier(1, 19));
        for (int k = 2; k < nets; ++k) passif(entier(0, k - 1), k);
        passif(1, entier(2, nets - 1));
        for (int n = entier(1, 2); n > 0; --n) {
            const int a = entier(0, nets - 1);
            int b = entier(0, nets - 2);
            if (b >= a) ++b;
            passif(a, b);
        }
        passif(entier(0, nets - 1), nets);
        lectures.push_back(D("CAmperemetreSinus", nets, entier(0, nets - 1), Type::Amperemetre));
        for (int n = 0; n < 2; ++n) {
            const int a = entier(0, nets);
            int b = entier(0, nets - 1);
            if (b >= a) ++b;
            lectures.push_back(D("CVoltmetreSinus", a, b, Type::Voltmetre));
        }
        Construire();
        DonnerValeurs();
        simulateur = std::make_unique<CSimulateur>(schema, 1);
        simulateur->NouveauRegime(1, schema);
        simulateur->ResolutionCircuit();
        auto circuit = simulateur->GetCircuit();
        ASSERT_TRUE(circuit && circuit->EstEnFonctionnement()) << (circuit ? circuit->MessageErreurResolution() : "");
        oracle.masse = 0;
        oracle.omega = schema->GetPulsation()->valeur();
        std::vector<Complexe> v, i;
        ASSERT_TRUE(oracle.Resoudre(v, i));
        for (int k : lectures) {
            const auto& t = traces[static_cast<std::size_t>(k)];
            const auto& e = oracle.elements[static_cast<std::size_t>(t.element)];
            const Complexe attendu = e.type == Type::Amperemetre
                                         ? i[static_cast<std::size_t>(t.element)]
                                         : v[static_cast<std::size_t>(e.a)] - v[static_cast<std::size_t>(e.b)];
            auto l = Lu(k);
            ASSERT_NE(l, nullptr);
            SCOPED_TRACE(l->Notation());
            const double m = std::abs(attendu);
            EXPECT_NEAR(l->leModule->valeur, m, 1e-9 * (1 + m));
            if (m > 1e-9) {
                EXPECT_LT(std::abs(std::polar(1.0, l->argument->valeur) - std::polar(1.0, std::arg(attendu))), 1e-9);
            }
        }
    }
    std::shared_ptr<CLitteralComplexe> Lu(int k) const {
        const std::string notation = traces[static_cast<std::size_t>(k)].bloc->GetLitteral()->Notation();
        return std::dynamic_pointer_cast<CLitteralComplexe>(simulateur->GetCircuit()->Litteraux()->GetLitteral(notation));
    }
    static std::shared_ptr<const CFractionComplexeExacte> Exacte(const CLitteralComplexe& l) {
        auto e = std::dynamic_pointer_cast<const CFractionComplexeExacte>(l.fractionComplexe);
        return e && e->EstExacte() ? e : nullptr;
    }
    // The texts under a bound of `termes` terms a sum (none for 0).
    template <class F>
    static std::vector<std::string> SousBorne(int termes, F&& ecrire) {
        if (termes <= 0) return ecrire();
        const ModuleTextesBornes::Borne borne(termes);
        return ecrire();
    }

    std::unique_ptr<CSimulateur> simulateur;
    std::vector<int> lectures;
};

} // namespace

TEST_F(TextesLecturesBornees, EveryBoundWritesTheFormsTextsWholeOrGivesThemUp) {
    int ecrits = 0, abandonnes = 0, exactes = 0;
    int classes[10] = {};
    for (unsigned graine = 1; graine <= 24; ++graine) {
        SCOPED_TRACE(graine);
        ASSERT_NO_FATAL_FAILURE(Allumer(graine, 3 + static_cast<int>(graine % 3)));
        for (int k : lectures) {
            auto l = Lu(k);
            const auto exacte = Exacte(*l);
            if (!exacte) continue;
            SCOPED_TRACE(l->Notation());
            ++exactes;
            ++classes[exacte->GetTypeFraction()];
            const CFractionComplexe formes(exacte->FractionFP());
            const std::vector<std::string> entiers = formes.TextesFormules();
            ASSERT_EQ(entiers.size(), 2u);
            EXPECT_EQ(exacte->TextesFormules(), entiers);
            // From the largest bound down: once given up, a text stays given up.
            bool abandonne[2] = {false, false};
            for (const int borne : {64, 40, 25, 14, 9, 6, 4, 3, 2, 1}) {
                SCOPED_TRACE(borne);
                const auto textes = SousBorne(borne, [&] { return exacte->TextesFormules(); });
                ASSERT_EQ(textes.size(), 2u);
                EXPECT_EQ(textes, SousBorne(borne, [&] { return formes.TextesFormules(); }));
                for (int t = 0; t < 2; ++t) {
                    if (textes[t].empty()) {
                        abandonne[t] = true;
                        ++abandonnes;
                    } else {
                        EXPECT_FALSE(abandonne[t]) << textes[t];
                        EXPECT_EQ(textes[t], entiers[t]);
                        ++ecrits;
                    }
                }
            }
            // Without a bound again, the texts are whole (none kept from a bound).
            EXPECT_EQ(exacte->TextesFormules(), entiers);
        }
        // The results record of the Solution under a line's bound: the readings' texts
        // as written above, and the same when written a second time.
        auto circuit = std::dynamic_pointer_cast<CCircuitAC>(simulateur->GetCircuit());
        ASSERT_NE(circuit, nullptr);
        const auto r1 = std::dynamic_pointer_cast<CResultatsResolutionAC>(circuit->ResultatsResolution(6));
        const auto r2 = std::dynamic_pointer_cast<CResultatsResolutionAC>(circuit->ResultatsResolution(6));
        ASSERT_TRUE(r1 && r2);
        EXPECT_EQ(r1->formuleGrandeurComplexeMesuree, r2->formuleGrandeurComplexeMesuree);
        EXPECT_EQ(r1->formuleModuleGrandeurMesuree, r2->formuleModuleGrandeurMesuree);
        EXPECT_EQ(r1->valeurModuleGrandeurMesuree, r2->valeurModuleGrandeurMesuree);
        EXPECT_EQ(r1->valeurArgumentGrandeurMesuree, r2->valeurArgumentGrandeurMesuree);
        for (int k : lectures) {
            auto l = Lu(k);
            const auto textes = SousBorne(6, [&] { return l->fractionComplexe->TextesFormules(); });
            const std::string complexe = textes[0].empty() ? "" : l->NotationMiseEnForme() + " = " + textes[0];
            bool trouve = false;
            for (const auto& ligne : r1->formuleGrandeurComplexeMesuree) trouve = trouve || ligne == complexe;
            EXPECT_TRUE(trouve) << l->Notation() << ": " << complexe;
        }
    }
    // Both outcomes, and the classes whose texts divide their real parts, were met.
    EXPECT_GT(exactes, 20);
    EXPECT_GT(ecrits, 0);
    EXPECT_GT(abandonnes, 0);
    EXPECT_GT(classes[5] + classes[6], 0);
}

// A reading whose texts a bound gives up writes them for about the price of its parts'
// forms made once: fewer than three times the allocations of the fraction of forms built
// from its engine's fraction (each part's form made once, with its modulus form), where
// making the parts' forms twice over, and copying what a text gave up anyway, took more
// than four times as many. On a 3 x 3 AC grid read on every node.
TEST_F(TextesLecturesBornees, GivenUpTextsCostTheirPartsFormsOnce) {
    auto grille = std::make_shared<CSchemaAC>();
    grille_carree::Options o;
    o.lignes = o.colonnes = 3;
    o.ac = o.chaqueNoeud = o.coinCondensateur = true;
    const auto g = grille_carree::Dessiner(*grille, o);
    simulateur = std::make_unique<CSimulateur>(grille, 1);
    simulateur->NouveauRegime(1, grille);
    simulateur->ResolutionCircuit();
    auto circuit = simulateur->GetCircuit();
    ASSERT_TRUE(circuit && circuit->EstEnFonctionnement()) << (circuit ? circuit->MessageErreurResolution() : "");
    auto allocations = [](auto&& f) {
        nouveau_refusable::Armer(LONG_MAX);
        f();
        const long faites = LONG_MAX - nouveau_refusable::tAvantRefus;
        nouveau_refusable::Desarmer();
        return faites;
    };
    int mesurees = 0;
    for (const auto& ligne : g.voltmetre)
        for (const auto& v : ligne) {
            if (!v) continue;
            auto l = std::dynamic_pointer_cast<CLitteralComplexe>(
                circuit->Litteraux()->GetLitteral(v->GetLitteral()->Notation()));
            ASSERT_NE(l, nullptr);
            const auto exacte = Exacte(*l);
            if (!exacte) continue;
            SCOPED_TRACE(l->Notation());
            const long formes = allocations([&] { const CFractionComplexe f(exacte->FractionFP()); });
            std::vector<std::string> textes;
            const long ecriture =
                allocations([&] { textes = SousBorne(4, [&] { return exacte->TextesFormules(); }); });
            if (!textes[0].empty() || !textes[1].empty()) continue;
            ++mesurees;
            EXPECT_LT(ecriture, 3 * formes) << formes << " for the forms, class " << exacte->GetTypeFraction();
        }
    EXPECT_GE(mesurees, 3);
}
