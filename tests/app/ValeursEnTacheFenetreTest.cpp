// A value typed in the component list with the circuit on: on a circuit whose switch-on
// goes behind the waiting window (a resistor ladder), the readings are valued again
// there too, with its Stop; on a small one (a divider) inline, with no window. The
// readings are checked against a nodal solve of the ladder written here. Stop pressed
// during the valuation leaves the circuit off with "Solving stopped" said and the value
// typed kept, in the file saved then too, which reopens and switches on to the readings
// of that value.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ArretTenuTestSupport.h"
#include "AttenteCompteeTestSupport.h"
#include "FenetreInstrumentsTestSupport.h"
#include "algebra/CLitteral.h"
#include "analysis/CCircuit.h"
#include "algebra/CListeLitteraux.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "analysis/CSolveur.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "app/FenetreAttenteResolution.h"
#include "circuit/CNomenclature.h"
#include "editor/CListBoxNomenclature.h"
#include "editor/ConteneurEditeurNomenclature.h"
#include "platform/Thread.h"
#include "common/NouveauRefusable.h"

using namespace fenetre_test;

namespace {

using Blocs = std::vector<std::shared_ptr<CBloc>>;

// The ladder's last node, by nodal analysis: node 1 held at E, series[k] from node k+1
// to node k+2, shunts[k] from node k+2 to the ground (k from 0).
double DerniereTension(double e, const std::vector<double>& series, const std::vector<double>& shunts) {
    const size_t n = series.size();   // unknown nodes 2 .. n+1
    std::vector<std::vector<double>> a(n, std::vector<double>(n + 1, 0.0));
    for (size_t k = 0; k < n; ++k) {
        const double gs = 1 / series[k], gp = 1 / shunts[k];
        // Node k+2: its series resistor back to node k+1, its shunt, the next series.
        a[k][k] += gs + gp;
        if (k > 0) a[k][k - 1] -= gs;
        else a[k][n] += gs * e;
        if (k + 1 < n) {
            const double gn = 1 / series[k + 1];
            a[k][k] += gn;
            a[k][k + 1] -= gn;
        }
    }
    for (size_t c = 0; c < n; ++c)
        for (size_t r = c + 1; r < n; ++r) {
            const double f = a[r][c] / a[c][c];
            for (size_t j = c; j <= n; ++j) a[r][j] -= f * a[c][j];
        }
    std::vector<double> v(n);
    for (size_t r = n; r-- > 0;) {
        double s = a[r][n];
        for (size_t j = r + 1; j < n; ++j) s -= a[r][j] * v[j];
        v[r] = s / a[r][r];
    }
    return v[n - 1];
}

::testing::AssertionResult Proche(double lu, double attendu) {
    if (std::fabs(lu - attendu) <= 1e-9 * std::fabs(attendu)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << lu << " instead of " << attendu;
}

class ValeursEnTacheFenetre : public FenetreInstrumentsTest {
protected:
    void SetUp() override {
        FenetreInstrumentsTest::SetUp();
        compteur = std::make_unique<AttenteComptee>();
    }
    void TearDown() override {
        platform::SetUserCancelledHook(nullptr);
        compteur.reset();
        FenetreInstrumentsTest::TearDown();
    }

    // A ladder of `sections` sections, the voltmeter on its last node; the blocks in
    // the order source, series resistors, shunts, voltmeter.
    void Echelle(int sections) {
        dessin_test::Dessin d(pilote->Schema());
        source = d.Dipole("CSourceTension", 0, 1);
        for (int k = 1; k <= sections; ++k) series.push_back(d.Dipole("CResistance", k, k + 1));
        d.Masse(0);
        for (int k = 1; k <= sections; ++k) shunts.push_back(d.Dipole("CResistance", k + 1, 0));
        voltmetre = d.Dipole("CVoltmetre", sections + 1, 0);
        d.Construire();
        fenetre->Rafraichir();
        QApplication::processEvents();
    }

    CListBoxNomenclature* Liste() const { return fenetre->EditeurNomenclature()->listBoxNomenclature; }
    int Rangee(const std::shared_ptr<CBloc>& b) const {
        return pilote->Schema().GetNomenclature(Liste())->IndexElement(b->ID());
    }
    // A value cell (column 3) edited as the user does: its editor opened, all selected,
    // the text typed, Return.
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
    double Valeur(const std::shared_ptr<CBloc>& b) const { return b->GetLitteral()->valeur; }
    double Oracle() const {
        std::vector<double> s, p;
        for (const auto& b : series) s.push_back(Valeur(b));
        for (const auto& b : shunts) p.push_back(Valeur(b));
        return DerniereTension(Valeur(source), s, p);
    }
    double Lu() const {
        auto l = pilote->Simulateur()->GetCircuit()->Litteraux()->GetLitteral(voltmetre->GetLitteral()->Notation());
        return l ? std::fabs(l->valeur) : std::nan("");
    }

    std::unique_ptr<AttenteComptee> compteur;
    std::shared_ptr<CBloc> source, voltmetre;
    Blocs series, shunts;
};

} // namespace

// On the ladder every value typed goes behind the waiting window, the circuit stays on
// and reads what a nodal solve at the values held gives; seeded values.
TEST_F(ValeursEnTacheFenetre, ALadderValuesATypedValueBehindTheWaitingWindow) {
    ASSERT_NO_FATAL_FAILURE(Echelle(4));
    Allumer();
    ASSERT_TRUE(pilote->Simulateur()->RegleValeursEnTache());
    EXPECT_TRUE(Proche(Lu(), Oracle()));
    const int apresAllumage = compteur->fenetres;
    std::mt19937 alea(20261229);
    std::uniform_int_distribution<int> ohms(1, 999);
    Blocs tous = series;
    tous.insert(tous.end(), shunts.begin(), shunts.end());
    for (int essai = 0; essai < 6; ++essai) {
        const auto& b = tous[static_cast<size_t>(alea() % tous.size())];
        const std::string texte = std::to_string(ohms(alea)) + "." + std::to_string(ohms(alea) % 10) + "k";
        SCOPED_TRACE(texte);
        ASSERT_NO_FATAL_FAILURE(Taper(b, texte));
        EXPECT_EQ(compteur->fenetres, apresAllumage + essai + 1);
        EXPECT_EQ(Valeur(b), std::strtod(texte.c_str(), nullptr) * 1e3);
        ASSERT_TRUE(pilote->LeCircuitEstAllume()) << fenetre->TexteMessage().toStdString();
        EXPECT_TRUE(Proche(Lu(), Oracle()));
    }
    EXPECT_TRUE(boites.empty());
}

// A divider's value is valued inline: no waiting window, the reading right.
TEST_F(ValeursEnTacheFenetre, ADividerValuesATypedValueWithoutTheWaitingWindow) {
    ASSERT_NO_FATAL_FAILURE(Echelle(1));
    Allumer();
    ASSERT_FALSE(pilote->Simulateur()->RegleValeursEnTache());
    const int apresAllumage = compteur->fenetres;
    ASSERT_NO_FATAL_FAILURE(Taper(series[0], "3.3k"));
    EXPECT_EQ(compteur->fenetres, apresAllumage);
    ASSERT_TRUE(pilote->LeCircuitEstAllume());
    EXPECT_TRUE(Proche(Lu(), Oracle()));
}

// A refusal of the memory at the k-th allocation of the valuation on the resolution
// thread: the circuit goes off with the memory message, the value typed kept, and the
// next switch-on reads it right; past the valuation's last allocation it stays on.
TEST_F(ValeursEnTacheFenetre, ARefusalInTheValuationEndsOnTheMemoryMessage) {
    ASSERT_NO_FATAL_FAILURE(Echelle(4));
    const std::thread::id gui = std::this_thread::get_id();
    std::atomic<long> avant{-1};
    platform::SetUserCancelledHook([&] {
        // Armed on the worker, at its first look at the stop.
        if (std::this_thread::get_id() != gui) {
            if (const long k = avant.exchange(-1); k >= 0) nouveau_refusable::Armer(k);
        }
        return false;
    });
    bool resteAllume = false;
    int refus = 0;
    for (long k : {0L, 1L, 2L, 5L, 20L, 100L, 1000L, 100000L}) {
        SCOPED_TRACE(k);
        if (!pilote->LeCircuitEstAllume()) Allumer();
        const std::string texte = std::to_string(2 + k % 7) + ".2k";
        avant = k;
        ASSERT_NO_FATAL_FAILURE(Taper(series[2], texte));
        nouveau_refusable::Desarmer();
        QApplication::processEvents();
        EXPECT_EQ(Valeur(series[2]), std::strtod(texte.c_str(), nullptr) * 1e3);
        if (pilote->LeCircuitEstAllume()) {
            resteAllume = true;
            EXPECT_TRUE(Proche(Lu(), Oracle()));
            continue;
        }
        ++refus;
        EXPECT_NE(fenetre->TexteMessage().toStdString().find(CSolveur::kMemoireInsuffisante), std::string::npos)
            << fenetre->TexteMessage().toStdString();
        Allumer();
        EXPECT_TRUE(Proche(Lu(), Oracle()));
    }
    EXPECT_GT(refus, 0);
    EXPECT_TRUE(resteAllume);
    platform::SetUserCancelledHook(nullptr);
    EXPECT_TRUE(boites.empty());
}

// Stop pressed while the ladder's readings are valued again: the circuit goes off as
// after a stopped switch-on, the message says so, the value typed stays; saved, the
// file reopens with it and switches on to its readings. The valuation is held at its
// first look at the stop until the click has been served.
TEST_F(ValeursEnTacheFenetre, AStoppedValuationSwitchesTheCircuitOffAndKeepsTheValue) {
    ASSERT_NO_FATAL_FAILURE(Echelle(4));
    Allumer();
    ArretTenu tenu;
    tenu.Armer(true);
    compteur->arreter = true;
    ASSERT_NO_FATAL_FAILURE(Taper(series[1], "4.7k"));
    compteur->arreter = false;
    tenu.Armer(false);
    EXPECT_TRUE(compteur->appuye);
    QApplication::processEvents();
    EXPECT_FALSE(pilote->LeCircuitEstAllume());
    EXPECT_NE(fenetre->TexteMessage().toStdString().find(CSolution::kCalculsInterrompus), std::string::npos)
        << fenetre->TexteMessage().toStdString();
    EXPECT_EQ(Valeur(series[1]), 4.7e3);

    // Switched on again: the readings of the value kept.
    Allumer();
    EXPECT_TRUE(Proche(Lu(), Oracle()));

    // Saved, reopened and switched on: the same.
    const double attendu = Oracle();
    fichiers = {Chemin("arrete.zqn")};
    ASSERT_TRUE(Choisir("FichierEnregistrer"));
    ASSERT_TRUE(Choisir("FichierNouveau"));
    fichiers = {Chemin("arrete.zqn")};
    ASSERT_TRUE(Choisir("FichierOuvrir"));
    auto relu = std::dynamic_pointer_cast<CBloc>(pilote->Schema().ElementUniqueALaPosition(*voltmetre->GetAncrage()));
    ASSERT_NE(relu, nullptr);
    voltmetre = relu;
    Allumer();
    EXPECT_TRUE(Proche(Lu(), attendu));
    EXPECT_TRUE(boites.empty());
}
