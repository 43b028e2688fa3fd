// The frequency of an AC circuit typed with more digits than its row shows (1.234375 kHz
// shown "1.23 kHz"), then multiplied and divided by 10 with the frequency strip's zones:
// the digits typed move by whole decades and stay, through saving, reopening and
// switching on; a product past the frequency's range is refused and changes nothing. A
// drag of the knob still enters the value it points at with the digits the row shows.
// Through the real list's cell editor and the strip's mouse events; the oracles are the
// typed decimals read by the C library, and the RC divider's closed form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <memory>
#include <string>

#include "FenetreInstrumentsTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "circuit/CSchemaAC.h"
#include "editor/CControleValeur.h"
#include "editor/CListBoxProprietesCommunes.h"
#include "editor/ConteneurEditeurNomenclature.h"

using namespace fenetre_test;

namespace {

double Decimal(const std::string& t) { return std::strtod(t.c_str(), nullptr); }

class FrequenceTenueFenetre : public FenetreInstrumentsTest {
protected:
    CListBoxProprietesCommunes* Communes() const { return fenetre->EditeurNomenclature()->ListBoxProprietesCommunes; }
    CControleValeur* Bande() const { return fenetre->EditeurNomenclature()->controleFrequence; }
    double Frequence() const { return dynamic_cast<CSchemaAC&>(pilote->Schema()).ValeurFrequence(); }
    // The frequency cell edited as the user does it.
    void Taper(const std::string& texte) {
        QApplication::setActiveWindow(fenetre);
        Communes()->editItem(Communes()->item(1, 2));
        QWidget* editeur = QApplication::focusWidget();
        ASSERT_NE(editeur, nullptr);
        ASSERT_TRUE(Communes()->isAncestorOf(editeur));
        QTest::keyClick(editeur, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editeur, QString::fromStdString(texte));
        QTest::keyClick(editeur, Qt::Key_Return);
        QApplication::processEvents();
    }
    void Fois10() { QTest::mouseClick(Bande(), Qt::LeftButton, {}, QPoint(100, 10)); }
    void Sur10() { QTest::mouseClick(Bande(), Qt::LeftButton, {}, QPoint(30, 10)); }
    // The value the frequency row shows, read back as typed.
    double Montree() const {
        double v = 0;
        ModuleExpAlg::gLireValeurSaisie(22, Communes()->Cellule(1, 2) + "\t" + Communes()->Cellule(1, 3), v);
        return v;
    }
};

} // namespace

TEST_F(FrequenceTenueFenetre, TheStripsZonesMoveTheTypedDigitsByDecades) {
    pilote->ChangerRegime(1);
    std::shared_ptr<CBloc> source, resistance, condensateur, voltmetre;
    {
        dessin_test::Dessin d(pilote->Schema());
        source = d.Dipole("CSourceTensionSinus", 0, 1);
        resistance = d.Dipole("CResistance", 1, 2);
        condensateur = d.Dipole("CCondensateur", 2, 0);
        voltmetre = d.Dipole("CVoltmetreSinus", 2, 0);
        d.Masse(0);
        d.Construire();
    }
    fenetre->Rafraichir();
    QApplication::processEvents();
    ASSERT_TRUE(Bande()->isVisible());
    ASSERT_NO_FATAL_FAILURE(Taper("1.234375k"));
    ASSERT_EQ(Frequence(), Decimal("1.234375e3"));
    EXPECT_EQ(Communes()->Cellule(1, 2), "1.23");
    EXPECT_NE(Montree(), Frequence());

    struct Pas {
        bool fois;
        const char* oracle;
    };
    const Pas pas[] = {{true, "12.34375e3"}, {false, "1.234375e3"}, {false, "123.4375"}, {false, "12.34375"},
                       {true, "123.4375"}};
    for (const Pas& p : pas) {
        SCOPED_TRACE(p.oracle);
        if (p.fois) Fois10();
        else Sur10();
        EXPECT_EQ(Frequence(), Decimal(p.oracle));
        EXPECT_EQ(Bande()->Valeur(), Frequence());
        EXPECT_NE(Montree(), Frequence()) << Communes()->Cellule(1, 2);
    }
    EXPECT_TRUE(fenetre->isWindowModified());

    // Saved, opened again and switched on: the frequency to its last digit, in the
    // circuit solved too.
    fichiers = {Chemin("frequence.zqn")};
    ASSERT_TRUE(Choisir("FichierEnregistrer"));
    ASSERT_TRUE(Choisir("FichierNouveau"));
    fichiers = {Chemin("frequence.zqn")};
    ASSERT_TRUE(Choisir("FichierOuvrir"));
    ASSERT_EQ(pilote->RegimeDeFoctionnement(), 1);
    fenetre->Rafraichir();
    QApplication::processEvents();
    const double f = Decimal("123.4375");
    EXPECT_EQ(Frequence(), f);
    EXPECT_EQ(Bande()->Valeur(), f);
    Allumer();
    auto litteraux = pilote->Simulateur()->GetCircuit()->Litteraux();
    auto valeur = [&](const std::shared_ptr<CBloc>& b) {
        auto l = litteraux->GetLitteral(b->GetLitteral()->Notation());
        return l ? l->valeur : std::nan("");
    };
    auto u = std::dynamic_pointer_cast<CLitteralComplexe>(litteraux->GetLitteral(voltmetre->GetLitteral()->Notation()));
    auto e = std::dynamic_pointer_cast<CLitteralComplexe>(litteraux->GetLitteral(source->GetLitteral()->Notation()));
    ASSERT_NE(u, nullptr);
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(u->leModule && e->leModule);
    const double x = 2 * M_PI * f * valeur(resistance) * valeur(condensateur);
    const double rapport = 1 / std::sqrt(1 + x * x);
    EXPECT_NEAR(u->leModule->valeur / e->leModule->valeur, rapport, 1e-12 * rapport);
    // With the frequency the row shows, the divider would give another ratio.
    const double xm = 2 * M_PI * Montree() * valeur(resistance) * valeur(condensateur);
    EXPECT_GT(std::fabs(1 / std::sqrt(1 + xm * xm) - rapport), 1e-6);
    EXPECT_TRUE(boites.empty());
}

TEST_F(FrequenceTenueFenetre, AProductPastTheRangeIsRefusedAndADragEntersTheDigitsShown) {
    pilote->ChangerRegime(1);
    fenetre->Rafraichir();
    QApplication::processEvents();
    ASSERT_TRUE(Bande()->isVisible());
    ASSERT_NO_FATAL_FAILURE(Taper("123.4375M"));
    ASSERT_EQ(Frequence(), Decimal("123.4375e6"));
    Fois10();
    EXPECT_EQ(Frequence(), Decimal("123.4375e6"));
    EXPECT_EQ(Bande()->Valeur(), Frequence());
    ASSERT_NO_FATAL_FAILURE(Taper("1.234375m"));
    ASSERT_EQ(Frequence(), Decimal("1.234375e-3"));
    Sur10();
    EXPECT_EQ(Frequence(), Decimal("1.234375e-3"));
    // The knob dragged to the decade's middle: the value there, with the row's digits.
    ASSERT_NO_FATAL_FAILURE(Taper("1.234375k"));
    const int x = static_cast<int>(std::lround(Bande()->XCurseur()));
    QTest::mousePress(Bande(), Qt::LeftButton, {}, QPoint(x, 10));
    QMouseEvent glisse(QEvent::MouseMove, QPointF(205, 10), QPointF(Bande()->mapToGlobal(QPoint(205, 10))),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Bande(), &glisse);
    QTest::mouseRelease(Bande(), Qt::LeftButton, {}, QPoint(205, 10));
    QApplication::processEvents();
    EXPECT_EQ(Frequence(), Montree());
    EXPECT_EQ(Frequence(), 5500.0);
}
