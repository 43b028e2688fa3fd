// The operating points of a sweep of a resistor (CPointsDeBalayage) on seeded DC
// ladders whose readings' result fractions are made into forms only when read: a
// user's definition read (S = P1 + P2, P1 and P2 products of two readings over the
// swept resistor) has the quantities its formula names evaluated, and no other; the
// forms of none of the quantities that the sweep does not read are made, nor those
// of the quantities that a plain reading's sweep does not read. The sweep reads every
// polynomial in the swept resistor, as it reads the long ones of a large network. At
// each point the value read is the definition (or the reading) evaluated here over an
// exact rational nodal solve at that resistance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "DessinCircuit.h"
#include "OracleNodalExact.h"
#include "algebra/CFormesDeBalayage.h"
#include "algebra/CFractionExacte.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuit.h"
#include "analysis/CEtatCircuit.h"
#include "analysis/CPointsDeBalayage.h"
#include "analysis/CSelecteurEtat.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CDonneesGrandeur.h"
#include "circuit/CSchema.h"
#include "circuit/CircuitTestSupport.h"

using namespace oracle_exact;

namespace {

class PointsDeBalayageDefinition : public ::testing::Test {
protected:
    void SetUp() override {
        circuit_test::Initialiser();
        ModuleAnalyse::EnregistrerClasses();
        rationnels_exacts::gDebordement = false;
        termesMinimum_ = CFormesDeBalayage::termesMinimum;
        CFormesDeBalayage::termesMinimum = 1;
    }
    void TearDown() override {
        CFormesDeBalayage::termesMinimum = termesMinimum_;
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
    }

    // n sections after the source: series from node k to k + 1 (the first, R, swept),
    // shunt from k + 1 to the ground; U on a node drawn, V on the last one; the
    // definitions P1 = U V / R, P2 = V V / R and S = P1 + P2; switched on.
    void Allumer(std::mt19937& g, int n) {
        static const int valeurs[] = {100, 150, 220, 330, 470, 680, 1000, 1500, 2200, 4700};
        auto r = [&g] { return valeurs[g() % 10]; };
        nets = 0;
        branches.clear();
        auto ajouter = [this](Genre genre, int a, int b, int valeur) {
            branches.push_back({genre, std::min(a, b), std::max(a, b), valeur, nullptr});
            nets = std::max({nets, a + 1, b + 1});
            return branches.size() - 1;
        };
        ajouter(Genre::E, 0, 1, 1 + static_cast<int>(g() % 20));
        for (int k = 1; k <= n; ++k) {
            const size_t serie = ajouter(Genre::R, k, k + 1, r());
            ajouter(Genre::R, k + 1, 0, r());
            if (k == 1) balaye = serie;
        }
        u = ajouter(Genre::V, 2 + static_cast<int>(g() % static_cast<unsigned>(n)), 0, 0);
        v = ajouter(Genre::V, n + 1, 0, 0);
        schema = std::make_shared<CSchema>();
        {
            dessin_test::Dessin d(*schema);
            for (auto& b : branches) b.bloc = d.Dipole(Classe(b.genre), b.a, b.b);
            d.Masse(0);
            d.Construire();
        }
        for (auto& b : branches)
            if (b.genre == Genre::R || b.genre == Genre::E) b.bloc->GetLitteral()->valeur = b.valeur;
        const std::string nu = Notation(u), nv = Notation(v), nr = Notation(balaye);
        for (const auto& [notation, texte] : std::vector<std::pair<std::string, std::string>>{
                 {"P1", nu + "*" + nv + "/" + nr}, {"P2", nv + "*" + nv + "/" + nr}, {"S", "P1+P2"}}) {
            CDonneesGrandeur d;
            d.notation = notation;
            d.texteFormule = texte;
            d.unite = "W";
            ASSERT_TRUE(schema->NouvelleDefinitionGrandeur(&d)) << d.msgErreur;
        }
        simulateur = std::make_unique<CSimulateur>(schema, 1);
        simulateur->ResolutionCircuit();
        circuit = simulateur->GetCircuit();
        ASSERT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
    }
    std::string Notation(size_t k) const { return branches[k].bloc->GetLitteral()->Notation(); }
    std::shared_ptr<CLitteral> Table(const std::string& n) const { return circuit->Litteraux()->GetLitteral(n); }

    // U and V by the nodal solve with the swept resistor at `resistance`.
    std::pair<double, double> Lectures(int resistance) {
        auto b = branches;
        b[balaye].valeur = resistance;
        std::vector<Q> pv, pi;
        EXPECT_TRUE(ResoudreDC(nets, b, pv, pi));
        EXPECT_FALSE(rationnels_exacts::gDebordement);
        return {Lecture(b[u], u, pv, pi).Double(), Lecture(b[v], v, pv, pi).Double()};
    }

    // The quantities of the current state whose result fraction waits for its forms,
    // but `lue` and those that share its forms (an unknown equal to a reading).
    std::vector<const CLitteral*> Differees(const CLitteral& lue) const {
        std::shared_ptr<const CFractionExacte> sienne;
        PourChaqueQuantite([&](const CLitteral& s, const CLitteral* cible) {
            if (cible == &lue) sienne = s.formuleFraction.FractionExacte();
        });
        std::vector<const CLitteral*> r;
        PourChaqueQuantite([&](const CLitteral& s, const CLitteral* cible) {
            const auto e = s.formuleFraction.FractionExacte();
            if (cible != &lue && e && e != sienne) r.push_back(cible);
        });
        return r;
    }
    // How many of `quantites` still wait for their forms, none made for them.
    int SansFormes(const std::vector<const CLitteral*>& quantites) const {
        int n = 0;
        PourChaqueQuantite([&](const CLitteral& s, const CLitteral* cible) {
            if (std::find(quantites.begin(), quantites.end(), cible) != quantites.end() &&
                s.formuleFraction.EstDifferee() && !s.formuleFraction.FormesFaites())
                ++n;
        });
        return n;
    }
    template <class F>
    void PourChaqueQuantite(F f) const {
        auto& selecteur = *circuit->GetSolution()->selecteurEtat;
        selecteur.EtatNumero(selecteur.GetNumeroEtatCourant())
            ->PourChaqueLitteral(*circuit->Litteraux(),
                                 [&f](const CLitteral& s, const CLitteralPtr& cible, const char*) { f(s, cible.get()); });
    }

    int nets = 0;
    std::vector<Branche> branches;
    size_t balaye = 0, u = 0, v = 0;
    std::shared_ptr<CSchema> schema;
    std::unique_ptr<CSimulateur> simulateur;
    std::shared_ptr<CCircuit> circuit;
    int64_t termesMinimum_ = 0;
};

} // namespace

TEST_F(PointsDeBalayageDefinition, TheQuantitiesNotReadAreNotMadeIntoForms) {
    std::mt19937 g(8031);
    for (int cas = 0; cas < 8; ++cas) {
        const int sections = 3 + cas % 2;
        SCOPED_TRACE("ladder " + std::to_string(cas) + " of " + std::to_string(sections) + " sections");
        ASSERT_NO_FATAL_FAILURE(Allumer(g, sections));
        const bool definition = cas / 2 % 2 == 0;
        auto r = Table(Notation(balaye));
        auto lue = definition ? Table("S") : Table(Notation(v));
        ASSERT_TRUE(r && lue);
        const auto differees = Differees(*lue);
        ASSERT_GT(differees.size(), 2u);
        ASSERT_EQ(SansFormes(differees), static_cast<int>(differees.size()));
        auto formes = std::make_shared<CFormesDeBalayage>(std::vector<const CLitteral*>{r.get()});
        auto points = circuit->PointsDeBalayage({lue, r}, formes);
        ASSERT_NE(points, nullptr);
        const double r0 = r->valeur;
        for (int resistance : {47, 330, 1000, 6800, 22000}) {
            SCOPED_TRACE(resistance);
            r->valeur = resistance;
            ASSERT_GE(points->NouveauPointDeFonctionnement(), 1);
            const auto [vu, vv] = Lectures(resistance);
            const double attendu = definition ? (vu * vv + vv * vv) / resistance : vv;
            EXPECT_NEAR(lue->valeur, attendu, 1e-9 * std::fabs(attendu) + 1e-15);
        }
        EXPECT_GT(formes->NombreDeLectures(), 0);
        EXPECT_EQ(SansFormes(differees), static_cast<int>(differees.size()));
        points.reset();
        r->valeur = r0;
        circuit->NouveauPointDeFonctionnementDepuis(circuit->NumeroEtatCourant());
    }
}

// A definition read has evaluated at each point the quantities its formula names (U
// and V, through P1 and P2), each at the nodal solve's value, and no other: the
// others keep the values of the operating point the sweep began at (evaluating every
// quantity of the state took a pass over every reading's terms, millions on a large
// network, for values nothing reads).
TEST_F(PointsDeBalayageDefinition, ADefinitionReadHasOnlyTheQuantitiesItNamesEvaluated) {
    std::mt19937 g(4127);
    for (int cas = 0; cas < 4; ++cas) {
        const int sections = 3 + cas % 2;
        SCOPED_TRACE("ladder " + std::to_string(cas) + " of " + std::to_string(sections) + " sections");
        ASSERT_NO_FATAL_FAILURE(Allumer(g, sections));
        auto r = Table(Notation(balaye));
        auto s = Table("S");
        auto lu = Table(Notation(u)), lv = Table(Notation(v));
        ASSERT_TRUE(r && s && lu && lv);
        // The other quantities of the state, with their values before the sweep.
        std::vector<std::pair<const CLitteral*, double>> autres;
        PourChaqueQuantite([&](const CLitteral& q, const CLitteral* cible) {
            const std::string n = cible->Notation();
            if ((q.formule || q.formuleFraction) && cible != lu.get() && cible != lv.get() && n != "S" &&
                n != "P1" && n != "P2")
                autres.emplace_back(cible, cible->valeur);
        });
        ASSERT_GT(autres.size(), 2u);
        auto formes = std::make_shared<CFormesDeBalayage>(std::vector<const CLitteral*>{r.get()});
        auto points = circuit->PointsDeBalayage({s, r}, formes);
        ASSERT_NE(points, nullptr);
        const double r0 = r->valeur;
        for (int resistance : {47, 1000, 22000}) {
            SCOPED_TRACE(resistance);
            r->valeur = resistance;
            ASSERT_GE(points->NouveauPointDeFonctionnement(), 1);
            const auto [vu, vv] = Lectures(resistance);
            EXPECT_NEAR(lu->valeur, vu, 1e-9 * std::fabs(vu) + 1e-15);
            EXPECT_NEAR(lv->valeur, vv, 1e-9 * std::fabs(vv) + 1e-15);
            const double attendu = (vu * vv + vv * vv) / resistance;
            EXPECT_NEAR(s->valeur, attendu, 1e-9 * std::fabs(attendu) + 1e-15);
            for (const auto& [q, avant] : autres) EXPECT_EQ(q->valeur, avant) << q->Notation() << " was evaluated";
        }
        points.reset();
        r->valeur = r0;
        circuit->NouveauPointDeFonctionnementDepuis(circuit->NumeroEtatCourant());
    }
}
