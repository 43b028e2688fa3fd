// The graph exported as a 2D document element: its frame, its shapes, the legend and
// the pinned labels taken from the panel, its stream records and its picture.
#include <cmath>

#include "CircuitsGraphes.h"
#include "GraphesTestSupport.h"
#include "PanneauGrapheEspion.h"
#include "core/CObjectStream.h"
#include "documents/CElement2D.h"
#include "documents/CGroupeElements2D.h"
#include "documents/ModuleDocuments.h"
#include "geometry/CCadre.h"
#include "geometry/CPosition.h"
#include "graphs/CGrapheur.h"
#include "platform/CurveShape.h"
#include "platform/Picture.h"
#include "platform/RectShape.h"
#include "graphs/CEtiquetteCoordonnees.h"
#include "common/EncreTestSupport.h"

using graphes_test::DiviseurDiode;
using graphes_test::PanneauGrapheEspion;

namespace {

class ExportGraphe : public graphes_test::GraphesTest {
protected:
    void SetUp() override {
        GraphesTest::SetUp();
        ModuleDocuments::EnregistrerClasses(*App::createurObjet);
        CGrapheur::fabriqueConteneur = [this](CGrapheur&) { return &panneau; };
        circuit = std::make_unique<DiviseurDiode>();
        auto& c = *circuit;
        g = std::make_shared<CGrapheur>(c.simulateur);
        g->NouveauConteneur();
        g->CreationGraphe(480, 320, 20);
        CDonneesAxe x, y, p;
        x.notation = c.N(c.r1);
        x.grandeur = c.r1->GetLitteral()->grandeur;
        x.unite = c.r1->GetLitteral()->unite;
        x.valeurMinimum = 100;
        x.valeurMaximum = 30000;
        y.typeAxe = ModuleCourbes::Vertical;
        y.notation = c.N(c.voltmetre);
        y.grandeur = c.voltmetre->GetLitteral()->grandeur;
        y.unite = c.voltmetre->GetLitteral()->unite;
        y.valeurMinimum = -0.2;
        y.valeurMaximum = 1;
        p.typeAxe = ModuleCourbes::Parametre;
        ASSERT_TRUE(g->DefinitionGraphe(x, y, p));
        ASSERT_TRUE(g->LegendeContenueDansGraphe());
    }
    void TearDown() override { CGrapheur::fabriqueConteneur = nullptr; }
    std::unique_ptr<DiviseurDiode> circuit;
    PanneauGrapheEspion panneau;
    std::shared_ptr<CGrapheur> g;
};

// Every coordinate of a drawing is a finite number.
bool CoordonneesFinies(const platform::Object2D& o) {
    if (!std::isfinite(o.X()) || !std::isfinite(o.Y())) return false;
    if (auto* c = dynamic_cast<const platform::CurveShape*>(&o))
        if (!std::isfinite(c->X2) || !std::isfinite(c->Y2)) return false;
    if (auto* r = dynamic_cast<const platform::RectShape*>(&o))
        if (!std::isfinite(r->Width) || !std::isfinite(r->Height)) return false;
    if (auto* g = dynamic_cast<const platform::Group2D*>(&o))
        for (int i = 0; i < g->Count(); ++i)
            if (g->Item(i) && !CoordonneesFinies(*g->Item(i))) return false;
    return true;
}

} // namespace

TEST_F(ExportGraphe, ElementFrameShapesLegendAndLabels) {
    auto o = g->graphe->PositionOrigine();
    panneau.affiche = false;
    auto e = g->Element2DGraphe();
    auto cadre = e->GetCadre();
    EXPECT_EQ(cadre->gauche(), -o->i - 5);
    EXPECT_EQ(cadre->haut(), -o->j - 5);
    EXPECT_EQ(cadre->largeur(), 490);
    EXPECT_EQ(cadre->hauteur(), 330);
    EXPECT_TRUE(e->fondTransparent());
    auto dessin = e->GetRep2D();
    // Frame picture, the graph's own drawing (shared), the legend at its default place.
    ASSERT_EQ(dessin->Count(), 3);
    EXPECT_EQ(dessin->Item(1), g->graphe->graphe2D);
    auto legende = g->GetLegende();
    EXPECT_EQ(dessin->Item(2)->X(), legende->cadre->gauche() - o->i);
    EXPECT_EQ(dessin->Item(2)->Y(), -o->j);
    // The panel's legend button off: no legend.
    panneau.affiche = true;
    panneau.legendeAffichee = false;
    EXPECT_EQ(g->Element2DGraphe()->GetRep2D()->Count(), 2);
    // A legend dragged in the panel, and pinned labels.
    panneau.legendeAffichee = true;
    panneau.positionLegende = std::make_shared<CPosition>(120, 40);
    panneau.etiquettes = std::make_shared<platform::Group2D>();
    auto d = g->Element2DGraphe()->GetRep2D();
    ASSERT_EQ(d->Count(), 4);
    EXPECT_EQ(d->Item(2)->X(), 120 - o->i);
    EXPECT_EQ(d->Item(2)->Y(), 40 - o->j);
    EXPECT_EQ(d->Item(3), panneau.etiquettes);
}

TEST_F(ExportGraphe, StreamRecordsAndPicture) {
    const std::string element = g->DonneesElement2DGraphe();
    ASSERT_FALSE(element.empty());
    CObjectStream lecture(element);
    auto e = lecture.ReadObjectAs<CElement2D>("CElement2D");
    ASSERT_TRUE(e);
    EXPECT_FALSE(lecture.AnErrorOccurred());
    EXPECT_EQ(e->GetCadre()->largeur(), 490);
    const std::string groupe = g->DonneesGroupeElement2DGraphe();
    CObjectStream lg(groupe);
    auto grp = lg.ReadObjectAs<CGroupeElements2D>("CGroupeElements2D");
    ASSERT_TRUE(grp);
    EXPECT_EQ(grp->Count(), 1);
    // The picture: the graph picture's content 5 pixels in.
    panneau.legendeAffichee = false;
    g->RedessinerLesImages();
    auto image = g->ImageDuGraphe();
    ASSERT_EQ(image->Width(), 490);
    ASSERT_EQ(image->Height(), 330);
    EXPECT_EQ(image->Transparent, 1);
    int differents = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 480; ++x)
            if (image->Pixel(x + 5, y + 5) != g->imageGraphe->Pixel(x, y)) ++differents;
    EXPECT_EQ(differents, 0);
}

// A graph element written and read back through the object stream draws its axes and
// its legend where the original does, with the legend at its default place or where the
// panel shows it; exporting twice draws the same.
TEST_F(ExportGraphe, AnElementReadBackDrawsLikeTheOriginal) {
    auto relu = [&]() {
        CObjectStream lecture(g->DonneesElement2DGraphe());
        auto e = lecture.ReadObjectAs<CElement2D>("CElement2D");
        EXPECT_FALSE(lecture.AnErrorOccurred());
        return e;
    };
    auto differences = [](const platform::Picture& a, const platform::Picture& b) {
        if (a.Width() != b.Width() || a.Height() != b.Height()) return -1;
        int n = 0;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                if (a.Pixel(x, y) != b.Pixel(x, y)) ++n;
        return n;
    };
    g->RedessinerLesImages();
    for (const bool deplacee : {false, true}) {
        SCOPED_TRACE(deplacee ? "legend dragged" : "legend at its place");
        panneau.positionLegende = deplacee ? std::make_shared<CPosition>(150, 60) : nullptr;
        auto original = g->Element2DGraphe()->ImageBitMap();
        auto lu = relu();
        ASSERT_TRUE(lu);
        auto image = lu->ImageBitMap();
        ASSERT_TRUE(original && image);
        EXPECT_EQ(differences(*original, *image), 0);
        // The picture is not blank around the legend: the read-back one shows it too.
        auto sansLegende = [&] {
            panneau.legendeAffichee = false;
            auto i = g->Element2DGraphe()->ImageBitMap();
            panneau.legendeAffichee = true;
            return i;
        }();
        EXPECT_GT(differences(*sansLegende, *image), 0);
        EXPECT_EQ(differences(*g->Element2DGraphe()->ImageBitMap(), *original), 0);
    }
    // The axes: the graph's own picture, 5 pixels in, matches the read-back element.
    panneau.legendeAffichee = false;
    g->RedessinerLesImages();
    auto lu = relu();
    ASSERT_TRUE(lu);
    auto image = lu->ImageBitMap();
    int differents = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 480; ++x)
            if (image->Pixel(x + 5, y + 5) != g->imageGraphe->Pixel(x, y)) ++differents;
    EXPECT_EQ(differents, 0);
}

// Limits whose span the scale cannot represent reach neither the graph nor its
// record: the definition and the change of limits are refused, the graph keeps its
// limits, and its element record holds finite coordinates only, read back and written
// again to the same text.
TEST_F(ExportGraphe, LimitsTooCloseForTheScaleLeaveTheRecordFinite) {
    auto recordFini = [this] {
        const std::string texte = g->DonneesElement2DGraphe();
        ASSERT_FALSE(texte.empty());
        CObjectStream lecture(texte);
        auto e = lecture.ReadObjectAs<CElement2D>("CElement2D");
        ASSERT_TRUE(e);
        EXPECT_FALSE(lecture.AnErrorOccurred());
        EXPECT_TRUE(CoordonneesFinies(*g->Element2DGraphe()->GetRep2D()));
        EXPECT_TRUE(CoordonneesFinies(*e->GetRep2D()));
        auto s = std::make_shared<CObjectStream>();
        s->WriteObject(e.get());
        s->Close();
        EXPECT_EQ(s->GetStreamText(), texte);
    };
    const std::pair<double, double> limites[] = {{1e-307, 1.5e-307}, {0, 5e-301}, {-2e-305, 1e-305}};
    for (const int32_t type : {ModuleCourbes::Vertical, ModuleCourbes::Horizontal})
        for (const auto& [a, b] : limites) {
            SCOPED_TRACE(std::to_string(type) + ": " + std::to_string(a) + " " + std::to_string(b));
            auto x = g->GetDonneesAxe(ModuleCourbes::Horizontal);
            auto y = g->GetDonneesAxe(ModuleCourbes::Vertical);
            auto p = g->GetDonneesAxe(ModuleCourbes::Parametre);
            auto& d = type == ModuleCourbes::Vertical ? y : x;
            d->valeurMinimum = a;
            d->valeurMaximum = b;
            d->modifiees = true;
            EXPECT_FALSE(g->DefinitionGraphe(*x, *y, *p));
            EXPECT_FALSE(g->RaisonRefus().empty());
            recordFini();
            g->ChangementLimitesAxe(*d);
            EXPECT_EQ(g->GetDonneesAxe(ModuleCourbes::Vertical)->valeurMinimum, -0.2);
            EXPECT_EQ(g->GetDonneesAxe(ModuleCourbes::Horizontal)->valeurMinimum, 100);
            for (double e : g->graphe->GetEchelles()) EXPECT_TRUE(std::isfinite(e) && e > 0);
            recordFini();
        }
}

// The picture of the graph shows every label it draws, those at the axes' ends and a
// pinned label at the edge included, clear of its edges, whatever the ranges.
TEST_F(ExportGraphe, ThePictureHoldsTheLabelsAtTheEnds) {
    struct Cas {
        double xMin, xMax, yMin, yMax;
    };
    const Cas cas[] = {{100, 30000, -0.2, 1}, {-30000, 30000, -1000, 1000}, {0.001, 0.009, -0.0001, 0.0003},
                       {1, 2, 5, 7}};
    auto o = g->graphe->PositionOrigine();
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.xMin << " .. " << c.xMax << " x " << c.yMin << " .. " << c.yMax);
        CDonneesAxe x, y, p;
        x.notation = circuit->N(circuit->r1);
        x.grandeur = circuit->r1->GetLitteral()->grandeur;
        x.unite = circuit->r1->GetLitteral()->unite;
        x.valeurMinimum = c.xMin;
        x.valeurMaximum = c.xMax;
        y.typeAxe = ModuleCourbes::Vertical;
        y.notation = circuit->N(circuit->voltmetre);
        y.grandeur = circuit->voltmetre->GetLitteral()->grandeur;
        y.unite = circuit->voltmetre->GetLitteral()->unite;
        y.valeurMinimum = c.yMin;
        y.valeurMaximum = c.yMax;
        p.typeAxe = ModuleCourbes::Parametre;
        if (!g->DefinitionGraphe(x, y, p)) continue;
        o = g->graphe->PositionOrigine();
        for (bool etiquette : {false, true}) {
            SCOPED_TRACE(etiquette ? "with labels pinned at the edges" : "");
            panneau.etiquettes = nullptr;
            if (etiquette) {
                // Labels pinned at the ends of a curve, at the right edge and at the
                // bottom left corner: their texts stand under their crosses, centred.
                panneau.etiquettes = std::make_shared<platform::Group2D>();
                const struct { int x, y; } points[] = {{480, 160}, {0, 318}};
                for (const auto& pt : points) {
                    CEtiquetteCoordonnees l;
                    l.SetCoordonnees(c.xMax, c.yMax, pt.x, pt.y, "R1 = 29.9 k\u03A9", "U = 0.612 V");
                    auto dessin = l.CopieEtiq2D();
                    dessin->SetX(dessin->X() - o->i);
                    dessin->SetY(dessin->Y() - o->j);
                    panneau.etiquettes->Append(dessin);
                }
            }
            auto e = g->Element2DGraphe();
            EXPECT_TRUE(encre_test::ElementTientSonDessin(*e));
            // The graph keeps its place: the frame only grows around it.
            auto cadre = e->GetCadre();
            EXPECT_LE(cadre->gauche(), -o->i - 5);
            EXPECT_LE(cadre->haut(), -o->j - 5);
            EXPECT_GE(cadre->droit(), 480 - o->i + 5);
            EXPECT_GE(cadre->bas(), 320 - o->j + 5);
            EXPECT_EQ(e->GetRep2D()->Item(1), g->graphe->graphe2D);
        }
    }
}
