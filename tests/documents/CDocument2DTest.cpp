// The paged document: page size, fitting and placing elements, pages added and
// removed with their elements and titles, groups, titles and title formats.
#include <gtest/gtest.h>

#include "DocumentsTestSupport.h"
#include "documents/CDocument2D.h"
#include "documents/CFormatTexte.h"
#include "geometry/CPoint.h"

using namespace doctest2d;

namespace {

class CDocument2DTest : public ::testing::Test {
protected:
    void SetUp() override { Installer(); }
};

// The three views of the elements agree: pages, element set and outline.
void ExpectCoherent(const CDocument2D& d) {
    int total = 0;
    for (int i = 1; i <= d.NombreDePages(); ++i) {
        // Following each page's own list shows that the element knows its page and that the set
        // returns the same object for its ID, not an equal copy.
        for (const auto& e : d.Page(i)->element) {
            EXPECT_EQ(e->numeroPage, i);
            EXPECT_EQ(d.Elements().Element(e->GetID()), e);
            ++total;
        }
    }
    // Equal totals catch an element left behind in the set after its page let go of it, which the
    // lookups above would not notice.
    EXPECT_EQ(total, d.Elements().Count());
    for (int i = 1; i <= d.GetPlan().NombreDeTitres(); ++i) {
        auto t = d.GetTitre(i);
        EXPECT_EQ(t->indexTitre, i);
        EXPECT_EQ(d.Elements().Element(t->GetID()), t);
    }
    // The way back: an element in the set that claims to be a title must be the one the outline
    // holds at that index. A removed title that kept its index would fail here.
    for (int n = 1; n <= d.Elements().Count(); ++n) {
        auto t = std::dynamic_pointer_cast<CElementTexte2D>(d.Elements().ElementNumero(n));
        if (t && t->EstUnTitre()) {
            EXPECT_EQ(d.GetTitre(t->indexTitre), t);
        }
    }
    EXPECT_EQ(d.GetPlan().nbPagesDoc, d.NombreDePages());
}

} // namespace

TEST_F(CDocument2DTest, PageSizeIsBroughtIntoItsLimits) {
    struct Cas {
        int l, h, lAttendue, hAttendue;
    };
    // A width goes up to at least 100 and down to at most 2000, a height stays between 50 and
    // 10000; so 50 x 20 becomes 100 x 50, and 600 x 800 passes untouched.
    for (const Cas& c : {Cas{50, 20, 100, 50}, Cas{5000, 20000, 2000, 10000}, Cas{600, 800, 600, 800}}) {
        CDocument2D d(c.l, c.h);
        EXPECT_EQ(d.LargeurDesPages(), c.lAttendue);
        EXPECT_EQ(d.HauteurDesPages(), c.hAttendue);
        EXPECT_EQ(d.NombreDePages(), 1);
        EXPECT_TRUE(d.EstVide());
        EXPECT_TRUE(d.PlanVide());
        EXPECT_EQ(d.NombreDeNiveauxDeTitre(), 4);
        ExpectCoherent(d);
    }
}

TEST_F(CDocument2DTest, PicturesAreScaledIntoThePageAndBroughtInside) {
    CDocument2D d(500, 800);
    auto grand = Element(0, 0, 1000, 400);
    CPoint p(-20, 700);
    // The scale is 500 / 1000 = 0.5, giving 500 x 200. The point is corrected in place: x from -20
    // to 0, and y from 700 to 800 - 200 = 600, which uses the height after scaling.
    EXPECT_TRUE(d.AjouterElement(grand, p, 1));
    EXPECT_DOUBLE_EQ(grand->Largeur(), 500);
    EXPECT_DOUBLE_EQ(grand->Hauteur(), 200);
    EXPECT_DOUBLE_EQ(p.x, 0);
    EXPECT_DOUBLE_EQ(p.y, 600);
    EXPECT_DOUBLE_EQ(grand->Gauche(), 0);
    EXPECT_DOUBLE_EQ(grand->Haut(), 600);

    auto moyen = Element(0, 0, 300, 200);
    CPoint q(450, 100);
    d.AjouterElement(moyen, q, 1);
    EXPECT_DOUBLE_EQ(moyen->Gauche(), 200);
    EXPECT_DOUBLE_EQ(moyen->Largeur(), 300);
    auto petit = Element(0, 0, 300, 200);
    CPoint r(-5, -5);
    d.AjouterElement(petit, r, 1);
    EXPECT_DOUBLE_EQ(petit->Gauche(), 0);
    EXPECT_DOUBLE_EQ(petit->Haut(), 0);
    EXPECT_EQ(d.Page(1)->element.size(), 3u);
    ExpectCoherent(d);
}

TEST_F(CDocument2DTest, APictureWiderThanAnyPageIsScaledNeverDropped) {
    CDocument2D d(2000, 800);
    auto tresLarge = Element(0, 0, 2001, 100);
    CPoint p(0, 0);
    EXPECT_TRUE(d.AjouterElement(tresLarge, p, 1));
    EXPECT_DOUBLE_EQ(tresLarge->Largeur(), 2000);
    EXPECT_EQ(d.Elements().Count(), 1);
    CDocument2D etroit(300, 800);
    auto large = Element(0, 0, 2000, 100);
    EXPECT_TRUE(etroit.AjouterElement(large, p, 1));
    EXPECT_DOUBLE_EQ(large->Largeur(), 300);
    // A text element is never scaled: one larger than the page is refused, unchanged.
    auto texte = Texte("wide", 0, 0, 2500, 30);
    EXPECT_FALSE(d.AjouterElement(texte, p, 1));
    EXPECT_DOUBLE_EQ(texte->Largeur(), 2500);
    EXPECT_EQ(texte->numeroPage, 0);
    // Nothing for a page out of range.
    EXPECT_FALSE(d.AjouterElement(Element(0, 0, 10, 10), p, 2));
    EXPECT_EQ(d.Elements().Count(), 1);
}

// Scaled by page / side, a side may round to a hair more than the page (600 / 1101 *
// 1101 > 600): such an element is still added, whole inside the page, with its shape.
TEST_F(CDocument2DTest, AScaledPictureFitsThePageWhateverTheRounding) {
    struct Cas {
        int page;
        bool largeur;   // the width sets the factor, else the height
    };
    int trouves = 0;
    for (const Cas& c : {Cas{600, true}, Cas{595, true}, Cas{800, false}, Cas{842, false}}) {
        // The sides whose factor overshoots once multiplied back, found by the test itself.
        std::vector<double> cotes;
        // Collects three sides per page size for which double rounding gives s * (page / s) a
        // value above the page. The quarter steps are exact in binary, and the limit 5000 ends the
        // search if too few turn up.
        for (double s = c.page + 1; cotes.size() < 3 && s < 5000; s += 0.25)
            if (s * (c.page / s) > c.page) cotes.push_back(s);
        ASSERT_EQ(cotes.size(), 3u) << c.page;
        for (double s : cotes) {
            SCOPED_TRACE(std::to_string(c.page) + " " + std::to_string(s));
            // The other page dimension is set to its maximum, 10000 or 2000, so that against a
            // side of 100 it cannot decide the factor.
            CDocument2D d(c.largeur ? c.page : 2000, c.largeur ? 10000 : c.page);
            const double autre = 100;
            auto e = c.largeur ? Element(0, 0, s, autre) : Element(0, 0, autre, s);
            CPoint p(50, 50);
            ASSERT_TRUE(d.AjouterElement(e, p, 1));
            ++trouves;
            const double cote = c.largeur ? e->Largeur() : e->Hauteur();
            EXPECT_LE(cote, c.page);
            EXPECT_NEAR(cote, c.page, 1e-9);
            EXPECT_NEAR(e->Largeur() / e->Hauteur(), c.largeur ? s / autre : autre / s, 1e-9);
            // An overshoot kept in the size would make page - side slightly negative, and the
            // element would start just outside.
            EXPECT_GE(e->Gauche(), 0);
            EXPECT_GE(e->Haut(), 0);
            EXPECT_LE(e->Gauche() + e->Largeur(), d.LargeurDesPages());
            EXPECT_LE(e->Haut() + e->Hauteur(), d.HauteurDesPages());
        }
    }
    // Four page sizes with three sides each give 12 insertions; the count shows that no case was
    // skipped.
    EXPECT_EQ(trouves, 12);
}

TEST_F(CDocument2DTest, TextElementsMustLieInsideThePageAndComeInAsPlainText) {
    CDocument2D d(400, 300);
    // A text of exactly the page's size at (0, 0) is accepted, so the edges count as inside.
    // Shifted by 1 it would end at 401 or 301 and is refused, as text is not moved to fit.
    EXPECT_TRUE(d.AjouterElementTexte(Texte("a", 0, 0, 400, 300), 1));
    EXPECT_FALSE(d.AjouterElementTexte(Texte("b", 1, 0, 400, 300), 1));
    EXPECT_FALSE(d.AjouterElementTexte(Texte("c", 0, 1, 400, 300), 1));
    EXPECT_FALSE(d.AjouterElementTexte(Texte("d", -1, 0, 10, 10), 1));
    EXPECT_FALSE(d.AjouterElementTexte(Texte("e", 0, 0, 10, 10), 2));
    EXPECT_EQ(d.Elements().Count(), 1);
    // A text element that claims a title index is placed as plain text: its index
    // cannot later name another title of the outline.
    auto titre = Texte("Titre", 0, 100);
    EXPECT_TRUE(d.AjouterElementTexte(titre, 1));
    d.AjouterTitre(titre, 1);
    auto revenant = Texte("revenant", 0, 50);
    revenant->indexTitre = 1;
    revenant->niveauTitre = 2;
    EXPECT_TRUE(d.AjouterElementTexte(revenant, 1));
    EXPECT_EQ(revenant->indexTitre, 0);
    EXPECT_EQ(revenant->niveauTitre, 0);
    auto autre = Texte("image", 0, 50);
    autre->indexTitre = 1;
    CPoint p(0, 0);
    d.AjouterElement(autre, p, 1);
    EXPECT_EQ(autre->indexTitre, 0);
    // Removing both elements that once claimed index 1 must not take the real title of that index
    // out of the outline.
    CGroupeElements2D g;
    g.Ajouter(revenant);
    g.Ajouter(autre);
    d.SupprimerElementsDansLaPage(g, 1);
    EXPECT_EQ(d.GetTitre(1), titre);
    ExpectCoherent(d);
}

TEST_F(CDocument2DTest, PagesAreInsertedAndRemovedWithTheirElementsAndTitles) {
    CDocument2D d(400, 400);
    d.NouvellePage(2);
    d.NouvellePage(3);
    std::vector<CElementTexte2DPtr> titres;
    for (int i = 1; i <= 3; ++i) {
        CGroupeElements2D g;
        auto t = Texte("page " + std::to_string(i), 0, 10);
        // Each title claims index 1; the outline gives out the real indexes 1, 2 and 3 as the
        // groups are added.
        t->indexTitre = 1;
        t->niveauTitre = 1;
        g.Ajouter(t);
        g.Ajouter(Element(50, 50, 10, 10));
        d.AjouterGroupe(&g, i);
        titres.push_back(t);
    }
    ExpectCoherent(d);
    const int id1 = d.GetIDPage(1);
    // Page 0 inserts at the front, so the page with id1 becomes page 2 and its title follows. A
    // number far past the end, such as 99 below, appends.
    d.NouvellePage(0);
    EXPECT_EQ(d.NombreDePages(), 4);
    EXPECT_EQ(d.GetIDPage(2), id1);
    EXPECT_EQ(titres[0]->numeroPage, 2);
    d.NouvellePage(99);
    EXPECT_EQ(d.NombreDePages(), 5);
    EXPECT_TRUE(d.Page(5)->EstVide());
    ExpectCoherent(d);

    EXPECT_TRUE(d.SupprimerPage(3));   // the old page 2
    EXPECT_EQ(d.NombreDePages(), 4);
    EXPECT_EQ(d.GetPlan().NombreDeTitres(), 2);
    // Page 4 moves up to 3 once the page before it is gone, and its title's page number must
    // follow.
    EXPECT_EQ(titres[2]->numeroPage, 3);
    // Titles are found without regard to case, and 0 answers for a text that no title has.
    EXPECT_EQ(d.NumeroDePageDuTitre("PAGE 3"), 3);
    EXPECT_EQ(d.NumeroDePageDuTitre("page 2"), 0);
    ExpectCoherent(d);
    EXPECT_FALSE(d.SupprimerPage(0));
    EXPECT_FALSE(d.SupprimerPage(5));
    EXPECT_EQ(d.NombreDePages(), 4);
}

TEST_F(CDocument2DTest, TheLastPageIsNeverRemoved) {
    CDocument2D d(400, 400);
    CGroupeElements2D g;
    g.Ajouter(Element(0, 0, 10, 10));
    d.AjouterGroupe(&g, 1);
    EXPECT_FALSE(d.SupprimerPage(1));
    EXPECT_EQ(d.NombreDePages(), 1);
    EXPECT_EQ(d.Elements().Count(), 1);
}

TEST_F(CDocument2DTest, GroupsAreAddedAsTheyStandOrNotAtAll) {
    CDocument2D d(400, 400);
    CGroupeElements2D g;
    auto titre = Texte("T", 500, 10);   // beyond the page: nothing is fitted
    titre->indexTitre = 7;
    titre->niveauTitre = 2;
    g.Ajouter(titre);
    g.Ajouter(Element(10, 10, 10, 10));
    for (int n : {0, -1, 2}) d.AjouterGroupe(&g, n);
    d.AjouterGroupe(nullptr, 1);
    CGroupeElements2D vide;
    d.AjouterGroupe(&vide, 1);
    EXPECT_TRUE(d.EstVide());
    d.AjouterGroupe(&g, 1);
    EXPECT_EQ(d.Elements().Count(), 2);
    EXPECT_EQ(d.GetTitre(1), titre);
    // The index 7 claimed by the element gives way to its real place in the outline, while the
    // level it brings, 2, is kept.
    EXPECT_EQ(titre->indexTitre, 1);
    EXPECT_EQ(titre->niveauTitre, 2);
    EXPECT_DOUBLE_EQ(titre->Gauche(), 500);
    EXPECT_FALSE(d.EstVide());
    ExpectCoherent(d);
}

TEST_F(CDocument2DTest, ElementsInAFrameAndAtAPoint) {
    CDocument2D d(400, 400);
    CGroupeElements2D g;
    auto a = Element(10, 10, 20, 20), b = Element(100, 100, 20, 20);
    g.Ajouter(a);
    g.Ajouter(b);
    d.AjouterGroupe(&g, 1);
    EXPECT_TRUE(d.ElementsContenusDansRectangle(nullptr, 1).empty());
    // The frame has the same numbers as a, so an element touching all four edges still counts as
    // contained.
    CCadre c(10, 10, 20, 20);
    EXPECT_EQ(d.ElementsContenusDansRectangle(&c, 1), std::vector<CElement2DPtr>{a});
    CCadre tout(0, 0, 400, 400);
    EXPECT_EQ(d.ElementsContenusDansRectangle(&tout, 1).size(), 2u);
    EXPECT_TRUE(d.ElementsContenusDansRectangle(&tout, 2).empty());
    EXPECT_EQ(d.ElementAuPoint(CPoint(110, 110), 1), b);
    EXPECT_EQ(d.ElementAuPoint(CPoint(110, 110), 2), nullptr);
    EXPECT_EQ(d.RepresentationVectoriellePage(0), nullptr);
    EXPECT_EQ(d.CopieRepresentationVectoriellePage(2), nullptr);
    EXPECT_EQ(d.GetIDPage(0), 0);
}

TEST_F(CDocument2DTest, TitleFormatsAreCopiedAndGrowOnDemand) {
    CDocument2D d(400, 400);
    auto f2 = d.GetFormatTitre(2, nullptr);
    EXPECT_EQ(f2->taillePolice, 16);
    EXPECT_EQ(f2->interligne, 4);
    EXPECT_TRUE(f2->gras);
    EXPECT_EQ(f2->couleurTexte, ModuleDocuments::Couleur(0x008ACD));
    // The caller gets its own copy: setting 40 here must not reach the stored format, which still
    // answers 16.
    f2->taillePolice = 40;
    EXPECT_EQ(d.GetFormatTitre(2, nullptr)->taillePolice, 16);
    CFormatTexte modele;
    modele.taillePolice = 9;
    // Level 0 gives a default format whatever the model, and -1 gives the model's values; neither
    // adds a level.
    EXPECT_EQ(d.GetFormatTitre(0, &modele)->taillePolice, CFormatTexte().taillePolice);
    EXPECT_EQ(d.GetFormatTitre(-1, &modele)->taillePolice, 9);
    EXPECT_EQ(d.NombreDeNiveauxDeTitre(), 4);
    // Asking for level 6 when there are 4 creates 5 and 6 from the model, which is why level 5
    // later answers 9 without one.
    EXPECT_EQ(d.GetFormatTitre(6, &modele)->taillePolice, 9);
    EXPECT_EQ(d.NombreDeNiveauxDeTitre(), 6);
    EXPECT_EQ(d.GetFormatTitre(5, nullptr)->taillePolice, 9);
    d.ModificationFormatTitre(7, modele);
    EXPECT_EQ(d.GetCouleurTitre(7), platform::Color(0, 0, 0));
    EXPECT_EQ(d.GetCouleurTitre(1), ModuleDocuments::Couleur(0x09A87C));
    modele.couleurTexte = ModuleDocuments::Couleur(0x112233);
    d.ModificationFormatTitre(1, modele);
    EXPECT_EQ(d.GetCouleurTitre(1), ModuleDocuments::Couleur(0x112233));
}

TEST_F(CDocument2DTest, TitlesJoinLeaveAndChangeLevel) {
    CDocument2D d(400, 400);
    // The outline runs down the page: B at y 100 is listed before A at 200, although A joined
    // first.
    auto a = Texte("A", 0, 200), b = Texte("B", 0, 100);
    EXPECT_TRUE(d.AjouterElementTexte(a, 1));
    EXPECT_TRUE(d.AjouterElementTexte(b, 1));
    d.AjouterTitre(a, 2);
    d.AjouterTitre(b, 1);
    d.AjouterTitre(nullptr, 1);
    EXPECT_EQ(d.ListingTitresDuPlan(), std::string("B") + platform::EndOfLine + "A" + platform::EndOfLine);
    d.ChangementNiveauTitre(a, 3);
    EXPECT_EQ(a->niveauTitre, 3);
    EXPECT_EQ(a->indexTitre, 2);
    // From 200 up by 150 gives 50, above b at 100. The outline is then put in order by
    // TitresDeplacesDansLaPage, and a takes index 1.
    a->DeplacerDe(0, -150);
    d.TitresDeplacesDansLaPage(1);
    EXPECT_EQ(d.GetTitre(1), a);
    // Only the title status goes; the element stays in the document as plain text.
    d.SupprimerTitre(a);
    EXPECT_FALSE(a->EstUnTitre());
    EXPECT_EQ(d.Elements().Element(a->GetID()), a);
    ExpectCoherent(d);
    d.ChangementFormatPage(1, ModuleDocuments::Couleur(0xFFFFCC), ModuleDocuments::Couleur(0));
    d.ChangementFormatPage(9, ModuleDocuments::Couleur(0xFFFFCC), ModuleDocuments::Couleur(0));
}
