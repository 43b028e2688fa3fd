// The Bode panel's cursor label near 0 dB, through the real panel: on an RC low-pass
// the frequency axis runs along 0 dB with its graduation texts, and the label of a
// point of the curve there stands clear of every text of the axes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <complex>
#include <memory>
#include <utility>
#include <vector>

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
