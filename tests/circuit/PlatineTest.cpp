// The board on its own: keys and grid, node marks, the placement of blocks, wires and
// straps with their refusals, pads, crossings, tracing limits, the map, the scale of
// the pads and the consistency test of nodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "CircuitTestSupport.h"
#include "circuit/CPlatine.h"
#include "core/CAssertion.h"
#include "geometry/CPastille2D.h"
#include "platform/StringShape.h"
#include "platform/Texte.h"

using namespace circuit_test;
using namespace NatureMarque;

namespace {

class PlatineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Initialiser();
        platine.pastilles2D = std::make_shared<platform::Group2D>();
        platine.echelle = 12;
    }

    // A test block anchored at (x, y): inner nodes x − 2..x + 2, y − 2..y + 1, terminals (x ∓ 3, y).
    std::shared_ptr<CBlocTest> Bloc(int x, int y) {
        auto b = CElementSchema::Nouveau<CBlocTest>();
        b->DeplacerALaPosition(CPosition(x, y));
        return b;
    }

    // Every node with its marks and its pad, in key order.
    std::string Etat() const {
        std::map<int32_t, std::string> noeuds;
        for (int k = 0; k < platine.Count(); ++k) {
            const auto& p = platine.ValueAt(k);
            std::string t = platform::TexteEntier(p->i) + "," + platform::TexteEntier(p->j) + (p->prive ? "P" : "") + ":";
            for (const auto& m : p->marque) t += platform::TexteEntier(m.IDelement) + "/" + platform::TexteEntier(m.nature) + " ";
            if (p->pastille2D) t += "pad";
            noeuds[platine.Key(k)] = t;
        }
        std::string r;
        for (auto& [k, t] : noeuds) r += t + ";";
        return r + "pads=" + platform::TexteEntier(platine.pastilles2D->Count());
    }

    CPlatine platine;
};

} // namespace

TEST_F(PlatineTest, KeysAndUsableGrid) {
    EXPECT_EQ(CPlatine::Cle(5, 3), 30005);
    struct Cas { int x, y; bool dedans; };
    for (const Cas& c : {Cas{1, 1, true}, Cas{99, 69, true}, Cas{0, 5, false}, Cas{5, 0, false}, Cas{100, 5, false},
                         Cas{5, 70, false}})
        EXPECT_EQ(CPlatine::EstUnePositionInterneGrille(c.x, c.y), c.dedans) << c.x << "," << c.y;
    auto f = Fil(5, 3, 6, 3);
    ASSERT_TRUE(platine.InsertionSegment(*f));
    EXPECT_NE(platine.Plot(5, 3), nullptr);
    EXPECT_TRUE(platine.HasKey(30005));
    EXPECT_FALSE(platine.HasKey(305));
    EXPECT_EQ(platine.Plot(7, 3), nullptr);
    EXPECT_EQ(platine.Plot(0, 0), nullptr);
    EXPECT_EQ(platine.IDElementUniqueALaPosition(CPosition(5, 3)), f->ID());
    EXPECT_EQ(platine.IDElementUniqueALaPosition(CPosition(7, 3)), 0);
    EXPECT_THROW(platine.AjouterPlot(std::make_shared<CPlot>(0, 3, 1, MarqueBorneSegment)), AssertionEchouee);
    platine.Reset();
    EXPECT_EQ(platine.Count(), 0);
    EXPECT_EQ(platine.Plot(5, 3), nullptr);
}

TEST_F(PlatineTest, NodeMarks) {
    CPlot prive(3, 3, 7, MarqueInterneBloc);
    EXPECT_TRUE(prive.prive);
    EXPECT_EQ(prive.NombreDeMarques(), 1);
    prive.AjouterMarque(8, MarqueBorneSegment);   // accepted by the node itself
    EXPECT_EQ(prive.NombreDeMarques(), 2);
    EXPECT_THROW(prive.AjouterMarque(9, MarqueInterneBloc), AssertionEchouee);

    CPlot croisement(4, 4, 11, MarqueInterneSegmentVertical);
    croisement.AjouterMarque(12, MarqueInterneSegmentHorizontal);
    EXPECT_EQ(croisement.IDSegmentPassantParPlot(), 11);
    EXPECT_FALSE(croisement.ContientUneBorne());

    CPlot noeud(5, 5, 21, MarqueBorneSegment);
    noeud.AjouterMarque(22, MarqueBorneBloc);
    noeud.AjouterMarque(23, MarqueBorneSegment);
    EXPECT_TRUE(noeud.ContientUneBorne());
    EXPECT_EQ(noeud.NombreDeBornesDeSegment(), 2);
    EXPECT_EQ(noeud.NombreDeMarques(), 3);
    EXPECT_EQ(noeud.NumeroMarqueElement(99), 0);
    EXPECT_EQ(noeud.NumeroMarqueElement(23), 3);
    noeud.RetirerMarque(21);
    EXPECT_EQ(noeud.NumeroMarqueElement(22), 1);
    EXPECT_EQ(noeud.NumeroMarqueElement(23), 2);
    noeud.RetirerMarque(99);
    EXPECT_EQ(noeud.NombreDeMarques(), 2);
    CPlot seul(6, 6, 1, MarqueBorneSegment);
    EXPECT_THROW(seul.RetirerMarque(1), AssertionEchouee);
}

TEST_F(PlatineTest, BlockTakesPrivateInteriorAndSharedTerminals) {
    auto b = Bloc(10, 10);
    ASSERT_TRUE(platine.InsertionBloc(*b));
    EXPECT_EQ(platine.Count(), 20 + 2);
    EXPECT_TRUE(platine.Plot(8, 8)->prive);
    EXPECT_TRUE(platine.Plot(12, 11)->prive);
    EXPECT_FALSE(platine.Plot(7, 10)->prive);
    EXPECT_TRUE(platine.ContientUneMarqueInterneBlocALaPosition(CPosition(10, 9)));
    EXPECT_TRUE(platine.ContientUneBorneALaPosition(CPosition(13, 10)));
    // A second block whose terminal 1 lands on terminal 2 of the first shares that node.
    auto voisin = Bloc(16, 10);
    ASSERT_TRUE(platine.InsertionBloc(*voisin));
    ASSERT_EQ(platine.Plot(13, 10)->NombreDeMarques(), 2);
    EXPECT_EQ(platine.Plot(13, 10)->marque[0].IDelement, b->ID());
    EXPECT_EQ(platine.IDElementUniqueALaPosition(CPosition(13, 10)), 0);
    platine.ExtractionBloc(*voisin);
    platine.ExtractionBloc(*voisin);   // not on the board any more: nothing
    EXPECT_EQ(platine.Count(), 22);
    EXPECT_EQ(platine.Plot(13, 10)->NombreDeMarques(), 1);
    platine.ExtractionBloc(*b);
    EXPECT_EQ(platine.Count(), 0);
}

// Each obstacle makes the block refused, and the board is as it was before the attempt.
TEST_F(PlatineTest, RefusedBlockLeavesTheBoardAsItWas) {
    auto autre = Bloc(30, 30);
    ASSERT_TRUE(platine.InsertionBloc(*autre));
    auto fil = Fil(5, 20, 15, 20);       // interior nodes 6..14 on row 20
    ASSERT_TRUE(platine.InsertionSegment(*fil));
    const std::string avant = Etat();
    struct Cas { int x, y; const char* quoi; };
    for (const Cas& c : {Cas{10, 21, "wire interior under the body"}, Cas{6, 19, "wire end under the body"},
                         Cas{30, 32, "other block's interior"}, Cas{35, 31, "other block's terminal under the body"},
                         Cas{25, 28, "terminal inside the other block"}, Cas{2, 10, "frame out of the grid"},
                         Cas{10, 69, "frame out of the grid at the bottom"}}) {
        auto b = Bloc(c.x, c.y);
        EXPECT_FALSE(platine.InsertionBloc(*b)) << c.quoi;
        EXPECT_EQ(Etat(), avant) << c.quoi;
    }
    // A terminal on a wire end or a wire interior is taken by the board.
    auto surBout = Bloc(18, 20);      // terminal 1 at (15, 20), the wire's end 2
    EXPECT_TRUE(platine.InsertionBloc(*surBout));
    auto surFil = Bloc(10, 24);       // nowhere near
    EXPECT_TRUE(platine.InsertionBloc(*surFil));
}

TEST_F(PlatineTest, WirePlacementRules) {
    auto b = Bloc(10, 10);
    ASSERT_TRUE(platine.InsertionBloc(*b));
    auto h = Fil(20, 5, 30, 5);
    ASSERT_TRUE(platine.InsertionSegment(*h));
    EXPECT_EQ(platine.Plot(25, 5)->marque[0].nature, MarqueInterneSegmentHorizontal);
    EXPECT_EQ(platine.IDSegmentContenantPositionInterne(CPosition(25, 5)), h->ID());
    const std::string avant = Etat();
    struct Cas { int x1, y1, x2, y2; bool accepte; const char* quoi; };
    for (const Cas& c : {Cas{9, 10, 9, 20, false, "end inside a block"},
                         Cas{10, 5, 10, 15, false, "interior through a block"},
                         Cas{7, 5, 7, 15, false, "interior over a block terminal"},
                         Cas{22, 5, 28, 5, false, "along a wire of the same direction"},
                         Cas{0, 5, 4, 5, false, "end out of the grid"},
                         Cas{7, 10, 7, 14, true, "end on a block terminal"},
                         Cas{25, 2, 25, 5, true, "end on another wire's interior"},
                         Cas{30, 5, 30, 9, true, "end on another wire's end"}}) {
        auto f = Fil(c.x1, c.y1, c.x2, c.y2);
        const bool accepte = platine.InsertionSegment(*f);
        EXPECT_EQ(accepte, c.accepte) << c.quoi;
        if (accepte) platine.ExtractionSegment(*f);
        EXPECT_EQ(Etat(), avant) << c.quoi;
    }
    // A vertical wire through the horizontal one's interior crosses it without connecting.
    auto v = Fil(25, 2, 25, 9);
    ASSERT_TRUE(platine.InsertionSegment(*v));
    std::vector<int32_t> ids;
    EXPECT_TRUE(platine.SegmentsCroisesALaPosition(CPosition(25, 5), ids));
    EXPECT_EQ(ids, (std::vector<int32_t>{h->ID(), v->ID()}));
    // A third wire over the same crossing is refused; a wire end there makes it no crossing.
    auto troisieme = Fil(24, 4, 24, 6);
    ASSERT_TRUE(platine.InsertionSegment(*troisieme));
    EXPECT_FALSE(platine.InsertionSegment(*Fil(23, 5, 27, 5)));
    // A one-step wire has no interior node, but one that lies along a wire (both its
    // ends inside it, or on the same two nodes) overlaps it: refused as a longer one is,
    // in either direction at the crossing, and the board is as it was.
    const std::string croisement = Etat();
    for (auto court : {Fil(25, 5, 26, 5), Fil(24, 5, 25, 5), Fil(25, 5, 25, 6), Fil(25, 3, 25, 4)}) {
        EXPECT_FALSE(platine.InsertionSegment(*court));
        EXPECT_EQ(Etat(), croisement);
    }
    auto pas = Fil(40, 40, 41, 40);
    ASSERT_TRUE(platine.InsertionSegment(*pas));
    EXPECT_FALSE(platine.InsertionSegment(*Fil(40, 40, 41, 40)));
    EXPECT_FALSE(platine.InsertionSegment(*Fil(41, 40, 40, 40)));
    EXPECT_FALSE(platine.InsertionStrap(*Strap(41, 40, 40, 40)));
    EXPECT_EQ(platine.Plot(40, 40)->NombreDeBornesDeSegment(), 1);
    EXPECT_EQ(platine.Plot(41, 40)->NombreDeBornesDeSegment(), 1);
    // At right angles from the crossing's own nodes, outside both wires: placed.
    ASSERT_TRUE(platine.InsertionSegment(*Fil(41, 40, 41, 41)));
    // A strap end on the crossing makes it no crossing.
    ASSERT_TRUE(platine.InsertionStrap(*Strap(25, 5, 28, 8)));
    ids.clear();
    EXPECT_FALSE(platine.SegmentsCroisesALaPosition(CPosition(25, 5), ids));
    EXPECT_TRUE(ids.empty());
}

TEST_F(PlatineTest, PadsComeAndGoWithTheFourthWireEnd) {
    auto a = Fil(10, 10, 5, 10);
    auto b = Fil(10, 10, 15, 10);
    auto c = Fil(10, 10, 10, 5);
    ASSERT_TRUE(platine.InsertionSegment(*a));
    ASSERT_TRUE(platine.InsertionSegment(*b));
    ASSERT_TRUE(platine.InsertionSegment(*c));
    std::vector<int32_t> ids;
    EXPECT_FALSE(platine.PastillePresenteALaPosition(CPosition(10, 10), ids));
    EXPECT_TRUE(ids.empty());
    auto d = Fil(10, 10, 10, 15);
    ASSERT_TRUE(platine.InsertionSegment(*d));
    EXPECT_TRUE(platine.PastillePresenteALaPosition(CPosition(10, 10), ids));
    EXPECT_EQ(ids, (std::vector<int32_t>{a->ID(), b->ID(), c->ID(), d->ID()}));
    ASSERT_EQ(platine.pastilles2D->Count(), 1);
    auto pad = std::dynamic_pointer_cast<CPastille2D>(platine.pastilles2D->Item(0));
    EXPECT_DOUBLE_EQ(pad->X(), 121);
    EXPECT_DOUBLE_EQ(pad->Width, 6);
    // A fifth end makes no second pad; removing it leaves four ends, and the pad.
    auto e = Strap(10, 10, 20, 20);
    ASSERT_TRUE(platine.InsertionStrap(*e));
    EXPECT_EQ(platine.pastilles2D->Count(), 1);
    platine.ExtractionStrap(*e);
    EXPECT_EQ(platine.pastilles2D->Count(), 1);
    EXPECT_EQ(platine.Plot(10, 10)->pastille2D, pad);
    EXPECT_EQ(platine.Plot(10, 10)->NombreDeBornesDeSegment(), 4);
    platine.ExtractionSegment(*a);
    EXPECT_EQ(platine.pastilles2D->Count(), 0);
    EXPECT_EQ(platine.Plot(10, 10)->pastille2D, nullptr);
    EXPECT_EQ(platine.Plot(10, 10)->NombreDeBornesDeSegment(), 3);
    ASSERT_TRUE(platine.InsertionSegment(*a));   // the fourth end again: the pad is back
    EXPECT_EQ(platine.pastilles2D->Count(), 1);
    EXPECT_NE(platine.Plot(10, 10)->pastille2D, nullptr);
}

// Whichever of five wire ends goes, the four left keep their junction dot: the node
// never looks like a crossing while its ends stay connected, so the pad tool acts on it
// and no wire starts there. The dot goes when fewer than four ends stay.
TEST_F(PlatineTest, JunctionDotFollowsTheEndsLeftAfterEveryRemoval) {
    for (int retire = 0; retire < 5; ++retire) {
        CPlatine p;
        p.pastilles2D = std::make_shared<platform::Group2D>();
        p.echelle = 12;
        std::vector<CSegmentPtr> fils = {Fil(10, 10, 5, 10), Fil(10, 10, 15, 10), Fil(10, 10, 10, 5),
                                         Fil(10, 10, 10, 15)};
        for (const auto& f : fils) ASSERT_TRUE(p.InsertionSegment(*f));
        auto strap = Strap(10, 10, 20, 20);
        ASSERT_TRUE(p.InsertionStrap(*strap));
        ASSERT_EQ(p.Plot(10, 10)->NombreDeBornesDeSegment(), 5);
        if (retire < 4) p.ExtractionSegment(*fils[static_cast<size_t>(retire)]);
        else p.ExtractionStrap(*strap);
        auto plot = p.Plot(10, 10);
        ASSERT_EQ(plot->NombreDeBornesDeSegment(), 4) << retire;
        EXPECT_NE(plot->pastille2D, nullptr) << retire;
        EXPECT_EQ(p.pastilles2D->Count(), 1) << retire;
        std::vector<int32_t> ids;
        EXPECT_TRUE(p.PastillePresenteALaPosition(CPosition(10, 10), ids)) << retire;
        EXPECT_EQ(ids.size(), 4u) << retire;
        std::vector<CPositionPtr> limites;
        EXPECT_FALSE(p.TraceSegmentAcceptable(CPosition(10, 10), limites)) << retire;
        // One more end goes: three are left, and no dot.
        if (retire == 0) p.ExtractionSegment(*fils[1]);
        else p.ExtractionSegment(*fils[0]);
        EXPECT_EQ(p.Plot(10, 10)->pastille2D, nullptr) << retire;
        EXPECT_EQ(p.pastilles2D->Count(), 0) << retire;
    }
}

// With five ends on the node no wire starts there either, though the one-step wires
// leave every direction open.
TEST_F(PlatineTest, TracingRefusedOnANodeOfFiveEnds) {
    for (auto f : {Fil(10, 10, 9, 10), Fil(10, 10, 11, 10), Fil(10, 10, 10, 9), Fil(10, 10, 10, 11)})
        ASSERT_TRUE(platine.InsertionSegment(*f));
    std::vector<CPositionPtr> l;
    EXPECT_FALSE(platine.TraceSegmentAcceptable(CPosition(10, 10), l));
    ASSERT_TRUE(platine.InsertionStrap(*Strap(10, 10, 20, 20)));
    EXPECT_FALSE(platine.TraceSegmentAcceptable(CPosition(10, 10), l));
    EXPECT_TRUE(l.empty());
}

// A refused wire or strap with an end on a pad node leaves the pad where it was.
TEST_F(PlatineTest, RefusedWireKeepsThePadsOfItsEndNodes) {
    for (auto f : {Fil(10, 10, 5, 10), Fil(10, 10, 15, 10), Fil(10, 10, 10, 5), Fil(10, 10, 10, 15)})
        ASSERT_TRUE(platine.InsertionSegment(*f));
    ASSERT_TRUE(platine.InsertionBloc(*Bloc(30, 30)));
    const std::string avant = Etat();
    EXPECT_FALSE(platine.InsertionSegment(*Fil(10, 10, 20, 10)));   // along the right-hand wire
    EXPECT_EQ(Etat(), avant);
    EXPECT_FALSE(platine.InsertionStrap(*Strap(10, 10, 30, 30)));    // into the block
    EXPECT_EQ(Etat(), avant);
    std::vector<int32_t> ids;
    EXPECT_TRUE(platine.PastillePresenteALaPosition(CPosition(10, 10), ids));
}

TEST_F(PlatineTest, BlockTerminalDoesNotCountTowardsAPad) {
    auto b = Bloc(13, 10);                  // terminal 1 at (10, 10)
    ASSERT_TRUE(platine.InsertionBloc(*b));
    for (auto f : {Fil(10, 10, 5, 10), Fil(10, 10, 10, 5), Fil(10, 10, 10, 15)}) ASSERT_TRUE(platine.InsertionSegment(*f));
    EXPECT_EQ(platine.pastilles2D->Count(), 0);
    ASSERT_TRUE(platine.InsertionStrap(*Strap(10, 10, 4, 4)));
    EXPECT_EQ(platine.pastilles2D->Count(), 1);
}

TEST_F(PlatineTest, StrapsTakeTheirTwoEndsOnly) {
    auto s = Strap(2, 2, 8, 6);
    ASSERT_TRUE(platine.InsertionStrap(*s));
    EXPECT_EQ(platine.Count(), 2);
    EXPECT_EQ(platine.Plot(5, 4), nullptr);
    auto b = Bloc(20, 20);
    ASSERT_TRUE(platine.InsertionBloc(*b));
    const std::string avant = Etat();
    for (auto r : {Strap(8, 6, 20, 20), Strap(20, 20, 8, 6), Strap(0, 5, 3, 3), Strap(3, 3, 3, 70)}) {
        EXPECT_FALSE(platine.InsertionStrap(*r));
        EXPECT_EQ(Etat(), avant);
    }
    auto surBorne = Strap(17, 20, 30, 30);
    ASSERT_TRUE(platine.InsertionStrap(*surBorne));
    EXPECT_EQ(platine.Plot(17, 20)->NombreDeMarques(), 2);
    platine.ExtractionStrap(*surBorne);
    EXPECT_EQ(platine.Plot(17, 20)->NombreDeMarques(), 1);
    EXPECT_EQ(platine.Plot(17, 20)->marque[0].IDelement, b->ID());
}

TEST_F(PlatineTest, TracingLimits) {
    std::vector<CPositionPtr> l;
    auto verifier = [&](int x, int y, std::vector<std::pair<int, int>> attendu) {
        const bool r = platine.TraceSegmentAcceptable(CPosition(x, y), l);
        std::vector<std::pair<int, int>> obtenu;
        for (auto& p : l) obtenu.push_back({p->i, p->j});
        EXPECT_EQ(r, !attendu.empty()) << x << "," << y;
        EXPECT_EQ(obtenu, attendu) << x << "," << y;
    };
    verifier(1, 1, {{99, 1}, {1, 69}, {1, 1}, {1, 1}});
    verifier(50, 30, {{99, 30}, {50, 69}, {1, 30}, {50, 1}});
    verifier(0, 5, {});
    ASSERT_TRUE(platine.InsertionBloc(*Bloc(60, 30)));      // inner 58..62 × 28..31
    verifier(60, 29, {});
    verifier(40, 30, {{57, 30}, {40, 69}, {1, 30}, {40, 1}});   // stops before the body; the terminal at 57 is passed over
    ASSERT_TRUE(platine.InsertionSegment(*Fil(70, 30, 73, 30)));  // horizontal wire of length 3
    verifier(65, 30, {{70, 30}, {65, 69}, {63, 30}, {65, 1}});    // stops on the wire's first end
    ASSERT_TRUE(platine.InsertionSegment(*Fil(80, 20, 80, 40)));  // vertical wire across the row
    verifier(76, 30, {{99, 30}, {76, 69}, {73, 30}, {76, 1}});
    verifier(80, 30, {{99, 30}, {80, 30}, {73, 30}, {80, 30}});   // on the vertical wire's interior
}

TEST_F(PlatineTest, TracingRefusedOnCrossingsAndFullNodes) {
    std::vector<CPositionPtr> l;
    ASSERT_TRUE(platine.InsertionSegment(*Fil(10, 5, 10, 15)));
    ASSERT_TRUE(platine.InsertionSegment(*Fil(5, 10, 15, 10)));
    EXPECT_FALSE(platine.TraceSegmentAcceptable(CPosition(10, 10), l));
    EXPECT_TRUE(l.empty());
    for (auto f : {Fil(30, 30, 25, 30), Fil(30, 30, 35, 30), Fil(30, 30, 30, 25)}) ASSERT_TRUE(platine.InsertionSegment(*f));
    EXPECT_TRUE(platine.TraceSegmentAcceptable(CPosition(30, 30), l));
    ASSERT_TRUE(platine.InsertionSegment(*Fil(30, 30, 30, 35)));
    EXPECT_FALSE(platine.TraceSegmentAcceptable(CPosition(30, 30), l));
    EXPECT_TRUE(l.empty());
    // A corner node walled in by private nodes on its two free sides.
    platine.AjouterPlot(std::make_shared<CPlot>(2, 1, 1, MarqueInterneBloc));
    platine.AjouterPlot(std::make_shared<CPlot>(1, 2, 1, MarqueInterneBloc));
    EXPECT_FALSE(platine.TraceSegmentAcceptable(CPosition(1, 1), l));
    EXPECT_TRUE(l.empty());
}

TEST_F(PlatineTest, MapMarksPrivateNodesRed) {
    EXPECT_EQ(platine.Carte2D()->Count(), 0);
    ASSERT_TRUE(platine.InsertionBloc(*Bloc(10, 10)));
    auto carte = platine.Carte2D();
    ASSERT_EQ(carte->Count(), 22);
    int rouges = 0;
    for (int k = 0; k < carte->Count(); ++k) {
        auto s = std::dynamic_pointer_cast<platform::StringShape>(carte->Item(k));
        EXPECT_EQ(s->Text, "o");
        EXPECT_DOUBLE_EQ(s->TextSize, 9);
        if (s->FillColor == platform::Color(255, 0, 0)) {
            ++rouges;
        } else {
            EXPECT_EQ(s->FillColor, platform::Color(0, 0, 255));
            EXPECT_DOUBLE_EQ(s->Y(), 123);   // the terminals on row 10
        }
    }
    EXPECT_EQ(rouges, 20);
}

TEST_F(PlatineTest, NewStepRescalesEveryPadOnce) {
    for (auto f : {Fil(10, 10, 5, 10), Fil(10, 10, 15, 10), Fil(10, 10, 10, 5), Fil(10, 10, 10, 15)})
        ASSERT_TRUE(platine.InsertionSegment(*f));
    auto pad = platine.pastilles2D->Item(0);
    platine.SetEchelle(12);
    EXPECT_DOUBLE_EQ(pad->X(), 121);
    platine.SetEchelle(16);
    EXPECT_DOUBLE_EQ(pad->X(), 161);
    EXPECT_EQ(platine.echelle, 16);
}

TEST_F(PlatineTest, NodeConsistencyChecks) {
    CSchema schema;
    std::vector<CSegmentPtr> fils;
    for (int k = 0; k < 12; ++k) {
        fils.push_back(Fil(2 + 2 * k, 2, 2 + 2 * k, 3));
        ASSERT_TRUE(schema.InsertionElement(fils.back()));
    }
    auto id = [&](int k) { return fils[static_cast<size_t>(k)]->ID(); };
    auto noeud = [](std::vector<std::pair<int32_t, int32_t>> marques) {
        auto p = std::make_shared<CPlot>(50, 50, marques[0].first, marques[0].second);
        for (size_t k = 1; k < marques.size(); ++k) p->marque.emplace_back(marques[k].first, marques[k].second);
        return p;
    };
    struct Cas { std::vector<std::pair<int32_t, int32_t>> marques; std::string texte; };
    std::vector<Cas> cas = {
        {{{id(0), MarqueInterneBloc}}, "aucune erreur"},
        {{{99999, MarqueInterneBloc}}, "erreur plot  11"},
        {{{id(0), MarqueInterneBloc}, {id(1), MarqueBorneSegment}}, "erreur plot  2"},
        {{{99999, MarqueBorneSegment}}, "aucune erreur"},
        {{{id(0), MarqueBorneSegment}, {id(0), MarqueBorneBloc}}, "erreur plot  3"},
        {{{id(0), MarqueBorneSegment}, {99999, MarqueBorneSegment}}, "erreur plot  4"},
        {{{id(0), MarqueInterneSegmentHorizontal}, {id(1), MarqueInterneSegmentVertical}}, "aucune erreur"},
        {{{id(0), MarqueInterneSegmentHorizontal}, {id(1), MarqueInterneSegmentHorizontal}}, "erreur plot  6"},
        {{{id(0), MarqueInterneSegmentVertical}, {id(1), MarqueInterneSegmentVertical}}, "erreur plot  7"},
        {{{id(0), MarqueBorneSegment}, {id(1), MarqueInterneSegmentVertical}}, "erreur plot  10"},
        {{{id(0), MarqueBorneSegment}, {id(1), MarqueInterneBloc}}, "erreur plot  5"},
    };
    std::vector<std::pair<int32_t, int32_t>> cinq, neufBlocs, quatreEtHuit;
    for (int k = 0; k < 5; ++k) cinq.push_back({id(k), MarqueBorneSegment});
    for (int k = 0; k < 9; ++k) neufBlocs.push_back({id(k), MarqueBorneBloc});
    for (int k = 0; k < 4; ++k) quatreEtHuit.push_back({id(k), MarqueBorneSegment});
    for (int k = 4; k < 12; ++k) quatreEtHuit.push_back({id(k), MarqueBorneBloc});
    cas.push_back({cinq, "erreur plot  8"});
    cas.push_back({neufBlocs, "erreur plot  9"});
    cas.push_back({quatreEtHuit, "aucune erreur"});
    for (auto& c : cas) EXPECT_EQ(noeud(c.marques)->TestConformite(schema), c.texte) << c.texte;
    auto vide = noeud({{id(0), MarqueBorneSegment}});
    vide->marque.clear();
    EXPECT_EQ(vide->TestConformite(schema), "erreur plot  1");
    vide->prive = true;
    EXPECT_EQ(vide->TestConformite(schema), "erreur plot  1");
    EXPECT_EQ(schema.GetPlatine(nullptr)->TestConformite(schema), "aucune erreur");
}

// The board test: a key holding no node, a node off the grid, then the first failing
// node's own text, unchanged.
TEST_F(PlatineTest, BoardConsistencyChecks) {
    CSchema schema;
    auto f = Fil(5, 5, 9, 5);
    ASSERT_TRUE(schema.InsertionElement(f));
    CPlatine essai;
    EXPECT_EQ(essai.TestConformite(schema), "aucune erreur");
    essai.AjouterPlot(std::make_shared<CPlot>(5, 5, f->ID(), MarqueBorneSegment));
    EXPECT_EQ(essai.TestConformite(schema), "aucune erreur");
    auto mauvais = std::make_shared<CPlot>(6, 5, 99999, MarqueInterneBloc);
    essai.AjouterPlot(mauvais);
    EXPECT_EQ(essai.TestConformite(schema), "erreur plot  11");
    CPlatine horsGrille;
    horsGrille.SetValue(CPlatine::Cle(0, 5), std::make_shared<CPlot>(0, 5, f->ID(), MarqueBorneSegment));
    horsGrille.SetValue(CPlatine::Cle(6, 5), mauvais);
    EXPECT_EQ(horsGrille.TestConformite(schema), "erreur platine 2");
    CPlatine sansNoeud;
    sansNoeud.SetValue(CPlatine::Cle(7, 5), nullptr);
    sansNoeud.SetValue(CPlatine::Cle(0, 5), std::make_shared<CPlot>(0, 5, f->ID(), MarqueBorneSegment));
    EXPECT_EQ(sansNoeud.TestConformite(schema), "erreur platine 1");
}
