// The program's pictures and cursors: every picture is drawn at the size of the
// control that shows it, once, and shared; transparent pictures show no white; no
// picture is blank or a copy of another; the cursors are drawn.
#include <gtest/gtest.h>

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/CMoteurIconeDifferee.h"
#include "app/RessourcesZandrup.h"

using namespace RessourcesZandrup;

namespace {

QImage Pixels(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_ARGB32); }

struct Compte {
    int vus = 0;       // pixels that show something
    int blancs = 0;    // opaque pure white pixels
    int opaques = 0;
    std::set<QRgb> couleurs; // distinct colours and opacities of the visible pixels, coarsely quantised
};

Compte Compter(const QImage& im, QRect zone = QRect()) {
    if (zone.isNull()) zone = im.rect();
    Compte c;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x) {
            const QRgb v = im.pixel(x, y);
            if (qAlpha(v) >= 64) {
                ++c.vus;
                c.couleurs.insert(v & 0xF0F0F0F0u);
            }
            if (qAlpha(v) == 255) ++c.opaques;
            if (v == 0xFFFFFFFFu) ++c.blancs;
        }
    return c;
}

// The share of the pixels of two pictures of one size that differ clearly.
double PartDifferente(const QImage& a, const QImage& b) {
    int differents = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb u = a.pixel(x, y), v = b.pixel(x, y);
            const int d = std::max({std::abs(qAlpha(u) - qAlpha(v)), std::abs(qRed(u) - qRed(v)),
                                    std::abs(qGreen(u) - qGreen(v)), std::abs(qBlue(u) - qBlue(v))});
            if (d > 64) ++differents;
        }
    return static_cast<double>(differents) / (a.width() * a.height());
}

double Luminosite(const QImage& im, const QRect& zone) {
    double somme = 0;
    int n = 0;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x) {
            const QRgb v = im.pixel(x, y);
            if (qAlpha(v) < 128) continue;
            somme += qGray(v);
            ++n;
        }
    return n == 0 ? 255 : somme / n;
}

} // namespace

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
    }
    EXPECT_EQ(std::count_if(Images().begin(), Images().end(), [](const DefImage& d) { return d.transparente; }), 52);
    EXPECT_EQ(NombreImagesDessinees(), 84);
    EXPECT_EQ(Images().front().id, 172);
    EXPECT_EQ(Images().back().id, 258);
    // The named accessors give the same pictures.
    EXPECT_EQ(imageBoutonON().cacheKey(), Image("imageBoutonON").cacheKey());
    EXPECT_EQ(ImageBoutonResistanceEU().cacheKey(), Image("ImageBoutonResistanceEU").cacheKey());
    EXPECT_TRUE(Image("nothing").isNull());
    EXPECT_TRUE(ImageDuBouton("boutonInconnu", "x").isNull());
    EXPECT_EQ(ImageDuBouton("boutonONOFF", "Switch off").pixmap(24).toImage(), imageBoutonON().toImage());
    EXPECT_EQ(ImageDuBouton("boutonONOFF", "Switch on").pixmap(24).toImage(), imageBoutonOFF().toImage());
    EXPECT_EQ(ImageDuBouton("boutonRegime", "Alternating current").pixmap(24).toImage(), imageBoutonAC().toImage());
    EXPECT_EQ(ImageDuBouton("boutonRegime", "?").pixmap(24).toImage(), imageBoutonDC().toImage());
    // The help document is shipped, read once: the same bytes at every call.
    EXPECT_FALSE(AideZandrup().empty());
    EXPECT_EQ(AideZandrup(), AideZandrup());
}

// Each picture fits the control that shows it at its own size.
TEST(RessourcesZandrup, PicturesFitTheirControls) {
    // The close box is a 16 x 16 square of the title band.
    EXPECT_EQ(iconeCaseFermeture().size(), QSize(16, 16));
    EXPECT_EQ(iconeCaseFermetureEnfonce().size(), QSize(16, 16));
    // The message icons are centred in a 20 x 20 canvas; the lamp is a 16 x 16 control.
    EXPECT_EQ(infoIconeMessage().size(), QSize(20, 20));
    EXPECT_EQ(cautionIconeMessage().size(), QSize(20, 20));
    EXPECT_EQ(imageVoyantMarche().size(), QSize(16, 16));
    EXPECT_EQ(imageVoyantArret().size(), QSize(16, 16));
    EXPECT_EQ(ImageFenetreAProposDe().size(), QSize(184, 117));
    // The Thevenin/Norton button scales its picture into a square.
    EXPECT_EQ(imageMEN().width(), imageMEN().height());
    EXPECT_EQ(imageMET().size(), imageMEN().size());
    // The frequency strip, drawn at (1, 1) in a control 20 high, reaches past the track's end at x 250.
    for (const QPixmap& bande : {imageControlesFrequence(), imageControleFois10Fonce(), imageControleSur10Fonce()}) {
        EXPECT_LE(bande.height(), 18);
        EXPECT_GE(bande.width(), 250);
    }
    EXPECT_LE(imageBoutonSliderFrequence().height(), 20);
}

// White is see-through exactly in the pictures that the table marks transparent.
TEST(RessourcesZandrup, TransparencyWhereTheTableSaysIt) {
    for (const DefImage& d : Images()) {
        const Compte c = Compter(Pixels(Image(d.nom)));
        if (d.transparente) {
            EXPECT_EQ(c.blancs, 0) << d.nom;
            EXPECT_LT(c.opaques, d.largeur * d.hauteur) << d.nom << " lets no background through";
        }
    }
    // An opaque picture keeps its white: the letter of the information icon.
    EXPECT_GT(Compter(Pixels(infoIconeMessage())).blancs, 10);
    // The About and close-box pictures cover their whole area.
    EXPECT_EQ(Compter(Pixels(ImageFenetreAProposDe())).opaques, 184 * 117);
    const QImage caseFermeture = Pixels(iconeCaseFermeture());
    EXPECT_EQ(qAlpha(caseFermeture.pixel(8, 2)), 255);
    EXPECT_EQ(qAlpha(caseFermeture.pixel(2, 8)), 255);
}

// No picture is blank, a flat placeholder, or the copy of another.
TEST(RessourcesZandrup, EveryPictureIsARealDrawing) {
    std::map<std::string, QImage> pixels;
    for (const DefImage& d : Images()) {
        const QImage im = Pixels(Image(d.nom));
        const Compte c = Compter(im);
        EXPECT_GE(c.vus, d.largeur * d.hauteur / 12) << d.nom << " draws too little";
        EXPECT_GE(c.couleurs.size(), 3u) << d.nom << " is flat";
        pixels[d.nom] = im;
    }
    // Pictures are compared at one size, so that a shape repeated at two sizes is caught.
    const QSize commune(24, 24);
    std::map<std::string, QImage> reduites;
    for (const auto& [nom, im] : pixels)
        reduites[nom] = im.scaled(commune, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (auto a = reduites.begin(); a != reduites.end(); ++a)
        for (auto b = std::next(a); b != reduites.end(); ++b) {
            const QImage& ia = pixels[a->first];
            const QImage& ib = pixels[b->first];
            if (ia.size() == ib.size())
                // The norms' diode and LED differ by the line through the triangle only.
                EXPECT_GT(PartDifferente(ia, ib), 0.01) << a->first << " and " << b->first;
            else
                EXPECT_GT(PartDifferente(a->second, b->second), 0.03) << a->first << " and " << b->first;
        }
}

// The EU and US palette pictures of each component differ, as the schematic's symbols do.
TEST(RessourcesZandrup, TheTwoNormsDrawDifferentSymbols) {
    const char* composants[] = {"Resistance", "Diode", "LED", "SourceTension", "SourceCourant", "AO",
                                "SourceTensionCommandee", "SourceCourantCommandee", "Potentiometre"};
    for (const char* c : composants) {
        const QImage eu = Pixels(Image(QString("ImageBouton%1EU").arg(c)));
        const QImage us = Pixels(Image(QString("ImageBouton%1US").arg(c)));
        EXPECT_GT(PartDifferente(eu, us), 0.01) << c;
    }
    EXPECT_GT(PartDifferente(Pixels(ImageBoutonMasseEU()), Pixels(NewImageBoutonMasseUS())), 0.01);
}

// The frequency strip shows its two push zones and its track where the control
// expects them (control coordinates, the strip being drawn at (1, 1)); each dark
// variant darkens its own zone only.
TEST(RessourcesZandrup, FrequencyStripShowsItsZones) {
    auto zone = [](int gauche, int largeur) { return QRect(gauche - 1, 2 - 1, largeur, 16); };
    const QRect sur10 = zone(15, 53), fois10 = zone(85, 53), entre = zone(71, 12), piste = QRect(160 - 1, 7, 91, 6);
    const QImage normale = Pixels(imageControlesFrequence());
    const QImage sur10Fonce = Pixels(imageControleSur10Fonce());
    const QImage fois10Fonce = Pixels(imageControleFois10Fonce());
    EXPECT_GT(Compter(normale, sur10).vus, 53 * 16 * 3 / 4);
    EXPECT_GT(Compter(normale, fois10).vus, 53 * 16 * 3 / 4);
    EXPECT_EQ(Compter(normale, entre).vus, 0);
    EXPECT_GT(Compter(normale, piste).vus, 90);
    EXPECT_LT(Luminosite(sur10Fonce, sur10), Luminosite(normale, sur10) - 40);
    EXPECT_NEAR(Luminosite(sur10Fonce, fois10), Luminosite(normale, fois10), 1);
    EXPECT_LT(Luminosite(fois10Fonce, fois10), Luminosite(normale, fois10) - 40);
    EXPECT_NEAR(Luminosite(fois10Fonce, sur10), Luminosite(normale, sur10), 1);
}

TEST(RessourcesZandrup, CursorsAreDrawn) {
    const QCursor curseurs[] = {CurseurCablage(), CurseurPastille(), CurseurPermutation(), CurseurPince(),
                                CurseurRotation()};
    std::vector<QImage> images;
    for (const QCursor& c : curseurs) {
        EXPECT_EQ(c.shape(), Qt::BitmapCursor);
        ASSERT_EQ(c.pixmap().size(), QSize(16, 16));
        const QImage im = Pixels(c.pixmap());
        const Compte n = Compter(im);
        EXPECT_GE(n.vus, 30);
        EXPECT_LT(n.vus, 200);
        // Black drawn over a white outline, so it shows on any ground.
        bool noir = false, blanc = false;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QRgb v = im.pixel(x, y);
                noir = noir || (qAlpha(v) == 255 && qGray(v) < 90);
                blanc = blanc || (qAlpha(v) == 255 && qGray(v) > 215);
            }
        EXPECT_TRUE(noir && blanc) << images.size();
        for (const QImage& autre : images) EXPECT_GT(PartDifferente(im, autre), 0.05);
        images.push_back(im);
    }
    EXPECT_EQ(CurseurPince().hotSpot(), QPoint(1, 1));
    EXPECT_EQ(CurseurCablage().hotSpot(), QPoint(8, 8));
    // The pliers' hot spot is the tip of their jaws.
    EXPECT_GT(qAlpha(Pixels(CurseurPince().pixmap()).pixel(1, 1)), 128);
}

// The application's icon is drawn at each size a desktop takes: transparent outside its
// rounded square and opaque inside, the strokes of its circuit solid and its red wave
// there even at 16 pixels; the windows are given the same pictures, every size.
TEST(RessourcesZandrup, ApplicationIconAtEveryDesktopSize) {
    EXPECT_EQ(TaillesIcone(), (std::vector<int>{16, 24, 32, 48, 64, 128, 256}));
    EXPECT_TRUE(IconeApplication(0).isNull());
    const QIcon fenetres = IconeApplication();
    for (int n : TaillesIcone()) {
        const QImage im = IconeApplication(n);
        ASSERT_EQ(im.size(), QSize(n, n));
        // The pixel that holds a point of the 32 x 32 drawing.
        const auto px = [n](double u) { return static_cast<int>(u * n / 32); };
        for (QPoint coin : {QPoint(0, 0), QPoint(n - 1, 0), QPoint(0, n - 1), QPoint(n - 1, n - 1)})
            EXPECT_EQ(qAlpha(im.pixel(coin)), 0) << n << " px: the corner hides the desktop";
        const QRect milieu(QPoint(px(4), px(4)), QPoint(px(28) - 1, px(28) - 1));
        EXPECT_EQ(Compter(im, milieu).opaques, milieu.width() * milieu.height()) << n << " px";
        // The left side of the circuit, above its source.
        int sombre = 255;
        for (int x = px(6) - 1; x <= px(6) + 1; ++x) sombre = std::min(sombre, qGray(im.pixel(x, px(10))));
        EXPECT_LT(sombre, 60) << n << " px: the circuit's stroke is blurred";
        int rouges = 0;
        for (int y = milieu.top(); y <= milieu.bottom(); ++y)
            for (int x = milieu.left(); x <= milieu.right(); ++x) {
                const QRgb v = im.pixel(x, y);
                if (qRed(v) > 150 && qGreen(v) < 110 && qBlue(v) < 110) ++rouges;
            }
        EXPECT_GE(rouges, std::max(3, n * n / 200)) << n << " px: no wave";
        EXPECT_TRUE(fenetres.availableSizes().contains(QSize(n, n))) << n;
        EXPECT_EQ(fenetres.pixmap(QSize(n, n)).toImage().convertToFormat(QImage::Format_ARGB32), im) << n;
    }
}

// The icons of the windows and of the tool bar draw nothing when they are made: a
// picture is drawn when a size is first asked for, once, and is the picture the
// program draws at that size; a size between the offered ones is the next larger one
// scaled down, a disabled one is made from the normal picture without drawing again.
TEST(RessourcesZandrup, IconsDrawAPictureOnlyWhenItIsAskedFor) {
    int dessins = CMoteurIconeDifferee::NombreDessins();
    const QIcon icone = IconeApplication();
    const QIcon bouton = ImageDuBouton("boutonSolution", "Solution");
    EXPECT_EQ(CMoteurIconeDifferee::NombreDessins(), dessins);
    EXPECT_EQ(icone.availableSizes().size(), static_cast<int>(TaillesIcone().size()));
    EXPECT_EQ(bouton.availableSizes(), QList<QSize>{QSize(24, 24)});
    EXPECT_EQ(CMoteurIconeDifferee::NombreDessins(), dessins);

    EXPECT_EQ(Pixels(icone.pixmap(QSize(48, 48))), IconeApplication(48));
    EXPECT_EQ(CMoteurIconeDifferee::NombreDessins(), ++dessins);
    EXPECT_EQ(Pixels(icone.pixmap(QSize(48, 48))), IconeApplication(48));
    // A copy shares what has been drawn.
    const QIcon copie = icone;
    EXPECT_EQ(Pixels(copie.pixmap(QSize(48, 48))), IconeApplication(48));
    EXPECT_EQ(CMoteurIconeDifferee::NombreDessins(), dessins);
    // 20 pixels: the 24-pixel picture scaled down; 300: the largest, 256, scaled down.
    const QImage vingt = Pixels(icone.pixmap(QSize(20, 20)));
    EXPECT_EQ(vingt, Pixels(QPixmap::fromImage(IconeApplication(24))
                                .scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    EXPECT_EQ(CMoteurIconeDifferee::NombreDessins(), ++dessins);
    EXPECT_EQ(icone.actualSize(QSize(20, 20)), QSize(20, 20));
    EXPECT_EQ(icone.actualSize(QSize(300, 300)), QSize(256, 256));
    EXPECT_EQ(icone.pixmap(QSize(300, 300)).size(), QSize(256, 256));
    EXPECT_EQ(CMoteurIconeDifferee::NombreDessins(), ++dessins);
    // Disabled: the same size, greyed, from the picture already drawn.
    const QImage grise = Pixels(icone.pixmap(QSize(48, 48), QIcon::Disabled));
    EXPECT_EQ(grise.size(), QSize(48, 48));
    EXPECT_NE(grise, IconeApplication(48));
    EXPECT_EQ(CMoteurIconeDifferee::NombreDessins(), dessins);

    // The tool bar's picture, drawn at its first paint.
    EXPECT_EQ(Pixels(bouton.pixmap(QSize(24, 24))), Pixels(imageBoutonSolution()));
    EXPECT_EQ(CMoteurIconeDifferee::NombreDessins(), ++dessins);
    bouton.pixmap(QSize(24, 24));
    EXPECT_EQ(CMoteurIconeDifferee::NombreDessins(), dessins);
}

// With ZANDRUP_IMAGES set to a folder, writes there images1.png, images2.png...:
// every picture and cursor at four times its size on a two-grey check that
// shows transparency, with its name, a few rows a sheet, to look at.
TEST(RessourcesZandrup, ContactSheet) {
    const char* dossier = std::getenv("ZANDRUP_IMAGES");
    if (dossier == nullptr) GTEST_SKIP() << "ZANDRUP_IMAGES not set";
    constexpr int k = 4, largeurFeuille = 1100, hauteurMax = 700;
    std::vector<std::pair<QString, QPixmap>> tout;
    for (const DefImage& d : Images()) tout.emplace_back(d.nom, Image(d.nom));
    tout.emplace_back("CurseurCablage", CurseurCablage().pixmap());
    tout.emplace_back("CurseurPastille", CurseurPastille().pixmap());
    tout.emplace_back("CurseurPermutation", CurseurPermutation().pixmap());
    tout.emplace_back("CurseurPince", CurseurPince().pixmap());
    tout.emplace_back("CurseurRotation", CurseurRotation().pixmap());
    for (int n : TaillesIcone())
        if (n <= 64) tout.emplace_back(QString("Icon %1").arg(n), QPixmap::fromImage(IconeApplication(n)));
    // Places in rows, then rows in sheets.
    struct Place { size_t image; int x, y, feuille; };
    std::vector<Place> places;
    std::vector<int> hauteurs(1, 0);
    int x = 0, y = 0, hauteurLigne = 0;
    for (size_t i = 0; i < tout.size(); ++i) {
        const QPixmap& pix = tout[i].second;
        const int l = std::max(180, pix.width() * k + 12), h = pix.height() * k + 24;
        if (x + l > largeurFeuille) {
            x = 0;
            y += hauteurLigne;
            hauteurLigne = 0;
        }
        if (y + h > hauteurMax && y > 0) {
            hauteurs.back() = y;
            hauteurs.push_back(0);
            x = y = 0;
        }
        places.push_back({i, x, y, static_cast<int>(hauteurs.size()) - 1});
        x += l;
        hauteurLigne = std::max(hauteurLigne, h);
    }
    hauteurs.back() = y + hauteurLigne;
    for (int f = 0; f < static_cast<int>(hauteurs.size()); ++f) {
        QImage feuille(largeurFeuille, hauteurs[f], QImage::Format_ARGB32);
        feuille.fill(QColor(236, 236, 236));
        QPainter p(&feuille);
        QFont police;
        police.setPixelSize(11);
        p.setFont(police);
        for (const Place& place : places) {
            if (place.feuille != f) continue;
            const QPixmap& pix = tout[place.image].second;
            const QRect r(QPoint(place.x + 4, place.y + 4), pix.size() * k);
            for (int cy = 0; cy < r.height(); cy += 8)
                for (int cx = 0; cx < r.width(); cx += 8)
                    p.fillRect(QRect(r.topLeft() + QPoint(cx, cy), QSize(8, 8)).intersected(r),
                               ((cx + cy) / 8) % 2 ? QColor(150, 150, 150) : QColor(205, 205, 205));
            p.drawPixmap(r, pix);
            p.setPen(Qt::black);
            p.drawText(r.left(), r.bottom() + 14, tout[place.image].first);
        }
        p.end();
        ASSERT_TRUE(feuille.save(QString("%1/images%2.png").arg(dossier).arg(f + 1)));
    }
}
