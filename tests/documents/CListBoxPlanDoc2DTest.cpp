// The outline list of a document view, through its real widget: folders of titles
// with sub-titles opened and closed by their triangle, rows drawn in their level's
// colour (white when selected), a click on a title showing it, the row selected for
// a title hidden in a closed folder.
#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/ImagesEssai.h"
#include "DocumentsTestSupport.h"
#include "documents/CDocument2D.h"
#include "documents/CFormatTexte.h"
#include "documents/qt/CListBoxPlanDoc2D.h"
#include "documents/qt/ConteneurDoc2D.h"

using namespace doctest2d;

namespace {

class CListBoxPlanDoc2DTest : public ::testing::Test {
protected:
    // Titles of the levels given, one under the other on page 1, then "Last" on page 2.
    void Ouvrir(const std::vector<int>& niveaux) {
        Installer();
        auto d = std::make_shared<CDocument2D>(580, 825);
        d->NouvellePage(2);
        for (size_t i = 0; i < niveaux.size(); ++i) {
            auto e = Texte("T" + std::to_string(i + 1), 40, 30 + 60.0 * i, 200, 20);
            ASSERT_TRUE(d->AjouterElementTexte(e, 1));
            d->AjouterTitre(e, niveaux[i]);
        }
        auto fin = Texte("Last", 40, 700, 200, 20);
        ASSERT_TRUE(d->AjouterElementTexte(fin, 2));
        d->AjouterTitre(fin, 1);
        doc = d;
        c = std::make_unique<ConteneurDoc2D>(ConteneurDoc2D::kAide, false, nullptr);
        c->resize(760, 500);
        ASSERT_TRUE(c->NouveauDocument(d));
        c->show();
        QApplication::processEvents();
        liste = c->ListBoxPlan();
    }
    std::vector<std::string> Rangees() const {
        std::vector<std::string> r;
        for (int i = 0; i < liste->count(); ++i) r.push_back(liste->item(i)->text().toStdString());
        return r;
    }
    void CliquerTriangle(int rangee) {
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                          QPoint(6, liste->visualItemRect(liste->item(rangee)).center().y()));
    }
    void CliquerTexte(int rangee) {
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                          QPoint(60, liste->visualItemRect(liste->item(rangee)).center().y()));
    }
    std::shared_ptr<CDocument2D> doc;
    std::unique_ptr<ConteneurDoc2D> c;
    CListBoxPlanDoc2D* liste = nullptr;
};

TEST_F(CListBoxPlanDoc2DTest, FoldersFollowTheLevels) {
    Ouvrir({1, 3, 2, 3});
    EXPECT_EQ(Rangees(), (std::vector<std::string>{"T1", "Last"}));
    EXPECT_TRUE(liste->EstUnDossier(0));
    EXPECT_FALSE(liste->EstUnDossier(1));
    CliquerTriangle(0);
    EXPECT_EQ(Rangees(), (std::vector<std::string>{"T1", "T2", "T3", "Last"}));
    EXPECT_FALSE(liste->EstUnDossier(1));
    EXPECT_TRUE(liste->EstUnDossier(2));
    EXPECT_EQ(liste->Niveau(1), 3);
    EXPECT_EQ(liste->IndexTitre(2), 3);
    CliquerTriangle(2);
    EXPECT_EQ(Rangees(), (std::vector<std::string>{"T1", "T2", "T3", "T4", "Last"}));
    // Closing the top folder takes its open sub-folder with it; reopened, closed again.
    CliquerTriangle(0);
    EXPECT_EQ(Rangees(), (std::vector<std::string>{"T1", "Last"}));
    CliquerTriangle(0);
    EXPECT_EQ(Rangees(), (std::vector<std::string>{"T1", "T2", "T3", "Last"}));
    EXPECT_FALSE(liste->EstOuvert(2));
    // A triangle click does not move the view.
    EXPECT_EQ(c->NumeroPageCourante(), 1);
    // A rebuild closes every folder; no outline keeps the rows.
    c->ReconstruirePlan();
    EXPECT_EQ(Rangees(), (std::vector<std::string>{"T1", "Last"}));
    liste->NouveauPlan(nullptr);
    EXPECT_EQ(Rangees(), (std::vector<std::string>{"T1", "Last"}));
}

TEST_F(CListBoxPlanDoc2DTest, ClicksShowTitlesAndHiddenTitlesSelectTheirFolder) {
    Ouvrir({1, 2, 2});
    CliquerTexte(1);
    EXPECT_EQ(c->NumeroPageCourante(), 2);
    EXPECT_TRUE(liste->item(1)->isSelected());
    EXPECT_EQ(c->ScrollBarDocV()->value(), std::min(700, c->ScrollBarDocV()->maximum()));
    // The selected row again: the view stays where it is.
    c->ScrollBarDocV()->setValue(0);
    CliquerTexte(1);
    EXPECT_EQ(c->ScrollBarDocV()->value(), 0);
    // A title inside a closed folder selects the folder; opened, its own row.
    liste->SelectionnerTitre(3);
    EXPECT_TRUE(liste->item(0)->isSelected());
    liste->Event_ExpandRow(0);
    liste->SelectionnerTitre(3);
    EXPECT_TRUE(liste->item(2)->isSelected());
    EXPECT_EQ(liste->RangeeSelectionnee(), 2);
    liste->SelectionnerTitre(0);
    EXPECT_TRUE(liste->item(2)->isSelected());
    // A page shown selects the title that governs it.
    c->AfficherPage(1);
    EXPECT_TRUE(liste->item(0)->isSelected());
}

TEST_F(CListBoxPlanDoc2DTest, RowsInTheirLevelColourWhiteWhenSelected) {
    Ouvrir({1, 2, 7});
    liste->Event_ExpandRow(0);
    liste->Event_ExpandRow(1);
    ASSERT_EQ(liste->count(), 4);
    liste->SelectionnerRangee(3);
    QApplication::processEvents();
    const QImage g = liste->viewport()->grab().toImage();
    testsupport::GarderImage(g, "liste_plan.png");
    // The darkest (or, selected, the lightest) pixel of a row's text zone.
    auto encre = [&](int rangee, bool claire) {
        const QRect r = liste->visualItemRect(liste->item(rangee));
        QColor meilleure = claire ? QColor(0, 0, 0) : QColor(255, 255, 255);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = CListBoxPlanDoc2D::kMarge + 12 * liste->Niveau(rangee); x < r.right(); ++x) {
                const QColor p = g.pixelColor(x, y);
                if (claire ? p.lightness() > meilleure.lightness() : p.lightness() < meilleure.lightness()) meilleure = p;
            }
        return meilleure;
    };
    for (int rangee = 0; rangee < 3; ++rangee) {
        const auto attendue = doc->GetCouleurTitre(liste->Niveau(rangee));
        const QColor p = encre(rangee, false);
        // Antialiased text: the darkest pixel is the level's colour or near it.
        EXPECT_NEAR(p.red(), attendue.red, 40) << rangee;
        EXPECT_NEAR(p.green(), attendue.green, 40) << rangee;
        EXPECT_NEAR(p.blue(), attendue.blue, 40) << rangee;
    }
    EXPECT_EQ(doc->GetCouleurTitre(7), platform::Color(0, 0, 0));   // no format at level 7: black
    EXPECT_EQ(encre(3, true), QColor(Qt::white));
}

} // namespace
