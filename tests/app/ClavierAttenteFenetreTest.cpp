// The keys typed while the waiting window is up. The run (a switch-on, one that
// Equations asks for, or a value typed, on a resistor ladder: all behind the window)
// is held at its first look at the stop until the keys have been served: Return,
// Enter, Space and Escape, sent to the window, to its Stop or through its system
// window, each refused with a beep, stop nothing, and the run ends on the readings of
// a nodal solve written here; only a click on Stop, or the close box, stops it. Keys
// typed into the component list while the run is up are refused whole: the value, the
// row shown and the model agree after the run, and the list takes the next edit as
// usual.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QKeySequence>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <cstdlib>
#include <complex>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ArretTenuTestSupport.h"
#include "AttenteCompteeTestSupport.h"
#include "FenetreInstrumentsTestSupport.h"
#include "algebra/CLitteral.h"
#include "algebra/CListeLitteraux.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "app/FenetreAttenteResolution.h"
#include "circuit/CNomenclature.h"
#include "common/GaussComplexe.h"
#include "editor/CListBoxNomenclature.h"
#include "editor/ConteneurEditeurNomenclature.h"
#include "formulas/qt/ConteneurEquation.h"
#include "platform/Beep.h"

using namespace fenetre_test;

namespace {

using Blocs = std::vector<std::shared_ptr<CBloc>>;

class ClavierAttenteFenetre : public FenetreInstrumentsTest {
protected:
    // The Equations panel typesets its formulas.
    void AvantFenetre() override {
        if (!CCreateurFormule2D::initialise)
            CCreateurFormule2D::Initialisation("Arial", ModuleFormules2D::gAlphabet2DStandard());
    }
    void SetUp() override {
        FenetreInstrumentsTest::SetUp();
        compteur = std::make_unique<AttenteComptee>();
        beepAvant = platform::SetBeepHook([this] { ++bips; });
    }
    void TearDown() override {
        platform::SetBeepHook(beepAvant);
        compteur.reset();
        FenetreInstrumentsTest::TearDown();
    }

    // A ladder of four sections (its switch-on and its values go behind the waiting
    // window), the voltmeter on its last node.
    void Echelle() {
        dessin_test::Dessin d(pilote->Schema());
        source = d.Dipole("CSourceTension", 0, 1);
        for (int k = 1; k <= 4; ++k) series.push_back(d.Dipole("CResistance", k, k + 1));
        d.Masse(0);
        for (int k = 1; k <= 4; ++k) shunts.push_back(d.Dipole("CResistance", k + 1, 0));
        voltmetre = d.Dipole("CVoltmetre", 5, 0);
        d.Construire();
        fenetre->Rafraichir();
        QApplication::processEvents();
    }

    CListBoxNomenclature* Liste() const { return fenetre->EditeurNomenclature()->listBoxNomenclature; }
    int Rangee(const std::shared_ptr<CBloc>& b) const {
        return pilote->Schema().GetNomenclature(Liste())->IndexElement(b->ID());
    }
    double Valeur(const std::shared_ptr<CBloc>& b) const { return b->GetLitteral()->valeur; }

    // A value cell edited as the user does: its editor opened, all selected, the text
    // typed, Return.
    void Taper(const std::shared_ptr<CBloc>& b, const std::string& texte) {
        const int rangee = Rangee(b);
        ASSERT_GE(rangee, 0);
        QApplication::setActiveWindow(fenetre);
        Liste()->editItem(Liste()->item(rangee, 3));
        QWidget* editeur = QApplication::focusWidget();
        ASSERT_NE(editeur, nullptr);
        ASSERT_TRUE(Liste()->isAncestorOf(editeur));
        QTest::keyClick(editeur, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editeur, QString::fromStdString(texte));
        QTest::keyClick(editeur, Qt::Key_Return);
        QApplication::processEvents();
    }

    // The last node's voltage by nodal analysis: node 1 held at the source's value,
    // series[k] from node k+1 to node k+2, shunts[k] from node k+2 to the ground.
    double Oracle() const {
        const size_t n = series.size();
        std::vector<std::vector<std::complex<double>>> m(n, std::vector<std::complex<double>>(n, 0.0));
        std::vector<std::complex<double>> b(n, 0.0);
        for (size_t k = 0; k < n; ++k) {
            const double gs = 1 / Valeur(series[k]);
            m[k][k] += gs + 1 / Valeur(shunts[k]);
            if (k == 0) b[k] += gs * Valeur(source);
            else m[k][k - 1] -= gs;
            if (k + 1 < n) {
                const double gn = 1 / Valeur(series[k + 1]);
                m[k][k] += gn;
                m[k][k + 1] -= gn;
            }
        }
        std::vector<std::complex<double>> v;
        return gauss_complexe::Resoudre(m, b, v) ? v[n - 1].real() : std::nan("");
    }
    double Lu() const {
        auto l = pilote->Simulateur()->GetCircuit()->Litteraux()->GetLitteral(voltmetre->GetLitteral()->Notation());
        return l ? std::fabs(l->valeur) : std::nan("");
    }
    ::testing::AssertionResult LectureJuste() const {
        const double lu = Lu(), attendu = Oracle();
        if (std::fabs(lu - attendu) <= 1e-9 * std::fabs(attendu)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << lu << " instead of " << attendu;
    }
    bool Arrete() const {
        return fenetre->TexteMessage().toStdString().find(CSolution::kCalculsInterrompus) != std::string::npos;
    }

    // What sends a run behind the window: the switch-on button, R2's value typed with
    // the circuit on, or Equations chosen with the circuit off, which switches it on.
    enum class Lancement { Allumage, Valeur, Equations };

    // One run behind the window, held while `pendant` is served in it.
    void Run(Lancement lancement, const std::function<void(FenetreAttenteResolution&)>& pendant) {
        const bool allume = lancement == Lancement::Valeur;
        if (pilote->LeCircuitEstAllume() != allume) {
            fenetre->Event_EnableMenuItems();
            fenetre->Bouton("boutonONOFF")->trigger();
            QApplication::processEvents();
        }
        ASSERT_EQ(pilote->LeCircuitEstAllume(), allume);
        std::string texte;
        const int avant = compteur->fenetres;
        ArretTenu tenu;
        tenu.Armer(true);
        compteur->attente->surAffichage = [&](FenetreAttenteResolution& a) {
            ++compteur->fenetres;
            pendant(a);
            tenu.Liberer();
        };
        // The next waits are only counted.
        struct Remise {
            AttenteComptee& compteur;
            ~Remise() {
                compteur.attente->surAffichage = [c = &compteur](FenetreAttenteResolution&) { ++c->fenetres; };
            }
        } remise{*compteur};
        if (lancement == Lancement::Allumage) {
            fenetre->Event_EnableMenuItems();
            fenetre->Bouton("boutonONOFF")->trigger();
            QApplication::processEvents();
        } else if (lancement == Lancement::Equations) {
            ASSERT_TRUE(Choisir("menuEquations"));
        } else {
            // A value R2 does not hold yet.
            texte = std::to_string(++valeurs) + ".5k";
            ASSERT_NO_FATAL_FAILURE(Taper(series[1], texte));
        }
        tenu.Armer(false);
        QApplication::processEvents();
        ASSERT_EQ(compteur->fenetres, avant + 1);
        if (allume) {
            EXPECT_EQ(Valeur(series[1]), std::strtod(texte.c_str(), nullptr) * 1e3);
        }
    }

    std::unique_ptr<AttenteComptee> compteur;
    std::function<void()> beepAvant;
    int bips = 0;
    int valeurs = 0;
    std::shared_ptr<CBloc> source, voltmetre;
    Blocs series, shunts;
};

// Where a key is sent: the window, its Stop, the system window that holds them.
enum class Cible { Fenetre, Bouton, FenetreSysteme };

} // namespace

// Every key sent while a switch-on or a valuation is held behind the window: refused
// with one beep each, the Stop still there to click, nothing stopped; released, the run
// ends on the readings of its values. Stop answers neither Return nor Enter and takes
// no focus.
TEST_F(ClavierAttenteFenetre, KeysTypedInTheWaitingWindowStopNothingAndAreRefused) {
    ASSERT_NO_FATAL_FAILURE(Echelle());
    for (Lancement lancement : {Lancement::Allumage, Lancement::Valeur}) {
        for (Cible cible : {Cible::Fenetre, Cible::Bouton, Cible::FenetreSysteme}) {
            SCOPED_TRACE(std::string(lancement == Lancement::Allumage ? "switch-on" : "valuation") + ", target " +
                         std::to_string(static_cast<int>(cible)));
            ASSERT_NO_FATAL_FAILURE(Run(lancement, [&](FenetreAttenteResolution& a) {
                QPushButton* stop = a.BoutonArret();
                ASSERT_NE(stop, nullptr);
                const long arrets = ModuleCalculSimulateur::NombreArretsDemandes();
                EXPECT_FALSE(stop->isDefault());
                EXPECT_FALSE(stop->autoDefault());
                EXPECT_EQ(stop->focusPolicy(), Qt::NoFocus);
                for (Qt::Key touche : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape}) {
                    SCOPED_TRACE(QKeySequence(touche).toString().toStdString());
                    const int avant = bips;
                    if (cible == Cible::Fenetre) QTest::keyClick(a.Fenetre(), touche);
                    else if (cible == Cible::Bouton) QTest::keyClick(stop, touche);
                    else QTest::keyClick(a.Fenetre()->windowHandle(), touche);
                    QApplication::processEvents();
                    ASSERT_EQ(a.BoutonArret(), stop);
                    EXPECT_TRUE(stop->isEnabled());
                    EXPECT_TRUE(a.Fenetre()->isVisible());
                    EXPECT_EQ(ModuleCalculSimulateur::NombreArretsDemandes(), arrets);
                    EXPECT_EQ(bips, avant + 1);
                }
            }));
            EXPECT_TRUE(pilote->LeCircuitEstAllume()) << fenetre->TexteMessage().toStdString();
            EXPECT_FALSE(Arrete());
            EXPECT_TRUE(LectureJuste());
        }
    }
    EXPECT_TRUE(boites.empty());
}

// A Return first, then a click on Stop or a close of the window by its close box: the
// run stops, "Solving stopped" said, the value typed kept. Closed, the window stays up
// until the run has ended.
TEST_F(ClavierAttenteFenetre, OnlyAClickOnStopOrTheCloseBoxStopsTheRun) {
    ASSERT_NO_FATAL_FAILURE(Echelle());
    for (bool caseFermeture : {false, true}) {
        SCOPED_TRACE(caseFermeture ? "close box" : "click");
        ASSERT_NO_FATAL_FAILURE(Run(Lancement::Valeur, [&](FenetreAttenteResolution& a) {
            const long arrets = ModuleCalculSimulateur::NombreArretsDemandes();
            QTest::keyClick(a.Fenetre(), Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_EQ(ModuleCalculSimulateur::NombreArretsDemandes(), arrets);
            ASSERT_NE(a.Fenetre(), nullptr);
            ASSERT_TRUE(a.Fenetre()->isVisible());
            ASSERT_TRUE(a.BoutonArret()->isEnabled());
            if (caseFermeture) {
                a.Fenetre()->windowHandle()->close();
                EXPECT_TRUE(a.Fenetre()->isVisible());
            } else {
                QTest::mouseClick(a.BoutonArret(), Qt::LeftButton);
            }
            EXPECT_EQ(ModuleCalculSimulateur::NombreArretsDemandes(), arrets + 1);
            EXPECT_FALSE(a.BoutonArret()->isEnabled());
        }));
        EXPECT_FALSE(pilote->LeCircuitEstAllume());
        EXPECT_TRUE(Arrete()) << fenetre->TexteMessage().toStdString();
        // Switched on again: the readings of the value kept.
        ASSERT_NO_FATAL_FAILURE(Allumer());
        EXPECT_TRUE(LectureJuste());
    }
    EXPECT_TRUE(boites.empty());
}

// Equations chosen with the circuit off switches it on behind the window; a rename
// typed meanwhile (its letters and its Return reach the window) is refused key by key
// with a beep: the switch-on ends whole, the panel open, the notation unchanged.
TEST_F(ClavierAttenteFenetre, ARenameTypedWhileEquationsSwitchesTheCircuitOnIsRefused) {
    ASSERT_NO_FATAL_FAILURE(Echelle());
    const std::string notation = series[0]->GetLitteral()->Notation();
    int bipsAvant = -1;
    ASSERT_NO_FATAL_FAILURE(Run(Lancement::Equations, [&](FenetreAttenteResolution& a) {
        bipsAvant = bips;
        for (char lettre : {'R', 'x'}) QTest::keyClick(a.Fenetre()->windowHandle(), lettre);
        QTest::keyClick(a.Fenetre()->windowHandle(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(a.BoutonArret()->isEnabled());
    }));
    EXPECT_EQ(bips, bipsAvant + 3);
    EXPECT_TRUE(pilote->LeCircuitEstAllume()) << fenetre->TexteMessage().toStdString();
    EXPECT_FALSE(Arrete());
    EXPECT_TRUE(LectureJuste());
    EXPECT_FALSE(fenetre->findChildren<ConteneurEquation*>().isEmpty());
    EXPECT_EQ(series[0]->GetLitteral()->Notation(), notation);
    EXPECT_TRUE(boites.empty());
}

// R1's row selected and its value typed; while its valuation is up, another value
// typed into R1's editor still open, its Return, an arrow and F2 in the list: each
// refused with a beep, none taken. After the run R1 holds the value of the first edit,
// its row reads the model, the row selected (R1's) and the current cell are those of
// before, no editor is left open; the next edit is taken as usual.
TEST_F(ClavierAttenteFenetre, KeysTypedIntoTheListDuringARunAreRefusedWhole) {
    ASSERT_NO_FATAL_FAILURE(Echelle());
    ASSERT_NO_FATAL_FAILURE(Allumer());
    CNomenclature* nomenclature = pilote->Schema().GetNomenclature(Liste()).get();
    const int r1 = Rangee(series[0]);
    ASSERT_GE(r1, 0);
    ASSERT_LT(r1 + 1, Liste()->rowCount());
    // R1's row selected by a click, as the user does before editing it.
    QTest::mouseClick(Liste()->viewport(), Qt::LeftButton, {}, Liste()->visualItemRect(Liste()->item(r1, 2)).center());
    QApplication::processEvents();
    ASSERT_EQ(Liste()->selectionModel()->selectedRows().value(0).row(), r1);
    ArretTenu tenu;
    tenu.Armer(true);
    int selectionneeAvant = -2, courante = -2, colonne = -2, touches = 0, bipsAvant = 0;
    compteur->attente->surAffichage = [&](FenetreAttenteResolution&) {
        if (++compteur->fenetres > 1) return;
        const auto rangees = Liste()->selectionModel()->selectedRows();
        selectionneeAvant = rangees.isEmpty() ? -1 : rangees.first().row();
        courante = Liste()->currentRow();
        colonne = Liste()->currentColumn();
        bipsAvant = bips;
        QWidget* editeur = QApplication::focusWidget();
        if (editeur != nullptr && Liste()->isAncestorOf(editeur)) {
            QTest::keyClick(editeur, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editeur, "4.7k");
            QTest::keyClick(editeur, Qt::Key_Return);
            touches += 6;
        }
        for (Qt::Key touche : {Qt::Key_Down, Qt::Key_F2, Qt::Key_Return}) {
            QTest::keyClick(Liste(), touche);
            ++touches;
        }
        QApplication::processEvents();
        tenu.Liberer();
    };
    const int fenetresAvant = compteur->fenetres;
    compteur->fenetres = 0;
    ASSERT_NO_FATAL_FAILURE(Taper(series[0], "2.2k"));
    tenu.Armer(false);
    EXPECT_EQ(compteur->fenetres, 1);
    compteur->fenetres += fenetresAvant;
    QApplication::processEvents();
    ASSERT_EQ(touches, 9);   // the editor was still open behind the window
    EXPECT_EQ(bips, bipsAvant + touches);
    EXPECT_EQ(Valeur(series[0]), 2.2e3);
    EXPECT_EQ(Liste()->ProprietesElement(r1), nomenclature->ProprietesElement(r1));
    EXPECT_EQ(Liste()->TestConformiteSchema(), "aucune erreur");
    EXPECT_EQ(selectionneeAvant, r1);
    const auto rangees = Liste()->selectionModel()->selectedRows();
    EXPECT_EQ(rangees.isEmpty() ? -1 : rangees.first().row(), selectionneeAvant);
    EXPECT_EQ(Liste()->currentRow(), courante);
    EXPECT_EQ(Liste()->currentColumn(), colonne);
    EXPECT_EQ(Liste()->indexWidget(Liste()->model()->index(r1, 3)), nullptr);
    EXPECT_TRUE(pilote->LeCircuitEstAllume()) << fenetre->TexteMessage().toStdString();
    EXPECT_TRUE(LectureJuste());

    // After the run the list takes an edit again.
    const int bipsApres = bips;
    ASSERT_NO_FATAL_FAILURE(Taper(series[1], "4.7k"));
    EXPECT_EQ(Valeur(series[1]), 4.7e3);
    EXPECT_EQ(bips, bipsApres);
    EXPECT_TRUE(pilote->LeCircuitEstAllume()) << fenetre->TexteMessage().toStdString();
    EXPECT_TRUE(LectureJuste());
    EXPECT_TRUE(boites.empty());
}
