// The graph panel on a switched-on divider: its state before and after a definition,
// the definition dialog with its limits (bad numbers refused with their texts), the
// close box, a definition the instrument refuses, the cursor labels, the calibre
// dialog and the origin drag.
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>

#include "PanneauGrapheTestSupport.h"
#include "common/InterceptionDrag.h"
#include "editor/CBoutonPalette.h"
#include "geometry/CPoint.h"
#include "geometry/CPosition.h"
#include "graphs/CDonneesAxe.h"
#include "graphs/CEtiquetteCoordonnees.h"
#include "graphs/CGrandeurCalibree.h"
#include "graphs/qt/CCanvasSelecteurRectangle.h"
#include "graphs/qt/ConteneurDefinitionAxe.h"
#include "graphs/qt/ConteneurSelecteurLimitesAxe.h"
#include "graphs/qt/DialogueDefinitionGraphe.h"
#include "graphs/qt/DialogueSelectionCalibre.h"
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
    grab.save("/tmp/graphe_panneau_courbe.png");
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
    p->grab().toImage().save("/tmp/graphe_panneau_etiquette.png");
    // A second click on the pinned label removes it.
    QTest::mouseClick(p->CanvasGraphe, Qt::LeftButton, {}, ici + QPoint(0, 8));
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
    const QPoint a(150, 140), b(180, 160);
    auto geste = [&](Qt::KeyboardModifiers m) {
        return testsupport::InterceptionDrag(p, [&] {
            QTest::mousePress(p->CanvasGraphe, Qt::LeftButton, m, a);
            QTest::mouseMove(p->CanvasGraphe, b);
            QTest::mouseRelease(p->CanvasGraphe, Qt::LeftButton, m, b);
        });
    };
    for (auto m : {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::AltModifier),
                   Qt::ControlModifier | Qt::AltModifier}) {
        const auto d = geste(m);
        EXPECT_EQ(d.nombre, 1) << m.toInt();
        EXPECT_TRUE(d.formats.contains("zqnG")) << m.toInt();
    }
    EXPECT_EQ(geste(Qt::NoModifier).nombre, 0);
}
