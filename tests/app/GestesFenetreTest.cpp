// Gestures and commands in the circuit window: a quick click whose release arrives
// while the press is still being handled, the Edit menu's Copy for the focused
// component list, the keyboard for the ghost of a new component, the tools' own
// cursors and the report commands.
#include <QClipboard>
#include <QEnterEvent>
#include <QTest>

#include <chrono>
#include <thread>

#include "FenetreTestSupport.h"
#include "app/FenetreRapport.h"
#include "app/ModuleDialogues.h"
#include "app/RessourcesZandrup.h"
#include "circuit/CElementSchema.h"
#include "circuit/CSchemaAC.h"
#include "editor/CAnimateur2DSchema.h"
#include "editor/CBoutonPalette.h"
#include "editor/CCanvasSchema.h"
#include "editor/CControleValeur.h"
#include "editor/CListBoxNomenclature.h"
#include "editor/ConteneurEditeurNomenclature.h"
#include "editor/ConteneurSchema.h"
#include "editor/PaletteEditionSchema.h"
#include "geometry/CAngle.h"
#include "platform/Cede.h"

using namespace fenetre_test;

namespace {

class GestesFenetre : public FenetreTest {
protected:
    void SetUp() override {
        FenetreTest::SetUp();
        fenetre->resize(1100, 760);
        QApplication::processEvents();
    }
    void TearDown() override {
        platform::SetCedeHook(nullptr);
        FenetreTest::TearDown();
    }

    CCanvasSchema* Canvas() const { return fenetre->EditeurSchema()->canvasSchema; }
    CListBoxNomenclature* Liste() const { return fenetre->EditeurNomenclature()->listBoxNomenclature; }
    void Outil(int numero) {
        CBoutonPalette* b = fenetre->EditeurSchema()->palette->GetBouton(numero);
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QPoint Pixel(int i, int j) const {
        const int pas = pilote->Schema().GetPasGrille();
        return QPoint(i * pas - Canvas()->xImageCourant(), j * pas - Canvas()->yImageCourant());
    }
    // A press and its release queued together, as a quick click leaves them, then
    // handled; the next yield of the press handler is due at once.
    void ClicRapide(QPoint p) {
        std::this_thread::sleep_for(std::chrono::milliseconds(platform::kCedeIntervalMs + 10));
        const QPointF g = Canvas()->mapToGlobal(QPointF(p));
        QCoreApplication::postEvent(Canvas(), new QMouseEvent(QEvent::MouseButtonPress, QPointF(p), g, Qt::LeftButton,
                                                              Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(Canvas(), new QMouseEvent(QEvent::MouseButtonRelease, QPointF(p), g,
                                                              Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        QApplication::processEvents();
        QApplication::processEvents();
    }
};

} // namespace

// A quick click selects the component and ends its gesture, so that Delete, Backspace
// and the arrow keys answer at once; the same holds when a yield inside the press
// handler lets every pending event run (the handler keeps the early release).
TEST_F(GestesFenetre, QuickClickThenKeysAnswer) {
    for (bool toutLivrer : {false, true}) {
        SCOPED_TRACE(toutLivrer);
        if (toutLivrer) platform::SetCedeHook([] { QCoreApplication::processEvents(); });
        reponses = {"NePasEnregistrer"};
        ASSERT_TRUE(Choisir("FichierNouveau"));
        Placer("CResistance", 20, 20);
        Placer("CResistance", 20, 40);
        fenetre->Rafraichir();
        Outil(1);
        CSchema& s = pilote->Schema();
        ClicRapide(Pixel(20, 20));
        EXPECT_EQ(s.NombreElementsSelectionnes(), 1);
        EXPECT_EQ(Canvas()->GestionnaireDrag(), nullptr);
        QTest::keyClick(Canvas(), Qt::Key_Delete);
        EXPECT_EQ(s.ElementUniqueALaPosition(CPosition(20, 20)), nullptr);
        EXPECT_NE(s.ElementUniqueALaPosition(CPosition(20, 40)), nullptr);
        EXPECT_EQ(Liste()->rowCount(), 1);
        // An arrow key moves the next one, Backspace removes it.
        ClicRapide(Pixel(20, 40));
        EXPECT_EQ(Canvas()->GestionnaireDrag(), nullptr);
        // The resistor spans the nodes 17 to 23 of its row: one step right, 18 to 24.
        ASSERT_NE(s.ElementUniqueALaPosition(CPosition(17, 40)), nullptr);
        QTest::keyClick(Canvas(), Qt::Key_Right);
        EXPECT_EQ(s.ElementUniqueALaPosition(CPosition(17, 40)), nullptr);
        ASSERT_NE(s.ElementUniqueALaPosition(CPosition(24, 40)), nullptr);
        QTest::keyClick(Canvas(), Qt::Key_Backspace);
        EXPECT_TRUE(s.SchemaVide());
    }
}

// A quick click on the frequency strip's x10 zone multiplies the frequency once and
// leaves the zone light again, whether or not a yield lets the release in early.
TEST_F(GestesFenetre, QuickClickOnTheTimesTenZone) {
    reponses = {"NePasEnregistrer"};
    ASSERT_TRUE(Choisir("menuRegimeSinusoidal"));
    QApplication::processEvents();
    CControleValeur* c = fenetre->EditeurNomenclature()->controleFrequence;
    auto* ac = dynamic_cast<CSchemaAC*>(&pilote->Schema());
    ASSERT_TRUE(c->isVisible() && ac != nullptr);
    // The strip's owner yields while it takes the value, as a resolution of a circuit
    // that is on does.
    const auto proprietaire = c->ValeurModifiee;
    c->ValeurModifiee = [proprietaire](double f) {
        platform::Cede();
        proprietaire(f);
    };
    for (bool toutLivrer : {false, true}) {
        SCOPED_TRACE(toutLivrer);
        if (toutLivrer) platform::SetCedeHook([] { QCoreApplication::processEvents(); });
        const double avant = ac->ValeurFrequence();
        std::this_thread::sleep_for(std::chrono::milliseconds(platform::kCedeIntervalMs + 10));
        const QPointF p(111, 10);
        const QPointF g = c->mapToGlobal(p);
        QCoreApplication::postEvent(c, new QMouseEvent(QEvent::MouseButtonPress, p, g, Qt::LeftButton, Qt::LeftButton,
                                                       Qt::NoModifier));
        QCoreApplication::postEvent(c, new QMouseEvent(QEvent::MouseButtonRelease, p, g, Qt::LeftButton, Qt::NoButton,
                                                       Qt::NoModifier));
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_DOUBLE_EQ(ac->ValeurFrequence(), avant * 10);
        // The zone's background is its light grey again, not the pressed dark one.
        EXPECT_EQ(c->grab().toImage().pixelColor(88, 4), QColor(0xEE, 0xEE, 0xEE));
    }
}

// Edit > Copy goes to the panel that has the focus: with a row of the component list
// selected and the list focused, it is enabled and copies the row's properties (menu
// and shortcut); with the focus back on the canvas, the canvas's rule holds again.
TEST_F(GestesFenetre, CopyFromTheFocusedComponentList) {
    Placer("CResistance", 20, 20);
    Placer("CResistance", 20, 40);
    fenetre->Rafraichir();
    CListBoxNomenclature* liste = Liste();
    ASSERT_EQ(liste->rowCount(), 2);
    // Focused, no row: Copy stays disabled.
    liste->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(liste->ALeFocus());
    EXPECT_FALSE(Active("EditCopy"));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(1, 2)).center());
    ASSERT_EQ(liste->RangeeSelectionnee(), 1);
    const int32_t id = liste->item(1, 0)->text().toInt();
    const std::string attendu = pilote->Schema().TexteProprietesComposant(id);
    ASSERT_FALSE(attendu.empty());
    EXPECT_TRUE(Active("EditCopy"));
    EXPECT_FALSE(Active("EditCut"));
    EXPECT_FALSE(Active("EditSelectAll"));
    QApplication::clipboard()->setText("x");
    ASSERT_TRUE(Choisir("EditCopy"));
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), attendu);
    QApplication::clipboard()->setText("x");
    QTest::keyClick(liste, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), attendu);
    // The canvas focused, with the component still selected: Cut is the canvas's.
    Canvas()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(Active("EditCut"));
    EXPECT_TRUE(Active("EditCopy"));
}

// The ghost of a new component takes the keyboard when it appears, even from the
// list, so that "r" turns it.
TEST_F(GestesFenetre, GhostTakesTheKeyboard) {
    Liste()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(Liste()->hasFocus());
    Outil(11);
    const QPoint p = Pixel(20, 20);
    QEnterEvent entree(p, p, Canvas()->mapToGlobal(QPointF(p)));
    QApplication::sendEvent(Canvas(), &entree);
    CAnimateur2DSchema* fantome = Canvas()->Fantome();
    ASSERT_TRUE(fantome->EstInitialise());
    EXPECT_TRUE(Canvas()->hasFocus());
    const auto avant = fantome->GetAngleRotation() ? fantome->GetAngleRotation()->alpha() : 0;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R);
    ASSERT_NE(fantome->GetAngleRotation(), nullptr);
    EXPECT_NE(fantome->GetAngleRotation()->alpha(), avant);
}

// The canvas shows the program's own cursor for each tool that has one, and the
// standard arrow otherwise.
TEST_F(GestesFenetre, ToolCursorsAreTheProgramsOwn) {
    struct Cas { int outil; QCursor (*curseur)(); };
    for (const Cas& c : {Cas{4, RessourcesZandrup::CurseurCablage}, Cas{21, RessourcesZandrup::CurseurPastille},
                         Cas{8, RessourcesZandrup::CurseurPermutation}, Cas{2, RessourcesZandrup::CurseurPince},
                         Cas{3, RessourcesZandrup::CurseurRotation}}) {
        SCOPED_TRACE(c.outil);
        Outil(c.outil);
        const QCursor attendu = c.curseur();
        EXPECT_EQ(Canvas()->cursor().shape(), Qt::BitmapCursor);
        EXPECT_EQ(Canvas()->cursor().pixmap().toImage(), attendu.pixmap().toImage());
        EXPECT_EQ(Canvas()->cursor().hotSpot(), attendu.hotSpot());
    }
    Outil(11);
    EXPECT_EQ(Canvas()->cursor().shape(), Qt::ArrowCursor);
}

// New report opens a numbered report window; Open report with the choice cancelled
// opens none.
TEST_F(GestesFenetre, ReportCommandsOpenReportWindows) {
    auto rapports = [] {
        std::vector<FenetreRapport*> r;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<FenetreRapport*>(w); f && f->isVisible()) r.push_back(f);
        return r;
    };
    const int32_t avant = FenetreRapport::NombreFenetresOuvertes();
    ASSERT_TRUE(Choisir("NouveauRapport"));
    auto r = rapports();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]->windowTitle(), QString("Report %1[*]").arg(avant + 1));
    EXPECT_TRUE(fenetre->TexteMessage().isEmpty());
    ModuleDialogues::gChoisirFichierOuverture = [](const std::string&, const std::string&) { return std::string(); };
    ASSERT_TRUE(Choisir("RapportOuvrir"));
    EXPECT_EQ(rapports().size(), 1u);
    for (auto* f : rapports()) delete f;
}
