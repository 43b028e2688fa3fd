// A formula editor in the circuit window: while it has the focus, the Edit commands
// of the window's menu and their shortcuts are its own, run once, and the menu shows
// what it can do.
#include <QTest>

#include "FenetreTestSupport.h"
#include "app/MenuBarApp.h"
#include "formulas/CCreateurFormule2D.h"
#include "formulas/ModuleFormules2D.h"
#include "formulas/qt/CCanvasEditeurFormule2D.h"
#include "platform/Clipboard.h"

using fenetre_test::FenetreTest;

TEST_F(FenetreTest, EditCommandsGoToTheFocusedFormulaEditorOnce) {
    CCreateurFormule2D::Initialisation("Arial", ModuleFormules2D::gAlphabet2DStandard());
    std::string pressePapier;
    int ecritures = 0;
    platform::SetClipboardHooks({[&] { return pressePapier; }, [&](const std::string& t) {
                                     pressePapier = t;
                                     ++ecritures;
                                 }});
    auto* editeur = new CCanvasEditeurFormule2D(fenetre->centralWidget());
    editeur->setGeometry(10, 10, 300, 80);
    editeur->show();
    editeur->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(editeur->hasFocus());
    QTest::keyClicks(editeur, "a+b");
    auto item = [&](const char* nom) { return MenuBarApp::Item(fenetre->menuBar(), nom); };
    fenetre->Event_EnableMenuItems();
    EXPECT_TRUE(item("EditSelectAll")->isEnabled());
    EXPECT_FALSE(item("EditCopy")->isEnabled());
    item("EditSelectAll")->trigger();
    EXPECT_TRUE(editeur->Surlignage().Visible());
    fenetre->Event_EnableMenuItems();
    EXPECT_TRUE(item("EditCopy")->isEnabled());
    item("EditCopy")->trigger();
    EXPECT_EQ(pressePapier, "a+b");
    EXPECT_EQ(ecritures, 1);
    // The shortcut runs the editor's Copy once, not the window's as well.
    QTest::keyClick(editeur, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ecritures, 2);
    QTest::keyClick(editeur, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(editeur->FormuleVide());
    item("EditPaste")->trigger();
    EXPECT_EQ(editeur->TexteFormule(), "a+b");
    delete editeur;
    platform::SetClipboardHooks({});
}
