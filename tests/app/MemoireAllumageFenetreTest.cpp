// Switching on, with the window's button, a circuit whose solve the polynomial library's
// memory cannot hold (one of its allocations refused, at growing depths): the circuit
// stays off and says that it is too large, in the message panel, or in the Solution's
// first lines when the Solution is open; the window goes on, and once the memory is back
// the next press switches the circuit on with its right value.
#include <gtest/gtest.h>

#include <QApplication>

#include <cmath>
#include <memory>
#include <string>

#include "../analysis/DessinCircuit.h"
#include "../formulas/SolutionTestSupport.h"
#include "FenetreInstrumentsTestSupport.h"
#include "SolutionFenetreTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolveur.h"
#include "common/MemoirePolynomesTestSupport.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "formulas/CAfficheurSolution.h"
#include "formulas/qt/ConteneurSolution.h"

using namespace fenetre_test;

namespace {

class MemoireAllumageFenetre : public FenetreGraphesTest {
protected:
    void TearDown() override {
        FenetreGraphesTest::TearDown();
        CAfficheurSolution::fabriqueConteneur = nullptr;
    }
    // A source behind a two-section resistor ladder, the voltmeter on its last node.
    void Echelle() {
        dessin_test::Dessin d(pilote->Schema());
        e = d.Dipole("CSourceTension", 0, 1);
        r1 = d.Dipole("CResistance", 1, 2);
        r2 = d.Dipole("CResistance", 2, 0);
        r3 = d.Dipole("CResistance", 2, 3);
        r4 = d.Dipole("CResistance", 3, 0);
        u = d.Dipole("CVoltmetre", 3, 0);
        d.Masse(0);
        d.Construire();
        e->GetLitteral()->valeur = 10;
        r1->GetLitteral()->valeur = 1000;
        r2->GetLitteral()->valeur = 2000;
        r3->GetLitteral()->valeur = 3000;
        r4->GetLitteral()->valeur = 4000;
    }
    // The voltmeter's reading by hand: R3 + R4 in parallel with R2, after R1.
    static double Attendue() {
        const double bas = 2000.0 * 7000.0 / 9000.0;
        return 10 * bas / (1000 + bas) * 4000.0 / 7000.0;
    }
    std::shared_ptr<CBloc> e, r1, r2, r3, r4, u;
};

} // namespace

TEST_F(MemoireAllumageFenetre, ASwitchOnTheMemoryCannotHoldSaysTheCircuitIsTooLarge) {
    Echelle();
    const std::string trop = CSolveur::kMemoireInsuffisante;
    ASSERT_EQ(trop, "The circuit is too large to be solved with the memory available.");
    memoire_polynomes_test::FournisseurRefusant fournisseur;
    Presser();
    ASSERT_TRUE(pilote->LeCircuitEstAllume()) << fenetre->TexteMessage().toStdString();
    const long total = fournisseur.Appels();
    ASSERT_GT(total, 10);
    int refus = 0;
    for (const bool solutionOuverte : {false, true}) {
        SCOPED_TRACE(solutionOuverte ? "the Solution open" : "the Solution closed");
        if (solutionOuverte) {
            ASSERT_TRUE(Choisir("MenuSolution"));
        }
        for (long avant = 0; avant < total; avant += 1 + avant / 4) {
            SCOPED_TRACE("allocations before the refusal " + std::to_string(avant));
            // Off, then pressed with one allocation refused.
            if (pilote->LeCircuitEstAllume()) Presser();
            ASSERT_FALSE(pilote->LeCircuitEstAllume());
            fournisseur.Armer(avant);
            Presser();
            const bool refuse = fournisseur.Refuse();
            fournisseur.Desarmer();
            if (!refuse || pilote->LeCircuitEstAllume()) continue;
            ++refus;
            EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
            if (solutionOuverte) {
                const std::string entete = EnTeteSolution(*fenetre);
                EXPECT_EQ(entete.rfind("Circuit not solved", 0), 0u) << entete;
                EXPECT_NE(entete.find(trop), std::string::npos) << entete;
            } else {
                EXPECT_EQ(fenetre->TexteMessage().toStdString(), trop);
            }
            // The memory back: the next press switches it on, right.
            Presser();
            ASSERT_TRUE(pilote->LeCircuitEstAllume()) << fenetre->TexteMessage().toStdString();
            EXPECT_EQ(fenetre->TexteMessage().toStdString(), "The circuit is on and is correct.");
            auto l = pilote->Simulateur()->GetCircuit()->Litteraux()->GetLitteral(u->GetLitteral()->Notation());
            ASSERT_NE(l, nullptr);
            EXPECT_NEAR(l->valeur, Attendue(), 1e-12 * Attendue());
        }
    }
    EXPECT_GT(refus, 4);
}
