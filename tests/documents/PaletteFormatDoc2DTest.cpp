// The format palette with a report view, through the real widgets: the format
// button brings it up showing the page and the selection; its font, size,
// alignment, style and colour controls change the selected text's format; Title and
// the level buttons make the text an outline title; transparency and frame colours
// go to the selected picture; page colours to the page on display; showing a format
// sends nothing; the text tool and every new document close it.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "common/ImagesEssai.h"
#include "DocumentsTestSupport.h"
#include "documents/CDocument2D.h"
#include "documents/CEditeurTexte2D.h"
#include "documents/CFormatTexte.h"
#include "documents/CGroupeElements2D.h"
#include "documents/qt/CBoutonOutil.h"
#include "documents/qt/CCanvasDoc2D.h"
#include "documents/qt/CPopupMenuPolice.h"
#include "documents/qt/CPopupMenuTaillePolice.h"
#include "documents/qt/CSelecteurCouleur.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "documents/qt/PaletteFormatDoc2D.h"
#include "geometry/CPoint.h"
#include "platform/Fonts.h"
#include "platform/qt/QtFonts.h"
#include "platform/Group2D.h"
#include "platform/RectShape.h"

using namespace doctest2d;

namespace {

// A click on a check box's square.
void Cocher(QCheckBox* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2)); }

class PaletteFormatDoc2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        Installer();
        conteneur = std::make_unique<ConteneurDoc2D>(ConteneurDoc2D::kRapport, true, nullptr);
        conteneur->resize(760, 600);
        CEditeurTexte2D editeur;
        auto d = std::make_shared<CDocument2D>(580, 825);
        texte = editeur.CreerElementTexte("A text whose format the palette changes.", 400, 300, nullptr);
        EXPECT_TRUE(texte);
        texte->DeplacerDe(40, 60);
        EXPECT_TRUE(d->AjouterElementTexte(texte, 1));
        image = Element(0, 0, 80, 60);
        CPoint p(100, 300);
        EXPECT_TRUE(d->AjouterElement(image, p, 1));
        d->NouvellePage(2);
        EXPECT_TRUE(conteneur->NouveauDocument(d));
        conteneur->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        conteneur.reset();
        CSelecteurCouleur::SelectColorParDefaut();
    }
    void Cliquer(const CElement2D& e) {
        const QPoint a(static_cast<int>(e.Gauche() + 10) + conteneur->Canvas()->xImage,
                       static_cast<int>(e.Haut() + 8) + conteneur->Canvas()->yImage);
        QTest::mouseClick(conteneur->Canvas(), Qt::LeftButton, {}, a);
        QApplication::processEvents();
    }
    PaletteFormatDoc2D* Ouvrir() {
        QTest::mouseClick(conteneur->BoutonFormat(), Qt::LeftButton);
        QApplication::processEvents();
        return PaletteFormatDoc2D::PaletteOuverte();
    }

    std::unique_ptr<ConteneurDoc2D> conteneur;
    CElementTexte2DPtr texte;
    CElement2DPtr image;
};

TEST_F(PaletteFormatDoc2DTest, FormatButtonShowsPageAndEmptySelection) {
    auto* p = Ouvrir();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Conteneur(), conteneur.get());
    EXPECT_EQ(p->windowTitle(), "Formats");
    EXPECT_EQ(p->size(), QSize(348, 525));
    EXPECT_EQ(p->selecteurCouleurFondPage->Couleur(), platform::Color(255, 255, 255));
    EXPECT_TRUE(p->GroupBoxPage->isEnabled());
    EXPECT_FALSE(p->GroupBoxElement->isEnabled());
    EXPECT_TRUE(p->CheckBoxTransparence->isChecked());
    EXPECT_EQ(p->selecteurCouleurFondElement->Couleur(), platform::Color(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(p->selecteurCouleurBordElement->Couleur(), platform::Color(0xAA, 0xAA, 0xAA));
    EXPECT_FALSE(p->selecteurCouleurFondElement->isEnabled());
    EXPECT_FALSE(p->GroupBoxTexte->isEnabled());
    EXPECT_FALSE(p->CheckBoxTitre->isChecked());
    EXPECT_EQ(p->PopupMenuTaillePolice->currentText(), "12");
    EXPECT_FALSE(conteneur->documentModifie());
    testsupport::GarderImage(p->grab(), "palette_format_vide.png");
}

TEST_F(PaletteFormatDoc2DTest, ChangesTheFormatOfTheSelectedText) {
    auto* p = Ouvrir();
    ASSERT_NE(p, nullptr);
    Cliquer(*texte);
    ASSERT_EQ(conteneur->Canvas()->Selection().Count(), 1);
    // Showing the text's format sends nothing.
    EXPECT_TRUE(p->GroupBoxTexte->isEnabled());
    EXPECT_TRUE(p->GroupBoxElement->isEnabled());
    EXPECT_FALSE(conteneur->documentModifie());
    // The row of the family the text is drawn with.
    EXPECT_EQ(p->PopupMenuPolice->currentText().toStdString(),
              QFontInfo(platform::MakeQFont({texte->GetFormatTexte()->police, 12})).family().toStdString());

    const double largeur = texte->Largeur();
    p->PopupMenuTaillePolice->setCurrentIndex(p->PopupMenuTaillePolice->IndexTaillePolice(24));
    EXPECT_EQ(texte->GetFormatTexte()->taillePolice, 24);
    EXPECT_TRUE(conteneur->documentModifie());
    EXPECT_GT(texte->Hauteur(), 24);
    EXPECT_DOUBLE_EQ(texte->Largeur(), largeur);
    Cocher(p->CheckBoxGras);
    EXPECT_TRUE(texte->GetFormatTexte()->gras);
    Cocher(p->CheckBoxItalique);
    EXPECT_TRUE(texte->GetFormatTexte()->italique);
    p->PopupMenuAlignement->setCurrentIndex(2);
    EXPECT_EQ(texte->GetFormatTexte()->alignement, 3);
    CSelecteurCouleur::selectColor = [](platform::Color, QWidget*) { return platform::Color(0, 0, 200); };
    QTest::mouseClick(p->selecteurCouleurTexte, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(texte->GetFormatTexte()->couleurTexte, platform::Color(0, 0, 200));
    const auto polices = platform::FontNames();
    p->PopupMenuPolice->setCurrentIndex(static_cast<int>(polices.size()) - 1);
    EXPECT_EQ(texte->GetFormatTexte()->police, polices.back());

    // Another selection and back: the palette shows each element's own format,
    // without sending it back.
    Cliquer(*image);
    EXPECT_FALSE(p->GroupBoxTexte->isEnabled());
    EXPECT_FALSE(p->CheckBoxGras->isChecked());
    Cliquer(*texte);
    EXPECT_TRUE(p->CheckBoxGras->isChecked());
    EXPECT_EQ(p->PopupMenuTaillePolice->currentText(), "24");
    EXPECT_EQ(p->PopupMenuAlignement->currentIndex(), 2);
    EXPECT_EQ(texte->GetFormatTexte()->taillePolice, 24);
    testsupport::GarderImage(p->grab(), "palette_format_texte.png");
}

TEST_F(PaletteFormatDoc2DTest, TheFontBoxShowsTheFontTheTextIsDrawnWith) {
    auto* p = Ouvrir();
    ASSERT_NE(p, nullptr);
    // The default format's font is the application's, "Arial", which these machines
    // draw with a metric-compatible family of another name.
    ASSERT_EQ(texte->GetFormatTexte()->police, "Arial");
    const std::string listee = platform::FontNames().front();
    struct Cas {
        std::string police;
        std::string montree;   // empty: no row
    };
    const Cas cas[] = {
        {"Arial", QFontInfo(QFont("Arial")).family().toStdString()},
        {"arial", QFontInfo(QFont("Arial")).family().toStdString()},
        {"System", QFontInfo(QApplication::font()).family().toStdString()},
        {listee, listee},
        {"No Such Font 4711", ""},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.police);
        auto format = texte->GetFormatTexte();
        format->police = k.police;
        texte->ChangementFormat(*format, std::vector<CLigneTexte>{});
        conteneur->Canvas()->ViderLaSelection();
        Cliquer(*texte);
        ASSERT_EQ(conteneur->Canvas()->Selection().Count(), 1);
        EXPECT_EQ(p->PopupMenuPolice->currentText().toStdString(), k.montree);
        if (k.montree.empty()) {
            EXPECT_EQ(p->PopupMenuPolice->currentIndex(), -1);
        }
        // Showing it sends nothing back.
        EXPECT_EQ(texte->GetFormatTexte()->police, k.police);
        if (k.police == "Arial") testsupport::GarderImage(p->grab(), "palette_format_police.png");
    }
    EXPECT_FALSE(conteneur->documentModifie());
}

TEST_F(PaletteFormatDoc2DTest, TitleAndLevels) {
    auto* p = Ouvrir();
    Cliquer(*texte);
    EXPECT_FALSE(p->BevelButtonNiveauSuperieur->isEnabled());
    Cocher(p->CheckBoxTitre);
    EXPECT_TRUE(texte->EstUnTitre());
    EXPECT_EQ(texte->niveauTitre, 1);
    EXPECT_EQ(conteneur->Document().NumeroDePageDuTitre(texte->GetTexte()), 1);
    EXPECT_FALSE(p->BevelButtonNiveauInferieur->isEnabled());
    EXPECT_TRUE(p->BevelButtonNiveauSuperieur->isEnabled());
    QTest::mouseClick(p->BevelButtonNiveauSuperieur, Qt::LeftButton);
    QTest::mouseClick(p->BevelButtonNiveauSuperieur, Qt::LeftButton);
    EXPECT_EQ(texte->niveauTitre, 3);
    EXPECT_EQ(p->StaticTextValeurNiveauTitre->text(), "3");
    EXPECT_TRUE(p->BevelButtonNiveauInferieur->isEnabled());
    // The level's title format is the element's, placed at the level's indent.
    EXPECT_EQ(*texte->GetFormatTexte(), *conteneur->Document().GetFormatTitre(3, nullptr));
    EXPECT_DOUBLE_EQ(texte->Gauche(), 60);
    QTest::mouseClick(p->BevelButtonNiveauInferieur, Qt::LeftButton);
    EXPECT_EQ(texte->niveauTitre, 2);
    // Unchecked: no title any more, the label back to 1, both buttons off.
    Cocher(p->CheckBoxTitre);
    EXPECT_FALSE(texte->EstUnTitre());
    EXPECT_EQ(conteneur->Document().NumeroDePageDuTitre(texte->GetTexte()), 0);
    EXPECT_EQ(p->StaticTextValeurNiveauTitre->text(), "1");
    EXPECT_FALSE(p->BevelButtonNiveauInferieur->isEnabled());
    EXPECT_FALSE(p->BevelButtonNiveauSuperieur->isEnabled());
}

TEST_F(PaletteFormatDoc2DTest, PictureFrameAndPageColours) {
    auto* p = Ouvrir();
    Cliquer(*image);
    ASSERT_TRUE(image->EstSelectionne());
    EXPECT_TRUE(p->GroupBoxElement->isEnabled());
    EXPECT_FALSE(p->GroupBoxTexte->isEnabled());
    EXPECT_EQ(p->CheckBoxTransparence->isChecked(), image->fondTransparent());
    ASSERT_TRUE(p->CheckBoxTransparence->isChecked());
    Cocher(p->CheckBoxTransparence);
    EXPECT_FALSE(image->fondTransparent());
    EXPECT_TRUE(p->selecteurCouleurFondElement->isEnabled());
    EXPECT_TRUE(p->StaticTextCouleurBordElements->isEnabled());
    CSelecteurCouleur::selectColor = [](platform::Color, QWidget*) { return platform::Color(0, 150, 0); };
    QTest::mouseClick(p->selecteurCouleurBordElement, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(image->CouleurDuBord(), platform::Color(0, 150, 0));
    EXPECT_EQ(image->CouleurDuFond(), p->selecteurCouleurFondElement->Couleur());
    // The page on display only.
    CSelecteurCouleur::selectColor = [](platform::Color, QWidget*) { return platform::Color(250, 240, 200); };
    QTest::mouseClick(p->selecteurCouleurFondPage, Qt::LeftButton, {}, QPoint(5, 5));
    auto fond = [&](int n) {
        return std::dynamic_pointer_cast<platform::RectShape>(conteneur->Document().RepresentationVectoriellePage(n)->Item(0));
    };
    EXPECT_EQ(fond(1)->FillColor, platform::Color(250, 240, 200));
    EXPECT_EQ(fond(2)->FillColor, platform::Color(255, 255, 255));
    // Page 2 shown: the palette shows its colours.
    QTest::mouseClick(conteneur->BoutonPage(1), Qt::LeftButton);
    EXPECT_EQ(conteneur->NumeroPageCourante(), 2);
    EXPECT_EQ(p->selecteurCouleurFondPage->Couleur(), platform::Color(255, 255, 255));
    EXPECT_FALSE(p->GroupBoxElement->isEnabled());   // the selection went with the page
}

TEST_F(PaletteFormatDoc2DTest, TextToolAndNewDocumentsCloseIt) {
    ASSERT_NE(Ouvrir(), nullptr);
    // The text tool closes it and disables the format button.
    QTest::mouseClick(conteneur->BoutonOutil(1), Qt::LeftButton);
    EXPECT_EQ(conteneur->IndexBoutonOutilSelectionne(), 1);
    EXPECT_EQ(conteneur->Canvas()->outilDocCourant(), CCanvasDoc2D::kTexte);
    EXPECT_EQ(PaletteFormatDoc2D::PaletteOuverte(), nullptr);
    EXPECT_FALSE(conteneur->BoutonFormat()->isEnabled());
    EXPECT_TRUE(conteneur->BoutonOutil(1)->value());
    EXPECT_FALSE(conteneur->BoutonOutil(0)->value());
    // A click on the tool in use keeps it on.
    QTest::mouseClick(conteneur->BoutonOutil(1), Qt::LeftButton);
    EXPECT_TRUE(conteneur->BoutonOutil(1)->value());
    EXPECT_EQ(conteneur->Canvas()->outilDocCourant(), CCanvasDoc2D::kTexte);
    // Back to selection: the button comes back, the palette stays closed.
    QTest::mouseClick(conteneur->BoutonOutil(0), Qt::LeftButton);
    EXPECT_EQ(conteneur->Canvas()->outilDocCourant(), CCanvasDoc2D::kSelection);
    EXPECT_TRUE(conteneur->BoutonFormat()->isEnabled());
    EXPECT_EQ(PaletteFormatDoc2D::PaletteOuverte(), nullptr);
    // A new document closes it, whatever the view's mode.
    ASSERT_NE(Ouvrir(), nullptr);
    EXPECT_TRUE(conteneur->NouveauDocument(std::make_shared<CDocument2D>(580, 825)));
    EXPECT_EQ(PaletteFormatDoc2D::PaletteOuverte(), nullptr);
    ASSERT_NE(Ouvrir(), nullptr);
    ConteneurDoc2D pane(ConteneurDoc2D::kPane, false, nullptr);
    EXPECT_TRUE(pane.NouveauDocument(std::make_shared<CDocument2D>(300, 200)));
    EXPECT_EQ(PaletteFormatDoc2D::PaletteOuverte(), nullptr);
    // Closing the view closes it.
    ASSERT_NE(Ouvrir(), nullptr);
    conteneur.reset();
    EXPECT_EQ(PaletteFormatDoc2D::PaletteOuverte(), nullptr);
}

TEST_F(PaletteFormatDoc2DTest, ChangesReachOnlyAReport) {
    ConteneurDoc2D aide(ConteneurDoc2D::kAide, false, nullptr);
    aide.ChangementFormatPage(platform::Color(1, 2, 3), platform::Color(4, 5, 6));
    aide.ChangementFormatTexte("gras", true);
    aide.TransparenceElements(false);
    EXPECT_FALSE(aide.documentModifie());
    EXPECT_NE(std::dynamic_pointer_cast<platform::RectShape>(aide.Document().RepresentationVectoriellePage(1)->Item(0))->FillColor,
              platform::Color(1, 2, 3));
    // The help view never brings the palette up.
    aide.AttachementPaletteFormat();
    EXPECT_EQ(PaletteFormatDoc2D::PaletteOuverte(), nullptr);
}

} // namespace

namespace {

TEST_F(PaletteFormatDoc2DTest, FollowsTheActiveReportAndClosesForAHelpView) {
    auto* p = Ouvrir();
    ASSERT_NE(p, nullptr);
    auto activer = [](QWidget* w) {
        w->activateWindow();
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
    };
    // Another report view that becomes active takes the palette over.
    ConteneurDoc2D autre(ConteneurDoc2D::kRapport, true, nullptr);
    autre.resize(700, 500);
    autre.show();
    activer(&autre);
    ASSERT_TRUE(autre.isActiveWindow());
    ASSERT_EQ(PaletteFormatDoc2D::PaletteOuverte(), p);
    EXPECT_EQ(p->Conteneur(), &autre);
    // A help view that becomes active closes it.
    ConteneurDoc2D aide(ConteneurDoc2D::kAide, false, nullptr);
    aide.resize(700, 500);
    aide.show();
    activer(&aide);
    ASSERT_TRUE(aide.isActiveWindow());
    EXPECT_EQ(PaletteFormatDoc2D::PaletteOuverte(), nullptr);
}

} // namespace

namespace {

TEST_F(PaletteFormatDoc2DTest, ALevelShownStaysForTheNextTitle) {
    CEditeurTexte2D editeur;
    auto second = editeur.CreerElementTexte("Another text.", 300, 200, nullptr);
    ASSERT_TRUE(second);
    second->DeplacerDe(40, 500);
    ASSERT_TRUE(conteneur->Document().AjouterElementTexte(second, 1));
    auto* p = Ouvrir();
    Cliquer(*texte);
    Cocher(p->CheckBoxTitre);
    QTest::mouseClick(p->BevelButtonNiveauSuperieur, Qt::LeftButton);
    QTest::mouseClick(p->BevelButtonNiveauSuperieur, Qt::LeftButton);
    ASSERT_EQ(texte->niveauTitre, 3);
    // A text that is no title: "3" stays shown, both level buttons off.
    Cliquer(*second);
    EXPECT_FALSE(p->CheckBoxTitre->isChecked());
    EXPECT_EQ(p->StaticTextValeurNiveauTitre->text(), "3");
    EXPECT_FALSE(p->BevelButtonNiveauSuperieur->isEnabled());
    Cocher(p->CheckBoxTitre);
    EXPECT_TRUE(second->EstUnTitre());
    EXPECT_EQ(second->niveauTitre, 3);
    // The outline lists both, in page order.
    EXPECT_EQ(conteneur->Document().GetTitre(1), texte);
    EXPECT_EQ(conteneur->Document().GetTitre(2), second);
}

} // namespace

namespace {

// While a text is edited in place, the palette's text format and title changes leave
// the selected texts as they are (the document is still marked modified); once the
// edit is over they apply again.
TEST_F(PaletteFormatDoc2DTest, TextChangesWaitForTheEndOfAnEdit) {
    auto* p = Ouvrir();
    ASSERT_NE(p, nullptr);
    Cliquer(*texte);
    const QPoint dedans(static_cast<int>(texte->Gauche() + 10) + conteneur->Canvas()->xImage,
                        static_cast<int>(texte->Haut() + 8) + conteneur->Canvas()->yImage);
    QTest::mouseDClick(conteneur->Canvas(), Qt::LeftButton, {}, dedans);
    QApplication::processEvents();
    ASSERT_TRUE(conteneur->Canvas()->EditionEnCours());
    ASSERT_EQ(PaletteFormatDoc2D::PaletteOuverte(), p);
    CGroupeElements2D un(nullptr);
    un.Ajouter(texte);
    conteneur->Canvas()->NouvelleSelection(un);
    ASSERT_EQ(conteneur->Canvas()->Selection().Count(), 1);
    conteneur->SetDocumentModifie(false);

    const CFormatTexte avant = *texte->GetFormatTexte();
    const double hauteur = texte->Hauteur();
    p->ValidationFormatsTexte(true);
    Cocher(p->CheckBoxGras);
    p->PopupMenuTaillePolice->setCurrentIndex(p->PopupMenuTaillePolice->IndexTaillePolice(24));
    EXPECT_EQ(*texte->GetFormatTexte(), avant);
    EXPECT_DOUBLE_EQ(texte->Hauteur(), hauteur);
    EXPECT_TRUE(conteneur->documentModifie());
    Cocher(p->CheckBoxTitre);
    EXPECT_FALSE(texte->EstUnTitre());
    EXPECT_EQ(conteneur->Document().NumeroDePageDuTitre(texte->GetTexte()), 0);
    EXPECT_EQ(*texte->GetFormatTexte(), avant);
    EXPECT_TRUE(conteneur->Canvas()->EditionEnCours());

    // The edit over, the same changes reach the text.
    conteneur->Canvas()->FinEditionTexte();
    ASSERT_FALSE(conteneur->Canvas()->EditionEnCours());
    conteneur->Canvas()->NouvelleSelection(un);
    conteneur->ChangementFormatTexte("gras", true);
    EXPECT_TRUE(texte->GetFormatTexte()->gras);
    conteneur->ChangementTitre(true, 2);
    EXPECT_TRUE(texte->EstUnTitre());
    EXPECT_EQ(texte->niveauTitre, 2);
}

} // namespace
