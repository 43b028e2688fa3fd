// The operating points of a sweep (CPointsDeBalayage) on AC networks: of the readings
// kept exact, only those read are made into forms, and one over each denominator that
// no reading read gives; nothing is made before the first point. Each point is that of
// the whole operating point, its state and the values read to the last bit, and the
// value read that of a complex nodal solve written in the test; a denominator of a
// reading not read that is 0 leaves the point without value, as the whole operating
// point does. Seeded random ladders and a fixed example.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <complex>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ReseauACTestSupport.h"
#include "algebra/CFormePolynomiale.h"
#include "algebra/CFormesDeBalayage.h"
#include "algebra/CFractionComplexeExacte.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralFrequence.h"
#include "algebra/CLitteralPulsation.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuit.h"
#include "analysis/CEtatCircuit.h"
#include "analysis/CPointsDeBalayage.h"
#include "analysis/CSelecteurEtat.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CSchemaAC.h"
#include "circuit/CircuitTestSupport.h"
#include "core/ConstantesApp.h"

using oracle_ac::Type;

namespace {

class PointsDeBalayage : public reseau_ac_test::ReseauACTest {
protected:
    void SetUp() override {
        circuit_test::Initialiser();
        ModuleAnalyse::EnregistrerClasses();
        NouveauSchema();
    }
    void TearDown() override {
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
    }
    // Drawn, given its values, switched on in AC.
    void Allumer() {
        Construire();
        DonnerValeurs();
        simulateur = std::make_shared<CSimulateur>(schema, 1);
        simulateur->NouveauRegime(1, schema);
        simulateur->ResolutionCircuit();
        ASSERT_TRUE(Circuit()->EstEnFonctionnement()) << Circuit()->MessageErreurResolution();
    }
    std::shared_ptr<CCircuit> Circuit() const { return simulateur->GetCircuit(); }
    std::shared_ptr<CLitteral> Table(const std::string& n) const { return Circuit()->Litteraux()->GetLitteral(n); }
    // The table's complex quantity of trace k.
    std::shared_ptr<CLitteralComplexe> Quantite(int k) const {
        return std::dynamic_pointer_cast<CLitteralComplexe>(Table(traces[static_cast<size_t>(k)].bloc->GetLitteral()->Notation()));
    }
    std::shared_ptr<CLitteralFrequence> Frequence() const {
        return std::dynamic_pointer_cast<CLitteralFrequence>(Table(schema->GetFrequence()->Notation()));
    }
    // The sweep's points reading `lues` (moduli), the frequency swept.
    std::unique_ptr<CPointsDeBalayage> Points(const std::vector<std::shared_ptr<CLitteral>>& lues) {
        auto f = Frequence();
        formes = std::make_shared<CFormesDeBalayage>(
            std::vector<const CLitteral*>{f.get(), f->pulsation.get()});
        return Circuit()->PointsDeBalayage(lues, formes);
    }
    // The voltage across element k (a to b) by the nodal solve at the frequency f.
    oracle_ac::Complexe Tension(int k, double f) {
        oracle.omega = 2 * ConstantesApp::gPi * f;
        oracle.masse = 0;
        std::vector<oracle_ac::Complexe> v, i;
        EXPECT_TRUE(oracle.Resoudre(v, i));
        const auto& e = oracle.elements[static_cast<size_t>(traces[static_cast<size_t>(k)].element)];
        return v[static_cast<size_t>(e.a)] - v[static_cast<size_t>(e.b)];
    }
    // The current through element k (a to b) by the nodal solve at the frequency f.
    oracle_ac::Complexe Courant(int k, double f) {
        oracle.omega = 2 * ConstantesApp::gPi * f;
        oracle.masse = 0;
        std::vector<oracle_ac::Complexe> v, i;
        EXPECT_TRUE(oracle.Resoudre(v, i));
        return i[static_cast<size_t>(traces[static_cast<size_t>(k)].element)];
    }
    // The complex quantities of the current state kept exact, of a class that has a
    // denominator of value (2 to 6).
    std::vector<std::shared_ptr<const CFractionComplexeExacte>> Exactes() const {
        std::vector<std::shared_ptr<const CFractionComplexeExacte>> r;
        auto& selecteur = *Circuit()->GetSolution()->selecteurEtat;
        selecteur.EtatNumero(selecteur.GetNumeroEtatCourant())
            ->PourChaqueLitteral(*Circuit()->Litteraux(), [&r](const CLitteral& s, const CLitteralPtr&, const char*) {
                const auto* c = dynamic_cast<const CLitteralComplexe*>(&s);
                if (!c) return;
                auto e = std::dynamic_pointer_cast<const CFractionComplexeExacte>(c->fractionComplexe);
                if (e && e->EstExacte() && e->typeFraction >= 2 && e->typeFraction <= 6) r.push_back(e);
            });
        return r;
    }
    // The whole operating point at the present values: its state, and the value of l.
    std::pair<int32_t, double> Entier(const CLitteral& l) {
        const int32_t n = Circuit()->NouveauPointDeFonctionnement();
        return {n, l.valeur};
    }

    std::shared_ptr<CSimulateur> simulateur;
    std::shared_ptr<CFormesDeBalayage> formes;
};

// Whether two forms hold the same variables (the same literals, in the same order), the
// same terms in the same order and the same coefficients, bit for bit.
bool MemesTermes(const CFormePolynomiale& a, const CFormePolynomiale& b) {
    if (a.x != b.x || a.facteur != b.facteur || a.exposantFacteur != b.exposantFacteur || a.t.size() != b.t.size())
        return false;
    for (size_t k = 0; k < a.t.size(); ++k)
        if (std::bit_cast<uint64_t>(a.t[k].v) != std::bit_cast<uint64_t>(b.t[k].v) || a.t[k].p != b.t[k].p) return false;
    return true;
}

} // namespace

// Seeded random networks (a source, passives between random nets, voltmeters either
// way round and an ammeter): every part of every reading kept exact, made alone, is
// the part of its fraction of forms term for term, whatever its class, the power of j
// its numerator and denominator are placed at and the signs its classification gives.
TEST_F(PointsDeBalayage, APartMadeAloneIsTheFractionOfFormsPart) {
    int parties = 0;
    std::vector<int> classes(10, 0);
    for (unsigned graine = 1; graine <= 24; ++graine) {
        SCOPED_TRACE("network " + std::to_string(graine));
        NouveauSchema();
        OublierReseau();
        std::mt19937 g(graine);
        auto passif = [this](const char* c, int a, int b, Type t, double v) { D(c, a, b, t, v); };
        D("CSourceTensionSinus", 1, 0, Type::E, 1 + static_cast<double>(g() % 9));
        D("CAmperemetreSinus", 1, 2, Type::Amperemetre);
        const int nets = 3 + static_cast<int>(g() % 2);
        for (int n = 2; n <= nets; ++n) reseau_ac_test::PassifAleatoire(g, n, n + 1 <= nets ? n + 1 : 0, passif);
        reseau_ac_test::PassifAleatoire(g, 2, 0, passif);
        reseau_ac_test::PassifAleatoire(g, 2 + static_cast<int>(g() % static_cast<unsigned>(nets - 1)), 0, passif);
        for (int v = 0; v < 3; ++v) {
            const int a = static_cast<int>(g() % static_cast<unsigned>(nets + 1));
            int b = static_cast<int>(g() % static_cast<unsigned>(nets + 1));
            if (b == a) b = (a + 1) % (nets + 1);
            D("CVoltmetreSinus", a, b, Type::Voltmetre);
        }
        ASSERT_NO_FATAL_FAILURE(Allumer());
        for (const auto& e : Exactes()) {
            const PFractionComplexe formes = e->Formes();
            ASSERT_NE(formes, nullptr);
            ++classes[static_cast<size_t>(e->typeFraction)];
            for (int k = 0; k < 4; ++k) {
                SCOPED_TRACE("part " + std::to_string(k));
                const auto seule = CPointsDeBalayage::PartieSeule(*e, k);
                const auto attendue = formes->PartieModule(k);
                ASSERT_TRUE(seule && attendue);
                EXPECT_TRUE(MemesTermes(*seule, *attendue)) << seule->Texte() << " | " << attendue->Texte();
                ++parties;
            }
        }
    }
    EXPECT_GT(parties, 200);
    // Real and imaginary ratios, and complex ones over real and complex denominators.
    EXPECT_GT(classes[2] + classes[3], 0);
    EXPECT_GT(classes[5] + classes[6], 0);
}

// A source feeding a ladder of two or three random passive sections, a voltmeter on
// every node: every reading shares the ladder's denominator, so the sweep of one of them
// makes that one alone into forms, nothing before its first point. Its points are the
// whole operating point's to the last bit and the nodal solve's.
TEST_F(PointsDeBalayage, ARandomLadderMakesOnlyTheReadingReadIntoForms) {
    for (unsigned graine = 1; graine <= 8; ++graine) {
        SCOPED_TRACE("ladder " + std::to_string(graine));
        NouveauSchema();
        OublierReseau();
        std::mt19937 g(graine);
        const int sections = 2 + static_cast<int>(g() % 2);
        D("CSourceTensionSinus", 1, 0, Type::E, 1 + static_cast<double>(g() % 9));
        std::vector<int> voltmetres;
        for (int k = 1; k <= sections; ++k) {
            reseau_ac_test::PassifAleatoire(g, k, k + 1, [this](const char* c, int a, int b, Type t, double v) { D(c, a, b, t, v); });
            reseau_ac_test::PassifAleatoire(g, k + 1, 0, [this](const char* c, int a, int b, Type t, double v) { D(c, a, b, t, v); });
            voltmetres.push_back(D("CVoltmetreSinus", k + 1, 0, Type::Voltmetre));
        }
        ASSERT_NO_FATAL_FAILURE(Allumer());
        // The readings kept exact, all over one denominator.
        const auto exactes = Exactes();
        ASSERT_GE(exactes.size(), static_cast<size_t>(sections));
        for (const auto& e : exactes)
            ASSERT_TRUE(CFractionExacte::MemeDenominateur(*e->Exacte(), *exactes.front()->Exacte()));
        const int lue = voltmetres[g() % voltmetres.size()];
        auto module = Quantite(lue)->leModule;
        auto points = Points({module});
        ASSERT_NE(points, nullptr);
        EXPECT_GT(points->TermesParPoint(), 0);
        EXPECT_EQ(points->LecturesEnFormes(), 0);
        auto f = Frequence();
        const double f0 = f->valeur();
        for (double frequence : {20.0, 150.0, 1000.0, 7000.0, 40000.0}) {
            SCOPED_TRACE(frequence);
            f->SetValeur(frequence);
            const int32_t etat = points->NouveauPointDeFonctionnement();
            const double v = module->valeur;
            EXPECT_FALSE(CPointsDeBalayage::EnPreparation());
            ASSERT_GE(etat, 1);
            EXPECT_LT(std::fabs(v - std::abs(Tension(lue, frequence))), 1e-9 * std::abs(Tension(lue, frequence)) + 1e-13);
            const auto [etatEntier, entier] = Entier(*module);
            EXPECT_EQ(etat, etatEntier);
            EXPECT_EQ(v, entier);
        }
        EXPECT_EQ(points->LecturesEnFormes(), 1);
        f->SetValeur(f0);
        Circuit()->NouveauPointDeFonctionnementDepuis(Circuit()->NumeroEtatCourant());
    }
}

// A source across two branches: R1 then C1, its voltmeter read, and an ammeter then L2
// alone. The ammeter's reading, E / (j omega L2), is over a denominator of its own: it
// is made into forms for it, once, and at 0 Hz its denominator is 0: the point has no
// value, as the whole operating point has none. Above, the points are the whole
// operating point's and the nodal solve's. Read together, the two are made into forms
// and nothing more.
TEST_F(PointsDeBalayage, AReadingOverADenominatorOfItsOwnGivesItsDivisor) {
    D("CSourceTensionSinus", 1, 0, Type::E, 3);
    D("CResistance", 1, 2, Type::R, 470);
    D("CCondensateur", 2, 0, Type::C, 2.2e-6);
    const int u = D("CVoltmetreSinus", 2, 0, Type::Voltmetre);
    const int a = D("CAmperemetreSinus", 1, 3, Type::Amperemetre);
    D("CInductance", 3, 0, Type::L, 0.05);
    ASSERT_NO_FATAL_FAILURE(Allumer());
    const auto exactes = Exactes();
    auto exacte = [](const std::shared_ptr<CLitteralComplexe>& c) {
        return std::dynamic_pointer_cast<const CFractionComplexeExacte>(c->fractionComplexe);
    };
    ASSERT_TRUE(exacte(Quantite(u)) && exacte(Quantite(a)));
    ASSERT_FALSE(CFractionExacte::MemeDenominateur(*exacte(Quantite(u))->Exacte(), *exacte(Quantite(a))->Exacte()));
    auto f = Frequence();
    const double f0 = f->valeur();
    for (const bool deux : {false, true}) {
        SCOPED_TRACE(deux ? "both read" : "the voltmeter read");
        auto mu = Quantite(u)->leModule, mi = Quantite(a)->leModule;
        auto points = deux ? Points({mu, mi}) : Points({mu});
        ASSERT_NE(points, nullptr);
        for (double frequence : {0.0, 10.0, 100.0, 2000.0}) {
            SCOPED_TRACE(frequence);
            f->SetValeur(frequence);
            const int32_t etat = points->NouveauPointDeFonctionnement();
            const double vu = mu->valeur, vi = mi->valeur;
            const auto [etatEntier, entierU] = Entier(*mu);
            const double entierI = mi->valeur;
            EXPECT_EQ(etat, etatEntier);
            if (frequence == 0) {
                EXPECT_EQ(etat, 0);
                continue;
            }
            ASSERT_GE(etat, 1);
            EXPECT_EQ(vu, entierU);
            EXPECT_LT(std::fabs(vu - std::abs(Tension(u, frequence))), 1e-9 * std::abs(Tension(u, frequence)));
            if (deux) {
                EXPECT_EQ(vi, entierI);
                EXPECT_LT(std::fabs(vi - std::abs(Courant(a, frequence))), 1e-9 * std::abs(Courant(a, frequence)));
            }
        }
        EXPECT_EQ(points->LecturesEnFormes(), 2);
    }
    f->SetValeur(f0);
    Circuit()->NouveauPointDeFonctionnementDepuis(Circuit()->NumeroEtatCourant());
}
