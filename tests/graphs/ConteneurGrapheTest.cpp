// The graph panel on a switched-on divider: its state before and after a definition,
// the definition dialog with its limits (bad numbers refused with their texts), the
// close box, a definition the instrument refuses, the cursor labels, the calibre
// dialog and the origin drag.
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTest>
#include <QWindow>

#include "common/ImagesEssai.h"
#include "core/ConstantesApp.h"
#include "PanneauGrapheTestSupport.h"
#include "common/GlisserDehors.h"
#include "editor/CBoutonPalette.h"
#include "geometry/CPoint.h"
#include "geometry/CPosition.h"
#include "geometry/CRectangle.h"
#include "graphs/CAxe.h"
#include "graphs/CDonneesAxe.h"
#include "graphs/CEtiquetteCoordonnees.h"
#include "graphs/CGrandeurCalibree.h"
#include "graphs/qt/CCanvasSelecteurRectangle.h"
#include "graphs/qt/CCurseurCoordonnees.h"
#include "graphs/qt/ConteneurDefinitionAxe.h"
#include "graphs/qt/ConteneurSelecteurLimitesAxe.h"
#include "graphs/qt/DialogueDefinitionGraphe.h"
#include "graphs/qt/DialogueSelectionCalibre.h"
#include "graphs/qt/ModuleDialoguesGraphe.h"
#include "platform/Picture.h"
#include "platform/qt/QtGraphics.h"

using graphes_test::PanneauGrapheTest;

namespace {

class PanneauGraphe : public PanneauGrapheTest {
protected:
    // Sets the limit cells of a panel and presses OK; the error text that stays.
    static std::string Limites(DialogueDefinitionGraphe& d, ConteneurDefinitionAxe* axe, const char* mini,
                               const char* maxi) {
        QTableWidget* liste = axe->SelecteurLimitesAxe->ListBoxLimites;
        liste->item(0, 1)->setText(mini);
        liste->item(1, 1)->setText(maxi);
        // The numbers in the axis's own unit, without prefix.
        for (int l = 0; l < 2; ++l) liste->item(l, 2)->setText(QString::fromStdString(axe->donneesAxe->unite));
        QTest::mouseClick(d.boutonOK, Qt::LeftButton);
        return axe->SelecteurLimitesAxe->StaticTexteErreur->text().toStdString();
    }
    // Picks a notation through the panel's chooser and its menu.
    static bool ChoisirNotation(ConteneurDefinitionAxe* axe, const std::string& n) {
        QTest::mouseClick(axe->CanvasNotationChoisie, Qt::LeftButton);
        return Choisir(axe->menuNotationAxe, n);
    }
    // Pixels of the graph picture that are neither white, grey nor black: curves.
    static int PixelsCouleur(const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 60) ++n;
            }
        return n;
    }
    // Defines V against R1 through the dialog.
    void DefinirTensionContreR1(ConteneurGraphe* p) {
        const std::string r1 = circuit->N(circuit->r1), v = circuit->N(circuit->voltmetre);
        PendantDialogue<DialogueDefinitionGraphe>([&](DialogueDefinitionGraphe& d) {
            EXPECT_TRUE(ChoisirNotation(d.ConteneurDefinitionAxeHorizontal, r1));
            EXPECT_TRUE(ChoisirNotation(d.ConteneurDefinitionAxeVertical, v));
            EXPECT_EQ(Limites(d, d.ConteneurDefinitionAxeHorizontal, "100", "30"),
                      "The minimum should be lower than the maximum");
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(Limites(d, d.ConteneurDefinitionAxeHorizontal, "100", "30000"), "");
            QTest::mouseClick(d.boutonOK, Qt::LeftButton);
        });
        p->boutonDefinition->Clic();
    }
};

} // namespace

TEST_F(PanneauGraphe, FreshPanelWaitsForTheAxes) {
    ConteneurGraphe* p = Ouvrir();
    EXPECT_EQ(p->HauteurMinimum(), 298);
    EXPECT_EQ(p->StaticTextTitre->text().toStdString(), "Click ? to define the axis");
    EXPECT_FALSE(p->boutonCurseur->isEnabled());
    EXPECT_FALSE(p->boutonLegende->isEnabled());
    EXPECT_TRUE(p->canvasParametre->isHidden());
    EXPECT_TRUE(p->CanvasGraphe->actif());
    ASSERT_NE(p->CanvasGraphe->GetImage(), nullptr);
    EXPECT_EQ(p->CanvasGraphe->GetImage()->Width(), p->CanvasGraphe->width());
    // The place of the hidden strip is white.
    const QImage grab = p->grab().toImage();
    EXPECT_EQ(grab.pixelColor(p->canvasParametre->geometry().center()), QColor(Qt::white));
    // The axis titles are hot: the horizontal one offers the plottable notations.
    bool axe = false;
    for (const auto& r : p->CanvasGraphe->Rectangles()) axe = axe || r->reference == 1;
    EXPECT_TRUE(axe);
    p->CanvasGraphe_RectangleClique(2);
    EXPECT_EQ(p->menuNotationAxe->actions().size(), static_cast<qsizetype>(grapheur->NotationsXYUtilisables().size()));
    // Chosen from the vertical axis's menu, the notation goes to the vertical axis.
    ASSERT_TRUE(Choisir(p->menuNotationAxe, circuit->N(circuit->voltmetre)));
    EXPECT_EQ(grapheur->GetNotationsAxes()[1], circuit->N(circuit->voltmetre));
    EXPECT_EQ(grapheur->GetNotationsAxes()[0], "");
}

TEST_F(PanneauGraphe, DefinitionThroughTheDialogDrawsTheCurve) {
    ConteneurGraphe* p = Ouvrir();
    const std::string r1 = circuit->N(circuit->r1), v = circuit->N(circuit->voltmetre);
    PendantDialogue<DialogueDefinitionGraphe>([&](DialogueDefinitionGraphe& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "Graph definition");
        // Nothing chosen yet: no parameter panel, the short window.
        EXPECT_TRUE(d.ConteneurDefinitionAxeParametre->isHidden());
        EXPECT_EQ(d.height(), 308);
        EXPECT_EQ(d.boutonOK->y(), 268);
        EXPECT_TRUE(ChoisirNotation(d.ConteneurDefinitionAxeHorizontal, r1));
        EXPECT_EQ(d.ConteneurDefinitionAxeHorizontal->SelecteurLimitesAxe->StaticTextTitre->text().toStdString(),
                  "Limits of " + r1);
        EXPECT_TRUE(ChoisirNotation(d.ConteneurDefinitionAxeVertical, v));
        // R1 can be swept: still no parameter panel.
        EXPECT_TRUE(d.ConteneurDefinitionAxeParametre->isHidden());
        struct Cas {
            const char *mini, *maxi, *message;
        };
        const Cas cas[] = {{"abc", "30000", "Incorrect minimum value"},
                           {"1..2", "30000", "Incorrect minimum value"},
                           {"-5", "30000", "Incorrect minimum value"},   // a resistance is not negative
                           {"100", "", "Incorrect maximum value"},
                           {"100", "3x", "Incorrect maximum value"},
                           {"100", "1e400", "Incorrect maximum value"},
                           {"100", "30", "The minimum should be lower than the maximum"},
                           {"0", "0", "The minimum should be lower than the maximum"}};
        for (const Cas& c : cas) {
            EXPECT_EQ(Limites(d, d.ConteneurDefinitionAxeHorizontal, c.mini, c.maxi), c.message)
                << c.mini << " " << c.maxi;
            EXPECT_TRUE(d.isVisible());
        }
        EXPECT_EQ(Limites(d, d.ConteneurDefinitionAxeHorizontal, "100", "30000"), "");
        QTest::mouseClick(d.boutonOK, Qt::LeftButton);
    });
    p->boutonDefinition->Clic();
    EXPECT_EQ(p->StaticTextTitre->text().toStdString(), v + " vs " + r1);
    EXPECT_TRUE(p->boutonCurseur->isEnabled());
    auto x = grapheur->GetDonneesAxe(ModuleCourbes::Horizontal);
    EXPECT_DOUBLE_EQ(x->valeurMinimum, 100);
    EXPECT_DOUBLE_EQ(x->valeurMaximum, 30000);
    QApplication::processEvents();
    const QImage grab = p->grab().toImage();
    testsupport::GarderImage(grab, "graphe_panneau_courbe.png");
    EXPECT_GT(PixelsCouleur(p->CanvasGraphe->grab().toImage()), 100);
}

TEST_F(PanneauGraphe, CloseBoxIsCancel) {
    ConteneurGraphe* p = Ouvrir();
    PendantDialogue<DialogueDefinitionGraphe>([&](DialogueDefinitionGraphe& d) {
        EXPECT_TRUE(ChoisirNotation(d.ConteneurDefinitionAxeHorizontal, circuit->N(circuit->r1)));
        EXPECT_TRUE(ChoisirNotation(d.ConteneurDefinitionAxeVertical, circuit->N(circuit->voltmetre)));
        d.close();
    });
    p->boutonDefinition->Clic();
    EXPECT_FALSE(grapheur->GrapheDefini());
    EXPECT_EQ(grapheur->GetNotationsAxes()[0], "");
    EXPECT_EQ(p->StaticTextTitre->text().toStdString(), "Click ? to define the axis");
}

// Escape is not Cancel: the dialog stays up with the choices made, which OK then defines.
TEST_F(PanneauGraphe, EscapeDoesNotCancelTheDefinition) {
    ConteneurGraphe* p = Ouvrir();
    const std::string r1 = circuit->N(circuit->r1), v = circuit->N(circuit->voltmetre);
    bool resteOuvert = false;
    PendantDialogue<DialogueDefinitionGraphe>([&](DialogueDefinitionGraphe& d) {
        EXPECT_TRUE(ChoisirNotation(d.ConteneurDefinitionAxeHorizontal, r1));
        EXPECT_TRUE(ChoisirNotation(d.ConteneurDefinitionAxeVertical, v));
        QTest::keyClick(&d, Qt::Key_Escape);
        QTest::keyClick(d.windowHandle(), Qt::Key_Escape);
        resteOuvert = d.isVisible();
        if (resteOuvert) d.boutonOK->click();
    });
    p->boutonDefinition->Clic();
    EXPECT_TRUE(resteOuvert);
    EXPECT_TRUE(grapheur->GrapheDefini());
    EXPECT_EQ(grapheur->GetNotationsAxes()[0], r1);
}

namespace {
// An instrument that refuses every definition, as the real one does for a reason of its own.
class GrapheurRefusant : public CGrapheur {
public:
    using CGrapheur::CGrapheur;
    bool DefinitionGraphe(CDonneesAxe&, CDonneesAxe&, CDonneesAxe&) override {
        ++appels;
        Refuser("The unit of R1 has changed.");
        return false;
    }
    int appels = 0;
};
} // namespace

TEST_F(PanneauGraphe, RefusedDefinitionBeepsSaysWhyAndKeepsTheChoice) {
    auto g = std::make_shared<GrapheurRefusant>(circuit->simulateur);
    ConteneurGraphe* p = Ouvrir(g);
    const std::string r1 = circuit->N(circuit->r1);
    PendantDialogue<DialogueDefinitionGraphe>([&](DialogueDefinitionGraphe& d) {
        EXPECT_TRUE(ChoisirNotation(d.ConteneurDefinitionAxeHorizontal, r1));
        const int avant = bips;
        QTest::mouseClick(d.boutonOK, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        EXPECT_GT(bips, avant);
        EXPECT_EQ(d.StaticTextRefus->text().toStdString(), "The unit of R1 has changed.");
        EXPECT_EQ(d.ConteneurDefinitionAxeHorizontal->donneesAxe->notation, r1);
        QTest::mouseClick(d.boutonAnnuler, Qt::LeftButton);
    });
    p->boutonDefinition->Clic();
    EXPECT_EQ(g->appels, 1);
    EXPECT_FALSE(g->GrapheDefini());
}

TEST_F(PanneauGraphe, CursorLabelsArePinnedAndDrawnOverTheGraph) {
    ConteneurGraphe* p = Ouvrir();
    DefinirTensionContreR1(p);
    ASSERT_TRUE(grapheur->GrapheDefini());
    p->boutonCurseur->Clic();
    ASSERT_NE(p->EtiquetteCurseur(), nullptr);
    EXPECT_FALSE(p->CanvasGraphe->actif());
    const QPoint ici(p->CanvasGraphe->width() / 2, p->CanvasGraphe->height() / 2);
    QTest::mouseMove(p->CanvasGraphe, ici);
    p->CanvasGraphe_MouseMove(ici.x(), ici.y());
    // The label reads the graph's coordinates of the pixel.
    auto point = grapheur->PixelImageToPointGraphe(CPosition(ici.x(), ici.y()));
    ASSERT_NE(point, nullptr);
    EXPECT_DOUBLE_EQ(p->EtiquetteCurseur()->GetValeurX(), point->x);
    QTest::mouseClick(p->CanvasGraphe, Qt::LeftButton, {}, ici);
    ASSERT_EQ(p->EtiquettesEpinglees().size(), 1u);
    QApplication::processEvents();
    testsupport::GarderImage(p->grab().toImage(), "graphe_panneau_etiquette.png");
    // A second click on the pinned label's lines, wherever they stand, removes it.
    const auto epinglee = p->EtiquettesEpinglees().front();
    const auto lignes = epinglee->RectangleTextes(epinglee->dxTextes, epinglee->dyTextes)->Centre();
    QTest::mouseClick(p->CanvasGraphe, Qt::LeftButton, {}, QPoint(lignes->i, lignes->j));
    EXPECT_TRUE(p->EtiquettesEpinglees().empty());
    // The definition button first ends the cursor mode, without a dialog.
    p->boutonDefinition->Clic();
    EXPECT_FALSE(p->boutonCurseur->Value());
    EXPECT_TRUE(p->CanvasGraphe->actif());
}

TEST_F(PanneauGraphe, CalibreDialogChangesTheScaleOnlyOnOk) {
    ConteneurGraphe* p = Ouvrir();
    DefinirTensionContreR1(p);
    auto avant = grapheur->CalibreAxe(ModuleCourbes::Vertical);
    ASSERT_NE(avant, nullptr);
    PendantDialogue<DialogueSelectionCalibre>([](DialogueSelectionCalibre& d) {
        d.SliderCalibre->setValue(d.SliderCalibre->value() + 3);
        QTest::mouseClick(d.PushButtonAnnuler, Qt::LeftButton);
    });
    p->SelectionEchelleAxe(ModuleCourbes::Vertical);
    EXPECT_EQ(grapheur->CalibreAxe(ModuleCourbes::Vertical)->calibre, avant->calibre);
    std::string vu;
    PendantDialogue<DialogueSelectionCalibre>([&vu](DialogueSelectionCalibre& d) {
        EXPECT_GE(d.SliderCalibre->minimum(), 1);
        d.SliderCalibre->setValue(d.SliderCalibre->minimum() + 1);
        vu = d.StaticTextCalibre->text().toStdString();
        QTest::mouseClick(d.PushButtonOK, Qt::LeftButton);
    });
    p->SelectionEchelleAxe(ModuleCourbes::Vertical);
    auto apres = grapheur->CalibreAxe(ModuleCourbes::Vertical);
    EXPECT_EQ(apres->calibre + apres->unite, vu);
    EXPECT_NE(apres->calibre, avant->calibre);
}

// OK is the calibre dialog's default button wherever the focus stands: Return with the
// focus on Cancel takes the calibre chosen.
TEST_F(PanneauGraphe, ReturnInTheCalibreDialogIsOKEvenWithTheFocusOnCancel) {
    ConteneurGraphe* p = Ouvrir();
    DefinirTensionContreR1(p);
    auto avant = grapheur->CalibreAxe(ModuleCourbes::Vertical);
    ASSERT_NE(avant, nullptr);
    std::string vu;
    bool ferme = false;
    PendantDialogue<DialogueSelectionCalibre>([&](DialogueSelectionCalibre& d) {
        d.SliderCalibre->setValue(d.SliderCalibre->minimum() + 1);
        vu = d.StaticTextCalibre->text().toStdString();
        d.PushButtonAnnuler->setFocus();
        QTest::keyClick(d.PushButtonAnnuler, Qt::Key_Return);
        ferme = !d.isVisible();
    });
    p->SelectionEchelleAxe(ModuleCourbes::Vertical);
    EXPECT_TRUE(ferme);
    auto apres = grapheur->CalibreAxe(ModuleCourbes::Vertical);
    EXPECT_EQ(apres->calibre + apres->unite, vu);
    EXPECT_NE(apres->calibre, avant->calibre);
}

TEST_F(PanneauGraphe, DraggingTheFreePictureMovesTheOrigin) {
    ConteneurGraphe* p = Ouvrir();
    DefinirTensionContreR1(p);
    auto avant = grapheur->GetDonneesAxe(ModuleCourbes::Vertical);
    // A free pixel of the plotting area (no hot rectangle there).
    const QPoint depart(p->CanvasGraphe->width() / 2, p->CanvasGraphe->height() / 2);
    QTest::mouseMove(p->CanvasGraphe, depart);
    QTest::mousePress(p->CanvasGraphe, Qt::LeftButton, {}, depart);
    for (int k = 1; k <= 8; ++k) {
        QMouseEvent e(QEvent::MouseMove, QPointF(depart + QPoint(0, 5 * k)), p->CanvasGraphe->mapToGlobal(QPointF(depart + QPoint(0, 5 * k))),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(p->CanvasGraphe, &e);
    }
    QTest::mouseRelease(p->CanvasGraphe, Qt::LeftButton, {}, depart + QPoint(0, 40));
    auto apres = grapheur->GetDonneesAxe(ModuleCourbes::Vertical);
    // Dragging down moves the vertical range up (the picture follows the mouse).
    EXPECT_GT(apres->valeurMinimum, avant->valeurMinimum);
    EXPECT_NEAR(apres->valeurMaximum - apres->valeurMinimum, avant->valeurMaximum - avant->valeurMinimum,
                1e-9 * (avant->valeurMaximum - avant->valeurMinimum));
}

// Ctrl held at the press on the graph drags it out as a document element, as Alt does;
// a plain press and move does not.
TEST_F(PanneauGraphe, CtrlOrAltPressOnTheGraphDragsItOut) {
    ConteneurGraphe* p = Ouvrir();
    DefinirTensionContreR1(p);
    ASSERT_FALSE(p->GetGrapheur()->DonneesElement2DGraphe().empty());
    testsupport::VerifierGlisserDehors(p, p->CanvasGraphe, QPoint(150, 140), QPoint(180, 160), "zqnG");
}

TEST_F(PanneauGraphe, HelpButtonOpensTheGraphsTopic) {
    ConteneurGraphe* p = Ouvrir();
    std::vector<std::string> rubriques;
    App::afficheurAide = [&](const std::string& r) { rubriques.push_back(r); };
    QTest::mouseClick(p->boutonAideCourbe, Qt::LeftButton);
    EXPECT_EQ(rubriques, (std::vector<std::string>{"Graphs"}));
}

// The calibre dialog opens centred one pixel under the scale label that was clicked,
// or, where it would pass the bottom of the screen's available area, left of the label
// with its bottom 5 pixels above that line.
TEST_F(PanneauGraphe, CalibreDialogOpensUnderTheClickedScaleLabel) {
    struct Cas {
        QRect etiquette;
        int bas;
        QPoint attendu;
    } cas[] = {
        {QRect(100, 50, 30, 12), 1000, QPoint(100 - 98, 63)},  // (226 - 30) / 2 = 98
        {QRect(100, 50, 31, 12), 1000, QPoint(100 - 97, 63)},  // 97.5 loses its fraction
        {QRect(100, 50, 300, 12), 1000, QPoint(137, 63)},      // wider than the dialog: to its right
        {QRect(100, 50, 30, 12), 187, QPoint(100 - 98, 63)},   // exactly down to the bottom
        {QRect(100, 50, 30, 12), 186, QPoint(100 - 227, 57)},  // one pixel short: beside it
    };
    for (const auto& c : cas)
        EXPECT_EQ(ModuleDialoguesGraphe::PositionSousEtiquette(c.etiquette, QSize(226, 124), c.bas), c.attendu)
            << c.etiquette.x() << " " << c.etiquette.width() << " " << c.bas;

    ConteneurGraphe* p = Ouvrir();
    DefinirTensionContreR1(p);
    for (const int32_t axe : {ModuleCourbes::Vertical, ModuleCourbes::Horizontal}) {
        SCOPED_TRACE(axe);
        auto r = grapheur->RectangleEtiquetteEchelle(axe);
        ASSERT_NE(r, nullptr);
        // The label clicked on the canvas, as the user does.
        const QPoint centre(r->gauche() + r->largeur() / 2, r->haut() + r->hauteur() / 2);
        const QPoint coin = p->CanvasGraphe->mapToGlobal(QPoint(r->gauche(), r->haut()));
        QRect dialogue;
        PendantDialogue<DialogueSelectionCalibre>([&dialogue](DialogueSelectionCalibre& d) {
            EXPECT_EQ(d.size(), QSize(226, 124));
            dialogue = QRect(d.pos(), d.size());
            QTest::mouseClick(d.PushButtonAnnuler, Qt::LeftButton);
        });
        QMouseEvent survol(QEvent::MouseMove, QPointF(centre), p->CanvasGraphe->mapToGlobal(QPointF(centre)),
                           Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(p->CanvasGraphe, &survol);
        QTest::mouseClick(p->CanvasGraphe, Qt::LeftButton, {}, centre);
        ASSERT_FALSE(dialogue.isNull());
        const QRect dispo = p->CanvasGraphe->screen()->availableGeometry();
        const int W = dialogue.width(), H = dialogue.height();
        QPoint attendu(coin.x() - static_cast<int>((W - r->largeur()) / 2.0), coin.y() + r->hauteur() + 1);
        if (dispo.top() + dispo.height() < attendu.y() + H)
            attendu = QPoint(coin.x() - W - 1, dispo.top() + dispo.height() - H - 5);
        EXPECT_EQ(dialogue.topLeft(), attendu);
        // Centred on the label: its middle column is the label's (within the halving).
        EXPECT_LE(std::abs((dialogue.left() + W / 2) - (coin.x() + r->largeur() / 2)), 1);
    }
}

// Turning the cursor off takes the moving label off the screen: the canvas repaints
// where it was drawn, and nothing draws it again.
TEST_F(PanneauGraphe, CursorLabelGoesWhenTheCursorIsTurnedOff) {
    ConteneurGraphe* p = Ouvrir();
    DefinirTensionContreR1(p);
    struct Espion : QObject {
        QRegion peint;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) peint += static_cast<QPaintEvent*>(e)->region();
            return false;
        }
    } espion;
    p->CanvasGraphe->installEventFilter(&espion);
    for (const bool epinglee : {false, true}) {
        SCOPED_TRACE(epinglee ? "with a pinned label" : "moving label only");
        p->boutonCurseur->Clic();
        ASSERT_NE(p->EtiquetteCurseur(), nullptr);
        const QPoint ici(p->CanvasGraphe->width() / 2, p->CanvasGraphe->height() / 2);
        QTest::mouseMove(p->CanvasGraphe, ici);
        p->CanvasGraphe_MouseMove(ici.x(), ici.y());
        if (epinglee) QTest::mouseClick(p->CanvasGraphe, Qt::LeftButton, {}, ici + QPoint(40, 20));
        QApplication::processEvents();
        auto r = p->EtiquetteCurseur()->GetRectangle();
        ASSERT_NE(r, nullptr);
        const QRect place(r->gauche(), r->haut(), r->largeur(), r->hauteur());
        // The label is drawn over the graph picture.
        const QImage avec = p->CanvasGraphe->grab().toImage();
        const QImage image = platform::ToQImage(*p->CanvasGraphe->GetImage());
        EXPECT_NE(avec.copy(place), image.copy(place).convertToFormat(avec.format()));
        espion.peint = QRegion();
        p->boutonCurseur->Clic();
        QApplication::processEvents();
        EXPECT_EQ(p->EtiquetteCurseur(), nullptr);
        EXPECT_TRUE(p->EtiquettesEpinglees().empty());
        EXPECT_TRUE(espion.peint.contains(place)) << "the label's place was not repainted";
        const QImage sans = p->CanvasGraphe->grab().toImage();
        EXPECT_EQ(sans.copy(place), image.copy(place).convertToFormat(sans.format()));
    }
    p->CanvasGraphe->removeEventFilter(&espion);
}

// The limits selector refuses limits out of order (as typed, before a magnitude too
// small for the kind is taken as 0) with the order message, and limits in order whose
// span the scale cannot draw with a message that says so; it changes nothing then.
// Close but distinct limits, positive or negative, open to what the axis can draw.
TEST_F(PanneauGraphe, LimitsSelectorRefusesEqualLimitsAndTinySpans) {
    const std::string ordre = ConteneurSelecteurLimitesAxe::kOrdreIncorrect;
    const std::string etroite = ConteneurSelecteurLimitesAxe::kEtendueTropPetite;
    const std::string large = ConteneurSelecteurLimitesAxe::kEtendueTropGrande;
    struct Cas {
        int32_t grandeur;
        const char* unite;
        const char *mini, *maxi;
        std::string message;  // empty: accepted, with the limits a and b
        double a, b;
    } cas[] = {
        {0, "", "10", "10", ordre, 0, 0},
        {0, "", "0", "0", ordre, 0, 0},
        {0, "", "-5", "-5", ordre, 0, 0},
        {0, "", "3", "2", ordre, 0, 0},
        // In order, but a span below what the scale can represent.
        {0, "", "1e-307", "1.5e-307", etroite, 0, 0},
        {0, "", "0", "5e-301", etroite, 0, 0},
        // A subnormal upper limit, taken as 0.
        {0, "", "0", "4e-320", etroite, 0, 0},
        // A span beyond the largest number.
        {0, "", "-1.7e308", "1.7e308", large, 0, 0},
        // Close limits: the lower one moves down until the span is 1 % of the larger
        // magnitude after the move, the rule of the axis itself. Above 0 that is
        // 1 % of the upper limit; at 0 or below, the span s with s = 1 % of (|b| + s).
        {0, "", "9.95", "10", "", 9.9, 10},
        {0, "", "10", "10.05", "", 10.05 - 0.1005, 10.05},
        {0, "", "-10.05", "-10", "", -10 - 0.1 / 0.99, -10},
        {0, "", "-10", "-9.95", "", -9.95 - 0.0995 / 0.99, -9.95},
        {0, "", "-5.02", "-5", "", -5 - 0.05 / 0.99, -5},
        {0, "", "-0.002001", "-0.002", "", -0.002 - 0.00002 / 0.99, -0.002},
        {3, "V", "-12.001", "-12", "", -12 - 0.12 / 0.99, -12},
        // Far enough apart already: kept.
        {0, "", "-10.2", "-10", "", -10.2, -10},
        {0, "", "-0.5", "0", "", -0.5, 0},
        {0, "", "1", "2", "", 1, 2},
        // Volts: magnitudes under 1 pV are taken as 0, after the order is judged.
        {3, "V", "1e-307", "1.5e-307", etroite, 0, 0},
        {3, "V", "0", "1e-13", etroite, 0, 0},
        {3, "V", "-1e-13", "1e-13", etroite, 0, 0},
        {3, "V", "1.5e-307", "1e-307", ordre, 0, 0},
        {3, "V", "1e-13", "-1e-13", ordre, 0, 0},
        {3, "V", "0", "1e-12", "", 0, 1e-12},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.unite) + " " + c.mini + " " + c.maxi);
        ConteneurSelecteurLimitesAxe s;
        auto d = std::make_shared<CDonneesAxe>();
        d->notation = "X";
        d->grandeur = c.grandeur;
        d->unite = c.unite;
        d->valeurMinimum = -1;
        d->valeurMaximum = 1;
        s.Initialisation(d);
        s.ListBoxLimites->item(0, 1)->setText(c.mini);
        s.ListBoxLimites->item(1, 1)->setText(c.maxi);
        // The numbers in the unit itself, without prefix.
        for (int l = 0; l < 2; ++l)
            if (auto* u = s.ListBoxLimites->item(l, 2)) u->setText(c.unite);
        EXPECT_EQ(s.ActualisationDonnees(), c.message.empty());
        EXPECT_EQ(s.StaticTexteErreur->text().toStdString(), c.message);
        if (c.message.empty()) {
            EXPECT_NEAR(d->valeurMinimum, c.a, 1e-12 * std::max(1.0, std::fabs(c.a)));
            EXPECT_EQ(d->valeurMaximum, c.b);
            EXPECT_TRUE(d->modifiees);
            // Limits the axis takes; the rows, rewritten with three digits, pass again.
            EXPECT_TRUE(CAxe::LimitesAcceptables(d->valeurMinimum, d->valeurMaximum));
            EXPECT_TRUE(s.ActualisationDonnees());
            EXPECT_TRUE(CAxe::LimitesAcceptables(d->valeurMinimum, d->valeurMaximum));
        } else {
            EXPECT_EQ(d->valeurMinimum, -1);
            EXPECT_EQ(d->valeurMaximum, 1);
            EXPECT_FALSE(d->modifiees);
        }
    }
}

// A refusal on a limits selector's error line lasts as long as its cause: mended rows
// take it away at once (a typed number, a unit chosen from the menu, new rows for a
// new notation), before any OK; rows still wrong show why they still are. The
// dialog's own refusal goes when another notation is chosen.
TEST_F(PanneauGraphe, LimitsMessagesGoWhenTheLimitsAreMended) {
    ConteneurGraphe* p = Ouvrir();
    PendantDialogue<DialogueDefinitionGraphe>([&](DialogueDefinitionGraphe& d) {
        ASSERT_TRUE(ChoisirNotation(d.ConteneurDefinitionAxeHorizontal, circuit->N(circuit->r1)));
        ASSERT_TRUE(ChoisirNotation(d.ConteneurDefinitionAxeVertical, circuit->N(circuit->voltmetre)));
        ConteneurSelecteurLimitesAxe* s = d.ConteneurDefinitionAxeVertical->SelecteurLimitesAxe;
        QLabel* erreur = s->StaticTexteErreur;
        QTableWidget* liste = s->ListBoxLimites;
        auto message = [&] { return erreur->text().toStdString(); };
        // Typing alone raises nothing.
        liste->item(0, 1)->setText("abc");
        EXPECT_EQ(message(), "");
        liste->item(0, 1)->setText("0");
        EXPECT_EQ(Limites(d, d.ConteneurDefinitionAxeVertical, "1e-307", "1.5e-307"),
                  ConteneurSelecteurLimitesAxe::kEtendueTropPetite);
        // A maximum typed that the axis can draw: the message goes.
        liste->item(1, 1)->setText("1.5");
        EXPECT_EQ(message(), "");
        EXPECT_TRUE(d.isVisible());
        // Wrong again, then wrong in another way: the line says what is wrong now.
        EXPECT_EQ(Limites(d, d.ConteneurDefinitionAxeVertical, "5", "3"), ConteneurSelecteurLimitesAxe::kOrdreIncorrect);
        liste->item(1, 1)->setText("x");
        EXPECT_EQ(message(), ConteneurSelecteurLimitesAxe::kMaximumIncorrect);
        liste->item(1, 1)->setText("3");
        EXPECT_EQ(message(), ConteneurSelecteurLimitesAxe::kOrdreIncorrect);
        // A unit from the menu that puts the maximum above the minimum: gone.
        liste->item(1, 1)->setText("3000");
        EXPECT_EQ(message(), "");
        EXPECT_EQ(Limites(d, d.ConteneurDefinitionAxeVertical, "5", "3"), ConteneurSelecteurLimitesAxe::kOrdreIncorrect);
        liste->item(0, 2)->setText("V");
        liste->item(1, 2)->setText("mV");
        ASSERT_EQ(message(), ConteneurSelecteurLimitesAxe::kOrdreIncorrect);
        liste->item(0, 1)->setText("5");
        liste->item(1, 1)->setText("6");
        EXPECT_EQ(message(), ConteneurSelecteurLimitesAxe::kOrdreIncorrect);
        s->ListBoxLimites_CellClick(0, 2);
        ASSERT_TRUE(Choisir(s->selecteurUnite, "mV"));
        EXPECT_EQ(message(), "");
        // A new notation brings its default limits: nothing left to refuse.
        EXPECT_EQ(Limites(d, d.ConteneurDefinitionAxeVertical, "5", "3"), ConteneurSelecteurLimitesAxe::kOrdreIncorrect);
        ASSERT_TRUE(ChoisirNotation(d.ConteneurDefinitionAxeVertical, circuit->N(circuit->amperemetre)));
        EXPECT_EQ(message(), "");
        QTest::mouseClick(d.boutonAnnuler, Qt::LeftButton);
    });
    p->boutonDefinition->Clic();
    EXPECT_FALSE(grapheur->GrapheDefini());
    // The dialog's refusal (the instrument's reason) goes with another notation.
    auto g = std::make_shared<GrapheurRefusant>(circuit->simulateur);
    ConteneurGraphe* q = Ouvrir(g);
    PendantDialogue<DialogueDefinitionGraphe>([&](DialogueDefinitionGraphe& d) {
        ASSERT_TRUE(ChoisirNotation(d.ConteneurDefinitionAxeHorizontal, circuit->N(circuit->r1)));
        QTest::mouseClick(d.boutonOK, Qt::LeftButton);
        ASSERT_FALSE(d.StaticTextRefus->text().isEmpty());
        ASSERT_TRUE(ChoisirNotation(d.ConteneurDefinitionAxeHorizontal, circuit->N(circuit->r2)));
        EXPECT_EQ(d.StaticTextRefus->text().toStdString(), "");
        QTest::mouseClick(d.boutonAnnuler, Qt::LeftButton);
    });
    q->boutonDefinition->Clic();
}

// Through the definition dialog: vertical limits of 1e-307 and 1.5e-307 V, in order but
// both under the smallest voltage, are refused as too narrow, not as out of order.
TEST_F(PanneauGraphe, DefinitionDialogNamesARangeTooNarrowToBeDrawn) {
    ConteneurGraphe* p = Ouvrir();
    PendantDialogue<DialogueDefinitionGraphe>([&](DialogueDefinitionGraphe& d) {
        EXPECT_TRUE(ChoisirNotation(d.ConteneurDefinitionAxeHorizontal, circuit->N(circuit->r1)));
        EXPECT_TRUE(ChoisirNotation(d.ConteneurDefinitionAxeVertical, circuit->N(circuit->voltmetre)));
        EXPECT_EQ(Limites(d, d.ConteneurDefinitionAxeVertical, "1e-307", "1.5e-307"),
                  ConteneurSelecteurLimitesAxe::kEtendueTropPetite);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(Limites(d, d.ConteneurDefinitionAxeVertical, "1.5e-307", "1e-307"),
                  ConteneurSelecteurLimitesAxe::kOrdreIncorrect);
        testsupport::GarderImage(d.grab(), "graphe_definition_etendue.png");
        QTest::mouseClick(d.boutonAnnuler, Qt::LeftButton);
    });
    p->boutonDefinition->Clic();
    EXPECT_FALSE(grapheur->GrapheDefini());
}

// The cursor labels shared by the graph and Bode panels: dropping the cursor asks for
// a repaint whenever a label is on the picture, the moving one included, and only then;
// a new cursor does not inherit the old one's place over the plot area.
TEST(CurseurCoordonnees, DroppingTheCursorRepaintsWhereverALabelWasDrawn) {
    struct Cas {
        bool dansGraphe, epinglee, repeindre;
    } cas[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const auto& c : cas) {
        CCurseurCoordonnees curseur;
        curseur.Activer();
        curseur.curseurDansGraphe = c.dansGraphe;
        if (c.epinglee) curseur.etiquetteCoordonnee.push_back(std::make_shared<CEtiquetteCoordonnees>());
        EXPECT_EQ(curseur.Desactiver(), c.repeindre) << c.dansGraphe << c.epinglee;
        EXPECT_EQ(curseur.etiquetteCurseur, nullptr);
        EXPECT_FALSE(curseur.curseurDansGraphe);
        EXPECT_TRUE(curseur.etiquetteCoordonnee.empty());
        // Dropped twice: nothing left to repaint.
        EXPECT_FALSE(curseur.Desactiver());
    }
}

// Both rows of a limits list stay whole in view while the student edits the Maximum
// cell with the keys and once the error line shows: the list has nothing to scroll.
TEST_F(PanneauGraphe, LimitsListsKeepBothRowsWholeInView) {
    ConteneurGraphe* p = Ouvrir();
    const std::string r1 = circuit->N(circuit->r1), v = circuit->N(circuit->voltmetre);
    auto lignesEntieres = [](ConteneurDefinitionAxe* axe) {
        QTableWidget* l = axe->SelecteurLimitesAxe->ListBoxLimites;
        for (int ligne = 0; ligne < 2; ++ligne)
            for (int colonne = 0; colonne < 3; ++colonne) {
                const QRect r = l->visualRect(l->model()->index(ligne, colonne));
                if (r.isEmpty() || !l->viewport()->rect().contains(r)) {
                    ADD_FAILURE() << "row " << ligne << ", column " << colonne << ": " << r.y() << " to "
                                  << r.bottom() << " in a viewport " << l->viewport()->height() << " high";
                    return false;
                }
            }
        return true;
    };
    PendantDialogue<DialogueDefinitionGraphe>([&](DialogueDefinitionGraphe& d) {
        EXPECT_TRUE(ChoisirNotation(d.ConteneurDefinitionAxeHorizontal, r1));
        EXPECT_TRUE(ChoisirNotation(d.ConteneurDefinitionAxeVertical, v));
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        QApplication::processEvents();
        EXPECT_TRUE(lignesEntieres(d.ConteneurDefinitionAxeHorizontal));
        // Into the Minimum cell with a click, down to the Maximum cell with the arrow
        // key, and a new number typed there.
        QTableWidget* l = d.ConteneurDefinitionAxeHorizontal->SelecteurLimitesAxe->ListBoxLimites;
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualRect(l->model()->index(0, 1)).center());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(l->currentRow(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), "50");
        QApplication::processEvents();
        EXPECT_TRUE(lignesEntieres(d.ConteneurDefinitionAxeHorizontal));
        // OK with a wrong minimum: the edit is taken and the error line shows.
        l->item(0, 1)->setText("abc");
        QTest::mouseClick(d.boutonOK, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(l->item(1, 1)->text().toStdString(), "50");
        EXPECT_EQ(d.ConteneurDefinitionAxeHorizontal->SelecteurLimitesAxe->StaticTexteErreur->text().toStdString(),
                  ConteneurSelecteurLimitesAxe::kMinimumIncorrect);
        EXPECT_TRUE(lignesEntieres(d.ConteneurDefinitionAxeHorizontal));
        EXPECT_TRUE(lignesEntieres(d.ConteneurDefinitionAxeVertical));
        testsupport::GarderImage(d.grab(), "graphe_definition_limites.png");
        QTest::mouseClick(d.boutonAnnuler, Qt::LeftButton);
    });
    p->boutonDefinition->Clic();
}

// A limit typed into the limits selector with the list's own cell editor is read as the
// component list reads a value: a number, then, blanks allowed, a prefix of the kind's
// unit menu, the unit, or both, which stand for the unit cell's ("5m" with "V" is 5 mV,
// "5k" with "mV" is 5 kV); anything else after the number, or a prefix for a kind
// without unit, is refused with the limit's message.
TEST_F(PanneauGraphe, LimitsTakePrefixedTextsAsTheComponentListDoes) {
    const std::string mini = ConteneurSelecteurLimitesAxe::kMinimumIncorrect;
    const std::string maxi = ConteneurSelecteurLimitesAxe::kMaximumIncorrect;
    const std::string ohm = ConstantesApp::gOhm;
    struct Cas {
        int32_t grandeur;
        std::string unite;
        std::string bas, haut;
        std::string message;  // empty: accepted, with the limits a and b
        double a, b;
    } cas[] = {
        {3, "V", "0", "5m", "", 0, 0.005},
        {3, "V", "-5m", "5 mV", "", -0.005, 0.005},
        {3, "V", "2\u00B5", "5mV", "", 2e-6, 0.005},
        {3, "V", "1.5 V", "2.5V", "", 1.5, 2.5},
        {3, "V", "1e-3", "2e3", "", 0.001, 2000},
        {3, "mV", "0", "5", "", 0, 0.005},
        {3, "mV", "1", "5k", "", 0.001, 5000},
        {10, ohm, "100", "5k", "", 100, 5000},
        {10, ohm, "1k", "2M" + ohm, "", 1000, 2e6},
        {22, "Hz", "10", "1k", "", 10, 1000},
        {3, "V", "0", "5x", maxi, 0, 0},
        {3, "V", "0", "5 A", maxi, 0, 0},
        {3, "V", "0", "5mm", maxi, 0, 0},
        {3, "V", "m5", "1", mini, 0, 0},
        {3, "V", "", "1", mini, 0, 0},
        {3, "V", "1", "5,000.0", maxi, 0, 0},
        {0, "", "1", "5m", maxi, 0, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.unite + " [" + c.bas + "] [" + c.haut + "]");
        QWidget hote;
        auto* s = new ConteneurSelecteurLimitesAxe(&hote);
        hote.show();
        QApplication::setActiveWindow(&hote);
        auto d = std::make_shared<CDonneesAxe>();
        d->notation = "X";
        d->grandeur = c.grandeur;
        d->unite = c.unite;
        d->valeurMinimum = -1;
        d->valeurMaximum = 1;
        s->Initialisation(d);
        QTableWidget* liste = s->ListBoxLimites;
        for (int l = 0; l < 2; ++l) {
            // The unit as its menu leaves it, then the number typed in its cell.
            if (auto* u = liste->item(l, 2)) u->setText(QString::fromStdString(c.unite));
            liste->editItem(liste->item(l, 1));
            QWidget* editeur = QApplication::focusWidget();
            ASSERT_NE(editeur, nullptr);
            ASSERT_NE(editeur, liste);
            QTest::keyClick(editeur, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(editeur, Qt::Key_Delete);
            // Typed key by key; a character off the keyboard's ASCII keys (µ) as its text.
            for (const QChar ch : QString::fromStdString(l == 0 ? c.bas : c.haut)) {
                if (ch.unicode() < 128) {
                    QTest::keyClick(editeur, ch.toLatin1());
                } else {
                    QKeyEvent appui(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
                    QApplication::sendEvent(editeur, &appui);
                    QKeyEvent relache(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
                    QApplication::sendEvent(editeur, &relache);
                }
            }
            QTest::keyClick(editeur, Qt::Key_Return);
            QApplication::processEvents();
            ASSERT_EQ(liste->item(l, 1)->text().toStdString(), l == 0 ? c.bas : c.haut);
        }
        EXPECT_EQ(s->ActualisationDonnees(), c.message.empty());
        EXPECT_EQ(s->StaticTexteErreur->text().toStdString(), c.message);
        if (c.message.empty()) {
            EXPECT_NEAR(d->valeurMinimum, c.a, 1e-12 * std::max(1.0, std::fabs(c.a)));
            EXPECT_NEAR(d->valeurMaximum, c.b, 1e-12 * std::fabs(c.b));
        } else {
            EXPECT_EQ(d->valeurMinimum, -1);
            EXPECT_EQ(d->valeurMaximum, 1);
        }
    }
}
