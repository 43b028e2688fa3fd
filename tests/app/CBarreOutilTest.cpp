// The panel-style toolbar base: bound once to its controller, hands it the command
// codes, and paints its grey plate with the panels' bevelled border.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <vector>

#include "common/ImagesEssai.h"
#include "app/CBarreOutil.h"
#include "core/CAssertion.h"
#include "core/CPilote.h"
#include "editor/CConteneurInstrument.h"

namespace {

class PiloteCommandes : public CPilote {
public:
    void ExecuterCommande(int32_t code) override { codes.push_back(code); }
    std::vector<int32_t> codes;
};

int Gris(const QImage& img, int x, int y) {
    const QColor c = img.pixelColor(x, y);
    EXPECT_TRUE(c.red() == c.green() && c.green() == c.blue()) << x << "," << y;
    return c.red();
}

} // namespace

TEST(CBarreOutil, BindsItsFirstControllerOnlyAndHandsItTheCodes) {
    CBarreOutil barre;
    PiloteCommandes premier, second;
    try {
        barre.SetPilote(nullptr);
        ADD_FAILURE() << "no controller accepted";
    } catch (const AssertionEchouee& e) {
        EXPECT_EQ(e.Code(), "0000001");
    }
    EXPECT_EQ(barre.Pilote(), nullptr);
    barre.SetPilote(&premier);
    barre.SetPilote(&second);
    barre.SetPilote(nullptr);   // bound already: nothing checked, nothing changed
    EXPECT_EQ(barre.Pilote(), &premier);
    barre.ExecuterCommande(1);
    barre.ExecuterCommande(8);
    EXPECT_EQ(premier.codes, (std::vector<int32_t>{1, 8}));
    EXPECT_TRUE(second.codes.empty());
}

TEST(CBarreOutil, ACommandWithoutControllerIsAFailedCheck) {
    CBarreOutil barre;
    EXPECT_THROW(barre.ExecuterCommande(1), AssertionEchouee);
}

TEST(CBarreOutil, PaintsAGreyPlateWithTheBevelledBorder) {
    CBarreOutil barre;
    barre.resize(120, 40);
    const QImage img = barre.grab().toImage();
    ASSERT_EQ(img.size(), QSize(120, 40));
    EXPECT_EQ(img.pixelColor(60, 20), QColor(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(img.pixelColor(4, 4), QColor(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(img.pixelColor(115, 35), QColor(0xF0, 0xF0, 0xF0));
    // Top and left from the outside in; bottom and right from the outside in.
    const int clairs[] = {252, 248, 244, 240};
    const int sombres[] = {184, 200, 216, 232};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Gris(img, 60, i), clairs[i]) << i;
        EXPECT_EQ(Gris(img, i, 20), clairs[i]) << i;
        EXPECT_EQ(Gris(img, 60, 39 - i), sombres[i]) << i;
        EXPECT_EQ(Gris(img, 119 - i, 20), sombres[i]) << i;
    }
    // The dark lines overlay the light ones at the bottom left and top right corners.
    EXPECT_EQ(Gris(img, 0, 39), 184);
    EXPECT_EQ(Gris(img, 119, 0), 184);
    EXPECT_EQ(Gris(img, 0, 0), 252);
    testsupport::GarderImage(img, "barre-outil.png");
}

// The toolbar's border is the panels' own: for several sizes, its image equals the
// grey plate with the instrument panel's frame painted over the same rectangle.
TEST(CBarreOutil, BorderIsTheInstrumentPanelsFrame) {
    for (QSize taille : {QSize(120, 40), QSize(37, 9), QSize(300, 26)}) {
        CBarreOutil barre;
        barre.resize(taille);
        const QImage img = barre.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage attendue(taille, QImage::Format_RGB32);
        attendue.fill(Qt::white);
        {
            QPainter g(&attendue);
            const int x2 = taille.width() - 1, y2 = taille.height() - 1;
            g.fillRect(0, 0, x2, y2, QColor(0xF0, 0xF0, 0xF0));
            CConteneurInstrument::DessinerBordsCadre(g, 0, 0, x2, y2);
        }
        EXPECT_EQ(img, attendue) << taille.width() << "x" << taille.height();
    }
}
