// The preferences window: its panes, each control writing its key at once (and the
// open document told of it), the defaults button, and the pane and place kept for
// the run.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeySequence>
#include <QPushButton>
#include <QWindow>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <QWindow>

#include "../analysis/GrilleCarree.h"
#include "common/ImagesEssai.h"
#include "FenetreInstrumentsTestSupport.h"
#include "FenetreTestSupport.h"
#include "app/DialoguePreferences.h"
#include "editor/ConteneurEditeurNomenclature.h"
#include "app/FenetreAProposDeZandrup.h"
#include "platform/Liens.h"

using namespace fenetre_test;

namespace {

// Over a circuit window alone, or one whose analysis and instruments are installed.
template <class Base>
class PreferencesFixture : public Base {
protected:
    // The dialog is a child of the circuit window and is removed first, while the window and the
    // preferences it works on are still there.
    void TearDown() override {
        if (auto* d = DialoguePreferences::Instance()) {
            d->close();
            // Closing only posts the deletion; sending the DeferredDelete events carries it out
            // now instead of waiting for an event loop.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        Base::TearDown();
    }

    DialoguePreferences* Ouvrir() {
        // The this-> is required because Choisir comes from a base that depends on the template
        // parameter. A failure is recorded but does not stop the test, so the result may be null.
        EXPECT_TRUE(this->Choisir("EditPreferences"));
        return DialoguePreferences::Instance();
    }

    // Clicks the real tool bar button of the action with this object name. A name that matches
    // nothing clicks nothing and leaves the pane as it was, which is why callers check the pane's
    // name afterwards.
    void Panneau(DialoguePreferences* d, const char* outil) {
        for (QAction* a : d->BarreOutilPrefs()->actions())
            if (a->objectName() == outil) QTest::mouseClick(d->BarreOutilPrefs()->widgetForAction(a), Qt::LeftButton);
        QApplication::processEvents();
    }

    template <class W>
    W* Controle(DialoguePreferences* d, const char* nom) {
        // The search covers only the pane on show, so the right pane must be selected before
        // asking for one of its controls.
        W* w = d->ConteneurAffiche()->findChild<W*>(nom);
        EXPECT_NE(w, nullptr) << nom;
        return w;
    }

    void Cliquer(QAbstractButton* b) {
        // A check box or radio button reacts on its indicator and label, which may be narrower
        // than the widget; a point near the left edge at mid-height hits the indicator where the
        // centre could miss.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, b->height() / 2));
        QApplication::processEvents();
    }
};

class PreferencesTest : public PreferencesFixture<FenetreTest> {};
class PreferencesCircuitAllumeTest : public PreferencesFixture<FenetreInstrumentsTest> {};

} // namespace

TEST_F(PreferencesTest, CircuitPaneWritesEachKey) {
    DialoguePreferences* d = Ouvrir();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Zandrup preferences");
    EXPECT_EQ(d->ConteneurAffiche()->objectName(), "ConteneurPrefsSchema");
    // Action 0 is the circuit pane; the tool bar order is the same as the indexes used further
    // down, where the values pane is 3.
    EXPECT_TRUE(d->BarreOutilPrefs()->actions()[0]->isChecked());
    // The defaults shown; showing them writes nothing.
    EXPECT_TRUE(Controle<QRadioButton>(d, "RadioButtonNormeUS")->isChecked());
    EXPECT_TRUE(Controle<QRadioButton>(d, "RadioButtonAppareil")->isChecked());
    EXPECT_TRUE(Controle<QCheckBox>(d, "CheckBoxDessinerBornes")->isChecked());
    EXPECT_FALSE(Controle<QCheckBox>(d, "CheckBoxQuadrillage")->isChecked());
    // The grid colour can be picked only while the grid is on, and the grid is off by default.
    EXPECT_FALSE(Controle<CSelecteurCouleur>(d, "selecteurCouleurQuadrillageSchema")->isEnabled());
    EXPECT_TRUE(clesAppliquees.empty());
    testsupport::GarderImage(d->grab(), "prefs-circuit.png");

    Cliquer(Controle<QRadioButton>(d, "RadioButtonNormeEU"));
    EXPECT_EQ(App::preferences->normeSchema(), "normeEU");
    Cliquer(Controle<QRadioButton>(d, "RadioButtonFleche"));
    EXPECT_EQ(App::preferences->representationMesure(), "Fleche");
    Cliquer(Controle<QCheckBox>(d, "CheckBoxDessinerBornes"));
    EXPECT_FALSE(App::preferences->dessinerBornesComposants());
    Cliquer(Controle<QCheckBox>(d, "CheckBoxQuadrillage"));
    EXPECT_TRUE(App::preferences->quadrillageSchema());
    // The selector and its label are enabled by the check box at once, without reopening the pane.
    EXPECT_TRUE(Controle<CSelecteurCouleur>(d, "selecteurCouleurQuadrillageSchema")->isEnabled());
    EXPECT_TRUE(Controle<QLabel>(d, "StaticTextCouleurQuadrillageSchema")->isEnabled());
    Controle<CSelecteurCouleur>(d, "selecteurCouleurQuadrillageSchema")->ChoisirCouleur({1, 2, 3});
    EXPECT_EQ(App::preferences->couleurQuadrillageSchema(), (platform::Color{1, 2, 3}));
    // One entry per change, in the order of the clicks: a control that wrote its key twice, or
    // wrote a neighbour's key, would break the equality.
    EXPECT_EQ(clesAppliquees, (std::vector<std::string>{"normeSchema", "representationMesure", "dessinerBornesComposants",
                                                        "quadrillageSchema", "couleurQuadrillageSchema"}));
    // The defaults button puts everything back and shows it.
    clesAppliquees.clear();
    // Two things are checked after this click: the stored values, then the controls, which must be
    // reloaded from them.
    QTest::mouseClick(d->BoutonParDefaut(), Qt::LeftButton);
    EXPECT_EQ(App::preferences->normeSchema(), "normeUS");
    EXPECT_TRUE(App::preferences->dessinerBornesComposants());
    EXPECT_FALSE(App::preferences->quadrillageSchema());
    EXPECT_TRUE(Controle<QRadioButton>(d, "RadioButtonNormeUS")->isChecked());
    EXPECT_FALSE(Controle<QCheckBox>(d, "CheckBoxQuadrillage")->isChecked());
    // Only that the document was told of something is required; how many keys the reset reports,
    // and in what order, is left open.
    EXPECT_FALSE(clesAppliquees.empty());
}

TEST_F(PreferencesTest, GraphOscilloscopeAndValuesPanes) {
    DialoguePreferences* d = Ouvrir();
    Panneau(d, "ToolItemCourbe");
    ASSERT_EQ(d->ConteneurAffiche()->objectName(), "ConteneurPrefsCourbe");
    testsupport::GarderImage(d->grab(), "prefs-graph.png");
    // This grid is on by default, unlike the circuit's, so the first click turns it off and
    // disables its colour.
    Cliquer(Controle<QCheckBox>(d, "CheckBoxQuadrillageGraphe"));
    EXPECT_FALSE(App::preferences->quadrillageGraphe());
    EXPECT_FALSE(Controle<CSelecteurCouleur>(d, "selecteurCouleurQuadrillageGraphe")->isEnabled());
    // Being disabled stops the user's clicks, not this direct call, so the key is still written.
    Controle<CSelecteurCouleur>(d, "selecteurCouleurQuadrillageGraphe")->ChoisirCouleur({9, 9, 9});
    EXPECT_EQ(App::preferences->couleurQuadrillageGraphe(), (platform::Color{9, 9, 9}));

    Panneau(d, "ToolItemOscillo");
    ASSERT_EQ(d->ConteneurAffiche()->objectName(), "ConteneurPrefsOscillo");
    EXPECT_EQ(Controle<CSelecteurCouleur>(d, "selecteurCouleurFondOscillo")->Couleur(), (platform::Color{250, 254, 254}));
    Cliquer(Controle<QCheckBox>(d, "CheckBoxQuadrillageOscillo"));
    EXPECT_FALSE(App::preferences->quadrillageOscillo());
    EXPECT_FALSE(Controle<CSelecteurCouleur>(d, "selecteurCouleurQuadrillageOscillo")->isEnabled());
    // The check box governs the grid colour alone; the background colour stays available without a
    // grid.
    EXPECT_TRUE(Controle<CSelecteurCouleur>(d, "selecteurCouleurFondOscillo")->isEnabled());
    Controle<CSelecteurCouleur>(d, "selecteurCouleurQuadrillageOscillo")->ChoisirCouleur({4, 5, 6});
    Controle<CSelecteurCouleur>(d, "selecteurCouleurFondOscillo")->ChoisirCouleur({7, 8, 9});
    EXPECT_EQ(App::preferences->couleurQuadrillageOscillo(), (platform::Color{4, 5, 6}));
    EXPECT_EQ(App::preferences->couleurFondOscillo(), (platform::Color{7, 8, 9}));

    Panneau(d, "ToolItemValeurs");
    ASSERT_EQ(d->ConteneurAffiche()->objectName(), "ConteneurPrefsValeurs");
    // Three significant digits by default, hence 1.23.
    EXPECT_EQ(Controle<QLabel>(d, "StaticTextExemple")->text(), "U = 1.23 V");
    testsupport::GarderImage(d->grab(), "prefs-values.png");
    // Drops the keys of the two earlier panes so that the list compared below holds this pane's
    // changes only.
    clesAppliquees.clear();
    auto* chiffres = Controle<QComboBox>(d, "PopupMenuNombreChiffresSignificatifs");
    // The list starts at 3 digits, so index = digits - 3: 4 gives 1 and 3 gives 0. Beginning with
    // 4 and ending with 3 makes each step a real change; setting the index already current would
    // signal nothing.
    for (int n : {4, 5, 6, 3}) {
        chiffres->setCurrentIndex(n - 3);
        EXPECT_EQ(App::preferences->nombreChiffresSignificatifs(), n);
    }
    // From 3 back to 4 digits, the fifth change; the sample label must follow it.
    chiffres->setCurrentIndex(1);
    EXPECT_EQ(Controle<QLabel>(d, "StaticTextExemple")->text(), "U = 1.235 V");
    Cliquer(Controle<QRadioButton>(d, "RadioButtonRadian"));
    EXPECT_FALSE(App::preferences->anglesAffichesEnDegre());
    Cliquer(Controle<QRadioButton>(d, "RadioButtonDegre"));
    EXPECT_TRUE(App::preferences->anglesAffichesEnDegre());
    // Five entries for the digits 4, 5, 6, 3, 4, then two for the angles. Each angle click
    // switches one radio button on and the other off, yet must report the key once.
    EXPECT_EQ(clesAppliquees, (std::vector<std::string>{"nombreChiffresSignificatifs", "nombreChiffresSignificatifs",
                                                        "nombreChiffresSignificatifs", "nombreChiffresSignificatifs",
                                                        "nombreChiffresSignificatifs", "anglesAffichesEnDegre",
                                                        "anglesAffichesEnDegre"}));
    // Clicking the pressed button keeps the pane.
    CConteneurPrefs* avant = d->ConteneurAffiche();
    Panneau(d, "ToolItemValeurs");
    // Same pointer, so the pane was not replaced by a fresh one.
    EXPECT_EQ(d->ConteneurAffiche(), avant);
    // A checkable button would normally pop up when clicked again; the button of the current pane
    // must stay pressed.
    EXPECT_TRUE(d->BarreOutilPrefs()->actions()[3]->isChecked());
    // Closed and opened again in the run: the same pane, at the same place; one window.
    d->move(40, 50);
    // Read back rather than taken as (40, 50), since the windowing system may adjust the position
    // asked for.
    const QPoint place = d->pos();
    d->close();
    // Without this the closed dialog would still be waiting for its deletion, and the reopening
    // below would not be tested on a new one.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(DialoguePreferences::Instance(), nullptr);
    DialoguePreferences* e = Ouvrir();
    EXPECT_EQ(e->ConteneurAffiche()->objectName(), "ConteneurPrefsValeurs");
    EXPECT_EQ(e->pos(), place);
    // With the window already open, the menu command returns the existing one.
    EXPECT_EQ(Ouvrir(), e);
    // The lookup is case-sensitive, and a name it does not know gives -1.
    EXPECT_EQ(DialoguePreferences::IndexOutil("Graph"), 1);
    EXPECT_EQ(DialoguePreferences::IndexOutil("graph"), -1);
}

// The window belongs to the circuit window, so that the window manager keeps it in
// front of it: after each change, applied at once to a switched-on 3 x 4 grid (solved
// again, the circuit window given the front), it is still shown, and over the circuit
// window. Opened again, it is the same window, still the circuit window's.
TEST_F(PreferencesCircuitAllumeTest, TheWindowStaysInFrontOfTheCircuitWindowAfterEachChange) {
    grille_carree::Dessiner(pilote->Schema(), grille_carree::Options{3, 4, false, true, true});
    // The grid was drawn directly into the circuit, so the component list has to be refreshed to
    // match it before switching on.
    fenetre->EditeurNomenclature()->MAJAffichage();
    // A failed ASSERT inside a helper leaves only the helper; this wrapper makes it end the test
    // too.
    ASSERT_NO_FATAL_FAILURE(Allumer());
    DialoguePreferences* d = Ouvrir();
    ASSERT_NE(d, nullptr);
    // Run after each change. Its ASSERTs leave only the lambda, so the later steps still run, and
    // the trace tells which step a failure belongs to.
    auto devant = [&](const char* quand) {
        SCOPED_TRACE(quand);
        QApplication::processEvents();
        // The same object as at the start: closing and reopening the window would not count as
        // staying in front.
        ASSERT_EQ(DialoguePreferences::Instance(), d);
        EXPECT_TRUE(d->isVisible());
        // It has a parent but must remain a top-level window, not become a widget embedded in the
        // circuit window.
        EXPECT_TRUE(d->isWindow());
        EXPECT_EQ(d->parentWidget(), fenetre);
        // The system window exists only once the dialog has been shown, and the next line
        // dereferences it.
        ASSERT_NE(d->windowHandle(), nullptr);
        // The transient parent is what the window manager uses to stack the dialog over its owner;
        // the widget parent checked above does not prove it was set.
        EXPECT_EQ(d->windowHandle()->transientParent(), fenetre->windowHandle());
        // Applying a preference must not switch the circuit off, or the later steps would no
        // longer exercise the new solve.
        EXPECT_TRUE(pilote->LeCircuitEstAllume());
    };
    devant("opened");
    // The last pane is remembered for the whole run, so an earlier test may have left another one
    // on show.
    Panneau(d, "ToolItemSchema");
    Cliquer(Controle<QRadioButton>(d, "RadioButtonNormeEU"));
    // If the change had not been applied, the check that follows would pass without meaning
    // anything.
    ASSERT_EQ(App::preferences->normeSchema(), "normeEU");
    devant("norm");
    Cliquer(Controle<QCheckBox>(d, "CheckBoxDessinerBornes"));
    devant("terminals");
    Panneau(d, "ToolItemValeurs");
    auto* chiffres = Controle<QComboBox>(d, "PopupMenuNombreChiffresSignificatifs");
    chiffres->setFocus();
    for (int n : {4, 5}) {
        // A key press, as the user would make it: Down moves from 3 digits to 4, then to 5, each
        // applied to the lit circuit.
        QTest::keyClick(chiffres, Qt::Key_Down);
        ASSERT_EQ(App::preferences->nombreChiffresSignificatifs(), n);
        devant("significant digits");
    }
    Cliquer(Controle<QRadioButton>(d, "RadioButtonRadian"));
    devant("angles");
    EXPECT_EQ(Ouvrir(), d);
    devant("opened again");
}

TEST_F(PreferencesTest, AboutWindow) {
    // On the stack with the circuit window as parent: it is destroyed at the end of the test,
    // before TearDown, and so leaves its parent's children in time.
    FenetreAProposDeZandrup f(fenetre);
    EXPECT_EQ(f.size(), QSize(327, 351));
    EXPECT_EQ(f.findChild<QLabel*>("StaticTextVersionApplication")->text(), "Version  2.5");
    EXPECT_EQ(f.findChild<QLabel*>("StaticTextDescriptifApplication")->text(), "Electrical circuits analysis and resolution");
    EXPECT_EQ(f.findChild<QLabel*>("StaticTextAuteur")->text(), "Zandrup developers");
    EXPECT_EQ(f.findChild<QLabel*>("StaticTextDateRealease")->text(), "December 2026");
    EXPECT_EQ(f.findChild<QLabel*>("StaticTextSupport")->text(), "Support");
    EXPECT_EQ(f.findChild<QLabel*>("StaticTextSiteFerolin")->text(), "Web site");
    EXPECT_EQ(f.findChild<QLabel*>("StaticTextAuteur")->geometry(), QRect(31, 202, 121, 20));
    EXPECT_EQ(f.findChild<QLabel*>("StaticTextDateRealease")->geometry(), QRect(179, 205, 121, 14));
    testsupport::GarderImage(f.grab(), "about.png");
    f.show();
    QTest::mouseClick(f.findChild<QPushButton*>("boutonOK"), Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
}

// OK is neither the default nor the cancel button: Return, Enter and Escape, sent to the
// window or through its system window, leave it up; a click on OK closes it.
TEST_F(PreferencesTest, AboutWindowClosesOnlyByItsOK) {
    FenetreAProposDeZandrup f(fenetre);
    f.show();
    QApplication::processEvents();
    QPushButton* ok = f.findChild<QPushButton*>("boutonOK");
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(ok->isDefault());
    // An autoDefault button becomes the default when it gets the focus, so checking isDefault
    // alone would not be enough.
    EXPECT_FALSE(ok->autoDefault());
    // Return and Enter are two key codes, the main key and the keypad one, and both must be
    // ignored.
    for (Qt::Key touche : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        SCOPED_TRACE(QKeySequence(touche).toString().toStdString());
        QTest::keyClick(&f, touche);
        EXPECT_TRUE(f.isVisible());
        // Unlike the click sent to the dialog itself, this one enters at the system window and is
        // passed on to the widget with the focus.
        QTest::keyClick(f.windowHandle(), touche);
        EXPECT_TRUE(f.isVisible());
        // 0 is also the value of Rejected, so the visibility checks are what rule out a cancel;
        // this one rules out an accept.
        EXPECT_EQ(f.result(), 0);
    }
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST_F(PreferencesTest, AboutLinksOpenWithTheSystemAndShowAsVisited) {
    std::vector<std::string> liens;
    // Clicks are recorded instead of starting a mail program or a browser.
    auto ancien = platform::SetOuvreurLiens([&liens](const std::string& l) { liens.push_back(l); });
    // The links carry their colour in the label's palette, so the visited state can be read from
    // there.
    auto couleur = [](QLabel* l) { return l->palette().color(QPalette::WindowText); };
    {
        FenetreAProposDeZandrup f(fenetre);
        f.show();
        auto* support = f.findChild<QLabel*>("StaticTextSupport");
        auto* site = f.findChild<QLabel*>("StaticTextSiteFerolin");
        EXPECT_EQ(couleur(support), QColor(0x0F, 0x0F, 0xFF));
        EXPECT_EQ(couleur(site), QColor(0x0F, 0x0F, 0xFF));
        EXPECT_TRUE(support->font().underline());
        QTest::mouseClick(support, Qt::LeftButton);
        EXPECT_EQ(couleur(support), QColor(0xFF, 0x00, 0xFF));
        // Each link keeps its own state: visiting one leaves the other in the unvisited blue.
        EXPECT_EQ(couleur(site), QColor(0x0F, 0x0F, 0xFF));
        QTest::mouseClick(support, Qt::LeftButton);   // twice: opened twice, still visited
        QTest::mouseClick(site, Qt::LeftButton);
        EXPECT_EQ(couleur(support), QColor(0xFF, 0x00, 0xFF));
        EXPECT_EQ(couleur(site), QColor(0xFF, 0x00, 0xFF));
        testsupport::GarderImage(f.grab(), "about-visited.png");
    }
    const std::string mail = "mailto:" + FenetreAProposDeZandrup::kAdresseSupport;
    // One entry per click in click order, the support address twice, so a visited link still
    // opens.
    EXPECT_EQ(liens, (std::vector<std::string>{mail, mail, FenetreAProposDeZandrup::kSiteWeb}));
    // The recording function takes whatever it is given, so the platform's own rule for links is
    // applied here separately.
    EXPECT_TRUE(platform::LienAcceptable(mail));
    EXPECT_TRUE(platform::LienAcceptable(FenetreAProposDeZandrup::kSiteWeb));
    // A new window shows both links unvisited again.
    FenetreAProposDeZandrup g(fenetre);
    // The visited state belongs to the window object and is not carried over to the next one.
    EXPECT_EQ(couleur(g.findChild<QLabel*>("StaticTextSupport")), QColor(0x0F, 0x0F, 0xFF));
    // The recorder refers to a local vector and must not outlive this test; the checks above are
    // EXPECTs, which let the test run on to this line.
    platform::SetOuvreurLiens(ancien);
}

TEST_F(PreferencesTest, HelpOpensTheHelpWindowWithoutAMessage) {
    ASSERT_TRUE(Choisir("DocumentationAide"));
    EXPECT_TRUE(boites.empty());
    QWidget* aide = nullptr;
    // The help window is found by its title among the visible top-level windows.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Zandrup help") aide = w;
    ASSERT_NE(aide, nullptr);
    // Deleted here so that no help window is left open for the tests that follow.
    delete aide;
}
