// Switching on, with the window's button, a small DC ladder and an AC RC filter while
// the memory refuses several requests of the window's thread in a row, from any request
// of the press on (the first ones included: the driver's set-up, the analysis, then the
// solve, the handling of the first refusal and the window's texts): the refusal never
// escapes the press, no internal check fails, the circuit ends either on with the right
// reading or off with the memory message where the user reads it (the message panel,
// or the Solution's first lines when the Solution is open), and the next press, with
// the memory back, switches it on with the right reading.
#include <gtest/gtest.h>

#include <QApplication>

#include <climits>
#include <cmath>
#include <complex>
#include <memory>
#include <new>
#include <string>

#include "../analysis/DessinCircuit.h"
#include "FenetreInstrumentsTestSupport.h"
#include "SolutionFenetreTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralPulsation.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolveur.h"
#include "circuit/CSchemaAC.h"
#include "common/NouveauRefusable.h"
#include "formulas/CAfficheurSolution.h"
#include "formulas/CCorrection.h"
#include "formulas/CVerificateurEquation.h"

using namespace fenetre_test;

namespace {

class RefusEnSerieFenetre : public FenetreGraphesTest {
protected:
    void TearDown() override {
        nouveau_refusable::Desarmer();
        FenetreGraphesTest::TearDown();
        CAfficheurSolution::fabriqueConteneur = nullptr;
    }

    // In DC a source behind a two-section resistor ladder, the voltmeter on its last
    // node; in AC a sinusoidal source, R then C to the ground, the voltmeter across C.
    void Dessiner(bool ac) {
        ac_ = ac;
        if (ac) pilote->ChangerRegime(1);
        ASSERT_EQ(pilote->RegimeDeFoctionnement(), ac ? 1 : 0);
        dessin_test::Dessin d(pilote->Schema());
        if (ac) {
            source = d.Dipole("CSourceTensionSinus", 0, 1);
            r = d.Dipole("CResistance", 1, 2);
            c = d.Dipole("CCondensateur", 2, 0);
            u = d.Dipole("CVoltmetreSinus", 2, 0);
        } else {
            source = d.Dipole("CSourceTension", 0, 1);
            r = d.Dipole("CResistance", 1, 2);
            r2 = d.Dipole("CResistance", 2, 0);
            r3 = d.Dipole("CResistance", 2, 3);
            r4 = d.Dipole("CResistance", 3, 0);
            u = d.Dipole("CVoltmetre", 3, 0);
        }
        d.Masse(0);
        d.Construire();
        if (ac) {
            r->GetLitteral()->valeur = 1500;
            c->GetLitteral()->valeur = 2.2e-7;
        } else {
            source->GetLitteral()->valeur = 10;
            r->GetLitteral()->valeur = 1000;
            r2->GetLitteral()->valeur = 2000;
            r3->GetLitteral()->valeur = 3000;
            r4->GetLitteral()->valeur = 4000;
        }
    }

    // The press, with `pendant` around the button's action alone (the repaints that
    // follow it are Qt's, which a refusal does not unwind through).
    template <class Pendant>
    void Presser(Pendant pendant) {
        fenetre->Event_EnableMenuItems();
        pendant([this] { fenetre->Bouton("boutonONOFF")->trigger(); });
        QApplication::processEvents();
    }
    void Presser() {
        Presser([](const auto& action) { action(); });
    }

    // What is wrong with the window after a press, empty when nothing: on, the reading
    // right (in DC R3 + R4 in parallel with R2, after R1; in AC E / (1 + j R C w));
    // off (`refuse`), the memory message where the user reads it.
    std::string Faute(bool refuse, bool solutionOuverte) {
        std::string faux;
        if (ModuleExpAlg::utilisationCExpAlgEnCours) faux += "the engine is still claimed\n";
        if (pilote->LeCircuitEstAllume()) {
            auto l = pilote->Simulateur()->GetCircuit()->Litteraux()->GetLitteral(u->GetLitteral()->Notation());
            if (!l) return faux + "no reading\n";
            if (!ac_) {
                const double bas = 2000.0 * 7000.0 / 9000.0;
                const double attendue = 10 * bas / (1000 + bas) * 4000.0 / 7000.0;
                if (std::fabs(l->valeur - attendue) > 1e-12 * attendue) faux += "U reads " + std::to_string(l->valeur) + "\n";
                return faux;
            }
            auto e = std::dynamic_pointer_cast<CLitteralComplexe>(source->GetLitteral());
            auto v = std::dynamic_pointer_cast<CLitteralComplexe>(l);
            auto schema = dynamic_cast<CSchemaAC*>(&pilote->Schema());
            if (!e || !v || !schema) return faux + "no AC reading\n";
            const double w = schema->GetPulsation()->valeur();
            const std::complex<double> attendue =
                e->leModule->valeur / std::complex<double>(1.0, w * r->GetLitteral()->valeur * c->GetLitteral()->valeur);
            const double m = std::abs(attendue);
            if (std::fabs(v->leModule->valeur - m) > 1e-9 * m ||
                std::abs(std::polar(1.0, v->argument->valeur) - std::polar(1.0, std::arg(attendue))) > 1e-9)
                faux += "U reads " + std::to_string(v->leModule->valeur) + " at " + std::to_string(v->argument->valeur) + "\n";
            return faux;
        }
        if (!refuse) return faux + "off: " + fenetre->TexteMessage().toStdString() + "\n";
        const std::string trop = CSolveur::kMemoireInsuffisante;
        if (solutionOuverte) {
            const std::string entete = EnTeteSolution(*fenetre);
            if (entete.rfind("Circuit not solved", 0) != 0 || entete.find(trop) == std::string::npos)
                faux += "the Solution reads \"" + entete + "\"\n";
        } else if (fenetre->TexteMessage().toStdString() != trop) {
            faux += "the message reads \"" + fenetre->TexteMessage().toStdString() + "\"\n";
        }
        return faux;
    }

    // One press with `n` requests in a row refused after `avant` more on the window's
    // thread, checked, then, when it left the circuit off, the press with the memory
    // back. Whether that press ended off.
    bool PresserRefuse(long avant, long n, bool solutionOuverte) {
        if (pilote->LeCircuitEstAllume()) Presser();
        EXPECT_FALSE(pilote->LeCircuitEstAllume());
        bool echappee = false;
        Presser([&](const auto& action) {
            nouveau_refusable::ArmerSerie(avant, n);
            try {
                action();
            } catch (const std::bad_alloc&) {
                echappee = true;
            }
            nouveau_refusable::Desarmer();
        });
        EXPECT_FALSE(echappee) << "the refusal escaped the press";
        const bool refuse = nouveau_refusable::Refusee();
        EXPECT_EQ(Faute(refuse, solutionOuverte), "");
        if (!refuse || pilote->LeCircuitEstAllume()) return false;
        Presser();
        EXPECT_EQ(Faute(false, solutionOuverte), "");
        return true;
    }

    // The requests of a press counted, then one to eight of them refused in a row from
    // growing depths, the Solution closed then open.
    void RefusAChaqueProfondeur(bool ac) {
        ASSERT_NO_FATAL_FAILURE(Dessiner(ac));
        for (const bool solutionOuverte : {false, true}) {
            SCOPED_TRACE(solutionOuverte ? "the Solution open" : "the Solution closed");
            if (solutionOuverte) {
                ASSERT_TRUE(Choisir("MenuSolution"));
            }
            if (pilote->LeCircuitEstAllume()) Presser();
            ASSERT_FALSE(pilote->LeCircuitEstAllume());
            long total = 0;
            Presser([&total](const auto& action) {
                nouveau_refusable::Armer(LONG_MAX);
                action();
                total = LONG_MAX - nouveau_refusable::tAvantRefus;
                nouveau_refusable::Desarmer();
            });
            ASSERT_EQ(Faute(false, solutionOuverte), "");
            ASSERT_TRUE(pilote->LeCircuitEstAllume());
            ASSERT_GT(total, 300);
            int eteints = 0, eteintsEnSerie = 0;
            for (long avant = 0; avant < total; avant += 1 + avant / 2) {
                for (const long n : {1L, 2L, 3L, 4L, 5L, 6L, 8L}) {
                    SCOPED_TRACE(std::to_string(n) + " refused in a row after " + std::to_string(avant) + " requests");
                    if (PresserRefuse(avant, n, solutionOuverte)) {
                        ++eteints;
                        if (n > 1) ++eteintsEnSerie;
                    }
                    if (HasFailure()) return;
                }
            }
            EXPECT_GT(eteints, 10);
            EXPECT_GT(eteintsEnSerie, 8);
        }
    }

    bool ac_ = false;
    std::shared_ptr<CBloc> source, r, c, r2, r3, r4, u;
};

} // namespace

TEST_F(RefusEnSerieFenetre, DCRequestsRefusedInARowFromAnyRequestOfThePressSayTheCircuitIsTooLarge) {
    RefusAChaqueProfondeur(false);
}

TEST_F(RefusEnSerieFenetre, ACRequestsRefusedInARowFromAnyRequestOfThePressSayTheCircuitIsTooLarge) {
    RefusAChaqueProfondeur(true);
}

// The equation checker of the switched-on DC ladder, the requests of a check counted,
// then one to eight of them refused in a row from growing depths: the check never
// throws, its verdict is its own or says that the circuit is too large (the equation
// kept), the engine is free, and the next check gets its own verdict.
TEST_F(RefusEnSerieFenetre, RequestsRefusedInARowInAnEquationCheckGiveItsOwnVerdictOrTheMemoryOne) {
    ASSERT_NO_FATAL_FAILURE(Dessiner(false));
    Presser();
    ASSERT_EQ(Faute(false, false), "");
    ASSERT_TRUE(pilote->LeCircuitEstAllume());
    CVerificateurEquation verificateur(pilote->Simulateur()->GetCircuit(), true);
    const std::string texte = r2->GetLitteral()->Notation() + "/" + r->GetLitteral()->Notation() + " = 2";
    const std::string verdict = "Correct expression";
    nouveau_refusable::Armer(LONG_MAX);
    auto c = verificateur.VerificationEquation(texte);
    const long total = LONG_MAX - nouveau_refusable::tAvantRefus;
    nouveau_refusable::Desarmer();
    ASSERT_TRUE(c);
    ASSERT_EQ(c->annotation, verdict);
    ASSERT_GT(total, 100);
    int refus = 0, refusEnSerie = 0;
    for (long avant = 0; avant < total; avant += 1 + avant / 3) {
        for (const long n : {1L, 2L, 3L, 4L, 5L, 6L, 8L}) {
            SCOPED_TRACE(std::to_string(n) + " refused in a row after " + std::to_string(avant) + " requests");
            bool echappee = false;
            nouveau_refusable::ArmerSerie(avant, n);
            try {
                c = verificateur.VerificationEquation(texte);
            } catch (const std::bad_alloc&) {
                echappee = true;
            }
            nouveau_refusable::Desarmer();
            EXPECT_FALSE(echappee) << "the refusal escaped the check";
            EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
            if (echappee) return;
            ASSERT_TRUE(c);
            if (c->annotation != verdict) {
                EXPECT_TRUE(nouveau_refusable::Refusee());
                EXPECT_EQ(c->annotation, CSolveur::kMemoireInsuffisante);
                EXPECT_FALSE(c->formuleCorrecte);
                EXPECT_EQ(c->formuleVerifiee, texte);
                ++refus;
                if (n > 1) ++refusEnSerie;
            }
            c = verificateur.VerificationEquation(texte);
            ASSERT_TRUE(c);
            EXPECT_EQ(c->annotation, verdict);
            if (HasFailure()) return;
        }
    }
    EXPECT_GT(refus, 10);
    EXPECT_GT(refusEnSerie, 8);
}
