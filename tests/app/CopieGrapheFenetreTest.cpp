// "Copy graph" of the circuit window with a graph, a Bode plot and an oscilloscope open
// at once, in AC: each copy takes the plot of the panel the student used last (clicked,
// given the focus, or opened last), whichever of the three it is, on both clipboards;
// the focus that comes back with the window does not count as a use; a panel closed
// hands the command to the one used before it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <memory>
#include <string>

#include "FenetreInstrumentsTestSupport.h"
#include "circuit/CPressePapierZandrup.h"
#include "documents/CElement2D.h"
#include "editor/FenetreMessage.h"
#include "formulas/CCreateurFormule2D.h"
#include "formulas/ModuleFormules2D.h"
#include "graphs/CGrapheur.h"
#include "graphs/ModuleCouleurs.h"
#include "graphs/ModuleCourbes.h"
#include "graphs/qt/CCanvasSelecteurRectangle.h"
#include "graphs/qt/ConteneurGraphe.h"
#include "instruments/CGrapheurBode.h"
#include "instruments/COscilloscope.h"
#include "instruments/qt/CCanvasEcranOscillo.h"
#include "instruments/qt/ConteneurGrapheBode.h"
#include "instruments/qt/ConteneurOscilloscope.h"
#include "platform/Picture.h"
#include "platform/qt/QtGraphics.h"

using namespace fenetre_test;

namespace {

class CopieGrapheFenetre : public FenetreGraphesTest {
protected:
    void TearDown() override {
        FenetreGraphesTest::TearDown();
        COscilloscope::fabriqueConteneur = nullptr;
    }
    template <class T>
    T* Seul() const {
        const auto l = fenetre->findChildren<T*>();
        EXPECT_EQ(l.size(), 1);
        return l.isEmpty() ? nullptr : l.front();
    }
    static QImage Image(const std::shared_ptr<platform::Picture>& p) {
        return p ? platform::ToQImage(*p).convertToFormat(QImage::Format_ARGB32) : QImage();
    }
    // What each panel's own copy puts on the internal clipboard and, as a picture, on the
    // system clipboard.
    struct Copie {
        std::string texte;
        QImage image;
        bool operator==(const Copie&) const = default;
    };
    Copie Attendue(ConteneurGraphe* g) const {
        return {g->GetGrapheur()->DonneesGroupeElement2DGraphe(), Image(g->GetGrapheur()->ImageDuGraphe())};
    }
    Copie Attendue(ConteneurGrapheBode* b) const {
        return {b->GetGrapheur()->DonneesGroupeElement2DGraphe(), Image(b->GetGrapheur()->ImageDuGraphe())};
    }
    Copie Attendue(ConteneurOscilloscope* o) const {
        return {o->MonOscillo()->DonneesElement2DEcran(), Image(o->MonOscillo()->ImageEcran())};
    }

    // Edit > Copy graph, both clipboards emptied first.
    Copie CopierLaCourbe() {
        CPressePapierZandrup::pressePapier = std::make_shared<CPressePapierZandrup>();
        QApplication::clipboard()->clear();
        EXPECT_TRUE(Choisir("EditionCopierLaCourbe"));
        return {CPressePapierZandrup::pressePapier->ElementsDoc2D(),
                QApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32)};
    }
    // The copy is the oscilloscope's: its screen's picture, and a group of elements.
    static bool EstCelleDe(const Copie& c, const Copie& oscillo) {
        return !oscillo.image.isNull() && c.image == oscillo.image && c.texte.find("CGroupeElements2D") != std::string::npos;
    }
};

} // namespace

TEST_F(CopieGrapheFenetre, CopiesThePlotOfThePanelUsedLast) {
    FiltreRCAllume();
    // Room for the three panels, one below the other.
    fenetre->resize(1280, 1400);
    QApplication::processEvents();
    // The graph stays undefined: its copy would be empty "?" axes.
    ASSERT_TRUE(Choisir("MenuCourbe"));
    ASSERT_TRUE(Choisir("MenuReponseEnFrequence"));
    ASSERT_TRUE(Choisir("MenuOscillo"));
    auto* graphe = Seul<ConteneurGraphe>();
    auto* bode = Seul<ConteneurGrapheBode>();
    auto* oscillo = Seul<ConteneurOscilloscope>();
    ASSERT_TRUE(graphe && bode && oscillo) << FenetreMessage::NombreOuvertes() << " message window(s)";
    ASSERT_TRUE(graphe->isVisible() && bode->isVisible() && oscillo->isVisible());
    QApplication::processEvents();
    ASSERT_NE(Attendue(graphe), Attendue(bode));
    ASSERT_FALSE(Attendue(bode).image.isNull());

    // The panel opened last.
    EXPECT_TRUE(EstCelleDe(CopierLaCourbe(), Attendue(oscillo)));
    // A click on the Bode plot, then on the graph, then on the oscilloscope's screen.
    QTest::mouseClick(bode->CanvasGrapheBode, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(CopierLaCourbe(), Attendue(bode));
    QTest::mouseClick(graphe->CanvasGraphe, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(CopierLaCourbe(), Attendue(graphe));
    QTest::mouseClick(oscillo->canvasEcran, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(EstCelleDe(CopierLaCourbe(), Attendue(oscillo)));
    QTest::mouseClick(bode->StaticTextTitre, Qt::LeftButton);
    EXPECT_EQ(CopierLaCourbe(), Attendue(bode));

    // The focus given to the graph panel makes it the one; the focus that comes back to
    // it when the window is activated again, after a click on the Bode plot, does not.
    graphe->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(CopierLaCourbe(), Attendue(graphe));
    QTest::mouseClick(bode->CanvasGrapheBode, Qt::LeftButton, {}, QPoint(5, 5));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QFocusEvent retour(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(focus, &retour);
    QFocusEvent apresMenu(QEvent::FocusIn, Qt::PopupFocusReason);
    QApplication::sendEvent(focus, &apresMenu);
    EXPECT_EQ(CopierLaCourbe(), Attendue(bode));

    // The Bode plot closed: the command goes to the panel used before it, the graph.
    const QPointer<ConteneurGrapheBode> ferme(bode);
    bode->close();
    QApplication::processEvents();
    ASSERT_TRUE(ferme.isNull() || ferme->window() != fenetre);
    EXPECT_EQ(CopierLaCourbe(), Attendue(graphe));
}
