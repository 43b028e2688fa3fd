// The Bode panel's cursor label through the real panel, on an RC low-pass: near 0 dB,
// where the frequency axis runs along the curve with its graduation texts, the label
// of a point of the curve stands clear of every text of the axes; on the gain and the
// phase plots, wherever the pointer stands, its lines cover none of the plot's lines
// and texts and stand as near their point as a free place allows; it goes when the
// pointer leaves the plot area or the canvas, and no label shows a point beyond the
// plotted range.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <complex>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/EtiquetteTestSupport.h"
#include "common/ImagesEssai.h"
#include "FenetreHote.h"
#include "FiltresTestSupport.h"
#include "editor/CBoutonPalette.h"
#include "geometry/CPoint.h"
#include "geometry/CPosition.h"
#include "geometry/CCadre.h"
#include "geometry/CRectangle.h"
#include "geometry/ModuleEncombrement2D.h"
#include "graphs/CEtiquetteCoordonnees.h"
#include "graphs/qt/CCanvasSelecteurRectangle.h"
#include "instruments/CGrapheBode.h"
#include "instruments/CGrapheurBode.h"
#include "instruments/qt/ConteneurGrapheBode.h"
#include "instruments/qt/ModuleInstrumentsQt.h"
#include "platform/Group2D.h"
#include "platform/Picture.h"
#include "platform/StringShape.h"
#include "platform/qt/QtGraphics.h"

using namespace filtres_test;
using namespace hote_test;

namespace {

// Where a drawing's shapes put ink on a picture of that size: drawn alone, at scale 1.
std::shared_ptr<CCadre> Encre(const platform::Object2DPtr& forme, double dx, double dy, int w, int h) {
    auto g = std::make_shared<platform::Group2D>();
    g->SetX(dx);
    g->SetY(dy);
    g->Append(forme);
    return ModuleEncombrement2D::gCadreEncre(*g, CCadre(0, 0, w, h));
}

// The ink of every text of a drawing, found by walking its groups.
void EncresDesTextes(const platform::Object2DPtr& o, double dx, double dy, int w, int h,
                     std::vector<std::shared_ptr<CCadre>>& encres) {
    if (auto g = std::dynamic_pointer_cast<platform::Group2D>(o)) {
        for (int i = 0; i < g->Count(); ++i) EncresDesTextes(g->Item(i), dx + g->X(), dy + g->Y(), w, h, encres);
    } else if (std::dynamic_pointer_cast<platform::StringShape>(o)) {
        if (auto e = Encre(o, dx, dy, w, h)) encres.push_back(e);
    }
}

bool SeCouvrent(const CCadre& a, const CCadre& b) {
    return a.gauche() < b.droit() && b.gauche() < a.droit() && a.haut() < b.bas() && b.haut() < a.bas();
}

class CurseurBode : public FiltreTest {
public:
    void SetUp() override {
        FiltreTest::SetUp();
        ModuleInstrumentsQt::Installer();
    }
    void TearDown() override {
        bode.reset();
        hote.reset();
        CGrapheurBode::fabriqueConteneurBode = nullptr;
        FiltreTest::TearDown();
    }
    // The Bode plot of an RC low-pass (1 kΩ, 100 nF) in a shown panel, cursor on.
    ConteneurGrapheBode* Ouvrir() {
        DessinerPasseBasRC(1000, 1e-7);
        EXPECT_TRUE(Allumer());
        bode = std::make_unique<CGrapheurBode>(simulateur.get());
        auto* p = dynamic_cast<ConteneurGrapheBode*>(bode->NouveauConteneur());
        EXPECT_NE(p, nullptr);
        if (!p) return nullptr;
        hote = Montrer(p);
        p->FinInstallation();
        bode->Actualisation();
        QApplication::processEvents();
        EXPECT_TRUE(bode->graphe && bode->graphe->ContientDesSeries());
        QTest::mouseClick(p->boutonCurseur, Qt::LeftButton);
        EXPECT_TRUE(p->boutonCurseur->Value());
        return p;
    }
    // Whether the label is drawn over the picture in its rectangle.
    static bool Dessinee(CCanvasSelecteurRectangle* canvas, const CEtiquetteCoordonnees& e) {
        auto r = e.GetRectangle();
        const QRect place(r->gauche(), r->haut(), r->largeur(), r->hauteur());
        const QImage vue = canvas->grab().toImage();
        const QImage image = platform::ToQImage(*canvas->GetImage()).convertToFormat(vue.format());
        return vue.copy(place) != image.copy(place);
    }
    std::unique_ptr<FenetreHote> hote;
    std::unique_ptr<CGrapheurBode> bode;
};

} // namespace

TEST_F(CurseurBode, LabelNearZeroDecibelsCoversNoAxisText) {
    const double R = 1000, C = 1e-7;
    DessinerPasseBasRC(R, C);
    ASSERT_TRUE(Allumer());
    bode = std::make_unique<CGrapheurBode>(simulateur.get());
    auto* p = dynamic_cast<ConteneurGrapheBode*>(bode->NouveauConteneur());
    ASSERT_NE(p, nullptr);
    hote = Montrer(p);
    p->FinInstallation();
    bode->Actualisation();
    QApplication::processEvents();
    ASSERT_TRUE(bode->graphe && bode->graphe->ContientDesSeries());
    // The gain from -40 to 0 dB: the frequency axis and its numbers along the top.
    ASSERT_EQ(bode->GetTypeGraphe(), 1);
    ASSERT_DOUBLE_EQ(bode->Graphe()->axeVertical->GetValeurMaximum(), 0);
    QTest::mouseClick(p->boutonCurseur, Qt::LeftButton);
    ASSERT_TRUE(p->boutonCurseur->Value());

    CCanvasSelecteurRectangle* canvas = p->CanvasGrapheBode;
    const int W = canvas->width(), H = canvas->height();
    // The ink of the axes' texts: every text shape of the graph drawing, drawn alone.
    auto o = bode->graphe->PositionOrigine();
    std::vector<std::shared_ptr<CCadre>> textes;
    EncresDesTextes(bode->graphe->graphe2D, o->i, o->j, W, H, textes);
    ASSERT_GE(textes.size(), 8u);

    // Points of the curve from a decade above the lowest frequency to 1 kHz, the gain
    // of H = 1 / (1 + j 2πf RC) between 0 and -1.5 dB.
    const double fmin = bode->Graphe()->axeHorizontal->GetValeurMinimum();
    for (int n = 1; fmin + 0.1 * n <= 3.0 + 1e-9; ++n) {
        const double lf = fmin + 0.1 * n;
        SCOPED_TRACE(lf);
        const double g = 20 * std::log10(1 / std::abs(std::complex<double>(1, 2 * kPi * std::pow(10, lf) * R * C)));
        auto px = bode->PointGrapheToPixelImage(CPoint(lf, g));
        ASSERT_TRUE(px);
        const QPoint ici(px->i, px->j);
        ASSERT_TRUE(QRect(37, 21, W - 73, H - 41).contains(ici));
        QTest::mouseMove(canvas, ici);
        QApplication::processEvents();
        auto etiquette = p->EtiquetteCurseur();
        ASSERT_TRUE(etiquette);
        ASSERT_EQ(etiquette->x, ici.x());
        ASSERT_EQ(etiquette->y, ici.y());
        // The ink of the label's two lines: inside the picture and the label's own
        // rectangle (the one repainted), clear of every axis text.
        auto rect = etiquette->GetRectangle();
        const CCadre cadreLabel(rect->gauche(), rect->haut(), rect->largeur(), rect->hauteur());
        for (int ligne = 1; ligne <= 2; ++ligne) {
            auto encre = Encre(etiquette->etiq2D->Item(ligne), etiquette->etiq2D->X(), etiquette->etiq2D->Y(), W, H);
            ASSERT_TRUE(encre) << "line " << ligne << " draws nothing on the picture";
            EXPECT_GE(encre->gauche(), 0);
            EXPECT_GE(encre->haut(), 0);
            EXPECT_LE(encre->droit(), W);
            EXPECT_LE(encre->bas(), H);
            EXPECT_TRUE(cadreLabel.ContientLeCadre(*encre)) << "line " << ligne;
            for (const auto& t : textes)
                EXPECT_FALSE(SeCouvrent(*encre, *t))
                    << "line " << ligne << " (" << encre->gauche() << ", " << encre->haut() << ", " << encre->largeur()
                    << " x " << encre->hauteur() << ") covers an axis text at (" << t->gauche() << ", " << t->haut()
                    << ", " << t->largeur() << " x " << t->hauteur() << ")";
        }
        if (n == 2 || n == 6 || n == 20) testsupport::GarderImage(canvas->grab(), QString("bode_curseur_0dB_%1.png").arg(n));
    }
    // A pinned copy keeps the place of the label it copies.
    auto rect = p->EtiquetteCurseur()->GetRectangle();
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(p->EtiquetteCurseur()->x, p->EtiquetteCurseur()->y));
    ASSERT_EQ(p->EtiquettesEpinglees().size(), 1u);
    auto epinglee = p->EtiquettesEpinglees().front()->GetRectangle();
    EXPECT_EQ(std::make_pair(epinglee->gauche(), epinglee->haut()), std::make_pair(rect->gauche(), rect->haut()));
    EXPECT_EQ(p->EtiquettesEpinglees().front()->etiq2D->Item(1)->Y(), p->EtiquetteCurseur()->etiq2D->Item(1)->Y());
}

TEST_F(CurseurBode, LabelCoversNoLineOfThePlotAndStandsNearItsPoint) {
    ConteneurGrapheBode* p = Ouvrir();
    ASSERT_NE(p, nullptr);
    CCanvasSelecteurRectangle* canvas = p->CanvasGrapheBode;
    const int W = canvas->width(), H = canvas->height();
    std::mt19937 alea(30);
    // The gain and the phase against the logarithmic frequency axis.
    for (const int type : {1, 3}) {
        SCOPED_TRACE(type);
        if (bode->GetTypeGraphe() != type) bode->SetTypeGraphe(type);
        QApplication::processEvents();
        if (!p->boutonCurseur->Value()) QTest::mouseClick(p->boutonCurseur, Qt::LeftButton);
        ASSERT_TRUE(p->boutonCurseur->Value());
        ASSERT_EQ(bode->imageGraphe->Width(), W);
        auto o = bode->graphe->PositionOrigine();
        const auto obstacles = etiquette_test::Obstacles(*bode->imageGraphe, bode->graphe->quadrillage->couleur(),
                                                         bode->graphe->graphe2D, o->i, o->j);
        const QImage image = platform::ToQImage(*bode->imageGraphe);
        // The plotted range: the pixels between those of the axes' limits.
        const auto l = bode->graphe->GetValeursLimites(false);
        auto hg = bode->PointGrapheToPixelImage(CPoint(l[0], l[3])), bd = bode->PointGrapheToPixelImage(CPoint(l[1], l[2]));
        ASSERT_TRUE(hg && bd);
        std::vector<QPoint> points;
        std::vector<QPoint> courbe;
        for (int y = 21; y < H - 20; ++y)
            for (int x = 37; x < W - 36; ++x) {
                const QColor q = image.pixelColor(x, y);
                if (std::max({q.red(), q.green(), q.blue()}) - std::min({q.red(), q.green(), q.blue()}) > 60)
                    courbe.emplace_back(x, y);
            }
        ASSERT_GE(courbe.size(), 100u);
        std::sample(courbe.begin(), courbe.end(), std::back_inserter(points), 14, alea);
        for (int k = 1; k <= 5; ++k) {
            const int x = 36 + k * (W - 72) / 6, y = 20 + k * (H - 40) / 6;
            for (int d : {-3, 0, 2}) {
                points.emplace_back(x, o->j + d);
                points.emplace_back(o->i + d, y);
            }
        }
        for (int k = 0; k < 14; ++k)
            points.emplace_back(std::uniform_int_distribution<int>(hg->i + 1, bd->i - 1)(alea),
                                std::uniform_int_distribution<int>(hg->j + 1, bd->j - 1)(alea));
        int libres = 0, essais = 0;
        for (const QPoint& q : points) {
            if (!(q.x() > hg->i && q.x() < bd->i && q.y() > hg->j && q.y() < bd->j)) continue;
            SCOPED_TRACE(std::to_string(q.x()) + ", " + std::to_string(q.y()));
            QTest::mouseMove(canvas, q);
            auto e = p->EtiquetteCurseur();
            ASSERT_NE(e, nullptr);
            ASSERT_EQ(std::make_pair(e->x, e->y), std::make_pair(q.x(), q.y()));
            const auto verdict = etiquette_test::BienPlacee(*e, obstacles);
            EXPECT_TRUE(verdict);
            ++essais;
            if (verdict && std::string(verdict.message()).empty()) ++libres;
        }
        EXPECT_GE(essais, 25);
        EXPECT_GE(libres, essais * 2 / 3);
        QTest::mouseMove(canvas, points.front());
        QApplication::processEvents();
        EXPECT_TRUE(Dessinee(canvas, *p->EtiquetteCurseur()));
        testsupport::GarderImage(canvas->grab().toImage().scaled(2 * W, 2 * H),
                                 QString("bode_etiquette_type_%1.png").arg(type));
    }
}

TEST_F(CurseurBode, LabelGoesOffThePlotAreaAndNeverShowsAPointBeyondIt) {
    ConteneurGrapheBode* p = Ouvrir();
    ASSERT_NE(p, nullptr);
    // The phase, from 0 to -90 degrees, on an axis that reaches beyond it.
    bode->SetTypeGraphe(3);
    QApplication::processEvents();
    QTest::mouseClick(p->boutonCurseur, Qt::LeftButton);
    ASSERT_TRUE(p->boutonCurseur->Value());
    CCanvasSelecteurRectangle* canvas = p->CanvasGrapheBode;
    const int W = canvas->width(), H = canvas->height();
    const QPoint ici(W / 2, H / 2);
    QTest::mouseMove(canvas, ici);
    QApplication::processEvents();
    auto e = p->EtiquetteCurseur();
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(Dessinee(canvas, *e));
    // The pointer leaves the canvas: the label goes.
    QEvent sortie(QEvent::Leave);
    QApplication::sendEvent(canvas, &sortie);
    QApplication::processEvents();
    EXPECT_FALSE(Dessinee(canvas, *e));
    // Back in, then past the right end of the frequency axis: gone, and a click there
    // pins nothing.
    QTest::mouseMove(canvas, ici + QPoint(1, 1));
    QApplication::processEvents();
    ASSERT_TRUE(Dessinee(canvas, *e));
    const QPoint dehors(W - 10, H / 3);
    QTest::mouseMove(canvas, dehors);
    QApplication::processEvents();
    EXPECT_FALSE(Dessinee(canvas, *e));
    QTest::mouseClick(canvas, Qt::LeftButton, {}, dehors);
    EXPECT_TRUE(p->EtiquettesEpinglees().empty());
    // Inside the plot area but above 0 degrees, where the phase axis runs on past its
    // limit: no point of the plotted range there either.
    const auto l = bode->graphe->GetValeursLimites(false);
    auto zero = bode->PointGrapheToPixelImage(CPoint(l[0], l[3]));
    ASSERT_TRUE(zero);
    ASSERT_GT(zero->j - 6, 20);
    QTest::mouseMove(canvas, ici + QPoint(2, 2));
    QApplication::processEvents();
    ASSERT_TRUE(Dessinee(canvas, *e));
    const QPoint marge(W / 2, zero->j - 6);
    QTest::mouseMove(canvas, marge);
    QApplication::processEvents();
    EXPECT_FALSE(Dessinee(canvas, *e));
    QTest::mouseClick(canvas, Qt::LeftButton, {}, marge);
    EXPECT_TRUE(p->EtiquettesEpinglees().empty());
    // A seeded walk over the whole canvas with clicks: every label shown or pinned is a
    // point inside the axes' limits (decades of the frequency, degrees of the phase).
    const auto limites = bode->graphe->GetValeursLimites(false);
    // Within one pixel's worth: the pixels of the limits are whole pixels.
    const auto echelles = bode->graphe->GetEchelles();
    auto dedans = [&](const CEtiquetteCoordonnees& l) {
        const double ex = 1.01 / echelles[0], ey = 1.01 / echelles[1];
        return l.x > 36 && l.x < W - 36 && l.y > 20 && l.y < H - 20 && limites[0] - ex <= l.GetValeurX() &&
               l.GetValeurX() <= limites[1] + ex && limites[2] - ey <= l.GetValeurY() && l.GetValeurY() <= limites[3] + ey;
    };
    std::mt19937 alea(14);
    int dessinees = 0;
    for (int k = 0; k < 120; ++k) {
        const QPoint q(std::uniform_int_distribution<int>(0, W - 1)(alea), std::uniform_int_distribution<int>(0, H - 1)(alea));
        QTest::mouseMove(canvas, q);
        if (k % 7 == 0) QTest::mouseClick(canvas, Qt::LeftButton, {}, q);
        if (k % 5 == 0) {
            QApplication::processEvents();
            if (Dessinee(canvas, *e)) {
                ++dessinees;
                EXPECT_TRUE(dedans(*e)) << q.x() << ", " << q.y();
            }
        }
    }
    EXPECT_GT(dessinees, 0);
    EXPECT_FALSE(p->EtiquettesEpinglees().empty());
    for (const auto& e2 : p->EtiquettesEpinglees()) EXPECT_TRUE(dedans(*e2)) << e2->x << ", " << e2->y;
}
