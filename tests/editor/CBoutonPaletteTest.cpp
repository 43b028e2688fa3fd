// The palette button driven with real mouse events: the push, toggle and sticky
// behaviours (press, release inside and outside, Clic, Reset), the outline drawn while
// pressed or hovered, the prepared picture (scaled, white transparent, or the tool
// number), and the size fixed when it opens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/ImagesEssai.h"
#include "core/App.h"
#include "core/CPreferencesZandrup.h"
#include "editor/CBoutonPalette.h"
#include "editor/ModuleRessourcesEditeur.h"
#include "editor/PaletteEditionSchema.h"

namespace {

const QColor kContour(0xAA, 0xAA, 0xAA);

class BoutonPaletteTest : public ::testing::Test {
protected:
    void SetUp() override {
        fenetre = std::make_unique<QWidget>();
        fenetre->resize(120, 80);
    }

    CBoutonPalette* Bouton(int comportement, QPixmap image = QPixmap()) {
        auto* b = new CBoutonPalette(fenetre.get());
        b->move(20, 20);
        b->numeroOutil = 7;
        b->comportement = comportement;
        b->imageInitiale = image;
        b->Action = [this] { ++actions; };
        fenetre->show();
        b->show();
        return b;
    }

    static void Entrer(CBoutonPalette* b) {
        QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(b->mapToGlobal(QPoint(5, 5))));
        QApplication::sendEvent(b, &e);
    }
    static void Sortir(CBoutonPalette* b) {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(b, &e);
    }
    // The pixel of the outline's top edge, in the middle (away from the corners).
    static QColor Contour(CBoutonPalette* b) { return b->grab().toImage().pixelColor(13, 0); }
    // Installs a picture provider that notes each name asked for in `demandes` and
    // answers blue for the American pictures, green for the others.
    static void FournirDesImagesNotees(std::vector<std::string>& demandes) {
        ModuleRessourcesEditeur::gFournisseurImages = [&demandes](const std::string& nom) {
            demandes.push_back(nom);
            QPixmap p(32, 32);
            p.fill(nom.find("US") != std::string::npos ? Qt::blue : Qt::green);
            return p;
        };
    }

    std::unique_ptr<QWidget> fenetre;
    int actions = 0;
};

} // namespace

// Each row: behaviour, state before, gesture, state after, Action raised.
TEST_F(BoutonPaletteTest, BehavioursTable) {
    enum Geste { Clic, DedansTout, DehorsTout, Presse };
    struct Cas {
        int comportement;
        bool avant;
        Geste geste;
        bool apres;
        int actions;
    };
    const Cas cas[] = {
        {0, false, Presse, true, 0},     {0, false, DedansTout, false, 1}, {0, false, DehorsTout, false, 0},
        {0, false, Clic, false, 1},      {1, false, Presse, true, 0},      {1, true, Presse, false, 0},
        {1, false, DedansTout, true, 1}, {1, true, DedansTout, false, 1},  {1, false, DehorsTout, false, 0},
        {1, true, DehorsTout, true, 0},  {1, false, Clic, true, 1},        {1, true, Clic, false, 1},
        {2, false, Presse, true, 0},     {2, false, DedansTout, true, 1},  {2, true, DedansTout, true, 0},
        {2, false, DehorsTout, false, 0}, {2, false, Clic, true, 1},       {2, true, Clic, true, 1},
        {5, false, Clic, false, 1},      {5, true, Clic, true, 1},
    };
    for (const Cas& c : cas) {
        CBoutonPalette* b = Bouton(c.comportement);
        // The state before, set through the button's own gestures.
        if (c.avant) {
            if (c.comportement == 5) {
                b->comportement = 1;
                b->Clic();
                b->comportement = 5;
            } else {
                QTest::mousePress(b, Qt::LeftButton);
                QTest::mouseRelease(b, Qt::LeftButton);
            }
        }
        ASSERT_EQ(b->Value(), c.avant);
        actions = 0;
        switch (c.geste) {
        case Clic: b->Clic(); break;
        case Presse: QTest::mousePress(b, Qt::LeftButton); break;
        case DedansTout: QTest::mouseClick(b, Qt::LeftButton); break;
        case DehorsTout:
            QTest::mousePress(b, Qt::LeftButton);
            QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(40, 10));
            break;
        }
        EXPECT_EQ(b->Value(), c.apres) << c.comportement << " " << c.avant << " " << c.geste;
        EXPECT_EQ(actions, c.actions) << c.comportement << " " << c.avant << " " << c.geste;
        delete b;
    }
}

TEST_F(BoutonPaletteTest, ReleaseOnTheFarEdgeCountsAsInside) {
    CBoutonPalette* b = Bouton(0);
    QTest::mousePress(b, Qt::LeftButton);
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(27, 27));
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(b->Value());
    for (QPoint dehors : {QPoint(28, 5), QPoint(5, -1), QPoint(-1, 5), QPoint(5, 28)}) {
        QTest::mousePress(b, Qt::LeftButton);
        ASSERT_TRUE(b->Value());
        QTest::mouseRelease(b, Qt::LeftButton, {}, dehors);
        EXPECT_FALSE(b->Value()) << dehors.x() << "," << dehors.y();
        EXPECT_FALSE(b->Survole());
    }
    EXPECT_EQ(actions, 1);
}

TEST_F(BoutonPaletteTest, StickyButtonIgnoresAPressUntilReset) {
    CBoutonPalette* b = Bouton(2);
    QTest::mouseClick(b, Qt::LeftButton);
    ASSERT_TRUE(b->Value());
    ASSERT_EQ(actions, 1);
    // Pressed again: the press is ignored, and so is its release, even outside.
    QTest::mousePress(b, Qt::LeftButton);
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(60, 5));
    EXPECT_TRUE(b->Value());
    EXPECT_EQ(actions, 1);
    b->Reset();
    EXPECT_FALSE(b->Value());
    b->Reset();   // already up: nothing
    EXPECT_FALSE(b->Value());
    QTest::mousePress(b, Qt::LeftButton);
    EXPECT_TRUE(b->Value());
    EXPECT_EQ(actions, 1);
    QTest::mouseRelease(b, Qt::LeftButton);
    EXPECT_EQ(actions, 2);
    EXPECT_TRUE(b->Value());
}

TEST_F(BoutonPaletteTest, AButtonWithoutHandlerStillChangesState) {
    CBoutonPalette* b = Bouton(1);
    b->Action = nullptr;
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_TRUE(b->Value());
    b->Clic();
    EXPECT_FALSE(b->Value());
}

TEST_F(BoutonPaletteTest, OutlineShowsWhilePressedOrHoveredAndEnabled) {
    CBoutonPalette* b = Bouton(2);
    EXPECT_NE(Contour(b), kContour);
    Entrer(b);
    EXPECT_TRUE(b->Survole());
    EXPECT_EQ(Contour(b), kContour);
    // The rounded corners: the corner pixel itself stays clear.
    EXPECT_NE(b->grab().toImage().pixelColor(0, 0), kContour);
    EXPECT_EQ(b->grab().toImage().pixelColor(0, 13), kContour);
    EXPECT_EQ(b->grab().toImage().pixelColor(26, 13), kContour);
    EXPECT_EQ(b->grab().toImage().pixelColor(13, 26), kContour);
    Sortir(b);
    EXPECT_FALSE(b->Survole());
    EXPECT_NE(Contour(b), kContour);
    b->Clic();   // pressed, the mouse elsewhere: the same outline
    EXPECT_EQ(Contour(b), kContour);
    b->setEnabled(false);
    EXPECT_NE(Contour(b), kContour);
    Entrer(b);
    EXPECT_NE(Contour(b), kContour);
    b->setEnabled(true);
    b->Reset();
    Sortir(b);
    EXPECT_NE(Contour(b), kContour);
    testsupport::GarderImage(b->grab(), "bouton-palette.png");
}

TEST_F(BoutonPaletteTest, WithoutPictureTheToolNumberIsDrawnCentredInGrey) {
    CBoutonPalette* b = Bouton(2);
    b->numeroOutil = 12;
    b->SetImage(QPixmap());
    const QImage& img = b->ImageBouton();
    ASSERT_EQ(img.size(), QSize(25, 25));
    // White is transparent; the digits are grey, their darkest pixels the grey #777777
    // (the picture is scaled down by two pixels, which softens them a little).
    int gauche = 99, droite = -1, haut = 99, bas = -1, plusFonce = 255;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.alpha() == 0) continue;
            gauche = std::min(gauche, x);
            droite = std::max(droite, x);
            haut = std::min(haut, y);
            bas = std::max(bas, y);
            EXPECT_GE(c.red(), 0x77);
            EXPECT_TRUE(c.red() == c.green() && c.green() == c.blue());
            plusFonce = std::min(plusFonce, c.red());
        }
    EXPECT_NEAR(plusFonce, 0x77, 12);
    EXPECT_EQ(img.pixelColor(0, 0).alpha(), 0);
    // In button coordinates (picture at 1 + the 1-pixel offset inside it): centred
    // across, its baseline at 19.
    const double milieu = (gauche + droite) / 2.0 + 2;
    EXPECT_NEAR(milieu, 13.5, 1.5);
    EXPECT_LE(bas + 2, 20);
    EXPECT_GE(haut + 2, 5);
}

TEST_F(BoutonPaletteTest, PictureIsScaledIntoTheButtonWithWhiteTransparent) {
    QPixmap image(32, 32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.fillRect(8, 8, 16, 16, Qt::red);
    }
    CBoutonPalette* b = Bouton(2, image);
    b->resize(40, 40);   // whatever the layout gives, open fixes 27 × 27
    EXPECT_EQ(b->size(), QSize(27, 27));
    EXPECT_TRUE(b->imageInitiale.isNull());
    const QImage& img = b->ImageBouton();
    ASSERT_EQ(img.size(), QSize(25, 25));
    EXPECT_EQ(img.pixelColor(0, 0).alpha(), 0);    // the row and column left free
    EXPECT_EQ(img.pixelColor(3, 3).alpha(), 0);    // white of the picture
    EXPECT_EQ(img.pixelColor(13, 13), QColor(Qt::red));
    // Drawn at (1, 1) of the button: over the window's background where transparent.
    const QImage vu = b->grab().toImage();
    EXPECT_EQ(vu.pixelColor(14, 14), QColor(Qt::red));
    EXPECT_EQ(vu.pixelColor(4, 4), fenetre->palette().color(QPalette::Window));
}

TEST_F(BoutonPaletteTest, PaletteWithoutPicturesShowsToolNumbersAndPicksTools) {
    ModuleRessourcesEditeur::gFournisseurImages = nullptr;
    PaletteEditionSchema palette(fenetre.get());
    palette.show();
    CBoutonPalette* fil = palette.GetBouton(4);
    ASSERT_NE(fil, nullptr);
    EXPECT_EQ(fil->size(), QSize(27, 27));
    EXPECT_FALSE(fil->ImageBouton().isNull());
    // Right after open: Selection current, no button drawn down.
    EXPECT_EQ(palette.OutilSelectionne(), 1);
    for (int outil : {1, 2, 3, 4, 8, 11}) EXPECT_FALSE(palette.GetBouton(outil)->Value());
    QTest::mouseClick(palette.GetBouton(1), Qt::LeftButton);
    EXPECT_TRUE(palette.GetBouton(1)->Value());
    EXPECT_EQ(palette.OutilSelectionne(), 1);
    QTest::mouseClick(fil, Qt::LeftButton);
    EXPECT_EQ(palette.OutilSelectionne(), 4);
    EXPECT_FALSE(palette.GetBouton(1)->Value());
    EXPECT_TRUE(fil->Value());
    // A press on the current tool's button, down already, changes nothing.
    QTest::mouseClick(fil, Qt::LeftButton);
    EXPECT_TRUE(fil->Value());
    EXPECT_EQ(palette.OutilSelectionne(), 4);
    // The zoom buttons never stay down nor change the tool.
    QTest::mouseClick(palette.GetBouton(6), Qt::LeftButton);
    EXPECT_FALSE(palette.GetBouton(6)->Value());
    EXPECT_EQ(palette.OutilSelectionne(), 4);
}

TEST_F(BoutonPaletteTest, PalettePicturesComeFromTheInstalledProvider) {
    std::vector<std::string> demandes;
    FournirDesImagesNotees(demandes);
    {
        PaletteEditionSchema palette(fenetre.get());
        palette.show();
        EXPECT_EQ(palette.GetBouton(11)->ImageBouton().pixelColor(12, 12), QColor(Qt::green));
        palette.MAJNormeSchema("normeUS");
        EXPECT_EQ(palette.GetBouton(11)->ImageBouton().pixelColor(12, 12), QColor(Qt::blue));
        EXPECT_EQ(palette.GetBouton(1)->ImageBouton().pixelColor(12, 12), QColor(Qt::green));
        palette.MAJRegimeFonctionnement(1);
        EXPECT_EQ(demandes.back(), "imageBoutonCondensateur");
    }
    EXPECT_NE(std::find(demandes.begin(), demandes.end(), "NewImageBoutonMasseUS"), demandes.end());
    ModuleRessourcesEditeur::gFournisseurImages = nullptr;
}

// A palette opened in the norm of the preferences asks for no picture until it is
// painted, then for the pictures of that norm only, each once: the American symbols,
// never the European ones they would replace; the other norm's pictures come when the
// norm changes.
TEST_F(BoutonPaletteTest, PaletteDrawsThePicturesOfThePreferredNormOnlyWhenPainted) {
    App::preferences = std::make_shared<CPreferencesZandrup>();
    App::preferences->SetNormeSchema("normeUS");
    std::vector<std::string> demandes;
    FournirDesImagesNotees(demandes);
    {
        PaletteEditionSchema palette(fenetre.get());
        fenetre->show();
        palette.show();
        EXPECT_TRUE(demandes.empty());
        palette.grab();
        EXPECT_EQ(demandes.size(), 24u);
        for (const std::string& nom : demandes) EXPECT_EQ(nom.find("EU"), std::string::npos) << nom;
        for (const char* us : {"ImageBoutonResistanceUS", "NewImageBoutonMasseUS", "ImageBoutonDiodeUS",
                               "ImageBoutonSourceCourantCommandeeUS"})
            EXPECT_EQ(std::count(demandes.begin(), demandes.end(), us), 1) << us;
        // Resistor and ground in the American norm; the selection tool has no norm.
        EXPECT_EQ(palette.GetBouton(11)->ImageBouton().pixelColor(12, 12), QColor(Qt::blue));
        EXPECT_EQ(palette.GetBouton(18)->ImageBouton().pixelColor(12, 12), QColor(Qt::blue));
        EXPECT_EQ(palette.GetBouton(1)->ImageBouton().pixelColor(12, 12), QColor(Qt::green));
        palette.MAJNormeSchema("normeEU");
        EXPECT_EQ(palette.GetBouton(11)->ImageBouton().pixelColor(12, 12), QColor(Qt::green));
        EXPECT_NE(std::find(demandes.begin(), demandes.end(), "ImageBoutonResistanceEU"), demandes.end());
        palette.MAJNormeSchema("normeUS");
        EXPECT_EQ(palette.GetBouton(11)->ImageBouton().pixelColor(12, 12), QColor(Qt::blue));
    }
    ModuleRessourcesEditeur::gFournisseurImages = nullptr;
}
