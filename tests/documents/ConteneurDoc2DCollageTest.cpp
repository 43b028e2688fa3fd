// Copy and paste of document elements through the view's Edit commands: a group on
// its source page (10 pixels aside), on another page and in another report (same
// coordinates), groups too large or outside the page, titles joining the outline,
// pictures from the system clipboard, a component's properties text, and the new
// text element of the text tool.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QListWidget>
#include <QMimeData>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include "CanvasDoc2DTestSupport.h"
#include "documents/qt/CListBoxPlanDoc2D.h"
#include "circuit/CPressePapierZandrup.h"
#include "documents/CEditeurTexte2D.h"
#include "documents/ModuleEchangeDoc2D.h"
#include "geometry/CPoint.h"

using namespace doctest2d;
using canvastest::VueEnTest;

namespace {

class ConteneurDoc2DCollageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Installer();
        CPressePapierZandrup::Application()->Effacer();
        ConteneurDoc2D::IDpageSourcePressePapier = 0;
    }
    testsupport::GardeMetriqueTexte metrique;
};

CElement2DPtr Poser(CDocument2D& d, double x, double y, double l, double h, int32_t page = 1) {
    auto e = Element(0, 0, l, h);
    CPoint p(x, y);
    EXPECT_TRUE(d.AjouterElement(e, p, page));
    return e;
}

// The frames of the selection, sorted by left edge then top.
std::vector<std::array<double, 4>> Cadres(CSelection2D& s) {
    std::vector<std::array<double, 4>> r;
    for (int k = 1; k <= s.Count(); ++k) {
        auto e = s.ElementNumero(k);
        r.push_back({e->Gauche(), e->Haut(), e->Largeur(), e->Hauteur()});
    }
    std::sort(r.begin(), r.end());
    return r;
}

TEST_F(ConteneurDoc2DCollageTest, PastedOnItsSourcePageAGroupLandsTenPixelsAside) {
    struct Cas {
        double gauche, dxAttendu;
    };
    // Room on the right: +10; 5 pixels from the right edge: -10; no room either side: 0.
    for (const Cas& cas : {Cas{100, 10}, Cas{600 - 5 - 150, -10}, Cas{4, 0}}) {
        VueEnTest t;
        const double largeur = cas.gauche == 4 ? 590 : 150;
        auto a = Poser(t.Doc(), cas.gauche, 100, largeur / 2, 40);
        auto b = Poser(t.Doc(), cas.gauche + largeur / 2, 200, largeur / 2, 40);
        t.Tirer(cas.gauche > 5 ? cas.gauche - 2 : 0, 90, cas.gauche + largeur + 2 > 600 ? 600 : cas.gauche + largeur + 2,
                250);
        ASSERT_EQ(t.Canvas()->Selection().Count(), 2);
        const auto avant = Cadres(t.Canvas()->Selection());
        EXPECT_TRUE(t.Vue()._EditCopy_Action());
        EXPECT_EQ(ConteneurDoc2D::IDpageSourcePressePapier, t.Doc().GetIDPage(1));
        EXPECT_TRUE(t.Vue()._EditPaste_Action());
        EXPECT_EQ(t.Doc().Elements().Count(), 4);
        EXPECT_FALSE(a->EstSelectionne());
        EXPECT_FALSE(b->EstSelectionne());
        ASSERT_EQ(t.Canvas()->Selection().Count(), 2);
        const auto apres = Cadres(t.Canvas()->Selection());
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_DOUBLE_EQ(apres[i][0], avant[i][0] + cas.dxAttendu) << cas.gauche;
            EXPECT_DOUBLE_EQ(apres[i][1], avant[i][1] + 10);
            EXPECT_DOUBLE_EQ(apres[i][2], avant[i][2]);
        }
        EXPECT_TRUE(t.Vue().documentModifie());
        // Pasting again gives another copy at the same place.
        t.Vue()._EditPaste_Action();
        EXPECT_EQ(t.Doc().Elements().Count(), 6);
        EXPECT_EQ(Cadres(t.Canvas()->Selection()), apres);
    }
}

TEST_F(ConteneurDoc2DCollageTest, OnAnotherPageOrReportTheCopyKeepsItsCoordinates) {
    VueEnTest t;
    t.Doc().NouvellePage(2);
    Poser(t.Doc(), 120, 130, 60, 40);
    t.Cliquer(150, 150);
    t.Vue()._EditCopy_Action();
    t.Vue().AfficherPage(2);
    t.Vue()._EditPaste_Action();
    ASSERT_EQ(t.Canvas()->Selection().Count(), 1);
    auto e = t.Canvas()->Selection().ElementNumero(1);
    EXPECT_DOUBLE_EQ(e->Gauche(), 120);
    EXPECT_DOUBLE_EQ(e->Haut(), 130);
    EXPECT_EQ(e->numeroPage, 2);

    VueEnTest autre;
    EXPECT_FALSE(autre.Vue().documentModifie());
    const auto items = autre.Vue().Event_EnableMenuItems();
    EXPECT_NE(std::find(items.begin(), items.end(), "EditPaste"), items.end());
    autre.Vue()._EditPaste_Action();
    ASSERT_EQ(autre.Doc().Elements().Count(), 1);
    EXPECT_DOUBLE_EQ(autre.Doc().Elements().ElementNumero(1)->Gauche(), 120);
    EXPECT_TRUE(autre.Vue().documentModifie());
}

// Copied from a wider page: one element larger than the page is pasted as an element
// is, scaled down to the page (its top-left corner where the unscaled frame centred on
// the last click begins, brought into the page), and becomes the selection; several larger than the page together are not pasted and
// the user is told; a group that fits the page but lies outside it is brought in.
TEST_F(ConteneurDoc2DCollageTest, AGroupLargerThanThePageIsScaledAsOneElementOrRefusedWithAWord) {
    VueEnTest large(std::make_shared<CDocument2D>(1000, 800), ConteneurDoc2D::kRapport, 1100, 900);
    auto grand = Poser(large.Doc(), 50, 50, 900, 40);
    large.Cliquer(500, 70);
    large.Vue()._EditCopy_Action();
    VueEnTest etroit(std::make_shared<CDocument2D>(800, 800));
    etroit.Cliquer(300, 300);
    etroit.Vue()._EditPaste_Action();
    ASSERT_EQ(etroit.Doc().Elements().Count(), 1);
    auto e = etroit.Doc().Elements().ElementNumero(1);
    EXPECT_DOUBLE_EQ(e->Gauche(), 0);
    EXPECT_NEAR(e->Largeur(), 800, 1e-9);
    EXPECT_NEAR(e->Hauteur(), 40 * 800.0 / 900, 1e-9);
    EXPECT_NEAR(e->Haut(), 300 - 40 / 2, 1e-9);   // where its unscaled frame, centred on the click, begins
    ASSERT_EQ(etroit.Canvas()->Selection().Count(), 1);
    EXPECT_EQ(etroit.Canvas()->Selection().ElementNumero(1), e);
    EXPECT_TRUE(etroit.Vue().documentModifie());
    EXPECT_TRUE(etroit.refus.empty());
    // The copy on the clipboard is untouched: it pastes again the same way.
    EXPECT_DOUBLE_EQ(grand->Largeur(), 900);

    // Two elements, 900 pixels apart from end to end: refused, with the caution.
    large.Doc().SupprimerElementsDansLaPage(large.Canvas()->Selection(), 1);
    large.Canvas()->ViderLaSelection();
    Poser(large.Doc(), 50, 50, 100, 40);
    Poser(large.Doc(), 850, 50, 100, 40);
    large.Tirer(40, 40, 960, 100);
    ASSERT_EQ(large.Canvas()->Selection().Count(), 2);
    large.Vue()._EditCopy_Action();
    VueEnTest vide(std::make_shared<CDocument2D>(800, 800));
    vide.Vue()._EditPaste_Action();
    EXPECT_EQ(vide.Doc().Elements().Count(), 0);
    EXPECT_EQ(vide.Canvas()->Selection().Count(), 0);
    EXPECT_FALSE(vide.Vue().documentModifie());
    EXPECT_EQ(vide.refus, std::vector<std::string>{ModuleEchangeDoc2D::kMessageGroupeTropGrand});

    // 500 wide at x = 400: it fits the narrower page, so it is moved into it.
    large.Doc().SupprimerElementsDansLaPage(large.Canvas()->Selection(), 1);
    large.Canvas()->ViderLaSelection();
    Poser(large.Doc(), 400, 50, 500, 40);
    large.Cliquer(600, 70);
    large.Vue()._EditCopy_Action();
    vide.Vue()._EditPaste_Action();
    ASSERT_EQ(vide.Doc().Elements().Count(), 1);
    e = vide.Doc().Elements().ElementNumero(1);
    EXPECT_DOUBLE_EQ(e->Gauche(), 300);
    EXPECT_DOUBLE_EQ(e->Gauche() + e->Largeur(), 800);
    EXPECT_DOUBLE_EQ(e->Haut(), 50);
    EXPECT_EQ(vide.refus.size(), 1u);
}

// A text element larger than the page cannot be scaled: pasted alone it is refused with
// a word, and so is a component's text too long to be laid out within the page.
TEST_F(ConteneurDoc2DCollageTest, ATextLargerThanThePageIsRefusedWithAWord) {
    VueEnTest large(std::make_shared<CDocument2D>(1000, 800), ConteneurDoc2D::kRapport, 1100, 900);
    auto texte = Texte("wide", 0, 0, 900, 30);
    ASSERT_TRUE(large.Doc().AjouterElementTexte(texte, 1));
    large.Cliquer(450, 15);
    ASSERT_EQ(large.Canvas()->Selection().Count(), 1);
    large.Vue()._EditCopy_Action();
    VueEnTest etroit(std::make_shared<CDocument2D>(800, 800));
    etroit.Vue()._EditPaste_Action();
    EXPECT_EQ(etroit.Doc().Elements().Count(), 0);
    EXPECT_FALSE(etroit.Vue().documentModifie());
    EXPECT_EQ(etroit.refus, std::vector<std::string>{ModuleEchangeDoc2D::kMessageElementTropGrand});

    std::string long_;
    for (int k = 0; k < 400; ++k) long_ += "R" + std::to_string(k) + " = 1 k\r";
    CPressePapierZandrup::Application()->StockerProprietesComposant(long_);
    etroit.refus.clear();
    etroit.Vue()._EditPaste_Action();
    EXPECT_EQ(etroit.Doc().Elements().Count(), 0);
    EXPECT_EQ(etroit.refus, std::vector<std::string>{ModuleEchangeDoc2D::kMessageElementTropGrand});
}

// Dropped, a text element larger than the page is refused with a word, once for a drop
// of several; the elements of that drop that fit are added, a picture larger than the
// page is scaled into it.
TEST_F(ConteneurDoc2DCollageTest, ADroppedTextLargerThanThePageIsRefusedWithAWord) {
    VueEnTest t(std::make_shared<CDocument2D>(800, 800));
    QMimeData un;
    un.setData(ModuleEchangeDoc2D::kTypeElement,
               QByteArray::fromStdString(ModuleEchangeDoc2D::gTexteElement(*Texte("wide", 0, 0, 900, 30))));
    t.Canvas()->Event_DropObject(un, 100, 100);
    EXPECT_EQ(t.Doc().Elements().Count(), 0);
    EXPECT_FALSE(t.Vue().documentModifie());
    EXPECT_EQ(t.refus, std::vector<std::string>{ModuleEchangeDoc2D::kMessageElementTropGrand});

    t.refus.clear();
    QMimeData plusieurs;
    plusieurs.setData(ModuleEchangeDoc2D::kTypeElementsPlaces,
                      QByteArray::fromStdString(ModuleEchangeDoc2D::gTexteElementsPlaces(
                          {{Texte("wide", 0, 0, 900, 30), 0, 0},
                           {Texte("wider", 0, 0, 950, 30), 0, 40},
                           {Element(0, 0, 1200, 60), 0, 80},
                           {Texte("small", 0, 0, 100, 30), 0, 160}})));
    t.Canvas()->Event_DropObject(plusieurs, 100, 100);
    EXPECT_EQ(t.Doc().Elements().Count(), 2);
    EXPECT_EQ(t.refus, std::vector<std::string>{ModuleEchangeDoc2D::kMessageElementTropGrand});
    for (int k = 1; k <= t.Doc().Elements().Count(); ++k)
        EXPECT_LE(t.Doc().Elements().ElementNumero(k)->Largeur(), 800);
}

TEST_F(ConteneurDoc2DCollageTest, APastedTitleJoinsTheOutlineAndBackspaceTakesItOut) {
    VueEnTest t;
    CEditeurTexte2D editeur;
    auto titre = editeur.CreerElementTexte("Method", 300, 100, nullptr);
    titre->DeplacerDe(60, 60);
    ASSERT_TRUE(t.Doc().AjouterElementTexte(titre, 1));
    t.Doc().AjouterTitre(titre, 1);
    t.Vue().ReconstruirePlan();
    t.Cliquer(70, 70);
    t.Vue()._EditCopy_Action();
    VueEnTest autre;
    autre.Vue()._EditPaste_Action();
    auto* liste = autre.Vue().ListBoxPlan();
    ASSERT_EQ(liste->count(), 1);
    EXPECT_EQ(liste->item(0)->text(), "Method");
    EXPECT_EQ(autre.Doc().GetPlan().TitresDeLaPage(1).size(), 1u);
    autre.Canvas()->setFocus();
    QTest::keyClick(autre.Canvas(), Qt::Key_Backspace);
    EXPECT_EQ(liste->count(), 0);
    EXPECT_EQ(autre.Doc().Elements().Count(), 0);
}

TEST_F(ConteneurDoc2DCollageTest, PasteImageCentresTheBitmapOnTheLastClick) {
    VueEnTest t;
    QImage image(100, 50, QImage::Format_RGB32);
    image.fill(QColor(0x20, 0x80, 0x40));
    QApplication::clipboard()->setImage(image);
    const auto items = t.Vue().Event_EnableMenuItems();
    EXPECT_NE(std::find(items.begin(), items.end(), "EditPasteImage"), items.end());
    t.Cliquer(300, 200);
    EXPECT_TRUE(t.Vue()._EditPasteImage_Action());
    ASSERT_EQ(t.Doc().Elements().Count(), 1);
    auto e = t.Doc().Elements().ElementNumero(1);
    EXPECT_DOUBLE_EQ(e->Gauche(), 244);
    EXPECT_DOUBLE_EQ(e->Haut(), 169);
    EXPECT_DOUBLE_EQ(e->Largeur(), 112);
    EXPECT_DOUBLE_EQ(e->Hauteur(), 62);
    // Wider than the page: scaled down into it.
    QImage large(1200, 100, QImage::Format_RGB32);
    large.fill(Qt::red);
    QApplication::clipboard()->setImage(large);
    t.Vue()._EditPasteImage_Action();
    ASSERT_EQ(t.Doc().Elements().Count(), 2);
    auto g = t.Doc().Elements().ElementNumero(2);
    EXPECT_NEAR(g->Largeur(), 600, 1e-9);
    EXPECT_GE(g->Gauche(), 0);
    QApplication::clipboard()->clear();
}

TEST_F(ConteneurDoc2DCollageTest, AComponentTextPastedNearTheCornerEndsAtThePageEdges) {
    VueEnTest t(nullptr, ConteneurDoc2D::kRapport, 700, 900);
    CPressePapierZandrup::Application()->StockerProprietesComposant("R1 = 1 k");
    t.Cliquer(599, 799);
    t.Vue()._EditPaste_Action();
    ASSERT_EQ(t.Doc().Elements().Count(), 1);
    auto e = t.Doc().Elements().ElementNumero(1);
    EXPECT_DOUBLE_EQ(e->Gauche() + e->Largeur(), 600);
    EXPECT_DOUBLE_EQ(e->Haut() + e->Hauteur(), 800);
    EXPECT_EQ(std::dynamic_pointer_cast<CElementTexte2D>(e)->GetTexte(), "R1 = 1 k");
}

TEST_F(ConteneurDoc2DCollageTest, NewTextElementsNeedRoomToTheRightAndBelow) {
    VueEnTest t;
    struct Cas {
        int32_t x, y;
        int largeur;   // 0: none
    };
    for (const Cas& cas : {Cas{100, 100, 250}, Cas{400, 100, 200}, Cas{580, 100, 0}, Cas{100, 790, 0}}) {
        auto e = t.Vue().NouvelElementTexte(cas.x, cas.y);
        if (cas.largeur == 0) {
            EXPECT_EQ(e, nullptr) << cas.x << "," << cas.y;
            continue;
        }
        ASSERT_TRUE(e);
        EXPECT_DOUBLE_EQ(e->Largeur(), cas.largeur);
    }
}

TEST_F(ConteneurDoc2DCollageTest, DamagedClipboardTextsPasteNothing) {
    VueEnTest t;
    auto presse = CPressePapierZandrup::Application();
    for (const std::string& texte : {std::string("garbage"), std::string(12, '\0'), std::string("\0\0\0\x11", 4)}) {
        presse->StockerDonneesGroupeElementsDoc2D(texte);
        t.Vue()._EditPaste_Action();
        EXPECT_EQ(t.Doc().Elements().Count(), 0);
    }
    EXPECT_FALSE(t.Vue().documentModifie());
}

} // namespace
