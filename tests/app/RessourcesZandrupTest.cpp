// The program's pictures and cursors: every picture is drawn at its size, once, and
// shared; transparent pictures show no white; the cursors exist.
#include <gtest/gtest.h>

#include <QPainter>
#include <set>

#include "app/RessourcesZandrup.h"

using namespace RessourcesZandrup;

TEST(RessourcesZandrup, EveryPictureLoadsAtItsSizeOnce) {
    ASSERT_EQ(Images().size(), 84u);
    std::set<int> ids;
    std::set<std::string> noms;
    for (const DefImage& d : Images()) {
        EXPECT_TRUE(ids.insert(d.id).second) << d.id;
        EXPECT_TRUE(noms.insert(d.nom).second) << d.nom;
        EXPECT_GE(d.id, 172);
        EXPECT_LE(d.id, 258);
        EXPECT_TRUE(d.id != 198 && d.id != 255 && d.id != 256);
        const QPixmap p = Image(d.nom);
        ASSERT_FALSE(p.isNull()) << d.nom;
        EXPECT_EQ(p.size(), QSize(d.largeur, d.hauteur)) << d.nom;
        // Drawn once: the same picture again.
        EXPECT_EQ(Image(d.nom).cacheKey(), p.cacheKey()) << d.nom;
        const QImage im = p.toImage().convertToFormat(QImage::Format_ARGB32);
        int vus = 0, blancs = 0;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x) {
                const QRgb c = im.pixel(x, y);
                if (qAlpha(c) > 0) ++vus;
                if (qAlpha(c) == 255 && (c & 0xFFFFFF) == 0xFFFFFF) ++blancs;
            }
        EXPECT_GT(vus, 0) << d.nom << " draws nothing";
        if (d.transparente) {
            EXPECT_EQ(blancs, 0) << d.nom;
            EXPECT_LT(vus, d.largeur * d.hauteur) << d.nom << " lets no background through";
        }
    }
    EXPECT_EQ(NombreImagesDessinees(), 84);
    EXPECT_EQ(Images().front().id, 172);
    EXPECT_EQ(Images().back().id, 258);
    // The named accessors give the same pictures.
    EXPECT_EQ(imageBoutonON().cacheKey(), Image("imageBoutonON").cacheKey());
    EXPECT_EQ(ImageFenetreAProposDe().size(), QSize(184, 117));
    EXPECT_TRUE(Image("nothing").isNull());
    EXPECT_TRUE(ImageDuBouton("boutonInconnu", "x").isNull());
    EXPECT_EQ(ImageDuBouton("boutonONOFF", "Switch off").pixmap(24).toImage(), imageBoutonON().toImage());
    EXPECT_EQ(ImageDuBouton("boutonONOFF", "Switch on").pixmap(24).toImage(), imageBoutonOFF().toImage());
    EXPECT_EQ(ImageDuBouton("boutonRegime", "Alternating current").pixmap(24).toImage(), imageBoutonAC().toImage());
    EXPECT_EQ(ImageDuBouton("boutonRegime", "?").pixmap(24).toImage(), imageBoutonDC().toImage());
    EXPECT_TRUE(AideZandrup().empty());

    // One sheet of every picture, to look at.
    if (const char* dir = std::getenv("ZANDRUP_IMAGES")) {
        QImage feuille(12 * 64, 8 * 64 + 80, QImage::Format_ARGB32);
        feuille.fill(QColor(255, 240, 200));
        QPainter p(&feuille);
        int k = 0;
        for (const DefImage& d : Images()) {
            if (std::string(d.nom) == "ImageFenetreAProposDe") continue;
            p.drawPixmap((k % 12) * 64 + 4, (k / 12) * 64 + 4, Image(d.nom));
            ++k;
        }
        p.drawPixmap(0, 8 * 64 - 40, ImageFenetreAProposDe());
        p.end();
        feuille.save(QString(dir) + "/images.png");
    }
}

TEST(RessourcesZandrup, CursorsAreDrawn) {
    for (const QCursor& c : {CurseurCablage(), CurseurPastille(), CurseurPermutation(), CurseurPince(), CurseurRotation()}) {
        EXPECT_EQ(c.shape(), Qt::BitmapCursor);
        EXPECT_EQ(c.pixmap().size(), QSize(16, 16));
        EXPECT_FALSE(c.pixmap().toImage().isNull());
    }
    EXPECT_EQ(CurseurPince().hotSpot(), QPoint(1, 1));
}
