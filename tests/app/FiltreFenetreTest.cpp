// The frequency-response instruments through the circuit window in AC: the
// "Transfer function" command opens the filter description of a switched-on RC
// filter, which names the filter and fits its height to the document; switching the
// circuit off changes the document to say so.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

#include "common/ImagesEssai.h"
#include "../analysis/DessinCircuit.h"
#include "FenetreInstrumentsTestSupport.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "analysis/IPiloteSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "app/CConfigurationMarquot.h"
#include "app/CSolveurSimulateur.h"
#include "circuit/CPressePapierZandrup.h"
#include "common/GlisserDehors.h"
#include "documents/CDocument2D.h"
#include "documents/CElementTexte2D.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "formulas/CCreateurFormule2D.h"
#include "formulas/ModuleFormules2D.h"
#include "graphs/CGrapheur.h"
#include "graphs/ModuleCouleurs.h"
#include "graphs/ModuleCourbes.h"
#include "instruments/CDescripteurFiltre.h"
#include "instruments/CProprietesFiltre.h"
#include "instruments/qt/ConteneurDescriptionFiltre.h"
#include "instruments/qt/ConteneurGrapheBode.h"
#include "instruments/qt/DialogueSelectionLimitesAxeLogFrequence.h"
#include "instruments/CAxeGain.h"
#include "instruments/CAxeLogFrequence.h"
#include "instruments/CGrapheBode.h"
#include "instruments/CGrapheurBode.h"
#include "editor/CBoutonPalette.h"
#include "circuit/CNomenclature.h"
#include "editor/CListBoxNomenclature.h"
#include "editor/ConteneurEditeurNomenclature.h"
#include "graphs/CEtiquetteCoordonnees.h"
#include "graphs/qt/CCanvasSelecteurRectangle.h"
#include "graphs/qt/DialogueSelectionCalibre.h"
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace fenetre_test;

namespace {

class FiltreFenetre : public FenetreGraphesTest {
protected:
    void TearDown() override {
        FenetreGraphesTest::TearDown();
        CDescripteurFiltre::fabriqueConteneur = nullptr;
        ConteneurGrapheBode::gMenuSurgissant = nullptr;
    }
    // In AC: a source, R then C to ground, a voltmeter across C.
    void FiltreRC(bool allumer) {
        pilote->ChangerRegime(1);
        QApplication::processEvents();
        dessin_test::Dessin d(pilote->Schema());
        E = d.Dipole("CSourceTensionSinus", 0, 1);
        R = d.Dipole("CResistance", 1, 2);
        C = d.Dipole("CCondensateur", 2, 0);
        V = d.Dipole("CVoltmetreSinus", 2, 0);
        d.Masse(0);
        d.Construire();
        R->GetLitteral()->valeur = 1000;
        C->GetLitteral()->valeur = 1e-7;
        if (allumer) Allumer();
    }
    QList<ConteneurDescriptionFiltre*> Descriptions() const {
        return fenetre->findChildren<ConteneurDescriptionFiltre*>();
    }
    QList<ConteneurGrapheBode*> Bodes() const { return fenetre->findChildren<ConteneurGrapheBode*>(); }
    static QPoint Centre(const CCanvasSelecteurRectangle* c, int reference) {
        for (const auto& r : c->Rectangles())
            if (r->reference == reference) return {r->gauche() + r->largeur() / 2, r->haut() + r->hauteur() / 2};
        ADD_FAILURE() << "no hot rectangle " << reference;
        return {};
    }
    // A click on a hot rectangle: the pointer hovers it first, as a user's does.
    static void Survoler(CCanvasSelecteurRectangle* c, int reference) {
        const QPoint ici = Centre(c, reference);
        QTest::mouseMove(c, ici);
        c->Event_MouseMove(ici.x(), ici.y());
    }
    static void Cliquer(CCanvasSelecteurRectangle* c, int reference) {
        QTest::mouseClick(c, Qt::LeftButton, {}, Centre(c, reference));
    }
    // Answers the next modal dialog of that class once it is up (polled, so that no
    // event processed before the dialog opens can run the answer too early).
    template <typename T>
    void Repondre(std::function<void(T*)> reponse) {
        auto* t = new QTimer(fenetre);
        t->setInterval(10);
        QObject::connect(t, &QTimer::timeout, t, [t, reponse] {
            if (auto* d = dynamic_cast<T*>(QApplication::activeModalWidget())) {
                t->stop();
                t->deleteLater();
                reponse(d);
            }
        });
        t->start();
    }
    // A click on the hot rectangle: true when it opened a dialog of that class (cancelled).
    template <typename T>
    bool OuvreLeDialogue(CCanvasSelecteurRectangle* c, int reference) {
        bool vu = false;
        Survoler(c, reference);
        Repondre<T>([&](T* d) {
            vu = true;
            QTest::mouseClick(d->PushButtonAnnuler, Qt::LeftButton);
        });
        Cliquer(c, reference);
        QApplication::processEvents();
        return vu;
    }
    static std::string PremierTexte(ConteneurDescriptionFiltre* p) {
        auto e = std::dynamic_pointer_cast<CElementTexte2D>(p->ConteneurDocFiltre2D->Document().Elements().ElementNumero(1));
        return e ? e->GetTexte() : "";
    }

    std::shared_ptr<CBloc> E, R, C, V;
};

} // namespace

TEST_F(FiltreFenetre, TransferFunctionCommandDescribesTheSwitchedOnRcFilter) {
    FiltreRC(true);
    ASSERT_TRUE(Choisir("MenuFonctionTransfert"));
    ASSERT_EQ(Descriptions().size(), 1);
    ConteneurDescriptionFiltre* p = Descriptions().front();
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(fenetre->TexteMessage().toStdString().find("not available"), std::string::npos);
    EXPECT_EQ(p->StaticTextSolution->text().toStdString(), "Transfer function");
    // The title is never cut, however narrow the column.
    const int largeurColonne = p->width();
    for (int largeur : {200, 310, 500, largeurColonne}) {
        p->resize(largeur, p->height());
        QApplication::processEvents();
        const QLabel* t = p->StaticTextSolution;
        EXPECT_GE(t->width(), t->fontMetrics().horizontalAdvance(t->text())) << largeur;
        EXPECT_GE(t->x(), 0);
        EXPECT_LE(t->x() + t->width(), largeur);
    }
    EXPECT_EQ(PremierTexte(p), "Low-pass filter");
    // The panel takes the height of one whole page.
    EXPECT_EQ(p->height(), p->HauteurVoulue());
    EXPECT_EQ(p->HauteurVoulue(),
              std::max(95, p->ConteneurDocFiltre2D->Document().HauteurDesPages() + 16) + 26 + 16);
    QApplication::processEvents();
    testsupport::GarderImage(p->grab(), "bode_description_filtre.png");
    testsupport::GarderImage(fenetre->grab(), "bode_fenetre_description.png");

    // A preference of digits reaches the description: the cut-off reads 1.592 kHz.
    App::preferences->SetNombreChiffresSignificatifs(4);
    QApplication::processEvents();
    {
        auto* d = dynamic_cast<CDescripteurFiltre*>(p->instrument);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(d->proprietesFiltre);
        ASSERT_EQ(d->proprietesFiltre->textesFrequenceCoupure.size(), 2u);
        EXPECT_NE(d->proprietesFiltre->textesFrequenceCoupure[1].find("1.592"), std::string::npos)
            << d->proprietesFiltre->textesFrequenceCoupure[1];
    }

    // The command again: the same instrument and panel.
    ASSERT_TRUE(Choisir("MenuFonctionTransfert"));
    EXPECT_EQ(Descriptions().size(), 1);

    // Switched off: the document says the circuit is not on.
    fenetre->Event_EnableMenuItems();
    fenetre->Bouton("boutonONOFF")->trigger();
    QApplication::processEvents();
    ASSERT_FALSE(pilote->LeCircuitEstAllume());
    EXPECT_NE(PremierTexte(p).find(CProprietesFiltre::kCircuitEteint), std::string::npos) << PremierTexte(p);
}

// The source and the voltmeter renamed in the component list, the circuit on: the
// transfer function and the Bode plot read the filter between the new names.
TEST_F(FiltreFenetre, TheFilterFollowsItsVoltagesRenamed) {
    FiltreRC(true);
    ASSERT_TRUE(Choisir("MenuFonctionTransfert"));
    ASSERT_TRUE(Choisir("MenuReponseEnFrequence"));
    ASSERT_EQ(Descriptions().size(), 1);
    auto* d = dynamic_cast<CDescripteurFiltre*>(Descriptions().front()->instrument);
    auto bode = std::dynamic_pointer_cast<CGrapheurBode>(pilote->Configuration().InstrumentDeMesureExistant("CGrapheurBode"));
    ASSERT_TRUE(d && d->proprietesFiltre && bode);
    ASSERT_EQ(bode->NotationsTensionsEntreeSortie(),
              (std::vector<std::string>{E->GetLitteral()->Notation(), V->GetLitteral()->Notation()}));
    CListBoxNomenclature* liste = fenetre->EditeurNomenclature()->listBoxNomenclature;
    auto renommer = [&](const std::shared_ptr<CBloc>& b, const char* n) {
        liste->MAJAffichage();
        const int rangee = pilote->Schema().GetNomenclature(liste)->IndexElement(b->ID());
        ASSERT_GE(rangee, 0);
        QApplication::setActiveWindow(fenetre);
        liste->editItem(liste->item(rangee, 2));
        QWidget* editeur = QApplication::focusWidget();
        ASSERT_TRUE(editeur && liste->isAncestorOf(editeur));
        QTest::keyClick(editeur, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editeur, n);
        QTest::keyClick(editeur, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(b->GetLitteral()->Notation(), n);
    };
    ASSERT_NO_FATAL_FAILURE(renommer(V, "Us"));
    ASSERT_NO_FATAL_FAILURE(renommer(E, "Ein"));
    ASSERT_TRUE(pilote->LeCircuitEstAllume());
    ASSERT_TRUE(d->proprietesFiltre);
    EXPECT_EQ(d->proprietesFiltre->notationTensionEntree, "Ein");
    EXPECT_EQ(d->proprietesFiltre->notationTensionSortie, "Us");
    EXPECT_EQ(PremierTexte(Descriptions().front()), "Low-pass filter");
    EXPECT_EQ(bode->NotationsTensionsEntreeSortie(), (std::vector<std::string>{"Ein", "Us"}));
}

TEST_F(FiltreFenetre, OpeningWhileOffSwitchesTheCircuitOn) {
    FiltreRC(false);
    ASSERT_FALSE(pilote->LeCircuitEstAllume());
    ASSERT_TRUE(Choisir("MenuFonctionTransfert"));
    EXPECT_TRUE(pilote->LeCircuitEstAllume());
    ASSERT_EQ(Descriptions().size(), 1);
    EXPECT_EQ(PremierTexte(Descriptions().front()), "Low-pass filter");
}

TEST_F(FiltreFenetre, FrequencyResponseCommandDrawsTheBodePlotAndItsCommandsWork) {
    FiltreRC(true);
    ASSERT_TRUE(Choisir("MenuReponseEnFrequence"));
    ASSERT_EQ(Bodes().size(), 1);
    ConteneurGrapheBode* p = Bodes().front();
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(fenetre->TexteMessage().toStdString().find("not available"), std::string::npos);
    CGrapheurBode* g = p->GetGrapheur();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(p->StaticTextTitre->text().toStdString(), "G vs f");
    EXPECT_FALSE(g->Graphe()->serie.empty());
    // fc ≈ 1.59 kHz: decades 1 to 6, gain from -40 to 0 dB.
    EXPECT_DOUBLE_EQ(g->Graphe()->axeLogFrequence->GetValeurMinimum(), 1);
    EXPECT_DOUBLE_EQ(g->Graphe()->axeGain->GetValeurMaximum(), 0);
    ASSERT_TRUE(p->definitionTGPhi2D);
    EXPECT_EQ(p->definitionTGPhi2D->Count(), 2);
    QApplication::processEvents();
    testsupport::GarderImage(p->grab(), "bode_panneau_gain.png");
    // "Copy graph" puts the graph on the internal clipboard as a group of elements.
    ASSERT_TRUE(Choisir("EditionCopierLaCourbe"));
    EXPECT_TRUE(CPressePapierZandrup::pressePapier->DonneesDisponibles(3));
    EXPECT_NE(CPressePapierZandrup::pressePapier->ElementsDoc2D().find("CElement2D"), std::string::npos);

    // The frequency scale label opens the decades dialog; 100 Hz to 10 kHz.
    bool vu = false;
    Survoler(p->CanvasGrapheBode, 3);
    Repondre<DialogueSelectionLimitesAxeLogFrequence>([&](DialogueSelectionLimitesAxeLogFrequence* d) {
        vu = true;
        EXPECT_EQ(d->windowTitle().toStdString(), "Frequency logarithmic scale");
        EXPECT_EQ(d->PopupMenuFrequenceMin->currentText().toStdString(), "10 Hz");
        EXPECT_EQ(d->PopupMenuFrequenceMax->currentText().toStdString(), "1 MHz");
        d->PopupMenuFrequenceMin->setCurrentIndex(5);
        d->PopupMenuFrequenceMax->setCurrentIndex(5);
        EXPECT_EQ(d->StaticTextNombreDecades->text().toStdString(), DialogueSelectionLimitesAxeLogFrequence::kInfSup);
        d->PopupMenuFrequenceMax->setCurrentIndex(7);
        EXPECT_EQ(d->StaticTextNombreDecades->text().toStdString(), "Number of decades : 2");
        testsupport::GarderImage(d->grab(), "bode_dialogue_decades.png");
        QTest::mouseClick(d->PushButtonOK, Qt::LeftButton);
    });
    Cliquer(p->CanvasGrapheBode, 3);
    QApplication::processEvents();
    EXPECT_TRUE(vu);
    EXPECT_DOUBLE_EQ(g->Graphe()->axeLogFrequence->GetValeurMinimum(), 2);
    EXPECT_DOUBLE_EQ(g->Graphe()->axeLogFrequence->GetValeurMaximum(), 4);
    ASSERT_FALSE(g->Graphe()->serie.empty());
    EXPECT_NEAR(g->Graphe()->serie.front()->x.front(), 2, 1e-12);

    // The cursor: a label follows the pointer, a press pins a copy.
    QTest::mouseClick(p->boutonCurseur, Qt::LeftButton);
    ASSERT_TRUE(p->boutonCurseur->Value());
    EXPECT_FALSE(p->CanvasGrapheBode->actif());
    p->CanvasGrapheBode_MouseMove(150, 120);
    ASSERT_TRUE(p->EtiquetteCurseur());
    QTest::mouseClick(p->CanvasGrapheBode, Qt::LeftButton, {}, QPoint(150, 120));
    EXPECT_EQ(p->EtiquettesEpinglees().size(), 1u);
    QApplication::processEvents();
    testsupport::GarderImage(p->grab(), "bode_panneau_curseur.png");

    // The curve button: the phase; the button's picture follows.
    std::vector<std::string> proposes;
    ConteneurGrapheBode::gMenuSurgissant = [&](QWidget*, const std::vector<std::string>& items, int coche) {
        proposes = items;
        EXPECT_EQ(coche, 0);
        return 1;
    };
    QTest::mouseClick(p->boutonSelectionCourbe, Qt::LeftButton);
    EXPECT_EQ(proposes, (std::vector<std::string>{"G", ConstantesApp::gPhi}));
    EXPECT_EQ(g->GetTypeGraphe(), 3);
    EXPECT_EQ(p->ImageBoutonCourbe(), 3);
    // Every update ends the cursor mode.
    EXPECT_FALSE(p->boutonCurseur->Value());
    EXPECT_TRUE(p->EtiquettesEpinglees().empty());
    EXPECT_EQ(p->StaticTextTitre->text().toStdString(), ConstantesApp::gPhi + " vs f");
    QApplication::processEvents();
    testsupport::GarderImage(p->grab(), "bode_panneau_phase.png");

    // The scale type: linear; the magnitude item then reads H.
    ConteneurGrapheBode::gMenuSurgissant = [&](QWidget*, const std::vector<std::string>& items, int coche) {
        proposes = items;
        EXPECT_EQ(coche, 1);
        return 0;
    };
    QTest::mouseClick(p->boutonTypeEchelle, Qt::LeftButton);
    EXPECT_EQ(proposes, (std::vector<std::string>{"Linear frequency axis", "Logarithmic frequency axis"}));
    EXPECT_EQ(g->GetTypeGraphe(), 4);
    ConteneurGrapheBode::gMenuSurgissant = [&](QWidget*, const std::vector<std::string>& items, int) {
        proposes = items;
        return 0;
    };
    QTest::mouseClick(p->boutonSelectionCourbe, Qt::LeftButton);
    EXPECT_EQ(proposes.front(), "H");
    EXPECT_EQ(g->GetTypeGraphe(), 2);
    EXPECT_EQ(p->ImageBoutonCourbe(), 2);
    // On the linear axis the frequency scale label opens the calibre dialog.
    ASSERT_TRUE(g->CalibreAxe(0));
    EXPECT_TRUE(OuvreLeDialogue<DialogueSelectionCalibre>(p->CanvasGrapheBode, 3));
    QApplication::processEvents();
    testsupport::GarderImage(p->grab(), "bode_panneau_lineaire.png");
    testsupport::GarderImage(fenetre->grab(), "bode_fenetre.png");
}

// Ctrl held at the press on the Bode plot drags it out as a document element, as Alt
// does; a plain press and move does not.
TEST_F(FiltreFenetre, CtrlOrAltPressOnTheBodePlotDragsItOut) {
    FiltreRC(true);
    ASSERT_TRUE(Choisir("MenuReponseEnFrequence"));
    ASSERT_EQ(Bodes().size(), 1);
    ConteneurGrapheBode* p = Bodes().front();
    QApplication::processEvents();
    QWidget* canvas = p->CanvasGrapheBode;
    const QPoint a(canvas->width() / 2, canvas->height() / 2);
    testsupport::VerifierGlisserDehors(p, canvas, a, a + QPoint(30, 20), "zqnG");
}

TEST_F(FiltreFenetre, DecadesDialogOpensOnAnyPanelWidth) {
    FiltreRC(true);
    ASSERT_TRUE(Choisir("MenuReponseEnFrequence"));
    ASSERT_EQ(Bodes().size(), 1);
    ConteneurGrapheBode* p = Bodes().front();
    for (int largeur : {345, 420, 560, 700, 900}) {
        p->resize(largeur, p->height());
        QApplication::processEvents();
        EXPECT_TRUE(OuvreLeDialogue<DialogueSelectionLimitesAxeLogFrequence>(p->CanvasGrapheBode, 3)) << largeur;
        // Cancel changes nothing.
        EXPECT_DOUBLE_EQ(p->GetGrapheur()->Graphe()->axeLogFrequence->GetValeurMinimum(), 1) << largeur;
        // A dragged origin: the label still opens the dialog.
        p->GetGrapheur()->DeplacementPositionOrigine(-23, 0, false);
        p->GetGrapheur()->DeplacementPositionOrigine(0, 0, true);
        EXPECT_TRUE(OuvreLeDialogue<DialogueSelectionLimitesAxeLogFrequence>(p->CanvasGrapheBode, 3)) << largeur;
        p->GetGrapheur()->DeplacementPositionOrigine(23, 0, true);
    }
}

namespace {

// The curve's pixels outside the plotting frame: in the canvas's margins around the
// axes, and anywhere on the panel beyond the canvas (the title and the definition
// strip). A drawn point may touch the frame's edge lines.
std::vector<QPoint> PixelsDeCourbeHorsDuCadre(ConteneurGrapheBode* p, int& dedans) {
    const QImage image = p->grab().toImage();
    const QRect canvas = p->CanvasGrapheBode->geometry();
    const QRect cadre = QRect(canvas.x() + 36, canvas.y() + 20, canvas.width() - 72, canvas.height() - 40)
                            .adjusted(-1, -1, 1, 1);
    std::vector<QPoint> hors;
    dedans = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The curve's red (the first series colour), and nothing else of the panel.
            if (c.red() - std::max(c.green(), c.blue()) <= 60) continue;
            if (cadre.contains(x, y)) ++dedans;
            else hors.push_back(QPoint(x, y) - canvas.topLeft());
        }
    return hors;
}

std::string Decrire(const std::vector<QPoint>& points) {
    std::string t;
    for (size_t i = 0; i < points.size() && i < 8; ++i)
        t += "(" + std::to_string(points[i].x()) + "," + std::to_string(points[i].y()) + ") ";
    return t;
}

} // namespace

// Panning the Bode plot with the mouse: the origin follows each drag, and once the
// drag has ended nothing of the curve is left outside the plotting frame (in the
// margins of the axes, under the definition strip, beyond the canvas), in any
// direction, pan after pan.
TEST_F(FiltreFenetre, PanningTheBodePlotLeavesNoCurveOutsideItsFrame) {
    FiltreRC(true);
    ASSERT_TRUE(Choisir("MenuReponseEnFrequence"));
    ASSERT_EQ(Bodes().size(), 1);
    ConteneurGrapheBode* p = Bodes().front();
    QApplication::processEvents();
    CCanvasSelecteurRectangle* c = p->CanvasGrapheBode;
    CGrapheurBode* g = p->GetGrapheur();
    ASSERT_NE(g, nullptr);
    int dedans = 0;
    auto hors = PixelsDeCourbeHorsDuCadre(p, dedans);
    EXPECT_TRUE(hors.empty()) << Decrire(hors);
    ASSERT_GT(dedans, 20);
    testsupport::GarderImage(p->grab(), "bode_pan_avant.png");

    // A press on the free picture (no scale label under it), then moves and a release.
    auto glisser = [&](QPoint d) {
        QPoint a;
        for (QPoint essai : {QPoint(c->width() / 2, c->height() / 2), QPoint(c->width() / 3, c->height() / 3),
                             QPoint(2 * c->width() / 3, 2 * c->height() / 3)}) {
            a = essai;
            bool libre = true;
            for (const auto& r : c->Rectangles()) libre = libre && !r->ContientLaPosition(a.x() - 8, a.y() - 8) &&
                                                            !r->ContientLaPosition(a.x() + 8, a.y() + 8) &&
                                                            !r->ContientLaPosition(a.x(), a.y());
            if (libre) break;
        }
        QTest::mouseMove(c, a);
        QTest::mousePress(c, Qt::LeftButton, {}, a);
        for (int k = 1; k <= 6; ++k) QTest::mouseMove(c, a + d * k / 6);
        QTest::mouseRelease(c, Qt::LeftButton, {}, a + d);
        QApplication::processEvents();
    };
    const std::vector<QPoint> pans{{0, -45}, {0, -45}, {0, 70}, {0, 70}, {-60, 0}, {-40, 0}, {90, 0},
                                   {70, 0},  {35, 35}, {-35, -35}, {40, -40}, {-40, 40}};
    QPoint total;
    int n = 0;
    for (QPoint d : pans) {
        auto avant = g->Graphe()->PositionOrigine();
        glisser(d);
        total += d;
        auto apres = g->Graphe()->PositionOrigine();
        // The origin follows the drag (the axes round the move to their own steps).
        EXPECT_GT((apres->i - avant->i) * d.x() + (apres->j - avant->j) * d.y(), 0) << n;
        hors = PixelsDeCourbeHorsDuCadre(p, dedans);
        EXPECT_TRUE(hors.empty()) << "pan " << n << " by " << d.x() << "," << d.y() << ": " << Decrire(hors);
        if (n == 1) testsupport::GarderImage(p->grab(), "bode_pan_haut.png");
        ++n;
    }
    // Back where it started: the whole curve again, and still nothing outside.
    glisser(-total);
    hors = PixelsDeCourbeHorsDuCadre(p, dedans);
    EXPECT_TRUE(hors.empty()) << Decrire(hors);
    EXPECT_GT(dedans, 20);
    testsupport::GarderImage(p->grab(), "bode_pan_apres.png");
}
