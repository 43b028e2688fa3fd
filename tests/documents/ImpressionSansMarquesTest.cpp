// What leaves the editor carries none of its marks. A sheet printed while elements are
// selected, or while a text is edited with part of it highlighted, shows no selection
// frame, handle or highlight: it is the page as it stands once the selection is
// emptied and the edit ended, while the screen, the document and its record stay as
// they were. The picture of a dragged element and an element's record (what the
// clipboard, a drag and the report file hold) carry no mark either: the record reads
// back as the unselected element, whose handles then come and go with its selection.
#include <QApplication>
#include <QDrag>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "CanvasDoc2DTestSupport.h"
#include "MarquesEditionTestSupport.h"
#include "core/App.h"
#include "documents/CEditeurTexte2D.h"
#include "documents/CSelection2D.h"
#include "platform/Group2D.h"
#include "platform/Picture.h"
#include "platform/RectShape.h"
#include "platform/qt/QtGraphics.h"

using namespace doctest2d;
using canvastest::VueEnTest;
using namespace marques_test;

namespace {

class ImpressionSansMarquesTest : public ::testing::Test {
protected:
    void SetUp() override { Installer(); }
    testsupport::GardeMetriqueTexte metrique;
};

// A text element made by the editor (frame fitted to its lines) at (x, y) on page 1.
CElementTexte2DPtr AjouterTexte(VueEnTest& t, const std::string& texte, double x, double y) {
    CEditeurTexte2D editeur;
    auto e = editeur.CreerElementTexte(texte, 300, 400, nullptr);
    EXPECT_TRUE(e);
    e->DeplacerDe(x, y);
    EXPECT_TRUE(t.Doc().AjouterElementTexte(e, 1));
    return e;
}

// A picture element 80 x 50 at the origin: a dark rectangle in the middle of its frame,
// whose corners (where the handles are drawn) it leaves free.
CElement2DPtr Image() {
    auto groupe = std::make_shared<platform::Group2D>();
    auto r = std::make_shared<platform::RectShape>();
    r->Border = 0;
    r->Width = 40;
    r->Height = 20;
    r->SetX(40);
    r->SetY(25);
    groupe->Append(r);
    return std::make_shared<CElement2D>(groupe, CCadre(0, 0, 80, 50));
}

// Prints the document to a PDF file and gives each sheet's picture by page number.
std::map<int32_t, std::shared_ptr<platform::Group2D>> Imprimer(VueEnTest& t, const QString& chemin) {
    std::map<int32_t, std::shared_ptr<platform::Group2D>> feuilles;
    t.Vue().feuilleImprimee = [&](int32_t page, const std::shared_ptr<platform::Group2D>& image) {
        feuilles[page] = image;
    };
    QPrinter imprimante;
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setOutputFileName(chemin);
    EXPECT_TRUE(t.Vue().ImprimerSur(imprimante, 1, 0));
    t.Vue().feuilleImprimee = nullptr;
    return feuilles;
}

} // namespace

// Elements selected with their handles (a picture and a text), or a text edited with
// all its characters highlighted: the printed sheet shows none of it; the screen still
// does.
TEST_F(ImpressionSansMarquesTest, APrintedSheetShowsNoSelectionNorEditingMarks) {
    QTemporaryDir dossier;
    for (const bool edition : {false, true}) {
        SCOPED_TRACE(edition ? "a text edited" : "elements selected");
        VueEnTest t;
        auto image = Image();
        CPoint p(100, 100);
        ASSERT_TRUE(t.Doc().AjouterElement(image, p, 1));
        auto ligne1 = AjouterTexte(t, "Printed line one", 100, 300);
        auto ligne2 = AjouterTexte(t, "Printed line two", 100, 400);
        if (edition) {
            t.Vue().SetOutilTexte();
            t.Cliquer(110, 410);
            ASSERT_TRUE(t.Canvas()->EditionEnCours());
            ASSERT_TRUE(t.Canvas()->_EditSelectAll_Action());
        } else {
            t.Cliquer(120, 120);
            t.Cliquer(110, 310, Qt::ShiftModifier);
            ASSERT_EQ(t.Canvas()->Selection().Count(), 2);
            ASSERT_TRUE(image->PoigneesVisibles());
        }
        QApplication::processEvents();
        const QImage ecranAvant = t.Canvas()->grab().toImage();
        EXPECT_GT(PixelsDeMarques(ecranAvant), 20);
        const std::string documentAvant = Enregistrement(t.Doc());
        const QImage pageAvant = Rendu(*t.Doc().RepresentationVectoriellePage(1), 600, 800);
        ASSERT_GT(PixelsDeMarques(pageAvant), 20);

        const auto feuilles = Imprimer(t, dossier.filePath(edition ? "edition.pdf" : "selection.pdf"));
        ASSERT_EQ(feuilles.size(), 1u);
        ASSERT_TRUE(feuilles.count(1));
        const auto& feuille = *feuilles.at(1);
        EXPECT_EQ(FormesDeMarques(feuille), 0);
        const QImage imprimee = Rendu(feuille, 600, 800);
        EXPECT_LT(PixelsDeMarques(imprimee), 10);

        // The screen, the page and the document as they were.
        QApplication::processEvents();
        EXPECT_EQ(t.Canvas()->grab().toImage(), ecranAvant);
        EXPECT_EQ(Rendu(*t.Doc().RepresentationVectoriellePage(1), 600, 800), pageAvant);
        EXPECT_EQ(Enregistrement(t.Doc()), documentAvant);
        EXPECT_EQ(t.Canvas()->EditionEnCours(), edition);
        EXPECT_EQ(t.Canvas()->Selection().Count(), edition ? 0 : 2);

        // The sheet is the page once the edit is ended or the selection emptied.
        if (edition) t.Canvas()->SetOutilDocCourant(CCanvasDoc2D::kSelection);
        else t.Cliquer(500, 700);
        ASSERT_FALSE(t.Canvas()->EditionEnCours());
        ASSERT_EQ(t.Canvas()->Selection().Count(), 0);
        EXPECT_EQ(Rendu(*t.Doc().RepresentationVectoriellePage(1), 600, 800), imprimee);
        (void)ligne1;
        (void)ligne2;
    }
}

// The picture that a drag of a selected element shows under the pointer, and the
// element's bitmap, are the element unselected.
TEST_F(ImpressionSansMarquesTest, TheDraggedPictureOfASelectedElementHasNoHandles) {
    VueEnTest t;
    auto e = Image();
    CPoint p(100, 100);
    ASSERT_TRUE(t.Doc().AjouterElement(e, p, 1));
    t.Cliquer(120, 120);
    ASSERT_TRUE(e->PoigneesVisibles());
    QImage tiree;
    t.Canvas()->executerDrag = [&](QDrag& d) { tiree = d.pixmap().toImage(); };
    t.Tirer(120, 120, 160, 150, Qt::AltModifier);
    ASSERT_FALSE(tiree.isNull());
    EXPECT_TRUE(e->EstSelectionne());
    auto selectionne = e->ImageBitMap();
    ASSERT_NE(selectionne, nullptr);
    t.Cliquer(500, 700);
    ASSERT_FALSE(e->EstSelectionne());
    auto seul = e->ImageBitMap();
    ASSERT_NE(seul, nullptr);
    const QImage attendue = platform::ToQImage(*seul).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(platform::ToQImage(*selectionne).convertToFormat(QImage::Format_ARGB32), attendue);
    EXPECT_EQ(tiree.convertToFormat(QImage::Format_ARGB32), attendue);
}

// The record of a selected element, or of a text edited with a highlight, reads back as
// the element unselected; selected and deselected again, the element read shows its
// handles, then none.
TEST_F(ImpressionSansMarquesTest, TheRecordOfAMarkedElementReadsBackUnmarked) {
    for (const bool texte : {false, true}) {
        SCOPED_TRACE(texte ? "a text edited" : "a picture selected");
        VueEnTest t;
        CElement2DPtr e;
        if (texte) {
            e = AjouterTexte(t, "Recorded line", 100, 100);
            t.Vue().SetOutilTexte();
            t.Cliquer(110, 110);
            ASSERT_TRUE(t.Canvas()->EditionEnCours());
            ASSERT_TRUE(t.Canvas()->_EditSelectAll_Action());
        } else {
            e = Image();
            CPoint p(100, 100);
            ASSERT_TRUE(t.Doc().AjouterElement(e, p, 1));
            t.Cliquer(120, 120);
            ASSERT_TRUE(e->PoigneesVisibles());
        }
        ASSERT_GT(PixelsDeMarques(Rendu(*e->GetRep2D(), 600, 800)), 20);
        const std::string record = Enregistrement(*e);
        auto lu = ModuleDocuments::LireElement(record);
        ASSERT_NE(lu, nullptr);
        EXPECT_FALSE(lu->EstSelectionne());
        EXPECT_EQ(FormesDeMarques(*lu->GetRep2D()), 0);
        const QImage relu = Rendu(*lu->GetRep2D(), 600, 800);
        // The element unselected, its edit ended.
        if (texte) t.Canvas()->SetOutilDocCourant(CCanvasDoc2D::kSelection);
        else t.Cliquer(500, 700);
        ASSERT_FALSE(e->EstSelectionne());
        EXPECT_EQ(relu, Rendu(*e->GetRep2D(), 600, 800));
        lu->Selectionner(true);
        EXPECT_GT(PixelsDeMarques(Rendu(*lu->GetRep2D(), 600, 800)), 20);
        lu->Deselectionner();
        EXPECT_EQ(Rendu(*lu->GetRep2D(), 600, 800), relu);
    }
}
