// The oscilloscope panel through its real widgets on the offscreen platform: opening
// on a switched-on RC filter with four traces, the channel buttons and their quantity
// menu, a calibre changed through the scale label's dialog, the cursors switched on
// from their menu and moved with the mouse and the arrow keys (which stop at the
// panel), the readout texts, a resize, switching off and on, the hover-framed button
// and the copy of the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

#include "common/ImagesEssai.h"
#include "OscilloscopeTestSupport.h"
#include "circuit/CPressePapierZandrup.h"
#include "common/GlisserDehors.h"
#include "common/FenetresSurgissantes.h"
#include "common/PiloteEspion.h"
#include "core/CObjectStream.h"
#include "documents/CElement2D.h"
#include "documents/CGroupeElements2D.h"
#include "documents/qt/CBoutonOutil.h"
#include "editor/ModuleRessourcesEditeur.h"
#include "geometry/CRectangle.h"
#include "graphs/CEtiquetteGraphe.h"
#include "graphs/CGrandeurCalibree.h"
#include "graphs/qt/DialogueSelectionCalibre.h"
#include "instruments/CAxeHorizontalOscillo.h"
#include "instruments/CCurseurOscillo.h"
#include "instruments/qt/CBoutonVoieOscillo.h"
#include "instruments/qt/CCanvasEcranOscillo.h"
#include "instruments/qt/CVoyantMarcheArret.h"
#include "instruments/qt/ConteneurOscilloscope.h"
#include "instruments/qt/ModuleOscilloscopeQt.h"
#include "platform/Picture.h"
#include "platform/qt/QtGraphics.h"

using oracle_ac::Type;
using testsupport::AvecMenu;
using testsupport::Prendre;

namespace {

// The window that holds the panel, counting the arrow keys and the letters that reach it.
class Hote : public QWidget {
public:
    int touches = 0;
    int lettres = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        const int k = e->key();
        if (k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down) ++touches;
        if (k >= Qt::Key_A && k <= Qt::Key_Z) ++lettres;
        e->accept();
    }
};

class ConteneurOscilloscopeTest : public oscillo_test::OscilloscopeTest {
public:
    void SetUp() override {
        OscilloscopeTest::SetUp();
        ModuleExpAlg::gSeparateurDecimalImpose = std::string(1, '.');
        ModuleOscilloscopeQt::Installer();
        CPressePapierZandrup::pressePapier = std::make_shared<CPressePapierZandrup>();
        // The panel's pictures, whichever test ran before.
        imagesAvant = ModuleRessourcesEditeur::gFournisseurImages;
        ModuleRessourcesEditeur::gFournisseurImages = [](const std::string&) {
            QPixmap image(25, 25);
            image.fill(Qt::darkCyan);
            return image;
        };
        // An RC filter fed by 2 V: the source, the current, the output and R's voltage.
        D("CSourceTensionSinus", 0, 1, Type::E, 2);
        D("CResistance", 1, 2, Type::R, 1000);
        D("CCondensateur", 2, 3, Type::C, 1e-6);
        D("CAmperemetreSinus", 3, 0, Type::Amperemetre);
        D("CVoltmetreSinus", 2, 0, Type::Voltmetre);
        D("CVoltmetreSinus", 1, 2, Type::Voltmetre);
        Allumer(100);
        oscillo = std::make_shared<COscilloscope>(simulateur);
        p = dynamic_cast<ConteneurOscilloscope*>(oscillo->NouveauConteneur());
        ASSERT_NE(p, nullptr);
        hote = std::make_unique<Hote>();
        hote->resize(400, 340);
        p->setParent(hote.get());
        p->setGeometry(0, 0, 310, 300);
        hote->show();
        QApplication::processEvents();
        p->FinInstallation();
        QApplication::processEvents();
    }
    void TearDown() override {
        hote.reset();
        COscilloscope::fabriqueConteneur = nullptr;
        CPressePapierZandrup::pressePapier.reset();
        ModuleRessourcesEditeur::gFournisseurImages = imagesAvant;
        OscilloscopeTest::TearDown();
    }
    std::function<QPixmap(const std::string&)> imagesAvant;
    void Allume() {
        oscillo->Actualisation();
        QApplication::processEvents();
    }
    // Runs `f` on the calibre dialog once it is shown modally.
    static void AvecDialogue(std::function<void(DialogueSelectionCalibre&)> f, std::function<void()> ouvrir) {
        testsupport::AvecDialogue<DialogueSelectionCalibre>(f, ouvrir);
    }
    static std::vector<std::pair<std::string, bool>> Entrees(QMenu& m) {
        std::vector<std::pair<std::string, bool>> r;
        for (QAction* a : m.actions()) r.emplace_back(a->text().toStdString(), a->isEnabled());
        return r;
    }
    std::shared_ptr<CRectangle> Cible(int reference) const {
        for (const auto& r : p->canvasEcran->Rectangles())
            if (r->reference == reference) return r;
        return nullptr;
    }
    QPoint Centre(const CRectangle& r) const { return QPoint(r.gauche() + r.largeur() / 2, r.haut() + r.hauteur() / 2); }
    std::string Bouton(int k) const { return p->boutonVoie[static_cast<size_t>(k)]->TexteAffiche(); }

    ConteneurOscilloscope* p = nullptr;
    std::unique_ptr<Hote> hote;
};

} // namespace

TEST_F(ConteneurOscilloscopeTest, OpensOffThenLightsUpWithFourTraces) {
    EXPECT_EQ(p->canvasEcran->width(), 260);
    EXPECT_EQ(p->canvasEcran->height(), 264);
    EXPECT_EQ(oscillo->ecran->nombreDePixelsParDivision, 20);
    EXPECT_FALSE(p->voyantMarcheArret->marche());
    EXPECT_TRUE(p->boutonCurseur->isHidden());
    EXPECT_FALSE(p->boutonCurseur->isEnabled());
    for (int k = 0; k <= 4; ++k) EXPECT_TRUE(p->boutonVoie[static_cast<size_t>(k)]->isHidden());
    EXPECT_EQ(p->etiquetteCoordonnees->texte, "u,i,t");
    EXPECT_TRUE(p->hasFocus());
    Allume();
    EXPECT_TRUE(p->voyantMarcheArret->marche());
    EXPECT_TRUE(p->boutonCurseur->isVisible());
    EXPECT_EQ(p->nombreBoutonsVoies, 4);
    EXPECT_EQ(Bouton(1), "e1(t)");
    EXPECT_EQ(Bouton(2), "i1(t)");
    EXPECT_EQ(Bouton(3), "u1(t)");
    EXPECT_EQ(Bouton(4), "u2(t)");
    EXPECT_EQ(p->boutonVoie[1]->GetCouleur(), platform::Color(0xEE, 0, 0));
    // Hot rectangles: the three scale labels.
    ASSERT_EQ(p->canvasEcran->Rectangles().size(), 3u);
    EXPECT_NE(Cible(3), nullptr);
    EXPECT_NE(Cible(10), nullptr);
    EXPECT_NE(Cible(11), nullptr);
    // The four traces are on the canvas in their colours.
    const QImage image = p->canvasEcran->grab().toImage();
    for (QRgb couleur : {qRgb(0xEE, 0, 0), qRgb(0, 0, 0xEE), qRgb(0, 0xAA, 0), qRgb(0xEE, 0, 0xEE)}) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (couleur & 0xFFFFFF);
        EXPECT_GT(n, 50) << std::hex << couleur;
    }
    testsupport::GarderImage(hote->grab(), "oscilloscope_panneau.png");
    // A second refresh on: the buttons are not made again.
    p->boutonVoie[2]->SetNotation("Ix");
    Allume();
    EXPECT_EQ(Bouton(2), "i1(t)");
}

TEST_F(ConteneurOscilloscopeTest, ChannelQuantityMenu) {
    Allume();
    // Every quantity is on a channel: all disabled, "GND" last.
    AvecMenu(p->boutonVoie[4], [](QMenu& m) {
        EXPECT_EQ(Entrees(m), (std::vector<std::pair<std::string, bool>>{
                                  {"e1(t)", false}, {"i1(t)", false}, {"u1(t)", false}, {"u2(t)", false}, {"GND", true}}));
        Prendre(m, "GND");
    });
    EXPECT_EQ(Bouton(4), "GND");
    EXPECT_TRUE(p->boutonVoie[4]->voieCoupee());
    EXPECT_EQ(p->boutonVoie[4]->GetCouleur(), platform::Color(0x55, 0x55, 0x55));
    EXPECT_EQ(oscillo->Voie(4), 0);
    EXPECT_EQ(oscillo->ecran->NombreOscillogrammes2D(), 3);
    // A grounded channel has no "GND" entry; u2(t) is free again.
    AvecMenu(p->boutonVoie[4], [](QMenu& m) {
        EXPECT_EQ(Entrees(m), (std::vector<std::pair<std::string, bool>>{
                                  {"e1(t)", false}, {"i1(t)", false}, {"u1(t)", false}, {"u2(t)", true}}));
        m.close();
    });
    EXPECT_EQ(Bouton(4), "GND");
    // Channel 1 takes u2(t) in place of e1(t).
    AvecMenu(p->boutonVoie[1], [](QMenu& m) { Prendre(m, "u2(t)"); });
    EXPECT_EQ(Bouton(1), "u2(t)");
    EXPECT_EQ(p->boutonVoie[1]->GetCouleur(), platform::Color(0xEE, 0, 0xEE));
    EXPECT_EQ(oscillo->DonneesDeLaVoie(1)->notation, "U2");
    // A rename reaches the button that shows the quantity.
    oscillo->NotationModifiee("U2", "Ua");
    EXPECT_EQ(Bouton(1), "ua(t)");
    oscillo->NotationModifiee("E1", "Eb");
    EXPECT_EQ(Bouton(1), "ua(t)");
}

TEST_F(ConteneurOscilloscopeTest, CalibreChangedThroughTheScaleLabel) {
    Allume();
    auto cible = Cible(10);
    ASSERT_NE(cible, nullptr);
    const double avant = oscillo->ecran->GetEchelleTension();
    QTest::mouseMove(p->canvasEcran, Centre(*cible));
    ASSERT_NE(p->canvasEcran->RectangleSurvole(), nullptr);
    QRect dialogue;
    AvecDialogue(
        [&](DialogueSelectionCalibre& d) {
            EXPECT_EQ(d.windowTitle().toStdString(), "Voltage scale");
            dialogue = d.geometry();
            d.SliderCalibre->setValue(CGrandeurCalibree::NumeroDuCalibre("500 m"));
            QTest::mouseClick(d.PushButtonOK, Qt::LeftButton);
        },
        [&] { QTest::mouseClick(p->canvasEcran, Qt::LeftButton, {}, Centre(*cible)); });
    EXPECT_EQ(oscillo->ecran->axeTensions->calibre, "500 m");
    EXPECT_DOUBLE_EQ(oscillo->ecran->GetEchelleTension(), avant * 2);
    // The dialog opened under the label.
    const QPoint label = p->canvasEcran->mapToGlobal(QPoint(cible->gauche(), cible->haut() + cible->hauteur()));
    EXPECT_GE(dialogue.top(), label.y());
    // The time scale's dialog cancelled: nothing changes.
    auto temps = Cible(3);
    ASSERT_NE(temps, nullptr);
    QTest::mouseMove(p->canvasEcran, Centre(*temps));
    AvecDialogue(
        [&](DialogueSelectionCalibre& d) {
            EXPECT_EQ(d.windowTitle().toStdString(), "Time scale");
            d.SliderCalibre->setValue(d.SliderCalibre->minimum());
            QTest::mouseClick(d.PushButtonAnnuler, Qt::LeftButton);
        },
        [&] { QTest::mouseClick(p->canvasEcran, Qt::LeftButton, {}, Centre(*temps)); });
    EXPECT_EQ(oscillo->ecran->axeTemps->calibre, "2 m");
}

// At 100 Hz the current's calibre is 500 µA; at 1 Hz the current is some 18 µA, and the
// calibres offered stop at 50 µA, where the slider stands. OK with the slider unmoved
// keeps the calibre the dialog shows; moved away and back, the slider's calibre is the
// one shown, and OK takes it.
TEST_F(ConteneurOscilloscopeTest, ACalibreOutsideTheOfferedRangeStaysOnOkWithTheSliderUnmoved) {
    Allume();
    ASSERT_EQ(oscillo->ecran->axeIntensites->calibre, "500 \u00B5");
    schema->GetFrequence()->SetValeur(1);
    simulateur->ValeurNumeriqueModifiee(22);
    oscillo->FrequenceModifiee(true);
    QApplication::processEvents();
    ASSERT_EQ(oscillo->ecran->axeIntensites->calibre, "500 \u00B5");
    auto offert = oscillo->CalibreAxe(1);
    ASSERT_NE(offert, nullptr);
    ASSERT_EQ(CGrandeurCalibree::GetCalibreNumero(offert->numeroMaxCalibre), "50 \u00B5");
    const double echelle = oscillo->ecran->GetEchelleIntensite();
    auto cible = Cible(11);
    ASSERT_NE(cible, nullptr);
    QTest::mouseMove(p->canvasEcran, Centre(*cible));
    AvecDialogue(
        [&](DialogueSelectionCalibre& d) {
            EXPECT_EQ(d.windowTitle().toStdString(), "Intensity scale");
            EXPECT_EQ(d.StaticTextCalibre->text().toStdString(), "500 \u00B5A");
            EXPECT_EQ(d.SliderCalibre->value(), d.SliderCalibre->maximum());
            QTest::mouseClick(d.PushButtonOK, Qt::LeftButton);
        },
        [&] { QTest::mouseClick(p->canvasEcran, Qt::LeftButton, {}, Centre(*cible)); });
    EXPECT_EQ(oscillo->ecran->axeIntensites->calibre, "500 \u00B5");
    EXPECT_EQ(oscillo->ecran->GetEchelleIntensite(), echelle);
    // Opened again by the panel's command (a second click there would be a double one).
    AvecDialogue(
        [&](DialogueSelectionCalibre& d) {
            d.SliderCalibre->setFocus();
            QTest::keyClick(d.SliderCalibre, Qt::Key_Left);
            QTest::keyClick(d.SliderCalibre, Qt::Key_Right);
            EXPECT_EQ(d.StaticTextCalibre->text().toStdString(), "50 \u00B5A");
            QTest::mouseClick(d.PushButtonOK, Qt::LeftButton);
        },
        [&] { p->SelectionEchelleAxe(1); });
    EXPECT_EQ(oscillo->ecran->axeIntensites->calibre, "50 \u00B5");
    EXPECT_DOUBLE_EQ(oscillo->ecran->GetEchelleIntensite(), echelle * 10);
}

TEST_F(ConteneurOscilloscopeTest, CursorsWithTheMouseAndTheArrowKeys) {
    Allume();
    // Voltages only on the screen: ground the current's channel.
    AvecMenu(p->boutonVoie[2], [](QMenu& m) { Prendre(m, "GND"); });
    AvecMenu(p->boutonCurseur, [](QMenu& m) {
        ASSERT_EQ(m.actions().size(), 3);
        EXPECT_TRUE(m.actions()[2]->isChecked());
        Prendre(m, "1 cursor");
    });
    auto& c1 = *p->curseur[1];
    ASSERT_TRUE(c1.actif);
    EXPECT_EQ(c1.GetX(), 80);
    EXPECT_EQ(c1.GetY(), 162);
    EXPECT_EQ(p->dernierCurseurDeplace, 1);
    // 50 pixels right of the origin (30, 132) at 10000 px/s, 30 below at 20 px/V.
    EXPECT_EQ(p->etiquetteCoordonnees->texte, "t = 5.00 ms   u = -1.50 V");
    ASSERT_EQ(p->canvasEcran->Rectangles().size(), 3u);  // time and voltage labels, the handle
    EXPECT_EQ(p->canvasEcran->Rectangles().back()->reference, -1);

    // A mouse drag of the handle: 10 pixels to start, then steps of 5.
    const QPoint depart(c1.GetX() + 1, c1.GetY() + 1);
    QTest::mouseMove(p->canvasEcran, depart);
    QTest::mousePress(p->canvasEcran, Qt::LeftButton, {}, depart);
    for (int dx = 4; dx <= 20; dx += 4) QTest::mouseMove(p->canvasEcran, depart + QPoint(dx, 0));
    QTest::mouseRelease(p->canvasEcran, Qt::LeftButton, {}, depart + QPoint(20, 0));
    EXPECT_EQ(c1.GetX(), 100);
    EXPECT_EQ(c1.GetY(), 162);
    EXPECT_EQ(p->etiquetteCoordonnees->texte, "t = 7.00 ms   u = -1.50 V");
    // The arrows move cursor 1 by one pixel and never reach the window.
    QTest::keyClick(p, Qt::Key_Left);
    QTest::keyClick(p, Qt::Key_Up);
    EXPECT_EQ(c1.GetX(), 99);
    EXPECT_EQ(c1.GetY(), 161);
    // Shift with one cursor changes nothing.
    QTest::keyClick(p, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(c1.GetX(), 99);
    EXPECT_EQ(hote->touches, 0);

    // Two cursors: differences, Shift+arrow alternates the cursor the arrows move.
    AvecMenu(p->boutonCurseur, [](QMenu& m) { Prendre(m, "2 cursors"); });
    auto& c2 = *p->curseur[2];
    ASSERT_TRUE(c2.actif);
    EXPECT_EQ(c2.GetX(), 180);
    EXPECT_EQ(c2.GetY(), 102);
    EXPECT_EQ(p->etiquetteCoordonnees->texte, "dt = 8.10 ms   du = 2.95 V");
    QTest::keyClick(p, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(p, Qt::Key_Down);
    EXPECT_EQ(c2.GetY(), 103);
    QTest::keyClick(p, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(p, Qt::Key_Right);
    EXPECT_EQ(c1.GetX(), 100);
    EXPECT_EQ(p->etiquetteCoordonnees->texte, "dt = 8.00 ms   du = 2.90 V");
    EXPECT_EQ(hote->touches, 0);
    auto rep = p->Rep2DCurseurs();
    ASSERT_NE(rep, nullptr);
    EXPECT_EQ(rep->Count(), 3);
    // A move onto the grid's border is refused whole.
    for (int i = 0; i < 200; ++i) QTest::keyClick(p, Qt::Key_Right);
    EXPECT_EQ(c1.GetX(), 229);
    // Any other key is the window's.
    QTest::keyClick(p, Qt::Key_A);
    EXPECT_EQ(hote->lettres, 1);
    EXPECT_EQ(hote->touches, 0);

    // The copy carries the screen with both cursors and their label.
    p->_EditionCopierLaCourbe_Action();
    const std::string texte = CPressePapierZandrup::pressePapier->ElementsDoc2D();
    ASSERT_FALSE(texte.empty());
    CObjectStream s(texte);
    auto groupe = std::dynamic_pointer_cast<CGroupeElements2D>(s.ReadObject("CGroupeElements2D"));
    s.Close();
    ASSERT_NE(groupe, nullptr);
    EXPECT_EQ(oscillo->Element2DEcran()->GetRep2D()->Count(), 3);
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());
    testsupport::GarderImage(hote->grab(), "oscilloscope_curseurs.png");

    // None: the cursors go, the arrows are the window's again.
    AvecMenu(p->boutonCurseur, [](QMenu& m) { Prendre(m, "None"); });
    EXPECT_FALSE(c1.actif);
    EXPECT_FALSE(c2.actif);
    EXPECT_EQ(p->dernierCurseurDeplace, 0);
    EXPECT_EQ(p->Rep2DCurseurs(), nullptr);
    QTest::keyClick(p, Qt::Key_Left);
    EXPECT_EQ(hote->touches, 1);
}

TEST_F(ConteneurOscilloscopeTest, ResizeKeepsTheControlsAndTheCursors) {
    Allume();
    AvecMenu(p->boutonCurseur, [](QMenu& m) { Prendre(m, "2 cursors"); });
    const QPoint lampe = p->voyantMarcheArret->pos(), bouton = p->boutonVoie[1]->pos();
    const int titre = p->StaticTextTitre->width();
    p->resize(410, 400);
    QApplication::processEvents();
    EXPECT_EQ(p->canvasEcran->width(), 360);
    EXPECT_EQ(p->StaticTextTitre->width(), titre + 100);
    EXPECT_EQ(p->voyantMarcheArret->pos(), lampe);
    EXPECT_EQ(p->boutonVoie[1]->pos(), bouton);
    auto grille = oscillo->RectangleQuadrillageDansImage();
    EXPECT_EQ(p->curseur[1]->GetX(), grille->gauche() + grille->largeur() / 4);
    EXPECT_EQ(p->etiquetteCoordonnees->GetPositionY(), grille->bas());
    const auto& r = p->canvasEcran->Rectangles();
    ASSERT_GE(r.size(), 2u);
    EXPECT_EQ(r[r.size() - 2]->reference, -1);
    EXPECT_EQ(r.back()->reference, -2);
    EXPECT_EQ(oscillo->imageEcran->Width(), 360);
}

TEST_F(ConteneurOscilloscopeTest, SwitchingOffHidesTheButtonsAndOnShowsThemAgain) {
    Allume();
    auto c = std::make_shared<oscillo_test::CircuitChoisi>(schema);
    auto reel = oscillo->circuit;
    oscillo->circuit = c;
    c->marche = false;
    Allume();
    EXPECT_FALSE(p->voyantMarcheArret->marche());
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(p->boutonVoie[static_cast<size_t>(k)]->isHidden());
    EXPECT_TRUE(p->boutonCurseur->isHidden());
    EXPECT_EQ(p->nombreBoutonsVoies, 4);
    oscillo->circuit = reel;
    Allume();
    EXPECT_TRUE(p->voyantMarcheArret->marche());
    EXPECT_TRUE(p->boutonVoie[4]->isVisible());
    EXPECT_TRUE(p->boutonCurseur->isVisible());
}

TEST_F(ConteneurOscilloscopeTest, HoverFramedButtonAndLamp) {
    Allume();
    auto* b = p->boutonCurseur;
    int actions = 0;
    b->Action = [&] { ++actions; };
    b->Event_MouseEnter();
    EXPECT_TRUE(b->survole);
    // A release on the first column counts as outside: no Action, the frame goes, the
    // picture stays.
    b->Event_MouseUp(0, 10);
    EXPECT_EQ(actions, 0);
    EXPECT_FALSE(b->survole);
    EXPECT_TRUE(b->isVisible());
    QImage image = b->grab().toImage();
    EXPECT_EQ(image.pixel(12, 12) & 0xFFFFFF, 0x76B464u);
    b->Event_MouseUp(b->width() - 1, b->height() - 1);
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(b->survole);
    // Pressed inside, released outside: no Action.
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_EQ(actions, 1);
    // The lamp repaints only on a change.
    QApplication::processEvents();
    const int dessins = p->voyantMarcheArret->NombreDessins();
    p->voyantMarcheArret->SetMarche(true);
    p->voyantMarcheArret->repaint();
    EXPECT_EQ(p->voyantMarcheArret->NombreDessins(), dessins + 1);
}

TEST_F(ConteneurOscilloscopeTest, ACanvasUnderTheScreensMinimumIsClampedNotFatal) {
    // A resize below the minimum (a squeezed column): the screen keeps its minimum
    // size, the canvas shows its top-left part, nothing fails.
    Allume();
    p->resize(200, 150);
    QApplication::processEvents();
    EXPECT_EQ(oscillo->imageEcran->Width(), 260);
    EXPECT_EQ(oscillo->imageEcran->Height(), 192);
    // Installed in a panel already too small: the same.
    auto autre = std::make_shared<COscilloscope>(simulateur);
    auto* q = dynamic_cast<ConteneurOscilloscope*>(autre->NouveauConteneur());
    q->setParent(hote.get());
    q->setGeometry(0, 0, 120, 100);
    q->show();
    q->FinInstallation();
    ASSERT_NE(autre->ecran, nullptr);
    EXPECT_EQ(autre->ecran->nombreDePixelsParDivision, 20);
    autre->Actualisation();
    EXPECT_TRUE(q->voyantMarcheArret->marche());
}

TEST_F(ConteneurOscilloscopeTest, DraggedElementCarriesTheCursors) {
    Allume();
    p->ActivationCurseur(1, true);
    p->ActivationCurseur(2, true);
    const std::string texte = oscillo->DonneesElement2DEcran();
    ASSERT_FALSE(texte.empty());
    CObjectStream s(texte);
    auto e = std::dynamic_pointer_cast<CElement2D>(s.ReadObject("CElement2D"));
    s.Close();
    ASSERT_NE(e, nullptr);
    ASSERT_FALSE(s.AnErrorOccurred());
    // The frame, the screen, and the cursors' group (two cursors and the label) moved
    // into the screen's origin-relative pixels.
    ASSERT_EQ(e->GetRep2D()->Count(), 3);
    auto curseurs = std::dynamic_pointer_cast<platform::Group2D>(e->GetRep2D()->Item(2));
    ASSERT_NE(curseurs, nullptr);
    EXPECT_EQ(curseurs->Count(), 3);
    // Cursor 1's vertical line at x = 80 in the picture, 50 from the origin (30, 132).
    auto c1 = std::dynamic_pointer_cast<platform::Group2D>(curseurs->Item(0));
    ASSERT_NE(c1, nullptr);
    EXPECT_EQ(c1->Item(1)->X(), 50);
    EXPECT_EQ(c1->Item(1)->Y(), 52 - 132);
    // The current axis stands at the right edge of the grid in the element too.
    auto ecran = std::dynamic_pointer_cast<platform::Group2D>(e->GetRep2D()->Item(1));
    ASSERT_NE(ecran, nullptr);
    auto axe = std::dynamic_pointer_cast<platform::Group2D>(ecran->Item(4));
    ASSERT_NE(axe, nullptr);
    auto ligne = std::dynamic_pointer_cast<platform::Group2D>(axe->Item(0));
    ASSERT_NE(ligne, nullptr);
    EXPECT_EQ(ligne->Item(0)->X(), 200);
    // The element read back draws as the screen with its cursors.
    auto image = e->ImageBitMap();
    ASSERT_NE(image, nullptr);
    testsupport::GarderImage(platform::ToQImage(*image), "oscilloscope_element.png");
}

TEST_F(ConteneurOscilloscopeTest, ChannelNamesLowerCaseTheFirstLetterOfEveryScript) {
    Allume();
    // Notations whose first letter is Greek, Cyrillic or Latin-1, or has no lower case.
    const struct { const char* ancienne; const char* nouvelle; const char* affichee; } cas[] = {
        {"E1", "\xCE\xA9" "1", "\xCF\x89" "1(t)"},          // Ω1 → ω1(t)
        {"I1", "\xCE\x92" "2", "\xCE\xB2" "2(t)"},          // Β2 → β2(t)
        {"U1", "\xD0\x96" "a", "\xD0\xB6" "a(t)"},          // Жa → жa(t)
        {"U2", "\xE2\x88\x86U", "\xE2\x88\x86U(t)"},       // ∆U stays ∆U(t)
    };
    for (const auto& c : cas) oscillo->NotationModifiee(c.ancienne, c.nouvelle);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(Bouton(k), cas[k - 1].affichee) << k;
    // The channel menu lists them the same way (in the order of their notations).
    AvecMenu(p->boutonVoie[4], [&](QMenu& m) {
        const auto e = Entrees(m);
        ASSERT_EQ(e.size(), 5u);
        std::vector<std::string> vus, attendus;
        for (size_t k = 0; k < 4; ++k) {
            vus.push_back(e[k].first);
            attendus.push_back(cas[k].affichee);
        }
        std::sort(vus.begin(), vus.end());
        std::sort(attendus.begin(), attendus.end());
        EXPECT_EQ(vus, attendus);
        EXPECT_EQ(e[4].first, "GND");
        m.close();
    });
    // A Latin-1 capital through the same path.
    oscillo->NotationModifiee("\xE2\x88\x86U", "\xC3\x89x");
    EXPECT_EQ(Bouton(4), "\xC3\xA9x(t)");
}

TEST_F(ConteneurOscilloscopeTest, HelpButtonIsTheToolButtonOfTheControlTable) {
    auto* w = p->findChild<QWidget*>("boutonAideOscillo");
    ASSERT_NE(w, nullptr);
    auto* b = dynamic_cast<CBoutonOutil*>(w);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->geometry(), QRect(12, 237, 25, 25));
    EXPECT_EQ(b->comportement, CBoutonOutil::kPoussoir);
    EXPECT_FALSE(b->value());
    EXPECT_TRUE(b->transparenceImages);
    EXPECT_FALSE(b->encadreQuandTrue);
    EXPECT_TRUE(b->encadreQuandSurvole);
    EXPECT_EQ(b->toolTip().toStdString(), "Help");
    EXPECT_TRUE(b->isVisible());
    // Its picture is the help picture fitted to 25 x 25.
    ASSERT_FALSE(b->ImageF().isNull());
    EXPECT_EQ(b->ImageF().size(), QSize(25, 25));
    // It stays in place when the panel grows.
    p->resize(410, 400);
    QApplication::processEvents();
    EXPECT_EQ(b->geometry(), QRect(12, 237, 25, 25));
}

TEST_F(ConteneurOscilloscopeTest, AFrequencyWithoutTimeCalibreIsToldInTheMessagePanel) {
    testsupport::PiloteInstalle espion;
    Allume();
    auto changer = [&](double f) {
        schema->GetFrequence()->SetValeur(f);
        simulateur->ValeurNumeriqueModifiee(22);
        oscillo->FrequenceModifiee(true);
        QApplication::processEvents();
    };
    // Frequencies whose calibre the table has: no word.
    for (double f : {1e-3, 50.0, 1000.0, 999.9999e6}) {
        changer(f);
        EXPECT_FALSE(CAxeHorizontalOscillo::CalibreHorsTable(f)) << f;
    }
    EXPECT_TRUE(espion.pilote.messages.empty());
    // 10 THz: a period of 100 fs asks for 20 fs per division; the screen shows 1 ps and says so.
    changer(1e13);
    EXPECT_EQ(oscillo->ecran->axeTemps->calibre, "1 p");
    ASSERT_EQ(espion.pilote.messages.size(), 1u);
    EXPECT_EQ(espion.pilote.messages[0], "The oscilloscope has no time scale for this frequency: it shows 1 ps per division");
    EXPECT_EQ(espion.pilote.types[0], 2);
    // Far too slow a signal: 1000 Ts per division asked, 500 Ts shown.
    changer(1e-16);
    EXPECT_EQ(oscillo->ecran->axeTemps->calibre, "500 T");
    ASSERT_EQ(espion.pilote.messages.size(), 2u);
    EXPECT_EQ(espion.pilote.messages[1], "The oscilloscope has no time scale for this frequency: it shows 500 Ts per division");
    // Back in range: no new word.
    changer(50);
    EXPECT_EQ(oscillo->ecran->axeTemps->calibre, "5 m");
    EXPECT_EQ(espion.pilote.messages.size(), 2u);
    // A screen made for such a frequency says it as well.
    schema->GetFrequence()->SetValeur(1e13);
    auto autre = std::make_shared<COscilloscope>(simulateur);
    ASSERT_TRUE(autre->CreationEcran(260, 264));
    EXPECT_EQ(autre->ecran->axeTemps->calibre, "1 p");
    EXPECT_EQ(espion.pilote.messages.size(), 3u);
}

TEST_F(ConteneurOscilloscopeTest, CtrlPressOnTheScreenDragsItOutAltToo) {
    Allume();
    const QPoint centre(130, 100);
    // Each copy drag carries the screen's element; a plain press or one with Shift drags
    // nothing.
    testsupport::VerifierGlisserDehors(
        p, p->canvasEcran, centre, centre + QPoint(30, 20), "zqnG",
        [&](const testsupport::DragIntercepte& d) {
            EXPECT_EQ(d.donnees.toStdString(), oscillo->DonneesElement2DEcran());
        },
        {Qt::NoModifier, Qt::ShiftModifier});
}

// The readout states where the cursors stand, read on the screen's scales of the
// moment: after every resize of the panel (wider, narrower, taller, back), with one
// cursor and with two, and after a change of calibre. The expected text is made here
// from the cursors' pixels, the screen's origin and its pixels per second and per volt.
TEST_F(ConteneurOscilloscopeTest, ReadoutFollowsTheCursorsThroughResizesAndCalibres) {
    Allume();
    AvecMenu(p->boutonVoie[2], [](QMenu& m) { Prendre(m, "GND"); });
    auto valeur = [](double v, int32_t grandeur) {
        std::string t = ModuleExpAlg::gConvertirValeurEnPropriete(v, 3, static_cast<CodeGrandeur>(grandeur), "");
        const auto tab = t.find('\t');
        if (tab != std::string::npos) t.replace(tab, 1, " ");
        return t;
    };
    auto attendu = [&] {
        const auto& e = *oscillo->ecran;
        const auto& c1 = *p->curseur[1];
        if (!p->curseur[2]->actif)
            return "t = " + valeur((c1.GetX() - e.hOrigine) / e.GetEchelleTemps(), 24) +
                   "   u = " + valeur(-(c1.GetY() - e.vOrigine) / e.GetEchelleTension(), 4);
        const auto& c2 = *p->curseur[2];
        return "dt = " + valeur((c2.GetX() - c1.GetX()) / e.GetEchelleTemps(), 24) +
               "   du = " + valeur(-(c2.GetY() - c1.GetY()) / e.GetEchelleTension(), 4);
    };
    const QSize tailles[] = {{410, 400}, {330, 310}, {520, 330}, {360, 470}, {310, 300}};
    for (const char* mode : {"1 cursor", "2 cursors"}) {
        SCOPED_TRACE(mode);
        AvecMenu(p->boutonCurseur, [&](QMenu& m) { Prendre(m, mode); });
        // Off their first places: the last one moved goes 23 px left and 17 px down.
        for (int i = 0; i < 23; ++i) QTest::keyClick(p, Qt::Key_Left);
        for (int i = 0; i < 17; ++i) QTest::keyClick(p, Qt::Key_Down);
        ASSERT_EQ(p->etiquetteCoordonnees->texte, attendu());
        for (const QSize& t : tailles) {
            SCOPED_TRACE(std::to_string(t.width()) + " x " + std::to_string(t.height()));
            p->resize(t);
            QApplication::processEvents();
            ASSERT_EQ(oscillo->imageEcran->Width(), t.width() - 50);
            EXPECT_EQ(p->etiquetteCoordonnees->texte, attendu());
        }
        p->resize(450, 380);
        QApplication::processEvents();
        // A new calibre on the voltage axis, then on the time axis, at that size.
        auto u = oscillo->CalibreAxe(4);
        ASSERT_NE(u, nullptr);
        u->calibre = "200 m";
        oscillo->ChangementCalibreAxe(4, *u);
        QApplication::processEvents();
        ASSERT_EQ(oscillo->ecran->axeTensions->calibre, "200 m");
        EXPECT_EQ(p->etiquetteCoordonnees->texte, attendu());
        auto temps = oscillo->CalibreAxe(24);
        ASSERT_NE(temps, nullptr);
        temps->calibre = "500 µ";
        oscillo->ChangementCalibreAxe(24, *temps);
        QApplication::processEvents();
        ASSERT_EQ(oscillo->ecran->axeTemps->calibre, "500 µ");
        EXPECT_EQ(p->etiquetteCoordonnees->texte, attendu());
        p->resize(310, 300);
        QApplication::processEvents();
        EXPECT_EQ(p->etiquetteCoordonnees->texte, attendu());
    }
}
