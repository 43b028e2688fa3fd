// The circuit window's columns: the column bookkeeping on its own, then the window's
// splitters driven with the mouse, panels entering and leaving column 2, and a seeded
// random run of drags, resizes, installs and removals after each of which every panel
// and splitter is checked against the layout's rules and the window's minimum size.
#include <QMouseEvent>
#include <QTest>

#include <random>

#include "common/ImagesEssai.h"
#include "FenetreTestSupport.h"
#include "app/CColonneFenetre.h"
#include "app/CSeparateurHorizontal.h"
#include "app/CSeparateurVertical.h"
#include "editor/CConteneurInstrument.h"

using namespace fenetre_test;

namespace {

class PanneauEssai : public CConteneurInstrument {
public:
    explicit PanneauEssai(int minimum, int hauteur, bool bas = false) : minimum_(minimum) {
        numeroColonne = 2;
        jusquEnBas = bas;
        resize(200, hauteur);
    }
    int HauteurMinimum() const override { return minimum_; }

private:
    int minimum_;
};

// A column of three panels stacked by hand in `zone`, the last one to the bottom
// (at 400) when `bas`.
struct ColonneEssai {
    QWidget zone;
    CColonneFenetre c;
    std::vector<std::unique_ptr<PanneauEssai>> panneaux;
    ColonneEssai(bool bas) {
        zone.resize(700, 400);
        c.largeur = 320;
        int y = 0;
        for (int k = 0; k < 3; ++k) {
            const bool dernierEnBas = bas && k == 2;
            panneaux.push_back(std::make_unique<PanneauEssai>(20, 80, dernierEnBas));
            PanneauEssai* p = panneaux.back().get();
            p->setParent(&zone);
            p->setGeometry(5, y, 320, dernierEnBas ? 400 - y : 80);
            c.conteneur.push_back(p);
            y += p->height();
            if (!dernierEnBas) {
                auto* s = new CSeparateurHorizontal(&zone);
                s->setGeometry(5, y, 320, 10);
                c.separateur.push_back(s);
                y += 10;
            }
        }
        c.MiseAjourBasColonne();
    }
};

void Glisser(QWidget* w, QPoint de) {
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(5, 5));
    QMouseEvent mouvement(QEvent::MouseMove, QPointF(5 + de.x(), 5 + de.y()), w->mapToGlobal(QPointF(5 + de.x(), 5 + de.y())),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &mouvement);
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(5 + de.x(), 5 + de.y()));
    QApplication::processEvents();
}

// Every rule of the layout, checked on the controls themselves.
void VerifierDisposition(FenetreZandrup* f) {
    const int H = f->ZoneColonnes()->height(), W = f->ZoneColonnes()->width();
    const CColonneFenetre& c1 = *f->Colonne(1);
    const CColonneFenetre& c2 = *f->Colonne(2);
    EXPECT_GE(c1.largeur, 310);
    EXPECT_GE(c2.largeur, 310);
    EXPECT_EQ(c1.largeur + 10 + c2.largeur, W);
    EXPECT_EQ(f->SeparateurVertical()->geometry(), QRect(c1.largeur, 0, 10, H));
    std::vector<QRect> rects{f->SeparateurVertical()->geometry()};
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        const CColonneFenetre& c = *f->Colonne(n);
        const int x = n == 1 ? 0 : c1.largeur + 10;
        int y = 0;
        for (size_t i = 0; i < c.conteneur.size(); ++i) {
            QWidget* p = c.conteneur[i];
            EXPECT_EQ(p->geometry(), QRect(x, y, c.largeur, p->height())) << i;
            EXPECT_GE(p->height(), CColonneFenetre::HauteurMinimumPanneau(p)) << i;
            rects.push_back(p->geometry());
            y += p->height();
            if (i < c.separateur.size()) {
                EXPECT_EQ(c.separateur[i]->geometry(), QRect(x, y, c.largeur, 10)) << i;
                rects.push_back(c.separateur[i]->geometry());
                y += 10;
            } else {
                EXPECT_TRUE(CColonneFenetre::JusquEnBas(p));
                EXPECT_EQ(y, H);
            }
        }
        EXPECT_EQ(c.bas, y);
        EXPECT_LE(c.bas, H);
    }
    for (size_t a = 0; a < rects.size(); ++a) {
        EXPECT_GE(rects[a].width(), 0);
        EXPECT_GE(rects[a].height(), 0);
        for (size_t b = a + 1; b < rects.size(); ++b) EXPECT_FALSE(rects[a].intersects(rects[b])) << a << " " << b;
    }
    // The minimum size: column 1 at 310 beside the splitter and column 2 whole; the
    // lowest height keeps the schematic panel at 365 or more (a resize changes only
    // its height) and column 2 whole, and one of the two is tight.
    const int cadre = f->width() - W, haut = f->height() - H;
    EXPECT_EQ(f->minimumWidth(), 310 + 10 + c2.largeur + cadre);
    const int hMin = f->minimumHeight() - haut;
    const int schema = f->ConteneurSchema()->height();
    EXPECT_GE(schema - (H - hMin), 365);
    EXPECT_GE(hMin, c2.EstVide() ? 0 : c2.bas);
    EXPECT_TRUE(schema - (H - hMin) == 365 || hMin == c2.bas);
}

} // namespace

TEST(CColonneFenetre, NewColumn) {
    CColonneFenetre c;
    EXPECT_TRUE(c.EstVide());
    EXPECT_EQ(c.HauteurMinimum(), 525);
    EXPECT_EQ(c.LargeurMinimum(), 310);
    c.bas = 77;
    c.MiseAjourBasColonne();
    EXPECT_EQ(c.bas, 0);
    // Widening an empty column changes only its width; moves do nothing.
    c.ChangementLargeur(-20);
    EXPECT_EQ(c.largeur, -20);
    c.DeplacementVerticalAPartirDe(30, 1);
    EXPECT_EQ(c.NumeroConteneur(nullptr), 0);
    EXPECT_EQ(c.NumeroSeparateur(nullptr), 0);
}

TEST(CColonneFenetre, MovesAndLookups) {
    ColonneEssai e(true);   // 0-80, 80-90, 90-170, 170-180, 180-400
    CColonneFenetre& c = e.c;
    EXPECT_EQ(c.bas, 400);
    EXPECT_EQ(c.HauteurMinimum(), 180 + 20);
    EXPECT_EQ(c.NumeroConteneur(e.panneaux[1].get()), 2);
    EXPECT_EQ(c.NumeroSeparateur(c.separateur[1]), 2);
    QWidget etranger;
    EXPECT_EQ(c.NumeroConteneur(&etranger), 0);
    EXPECT_EQ(c.NumeroSeparateur(&etranger), 0);
    // From 3: only the bottom panel moves down, its bottom stays.
    c.DeplacementVerticalAPartirDe(30, 3);
    EXPECT_EQ(e.panneaux[2]->geometry(), QRect(5, 210, 320, 190));
    EXPECT_EQ(c.separateur[1]->y(), 170);
    // Outside the panels: nothing.
    for (int depuis : {0, 4}) c.DeplacementVerticalAPartirDe(50, depuis);
    EXPECT_EQ(e.panneaux[2]->geometry(), QRect(5, 210, 320, 190));
    // From 2, upwards.
    c.DeplacementVerticalAPartirDe(-10, 2);
    EXPECT_EQ(e.panneaux[1]->y(), 80);
    EXPECT_EQ(c.separateur[1]->y(), 160);
    EXPECT_EQ(e.panneaux[2]->geometry(), QRect(5, 200, 320, 200));
    c.MiseAjourBasColonne();
    EXPECT_EQ(c.bas, 400);
    // A taller window goes to the bottom panel.
    c.ChangementHauteurFenetre(40);
    EXPECT_EQ(e.panneaux[2]->height(), 240);
    EXPECT_EQ(c.bas, 440);
    // Width and horizontal moves reach every panel and splitter.
    c.ChangementLargeur(-20);
    c.DeplacementHorizontal(7);
    for (QWidget* w : c.conteneur) EXPECT_EQ(QPoint(w->x(), w->width()), QPoint(12, 300));
    for (QWidget* w : c.separateur) EXPECT_EQ(QPoint(w->x(), w->width()), QPoint(12, 300));
    EXPECT_EQ(c.largeur, 300);
}

TEST(CColonneFenetre, ColumnWithoutBottomPanel) {
    ColonneEssai e(false);   // three panels, three splitters: bas 270
    CColonneFenetre& c = e.c;
    EXPECT_EQ(c.bas, 270);
    EXPECT_EQ(c.HauteurMinimum(), 270);
    c.ChangementHauteurFenetre(40);
    EXPECT_EQ(c.bas, 270);
    EXPECT_EQ(e.panneaux[2]->height(), 80);
    // Marks cleared on every panel.
    for (auto& p : e.panneaux) p->SetDonneesModifiees(true);
    c.DonneesSynchroniseesAvecFichier();
    for (auto& p : e.panneaux) EXPECT_FALSE(p->DonneesModifiees());
}

// The vertical splitter follows the mouse down to 310 pixels for either column,
// never past it; a drag back to the pressed point asks nothing.
TEST_F(FenetreTest, VerticalSplitterDragLimits) {
    CSeparateurVertical* s = fenetre->SeparateurVertical();
    CColonneFenetre& c1 = *fenetre->Colonne(1);
    CColonneFenetre& c2 = *fenetre->Colonne(2);
    VerifierDisposition(fenetre);
    const int total = c1.largeur + c2.largeur;
    // To the left: to exactly 310, then one pixel more is refused.
    Glisser(s, QPoint(310 - c1.largeur - 1, 0));
    EXPECT_EQ(c1.largeur, total - c2.largeur);
    const int gauche = 310 - c1.largeur;
    if (gauche < 0) {
        Glisser(s, QPoint(gauche - 1, 0));   // refused whole
        EXPECT_GT(c1.largeur, 310);
        Glisser(s, QPoint(gauche, 0));
    }
    EXPECT_EQ(c1.largeur, 310);
    EXPECT_EQ(s->x(), 310);
    Glisser(s, QPoint(-1, 0));
    EXPECT_EQ(c1.largeur, 310);
    VerifierDisposition(fenetre);
    // To the right: column 2 down to exactly 310.
    Glisser(s, QPoint(c2.largeur - 310 + 1, 0));
    EXPECT_EQ(c1.largeur, 310);
    Glisser(s, QPoint(c2.largeur - 310, 0));
    EXPECT_EQ(c2.largeur, 310);
    EXPECT_EQ(s->x(), c1.largeur);
    VerifierDisposition(fenetre);
    // Press and move back to the press point: nothing.
    QTest::mousePress(s, Qt::LeftButton, {}, QPoint(5, 5));
    QMouseEvent retour(QEvent::MouseMove, QPointF(5, 5), s->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(s, &retour);
    QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(c2.largeur, 310);
}

// Column 1's splitter trades height between the schematic panel (365 at least) and
// the component list (its own minimum); column 2's last splitter stops at the bottom.
TEST_F(FenetreTest, HorizontalSplitterDragLimits) {
    fenetre->resize(900, 800);
    QApplication::processEvents();
    CColonneFenetre& c1 = *fenetre->Colonne(1);
    CSeparateurHorizontal* s1 = c1.separateur.front();
    QWidget* schema = fenetre->ConteneurSchema();
    QWidget* liste = fenetre->ConteneurNomenclature();
    const int minListe = CColonneFenetre::HauteurMinimumPanneau(liste);
    EXPECT_GE(minListe, 150);
    const int h = fenetre->ZoneColonnes()->height();
    // Down until the list keeps exactly its minimum.
    const int bas = liste->height() - minListe;
    Glisser(s1, QPoint(0, bas + 1));
    EXPECT_EQ(liste->y(), s1->y() + 10);
    Glisser(s1, QPoint(0, bas));
    EXPECT_EQ(liste->height(), minListe);
    EXPECT_EQ(liste->y() + liste->height(), h);
    EXPECT_EQ(schema->height(), h - 10 - minListe);
    VerifierDisposition(fenetre);
    // Up until the schematic panel keeps exactly 365.
    Glisser(s1, QPoint(0, 365 - schema->height() - 1));
    EXPECT_EQ(schema->height(), h - 10 - minListe);
    Glisser(s1, QPoint(0, 365 - schema->height()));
    EXPECT_EQ(schema->height(), 365);
    EXPECT_EQ(s1->y(), 365);
    VerifierDisposition(fenetre);

    // Column 2: one panel; its splitter goes exactly to the bottom, not a pixel more.
    auto* p = new PanneauEssai(40, 100);
    ASSERT_TRUE(fenetre->InstallerConteneur(p));
    CSeparateurHorizontal* s2 = fenetre->Colonne(2)->separateur.front();
    EXPECT_EQ(s2->geometry().top(), 100);
    const int jusquAuBas = h - 110;
    Glisser(s2, QPoint(0, jusquAuBas + 1));
    EXPECT_EQ(p->height(), 100);
    Glisser(s2, QPoint(0, jusquAuBas));
    EXPECT_EQ(p->height(), h - 10);
    EXPECT_EQ(fenetre->Colonne(2)->bas, h);
    EXPECT_FALSE(fenetre->RectangleDroit()->isVisible());
    VerifierDisposition(fenetre);
    // Up to the panel's minimum.
    Glisser(s2, QPoint(0, 40 - p->height() - 1));
    EXPECT_EQ(p->height(), h - 10);
    Glisser(s2, QPoint(0, 40 - p->height()));
    EXPECT_EQ(p->height(), 40);
    EXPECT_TRUE(fenetre->RectangleDroit()->isVisible());
    EXPECT_EQ(fenetre->RectangleDroit()->y(), 51);
    VerifierDisposition(fenetre);
}

// Panels enter column 2 at its bottom with a splitter; an exact fit is accepted and a
// pixel less refused; the removal of a middle panel closes the gap.
// Finishing the window gives the component list a quarter of the window's height, or
// its minimum when that is more, by moving column 1's first splitter.
TEST_F(FenetreTest, FinishingTheWindowSizesTheComponentList) {
    QWidget* liste = fenetre->ConteneurNomenclature();
    const int minListe = CColonneFenetre::HauteurMinimumPanneau(liste);
    CSeparateurHorizontal* s1 = fenetre->Colonne(1)->separateur.front();
    for (int hauteur : {900, 800, 560, 700}) {
        fenetre->resize(900, hauteur);
        QApplication::processEvents();
        // The move is the whole part of (height - target), so a target of 162.5 from
        // 200 pixels leaves 163.
        const double cible = std::max<double>(minListe, 0.25 * fenetre->height());
        const int attendue = liste->height() - static_cast<int>(liste->height() - cible);
        fenetre->FinitionOuvertureFenetre();
        QApplication::processEvents();
        EXPECT_EQ(liste->height(), attendue) << hauteur;
        EXPECT_EQ(s1->y() + s1->height(), liste->y()) << hauteur;
        EXPECT_EQ(fenetre->ConteneurSchema()->y() + fenetre->ConteneurSchema()->height(), s1->y()) << hauteur;
        VerifierDisposition(fenetre);
    }
}

TEST_F(FenetreTest, PanelsInstalledAndRemovedInColumnTwo) {
    CColonneFenetre& c2 = *fenetre->Colonne(2);
    const int h = fenetre->ZoneColonnes()->height();
    EXPECT_TRUE(c2.EstVide());
    EXPECT_EQ(fenetre->RectangleDroit()->y(), 11);
    auto* a = new PanneauEssai(30, 60);
    auto* b = new PanneauEssai(30, 70);
    ASSERT_TRUE(fenetre->InstallerConteneur(a));
    ASSERT_TRUE(fenetre->InstallerConteneur(b));
    EXPECT_EQ(a->geometry(), QRect(fenetre->Colonne(1)->largeur + 10, 0, c2.largeur, 60));
    EXPECT_EQ(b->y(), 70);
    EXPECT_EQ(c2.bas, 150);
    EXPECT_EQ(fenetre->RectangleDroit()->y(), 151);
    VerifierDisposition(fenetre);
    fenetre->grab().save(QString::fromStdString(Chemin("colonne2.png")));
    testsupport::GarderImage(fenetre->grab(), "colonne2.png");
    // Exactly the room left (less the splitter) is enough, a pixel more is not.
    auto* trop = new PanneauEssai(h - 150 - 10 + 1, 50);
    EXPECT_FALSE(fenetre->InstallerConteneur(trop));
    EXPECT_EQ(c2.conteneur.size(), 2u);
    EXPECT_EQ(trop->parentWidget(), nullptr);
    delete trop;
    auto* c = new PanneauEssai(h - 150 - 10, 50);
    ASSERT_TRUE(fenetre->InstallerConteneur(c));
    EXPECT_EQ(c->height(), h - 160);
    EXPECT_EQ(c2.bas, h);
    VerifierDisposition(fenetre);
    // The middle one leaves: the third moves up by 70 + 10.
    fenetre->SuppressionConteneur(static_cast<QWidget*>(b));
    EXPECT_EQ(c2.conteneur, (std::vector<QWidget*>{a, c}));
    EXPECT_EQ(c->y(), 70);
    EXPECT_EQ(c2.bas, h - 80);
    EXPECT_EQ(c2.separateur.size(), 2u);
    VerifierDisposition(fenetre);
    // A panel grows into the free area; the one above the last one takes from it.
    EXPECT_TRUE(fenetre->AjustementHauteurConteneur(c, 80));
    EXPECT_FALSE(fenetre->AjustementHauteurConteneur(c, 1));
    EXPECT_FALSE(fenetre->AjustementHauteurConteneur(a, c->height() - c->HauteurMinimum() + 1));
    EXPECT_TRUE(fenetre->AjustementHauteurConteneur(a, 20));
    EXPECT_EQ(a->height(), 80);
    EXPECT_EQ(c->y(), 90);
    VerifierDisposition(fenetre);
    // A stranger, or a panel extending to the bottom, does not move.
    PanneauEssai etranger(20, 40);
    EXPECT_FALSE(fenetre->AjustementHauteurConteneur(&etranger, 10));
    EXPECT_FALSE(fenetre->AjustementHauteurConteneur(nullptr, 10));
    // All gone: back to an empty column, the filler at 11.
    fenetre->SuppressionConteneur(static_cast<QWidget*>(c));
    fenetre->SuppressionConteneur(static_cast<QWidget*>(a));
    EXPECT_TRUE(c2.EstVide());
    EXPECT_EQ(c2.bas, 0);
    EXPECT_EQ(fenetre->RectangleDroit()->y(), 11);
    VerifierDisposition(fenetre);
}

// A panel that shrank at its own request and then asks to grow by more than the
// window can give is refused whole: it keeps its height, and so does the panel under
// it or the free area, whether it has a panel under it or is the last of the column.
TEST_F(FenetreTest, AGrowthTheRoomCannotGiveIsRefusedWholeAfterAShrink) {
    struct Cas {
        const char* nom;
        bool dernier;
    };
    for (const Cas& cas : {Cas{"a panel under it", false}, Cas{"the last of the column", true}}) {
        SCOPED_TRACE(cas.nom);
        CColonneFenetre& c2 = *fenetre->Colonne(2);
        const int h = fenetre->ZoneColonnes()->height();
        auto* a = new PanneauEssai(30, 200);
        PanneauEssai* b = cas.dernier ? nullptr : new PanneauEssai(30, 100);
        ASSERT_TRUE(fenetre->InstallerConteneur(a));
        if (b != nullptr) {
            ASSERT_TRUE(fenetre->InstallerConteneur(b));
        }
        ASSERT_TRUE(fenetre->AjustementHauteurConteneur(a, -100));
        ASSERT_EQ(a->height(), 100);
        // What the panel below, or the free area, can give, and one pixel more.
        const int place = b != nullptr ? b->height() - b->HauteurMinimum() : h - c2.bas;
        const int hb = b != nullptr ? b->height() : 0, bas = c2.bas;
        EXPECT_FALSE(fenetre->AjustementHauteurConteneur(a, place + 1));
        EXPECT_EQ(a->height(), 100);
        if (b != nullptr) {
            EXPECT_EQ(b->height(), hb);
        }
        EXPECT_EQ(c2.bas, bas);
        VerifierDisposition(fenetre);
        // All of it is given.
        EXPECT_TRUE(fenetre->AjustementHauteurConteneur(a, place));
        EXPECT_EQ(a->height(), 100 + place);
        VerifierDisposition(fenetre);
        if (b != nullptr) fenetre->SuppressionConteneur(static_cast<QWidget*>(b));
        fenetre->SuppressionConteneur(static_cast<QWidget*>(a));
        ASSERT_TRUE(c2.EstVide());
    }
}

// A resize goes to column 1's width and to the schematic panel's height.
TEST_F(FenetreTest, ResizeGoesToColumnOneAndTheSchematic) {
    auto* p = new PanneauEssai(30, 60);
    ASSERT_TRUE(fenetre->InstallerConteneur(p));
    const QRect avantP = p->geometry();
    const QRect avantListe = fenetre->ConteneurNomenclature()->geometry();
    const int schema = fenetre->ConteneurSchema()->height();
    const int l1 = fenetre->Colonne(1)->largeur, l2 = fenetre->Colonne(2)->largeur;
    fenetre->resize(fenetre->width() + 100, fenetre->height() + 50);
    QApplication::processEvents();
    EXPECT_EQ(fenetre->Colonne(1)->largeur, l1 + 100);
    EXPECT_EQ(fenetre->Colonne(2)->largeur, l2);
    EXPECT_EQ(p->geometry(), avantP.translated(100, 0));
    EXPECT_EQ(fenetre->ConteneurSchema()->height(), schema + 50);
    EXPECT_EQ(fenetre->ConteneurNomenclature()->geometry(), QRect(0, avantListe.y() + 50, l1 + 100, avantListe.height()));
    VerifierDisposition(fenetre);
}

// A seeded random run: every step leaves a sound layout, a refused drag changes
// nothing, and an accepted one moves exactly its two sides.
TEST_F(FenetreTest, RandomDragsAndResizesKeepTheLayout) {
    std::mt19937 alea(20261217);
    auto tirer = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(alea); };
    std::vector<PanneauEssai*> panneaux;
    for (int etape = 0; etape < 150; ++etape) {
        SCOPED_TRACE(etape);
        CColonneFenetre& c1 = *fenetre->Colonne(1);
        CColonneFenetre& c2 = *fenetre->Colonne(2);
        const int operation = tirer(0, 5);
        SCOPED_TRACE(testing::Message() << "operation " << operation);
        switch (operation) {
        case 0: {
            const int dx = tirer(-300, 300);
            const int l1 = c1.largeur, l2 = c2.largeur;
            Glisser(fenetre->SeparateurVertical(), QPoint(dx, 0));
            const bool accepte = dx == 0 || (l1 + dx >= 310 && l2 - dx >= 310);
            EXPECT_EQ(c1.largeur, accepte ? l1 + dx : l1);
            EXPECT_EQ(c2.largeur, accepte ? l2 - dx : l2);
            break;
        }
        case 1:
        case 2: {
            CColonneFenetre& c = tirer(0, 1) == 0 || c2.separateur.empty() ? c1 : c2;
            const size_t i = static_cast<size_t>(tirer(0, static_cast<int>(c.separateur.size()) - 1));
            QWidget* dessus = c.conteneur[i];
            QWidget* dessous = i + 1 < c.conteneur.size() ? c.conteneur[i + 1] : nullptr;
            const int dy = tirer(-200, 200);
            const int hDessus = dessus->height(), hDessous = dessous ? dessous->height() : 0;
            const int H = fenetre->ZoneColonnes()->height();
            bool accepte = hDessus + dy >= CColonneFenetre::HauteurMinimumPanneau(dessus);
            if (dessous) accepte = accepte && hDessous - dy >= CColonneFenetre::HauteurMinimumPanneau(dessous);
            else accepte = accepte && dessus->y() + hDessus + dy + 10 <= H;
            Glisser(c.separateur[i], QPoint(0, dy));
            if (dy == 0) accepte = true;
            EXPECT_EQ(dessus->height(), accepte ? hDessus + dy : hDessus);
            if (dessous) {
                EXPECT_EQ(dessous->height(), accepte ? hDessous - dy : hDessous);
            }
            break;
        }
        case 3: {
            const QSize m = fenetre->minimumSize();
            const QSize taille(m.width() + tirer(-40, 500), m.height() + tirer(-40, 300));
            SCOPED_TRACE(testing::Message() << "resize " << taille.width() << "x" << taille.height() << " min "
                                            << m.width() << "x" << m.height());
            fenetre->resize(taille);
            QApplication::processEvents();
            EXPECT_GE(fenetre->width(), m.width());
            EXPECT_GE(fenetre->height(), m.height());
            break;
        }
        case 4: {
            auto* p = new PanneauEssai(tirer(20, 120), tirer(20, 200));
            const int place = fenetre->ZoneColonnes()->height() - c2.bas - 10;
            const bool attendu = place >= p->HauteurMinimum();
            EXPECT_EQ(fenetre->InstallerConteneur(p), attendu);
            if (attendu) panneaux.push_back(p);
            else delete p;
            break;
        }
        case 5:
            if (!panneaux.empty()) {
                const size_t k = static_cast<size_t>(tirer(0, static_cast<int>(panneaux.size()) - 1));
                fenetre->SuppressionConteneur(static_cast<QWidget*>(panneaux[k]));
                panneaux.erase(panneaux.begin() + static_cast<long>(k));
            }
            break;
        }
        QApplication::processEvents();
        VerifierDisposition(fenetre);
        if (HasFailure()) break;
    }
}
