// The outline of titles and its index of the first title of each page.
#include <gtest/gtest.h>

#include "DocumentsTestSupport.h"
#include "documents/CPlanDoc2D.h"
#include "documents/CPremiersTitresDePageDoc2D.h"

using namespace doctest2d;

namespace {

class CPlanDoc2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        Installer();
        // The outline does not count pages by itself here; the tests place titles on pages 1 to 5
        // of these 6.
        plan.nbPagesDoc = 6;
    }
    // A title on a page at a top, added to the outline.
    CElementTexte2DPtr Titre(int page, double haut, int niveau = 1, const std::string& texte = "t") {
        auto t = Texte(texte, 0, haut);
        // Page, top and level must be set before AjouterTitre, which sorts by page and top as it
        // inserts.
        t->numeroPage = page;
        t->niveauTitre = niveau;
        plan.AjouterTitre(t);
        return t;
    }
    // Every title's index is its place, the list in reading order.
    void ExpectCoherent() {
        // Titles are numbered from 1. Equal tops on a page are allowed, hence the <= in the
        // comparison.
        for (int i = 1; i <= plan.NombreDeTitres(); ++i) {
            EXPECT_EQ(plan.GetTitre(i)->indexTitre, i);
            if (i > 1) {
                auto a = plan.GetTitre(i - 1), b = plan.GetTitre(i);
                EXPECT_TRUE(a->numeroPage < b->numeroPage || (a->numeroPage == b->numeroPage && a->Haut() <= b->Haut()));
            }
        }
    }
    CPlanDoc2D plan;
};

} // namespace

TEST_F(CPlanDoc2DTest, EmptyOutlineAnswersNothing) {
    EXPECT_TRUE(plan.EstVide());
    // With no titles, lookups answer null, 0 or an empty text instead of failing, even for a page
    // that exists.
    EXPECT_EQ(plan.GetTitre(1), nullptr);
    EXPECT_EQ(plan.IndexRubriqueALaPosition(3, 100), 0);
    EXPECT_EQ(plan.PremierTitreDePageEntre(1, 0, 100), nullptr);
    EXPECT_EQ(plan.NumeroDePageDuTitre("x"), 0);
    EXPECT_EQ(plan.ListingTitres(), "");
    std::vector<std::string> t;
    std::vector<int32_t> i, n;
    std::vector<bool> s;
    plan.TitresNonDeveloppesDeLaRubrique(0, t, i, n, s);
    EXPECT_TRUE(t.empty());
    EXPECT_EQ(plan.PremiersTitresDePage().Listing(), "");
}

TEST_F(CPlanDoc2DTest, TitlesGoInReadingOrderAndEqualTopsKeepTheirArrival) {
    // The tops give b and d (page 1, 300), then c (page 2, 50), then a (page 2, 100). b stays
    // before d because it was added first.
    auto a = Titre(2, 100), b = Titre(1, 300), c = Titre(2, 50), d = Titre(1, 300);
    ASSERT_EQ(plan.NombreDeTitres(), 4);
    EXPECT_EQ(plan.GetTitre(1), b);
    EXPECT_EQ(plan.GetTitre(2), d);
    EXPECT_EQ(plan.GetTitre(3), c);
    EXPECT_EQ(plan.GetTitre(4), a);
    ExpectCoherent();
    // This index is asked by page number and gives the highest title of that page, not the first
    // one added.
    EXPECT_EQ(plan.PremiersTitresDePage().GetTitre(1), b);
    EXPECT_EQ(plan.PremiersTitresDePage().GetTitre(2), c);
    EXPECT_EQ(plan.TitresDeLaPage(2), (std::vector<CElementTexte2DPtr>{c, a}));
    EXPECT_TRUE(plan.TitresDeLaPage(3).empty());
}

TEST_F(CPlanDoc2DTest, ATitleOnAPageWithoutTitlesGoesBeforeTheNextPageThatHasOne) {
    auto p1 = Titre(1, 10), p4 = Titre(4, 10);
    // Page 2 has no title yet, so the place comes from the next page that has one, page 4: the new
    // title takes index 2 and pushes p4 to 3. Page 5 has none after it, so its title goes to the
    // end.
    auto p2 = Titre(2, 500);
    EXPECT_EQ(p2->indexTitre, 2);
    EXPECT_EQ(p4->indexTitre, 3);
    auto p5 = Titre(5, 0);
    EXPECT_EQ(p5->indexTitre, 4);
    EXPECT_EQ(p1->indexTitre, 1);
}

TEST_F(CPlanDoc2DTest, FractionalTopsKeepTheFirstTitleOfThePageFirst) {
    auto a = Titre(1, 100.6);
    // With fractions dropped the three tops would all be 100 and b would stay behind a as an
    // equal. The order must come from the full values, in the list and in the page index alike.
    auto b = Titre(1, 100.4);
    auto c = Titre(1, 100.7);
    EXPECT_EQ(plan.PremiersTitresDePage().GetTitre(1), b);
    EXPECT_EQ(plan.GetTitre(1), b);
    EXPECT_EQ(plan.GetTitre(2), a);
    EXPECT_EQ(plan.GetTitre(3), c);
}

TEST_F(CPlanDoc2DTest, RemovingTitlesRenumbersAndKeepsThePageIndex) {
    auto a = Titre(1, 10), b = Titre(1, 20), c = Titre(2, 10);
    // The removed title gets index 0, the later ones move up, and the page's entry passes to its
    // next title. Once the last title of page 2 is gone, the entry goes too.
    plan.SupprimerTitre(a);
    EXPECT_EQ(a->indexTitre, 0);
    EXPECT_EQ(b->indexTitre, 1);
    EXPECT_EQ(c->indexTitre, 2);
    EXPECT_EQ(plan.PremiersTitresDePage().GetTitre(1), b);
    plan.SupprimerTitre(c);
    EXPECT_EQ(plan.PremiersTitresDePage().GetTitre(2), nullptr);
    plan.SupprimerTitre(Texte("pas un titre", 0, 0));
    EXPECT_EQ(plan.NombreDeTitres(), 1);
}

TEST_F(CPlanDoc2DTest, AStaleTitleIndexNeverRemovesAnotherTitle) {
    auto a = Titre(1, 10), b = Titre(1, 20);
    auto etranger = Texte("ailleurs", 0, 0);
    etranger->indexTitre = 1;   // names a's place, but is no title of this outline
    // Going by the index alone would take out a. The outline must find the element itself, yet the
    // stale index is still cleared.
    plan.SupprimerTitre(etranger);
    EXPECT_EQ(etranger->indexTitre, 0);
    EXPECT_EQ(plan.NombreDeTitres(), 2);
    EXPECT_EQ(plan.GetTitre(1), a);
    EXPECT_EQ(b->indexTitre, 2);
}

TEST_F(CPlanDoc2DTest, ReSortsAPageWhoseTitlesMoved) {
    auto a = Titre(1, 10), b = Titre(2, 10), c = Titre(2, 20), d = Titre(2, 30), e = Titre(3, 0);
    b->DeplacerDe(0, 100);
    d->DeplacerDe(0, -25);
    // The titles are moved first, then the page is sorted again: d is now at 30 - 25 = 5, c at 20
    // and b at 110. They share places 2 to 4, so a and e keep their indexes.
    plan.ActualisationTitresDeLaPage(2);
    EXPECT_EQ(plan.GetTitre(2), d);
    EXPECT_EQ(plan.GetTitre(3), c);
    EXPECT_EQ(plan.GetTitre(4), b);
    EXPECT_EQ(plan.PremiersTitresDePage().GetTitre(2), d);
    EXPECT_EQ(a->indexTitre, 1);
    EXPECT_EQ(e->indexTitre, 5);
    ExpectCoherent();
}

TEST_F(CPlanDoc2DTest, FollowsInsertedAndRemovedPages) {
    auto a = Titre(1, 10), b1 = Titre(3, 10), b2 = Titre(3, 20), b3 = Titre(3, 30), c = Titre(5, 10);
    // The page index shifts from page 3 to 2 and from 5 to 4, and the page count drops from 6 to
    // 5.
    plan.SuppressionPage(2);   // no title: only the count and the later entries move
    EXPECT_EQ(plan.nbPagesDoc, 5);
    EXPECT_EQ(plan.NombreDeTitres(), 5);
    EXPECT_EQ(plan.PremiersTitresDePage().GetTitre(2), b1);
    EXPECT_EQ(plan.PremiersTitresDePage().GetTitre(4), c);
    EXPECT_EQ(plan.PremiersTitresDePage().GetTitre(3), nullptr);
    b1->numeroPage = b2->numeroPage = b3->numeroPage = 2;   // the document renumbers
    c->numeroPage = 4;
    // Page 2 now holds b1 to b3, so five titles become two, c goes from index 5 to 2 and its page
    // entry from 4 to 3.
    plan.SuppressionPage(2);
    EXPECT_EQ(plan.NombreDeTitres(), 2);
    EXPECT_EQ(c->indexTitre, 2);
    EXPECT_EQ(b2->indexTitre, 0);
    EXPECT_EQ(plan.PremiersTitresDePage().GetTitre(3), c);
    c->numeroPage = 3;
    // A page inserted at 1 pushes both entries up by one, a to 2 and c to 4, leaving page 1
    // without a title.
    plan.AjoutNouvellePage(1);
    EXPECT_EQ(plan.nbPagesDoc, 5);
    EXPECT_EQ(plan.PremiersTitresDePage().GetTitre(2), a);
    EXPECT_EQ(plan.PremiersTitresDePage().GetTitre(4), c);
    EXPECT_EQ(plan.PremiersTitresDePage().GetTitre(1), nullptr);
}

TEST_F(CPlanDoc2DTest, ListsOneLevelOfASection) {
    const int niveaux[6] = {1, 2, 3, 2, 1, 2};
    for (int i = 0; i < 6; ++i) Titre(1, 10.0 * (i + 1), niveaux[i], "T" + std::to_string(i + 1));
    // Writes each listed title as its index, a plus when it has sub-titles, and its text.
    auto liste = [&](int index) {
        std::vector<std::string> t;
        std::vector<int32_t> i, n;
        std::vector<bool> s;
        plan.TitresNonDeveloppesDeLaRubrique(index, t, i, n, s);
        std::string r;
        for (size_t k = 0; k < i.size(); ++k) r += std::to_string(i[k]) + (s[k] ? "+" : "") + t[k] + ";";
        return r;
    };
    // Section 0 is the top level. T1 and T5 carry a plus because deeper titles follow them; T3 is
    // missing from section 1 since it belongs to T2.
    EXPECT_EQ(liste(0), "1+T1;5+T5;");
    EXPECT_EQ(liste(1), "2+T2;4T4;");
    EXPECT_EQ(liste(2), "3T3;");
    // T6 has nothing below it; 7 and -1 name no title. All three give an empty list.
    EXPECT_EQ(liste(6), "");
    EXPECT_EQ(liste(7), "");
    EXPECT_EQ(liste(-1), "");
    CPlanDoc2D autre;
    autre.nbPagesDoc = 1;
    double haut = 0;
    // A level 2 title standing before the first level 1 title has no parent, but must still be
    // listed at the top or it could not be reached.
    for (int lev : {2, 1}) {
        auto t = Texte("x", 0, haut += 10);
        t->numeroPage = 1;
        t->niveauTitre = lev;
        autre.AjouterTitre(t);
    }
    std::vector<std::string> t;
    std::vector<int32_t> i, n;
    std::vector<bool> s;
    autre.TitresNonDeveloppesDeLaRubrique(0, t, i, n, s);
    EXPECT_EQ(i.size(), 2u);
}

TEST_F(CPlanDoc2DTest, FindsThePageOfATitleWithoutRegardToCase) {
    Titre(1, 10, 1, "Intro");
    Titre(3, 10, 1, "\xCE\xA9 Ohm");
    // The titles also differ in their leading non-ASCII bytes, so folding ASCII letters alone
    // would not match them.
    EXPECT_EQ(plan.NumeroDePageDuTitre("\xCF\x89 OHM"), 3);
    EXPECT_EQ(plan.NumeroDePageDuTitre("intro"), 1);
    // The line end follows the last title as well.
    EXPECT_EQ(plan.ListingTitres(), std::string("Intro") + platform::EndOfLine + "\xCE\xA9 Ohm" + platform::EndOfLine);
}

TEST_F(CPlanDoc2DTest, TitleOfAVisibleBandIsOnThePageItNames) {
    // The arguments are a page and the top and bottom of the band. A title inside the band wins
    // over one above it: 300 to 500 gives b at 400, not a at 100. Page 5 has no title, so the
    // answer falls back to c on page 3.
    auto a = Titre(1, 100), b = Titre(1, 400), c = Titre(3, 50);
    EXPECT_EQ(plan.PremierTitreDePageEntre(1, 0, 50), a);     // above the first title
    EXPECT_EQ(plan.PremierTitreDePageEntre(5, 0, 500), c);    // after the last title
    EXPECT_EQ(plan.PremierTitreDePageEntre(1, 100, 300), a);  // a band starting on a title
    EXPECT_EQ(plan.PremierTitreDePageEntre(1, 300, 500), b);  // the next title stands in the band
    EXPECT_EQ(plan.PremierTitreDePageEntre(1, 150, 300), a);  // the next title is below the band
    // Page 2 holds no title: the governing title is the last one before it, not the
    // first title of page 3, however high that one stands.
    EXPECT_EQ(plan.PremierTitreDePageEntre(2, 0, 800), b);
}

TEST(CPremiersTitresDePageDoc2D, MovesEntriesWithDeletedAndInsertedPages) {
    doctest2d::Installer();
    CPremiersTitresDePageDoc2D index;
    auto t = [](int page, double haut) {
        auto e = Texte("p" + std::to_string(page), 0, haut);
        e->numeroPage = page;
        // A non-zero index marks the element as a title, without which the page index refuses it.
        e->indexTitre = 1;
        return e;
    };
    auto t1 = t(1, 0), t3 = t(3, 0), t5 = t(5, 0);
    for (auto& e : {t1, t3, t5}) index.NouveauTitreDansLaPage(e);
    // Entries move by their page key: 3 goes to 2 and 5 to 4, and the old keys must be left empty.
    // The insertion at 2 below undoes this, while page 1 stays put.
    index.PageSupprimee(2);
    EXPECT_EQ(index.GetTitre(1), t1);
    EXPECT_EQ(index.GetTitre(2), t3);
    EXPECT_EQ(index.GetTitre(4), t5);
    EXPECT_EQ(index.GetTitre(3), nullptr);
    EXPECT_EQ(index.GetTitre(5), nullptr);
    index.NouvellePageAjoutee(2);
    EXPECT_EQ(index.GetTitre(3), t3);
    EXPECT_EQ(index.GetTitre(5), t5);
    EXPECT_EQ(index.GetTitre(2), nullptr);
    // Page 9 lies past the last entry, so nothing moves.
    index.NouvellePageAjoutee(9);
    EXPECT_EQ(index.Count(), 3);
    // Equal tops keep the recorded title; a strictly higher one replaces it.
    auto egal = t(1, 0), haut = t(1, -5);
    index.NouveauTitreDansLaPage(egal);
    EXPECT_EQ(index.GetTitre(1), t1);
    index.NouveauTitreDansLaPage(haut);
    EXPECT_EQ(index.GetTitre(1), haut);
    auto plat = Texte("non", 0, -100);
    plat->numeroPage = 1;
    // At -100 this one is higher than the recorded -5, but it has no title index and is ignored.
    index.NouveauTitreDansLaPage(plat);
    EXPECT_EQ(index.GetTitre(1), haut);
}
