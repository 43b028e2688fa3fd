// A schematic copied into a report, through the view's Paste and a grab of its
// canvas: the pasted picture draws in black, as the schematic does, not in the grey
// of elements outside a schema, and its frame holds all of it, the signs of a source
// on the edge of its grid frame included, so that nothing is cut at the page's edges.
// A drawing whose ink passes its frame (a glyph's overhang) is pasted with a frame
// that holds it, even against the page's left edge.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <memory>

#include "common/ImagesEssai.h"
#include "CanvasDoc2DTestSupport.h"
#include "DocumentsTestSupport.h"
#include "algebra/ModuleExpAlg.h"
#include "circuit/CBloc.h"
#include "circuit/CGroupe.h"
#include "circuit/CPressePapierZandrup.h"
#include "circuit/CSchema.h"
#include "circuit/CSegment.h"
#include "circuit/ModuleCircuit.h"
#include "core/CPreferencesZandrup.h"
#include "core/ConstantesApp.h"
#include "documents/CDocument2D.h"
#include "documents/CGroupeElements2D.h"
#include "documents/ModuleEchangeDoc2D.h"
#include "geometry/CAngle.h"
#include "geometry/CPoint.h"
#include "geometry/CPosition.h"
#include "geometry/ModuleEncombrement2D.h"
#include "platform/CurveShape.h"
#include "platform/Picture.h"
#include "platform/StringShape.h"
#include "platform/qt/QtGraphics.h"

using namespace doctest2d;
using canvastest::VueEnTest;

namespace {

class ConteneurDoc2DSchemaTest : public ::testing::Test {
protected:
    void SetUp() override {
        Installer();
        ConstantesApp::InitialisationCaracteresSpeciaux(true);
        ModuleExpAlg::InitialisationModuleExpAlg();
        ModuleExpAlg::EnregistrerClasses(*App::createurObjet);
        ModuleCircuit::EnregistrerClasses(*App::createurObjet);
        App::preferences = std::make_shared<CPreferencesZandrup>();
        if (!CPressePapierZandrup::pressePapier)
            CPressePapierZandrup::pressePapier = std::make_shared<CPressePapierZandrup>();
        CPressePapierZandrup::Application()->Effacer();
    }
};

// The record of a copied schematic: a voltage source turned upright at the group's
// left edge (its signs on that edge) and a wire from its top terminal, as the
// schematic's Copy writes them (the elements are the schema's, inserted).
std::string GroupeCopie() {
    CSchema schema;
    auto source = std::dynamic_pointer_cast<CBloc>(schema.NouvelElementSchema("CSourceTension"));
    EXPECT_NE(source, nullptr);
    source->DeplacerALaPosition(CPosition(10, 10));
    CAngle quart(1);
    source->Rotation(quart);
    source->SetInsere(true);
    auto fil = std::make_shared<CSegment>(CPosition(10, 13), CPosition(20, 13));
    fil->SetInsere(true);
    CGroupe g;
    g.Ajouter(source);
    g.Ajouter(fil);
    CObjectStream flux("");
    g.EcrireDonnees(flux);
    flux.Close();
    return flux.GetStreamText();
}

struct Compte {
    int noir = 0, gris = 0, encre = 0;
};

Compte Compter(const QImage& image, const QRect& zone) {
    Compte c;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if ((p & 0xFFFFFF) == 0xFFFFFF) continue;
            ++c.encre;
            if (qRed(p) == 0 && qGreen(p) == 0 && qBlue(p) == 0) ++c.noir;
            if (qRed(p) == 0x80 && qGreen(p) == 0x80 && qBlue(p) == 0x80) ++c.gris;
        }
    return c;
}

Compte Compter(const platform::Picture& image) {
    QImage q(image.Width(), image.Height(), QImage::Format_RGB32);
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const platform::Color c = image.Pixel(x, y);
            q.setPixel(x, y, qRgb(c.red, c.green, c.blue));
        }
    return Compter(q, q.rect());
}

// The element's drawing in full (its frame picture left out), drawn at page
// coordinates far from any edge; `horsPage` counts only what lies outside a page of
// that size, which a view of the page would cut.
int EncreComplete(const CElement2D& e, const QSize& horsPage = QSize()) {
    platform::Group2D dessin(*e.GetRep2D());
    dessin.Remove(0);
    const int marge = 200;
    auto cadre = e.GetCadre();
    const int g = static_cast<int>(cadre->gauche()) - marge, h = static_cast<int>(cadre->haut()) - marge;
    QImage image(static_cast<int>(cadre->largeur()) + 2 * marge, static_cast<int>(cadre->hauteur()) + 2 * marge,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.translate(-g, -h);
    platform::QtGraphics::Render(p, dessin);
    p.end();
    const int tout = Compter(image, image.rect()).encre;
    if (!horsPage.isValid()) return tout;
    return tout - Compter(image, QRect(-g, -h, horsPage.width(), horsPage.height()).intersected(image.rect())).encre;
}

// What the element shows lies inside its frame.
bool CadreTientLeDessin(const CElement2D& e) {
    platform::Group2D dessin(*e.GetRep2D());
    dessin.Remove(0);
    auto zone = e.GetCadre();
    zone->Gonfler(100);
    auto encre = ModuleEncombrement2D::gCadreEncre(dessin, *zone);
    return encre && e.GetCadre()->ContientLeCadre(*encre);
}

TEST_F(ConteneurDoc2DSchemaTest, APastedSchematicIsBlackAndWhole) {
    const std::string texte = GroupeCopie();
    // The element the paste makes: black strokes, no grey, every sign inside its frame.
    auto element = ModuleEchangeDoc2D::gElementDuGroupeSchema(texte, 12);
    ASSERT_NE(element, nullptr);
    auto bitmap = element->ImageBitMap();
    ASSERT_NE(bitmap, nullptr);
    const Compte c = Compter(*bitmap);
    EXPECT_GT(c.noir, 50);
    EXPECT_EQ(c.gris, 0);
    EXPECT_EQ(c.encre, EncreComplete(*element));
    EXPECT_TRUE(CadreTientLeDessin(*element));
    QImage q(bitmap->Width(), bitmap->Height(), QImage::Format_RGB32);
    for (int y = 0; y < q.height(); ++y)
        for (int x = 0; x < q.width(); ++x) {
            const platform::Color p = bitmap->Pixel(x, y);
            q.setPixel(x, y, qRgb(p.red, p.green, p.blue));
        }
    const int W = q.width(), H = q.height();
    EXPECT_EQ(Compter(q, QRect(0, 0, W, 1)).encre + Compter(q, QRect(0, H - 1, W, 1)).encre +
                  Compter(q, QRect(0, 0, 1, H)).encre + Compter(q, QRect(W - 1, 0, 1, H)).encre,
              0);

    // Through the report: Paste after the schematic's Copy, then a grab of the page,
    // the picture pushed against the page's left edge.
    VueEnTest t;
    t.Cliquer(5, 300);
    CObjectStream lecture(texte);
    auto groupe = std::make_shared<CGroupe>();
    groupe->LireDonnees(&lecture);
    CPressePapierZandrup::Application()->StockerGroupe(groupe.get(), 12);
    t.Vue()._EditPaste_Action();
    ASSERT_EQ(t.Doc().Elements().Count(), 1);
    auto colle = t.Doc().Elements().ElementNumero(1);
    EXPECT_GE(colle->Gauche(), 0);
    t.Canvas()->ViderLaSelection();
    QApplication::processEvents();
    const QImage ecran = t.Canvas()->grab().toImage();
    testsupport::GarderImage(ecran, "rapport_schema_colle.png");
    // On screen: black strokes, no grey, and nothing of the picture beyond the page.
    const QRect zone(t.Ecran(colle->Gauche(), colle->Haut()),
                     QSize(static_cast<int>(colle->Largeur()), static_cast<int>(colle->Hauteur())));
    const Compte surPage = Compter(ecran, zone.intersected(ecran.rect()));
    EXPECT_EQ(surPage.gris, 0);
    EXPECT_GT(surPage.noir, 50);
    EXPECT_TRUE(CadreTientLeDessin(*colle));
    EXPECT_EQ(EncreComplete(*colle, QSize(t.Doc().LargeurDesPages(), t.Doc().HauteurDesPages())), 0);
}

TEST_F(ConteneurDoc2DSchemaTest, ADrawingPastedAgainstThePageEdgeKeepsWhatPassesItsFrame) {
    // A formula-like drawing: an italic "I1" and a stroke whose pen passes the frame,
    // framed by its advance as a layout frames it.
    for (const char* texte : {"I1", "fj"}) {
        SCOPED_TRACE(texte);
        auto dessin = std::make_shared<platform::Group2D>();
        auto s = std::make_shared<platform::StringShape>();
        s->Text = texte;
        s->TextFont = "Arial";
        s->TextSize = 24;
        s->Italic = true;
        const double w = platform::StringWidth(texte, platform::FontSpec{"Arial", 24, false, true});
        s->SetX(w / 2);
        s->SetY(24);
        s->FillColor = platform::Color(0, 0, 0);
        dessin->Append(s);
        auto trait = std::make_shared<platform::CurveShape>();
        trait->SetX(0);
        trait->SetY(30);
        trait->X2 = w;
        trait->Y2 = 30;
        trait->BorderWidth = 3;
        dessin->Append(trait);
        auto element = std::make_shared<CElement2D>(dessin, CCadre(0, 0, w, 30));
        VueEnTest t;
        CGroupeElements2D groupe(nullptr);
        groupe.Ajouter(element);
        CObjectStream flux("");
        flux.WriteObject(&groupe);
        flux.Close();
        // Pasted from the internal clipboard, then moved against the page's left edge.
        CPressePapierZandrup::Application()->StockerDonneesGroupeElementsDoc2D(flux.GetStreamText());
        t.Vue()._EditPaste_Action();
        ASSERT_EQ(t.Doc().Elements().Count(), 1);
        auto colle = t.Doc().Elements().ElementNumero(1);
        t.Tirer(colle->Gauche() + colle->Largeur() / 2, colle->Haut() + 5, 1, colle->Haut() + 5);
        t.Canvas()->ViderLaSelection();
        EXPECT_GE(colle->Gauche(), 0);
        EXPECT_TRUE(CadreTientLeDessin(*colle));
        EXPECT_EQ(EncreComplete(*colle, QSize(t.Doc().LargeurDesPages(), t.Doc().HauteurDesPages())), 0);
    }
}

} // namespace
