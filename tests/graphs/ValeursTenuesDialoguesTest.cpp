// Limits of a graph's axes held with more digits than the limits list shows them
// (1.234375 shown "1.23"): a row left as written, or typed back as it shows, keeps its
// limit to the last digit when the other row is edited, when a limit of another axis
// is, and when nothing is; the number left as written under another prefix chosen from
// the unit menu is the limit held, scaled. Through the rows' own cell editors and the
// unit menu, alone, in the graph definition dialog and in the parameter limits dialog
// of the graph panel. The oracles are the typed decimals read by the C library. And the
// calibre dialog: OK with its slider unmoved keeps the calibre it shows, even one
// outside the range the slider offers.
#include <QApplication>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "PanneauGrapheTestSupport.h"
#include "algebra/ModuleExpAlg.h"
#include "core/App.h"
#include "core/CPreferencesZandrup.h"
#include "editor/CBoutonPalette.h"
#include "graphs/CDonneesAxe.h"
#include "graphs/CGrandeurCalibree.h"
#include "graphs/qt/ConteneurDefinitionAxe.h"
#include "graphs/qt/ConteneurSelecteurLimitesAxe.h"
#include "graphs/qt/DialogueDefinitionGraphe.h"
#include "graphs/qt/DialogueLimitesParametre.h"
#include "graphs/qt/DialogueSelectionCalibre.h"

using graphes_test::PanneauGrapheTest;

namespace {

double Decimal(const std::string& t) { return std::strtod(t.c_str(), nullptr); }

// A limit cell edited as the user does it: its editor opened, all selected, the text
// typed key by key, Return.
void Taper(QTableWidget* liste, int ligne, const std::string& texte) {
    QApplication::setActiveWindow(liste->window());
    liste->editItem(liste->item(ligne, 1));
    QWidget* editeur = QApplication::focusWidget();
    ASSERT_NE(editeur, nullptr);
    ASSERT_TRUE(liste->isAncestorOf(editeur));
    QTest::keyClick(editeur, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editeur, QString::fromStdString(texte));
    QTest::keyClick(editeur, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(liste->item(ligne, 1)->text().toStdString(), texte);
}

// A unit chosen from a row's unit menu.
bool ChoisirUnite(ConteneurSelecteurLimitesAxe& s, int ligne, const std::string& unite) {
    s.ListBoxLimites_CellClick(ligne, 2);
    for (QAction* a : s.selecteurUnite->actions())
        if (a->text().toStdString() == unite) {
            a->trigger();
            s.selecteurUnite->hide();
            return true;
        }
    s.selecteurUnite->hide();
    return false;
}

std::string Texte(QTableWidget* liste, int ligne, int colonne) { return liste->item(ligne, colonne)->text().toStdString(); }

// An axis of one kind, its limits held (in the record's unit), a new limit typed in each
// row and the decimal it stands for in the record's unit (typed in radians: the typed
// number in degrees), and a unit chosen for one row with the limit held then.
struct Cas {
    const char* nom;
    int32_t grandeur;
    const char* unite;
    bool degresAffiches;
    const char* tenues[2];
    const char* tapes[2];
    const char* oracles[2];
    int ligneUnite;           // -1: no unit menu for this axis
    const char* uniteChoisie;
    const char* oracleUnite;  // the limit held after step 3, under the new prefix
};

const Cas kCas[] = {
    {"volts", 3, "V", true, {"-1.9375", "4.6875"}, {"-1.234375", "3.515625"}, {"-1.234375", "3.515625"}, 1, "mV",
     "3.515625e-3"},
    {"ohms", 10, "\u03A9", true, {"123.4375", "31234.375"}, {"1234.375", "12.34375k"}, {"1234.375", "12.34375e3"}, 1,
     "M\u03A9", "12.34375e6"},
    {"hertz", 22, "Hz", true, {"12.34375", "1234.375"}, {"23.4375", "2.34375k"}, {"23.4375", "2.34375e3"}, 0, "mHz",
     "23.4375e-3"},
    {"degrees shown in degrees", 25, "\u00B0", true, {"-123.4375", "98.765625"}, {"-45.125", "12.5625"},
     {"-45.125", "12.5625"}, -1, "", ""},
    {"degrees shown in radians", 25, "\u00B0", false, {"-123.4375", "98.765625"}, {"-1.234375", "0.5625"},
     {"", ""}, -1, "", ""},
};

class LimitesTenues : public PanneauGrapheTest, public ::testing::WithParamInterface<Cas> {};

} // namespace

TEST_P(LimitesTenues, ARowLeftAsWrittenKeepsItsLimitToTheLastDigit) {
    const Cas& c = GetParam();
    App::preferences->SetAnglesAffichesEnDegre(c.degresAffiches);
    QWidget hote;
    auto* s = new ConteneurSelecteurLimitesAxe(&hote);
    hote.show();
    auto d = std::make_shared<CDonneesAxe>();
    d->notation = "X";
    d->grandeur = c.grandeur;
    d->unite = c.unite;
    double attendues[2] = {Decimal(c.tenues[0]), Decimal(c.tenues[1])};
    d->valeurMinimum = attendues[0];
    d->valeurMaximum = attendues[1];
    s->Initialisation(d);
    QTableWidget* liste = s->ListBoxLimites;
    // The rows show fewer digits than the limits hold: read back, they are other limits.
    for (int l = 0; l < 2; ++l) {
        double montre = 0;
        ASSERT_TRUE(ModuleExpAlg::gLireValeurSaisie(c.grandeur, Texte(liste, l, 1) + "\t" + Texte(liste, l, 2), montre));
        if (c.grandeur == 25) montre = ModuleExpAlg::gConversionRadianEnDegre(montre);
        EXPECT_NE(montre, attendues[l]) << Texte(liste, l, 1);
    }
    auto verifier = [&](const char* etape, bool modifiees) {
        SCOPED_TRACE(etape);
        ASSERT_TRUE(s->ActualisationDonnees()) << s->StaticTexteErreur->text().toStdString();
        EXPECT_EQ(d->valeurMinimum, attendues[0]);
        EXPECT_EQ(d->valeurMaximum, attendues[1]);
        EXPECT_EQ(d->modifiees, modifiees);
    };
    verifier("nothing edited", false);
    // One row typed after the other: each typed limit is held to its last digit when
    // the other row is typed, and the row not typed keeps the limit held.
    for (int l = 0; l < 2; ++l) {
        SCOPED_TRACE(c.tapes[l]);
        ASSERT_NO_FATAL_FAILURE(Taper(liste, l, c.tapes[l]));
        ASSERT_TRUE(s->ActualisationDonnees()) << s->StaticTexteErreur->text().toStdString();
        EXPECT_TRUE(d->modifiees);
        const double lu = l == 0 ? d->valeurMinimum : d->valeurMaximum;
        if (c.grandeur == 25) {
            // Typed in degrees or radians, stored in degrees.
            const double oracle = c.degresAffiches ? Decimal(c.oracles[l]) : Decimal(c.tapes[l]) * 180 / M_PI;
            EXPECT_NEAR(lu, oracle, 1e-12 * std::fabs(oracle));
        } else {
            EXPECT_EQ(lu, Decimal(c.oracles[l]));
        }
        attendues[l] = lu;
        EXPECT_EQ(l == 0 ? d->valeurMaximum : d->valeurMinimum, attendues[1 - l]);
    }
    // Both rows typed back as they show: the limits held.
    const std::string montres[2] = {Texte(liste, 0, 1), Texte(liste, 1, 1)};
    for (int l = 0; l < 2; ++l) ASSERT_NO_FATAL_FAILURE(Taper(liste, l, montres[l] + "0"));
    for (int l = 0; l < 2; ++l) ASSERT_NO_FATAL_FAILURE(Taper(liste, l, montres[l]));
    verifier("typed back as shown", false);
    if (c.ligneUnite < 0) return;
    // Another unit and back: the limit held; another unit kept: the limit held, scaled.
    const int l = c.ligneUnite;
    const std::string unite = Texte(liste, l, 2);
    ASSERT_TRUE(ChoisirUnite(*s, l, c.uniteChoisie));
    ASSERT_TRUE(ChoisirUnite(*s, l, unite));
    verifier("unit chosen back", false);
    ASSERT_TRUE(ChoisirUnite(*s, l, c.uniteChoisie));
    attendues[l] = Decimal(c.oracleUnite);
    verifier("unit chosen", true);
}

INSTANTIATE_TEST_SUITE_P(Axes, LimitesTenues, ::testing::ValuesIn(kCas),
                         [](const ::testing::TestParamInfo<Cas>& i) {
                             std::string n;
                             for (char ch : std::string(i.param.nom)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return n;
                         });

namespace {

class LimitesTenuesPanneau : public PanneauGrapheTest {
protected:
    static bool ChoisirNotation(ConteneurDefinitionAxe* axe, const std::string& n) {
        QTest::mouseClick(axe->CanvasNotationChoisie, Qt::LeftButton);
        return Choisir(axe->menuNotationAxe, n);
    }
    static QTableWidget* Liste(ConteneurDefinitionAxe* axe) { return axe->SelecteurLimitesAxe->ListBoxLimites; }
    void Limites(int32_t type, double& mini, double& maxi) const {
        auto d = grapheur->GetDonneesAxe(type);
        mini = d->valeurMinimum;
        maxi = d->valeurMaximum;
    }
};

} // namespace

// I against V swept by R1: the limits typed in the definition dialog are held to their
// last digit when the dialog is opened again and one limit of one axis typed, and when
// the parameter's own limits dialog changes only its maximum.
TEST_F(LimitesTenuesPanneau, LimitsTypedInTheDialogsStayWhenAnotherIsTyped) {
    ConteneurGraphe* p = Ouvrir();
    const std::string r1 = circuit->N(circuit->r1), v = circuit->N(circuit->voltmetre),
                      i = circuit->N(circuit->amperemetre);
    PendantDialogue<DialogueDefinitionGraphe>([&](DialogueDefinitionGraphe& d) {
        ASSERT_TRUE(ChoisirNotation(d.ConteneurDefinitionAxeHorizontal, v));
        ASSERT_TRUE(ChoisirNotation(d.ConteneurDefinitionAxeVertical, i));
        ASSERT_FALSE(d.ConteneurDefinitionAxeParametre->isHidden());
        ASSERT_TRUE(ChoisirNotation(d.ConteneurDefinitionAxeParametre, r1));
        ASSERT_NO_FATAL_FAILURE(Taper(Liste(d.ConteneurDefinitionAxeHorizontal), 0, "1.234375"));
        ASSERT_NO_FATAL_FAILURE(Taper(Liste(d.ConteneurDefinitionAxeHorizontal), 1, "7.109375"));
        ASSERT_NO_FATAL_FAILURE(Taper(Liste(d.ConteneurDefinitionAxeVertical), 1, "9.765625m"));
                // R1's limits typed in ohms, chosen from the unit menu.
        ConteneurSelecteurLimitesAxe& r = *d.ConteneurDefinitionAxeParametre->SelecteurLimitesAxe;
        for (int l = 0; l < 2; ++l) ASSERT_TRUE(ChoisirUnite(r, l, "\u03A9"));
        ASSERT_NO_FATAL_FAILURE(Taper(r.ListBoxLimites, 0, "123.4375"));
        ASSERT_NO_FATAL_FAILURE(Taper(r.ListBoxLimites, 1, "31234.375"));
        QTest::mouseClick(d.boutonOK, Qt::LeftButton);
    });
    p->boutonDefinition->Clic();
    ASSERT_TRUE(grapheur->GrapheDefini());
    double x[2], y[2], r[2];
    auto lire = [&] {
        Limites(ModuleCourbes::Horizontal, x[0], x[1]);
        Limites(ModuleCourbes::Vertical, y[0], y[1]);
        Limites(ModuleCourbes::Parametre, r[0], r[1]);
    };
    lire();
    const double vmin = Decimal("1.234375"), vmax = Decimal("7.109375"), imax = Decimal("9.765625e-3");
    const double rmin = Decimal("123.4375"), rmax = Decimal("31234.375");
    EXPECT_EQ(x[0], vmin);
    EXPECT_EQ(x[1], vmax);
    EXPECT_EQ(y[1], imax);
    const double imin = y[0];
    EXPECT_EQ(r[0], rmin);
    EXPECT_EQ(r[1], rmax);

    // Opened again: only the vertical minimum typed.
    PendantDialogue<DialogueDefinitionGraphe>([&](DialogueDefinitionGraphe& d) {
        EXPECT_EQ(Texte(Liste(d.ConteneurDefinitionAxeHorizontal), 0, 1), "1.23");
        ASSERT_NO_FATAL_FAILURE(Taper(Liste(d.ConteneurDefinitionAxeVertical), 0, "-2.34375m"));
        QTest::mouseClick(d.boutonOK, Qt::LeftButton);
    });
    p->boutonDefinition->Clic();
    lire();
    EXPECT_EQ(x[0], vmin);
    EXPECT_EQ(x[1], vmax);
    EXPECT_EQ(y[0], Decimal("-2.34375e-3"));
    EXPECT_NE(y[0], imin);
    EXPECT_EQ(y[1], imax);
    EXPECT_EQ(r[0], rmin);
    EXPECT_EQ(r[1], rmax);

    // The parameter's limits dialog: the maximum typed, the minimum left as it shows.
    PendantDialogue<DialogueLimitesParametre>([&](DialogueLimitesParametre& d) {
        QTableWidget* liste = d.selecteurLimitesParametre->ListBoxLimites;
        EXPECT_EQ(Texte(liste, 0, 1), "123");
        ASSERT_NO_FATAL_FAILURE(Taper(liste, 1, "23.4375k"));
        QTest::mouseClick(d.PushButtonOK, Qt::LeftButton);
    });
    p->SelectionLimitesParametre();
    lire();
    EXPECT_EQ(r[0], rmin);
    EXPECT_EQ(r[1], Decimal("23.4375e3"));
    EXPECT_EQ(x[0], vmin);
    EXPECT_EQ(y[1], imax);

    // Nothing typed, OK: nothing changes.
    PendantDialogue<DialogueLimitesParametre>(
        [&](DialogueLimitesParametre& d) { QTest::mouseClick(d.PushButtonOK, Qt::LeftButton); });
    p->SelectionLimitesParametre();
    PendantDialogue<DialogueDefinitionGraphe>(
        [&](DialogueDefinitionGraphe& d) { QTest::mouseClick(d.boutonOK, Qt::LeftButton); });
    p->boutonDefinition->Clic();
    lire();
    EXPECT_EQ(r[0], rmin);
    EXPECT_EQ(r[1], Decimal("23.4375e3"));
    EXPECT_EQ(x[0], vmin);
    EXPECT_EQ(x[1], vmax);
    EXPECT_EQ(y[0], Decimal("-2.34375e-3"));
    EXPECT_EQ(y[1], imax);
}

// A calibre of 5 V where the slider offers 1 mV to 100 mV (it stands at 100 mV): OK
// unmoved keeps 5 V, as the text shows; moved and brought back, the text shows 100 mV
// and OK takes it; a calibre inside the range is written back as it was.
TEST_F(LimitesTenuesPanneau, TheCalibreDialogKeepsTheCalibreItShowsUntilTheSliderMoves) {
    auto q = std::make_shared<CGrandeurCalibree>("u", 3, "V", -20, 20, "5 ");
    q->RestreindreCalibresLimites(1e-3, 0.1);
    ASSERT_EQ(CGrandeurCalibree::GetCalibreNumero(q->numeroMaxCalibre), "100 m");
    const int32_t numero = q->numeroCalibre;
    {
        DialogueSelectionCalibre d;
        d.Initialisation(*q);
        d.show();
        EXPECT_EQ(d.StaticTextCalibre->text().toStdString(), "5 V");
        EXPECT_EQ(d.SliderCalibre->value(), q->numeroMaxCalibre);
        QTest::mouseClick(d.PushButtonOK, Qt::LeftButton);
        EXPECT_EQ(q->calibre, "5 ");
        EXPECT_EQ(q->numeroCalibre, numero);
    }
    {
        DialogueSelectionCalibre d;
        d.Initialisation(*q);
        d.show();
        QApplication::setActiveWindow(&d);
        d.SliderCalibre->setFocus();
        QTest::keyClick(d.SliderCalibre, Qt::Key_Left);
        QTest::keyClick(d.SliderCalibre, Qt::Key_Right);
        EXPECT_EQ(d.StaticTextCalibre->text().toStdString(), "100 mV");
        QTest::mouseClick(d.PushButtonOK, Qt::LeftButton);
        EXPECT_EQ(q->calibre, "100 m");
        EXPECT_EQ(q->numeroCalibre, q->numeroMaxCalibre);
    }
    {
        q->calibre = "20 m";
        q->numeroCalibre = CGrandeurCalibree::NumeroDuCalibre("20 m");
        DialogueSelectionCalibre d;
        d.Initialisation(*q);
        d.show();
        EXPECT_EQ(d.SliderCalibre->value(), q->numeroCalibre);
        QTest::mouseClick(d.PushButtonOK, Qt::LeftButton);
        EXPECT_EQ(q->calibre, "20 m");
    }
}
