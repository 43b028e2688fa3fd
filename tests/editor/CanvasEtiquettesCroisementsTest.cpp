// Labels and crossing wires through the real canvas: the wire tool will not lay a wire
// across another on a label's anchor, nor the contact tool part a pad under a label into
// a crossing (a beep, nothing changed). A label that an older build left on a crossing
// (laid by SchemaAncien) is never lost nor ends the program: the rotation and reverse
// tools, the arrow keys and a drag that cannot put it anywhere beep and leave it where it
// stood; a move to a free place takes it off the crossing.
#include <gtest/gtest.h>

#include "EditeurTestSupport.h"
#include "circuit/CSchemaAC.h"
#include "core/CAssertion.h"

using namespace editeur_test;
using circuit_test::CompterFils;
using circuit_test::EtatPlatineSansOrdre;
using circuit_test::EtiquetteSurCroisement;
using circuit_test::SchemaAncien;

namespace {

struct CasEtiquette {
    bool ac;
    int outil;            // the palette's label tool
    const char* classe;   // the class it places in that regime
};
const CasEtiquette kCas[] = {{false, 19, "CEtiquettePoint"},
                             {false, 20, "CEtiquettePotentiel"},
                             {true, 19, "CEtiquettePoint"},
                             {true, 20, "CEtiquettePotentielSinus"}};

std::string Cas(const CasEtiquette& c) { return std::string(c.ac ? "AC " : "DC ") + c.classe; }

class CanvasEtiquettesCroisementsTest : public CanvasFixture {
protected:
    void Ouvrir(std::shared_ptr<CSchema> s, bool ac) {
        schema = std::move(s);
        canvas->Event_Open(schema);
        palette->MAJRegimeFonctionnement(ac ? 1 : 0);
    }
    // An older build's label of the case anchored at (30, 20) on the crossing of the
    // wires (25, 20)–(35, 20) and (30, 15)–(30, 25), shown on the canvas.
    CBlocPtr OuvrirAncien(const CasEtiquette& c) {
        CBlocPtr e;
        if (c.ac) {
            auto s = std::make_shared<SchemaAncien<CSchemaAC>>();
            e = EtiquetteSurCroisement(*s, c.classe, 30, 20);
            Ouvrir(s, true);
        } else {
            auto s = std::make_shared<SchemaAncien<CSchema>>();
            e = EtiquetteSurCroisement(*s, c.classe, 30, 20);
            Ouvrir(s, false);
        }
        return e;
    }
    bool SurUnCroisement(const CBlocPtr& e) const {
        return schema->GetPlatine(nullptr)->SegmentsCroisesALaPosition(*e->GetAncrage());
    }
    // The label's place and look, the board (a wire put back comes after the marks that
    // came after it), and whether the label is in the schema.
    std::string Etat(const CBlocPtr& e) const {
        auto c = e->GetCadre(false);
        return EtatPlatineSansOrdre(*schema) + " at " + std::to_string(e->GetAncrage()->i) + "," +
               std::to_string(e->GetAncrage()->j) + " frame " + std::to_string(c->gauche()) + "," +
               std::to_string(c->haut()) + (e->insere() ? " in" : " out");
    }
};

} // namespace

TEST_F(CanvasEtiquettesCroisementsTest, NoWireIsTracedAcrossAnotherOnALabelsAnchor) {
    for (const auto& c : kCas) {
        SCOPED_TRACE(Cas(c));
        Ouvrir(c.ac ? std::shared_ptr<CSchema>(std::make_shared<CSchemaAC>()) : std::make_shared<CSchema>(), c.ac);
        bips = 0;
        Placer(c.outil, 30, 20);
        ASSERT_EQ(Compter(true), 1);
        auto e = std::dynamic_pointer_cast<CBloc>(Elements()->ElementNumero(1));
        EXPECT_EQ(e->GetClassID(), c.classe);
        TracerFil(25, 20, 35, 20);
        EXPECT_EQ(CompterFils(*schema, 25, 20, 35, 20), 1);
        EXPECT_EQ(bips, 0);
        const std::string avant = circuit_test::EtatPlatine(*schema);
        TracerFil(30, 15, 30, 25);
        EXPECT_EQ(bips, 1);
        EXPECT_EQ(circuit_test::EtatPlatine(*schema), avant);
        EXPECT_FALSE(SurUnCroisement(e));
        // Ending on the anchor joins the wire there; the label may then be turned.
        TracerFil(30, 15, 30, 20);
        EXPECT_EQ(bips, 1);
        EXPECT_EQ(CompterFils(*schema, 30, 15, 30, 20), 1);
        Outil(3);
        Cliquer(Pixel(32, 19));
        EXPECT_TRUE(e->insere());
        EXPECT_EQ(bips, 1);
        EXPECT_EQ(schema->TestConformite(), "aucune erreur");
    }
}

TEST_F(CanvasEtiquettesCroisementsTest, ContactToolPartsNoPadUnderALabel) {
    for (const auto& c : kCas) {
        SCOPED_TRACE(Cas(c));
        Ouvrir(c.ac ? std::shared_ptr<CSchema>(std::make_shared<CSchemaAC>()) : std::make_shared<CSchema>(), c.ac);
        bips = 0;
        TracerFil(30, 20, 25, 20);
        TracerFil(30, 20, 35, 20);
        TracerFil(30, 20, 30, 15);
        TracerFil(30, 20, 30, 25);
        ASSERT_NE(schema->GetPlatine(nullptr)->Plot(30, 20)->pastille2D, nullptr);
        Placer(c.outil, 30, 20);
        ASSERT_EQ(Compter(true), 1);
        const std::string avant = circuit_test::EtatPlatine(*schema);
        Outil(21);
        Cliquer(Pixel(30, 20));
        EXPECT_EQ(bips, 1);
        EXPECT_EQ(circuit_test::EtatPlatine(*schema), avant);
        EXPECT_EQ(schema->TestConformite(), "aucune erreur");
    }
}

// The rotation and reverse tools, the arrow keys and a drag on an older build's label on
// a crossing: a beep when it cannot go, and the label and the circuit as they were.
TEST_F(CanvasEtiquettesCroisementsTest, LabelOnACrossingOfAnOlderBuildStaysWhereItCannotGo) {
    for (const auto& c : kCas) {
        SCOPED_TRACE(Cas(c));
        auto e = OuvrirAncien(c);
        ASSERT_NE(e, nullptr);
        // A point label whose anchor the label's text would cover one node higher up.
        auto bloqueur = circuit_test::Etiquette(*schema, 31, 17);
        ASSERT_TRUE(schema->InsertionElement(bloqueur));
        bips = 0;
        const std::string avant = Etat(e);
        try {
            Outil(3);
            Cliquer(Pixel(32, 19));
            EXPECT_EQ(bips, 1);
            EXPECT_EQ(Etat(e), avant);
            Outil(8);
            Cliquer(Pixel(32, 19));
            EXPECT_EQ(bips, 2);
            EXPECT_EQ(Etat(e), avant);
            // Selected and moved up with the arrow key: refused, back on the crossing.
            Outil(1);
            Cliquer(Pixel(32, 19));
            ASSERT_TRUE(e->selectionne());
            QTest::keyClick(canvas, Qt::Key_Up);
            EXPECT_EQ(bips, 3);
            EXPECT_EQ(Etat(e), avant);
            EXPECT_TRUE(e->selectionne());
            // Dragged one node up: refused, back on the crossing.
            Glisser(Pixel(32, 19), Pixel(32, 18));
            EXPECT_EQ(bips, 4);
            EXPECT_EQ(Etat(e), avant);
            // Dragged out of the canvas: cancelled with its beep, back on the crossing.
            Cliquer(Pixel(32, 19));
            ASSERT_TRUE(e->selectionne());
            QTest::mousePress(canvas, Qt::LeftButton, {}, Pixel(32, 19));
            Deplacer(Pixel(34, 19), Qt::LeftButton);
            Deplacer(QPoint(-20, 30), Qt::LeftButton);
            QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(-20, 30));
            EXPECT_EQ(bips, 5);
            EXPECT_EQ(Etat(e), avant);
            EXPECT_TRUE(SurUnCroisement(e));
            // One of its wires re-traced across it again: refused, the wire back whole.
            Cliquer(Pixel(27, 20));
            QTest::mousePress(canvas, Qt::LeftButton, {}, Pixel(25, 20));
            Deplacer(Pixel(24, 20), Qt::LeftButton);
            Deplacer(Pixel(23, 20), Qt::LeftButton);
            QTest::mouseRelease(canvas, Qt::LeftButton, {}, Pixel(23, 20));
            EXPECT_EQ(bips, 6);
            EXPECT_EQ(CompterFils(*schema, 25, 20, 35, 20), 1);
            EXPECT_EQ(CompterFils(*schema, 23, 20, 35, 20), 0);
            EXPECT_EQ(Etat(e), avant);
            // To a free node: it leaves the crossing, and may then be turned.
            Cliquer(Pixel(32, 19));
            ASSERT_TRUE(e->selectionne());
            QTest::keyClick(canvas, Qt::Key_Right);
            EXPECT_EQ(bips, 6);
            EXPECT_EQ(e->GetAncrage()->i, 31);
            EXPECT_FALSE(SurUnCroisement(e));
            EXPECT_TRUE(schema->ElementConformeEnPlace(*e));
            Outil(3);
            Cliquer(Pixel(33, 19));
            EXPECT_EQ(bips, 6);
            EXPECT_TRUE(e->insere());
        } catch (const AssertionEchouee& a) {
            FAIL() << "internal check " << a.Code();
        }
        EXPECT_EQ(schema->TestConformite(), "aucune erreur");
    }
}
