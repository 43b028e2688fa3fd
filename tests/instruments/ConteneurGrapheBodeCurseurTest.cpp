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

#include "common/EtiquetteCurseurTestSupport.h"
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

using etiquette_test::Dessinee;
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
        // The plotted range: the pixels between those of the axes' limits.
        const auto l = bode->graphe->GetValeursLimites(false);
        auto hg = bode->PointGrapheToPixelImage(CPoint(l[0], l[3])), bd = bode->PointGrapheToPixelImage(CPoint(l[1], l[2]));
        ASSERT_TRUE(hg && bd);
        const etiquette_test::Plage plage{*hg, *bd};
        std::vector<QPoint> points;
        ASSERT_NO_FATAL_FAILURE(etiquette_test::PointsDEssai(*bode->imageGraphe, W, H, *o, plage, {}, alea, points));
        ASSERT_NO_FATAL_FAILURE(etiquette_test::EtiquettesBienPlacees(p, canvas, points, plage, obstacles));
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
    etiquette_test::Sortir(canvas);
    EXPECT_FALSE(Dessinee(canvas, *e));
    // Back in, then past the right end of the frequency axis: gone, and a click there
    // pins nothing.
    ASSERT_NO_FATAL_FAILURE(etiquette_test::SansEtiquetteEn(p, canvas, *e, ici + QPoint(1, 1), QPoint(W - 10, H / 3)));
    // Inside the plot area but above 0 degrees, where the phase axis runs on past its
    // limit: no point of the plotted range there either.
    const auto l = bode->graphe->GetValeursLimites(false);
    auto zero = bode->PointGrapheToPixelImage(CPoint(l[0], l[3]));
    ASSERT_TRUE(zero);
    ASSERT_GT(zero->j - 6, 20);
    ASSERT_NO_FATAL_FAILURE(
        etiquette_test::SansEtiquetteEn(p, canvas, *e, ici + QPoint(2, 2), QPoint(W / 2, zero->j - 6)));
    // A seeded walk over the whole canvas with clicks: every label shown or pinned is a
    // point inside the axes' limits (decades of the frequency, degrees of the phase).
    etiquette_test::MarcheSansPointAuDela(p, canvas, *e, bode->graphe->GetValeursLimites(false),
                                          bode->graphe->GetEchelles(), 14);
}
