// Typing on the canvas through its real key events: the text tool makes and opens
// elements, typing fills them and marks the report modified, an emptied element
// disappears, a text that outgrows its frame grows it downward (or sideways near the
// page's bottom) or is undone, and the keys and Edit commands go to the edited text.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <random>
#include <gtest/gtest.h>

#include "common/ImagesEssai.h"
#include "CanvasDoc2DTestSupport.h"
#include "circuit/CPressePapierZandrup.h"
#include "documents/CCurseurTexte.h"
#include "documents/CEditeurTexte2D.h"
#include "documents/qt/CBoutonOutil.h"
#include "geometry/CPoint.h"
#include "platform/Clipboard.h"
#include "platform/Beep.h"
#include "platform/OvalShape.h"

using namespace doctest2d;
using canvastest::VueEnTest;

namespace {

class CCanvasDoc2DTexteTest : public ::testing::Test {
protected:
    void SetUp() override { Installer(); }
    testsupport::GardeMetriqueTexte metrique;
};

// A text element made by the editor (frame fitted to its lines) at (x, y) on page 1.
CElementTexte2DPtr Ajouter(VueEnTest& t, const std::string& texte, double x, double y, double largeur = 300) {
    CEditeurTexte2D editeur;
    auto e = editeur.CreerElementTexte(texte, largeur, 400, nullptr);
    EXPECT_TRUE(e);
    e->DeplacerDe(x, y);
    EXPECT_TRUE(t.Doc().AjouterElementTexte(e, 1));
    return e;
}

TEST_F(CCanvasDoc2DTexteTest, TheTextToolMakesAnElementThatTypingFills) {
    VueEnTest t;
    t.Vue().SetOutilTexte();
    EXPECT_EQ(t.Canvas()->outilDocCourant(), CCanvasDoc2D::kTexte);
    t.Cliquer(100, 100);
    ASSERT_TRUE(t.Canvas()->EditionEnCours());
    auto e = t.Canvas()->EditeurTexte().ElementEdite();
    ASSERT_TRUE(e);
    EXPECT_EQ(t.Doc().Elements().Count(), 1);
    EXPECT_TRUE(t.Vue().documentModifie());
    QTest::keyClicks(t.Canvas(), "Hello");
    EXPECT_EQ(e->GetTexte(), "Hello");
    EXPECT_EQ(t.Canvas()->TexteEdite(), "Hello");
    // Leaving the text tool ends the edit: the frame fits its one line.
    t.Canvas()->SetOutilDocCourant(CCanvasDoc2D::kSelection);
    EXPECT_FALSE(t.Canvas()->EditionEnCours());
    EXPECT_DOUBLE_EQ(e->Largeur(), testsupport::LargeurTexteTest("Hello", platform::FontSpec{"Arial", 12}) + 12);
    EXPECT_EQ(t.Doc().Elements().Count(), 1);
}

TEST_F(CCanvasDoc2DTexteTest, AnElementLeftEmptyIsRemoved) {
    VueEnTest t;
    t.Vue().SetOutilTexte();
    t.Cliquer(100, 100);
    t.Cliquer(300, 300);   // ends the first, empty, and opens a second
    EXPECT_EQ(t.Doc().Elements().Count(), 1);
    t.Canvas()->SetOutilDocCourant(CCanvasDoc2D::kSelection);
    EXPECT_EQ(t.Doc().Elements().Count(), 0);
    // Too near the right or the bottom edge: no element.
    t.Vue().SetOutilTexte();
    t.Cliquer(580, 100);
    t.Cliquer(100, 790);
    EXPECT_EQ(t.Doc().Elements().Count(), 0);
    EXPECT_FALSE(t.Canvas()->EditionEnCours());
}

TEST_F(CCanvasDoc2DTexteTest, TypingIntoAnExistingTextMarksTheReportModified) {
    VueEnTest t;
    auto e = Ajouter(t, "Notes", 100, 100);
    EXPECT_FALSE(t.Vue().documentModifie());
    t.ticksParPression = 0;
    t.Cliquer(110, 110);
    t.ticks += 5;
    t.Cliquer(110, 110);   // double press: opens it
    ASSERT_TRUE(t.Canvas()->EditionEnCours());
    EXPECT_FALSE(t.Vue().documentModifie());   // opening changes nothing
    // The arrows move the caret, not the element; Backspace deletes a character.
    QTest::keyClick(t.Canvas(), Qt::Key_Right);
    EXPECT_DOUBLE_EQ(e->Gauche(), 100);
    EXPECT_FALSE(t.Vue().documentModifie());
    EXPECT_TRUE(t.Canvas()->Event_KeyDown(std::string(1, '\b')));
    EXPECT_EQ(platform::Len(e->GetTexte()), 4);
    EXPECT_TRUE(t.Vue().documentModifie());
    EXPECT_EQ(t.Doc().Elements().Count(), 1);
}

TEST_F(CCanvasDoc2DTexteTest, ATextThatOutgrowsItsFrameGrowsItDownward) {
    VueEnTest t;
    auto e = Ajouter(t, "ab", 100, 100);
    e->AjustementCadre(100, e->Hauteur());
    t.Vue().SetOutilTexte();
    t.Cliquer(120, 110);
    ASSERT_TRUE(t.Canvas()->EditionEnCours());
    auto& editeur = t.Canvas()->EditeurTexte();
    // Typing on until the text takes a second line, then a third.
    for (int lignes = 2; lignes <= 3; ++lignes) {
        while (editeur.GetNombreDeLignes() < lignes) QTest::keyClicks(t.Canvas(), "word ");
        EXPECT_DOUBLE_EQ(e->Hauteur(), editeur.GetHauteurTexte() + 5) << lignes;
        EXPECT_DOUBLE_EQ(e->Largeur(), 100);
        EXPECT_TRUE(editeur.TexteVisibleEnEntier());
    }
    EXPECT_EQ(t.Canvas()->TexteEdite(), e->GetTexte());
}

TEST_F(CCanvasDoc2DTexteTest, NearThePageBottomATextGrowsSidewaysOrIsUndone) {
    struct Cas {
        double gauche;
        bool elargi;
    };
    // At the right edge there is no room to widen: the typed character is undone.
    for (const Cas& cas : {Cas{100, true}, Cas{500, false}}) {
        VueEnTest t;
        auto e = Ajouter(t, "ab", cas.gauche, 770);
        e->AjustementCadre(100, e->Hauteur());
        t.Vue().SetOutilTexte();
        t.Cliquer(cas.gauche + 20, 780);
        ASSERT_TRUE(t.Canvas()->EditionEnCours());
        auto& editeur = t.Canvas()->EditeurTexte();
        std::string avant;
        for (int n = 0; n < 40 && e->Largeur() == 100; ++n) {
            avant = e->GetTexte();
            QTest::keyClicks(t.Canvas(), "w");
            if (!cas.elargi && e->GetTexte() == avant) break;
        }
        EXPECT_EQ(editeur.GetNombreDeLignes(), 1);
        if (cas.elargi) {
            EXPECT_GT(e->Largeur(), 100 + 9);
            EXPECT_LE(e->Gauche() + e->Largeur(), 600);
        } else {
            EXPECT_DOUBLE_EQ(e->Largeur(), 100);
            EXPECT_EQ(e->GetTexte(), avant);   // the overflowing character was undone
        }
        EXPECT_TRUE(editeur.TexteVisibleEnEntier());
    }
}

TEST_F(CCanvasDoc2DTexteTest, EditCommandsGoToTheEditedText) {
    VueEnTest t;
    auto presse = CPressePapierZandrup::Application();
    presse->Effacer();
    auto e = Ajouter(t, "Copy me", 100, 100);
    EXPECT_TRUE(t.Canvas()->Event_EnableMenuItems().empty());
    EXPECT_FALSE(t.Canvas()->_EditSelectAll_Action());
    t.Vue().SetOutilTexte();
    t.Cliquer(110, 110);
    ASSERT_TRUE(t.Canvas()->EditionEnCours());
    EXPECT_EQ(t.Canvas()->Event_EnableMenuItems(),
              (std::vector<std::string>{"EditCut", "EditCopy", "EditPaste", "EditSelectAll"}));
    EXPECT_EQ(t.Vue().Event_EnableMenuItems().front(), "EditCut");
    std::string systeme;
    auto anciens = platform::SetClipboardHooks({[&] { return systeme; }, [&](const std::string& s) { systeme = s; }});
    EXPECT_TRUE(t.Canvas()->_EditSelectAll_Action());
    EXPECT_TRUE(t.Canvas()->_EditCopy_Action());
    EXPECT_EQ(systeme, "Copy me");
    EXPECT_FALSE(presse->DonneesDisponibles(3));
    systeme = "Pasted";
    EXPECT_TRUE(t.Canvas()->_EditPaste_Action());
    EXPECT_EQ(e->GetTexte(), "Pasted");
    EXPECT_TRUE(t.Vue().documentModifie());
    platform::SetClipboardHooks(std::move(anciens));
}

TEST_F(CCanvasDoc2DTexteTest, SelectAllThenTypingShowsTheCaretAgainEvenInAnEmptyText) {
    // An empty new text and a text with words: Select All hides the caret; the next
    // key replaces the selection and the caret blinks again, at the new text's end.
    for (const char* depart : {"", "Words"}) {
        SCOPED_TRACE(depart);
        VueEnTest t;
        t.Vue().SetOutilTexte();
        if (*depart != 0) Ajouter(t, depart, 100, 100);
        t.Cliquer(110, 110);
        ASSERT_TRUE(t.Canvas()->EditionEnCours());
        CCurseurTexte& caret = t.Vue().CurseurTexte();
        EXPECT_TRUE(caret.EstClignotant());
        EXPECT_TRUE(t.Canvas()->_EditSelectAll_Action());
        EXPECT_FALSE(caret.EstClignotant());
        QTest::keyClicks(t.Canvas(), "x");
        EXPECT_EQ(t.Canvas()->TexteEdite(), "x");
        EXPECT_TRUE(caret.EstClignotant());
        EXPECT_EQ(caret.positionDansTexte, 1);
        // And again on the one-letter text, with Backspace.
        EXPECT_TRUE(t.Canvas()->_EditSelectAll_Action());
        QTest::keyClick(t.Canvas(), Qt::Key_Backspace);
        EXPECT_EQ(t.Canvas()->TexteEdite(), "");
        EXPECT_TRUE(caret.EstClignotant());
    }
}

TEST_F(CCanvasDoc2DTexteTest, AnotherPageOrTheLossOfFocusEndsTheEdit) {
    VueEnTest t;
    t.Doc().NouvellePage(2);
    t.Vue().SetOutilTexte();
    t.Cliquer(100, 100);
    QTest::keyClicks(t.Canvas(), "Kept");
    t.Vue().AfficherPage(2);
    EXPECT_FALSE(t.Canvas()->EditionEnCours());
    EXPECT_EQ(t.Doc().Elements().Count(), 1);
    t.Cliquer(100, 100);
    ASSERT_TRUE(t.Canvas()->EditionEnCours());
    t.Canvas()->Event_LostFocus();
    EXPECT_FALSE(t.Canvas()->EditionEnCours());
    EXPECT_EQ(t.Doc().Elements().Count(), 1);   // the empty one went
}

TEST_F(CCanvasDoc2DTexteTest, FormatChangesReachTheSelectedTextsAndTheTitleLevel) {
    VueEnTest t;
    auto texte = Ajouter(t, "Plain", 100, 100);
    auto titre = Ajouter(t, "Heading", 100, 200);
    t.Doc().AjouterTitre(titre, 2);
    auto image = Element(0, 0, 40, 40);
    CPoint p(300, 300);
    ASSERT_TRUE(t.Doc().AjouterElement(image, p, 1));
    CGroupeElements2D trois(nullptr);
    for (const auto& e : {CElement2DPtr(texte), CElement2DPtr(titre), image}) trois.Ajouter(e);
    t.Canvas()->NouvelleSelection(trois);
    const auto recordImage = Enregistrement(*image);
    t.Canvas()->ChangementFormatTexte("gras", true);
    EXPECT_TRUE(texte->GetFormatTexte()->gras);
    EXPECT_TRUE(titre->GetFormatTexte()->gras);
    EXPECT_EQ(Enregistrement(*image), recordImage);
    EXPECT_EQ(*t.Doc().GetFormatTitre(2, nullptr), *titre->GetFormatTexte());
    EXPECT_TRUE(t.Vue().documentModifie());
    // Frame colours and transparency reach every kind of element.
    t.Canvas()->ChangementFormatCadreElement(platform::Color(1, 2, 3), platform::Color(4, 5, 6));
    EXPECT_EQ(image->CouleurDuBord(), platform::Color(1, 2, 3));
    EXPECT_EQ(texte->CouleurDuFond(), platform::Color(4, 5, 6));
    t.Canvas()->TransparenceElements(false);
    EXPECT_FALSE(image->fondTransparent());
    // While a text is edited the text format changes nothing.
    t.Vue().SetOutilTexte();
    t.Cliquer(110, 110);
    ASSERT_TRUE(t.Canvas()->EditionEnCours());
    t.Canvas()->NouvelleSelection(trois);
    t.Canvas()->ChangementFormatTexte("italique", true);
    EXPECT_FALSE(texte->GetFormatTexte()->italique);
    // A read-only view changes nothing.
    auto d = std::make_shared<CDocument2D>(600, 800);
    auto lu = Texte("Read", 10, 10);
    ASSERT_TRUE(d->AjouterElementTexte(lu, 1));
    VueEnTest aide(d, ConteneurDoc2D::kPane);
    CGroupeElements2D un(nullptr);
    un.Ajouter(lu);
    aide.Canvas()->NouvelleSelection(un);
    aide.Canvas()->ChangementFormatTexte("gras", true);
    aide.Canvas()->ChangementFormatCadreElement(platform::Color(1, 2, 3), platform::Color(4, 5, 6));
    EXPECT_FALSE(lu->GetFormatTexte()->gras);
    EXPECT_NE(lu->CouleurDuBord(), platform::Color(1, 2, 3));
}

TEST_F(CCanvasDoc2DTexteTest, GrabOfAPageWhileATextIsTyped) {
    VueEnTest t(nullptr, ConteneurDoc2D::kRapport, 640, 420);
    CEditeurTexte2D editeur;
    auto titre = editeur.CreerElementTexte("Voltage divider", 400, 200, t.Doc().GetFormatTitre(1, nullptr).get());
    titre->DeplacerDe(40, 30);
    ASSERT_TRUE(t.Doc().AjouterElementTexte(titre, 1));
    t.Doc().AjouterTitre(titre, 1);
    auto groupe = std::make_shared<platform::Group2D>();
    auto ovale = std::make_shared<platform::OvalShape>();
    ovale->Width = 100;
    ovale->Height = 60;
    ovale->SetX(50);
    ovale->SetY(30);
    ovale->FillColor = platform::Color(0xC0, 0x40, 0x30);
    groupe->Append(ovale);
    CPoint p(300, 200);
    ASSERT_TRUE(t.Doc().AjouterElement(std::make_shared<CElement2D>(groupe, CCadre(0, 0, 100, 60)), p, 1));
    t.Vue().ReconstruirePlan();
    t.Vue().SetOutilTexte();
    t.Cliquer(40, 100);
    QTest::keyClicks(t.Canvas(), "The output is half the input.");
    auto e = t.Canvas()->EditeurTexte().ElementEdite();
    ASSERT_TRUE(e);
    QApplication::processEvents();
    const QImage g = t.Vue().grab().toImage();
    testsupport::GarderImage(g, "canvasdoc2d_edition.png");
    // The edited element shows its frame border; the picture is drawn in its colour.
    const QPoint o = t.Canvas()->geometry().topLeft();
    EXPECT_NE(QColor(g.pixel(o + QPoint(static_cast<int>(e->Gauche()), static_cast<int>(e->Haut() + 10)))),
              QColor(Qt::white));
    EXPECT_EQ(QColor(g.pixel(o + QPoint(350, 230))), QColor(0xC0, 0x40, 0x30));
}

} // namespace

// A text whose lines measure a fraction of a pixel more than their whole pixels (a W
// narrows the next character by 1.5): opening it again and closing it without a
// change keeps its lines, its frame and the report unmodified, whether the frame was
// fitted at the end of an edit (one line) or when the text was made (several lines).
TEST_F(CCanvasDoc2DTexteTest, OpeningATextAgainKeepsItsLinesAndFrame) {
    struct Cas {
        const char* texte;
        bool tape;   // typed with the text tool, else made by the editor 90 wide
    };
    for (const Cas& c : {Cas{"Wa", true}, Cas{"Wa Wa", true}, Cas{"aW Wa", true},
                         Cas{"Wa Wa Wa Wa Wa Wa Wa", false}, Cas{"Wo Wo\rWo Wo Wo", false}}) {
        VueEnTest t;
        CElementTexte2DPtr e;
        if (c.tape) {
            QTest::mouseClick(t.Vue().BoutonOutil(1), Qt::LeftButton);
            t.Cliquer(100, 100);
            ASSERT_TRUE(t.Canvas()->EditionEnCours()) << c.texte;
            e = t.Canvas()->EditeurTexte().ElementEdite();
            QTest::keyClicks(t.Canvas(), QString::fromUtf8(c.texte));
            QTest::mouseClick(t.Vue().BoutonOutil(0), Qt::LeftButton);
        } else {
            e = Ajouter(t, c.texte, 100, 100, 90);
            ASSERT_TRUE(e) << c.texte;
        }
        ASSERT_FALSE(t.Canvas()->EditionEnCours()) << c.texte;
        const double largeur = e->Largeur(), hauteur = e->Hauteur();
        t.Vue().SetDocumentModifie(false);
        QTest::mouseClick(t.Vue().BoutonOutil(1), Qt::LeftButton);
        t.Cliquer(e->Gauche() + 8, e->Haut() + 8);
        ASSERT_TRUE(t.Canvas()->EditionEnCours()) << c.texte;
        const int32_t lignes = t.Canvas()->EditeurTexte().GetNombreDeLignes();
        EXPECT_TRUE(t.Canvas()->EditeurTexte().TexteVisibleEnEntier()) << c.texte;
        QTest::mouseClick(t.Vue().BoutonOutil(0), Qt::LeftButton);
        EXPECT_EQ(e->GetTexte(), c.texte);
        EXPECT_EQ(hauteur, e->Hauteur()) << c.texte << " laid out again on " << lignes << " lines";
        EXPECT_EQ(largeur, e->Largeur()) << c.texte;
        EXPECT_FALSE(t.Vue().documentModifie()) << c.texte;
    }
}

namespace {

// Counts the beeps while it lives.
struct Bips {
    int n = 0;
    std::function<void()> avant;
    Bips() { avant = platform::SetBeepHook([this] { ++n; }); }
    ~Bips() { platform::SetBeepHook(avant); }
};

} // namespace

// A press with the text tool near the top or left edge makes a text that starts as near
// the press as its frame allows within the page, and takes the keys typed next; a press
// where no line fits (at the right or bottom edge) is refused with a beep, and so is
// every key typed after it. No key is lost silently.
TEST_F(CCanvasDoc2DTexteTest, APressNearAPageEdgeMakesATextOrBeeps) {
    VueEnTest t;
    t.Vue().SetOutilTexte();
    Bips bips;
    struct Cas {
        double x, y;
        int texte;  // 1: a text is made, 0: the press is refused, -1: either
    };
    std::vector<Cas> cas = {{100, 3, 1},  {100, 17, 1},  {2, 100, 1},   {1, 0, 1},   {300, 0, 1}, {100, 18, 1},
                            {590, 100, 0}, {100, 790, 0}, {600, 3, 0},  {3, 799, 0}, {560, 770, 1}};
    // Presses all over the page, most of them within a margin of an edge.
    std::mt19937 rng(5210);
    auto coordonnee = [&rng](int cote) {
        const int bord = static_cast<int>(rng() % 4);
        const int d = static_cast<int>(rng() % 30);
        return static_cast<double>(bord == 0 ? d : bord == 1 ? cote - d : static_cast<int>(rng() % (cote + 1)));
    };
    // (QTest reads the point (0, 0) of the widget as its centre.)
    for (int i = 0; i < 120; ++i) {
        const double x = coordonnee(600), y = coordonnee(800);
        cas.push_back({x, x == 0 && y == 0 ? 1 : y, -1});
    }
    for (size_t k = 0; k < cas.size(); ++k) {
        const Cas& c = cas[k];
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        const int avant = bips.n;
        t.Cliquer(c.x, c.y);
        QTest::keyClicks(t.Canvas(), "ab");
        if (c.texte >= 0) {
            EXPECT_EQ(t.Canvas()->EditionEnCours(), c.texte == 1);
        }
        if (t.Canvas()->EditionEnCours()) {
            auto e = t.Canvas()->EditeurTexte().ElementEdite();
            ASSERT_TRUE(e);
            // A key that finds no room left on the page is undone with a beep.
            const std::string texte = e->GetTexte();
            EXPECT_EQ(std::string("ab").substr(0, texte.size()), texte);
            EXPECT_EQ(bips.n - avant, 2 - static_cast<int>(texte.size()));
            if (c.texte == 1) {
                EXPECT_EQ(texte, "ab");
            }
            EXPECT_EQ(t.Doc().Elements().Count(), 1);
            // Its first line starts at the press, or as near it as the page allows.
            EXPECT_DOUBLE_EQ(e->Gauche(), std::max(0.0, c.x - 6));
            EXPECT_DOUBLE_EQ(e->Haut(), std::max(0.0, c.y - 18));
            EXPECT_GE(e->Gauche(), 0);
            EXPECT_GE(e->Haut(), 0);
            EXPECT_LE(e->Gauche() + e->Largeur(), 600);
            EXPECT_LE(e->Haut() + e->Hauteur(), 800);
            // Emptied, the text goes when the edit ends.
            for (size_t n = 0; n < texte.size(); ++n) QTest::keyClick(t.Canvas(), Qt::Key_Backspace);
            QTest::mouseClick(t.Vue().BoutonOutil(0), Qt::LeftButton);
            QTest::mouseClick(t.Vue().BoutonOutil(1), Qt::LeftButton);
            ASSERT_EQ(t.Canvas()->outilDocCourant(), CCanvasDoc2D::kTexte);
        } else {
            // The press and both keys beep; nothing is added.
            EXPECT_EQ(bips.n, avant + 3);
        }
        EXPECT_EQ(t.Doc().Elements().Count(), 0);
    }
}
