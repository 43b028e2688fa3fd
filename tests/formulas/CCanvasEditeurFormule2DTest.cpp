// The formula editor control on the offscreen platform: real key and mouse events
// (every key where the caret is), the Edit shortcuts handled once, a refused copy
// said, Tab leaving the control, the scroll events, the caret blink, and a grab of a
// typeset formula.
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QMainWindow>
#include <QPixmap>
#include <QTest>
#include <QVBoxLayout>
#include <random>
#include <gtest/gtest.h>

#include "common/ImagesEssai.h"
#include "FormulesTestSupport.h"
#include "../common/PiloteEspion.h"
#include "formulas/qt/CCanvasEditeurFormule2D.h"
#include "platform/Beep.h"
#include "platform/Clipboard.h"

using namespace formules_test;
using namespace ModuleFormules2D;

class CCanvasEditeurFormule2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitialiserFormules();
        platform::SetBeepHook([this] { ++bips; });
        platform::SetClipboardHooks({[this] { return pressePapier; }, [this](const std::string& t) { pressePapier = t; }});
        fenetre = std::make_unique<QMainWindow>();
        auto* centre = new QWidget;
        auto* l = new QVBoxLayout(centre);
        canvas = new CCanvasEditeurFormule2D;
        canvas->setMinimumSize(300, 100);
        autre = new QPushButton("OK");
        autre->setFocusPolicy(Qt::StrongFocus);
        l->addWidget(canvas);
        l->addWidget(autre);
        fenetre->setCentralWidget(centre);
        // A window command on the same shortcut as the editor's Copy.
        copieFenetre = new QAction("Copy", fenetre.get());
        copieFenetre->setShortcut(QKeySequence::Copy);
        fenetre->addAction(copieFenetre);
        QObject::connect(copieFenetre, &QAction::triggered, [this] { ++copiesFenetre; });
        fenetre->resize(400, 200);
        fenetre->show();
        QApplication::setActiveWindow(fenetre.get());
        canvas->setFocus();
        QApplication::processEvents();
    }
    void TearDown() override {
        fenetre.reset();
        platform::SetBeepHook({});
        platform::SetClipboardHooks({});
    }
    QPoint PointControle(const CItemFormule2D& x, const CFormule2D& f, int dx = -1) {
        auto p = f.PositionAbsolue();
        if (dx < 0) dx = x.largeur / 2;
        return QPoint(p->i + x.Gauche() + dx + 10 + canvas->XImage(), p->j + x.Haut() + x.Hauteur() / 2 + 10 + canvas->YImage());
    }

    std::unique_ptr<QMainWindow> fenetre;
    CCanvasEditeurFormule2D* canvas = nullptr;
    QPushButton* autre = nullptr;
    QAction* copieFenetre = nullptr;
    int copiesFenetre = 0;
    int bips = 0;
    std::string pressePapier;
};

TEST_F(CCanvasEditeurFormule2DTest, KeysBuildTheFormula) {
    ASSERT_TRUE(canvas->hasFocus());
    QTest::keyClicks(canvas, "a/b");
    QTest::keyClick(canvas, Qt::Key_Right);
    QTest::keyClicks(canvas, "+c");
    EXPECT_EQ(canvas->TexteFormule(), "(a)/(b)+c");
    QTest::keyClick(canvas, Qt::Key_Backspace);
    QTest::keyClick(canvas, Qt::Key_Left);
    QTest::keyClick(canvas, Qt::Key_Left);
    QTest::keyClick(canvas, Qt::Key_Left);
    QTest::keyClicks(canvas, "2");
    EXPECT_EQ(canvas->TexteFormule(), "(a)/(2b)+");
    // Option R: a root; Ctrl+Option G: the complex marker.
    QTest::keyClick(canvas, Qt::Key_End);
    for (int i = 0; i < 3; ++i) QTest::keyClick(canvas, Qt::Key_Right);
    QTest::keyClick(canvas, Qt::Key_R, Qt::AltModifier);
    QTest::keyClicks(canvas, "x");
    QTest::keyClick(canvas, Qt::Key_G, Qt::AltModifier | Qt::ControlModifier);
    QTest::keyClicks(canvas, "U");
    EXPECT_EQ(Structure(*canvas->Editeur()->formule), "F{a|2b}+R{x!U}");
    // Up, Down, Return and Escape change nothing.
    for (auto k : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Delete}) QTest::keyClick(canvas, k);
    EXPECT_EQ(canvas->TexteFormule(), "(a)/(2b)+sqrt(xU)");
    EXPECT_TRUE(canvas->hasFocus());
}

TEST_F(CCanvasEditeurFormule2DTest, TabLeavesTheControl) {
    QTest::keyClicks(canvas, "x");
    QTest::keyClick(canvas, Qt::Key_Tab);
    EXPECT_FALSE(canvas->hasFocus());
    EXPECT_TRUE(autre->hasFocus());
    EXPECT_EQ(canvas->TexteFormule(), "x");
}

TEST_F(CCanvasEditeurFormule2DTest, EditShortcutsRunOnceInTheEditor) {
    QTest::keyClicks(canvas, "a+b");
    QTest::keyClick(canvas, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(canvas->Surlignage().Visible());
    auto actifs = canvas->Event_EnableMenuItems();
    EXPECT_NE(std::find(actifs.begin(), actifs.end(), "EditCopy"), actifs.end());
    QTest::keyClick(canvas, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(pressePapier, "a+b");
    EXPECT_EQ(copiesFenetre, 0);
    QTest::keyClick(canvas, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(canvas->FormuleVide());
    QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(canvas->TexteFormule(), "a+ba+b");
    EXPECT_EQ(copiesFenetre, 0);
    // Away from the editor, the window's command runs.
    autre->setFocus();
    QTest::keyClick(autre, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copiesFenetre, 1);
}

TEST_F(CCanvasEditeurFormule2DTest, MouseSelectsSignsAndRanges) {
    QTest::keyClicks(canvas, "a/b");
    const auto& f = *canvas->Editeur()->formule;
    auto fraction = std::static_pointer_cast<CFormule2D>(f.GetItem(1));
    QTest::mouseClick(canvas, Qt::LeftButton, {}, PointControle(*fraction->GetItem(2), *fraction));
    ASSERT_TRUE(canvas->Editeur()->signeSelectionne);
    EXPECT_FALSE(canvas->Curseur().actif);
    QTest::keyClicks(canvas, "+");
    EXPECT_EQ(canvas->TexteFormule(), "(a)+(b)");
    EXPECT_TRUE(canvas->Curseur().actif);
    // A drag over the items 2 to 4.
    QPoint debut = PointControle(*f.GetItem(2), f, 1);
    QPoint fin = PointControle(*f.GetItem(4), f);
    fin.rx() += 2;
    QTest::mousePress(canvas, Qt::LeftButton, {}, debut);
    QMouseEvent deplacement(QEvent::MouseMove, fin, canvas->mapToGlobal(fin), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &deplacement);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, fin);
    EXPECT_EQ(canvas->Editeur()->selection->IndexPremierItem(), 2);
    EXPECT_EQ(canvas->Editeur()->selection->IndexDernierItem(), 4);
    EXPECT_TRUE(canvas->Surlignage().Visible());
    QTest::keyClick(canvas, Qt::Key_Backspace);
    EXPECT_EQ(canvas->TexteFormule(), "((b)");
}

TEST_F(CCanvasEditeurFormule2DTest, ScrollEventsAndLimits) {
    std::vector<std::pair<int, int>> ajustements;
    std::vector<int> defilements;
    int tropLongues = 0;
    canvas->AjustementScrollBars = [&](int32_t w, int32_t h) { ajustements.push_back({w, h}); };
    canvas->ScrollHorizontalEn = [&](int32_t p) {
        defilements.push_back(p);
        canvas->ScrollImage(p, 0);
    };
    canvas->FormuleTropLongue = [&] { ++tropLongues; };
    for (int i = 0; i < 60; ++i) QTest::keyClicks(canvas, "m");
    ASSERT_FALSE(ajustements.empty());
    EXPECT_EQ(ajustements.front().first, canvas->LargeurFormuleAffichee() - (canvas->Editeur()->formule->largeur - ajustements.front().first + 20));
    ASSERT_FALSE(defilements.empty());
    // The caret's right edge stays 10 pixels inside the control.
    auto r = canvas->Curseur().Rectangle();
    EXPECT_EQ(r->droit() + canvas->XImage(), canvas->width() - 10);
    canvas->SetLargeurMaximumFormule(canvas->Editeur()->formule->largeur + 30 +
                                     CCreateurFormule2D::alphabet->LargeurCaractere("m"));
    const std::string avant = canvas->TexteFormule();
    QTest::keyClicks(canvas, "mm");
    EXPECT_EQ(tropLongues, 1);
    EXPECT_EQ(canvas->TexteFormule(), avant + "m");
    EXPECT_TRUE(canvas->FormuleDeDimensionsAcceptables());
    canvas->ToutEffacer();
    EXPECT_EQ(canvas->XImage(), 0);
    EXPECT_TRUE(canvas->FormuleVide());
}

TEST_F(CCanvasEditeurFormule2DTest, CaretBlinksOnlyWithTheFocus) {
    QTest::keyClicks(canvas, "x");
    ASSERT_TRUE(canvas->Curseur().actif);
    EXPECT_EQ(canvas->Timer().Mode(), 2);
    const bool v = canvas->Curseur().Visible();
    canvas->TopTimer();
    EXPECT_NE(canvas->Curseur().Visible(), v);
    autre->setFocus();
    QApplication::processEvents();
    canvas->TopTimer();
    if (canvas->Curseur().Visible()) canvas->TopTimer();
    canvas->TopTimer();
    EXPECT_FALSE(canvas->Curseur().Visible());
    EXPECT_EQ(canvas->Timer().Mode(), 0);
    canvas->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(canvas->Timer().Mode(), 2);
}

TEST_F(CCanvasEditeurFormule2DTest, GrabOfATypesetFormula) {
    fenetre->resize(420, 220);
    QApplication::processEvents();
    QTest::keyClicks(canvas, "y=2(a+1)/(x^2");
    QTest::keyClick(canvas, Qt::Key_Right);
    QTest::keyClicks(canvas, "+b)");
    QTest::keyClick(canvas, Qt::Key_Right);
    QTest::keyClicks(canvas, "-");
    QTest::keyClick(canvas, Qt::Key_R, Qt::AltModifier);
    QTest::keyClicks(canvas, "R1/4");
    EXPECT_EQ(canvas->TexteFormule(), "y=2(a+1)/((x)^2+b)-sqrt((R1)/(4))");
    EXPECT_EQ(ErreurMiseEnPage(*canvas->Editeur()->formule), "");
    canvas->DesactiverCurseur();
    QImage image = canvas->grab().toImage();
    testsupport::GarderImage(image, "formule_editeur.png");
    // The fraction bar is drawn across the fraction, on the row's base line.
    const auto& f = *canvas->Editeur()->formule;
    auto fraction = std::static_pointer_cast<CFormule2D>(f.GetItem(4));
    ASSERT_TRUE(dynamic_cast<CFormuleFraction2D*>(fraction.get()));
    const int yBarre = fraction->Haut() + fraction->GetItem(2)->Haut() + 7 + 10;
    int noirs = 0;
    for (int x = fraction->Gauche() + 10; x < fraction->Droite() + 10; ++x)
        if (qGray(image.pixel(x, yBarre)) < 100) ++noirs;
    EXPECT_GE(noirs, fraction->largeur - 2);
    // The radical's long stroke runs down the root's whole height.
    auto racine = std::static_pointer_cast<CFormule2D>(f.GetItem(6));
    ASSERT_TRUE(dynamic_cast<CFormuleRacine2D*>(racine.get()));
    int encre = 0;
    for (int y = racine->Haut() + 10; y < racine->Bas() + 10; ++y)
        for (int x = racine->Gauche() + 10; x < racine->Gauche() + 25; ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                ++encre;
                break;
            }
    EXPECT_GE(encre, racine->Hauteur() - 8);
    // Brackets stretch over the lines of what they enclose.
    canvas->ToutEffacer();
    canvas->InsererTexte("(1+a/(b+√c))^2 [x]");
    canvas->DesactiverCurseur();
    testsupport::GarderImage(canvas->grab().toImage(), "formule_parentheses.png");
    const auto& g = *canvas->Editeur()->formule;
    auto puissance = std::static_pointer_cast<CFormule2D>(g.GetItem(1));
    auto base = std::static_pointer_cast<CFormule2D>(puissance->GetItem(1));
    EXPECT_EQ(base->GetItem(1)->Hauteur(), base->Hauteur());
    EXPECT_EQ(base->GetItem(base->NombreItems())->Hauteur(), base->Hauteur());
    EXPECT_EQ(ErreurMiseEnPage(g), "");
}

TEST_F(CCanvasEditeurFormule2DTest, ScrollRulesOfTheCaretAndOfTheFormulaSize) {
    CCanvasEditeurFormule2D c;
    c.resize(300, 100);
    std::vector<int32_t> positions;
    std::vector<std::pair<int32_t, int32_t>> ajustements;
    c.ScrollHorizontalEn = [&](int32_t p) { positions.push_back(p); };
    c.AjustementScrollBars = [&](int32_t w, int32_t h) { ajustements.push_back({w, h}); };
    c.ScrollImage(100, 0);
    // Right edge 405 in the picture, 5 beyond the shown window.
    c.ActiverCurseur(std::make_shared<CRectangle>(388, 0, 7, 15));
    c.ActiverCurseur(std::make_shared<CRectangle>(200, 0, 7, 15));
    c.ActiverCurseur(std::make_shared<CRectangle>(0, 0, 0, 15));
    EXPECT_EQ(positions, (std::vector<int32_t>{115, 0}));
    c.ImageModifiee(280, 15);
    EXPECT_TRUE(ajustements.empty());
    c.ImageModifiee(281, 15);
    c.ImageModifiee(280, 15);
    c.ImageModifiee(279, 15);
    EXPECT_EQ(ajustements, (std::vector<std::pair<int32_t, int32_t>>{{301, 35}, {299, 35}}));
    c.ImageModifiee(0, 0);
    EXPECT_EQ(c.LargeurFormuleAffichee(), 299);
}

TEST_F(CCanvasEditeurFormule2DTest, APowerPastedIntoAnExponentNeverEndsTheProgram) {
    // A power is one line high, but its base may grow: the paste that would put one in
    // an exponent is refused whole, with a beep, and none of the keys that would then
    // make its base taller reaches an internal check.
    QTest::keyClicks(canvas, "x^");
    pressePapier = "a^2";
    QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(bips, 1);
    EXPECT_EQ(Structure(*canvas->Editeur()->formule), "P{x|}");
    EXPECT_EQ(canvas->Editeur()->curseur->GetFormule()->type, TypeItemFormule::kExposant);
    for (int i = 0; i < 3; ++i) QTest::keyClick(canvas, Qt::Key_Left);
    QTest::keyClicks(canvas, "/");
    QTest::keyClick(canvas, Qt::Key_R, Qt::AltModifier);
    pressePapier = "1/2";
    QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
    const auto& f = *canvas->Editeur()->formule;
    EXPECT_EQ(ErreurMiseEnPage(f), "");
    EXPECT_EQ(ErreurRelecture(f), "");
    // The same text typed key by key: "/" is refused in the exponent without a sound.
    canvas->ToutEffacer();
    bips = 0;
    QTest::keyClicks(canvas, "x^2/");
    QTest::keyClick(canvas, Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(bips, 0);
    EXPECT_EQ(Structure(*canvas->Editeur()->formule), "P{x|'2}");
}

TEST_F(CCanvasEditeurFormule2DTest, EveryKeyGoesWhereTheCaretIs) {
    // Keys typed straight, as a student does: each goes where the caret is and shows
    // there, none is refused. Where the formula's text would then read back as another
    // formula, the guard on the text names the cause; the mended forms pass it.
    using E = CEditeurFormule2D;
    struct Cas {
        std::string touches;  // "\x1C" and "\x1D" the left and right arrow keys, "\b" Backspace
        std::string structure, texte;
        const char* cause;
    };
    const std::string gauche6(6, '\x1C');
    const Cas cas[] = {
        // ")" while the caret is still in the denominator.
        {"(a/b)", "(F{a|b)}", "((a)/(b))", E::kParentheseSansPartenaire},
        {"1/(R1+1/(R2+R3))", "F{1|(R_1+F{1|(R_2+R_3))}}", "(1)/((R1+(1)/((R2+R3))))", E::kParentheseSansPartenaire},
        // "(" and ")" in the base of a power made first.
        {"^\x1C(a+b)", "P{(a+b)|}", "(a+b)^", nullptr},
        // A digit right after a power, typed or left by Backspace on the "*" of x²*3.
        {"x^2\x1D" "3", "P{x|'2}3", "(x)^23", E::kChiffreApresPuissance},
        {"x^2\x1D*3\x1C\b", "P{x|'2}3", "(x)^23", E::kChiffreApresPuissance},
        // Backspace on the "(" of a power's base.
        {"(a+b)^2" + gauche6 + "\b", "P{a+b)|'2}", "(a+b))^2", E::kParentheseSansPartenaire},
        // After a/(b and the right arrow, the next keys go on after the fraction.
        {"a/(b\x1D+c", "F{a|(b}+c", "(a)/((b)+c", E::kParentheseSansPartenaire},
        // The mended forms: a bracket typed after the right arrow has left the part, a
        // "*" keeps the number apart, a number before a notation joins a power's base.
        {"(a/b\x1D)", "(F{a|b})", "((a)/(b))", nullptr},
        {"1/(R1+1/(R2+R3)\x1D)", "F{1|(R_1+F{1|(R_2+R_3)})}", "(1)/(R1+(1)/(R2+R3))", nullptr},
        {"x^2\x1D*3", "P{x|'2}*3", "(x)^2*3", nullptr},
        {"3*R1^2", "3*P{R_1|'2}", "3*(R1)^2", nullptr},
        {"3R1^2", "P{3R_1|'2}", "(3R1)^2", nullptr},
        {"x^2\x1D+1", "P{x|'2}+1", "(x)^2+1", nullptr},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.touches);
        canvas->ToutEffacer();
        for (char32_t k : platform::CodePoints(c.touches)) {
            if (k == 0x1C) QTest::keyClick(canvas, Qt::Key_Left);
            else if (k == 0x1D) QTest::keyClick(canvas, Qt::Key_Right);
            else if (k == 8) QTest::keyClick(canvas, Qt::Key_Backspace);
            else QTest::keyClicks(canvas, QString::fromStdString(platform::EncodeUtf8(k)));
        }
        EXPECT_EQ(Structure(*canvas->Editeur()->formule), c.structure);
        EXPECT_EQ(canvas->TexteFormule(), c.texte);
        EXPECT_EQ(canvas->DefautTexteFormule().cause, c.cause ? c.cause : "");
        EXPECT_EQ(ErreurMiseEnPage(*canvas->Editeur()->formule), "");
    }
    EXPECT_EQ(bips, 0);
}

TEST_F(CCanvasEditeurFormule2DTest, ARefusedCopyIsSaidByTheHostOrInTheMessagePanel) {
    testsupport::PiloteInstalle pilote;
    QTest::keyClicks(canvas, "a/(b");
    QTest::keyClick(canvas, Qt::Key_Right);
    QTest::keyClick(canvas, Qt::Key_A, Qt::ControlModifier);
    pressePapier = "kept";
    // No host handler: the application's message panel says it.
    QTest::keyClick(canvas, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(pressePapier, "kept");
    EXPECT_EQ(bips, 1);
    ASSERT_EQ(pilote.pilote.messages.size(), 1u);
    EXPECT_EQ(pilote.pilote.messages[0], std::string("Nothing was copied. ") + CEditeurFormule2D::kParentheseSansPartenaire +
                                             ". " + CEditeurFormule2D::kConseilParenthese);
    EXPECT_EQ(pilote.pilote.types[0], 2);
    // A host that shows it itself; Cut removes nothing either.
    std::vector<std::string> dits;
    canvas->FormuleNonCopiee = [&](const std::string& cause, const std::string&) { dits.push_back(cause); };
    QTest::keyClick(canvas, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(dits, std::vector<std::string>{CEditeurFormule2D::kParentheseSansPartenaire});
    EXPECT_EQ(pilote.pilote.messages.size(), 1u);
    EXPECT_EQ(bips, 2);
    EXPECT_EQ(pressePapier, "kept");
    EXPECT_EQ(canvas->TexteFormule(), "(a)/((b)");
    // Mended (the bracket closed in its part), it copies.
    canvas->ToutEffacer();
    QTest::keyClicks(canvas, "a/(b)");
    QTest::keyClick(canvas, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(canvas, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(pressePapier, "((a)/(b))");
    EXPECT_EQ(bips, 2);
}

TEST_F(CCanvasEditeurFormule2DTest, RandomWalkOfKeysPastesAndClicks) {
    // Seeded walks of keys, Edit commands on random clipboard texts, clicks and drags at
    // random points: no step reaches an internal check, and after every step the tree
    // is laid out soundly. Whatever leaves the editor reads back as what it shows: the
    // guard on the formula's text refuses exactly the texts that would read back as
    // another formula, naming one of its causes, and Copy and Cut put on the clipboard
    // only a text that reads back as the selection, and otherwise copy and remove
    // nothing.
    std::mt19937 gen(1709);
    auto tirer = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); };
    const std::vector<QString> caracteres = {"a", "b", "x", "R", "2", "3", "0", "+", "-", "*", "=", "/", "^",
                                              "(", ")", "[", "]", " ", ".", ",", "s", "q", "r", "t"};
    const std::vector<Qt::Key> touches = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Backspace, Qt::Key_Delete,
                                          Qt::Key_Up, Qt::Key_Down, Qt::Key_Return};
    const std::vector<std::string> pieces = {"a", "2", "/", "^", "\u221A", "sqrt", "(", ")", "[", "]", "\u00A9",
                                             "\x1C", "\x1D", " ", "+", ".", "\"", "#", "\u03C9", "=", "x^2",
                                             "1/(", "\x1C\x1C/", "a^2", "1/2", "(a+b)", "\x1C\x1C\x1C"};
    int refus = 0;
    int infideles = 0;
    int copies = 0;
    int copiesRefusees = 0;
    int ecritures = 0;
    platform::SetClipboardHooks({[this] { return pressePapier; }, [this, &ecritures](const std::string& t) {
                                     pressePapier = t;
                                     ++ecritures;
                                 }});
    for (int sequence = 0; sequence < 40; ++sequence) {
        canvas->ToutEffacer();
        for (int pas = 0; pas < 70; ++pas) {
            const std::string avant = canvas->TexteFormule();
            const int choix = tirer(24);
            // The selection that a Copy or a Cut takes, as its text should read back (half
            // of them take the whole formula).
            if ((choix == 19 || choix == 20) && tirer(2)) QTest::keyClick(canvas, Qt::Key_A, Qt::ControlModifier);
            const auto& sel = *canvas->Editeur()->selection;
            const bool copie = (choix == 19 || choix == 20) && !sel.EstVide();
            std::string attendu;
            PFormule2D formuleSelection;
            int32_t premier = 0, dernier = 0;
            if (copie) {
                formuleSelection = std::static_pointer_cast<CFormule2D>(sel.GetFormule()->Cloner());
                premier = sel.IndexPremierItem();
                dernier = sel.IndexDernierItem();
            }
            const int ecrituresAvant = ecritures;
            const int bipsAvant = bips;
            try {
                if (choix < 11) {
                    QTest::keyClicks(canvas, caracteres[static_cast<size_t>(tirer(static_cast<int>(caracteres.size())))]);
                } else if (choix < 15) {
                    const Qt::Key k = touches[static_cast<size_t>(tirer(static_cast<int>(touches.size())))];
                    QTest::keyClick(canvas, k, tirer(3) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
                } else if (choix == 15) {
                    QTest::keyClick(canvas, tirer(2) ? Qt::Key_R : Qt::Key_G, Qt::AltModifier);
                } else if (choix == 16 || choix == 17) {
                    // Anywhere in the control, or on the formula itself, where its signs are.
                    const auto& g = *canvas->Editeur()->formule;
                    const QPoint p = tirer(2) ? QPoint(tirer(canvas->width()), tirer(canvas->height()))
                                              : QPoint(10 + canvas->XImage() + tirer(g.largeur + 1),
                                                       10 + canvas->YImage() + tirer(g.Hauteur() + 1));
                    if (tirer(2)) {
                        QTest::mouseClick(canvas, Qt::LeftButton, {}, p);
                    } else {
                        const QPoint q(tirer(canvas->width()), p.y());
                        QTest::mousePress(canvas, Qt::LeftButton, {}, p);
                        QMouseEvent deplacement(QEvent::MouseMove, q, canvas->mapToGlobal(q), Qt::NoButton, Qt::LeftButton,
                                                Qt::NoModifier);
                        QApplication::sendEvent(canvas, &deplacement);
                        QTest::mouseRelease(canvas, Qt::LeftButton, {}, q);
                    }
                } else if (choix == 18) {
                    QTest::keyClick(canvas, Qt::Key_A, Qt::ControlModifier);
                } else if (choix == 19) {
                    QTest::keyClick(canvas, Qt::Key_X, Qt::ControlModifier);
                } else if (choix == 20) {
                    QTest::keyClick(canvas, Qt::Key_C, Qt::ControlModifier);
                } else {
                    if (choix == 21) {
                        pressePapier.clear();
                        const int n = 1 + tirer(6);
                        for (int i = 0; i < n; ++i) pressePapier += pieces[static_cast<size_t>(tirer(static_cast<int>(pieces.size())))];
                    }
                    QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
                }
            } catch (const AssertionEchouee& e) {
                FAIL() << "check " << e.what() << " reached from " << avant << " at step " << pas << " of walk " << sequence;
            }
            const auto& f = *canvas->Editeur()->formule;
            ASSERT_EQ(ErreurMiseEnPage(f), "") << avant;
            const auto& c = *canvas->Editeur()->curseur;
            ASSERT_TRUE(CPositionDansFormule2D::PositionValide(c.GetFormule().get(), c.GetIndex()));
            ASSERT_EQ(c.GetFormule()->FormuleDeBase(), &f);
            // The guard on the formula's text.
            const CEditeurFormule2D::DefautTexte defaut = canvas->DefautTexteFormule();
            const std::string relecture = ErreurRelecture(f);
            ASSERT_EQ(defaut.Existe(), !relecture.empty()) << relecture << " from " << avant;
            if (defaut.Existe()) {
                ASSERT_STRNE(defaut.cause.c_str(), CEditeurFormule2D::kTexteInfidele) << relecture;
                ++infideles;
            }
            // What Copy and Cut let out.
            if (copie) {
                const std::string oracle =
                    ErreurRelecturePartielle(*formuleSelection, premier, dernier,
                                             formuleSelection->TextePartiel(premier, dernier));
                if (ecritures > ecrituresAvant) {
                    ++copies;
                    ASSERT_EQ(ErreurRelecturePartielle(*formuleSelection, premier, dernier, pressePapier), "");
                } else {
                    ++copiesRefusees;
                    ASSERT_NE(oracle, "") << "a copy refused from " << avant;
                    ASSERT_EQ(bips, bipsAvant + 1);
                    if (choix == 19) {
                        ASSERT_EQ(canvas->TexteFormule(), avant);
                    }
                }
            }
            if (canvas->TexteFormule() == avant) ++refus;
            formuleSelection.reset();
        }
    }
    // The walk does build formulas, some whose text the guard refuses, and copies both
    // ways.
    EXPECT_LT(refus, 40 * 70);
    EXPECT_GT(infideles, 0);
    EXPECT_GT(copies, 0);
    EXPECT_GT(copiesRefusees, 0);
}

// The digits after the e of a number are its exponent, drawn on the line, whatever
// the order the keys came in: typed, moved around, inserted before or deleted, the
// formula is drawn as the same text typed afresh would be. A seeded walk of keys.
TEST_F(CCanvasEditeurFormule2DTest, ANumbersExponentIsDrawnOnTheLineWhateverTheKeysOrder) {
    // The mended product shows its notation again.
    QTest::keyClicks(canvas, "2E1+4.7e3");
    EXPECT_EQ(Structure(*canvas->Editeur()->formule), "2E1+4.7e3");
    for (int i = 0; i < 8; ++i) QTest::keyClick(canvas, Qt::Key_Left);
    QTest::keyClicks(canvas, "*");
    EXPECT_EQ(Structure(*canvas->Editeur()->formule), "2*E_1+4.7e3");
    QTest::keyClick(canvas, Qt::Key_Backspace);
    EXPECT_EQ(Structure(*canvas->Editeur()->formule), "2E1+4.7e3");
    QTest::keyClick(canvas, Qt::Key_Backspace);
    EXPECT_EQ(Structure(*canvas->Editeur()->formule), "E_1+4.7e3");

    // The placement of every digit right after an e or E, as the structure shows it.
    auto apresE = [](const std::string& structure) {
        std::string t;
        for (size_t i = 1; i < structure.size(); ++i)
            if (structure[i - 1] == 'e' || structure[i - 1] == 'E') t += structure[i] == '_' ? '_' : '.';
        return t;
    };
    std::mt19937 alea(4242);
    const std::vector<std::string> touches = {"2", "1", "0", "e", "E", "R", ".",
                                              ",", "+", "*", " ", "\x1C", "\x1D", "\b"};
    for (int essai = 0; essai < 40; ++essai) {
        canvas->ToutEffacer();
        for (int k = 0; k < 25; ++k) {
            const std::string& t = touches[std::uniform_int_distribution<size_t>(0, touches.size() - 1)(alea)];
            if (t == "\x1C") QTest::keyClick(canvas, Qt::Key_Left);
            else if (t == "\x1D") QTest::keyClick(canvas, Qt::Key_Right);
            else if (t == "\b") QTest::keyClick(canvas, Qt::Key_Backspace);
            else QTest::keyClicks(canvas, QString::fromStdString(t));
            const std::string texte = canvas->TexteFormule();
            CCreateurFormule2D frais;
            PFormule2D f = frais.Formule2D(texte);
            ASSERT_EQ(apresE(Structure(*canvas->Editeur()->formule)), apresE(Structure(*f))) << texte;
            f->Menage();
        }
    }
}
