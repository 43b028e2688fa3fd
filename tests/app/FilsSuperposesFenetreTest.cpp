// A wire drawn with the mouse over a wire already there, whatever its length: refused
// as the schema refuses a traced wire (no beep, no message), the schematic left with
// the one wire and no junction dot; a one-step wire at right angles
// from the inside of a wire, or one that only extends it, is drawn. What stays erases
// at one click and saves and reopens as one wire.
#include <QTest>

#include <string>
#include <vector>

#include "FenetreTestSupport.h"
#include "circuit/CElementSchema.h"
#include "circuit/CPlatine.h"
#include "circuit/CSegment.h"
#include "circuit/CStrap.h"
#include "editor/CBoutonPalette.h"
#include "editor/CCanvasSchema.h"
#include "editor/ConteneurSchema.h"
#include "editor/PaletteEditionSchema.h"
#include "platform/Beep.h"

using namespace fenetre_test;

namespace {

class FilsSuperposesFenetre : public FenetreTest {
protected:
    void SetUp() override {
        FenetreTest::SetUp();
        fenetre->resize(1100, 760);
        QApplication::processEvents();
        ancienBip = platform::SetBeepHook([this] { ++bips; });
    }
    void TearDown() override {
        platform::SetBeepHook(ancienBip);
        FenetreTest::TearDown();
    }
    CCanvasSchema* Canvas() const { return fenetre->EditeurSchema()->canvasSchema; }
    void Outil(int numero) {
        CBoutonPalette* b = fenetre->EditeurSchema()->palette->GetBouton(numero);
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QPoint Pixel(int i, int j) const {
        const int pas = pilote->Schema().GetPasGrille();
        return QPoint(i * pas - Canvas()->xImageCourant(), j * pas - Canvas()->yImageCourant());
    }
    // A wire drawn with the wire tool, from node (i1, j1) to node (i2, j2).
    void Fil(int i1, int j1, int i2, int j2) {
        Outil(4);
        const QPoint a = Pixel(i1, j1), b = Pixel(i2, j2);
        QTest::mousePress(Canvas(), Qt::LeftButton, {}, a);
        for (int k = 1; k <= 4; ++k) {
            const QPoint p = a + (b - a) * k / 4;
            QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(Canvas()->mapToGlobal(p)), Qt::NoButton,
                          Qt::LeftButton, {});
            QApplication::sendEvent(Canvas(), &e);
        }
        QTest::mouseRelease(Canvas(), Qt::LeftButton, {}, b);
        QApplication::processEvents();
    }
    // The wires of the schema, as "i1,j1-i2,j2" with the smaller end first.
    std::vector<std::string> Fils() {
        std::vector<std::string> r;
        CSchema& s = pilote->Schema();
        s.ToutSelectionner();
        auto g = s.ElementsSelectionnes();
        for (int k = 1; k <= g->Count(); ++k)
            if (auto f = std::dynamic_pointer_cast<CSegment>(g->ElementNumero(k))) {
                auto a = f->GetBorne(1), b = f->GetBorne(2);
                if (b->i < a->i || (b->i == a->i && b->j < a->j)) std::swap(a, b);
                r.push_back(std::to_string(a->i) + "," + std::to_string(a->j) + "-" + std::to_string(b->i) + "," +
                            std::to_string(b->j));
            }
        s.ViderSelection();
        std::sort(r.begin(), r.end());
        return r;
    }
    bool Pastille(int i, int j) {
        std::vector<int32_t> ids;
        return pilote->Schema().GetPlatine(nullptr)->PastillePresenteALaPosition(CPosition(i, j), ids);
    }

    int bips = 0;
    std::function<void()> ancienBip;
};

} // namespace

TEST_F(FilsSuperposesFenetre, AWireOverAnotherIsRefusedWhateverItsLength) {
    struct Cas {
        const char* nom;
        int premier[4];   // the wire already there
        int second[4];    // the wire drawn over it
    };
    const Cas cas[] = {
        {"one step over one step", {10, 10, 11, 10}, {10, 10, 11, 10}},
        {"one step over one step, drawn backwards", {10, 10, 11, 10}, {11, 10, 10, 10}},
        {"vertical one step over one step", {10, 10, 10, 11}, {10, 10, 10, 11}},
        {"one step inside a long wire", {10, 10, 16, 10}, {13, 10, 14, 10}},
        {"one step from a long wire's end", {10, 10, 16, 10}, {10, 10, 11, 10}},
        {"one step to a long wire's end", {10, 10, 16, 10}, {15, 10, 16, 10}},
        {"vertical one step inside a long wire", {10, 10, 10, 16}, {10, 12, 10, 13}},
        {"long over long", {10, 10, 16, 10}, {10, 10, 16, 10}},
        {"long across a long wire's end", {10, 10, 16, 10}, {14, 10, 20, 10}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        reponses = {"NePasEnregistrer"};
        ASSERT_TRUE(Choisir("FichierNouveau"));
        Fil(c.premier[0], c.premier[1], c.premier[2], c.premier[3]);
        const std::vector<std::string> avant = Fils();
        ASSERT_EQ(avant.size(), 1u);
        const std::string donnees = Donnees();
        bips = 0;
        Fil(c.second[0], c.second[1], c.second[2], c.second[3]);
        EXPECT_EQ(bips, 0);
        EXPECT_EQ(Fils(), avant);
        EXPECT_EQ(Donnees(), donnees);
        EXPECT_FALSE(Pastille(c.second[0], c.second[1]));
        EXPECT_FALSE(Pastille(c.second[2], c.second[3]));
    }
}

// One-step wires that do not lie over the wire are drawn: at right angles from inside
// it (which cuts it there), and in line beyond its end.
TEST_F(FilsSuperposesFenetre, AOneStepWireBesideAnotherIsDrawn) {
    Fil(10, 10, 16, 10);
    bips = 0;
    Fil(13, 10, 13, 11);
    Fil(16, 10, 17, 10);
    Fil(10, 10, 10, 9);
    EXPECT_EQ(bips, 0);
    EXPECT_EQ(Fils(), (std::vector<std::string>{"10,10-13,10", "10,9-10,10", "13,10-13,11", "13,10-16,10",
                                                "16,10-17,10"}));
}

// After a refused one-step copy, the eraser takes the one wire away at one click, and
// the file written holds one wire, which reopens as one.
TEST_F(FilsSuperposesFenetre, TheWireLeftErasesAtOneClickAndSavesAsOne) {
    Fil(10, 10, 11, 10);
    Fil(10, 10, 11, 10);
    ASSERT_EQ(Fils().size(), 1u);
    fichiers = {Chemin("fil.zqn")};
    ASSERT_TRUE(Choisir("FichierEnregistrerSous"));
    reponses = {"NePasEnregistrer"};
    ASSERT_TRUE(Choisir("FichierNouveau"));
    ASSERT_TRUE(Fils().empty());
    fichiers = {Chemin("fil.zqn")};
    ASSERT_TRUE(Choisir("FichierOuvrir"));
    EXPECT_EQ(Fils(), (std::vector<std::string>{"10,10-11,10"}));
    EXPECT_TRUE(boites.empty());
    // The eraser, clicked halfway along the wire.
    Outil(2);
    const QPoint milieu = (Pixel(10, 10) + Pixel(11, 10)) / 2;
    QTest::mouseClick(Canvas(), Qt::LeftButton, {}, milieu);
    QApplication::processEvents();
    EXPECT_TRUE(Fils().empty());
    EXPECT_TRUE(pilote->Schema().SchemaVide());
}

// A strap between two nodes that a wire or another strap already joins is refused by
// the board, which is left as it was.
TEST_F(FilsSuperposesFenetre, AStrapOverAWireOrAStrapIsRefused) {
    CSchema& s = pilote->Schema();
    auto fil = std::make_shared<CSegment>(CPosition(10, 10), CPosition(14, 10));
    ASSERT_TRUE(s.InsertionElement(fil));
    auto droit = std::make_shared<CStrap>(CPosition(10, 10), CPosition(14, 10));
    EXPECT_FALSE(s.InsertionElement(droit));
    auto diagonal = std::make_shared<CStrap>(CPosition(20, 20), CPosition(23, 24));
    ASSERT_TRUE(s.InsertionElement(diagonal));
    auto copie = std::make_shared<CStrap>(CPosition(23, 24), CPosition(20, 20));
    EXPECT_FALSE(s.InsertionElement(copie));
    EXPECT_EQ(NombreElements(), 2);
    // A strap from one of those nodes elsewhere is placed.
    auto autre = std::make_shared<CStrap>(CPosition(20, 20), CPosition(14, 10));
    EXPECT_TRUE(s.InsertionElement(autre));
    EXPECT_EQ(NombreElements(), 3);
}
