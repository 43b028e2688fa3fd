// Labels, legend, grid, background, colours and the graph's geometry: pixels and
// values, axis placement, series in the colours of their states, legends.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "GraphesTestSupport.h"
#include "common/EtiquetteTestSupport.h"
#include "common/ImagesEssai.h"
#include "algebra/ModuleExpAlg.h"
#include "core/ConstantesApp.h"
#include "geometry/CCadre.h"
#include "geometry/CPoint.h"
#include "geometry/CPosition.h"
#include "geometry/CRectangle.h"
#include "graphs/CEtiquetteCoordonnees.h"
#include "graphs/CGraphe.h"
#include "graphs/CPointCourbe.h"
#include "platform/CurveShape.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/RectShape.h"
#include "platform/StringShape.h"
#include "platform/qt/QtGraphics.h"

namespace {

class Graphe : public graphes_test::GraphesTest {};

// Expected widths are measured on the module's own scratch picture, with the font it carries, and
// cut to whole pixels. The tests therefore hold on a machine whose font has other widths, where
// fixed numbers would not.
int32_t Largeur(const std::string& t) {
    return static_cast<int32_t>(ModuleCourbes::gImageBrouillon->Graphics()->StringWidth(t));
}

// Builds a series of state `ref` from (x, y) pairs. The parameter of the points runs 1, 2, 3...,
// so no two points of a series share one.
CSeriePtr Serie(int32_t ref, std::vector<std::pair<double, double>> pts) {
    auto s = std::make_shared<CSerie>(ref, 1);
    double p = 0;
    for (auto [x, y] : pts) {
        CPointCourbe c;
        c.x = x;
        c.y = y;
        c.p = ++p;
        s->AjouterPoint(c);
    }
    return s;
}

} // namespace

TEST_F(Graphe, ModuleScratchPictureAndColours) {
    auto image = platform::Picture::NewPicture(10, 10, 32);
    auto* g = image->Graphics();
    // The module's ascent is compared with a fresh picture's, so this one must have the same font
    // and size before it is measured.
    g->TextFont = App::Police();
    g->TextSize = 10;
    EXPECT_EQ(ModuleCourbes::gAscentTexteGraphe, static_cast<int32_t>(g->TextAscent()));
    EXPECT_GT(ModuleCourbes::gAscentTexteGraphe, 5);
    using platform::Color;
    ASSERT_EQ(ModuleCouleurs::gCouleurPredefinie.size(), 25u);
    EXPECT_EQ(ModuleCouleurs::gCouleurNumero(1), Color(0xEE, 0, 0));
    EXPECT_EQ(ModuleCouleurs::gCouleurNumero(24), Color(0x33, 0x33, 0x33));
    // The numbers wrap round the 25 entries: 25 falls on entry 0 (black) like 0 itself, and 26 on
    // entry 1 again, so a graph with many states never runs out of colours.
    EXPECT_EQ(ModuleCouleurs::gCouleurNumero(0), Color(0, 0, 0));
    EXPECT_EQ(ModuleCouleurs::gCouleurNumero(25), Color(0, 0, 0));
    EXPECT_EQ(ModuleCouleurs::gCouleurNumero(26), Color(0xEE, 0, 0));
    const uint32_t table[] = {0xEE6400, 0x6400EE, 0x00AA47, 0xEE008A, 0xE9FF00, 0x0054CC, 0x9EF306,
                              0xA70000, 0x0000A7, 0x007700, 0xA700A7, 0xB27700, 0x00778F, 0xAAA004};
    for (int i = 0; i < 14; ++i) {
        // The table lists entries 8 to 21; the three channels are packed into one number to be
        // compared with it, and a failure prints the entry's number.
        const Color c = ModuleCouleurs::gCouleurNumero(8 + i);
        const uint32_t rgb = (c.red << 16) | (c.green << 8) | c.blue;
        EXPECT_EQ(rgb, table[i]) << 8 + i;
    }
    // Darkened copies.
    EXPECT_EQ(ModuleCouleurs::gImageFoncee(nullptr, 0.2), nullptr);
    auto source = platform::Picture::NewPicture(2, 1, 32);
    source->SetPixel(0, 0, Color(255, 100, 1));
    source->SetPixel(1, 0, Color(255, 255, 255));
    auto sombre = ModuleCouleurs::gImageFoncee(source, 0.2);
    // Each channel keeps 0.8 of its value and is cut, not rounded: 255 gives 204, 100 gives 80,
    // and 1 gives 0.8, hence 0.
    EXPECT_EQ(sombre->Pixel(0, 0), Color(204, 80, 0));
    EXPECT_EQ(sombre->Pixel(1, 0), Color(0xCC, 0xCC, 0xCC));
    source->Transparent = 1;
    auto transparente = ModuleCouleurs::gImageFoncee(source, -5);
    EXPECT_EQ(transparente->Transparent, 1);
    EXPECT_EQ(transparente->Pixel(0, 0), Color(255, 0, 0));
}

TEST_F(Graphe, LabelsPlaceTheirTextAroundTheAnchor) {
    CEtiquetteGraphe e;
    e.Set("", 100, 50, ModuleCourbes::EPlaceEtiquette::Droite);
    EXPECT_EQ(e.GetLargeur(), 0);
    // X is the middle of the text. An empty text has no half width to add, which leaves the
    // anchor's 100 plus the gap of 2.
    EXPECT_EQ(e.rep2D->X(), 102);
    auto r = e.GetRectangle();
    // The rectangle takes a text as at least 16 px wide, so that an empty label still has an area:
    // half of 16 left of the middle at 102, then a margin of 2, gives 92, and the width is 16 + 2
    // * 2 = 20.
    EXPECT_EQ(r->gauche(), 100 + 2 - 8 - 2);
    EXPECT_EQ(r->largeur(), 20);
    EXPECT_EQ(r->hauteur(), 14);
    const std::string t = "Volts", t2 = "Volts et ampères";
    const int32_t w = Largeur(t), w2 = Largeur(t2);
    CEtiquetteGraphe g;
    g.Set(t, 100, 50, ModuleCourbes::EPlaceEtiquette::Gauche);
    // To the left of the anchor the text ends 2 px before it, so its middle lies half a width
    // further: a text 30 px wide would have its middle at 83.
    EXPECT_DOUBLE_EQ(g.rep2D->X(), 100 - 2 - w / 2.0);
    EXPECT_DOUBLE_EQ(g.rep2D->Y(), 50 + ModuleCourbes::gAscentTexteGraphe / 2.0);
    g.SetTexte(t2);
    EXPECT_DOUBLE_EQ(g.rep2D->X() + w2 / 2.0, 98);  // the right end stays 2 px left of the anchor
    CEtiquetteGraphe d;
    d.Set(t, 100, 50, ModuleCourbes::EPlaceEtiquette::Dessus);
    // Above the anchor the text's top is 12 px higher than the anchor (50 - 12 = 38); the ascent
    // is added because Y is not the top of the text but its base line.
    EXPECT_DOUBLE_EQ(d.rep2D->Y(), 38 + ModuleCourbes::gAscentTexteGraphe);
    d.SetTexte(t2);
    EXPECT_DOUBLE_EQ(d.rep2D->X(), 100);
    // The upright rectangle swaps the roles: the 14 px of height become the width, and the height
    // follows the text with the same floor of 16 and the same margins.
    auto v = d.GetRectangleVertical();
    EXPECT_EQ(v->gauche(), 102);
    EXPECT_EQ(v->largeur(), 14);
    EXPECT_EQ(v->hauteur(), std::max(16, w2) + 4);
    // Move and back; hidden copies stay hidden.
    d.DeplacerDe(7, -3);
    // SetPosition takes the anchor itself and not an offset, so the shift just made leaves no
    // trace in X.
    d.SetPosition(100, 50);
    EXPECT_DOUBLE_EQ(d.rep2D->X(), 100);
    d.SetVisible(false);
    // The copy is taken while the label is hidden, and the original's text is changed afterwards:
    // the copy must keep the old text and own a shape of its own, or a change to one would show in
    // the other.
    auto c = d.Clone();
    EXPECT_FALSE(c->visible());
    EXPECT_EQ(c->rep2D->Fill, 0);
    d.SetTexte("autre");
    EXPECT_EQ(c->texte, t2);
    EXPECT_NE(c->rep2D, d.rep2D);
    // An unknown placement leaves the shape where it was.
    const double x0 = d.rep2D->X();
    d.Set("x", 0, 0, 4);
    EXPECT_EQ(d.rep2D->X(), x0);
    // The text is taken even though the placement is refused, so the two parts of Set do not
    // succeed or fail together.
    EXPECT_EQ(d.texte, "x");
}

TEST_F(Graphe, CoordinatesLabel) {
    CEtiquetteCoordonnees e;
    auto r = e.GetRectangle();
    // Without text the half width is 0 here, so the left is just the margin of 2, unlike the
    // one-line label, whose floor of 16 also moves the left. The width still has that floor: 16 +
    // 4.
    EXPECT_EQ(r->gauche(), -2);
    EXPECT_EQ(r->haut(), -2);
    EXPECT_EQ(r->largeur(), 20);
    EXPECT_EQ(r->hauteur(), 28);
    // This label answers null to both calls, so code that handles labels of either kind has to
    // test the result before using it.
    EXPECT_EQ(e.CopieRep2D(), nullptr);
    EXPECT_EQ(e.GetRectangleVertical(), nullptr);
    const std::string t1 = "x = 1.00 V", t2 = "y = 2.50 mA long";
    e.SetCoordonnees(1, 0.0025, 100, 80, t1, t2);
    // Both lines share one width, that of the longer, and the rectangle is centred on the anchor
    // with it.
    const int32_t l = std::max(Largeur(t1), Largeur(t2));
    EXPECT_EQ(e.GetLargeur(), l);
    EXPECT_EQ(e.texte, t1 + "\n" + t2);
    r = e.GetRectangle();
    // The half width is subtracted before the cut and the margin after it: for l = 75, 100 - 37.5
    // = 62.5 becomes 62, then 60. Cutting at the end gives the same here but not for a negative
    // position.
    EXPECT_EQ(r->gauche(), static_cast<int32_t>(100 - l / 2.0) - 2);
    EXPECT_EQ(r->haut(), 78);
    EXPECT_EQ(e.etiq2D->X(), 100);
    auto clone = std::static_pointer_cast<CEtiquetteCoordonnees>(e.Clone());
    // The original is changed after the copy was made; the copy's value, second line and position
    // must all stay those of the first call.
    e.SetCoordonnees(3, 4, 10, 10, "a", "b");
    EXPECT_EQ(clone->GetValeurX(), 1);
    EXPECT_EQ(std::static_pointer_cast<platform::StringShape>(clone->etiq2D->Item(2))->Text, t2);
    EXPECT_EQ(clone->etiq2D->X(), 100);
    clone->SetPosition(110, 75);
    EXPECT_EQ(clone->etiq2D->X(), 110);
    EXPECT_EQ(clone->etiq2D->Y(), 75);
    EXPECT_EQ(clone->GetRectangle()->haut(), 73);
    // The one-text setters have no effect on this label: its text comes from SetCoordonnees, and
    // stays the two lines given there.
    e.Set("z", 1, 1, 1);
    e.SetTexte("z");
    EXPECT_EQ(e.texte, "a\nb");
}

// The axes' names stand clear of every graduation number, on the picture and thus in
// its copies: the vertical axis's name above its top end where a graduation stands at
// that end (0 to 1.2 V: "U1rms (V)" and "1.2"), the horizontal axis's name at its
// right end by a graduation there, flat or upright, with the axes at the edges or
// inside. Judged on the ink of each text drawn alone, and inside the picture.
TEST_F(Graphe, AxisNamesCoverNoGraduation) {
    struct Axe {
        const char* notation;
        int32_t grandeur;
        const char* unite;
        double mini, maxi;
    };
    const struct Cas {
        int32_t W, H;
        Axe x, y;
    } cas[] = {
        // A graduation at the top end of the vertical axis.
        {345, 192, {"R1", 12, "\u03A9", 100, 30000}, {"U1rms", 31, "V", 0, 1.2}},
        {345, 164, {"E1", 3, "V", -10, 10}, {"U1rms", 31, "V", 0, 1.2}},
        {345, 192, {"E1", 3, "V", -10, 0}, {"U1rms", 31, "V", 0, 5}},
        {345, 192, {"f", 20, "Hz", 0, 1000}, {"U2", 3, "V", -2, 2}},
        {400, 300, {"R1", 12, "\u03A9", 100, 30000}, {"U1rms", 31, "V", 0, 1.2}},
        {400, 300, {"R1", 12, "\u03A9", 100, 30000}, {"U1rms", 31, "V", -1.2, 1.2}},
        {310, 250, {"f", 20, "Hz", 0, 1000}, {"U1", 3, "V", 0, 20}},
        {310, 250, {"f", 20, "Hz", 0, 1000}, {"U1", 3, "V", -20, 0}},
        {310, 250, {"U1", 3, "V", -10, 0}, {"I1", 1, "A", 0, 0.25}},
        {345, 330, {"U1rms", 31, "V", -12.5, 12.5}, {"Iamp", 1, "A", -0.1, 0.1}},
        {345, 330, {"U1rms", 31, "V", 0, 125}, {"P2", 26, "W", 0, 5}},
        {500, 200, {"E1", 3, "V", -5, 5}, {"U2rms", 31, "V", -0.01, 0.05}},
    };
    // The loop takes each case by reference, which the picture's file name relies on: &c - cas is
    // the index of the case in the array. With a copy, that subtraction would be meaningless.
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.x.notation) + " " + std::to_string(c.x.mini) + ".." + std::to_string(c.x.maxi) +
                     ", " + c.y.notation + " " + std::to_string(c.y.mini) + ".." + std::to_string(c.y.maxi));
        CGraphe g(c.W, c.H, 20);
        CDonneesAxe x, y, p;
        for (auto [d, a, type] : {std::tuple{&x, &c.x, ModuleCourbes::Horizontal}, std::tuple{&y, &c.y, ModuleCourbes::Vertical}}) {
            d->notation = a->notation;
            d->grandeur = a->grandeur;
            d->unite = a->unite;
            d->valeurMinimum = a->mini;
            d->valeurMaximum = a->maxi;
            d->typeAxe = type;
        }
        // The third axis is passed as built, without a notation: the graph has no parameter and
        // counts as defined with two axes.
        g.DefinitionGraphe(&x, &y, &p);
        ASSERT_TRUE(g.EstDefini());
        // The axes are drawn relative to the graph's origin, so the place of a text in the picture
        // is this origin, plus the axis's own offset, plus the text's place within the axis.
        auto o = g.PositionOrigine();
        // Each axis's name (member 1 of its drawing) and its graduation numbers, drawn alone.
        std::vector<etiquette_test::Boite> graduations;
        std::vector<std::pair<std::string, etiquette_test::Boite>> titres;
        for (const auto& axe : {g.axeHorizontal->axe2D, g.axeVertical->axe2D})
            for (int i = 1; i < axe->Count(); ++i) {
                // An axis's drawing mixes lines and texts; the cast gives null for what is not a
                // text, and those members are passed over.
                auto t = std::dynamic_pointer_cast<platform::StringShape>(axe->Item(i));
                if (!t) continue;
                const auto b = etiquette_test::EncreSeule(t, o->i + axe->X(), o->j + axe->Y(), c.W, c.H);
                // A text without ink has no meaningful box, and comparing it with the others would
                // prove nothing, so the case stops here.
                ASSERT_FALSE(b.Vide()) << t->Text << " draws nothing on the picture";
                if (i == 1) titres.emplace_back(t->Text, b);
                else graduations.push_back(b);
            }
        ASSERT_EQ(titres.size(), 2u);
        // Keeps the comparison below from passing for want of graduations to compare with.
        ASSERT_GE(graduations.size(), 6u);
        if (auto image = platform::Picture::NewPicture(c.W, c.H, 32)) {
            image->NewGraphics()->DrawObject(*g.graphe2D, o->i, o->j);
            testsupport::GarderImage(platform::ToQImage(*image).scaled(2 * c.W, 2 * c.H),
                                     QString("graphe_noms_axes_%1.png").arg(&c - cas));
        }
        for (const auto& [texte, t] : titres) {
            SCOPED_TRACE(texte);
            // The box's right and bottom are themselves inked pixels, hence strictly less than the
            // picture's size, and the overlap test below counts a single shared column and row:
            // columns 10 to 20 meet columns 20 to 30.
            EXPECT_TRUE(t.g >= 0 && t.h >= 0 && t.d < c.W && t.b < c.H) << etiquette_test::Texte(t);
            for (const auto& n : graduations)
                EXPECT_FALSE(t.g <= n.d && n.g <= t.d && t.h <= n.b && n.h <= t.b)
                    << "the name " << etiquette_test::Texte(t) << " covers a graduation at " << etiquette_test::Texte(n);
        }
    }
}

TEST_F(Graphe, LegendLayout) {
    const std::string l1 = "R1 on", l2 = "R1 on, diode blocked", l3 = "off";
    // One entry stands for one state and may hold several lines: here two lines in red for the
    // first, one in blue for the second. The last two arguments are the size of the picture,
    // against whose right edge the legend is set.
    CLegendeGraphe leg({l1 + "\n" + l2, l3}, {platform::Color(255, 0, 0), platform::Color(0, 0, 255)}, 400, 300);
    const int32_t W = std::max({Largeur(l1), Largeur(l2), Largeur(l3)}) + 6;
    EXPECT_EQ(leg.cadre->largeur(), W);
    EXPECT_EQ(leg.cadre->hauteur(), 36);
    EXPECT_EQ(leg.cadre->gauche(), 400 - W);
    // Three lines make four members, since the frame comes first; member 3 is thus the third line,
    // the one of the second entry, and must have that entry's colour.
    EXPECT_EQ(leg.legende2D->Count(), 4);
    auto texte = std::static_pointer_cast<platform::StringShape>(leg.legende2D->Item(3));
    EXPECT_EQ(texte->Y(), 33);
    EXPECT_EQ(texte->FillColor, platform::Color(0, 0, 255));
    // Text shapes are placed by their middle, so lines of different widths share a left edge 3 px
    // inside the frame by adding half of their own width to 3.
    EXPECT_DOUBLE_EQ(texte->X(), Largeur(l3) / 2.0 + 3);
    EXPECT_FALSE(leg.estVide);
    EXPECT_TRUE(leg.estContenueDansCadre);
    EXPECT_EQ(leg.texte, "\n" + l1 + "\n" + l2 + "\n" + l3);
    // The move reaches both the frame, kept in the picture's pixels, and the drawing, kept as an
    // offset that starts at 0 vertically. If they parted, the legend would be drawn away from its
    // frame.
    leg.DeplacerDe(-20, 15);
    EXPECT_EQ(leg.cadre->gauche(), 400 - W - 20);
    EXPECT_EQ(leg.legende2D->Y(), 15);
    // Entries made of nothing, or of just a line break, count as no text: the legend says it is
    // empty, and its frame shrinks to the two margins of 3, at 400 - 6 = 394.
    CLegendeGraphe vide({"", "\n"}, {platform::Color(), platform::Color()}, 400, 300);
    EXPECT_TRUE(vide.estVide);
    EXPECT_EQ(vide.cadre->largeur(), 6);
    EXPECT_EQ(vide.cadre->gauche(), 394);
    // A legend wider than its picture is held at the left edge instead of starting at a negative
    // position, and it reports that it does not fit.
    CLegendeGraphe large({l2}, {platform::Color()}, 20, 300);
    EXPECT_EQ(large.cadre->gauche(), 0);
    EXPECT_FALSE(large.estContenueDansCadre);
}

TEST_F(Graphe, GridAndBackground) {
    CQuadrillageGraphe q;
    // The upright lines come first, one for each abscissa, then the flat ones, so members 0 to 2
    // are upright and 3 to 5 flat. A line runs from the first to the last value of the other list,
    // and ordinates are negative because the picture's Y grows downwards.
    q.ConstruireRepresentation({0, 50, 100}, {-80, -40, 0});
    ASSERT_EQ(q.quadrillage2D->Count(), 6);
    auto l0 = std::static_pointer_cast<platform::CurveShape>(q.quadrillage2D->Item(0));
    EXPECT_EQ(l0->X(), 0);
    EXPECT_EQ(l0->Y(), -80);
    EXPECT_EQ(l0->Y2, 0);
    auto l5 = std::static_pointer_cast<platform::CurveShape>(q.quadrillage2D->Item(5));
    EXPECT_EQ(l5->Y(), 0);
    EXPECT_EQ(l5->X2, 100);
    EXPECT_EQ(l5->BorderColor, platform::Color(0xE8, 0xEF, 0xF5));
    q.SetInvisible(true);
    EXPECT_EQ(l5->Border, 0);
    // Rebuilding replaces the lines, so the hidden state has to be applied to the new ones too;
    // otherwise a grid switched off would reappear at the next change of scale.
    q.ConstruireRepresentation({0, 50}, {0, 1});
    EXPECT_EQ(q.quadrillage2D->Count(), 4);
    EXPECT_EQ(q.quadrillage2D->Item(0)->Border, 0);
    q.SetInvisible(false);
    q.SetCouleur(platform::Color(1, 2, 3));
    EXPECT_EQ(q.quadrillage2D->Item(3)->Border, 100);
    EXPECT_EQ(q.quadrillage2D->Item(3)->BorderColor, platform::Color(1, 2, 3));
    // A list of one value gives no second end for the lines that cross it, so it is refused with a
    // failure code.
    EXPECT_EQ(graphes_test::CodeEchec([&] { q.ConstruireRepresentation({0}, {0, 1}); }), "0809061");

    CFondGraphe f(400, 300);
    EXPECT_EQ(f.fond2D->Width, 399);
    EXPECT_EQ(f.hOrigine(), 200);
    f.SetLargeur(500);
    f.SetHauteur(350);
    f.SetHOrigine(36);
    f.SetVOrigine(330);
    // The background is placed by its middle, relative to the origin: 500 / 2 - 36 = 214, and 350
    // / 2 - 330 = -155. Both the size and the origin enter, so a change of either has to move the
    // shape.
    EXPECT_EQ(f.fond2D->X(), 214);
    EXPECT_EQ(f.fond2D->Y(), -155);
    CFondGraphe g(400, 300);
    g.SetHOrigine(36);
    g.SetVOrigine(280);
    // Seen from the origin, the picture's corner is at minus the origin's position. The frame has
    // the full width of 400, while the shape's own width above is 399.
    auto c = g.CadreDuGraphe();
    EXPECT_EQ(c->gauche(), -36);
    EXPECT_EQ(c->haut(), -280);
    EXPECT_EQ(c->largeur(), 400);
}

// The graph picture is never cleared between drawings: the background, drawn first,
// covers every pixel of it, edge rows and columns included, at odd and even sizes,
// from the start and wherever the origin has been moved.
TEST_F(Graphe, TheBackgroundCoversTheWholePicture) {
    const platform::Color ancien(0x12, 0x34, 0x56);
    // Fills a picture with a marker colour, draws the graph over it at its origin, and returns the
    // first four pixels where the marker still shows. An empty text means full cover; the limit
    // keeps a failure readable.
    auto restes = [&](const CGraphe& g, int32_t W, int32_t H) {
        auto image = platform::Picture::NewPicture(W, H, 32);
        auto* d = image->Graphics();
        d->ForeColor = ancien;
        d->FillRect(0, 0, W, H);
        const auto o = g.PositionOrigine();
        d->DrawObject(*g.graphe2D, o->i, o->j);
        std::string t;
        int n = 0;
        for (int32_t y = 0; y < H; ++y)
            for (int32_t x = 0; x < W; ++x)
                if (image->Pixel(x, y) == ancien && ++n <= 4) t += "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
        return t;
    };
    for (auto [W, H] : {std::pair{310, 250}, std::pair{301, 201}, std::pair{120, 91}}) {
        CGraphe g(W, H, 30);
        EXPECT_EQ(restes(g, W, H), "") << W << "x" << H;
        // The moves add up on the same graph, so each starts from where the last one ended; the
        // final one is larger than any of the pictures, to carry the origin far from the middle.
        for (auto [dx, dy] : {std::pair{0, -45}, std::pair{-37, 0}, std::pair{81, 63}, std::pair{-500, 400}}) {
            g.DeplacementPositionOrigine(dx, dy);
            EXPECT_EQ(restes(g, W, H), "") << W << "x" << H << " moved " << dx << "," << dy;
        }
        // Both additions are odd, so the parity of each side changes: 310 x 250 becomes 331 x 263.
        // The resize also starts from the displaced origin.
        g.ChangementDimensions(W + 21, H + 13);
        EXPECT_EQ(restes(g, W + 21, H + 13), "") << W << "x" << H << " resized";
    }
}

TEST_F(Graphe, PixelsAndValuesConvertBothWays) {
    CGraphe g(400, 300, 20);
    // The axes leave 36 px at the left and right (400 - 72) and 20 px at the top and bottom (300 -
    // 40).
    EXPECT_EQ(g.axeHorizontal->GetLongueur(), 328);
    EXPECT_EQ(g.axeVertical->GetLongueur(), 260);
    auto o = g.PositionOrigine();
    EXPECT_EQ(o->i, 200);
    EXPECT_EQ(o->j, 150);
    EXPECT_EQ(g.PixelImageToPointGraphe(CPosition(10, 10)), nullptr);
    EXPECT_EQ(g.TexteCoordonneesDuPixelDansImage(CPosition(10, 10)), "");
    g.DefinirNotationAxe(ModuleCourbes::Horizontal, "U1", 3, "V");
    // One named axis is not enough: a pixel has no values until both axes have a quantity, and
    // callers get null until then.
    EXPECT_EQ(g.PixelImageToPointGraphe(CPosition(10, 10)), nullptr);
    g.DefinirNotationAxe(ModuleCourbes::Vertical, "I1", 1, "A");
    // The scales are in pixels per unit and are read after both axes are named, as they must be
    // those that the conversions below use.
    const double eH = g.GetEchelles()[0], eV = g.GetEchelles()[1];
    const auto oH = g.axeHorizontal->PositionOrigine(), oV = g.axeVertical->PositionOrigine();
    // Round trips on random pixels, and values against the scales.
    std::mt19937 rng(3);
    for (int k = 0; k < 200; ++k) {
        const CPosition p(static_cast<int32_t>(rng() % 400), static_cast<int32_t>(rng() % 300));
        auto v = g.PixelImageToPointGraphe(p);
        ASSERT_TRUE(v);
        EXPECT_DOUBLE_EQ(v->x, (p.i - oH) / eH);
        // The sign is turned because pixels count downwards and values upwards: at 10 px per unit,
        // a pixel 30 px above the origin is worth 3.
        EXPECT_DOUBLE_EQ(v->y, -(p.j - oV) / eV);
        // The division and the multiplication may bring a whole pixel back as a hair less. A
        // quarter of a pixel to the right and down keeps the result within the same pixel, whether
        // the conversion cuts or rounds; down is a smaller ordinate, hence the minus.
        auto back = g.PointGrapheToPixelImage(CPoint(v->x + 0.25 / eH, v->y - 0.25 / eV));
        EXPECT_EQ(back->i, p.i) << p.i;
        EXPECT_EQ(back->j, p.j) << p.j;
        auto gp = g.PixelImageToPixelGraphe(p);
        auto ip = g.PixelGrapheToPixelImage(*gp);
        EXPECT_EQ(ip->i, p.i);
        EXPECT_EQ(ip->j, p.j);
    }
    auto zero = g.PointGrapheToPixelImage(CPoint(0, 0));
    EXPECT_EQ(zero->i, oH);
    EXPECT_EQ(zero->j, oV);
    EXPECT_EQ(g.TexteCoordonneesDuPixelDansImage(*zero), "U1 = 0 V\nI1 = 0 A");
}

TEST_F(Graphe, AxesStandOnTheEdgeWhenTheOriginIsOutside) {
    CGraphe g(400, 300, 20);
    g.DefinirNotationAxe(ModuleCourbes::Horizontal, "U1", 3, "V");
    g.DefinirNotationAxe(ModuleCourbes::Vertical, "I1", 1, "A");
    CDonneesAxe d;
    d.typeAxe = ModuleCourbes::Horizontal;
    d.valeurMinimum = 5;
    d.valeurMaximum = 25;
    g.ChangementLimitesAxe(d);
    g.PlacementAxes();
    // Where zero would stand, counted from the left end of the axis at 36 px. With 5 to 25 V
    // spread over 328 px, a volt is 16.4 px and zero lies about 82 px before that end, so the
    // value is negative.
    const int32_t dh = g.axeHorizontal->PositionOrigine() - 36;
    ASSERT_LT(dh, 0);
    // Drawings are placed relative to the origin, which is now off the axis; moving the vertical
    // axis right by the same distance puts it back on the left end.
    EXPECT_EQ(g.axeVertical->axe2D->X(), -dh);
    d.valeurMinimum = -25;
    d.valeurMaximum = -5;
    g.ChangementLimitesAxe(d);
    g.PlacementAxes();
    // With both limits negative, zero lies beyond the right end, about 410 px from the left one;
    // 328 - 410 = -82 brings the vertical axis back to the right end.
    EXPECT_EQ(g.axeVertical->axe2D->X(), g.axeHorizontal->GetLongueur() - (g.axeHorizontal->PositionOrigine() - 36));
    d.typeAxe = ModuleCourbes::Vertical;
    d.valeurMinimum = 0.001;
    d.valeurMaximum = 0.02;
    g.ChangementLimitesAxe(d);
    g.PlacementAxes();
    // Zero is below a range of positive ordinates, so the horizontal axis is raised to the bottom
    // end of the vertical one. The 20 is the space above that axis, as 36 is the one beside the
    // other.
    EXPECT_EQ(g.axeHorizontal->axe2D->Y(), g.axeVertical->GetLongueur() - (g.axeVertical->PositionOrigine() - 20));
    // A drag of the origin moves both ranges.
    const double xmin = g.axeHorizontal->valeurMinimum;
    // Moving the origin 10 px to the right uncovers 10 px of smaller abscissas, so the minimum
    // falls by 10 divided by the pixels per unit.
    g.DeplacementPositionOrigine(10, 0);
    EXPECT_DOUBLE_EQ(g.axeHorizontal->valeurMinimum, xmin - 10 / g.axeHorizontal->echelle * 1);
}

TEST_F(Graphe, SeriesTakeTheColourOfTheirStateAndTheLegendNamesEachStateOnce) {
    CGraphe g(400, 300, 20);
    g.DefinirNotationAxe(ModuleCourbes::Horizontal, "U1", 3, "V");
    g.DefinirNotationAxe(ModuleCourbes::Vertical, "U2", 3, "V");
    // State 2 comes before state 1 and has two series, which tells colours given by order of
    // appearance from colours given by state number: state 2 gets the first colour, state 1 the
    // second.
    g.AjouterSeries({Serie(2, {{0, 0}, {1, 2}}), Serie(2, {{1, 1}, {2, 2}}), Serie(1, {{3, 3}, {4, 4}, {5, 5}})});
    // Three series on top of the four members that an empty graph keeps, the four found again
    // after the reset.
    EXPECT_EQ(g.graphe2D->Count(), 7);
    EXPECT_EQ(g.couleursSeries.Value(2), ModuleCouleurs::gCouleurNumero(1));
    EXPECT_EQ(g.couleursSeries.Value(1), ModuleCouleurs::gCouleurNumero(2));
    auto seg = std::static_pointer_cast<platform::CurveShape>(g.serie[0]->serie2D->Item(0));
    EXPECT_DOUBLE_EQ(seg->X2, 1 * g.GetEchelles()[0]);
    EXPECT_DOUBLE_EQ(seg->Y2, -2 * g.GetEchelles()[1]);
    EXPECT_EQ(seg->BorderColor, ModuleCouleurs::gCouleurNumero(1));
    // The names are looked up by state number, counted from 1, but listed in the order in which
    // the states were drawn. Two series of state 2 give one line, so there are two lines and the
    // frame.
    auto leg = g.GetLegende({"state one", "state two"});
    ASSERT_EQ(leg->legende2D->Count(), 3);
    EXPECT_EQ(std::static_pointer_cast<platform::StringShape>(leg->legende2D->Item(1))->Text, "state two");
    EXPECT_EQ(std::static_pointer_cast<platform::StringShape>(leg->legende2D->Item(2))->Text, "state one");
    EXPECT_TRUE(g.GetLegende({})->estVide);
    // A resize keeps the colours and redraws at the new scales in the same groups.
    auto groupe = g.serie[2]->serie2D;
    g.ChangementDimensions(600, 400);
    EXPECT_EQ(g.serie[2]->serie2D, groupe);
    EXPECT_EQ(groupe->Count(), 2);
    EXPECT_EQ(std::static_pointer_cast<platform::CurveShape>(groupe->Item(1))->X2, 5 * g.GetEchelles()[0]);
    EXPECT_EQ(std::static_pointer_cast<platform::RectShape>(g.parametre2D->Item(0))->Width, 598);
    g.ResetDesSeries();
    EXPECT_EQ(g.graphe2D->Count(), 4);
    // The reset also forgets the colours: state 1, second before, is now the first to appear and
    // takes the first colour.
    g.AjouterSeries({Serie(1, {{0, 0}, {1, 1}})});
    EXPECT_EQ(g.couleursSeries.Value(1), ModuleCouleurs::gCouleurNumero(1));
    // A series of one point is a fault of the program.
    EXPECT_EQ(graphes_test::CodeEchec([&] { g.AjouterSeries({Serie(1, {{0, 0}})}); }), "0109061");
}

TEST_F(Graphe, DegreeAxesConvertLimitsAndSeries) {
    CGraphe g(400, 300, 20);
    CDonneesAxe x, y, p;
    x.notation = "phi";
    x.grandeur = 25;
    x.unite = "\u00B0";
    x.valeurMinimum = 0;
    x.valeurMaximum = 360;
    y.notation = "U2";
    y.grandeur = 3;
    y.unite = "V";
    y.valeurMinimum = -1;
    y.valeurMaximum = 1;
    y.typeAxe = ModuleCourbes::Vertical;
    g.DefinitionGraphe(&x, &y, &p);
    // With true the limits come in radians, as the computation takes them, with false in the
    // axis's own unit: 360 on the axis is read as two pi.
    auto l = g.GetValeursLimites(true);
    EXPECT_DOUBLE_EQ(l[1], 2 * ConstantesApp::gPi);
    EXPECT_EQ(g.GetValeursLimites(false)[1], 360);
    // Points arrive in radians and are converted when they are added, so an abscissa of pi is kept
    // as 180 on an axis in degrees.
    g.AjouterSeries({Serie(1, {{ConstantesApp::gPi, 0}, {ConstantesApp::gPi, 0.5}})});
    EXPECT_DOUBLE_EQ(g.serie[0]->x[0], 180);
    EXPECT_TRUE(g.ChangementUniteAngle("rad"));
    EXPECT_EQ(g.axeHorizontal->unite, "rad");
    // The answer tells whether something changed, so asking again for the unit in place gives
    // false.
    EXPECT_FALSE(g.ChangementUniteAngle("rad"));
}

TEST_F(Graphe, ParameterAxisAndNotations) {
    CGraphe g(400, 300, 20);
    EXPECT_EQ(g.GetNotationsAxes(), (std::vector<std::string>{"", "", ""}));
    g.DefinirNotationAxe(ModuleCourbes::Horizontal, "U1", 3, "V");
    g.DefinirNotationAxe(ModuleCourbes::Vertical, "I1", 1, "A");
    g.DefinirNotationAxe(ModuleCourbes::Parametre, "E1", 2, "V");
    g.DefinirParametrageGraphe({"E1", "R1"});
    EXPECT_TRUE(g.EstParametre());
    EXPECT_TRUE(g.EstDefini());
    // A renamed element is followed on the axis that shows it, here the parameter's.
    EXPECT_TRUE(g.NotationModifiee("E1", "E2"));
    EXPECT_EQ(g.GetNotationsAxes()[2], "E2");
    // These are the notations already in place, so nothing changes and the answer is false.
    EXPECT_FALSE(g.ChangementNotations({"U1", "I1", "E2"}));
    g.AjouterSeries({Serie(1, {{0, 0}, {1, 1}})});
    // A list of two notations drops the parameter. The curves drawn belonged to the old choice of
    // axes, so they go as well.
    EXPECT_TRUE(g.ChangementNotations({"U1", "I1"}));
    EXPECT_EQ(g.GetNotationsAxes()[2], "");
    EXPECT_FALSE(g.ContientDesSeries());
    // The horizontal axis now carries R1, itself one of the names given next, and the parameter
    // was dropped above: the graph has no parameter, yet its two axes are enough to define it.
    g.DefinirNotationAxe(ModuleCourbes::Horizontal, "R1", 12, ConstantesApp::gOhm);
    g.DefinirParametrageGraphe({"E1", "R1"});
    EXPECT_FALSE(g.EstParametre());
    EXPECT_TRUE(g.EstDefini());
    // 7 is no axis: naming it is refused with false and reading it gives null, whereas calibrating
    // the parameter's axis is treated as a fault and fails with a code.
    EXPECT_FALSE(g.DefinirNotationAxe(7, "X", 0, ""));
    EXPECT_EQ(g.GetDonneesAxe(7), nullptr);
    EXPECT_EQ(graphes_test::CodeEchec([&] { g.CalibreAxe(ModuleCourbes::Parametre); }), "2707068");
}

TEST_F(Graphe, SeriesKeepCopiesOfTheirPoints) {
    CSerie s(3, 1);
    EXPECT_EQ(s.NombreDePoints(), 0);
    // A series without points answers 0 for its last values, so a caller cannot tell that from a
    // true 0 without asking for the number of points.
    EXPECT_EQ(s.DerniereValeurParametre(), 0);
    EXPECT_EQ(s.DerniereValeurX(), 0);
    CPointCourbe c;
    for (int k = 1; k <= 3; ++k) {
        c.p = k;
        c.x = 10 * k;
        c.y = -k;
        // The point's own reference differs from the series' on purpose: adding it must not change
        // the 3 that the series was built with.
        c.reference = 7;
        s.AjouterPoint(c);
    }
    // A point equal to the last one is kept, not merged, which makes four points. The change of c
    // that follows must not reach the stored copy.
    s.AjouterPoint(c);
    c.p = 99;
    EXPECT_EQ(s.NombreDePoints(), 4);
    EXPECT_EQ(s.DerniereValeurParametre(), 3);
    EXPECT_EQ(s.DerniereValeurX(), 30);
    EXPECT_EQ(s.GetReference(), 3);
    const auto y = s.y;
    s.ConversionY(1);
    EXPECT_EQ(s.y, y);
    s.ConversionY(-1);
    EXPECT_EQ(s.y[0], 1);
    // At 10 and 20 px per unit, the first point (10, 1), its ordinate just turned positive, falls
    // at (100, -20). Four points give three segments.
    s.ConstruireRepresentation2D(10, 20, platform::Color(1, 2, 3));
    auto groupe = s.serie2D;
    ASSERT_EQ(groupe->Count(), 3);
    auto premier = std::static_pointer_cast<platform::CurveShape>(groupe->Item(0));
    EXPECT_EQ(premier->X(), 100);
    EXPECT_EQ(premier->Y(), -20);
    EXPECT_EQ(premier->X2, 200);
    EXPECT_EQ(premier->Y2, -40);
    // The last two points are equal: a segment of length 0.
    auto dernier = std::static_pointer_cast<platform::CurveShape>(groupe->Item(2));
    EXPECT_EQ(dernier->X(), dernier->X2);
    // New scales redraw the segments within the same group, so whoever holds the group sees the
    // new colour without fetching it again.
    s.ChangementEchelles(1, 1, platform::Color(4, 5, 6));
    EXPECT_EQ(s.serie2D, groupe);
    EXPECT_EQ(groupe->Count(), 3);
    EXPECT_EQ(groupe->Item(0)->BorderColor, platform::Color(4, 5, 6));
}
