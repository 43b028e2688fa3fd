// The common properties of an AC circuit with the frequency strip: a typed value, the
// unit menu and the strip's zones all go through the schema; a refused value beeps
// and the stored frequency comes back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDrag>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QWindow>

#include "circuit/CSchemaAC.h"
#include "circuit/CircuitTestSupport.h"
#include "editor/CControleValeur.h"
#include "editor/CListBoxProprietesCommunes.h"
#include "platform/Beep.h"
#include "platform/Picture.h"
#include "platform/Texte.h"
#include "platform/qt/QtGraphics.h"

namespace {

// Notes each text drawn with its size, bold and origin, and draws it.
class GraphiqueNotes : public platform::QtGraphics {
public:
    using platform::QtGraphics::QtGraphics;
    void DrawString(const std::string& texte, double x, double y) override {
        notes.push_back(texte + "/" + std::to_string(static_cast<int>(TextSize)) + (Bold ? "/gras" : "") + "@" +
                        std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
        platform::QtGraphics::DrawString(texte, x, y);
    }
    std::vector<std::string> notes;
};

class ProprietesCommunesTest : public ::testing::Test {
protected:
    void SetUp() override {
        circuit_test::Initialiser();
        ancienBip = platform::SetBeepHook([this] { ++bips; });
        schema = std::make_shared<CSchemaAC>();
        liste.resize(300, 40);
        controle.resize(300, 20);
        liste.FrequenceModifiee = [this](double f) { controle.SetValeur(f); };
        controle.ValeurModifiee = [this](double f) { liste.SaisirValeurFrequence(f); };
        liste.montrerMenu = [this](QMenu&) { return choix; };
        liste.show();
        controle.show();
        liste.NouveauRegime(1, schema);
        controle.NouvelleImage();
    }
    void TearDown() override { platform::SetBeepHook(ancienBip); }
    std::shared_ptr<CSchemaAC> schema;
    CListBoxProprietesCommunes liste;
    CControleValeur controle;
    std::string choix;
    int bips = 0;
    std::function<void()> ancienBip;
};

} // namespace

TEST_F(ProprietesCommunesTest, StripZonesAndTypedValuesChangeTheFrequency) {
    const double f0 = schema->ValeurFrequence();
    ASSERT_GT(f0, 0.0);
    EXPECT_EQ(liste.Cellule(1, 0), "Frequency");
    EXPECT_EQ(controle.Valeur(), f0);
    QTest::mouseClick(&controle, Qt::LeftButton, {}, QPoint(100, 10));   // × 10
    EXPECT_NEAR(schema->ValeurFrequence(), f0 * 10, f0 * 1e-9);
    EXPECT_NEAR(controle.Valeur(), f0 * 10, f0 * 1e-9);
    EXPECT_TRUE(liste.donneesModifiees);
    QTest::mouseClick(&controle, Qt::LeftButton, {}, QPoint(30, 10));    // ÷ 10
    EXPECT_NEAR(schema->ValeurFrequence(), f0, f0 * 1e-9);
    // Typed in the value cell, in the unit shown.
    liste.EditerValeur("2");
    const std::string unite = liste.Cellule(1, 3);
    const double attendu = unite == "kHz" ? 2000.0 : unite == "Hz" ? 2.0 : unite == "MHz" ? 2e6 : 0.002;
    EXPECT_DOUBLE_EQ(schema->ValeurFrequence(), attendu);
    EXPECT_DOUBLE_EQ(controle.Valeur(), attendu);
    // Refused: a beep, and the stored frequency comes back.
    liste.EditerValeur("-5");
    EXPECT_EQ(bips, 1);
    EXPECT_DOUBLE_EQ(schema->ValeurFrequence(), attendu);
    const std::string propriete = schema->ProprieteFrequence();
    EXPECT_EQ(propriete.substr(propriete.find('\t') + 1), liste.Cellule(1, 2) + "\t" + liste.Cellule(1, 3));
    EXPECT_NE(liste.Cellule(1, 2), "-5");
}

TEST_F(ProprietesCommunesTest, UnitMenuOnTheSecondClickKeepsTheNumber) {
    liste.EditerValeur("50");
    liste.SaisirValeurFrequence(50.0);
    ASSERT_EQ(liste.Cellule(1, 3), "Hz");
    const std::string nombre = liste.Cellule(1, 2);
    choix = "kHz";
    // Every click is answered False: the list's own handling of it follows.
    EXPECT_FALSE(liste.Event_CellClick(1, 3));   // selects the row only
    EXPECT_DOUBLE_EQ(schema->ValeurFrequence(), 50.0);
    EXPECT_FALSE(liste.Event_CellClick(1, 3));
    EXPECT_DOUBLE_EQ(schema->ValeurFrequence(), 50000.0);
    EXPECT_EQ(liste.Cellule(1, 3), "kHz");
    // Milli- and mega- are told apart.
    choix = "mHz";
    liste.Event_CellClick(1, 3);
    EXPECT_NEAR(schema->ValeurFrequence(), 0.05, 1e-12);
    // In DC the list drops its schema and changes nothing more.
    liste.NouveauRegime(0, nullptr);
    liste.SaisirValeurFrequence(10.0);
    EXPECT_NEAR(schema->ValeurFrequence(), 0.05, 1e-12);
    (void)nombre;
}

TEST_F(ProprietesCommunesTest, PhaseReferenceIsDrawnWithABoldLetterAndSubscriptDigits) {
    auto image = platform::Picture::NewPicture(200, 40, 32);
    ASSERT_NE(image, nullptr);
    GraphiqueNotes g(*image);
    // The undefined reference "?": normal size, not bold.
    ASSERT_EQ(liste.Cellule(0, 1), "?");
    ASSERT_TRUE(liste.Event_CellTextPaint(g, 0, 1, 4, 15));
    ASSERT_EQ(g.notes.size(), 1u);
    const int taille = static_cast<int>(g.TextSize);
    EXPECT_EQ(g.notes[0], "?/" + std::to_string(taille) + "@4,15");
    // A source gives the reference E1: bold E, a smaller 1 two pixels lower.
    auto e = circuit_test::BlocDeClasse(*schema, "CSourceTensionSinus", 20, 20);
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(schema->InsertionElement(e));
    liste.MAJAffichageReferencePhases();
    const std::string reference = liste.Cellule(0, 1);
    ASSERT_EQ(reference, "E1");
    g.notes.clear();
    ASSERT_TRUE(liste.Event_CellTextPaint(g, 0, 1, 4, 15));
    g.TextSize = taille;
    g.Bold = true;
    const int largeurE = static_cast<int>(g.StringWidth("E"));
    EXPECT_EQ(g.notes, (std::vector<std::string>{"E/" + std::to_string(taille) + "/gras@4,15",
                                                 "1/" + std::to_string(taille - 2) + "@" + std::to_string(4 + largeurE) +
                                                     ",17"}));
    // Every other cell is drawn by the list.
    g.notes.clear();
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c)
            if (r != 0 || c != 1) {
                EXPECT_FALSE(liste.Event_CellTextPaint(g, r, c, 4, 15)) << r << c;
            }
    EXPECT_TRUE(g.notes.empty());
}

TEST_F(ProprietesCommunesTest, OptionClickDragsBothPropertiesThenSelectsTheRow) {
    std::vector<std::string> tires;
    liste.executerDrag = [&](QDrag& d) { tires.push_back(d.mimeData()->text().toStdString()); };
    liste.SaisirValeurFrequence(50.0);
    const std::string attendu = schema->TexteProprietesCommunes();
    EXPECT_TRUE(platform::StartsWith(attendu, "Frequency : ")) << attendu;
    EXPECT_NE(attendu.find("50"), std::string::npos) << attendu;
    EXPECT_EQ(attendu.substr(attendu.find('\n')), "\nPhase reference : ?");
    liste.clearSelection();
    for (int rangee : {0, 1}) {
        const QRect cellule = liste.visualItemRect(liste.item(rangee, 2));
        QTest::mouseClick(liste.viewport(), Qt::LeftButton, Qt::AltModifier, cellule.center());
        ASSERT_EQ(tires.size(), static_cast<size_t>(rangee + 1));
        EXPECT_EQ(tires.back(), attendu);
        ASSERT_FALSE(liste.selectionModel()->selectedRows().isEmpty());
        EXPECT_EQ(liste.selectionModel()->selectedRows().first().row(), rangee);
    }
    // An Alt-click on the unit cell opens no menu.
    choix = "kHz";
    liste.selectRow(1);
    const QRect unite = liste.visualItemRect(liste.item(1, 3));
    QTest::mouseClick(liste.viewport(), Qt::LeftButton, Qt::AltModifier, unite.center());
    EXPECT_DOUBLE_EQ(schema->ValeurFrequence(), 50.0);
    EXPECT_EQ(tires.size(), 3u);
    // Ctrl does the same, on either row, and opens no menu either.
    liste.clearSelection();
    for (int rangee : {0, 1}) {
        const QRect cellule = liste.visualItemRect(liste.item(rangee, 3));
        QTest::mouseClick(liste.viewport(), Qt::LeftButton, Qt::ControlModifier, cellule.center());
        ASSERT_EQ(tires.size(), static_cast<size_t>(rangee + 4));
        EXPECT_EQ(tires.back(), attendu);
        ASSERT_FALSE(liste.selectionModel()->selectedRows().isEmpty());
        EXPECT_EQ(liste.selectionModel()->selectedRows().first().row(), rangee);
    }
    QTest::mouseClick(liste.viewport(), Qt::LeftButton, Qt::ControlModifier, unite.center());
    EXPECT_DOUBLE_EQ(schema->ValeurFrequence(), 50.0);
    EXPECT_EQ(tires.size(), 6u);
    // A plain click drags nothing.
    QTest::mouseClick(liste.viewport(), Qt::LeftButton, {}, liste.visualItemRect(liste.item(0, 2)).center());
    EXPECT_EQ(tires.size(), 6u);
}

// The frequency typed as a hurried user types it, through the window's own events: at
// once after a double-click on the value, or after a click on the value of the selected
// row (the keys open its editor, where they would have searched the rows); a first click
// on the row only selects it.
TEST_F(ProprietesCommunesTest, TheFrequencyIsTypedAtOnceAfterADoubleClickOrAClickOnItsSelectedRow) {
    liste.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&liste));
    QWindow* fenetre = liste.windowHandle();
    ASSERT_NE(fenetre, nullptr);
    const auto point = [&](int r, int c) {
        return liste.viewport()->mapTo(&liste, liste.visualRect(liste.model()->index(r, c)).center());
    };
    const auto taper = [&](const char* texte) {
        for (const char* c = texte; *c; ++c) QTest::keyClick(fenetre, *c);
        QTest::keyClick(fenetre, Qt::Key_Return);
    };
    liste.SaisirValeurFrequence(50.0);
    liste.clearSelection();
    QTest::mouseDClick(fenetre, Qt::LeftButton, {}, point(1, 2));
    taper("20");
    EXPECT_DOUBLE_EQ(schema->ValeurFrequence(), 20.0);
    QTest::mouseClick(fenetre, Qt::LeftButton, {}, point(0, 0));
    QTest::mouseClick(fenetre, Qt::LeftButton, {}, point(1, 2));
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    for (QLineEdit* e : liste.viewport()->findChildren<QLineEdit*>()) EXPECT_FALSE(e->isVisible());
    QTest::mouseClick(fenetre, Qt::LeftButton, {}, point(1, 2));
    taper("30");
    EXPECT_DOUBLE_EQ(schema->ValeurFrequence(), 30.0);
    EXPECT_EQ(bips, 0);
}

// After a click on the value of the selected row, a modifier or a lock pressed alone
// (Shift, Ctrl, Alt, AltGr, Caps Lock) or a dead key keeps the edit waiting: the digits
// that follow at once are the frequency's editor's text. An arrow gives the edit up,
// and the digits then search the rows and change nothing.
TEST_F(ProprietesCommunesTest, AModifierPressedAloneKeepsTheFrequencysEditWaiting) {
    liste.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&liste));
    QWindow* fenetre = liste.windowHandle();
    ASSERT_NE(fenetre, nullptr);
    const QPoint valeur = liste.viewport()->mapTo(&liste, liste.visualRect(liste.model()->index(1, 2)).center());
    const auto taper = [&](const char* texte) {
        for (const char* c = texte; *c; ++c) QTest::keyClick(fenetre, *c);
        QTest::keyClick(fenetre, Qt::Key_Return);
    };
    liste.SaisirValeurFrequence(50.0);
    QTest::mouseClick(fenetre, Qt::LeftButton, {}, valeur);
    struct Cas {
        int touche;
        Qt::KeyboardModifiers modificateurs;   // held when the key is released
        const char* texte;
        double frequence;
    };
    const Cas cas[] = {
        {Qt::Key_Shift, Qt::ShiftModifier, "20", 20.0},      {Qt::Key_Control, Qt::ControlModifier, "30", 30.0},
        {Qt::Key_Alt, Qt::AltModifier, "40", 40.0},           {Qt::Key_AltGr, {}, "60", 60.0},
        {Qt::Key_CapsLock, {}, "70", 70.0},                   {Qt::Key_Dead_Acute, {}, "80", 80.0},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.texte);
        QTest::mouseClick(fenetre, Qt::LeftButton, {}, valeur);
        QTest::simulateEvent(fenetre, true, k.touche, {}, QString(), false);
        QTest::simulateEvent(fenetre, false, k.touche, k.modificateurs, QString(), false);
        taper(k.texte);
        EXPECT_DOUBLE_EQ(schema->ValeurFrequence(), k.frequence);
        if (k.touche == Qt::Key_CapsLock) {
            QTest::simulateEvent(fenetre, true, k.touche, {}, QString(), false);
            QTest::simulateEvent(fenetre, false, k.touche, {}, QString(), false);
        }
    }
    QTest::mouseClick(fenetre, Qt::LeftButton, {}, valeur);
    QTest::keyClick(fenetre, Qt::Key_Up);
    taper("90");
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    for (QLineEdit* e : liste.viewport()->findChildren<QLineEdit*>()) EXPECT_FALSE(e->isVisible());
    EXPECT_DOUBLE_EQ(schema->ValeurFrequence(), 80.0);
    EXPECT_EQ(bips, 0);
}
