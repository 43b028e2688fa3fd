// Drag and drop of document elements through the canvas: an Option-press drags
// copies of the selection in one payload of our own (offsets kept), drops of that
// payload, of single element records, pictures and texts land where they are
// released, and damaged or foreign data is refused whole with a message.
#include <QDrag>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QScrollBar>
#include <QUrl>
#include <gtest/gtest.h>

#include <cstdlib>

#include "CanvasDoc2DTestSupport.h"
#include "common/GlisserDehors.h"
#include "core/CObjectStream.h"
#include "documents/CEditeurTexte2D.h"
#include "documents/ModuleEchangeDoc2D.h"
#include "geometry/CPoint.h"

using namespace doctest2d;
using canvastest::VueEnTest;
namespace X = ModuleEchangeDoc2D;

namespace {

class CCanvasDoc2DGlisserTest : public ::testing::Test {
protected:
    void SetUp() override { Installer(); }
    testsupport::GardeMetriqueTexte metrique;
};

CElement2DPtr Poser(CDocument2D& d, double x, double y, double l, double h) {
    auto e = Element(0, 0, l, h);
    CPoint p(x, y);
    EXPECT_TRUE(d.AjouterElement(e, p, 1));
    return e;
}

// Drops the data at a canvas point through the real drag-enter and drop events;
// true when the canvas accepted the drop.
bool Deposer(CCanvasDoc2D* canvas, const QMimeData& donnees, QPoint p) {
    QDragEnterEvent entree(p, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &entree);
    if (!entree.isAccepted()) return false;
    QDropEvent depot(QPointF(p), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &depot);
    return depot.isAccepted();
}

// The data of the drag that an Option-press at the page point starts.
std::unique_ptr<QMimeData> Tirer(VueEnTest& t, double x, double y) {
    std::unique_ptr<QMimeData> copie;
    t.Canvas()->executerDrag = [&](QDrag& d) {
        copie = std::make_unique<QMimeData>();
        for (const QString& f : d.mimeData()->formats()) copie->setData(f, d.mimeData()->data(f));
        if (d.mimeData()->hasImage()) copie->setImageData(d.mimeData()->imageData());
        if (d.mimeData()->hasText()) copie->setText(d.mimeData()->text());
    };
    t.Cliquer(x, y, Qt::AltModifier);
    return copie;
}

TEST_F(CCanvasDoc2DGlisserTest, ThreeDraggedElementsKeepTheirLayoutWhereTheyAreDropped) {
    VueEnTest source;
    Poser(source.Doc(), 100, 100, 40, 30);
    Poser(source.Doc(), 200, 120, 50, 20);
    auto texte = std::make_shared<CEditeurTexte2D>()->CreerElementTexte("Hi", 200, 100, nullptr);
    texte->DeplacerDe(150, 200);
    ASSERT_TRUE(source.Doc().AjouterElementTexte(texte, 1));
    source.Tirer(90, 90, 260, 240);
    ASSERT_EQ(source.Canvas()->Selection().Count(), 3);
    auto donnees = Tirer(source, 110, 110);
    ASSERT_TRUE(donnees);
    EXPECT_TRUE(donnees->hasFormat(X::kTypeElementsPlaces));
    EXPECT_TRUE(donnees->hasFormat(X::kTypeElement));
    EXPECT_EQ(donnees->text(), "Hi");
    // The source is unchanged and keeps its selection.
    EXPECT_EQ(source.Doc().Elements().Count(), 3);
    EXPECT_EQ(source.Canvas()->Selection().Count(), 3);
    EXPECT_FALSE(source.Vue().documentModifie());

    VueEnTest cible;
    cible.Vue().ScrollBarDocV()->setValue(40);   // drops land in page coordinates
    ASSERT_TRUE(Deposer(cible.Canvas(), *donnees, cible.Ecran(310, 330)));
    ASSERT_EQ(cible.Doc().Elements().Count(), 3);
    std::vector<std::array<double, 2>> coins;
    for (int k = 1; k <= 3; ++k) {
        auto e = cible.Doc().Elements().ElementNumero(k);
        coins.push_back({e->Gauche(), e->Haut()});
        EXPECT_FALSE(e->EstSelectionne());
    }
    std::sort(coins.begin(), coins.end());
    // The pointer was 10, 10 inside the first element: each copy keeps its offset.
    EXPECT_EQ(coins, (std::vector<std::array<double, 2>>{{300, 320}, {350, 420}, {400, 340}}));
    EXPECT_TRUE(cible.Vue().documentModifie());
    EXPECT_TRUE(cible.refus.empty());
}

TEST_F(CCanvasDoc2DGlisserTest, BitmapsTextsAndElementRecordsLandAtTheDropPoint) {
    VueEnTest t;
    QMimeData image;
    QImage bitmap(40, 20, QImage::Format_RGB32);
    bitmap.fill(Qt::blue);
    image.setImageData(bitmap);
    ASSERT_TRUE(Deposer(t.Canvas(), image, t.Ecran(50, 60)));
    ASSERT_EQ(t.Doc().Elements().Count(), 1);
    EXPECT_DOUBLE_EQ(t.Doc().Elements().ElementNumero(1)->Gauche(), 50);
    EXPECT_DOUBLE_EQ(t.Doc().Elements().ElementNumero(1)->Haut(), 60);

    QMimeData texte;
    texte.setText("Centred");
    ASSERT_TRUE(Deposer(t.Canvas(), texte, t.Ecran(300, 200)));
    ASSERT_EQ(t.Doc().Elements().Count(), 2);
    auto e = t.Doc().Elements().ElementNumero(2);
    EXPECT_DOUBLE_EQ(e->Gauche() + e->Largeur() / 2, 300);
    EXPECT_DOUBLE_EQ(e->Haut() + e->Hauteur() / 2, 200);

    // Element data and a picture together: the element is taken, not the bitmap.
    QMimeData les2;
    les2.setData(X::kTypeElement, QByteArray::fromStdString(X::gTexteElement(*Element(0, 0, 70, 30))));
    les2.setImageData(bitmap);
    ASSERT_TRUE(Deposer(t.Canvas(), les2, t.Ecran(400, 500)));
    ASSERT_EQ(t.Doc().Elements().Count(), 3);
    auto f = t.Doc().Elements().ElementNumero(3);
    EXPECT_DOUBLE_EQ(f->Largeur(), 70);
    EXPECT_DOUBLE_EQ(f->Gauche(), 400);
    EXPECT_TRUE(t.refus.empty());
}

TEST_F(CCanvasDoc2DGlisserTest, DamagedPayloadsAreRefusedWholeWithAMessage) {
    auto e1 = Element(0, 0, 40, 30);
    auto e2 = Element(0, 0, 20, 20);
    const std::string bon = X::gTexteElementsPlaces({{e1, 0, 0}, {e2, 50, 10}});
    ASSERT_FALSE(bon.empty());
    const std::string element = X::gTexteElement(*e1);
    std::string mauvaiseClasse;
    {
        CObjectStream s;
        CCadre c(0, 0, 10, 10);
        s.WriteObject(&c);
        s.Close();
        mauvaiseClasse = s.GetStreamText();
    }
    auto remplacer = [](std::string t, const std::string& de, const std::string& par) {
        const auto i = t.find(de);
        if (i != std::string::npos) t.replace(i, de.size(), par);
        return t;
    };
    struct Cas {
        const char* nom;
        const char* type;
        std::string octets;
    };
    std::vector<Cas> cas = {
        {"truncated payload", X::kTypeElementsPlaces, bon.substr(0, bon.size() / 2)},
        {"trailing bytes", X::kTypeElementsPlaces, bon + "x"},
        {"garbage", X::kTypeElementsPlaces, "not a payload at all"},
        {"empty", X::kTypeElementsPlaces, ""},
        {"other header", X::kTypeElementsPlaces, remplacer(bon, "Zandrup document", "Zandrup documenX")},
        {"truncated element", X::kTypeElement, element.substr(0, element.size() - 3)},
        {"frame record as element", X::kTypeElement, mauvaiseClasse},
        {"element then more", X::kTypeElement, element + element},
    };
    // A huge count and a NaN offset, written by hand.
    {
        CObjectStream s;
        s.WriteText(X::kEnTeteElementsPlaces);
        s.WriteLong(X::kVersionElementsPlaces);
        s.WriteLong(2000000000);
        s.Close();
        cas.push_back({"huge count", X::kTypeElementsPlaces, s.GetStreamText()});
    }
    {
        CObjectStream s;
        s.WriteText(X::kEnTeteElementsPlaces);
        s.WriteLong(X::kVersionElementsPlaces);
        s.WriteLong(1);
        s.WriteDouble(std::nan(""));
        s.WriteDouble(0);
        s.WriteObject(e1.get());
        s.Close();
        cas.push_back({"NaN offset", X::kTypeElementsPlaces, s.GetStreamText()});
    }
    for (const Cas& c : cas) {
        VueEnTest t;
        QMimeData d;
        d.setData(c.type, QByteArray::fromStdString(c.octets));
        Deposer(t.Canvas(), d, t.Ecran(100, 100));
        EXPECT_EQ(t.Doc().Elements().Count(), 0) << c.nom;
        EXPECT_FALSE(t.Vue().documentModifie()) << c.nom;
        ASSERT_EQ(t.refus.size(), 1u) << c.nom;
        EXPECT_EQ(t.refus[0], X::kMessageDonneesRefusees);
    }
    // The sound payload is taken.
    VueEnTest t;
    QMimeData d;
    d.setData(X::kTypeElementsPlaces, QByteArray::fromStdString(bon));
    ASSERT_TRUE(Deposer(t.Canvas(), d, t.Ecran(100, 100)));
    EXPECT_EQ(t.Doc().Elements().Count(), 2);
}

TEST_F(CCanvasDoc2DGlisserTest, ReadOnlyViewsFilesAndDropsDuringAnEditAddNothing) {
    QMimeData texte;
    texte.setText("Nothing");
    VueEnTest aide(nullptr, ConteneurDoc2D::kAide);
    EXPECT_FALSE(Deposer(aide.Canvas(), texte, aide.Ecran(100, 100)));
    EXPECT_EQ(aide.Doc().Elements().Count(), 0);
    VueEnTest pane(nullptr, ConteneurDoc2D::kPane);
    EXPECT_FALSE(Deposer(pane.Canvas(), texte, pane.Ecran(100, 100)));

    VueEnTest t;
    QMimeData fichier;
    fichier.setUrls({QUrl::fromLocalFile("/tmp/x.png")});
    EXPECT_FALSE(Deposer(t.Canvas(), fichier, t.Ecran(100, 100)));
    // A text dropped while a text is edited gives no element.
    t.Vue().SetOutilTexte();
    t.Cliquer(100, 100);
    QTest::keyClicks(t.Canvas(), "Typing");
    ASSERT_TRUE(t.Canvas()->EditionEnCours());
    Deposer(t.Canvas(), texte, t.Ecran(300, 300));
    EXPECT_EQ(t.Doc().Elements().Count(), 1);
}

TEST_F(CCanvasDoc2DGlisserTest, AnOptionPressWithTheTextToolOrOnAnUnselectedElementDragsNothing) {
    VueEnTest t;
    Poser(t.Doc(), 100, 100, 40, 30);
    EXPECT_FALSE(Tirer(t, 110, 110));   // not selected: it is selected instead
    EXPECT_EQ(t.Canvas()->Selection().Count(), 1);
    EXPECT_TRUE(Tirer(t, 110, 110));
    t.Vue().SetOutilTexte();
    EXPECT_FALSE(Tirer(t, 110, 110));
}

// Ctrl held at the press drags the selection out, as Alt does; a plain press and move
// on the selected element moves it and drags nothing.
TEST_F(CCanvasDoc2DGlisserTest, CtrlOrAltPressAndMoveOnTheSelectionDragsItOut) {
    VueEnTest t;
    auto e = Poser(t.Doc(), 100, 100, 40, 30);
    t.Cliquer(110, 110);
    ASSERT_EQ(t.Canvas()->Selection().Count(), 1);
    int drags = 0;
    t.Canvas()->executerDrag = [&](QDrag& d) {
        EXPECT_TRUE(d.mimeData()->hasFormat(X::kTypeElementsPlaces));
        ++drags;
    };
    testsupport::VerifierCopieParModificateurs([&](Qt::KeyboardModifiers m) {
        const int avant = drags;
        t.Tirer(110, 110, 140, 130, m);
        return drags - avant;
    });
    (void)e;
}

} // namespace
