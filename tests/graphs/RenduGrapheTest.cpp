// The graph picture of a two-state circuit: two series in their colours, the legend
// and a coordinates label, drawn as the panel draws them and saved for a look.
#include <QImage>

#include "CircuitsGraphes.h"
#include "GraphesTestSupport.h"
#include "PanneauGrapheEspion.h"
#include "geometry/CPoint.h"
#include "geometry/CPosition.h"
#include "graphs/CEtiquetteCoordonnees.h"
#include "graphs/CGrapheur.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace {

class RenduGraphe : public graphes_test::GraphesTest {
protected:
    // The factory is static and its lambda holds a reference to a panel local to the test body, so
    // it must not survive into the next test.
    void TearDown() override { CGrapheur::fabriqueConteneur = nullptr; }
};

// Counts exact matches only: a pixel blended with its neighbours, as at a smoothed edge, is left
// out.
int Comptage(const platform::Picture& image, platform::Color c) {
    int n = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (image.Pixel(x, y) == c) ++n;
    return n;
}

} // namespace

TEST_F(RenduGraphe, TwoSeriesLegendAndCoordinatesLabel) {
    graphes_test::DiviseurDiode c;
    // Declared before the grapheur, hence destroyed after it: the factory hands out a bare pointer
    // to this local.
    graphes_test::PanneauGrapheEspion panneau;
    CGrapheur::fabriqueConteneur = [&panneau](CGrapheur&) { return &panneau; };
    auto g = std::make_shared<CGrapheur>(c.simulateur);
    g->NouveauConteneur();
    g->CreationGraphe(480, 320, 24);
    // The type of x is left at its default, which serves as the horizontal axis; p gets no
    // notation, so no parameter is named.
    CDonneesAxe x, y, p;
    x.notation = c.N(c.r1);
    x.grandeur = c.r1->GetLitteral()->grandeur;
    x.unite = c.r1->GetLitteral()->unite;
    x.valeurMinimum = 0;
    x.valeurMaximum = 30000;
    y.typeAxe = ModuleCourbes::Vertical;
    y.notation = c.N(c.voltmetre);
    y.grandeur = c.voltmetre->GetLitteral()->grandeur;
    y.unite = c.voltmetre->GetLitteral()->unite;
    y.valeurMinimum = 0;
    y.valeurMaximum = 1;
    p.typeAxe = ModuleCourbes::Parametre;
    ASSERT_TRUE(g->DefinitionGraphe(x, y, p)) << g->RaisonRefus();
    // Fatal, because `serie[1]` is indexed below.
    ASSERT_EQ(g->graphe->serie.size(), 2u);
    ASSERT_TRUE(g->LegendeContenueDansGraphe());

    // What the panel shows: the graph picture, the legend over it, a cursor label.
    auto& image = *g->imageGraphe;
    auto* gr = image.Graphics();
    auto legende = g->GetLegende();
    gr->DrawObject(*legende->legende2D, 0, 0);
    const auto& s2 = *g->graphe->serie[1];
    // A computed point from the middle of the series (index 20 of 41), so the label is anchored on
    // the curve itself.
    const CPoint point(s2.x[s2.x.size() / 2], s2.y[s2.y.size() / 2]);
    auto pixel = g->PointGrapheToPixelImage(point);
    const std::string texte = g->graphe->TexteCoordonneesDuPoint(point);
    const auto ligne = texte.find('\n');
    CEtiquetteCoordonnees etiquette;
    // The first newline separates the label's two lines: "a\nb" gives "a" and "b". Without one,
    // npos + 1 wraps to 0 and both would hold the whole text.
    etiquette.SetCoordonnees(point.x, point.y, pixel->i, pixel->j, texte.substr(0, ligne), texte.substr(ligne + 1));
    gr->DrawObject(*etiquette.etiq2D, 0, 0);

    // Both state colours are drawn, on a white background with its grid.
    const auto c1 = g->graphe->couleursSeries.Value(g->graphe->serie[0]->GetReference());
    const auto c2 = g->graphe->couleursSeries.Value(s2.GetReference());
    // Were the colours equal, each count below could be met by the other series alone.
    EXPECT_NE(c1, c2);
    EXPECT_GT(Comptage(image, c1), 20);
    EXPECT_GT(Comptage(image, c2), 20);
    EXPECT_EQ(image.Pixel(2, 2), platform::Color(255, 255, 255));

    // QImage wraps these pixels without copying them, so the picture must outlive it; rows are
    // taken as width times 4 bytes, with no padding.
    QImage q(reinterpret_cast<const uchar*>(image.Bits()), image.Width(), image.Height(), QImage::Format_RGB32);
    EXPECT_TRUE(q.save("/tmp/graphe_deux_series.png"));
    auto& bande = *g->imageParametre;
    QImage qp(reinterpret_cast<const uchar*>(bande.Bits()), bande.Width(), bande.Height(), QImage::Format_RGB32);
    EXPECT_TRUE(qp.save("/tmp/graphe_bande_parametre.png"));
}
