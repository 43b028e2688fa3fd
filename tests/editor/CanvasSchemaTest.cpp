// The schematic canvas driven by real mouse and key events: placing components with
// the palette and their ghost, tracing wires, selecting, moving, turning, erasing,
// junction pads, the clipboard and the arrow keys.
#include <gtest/gtest.h>

#include <QDrag>
#include <QImage>
#include <QMimeData>

#include <cstdlib>

#include "EditeurTestSupport.h"
#include "circuit/CPressePapierZandrup.h"
#include "common/GlisserDehors.h"
#include "editor/CAnimateur2DSchema.h"
#include "circuit/CSchemaAC.h"
#include "editor/CAnimateur2DClignotant.h"
#include "editor/CDragSelectionSchema.h"
#include "circuit/CSourceTensionCommandee.h"
#include "editor/CTimerAnimateur.h"
#include "platform/Texte.h"

using namespace editeur_test;

namespace {

class CanvasSchemaTest : public CanvasFixture {
protected:
    // A voltage divider drawn with the mouse: source E at (20, 20), R1 at (40, 20), R2 at
    // (40, 40), ground at (10, 45), seven wires.
    void DessinerDiviseur() {
        E = Placer(9, 20, 20);
        R1 = Placer(11, 40, 20);
        R2 = Placer(11, 40, 40);
        M = Placer(18, 10, 45);
        TracerFil(23, 20, 37, 20);
        TracerFil(43, 20, 50, 20);
        TracerFil(50, 20, 50, 40);
        TracerFil(50, 40, 43, 40);
        TracerFil(37, 40, 10, 40);
        TracerFil(10, 40, 10, 20);
        TracerFil(10, 20, 17, 20);
        TracerFil(10, 40, 10, 45);
    }
    std::shared_ptr<CBloc> Dernier() const {
        auto g = Elements();
        return std::dynamic_pointer_cast<CBloc>(g->ElementNumero(g->Count()));
    }
    std::shared_ptr<CBloc> E, R1, R2, M;
};

CPosition B(const std::shared_ptr<CBloc>& b, int n) { return *b->GetBorne(n); }

} // namespace

TEST_F(CanvasSchemaTest, VoltageDividerDrawnWithTheMouse) {
    DessinerDiviseur();
    EXPECT_EQ(bips, 0);
    ASSERT_TRUE(E && R1 && R2 && M);
    EXPECT_EQ(E->GetClassID(), "CSourceTension");
    EXPECT_EQ(R1->GetClassID(), "CResistance");
    EXPECT_EQ(M->GetClassID(), "CMasse");
    EXPECT_EQ(Compter(true), 4);
    EXPECT_EQ(Compter(false), 8);
    EXPECT_TRUE(canvas->donneesModifiees);
    CalculerReseaux();
    EXPECT_TRUE(Relies(B(E, 2), B(R1, 1)));
    EXPECT_TRUE(Relies(B(R1, 2), B(R2, 2)));
    EXPECT_TRUE(Relies(B(R2, 1), B(E, 1)));
    EXPECT_TRUE(Relies(B(M, 1), B(E, 1)));
    EXPECT_FALSE(Relies(B(E, 1), B(E, 2)));
    EXPECT_FALSE(Relies(B(R1, 1), B(R1, 2)));
    EXPECT_FALSE(Relies(B(R2, 1), B(R1, 2)));
    // The palette went back to the wire tool after each component? No: to the last
    // non-component tool chosen, which is the wire now.
    EXPECT_EQ(palette->OutilSelectionne(), 4);
    EXPECT_EQ(schema->TestConformite(), "aucune erreur");
    if (const char* dossier = std::getenv("EDITEUR_CAPTURES")) {
        Outil(1);
        Glisser(Pixel(36, 17), Pixel(45, 22));
        QApplication::processEvents();
        fenetre->grab().save(QString(dossier) + "/diviseur.png");
    }
}

TEST_F(CanvasSchemaTest, RubberBandSelectsThenDragMovesTheWholeCircuit) {
    DessinerDiviseur();
    Outil(1);
    Glisser(Pixel(5, 5), Pixel(52, 48));
    EXPECT_EQ(schema->NombreElementsSelectionnes(), 12);
    const CPosition avantE = B(E, 1);
    // Press on R1 (selected) and drag it three nodes right and two down.
    Glisser(Pixel(40, 20) + QPoint(0, -12), Pixel(43, 22) + QPoint(0, -12), 8);
    EXPECT_EQ(B(E, 1).i, avantE.i + 3);
    EXPECT_EQ(B(E, 1).j, avantE.j + 2);
    EXPECT_EQ(Compter(true), 4);
    EXPECT_EQ(Compter(false), 8);
    EXPECT_EQ(schema->NombreElementsSelectionnes(), 0);
    CalculerReseaux();
    EXPECT_TRUE(Relies(B(E, 2), B(R1, 1)));
    EXPECT_TRUE(Relies(B(R2, 1), B(M, 1)));
    EXPECT_EQ(bips, 0);
}

TEST_F(CanvasSchemaTest, ShiftAddsAndAPressOnEmptyGroundEmptiesTheSelection) {
    DessinerDiviseur();
    Outil(1);
    Cliquer(Pixel(40, 19));
    EXPECT_TRUE(R1->selectionne());
    Cliquer(Pixel(40, 39), Qt::ShiftModifier);
    EXPECT_TRUE(R1->selectionne());
    EXPECT_TRUE(R2->selectionne());
    Cliquer(Pixel(70, 60), Qt::ShiftModifier);
    EXPECT_EQ(schema->NombreElementsSelectionnes(), 0);
}

TEST_F(CanvasSchemaTest, MoveReleasedOnAnOccupiedPlaceComesBackSilently) {
    DessinerDiviseur();
    Outil(1);
    Cliquer(Pixel(40, 19));
    ASSERT_TRUE(R1->selectionne());
    const CPosition avant = B(R1, 1);
    Glisser(Pixel(40, 19), Pixel(20, 19), 10);   // onto the source
    EXPECT_TRUE(B(R1, 1).ConfondueAvec(avant));
    EXPECT_TRUE(R1->insere());
    EXPECT_EQ(bips, 0);
    // Out of the canvas and back: cancelled, one beep, R1 in place.
    QTest::mousePress(canvas, Qt::LeftButton, {}, Pixel(40, 19));
    Deplacer(Pixel(45, 19), Qt::LeftButton);
    Deplacer(QPoint(-20, 30), Qt::LeftButton);
    Deplacer(Pixel(60, 19), Qt::LeftButton);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, Pixel(60, 19));
    EXPECT_EQ(bips, 1);
    EXPECT_TRUE(B(R1, 1).ConfondueAvec(avant));
    EXPECT_TRUE(R1->insere());
}

TEST_F(CanvasSchemaTest, RotationToolTurnsAComponentAndFourTurnsBringItBack) {
    auto r = Placer(11, 40, 20);
    const CPosition b1 = B(r, 1), b2 = B(r, 2);
    Outil(3);
    Cliquer(Pixel(40, 19));
    EXPECT_EQ(B(r, 1).i, B(r, 2).i) << "vertical after a quarter turn";
    EXPECT_TRUE(canvas->donneesModifiees);
    for (int k = 0; k < 3; ++k) Cliquer(Pixel(B(r, 1).i, (B(r, 1).j + B(r, 2).j) / 2));
    EXPECT_TRUE(B(r, 1).ConfondueAvec(b1));
    EXPECT_TRUE(B(r, 2).ConfondueAvec(b2));
    // A turn that would overlap another component is refused: nothing changes.
    auto voisin = Placer(11, 40, 25);
    ASSERT_EQ(Compter(true), 2);
    (void)voisin;
    Outil(3);
    Cliquer(Pixel(40, 19));
    EXPECT_TRUE(B(r, 1).ConfondueAvec(b1));
    // Reverse turns a source round; twice gives the first state back.
    auto e = Placer(9, 20, 40);
    ASSERT_NE(e, nullptr);
    Outil(8);
    const bool permute = e->EstPermute();
    Cliquer(Pixel(20, 39));
    EXPECT_NE(e->EstPermute(), permute);
    Cliquer(Pixel(20, 39));
    EXPECT_EQ(e->EstPermute(), permute);
    // A wire is neither turned nor reversed, and the data are not marked as modified.
    TracerFil(60, 10, 70, 10);
    canvas->donneesModifiees = false;
    Outil(8);
    Cliquer(Pixel(65, 10));
    Outil(3);
    Cliquer(Pixel(65, 10));
    EXPECT_FALSE(canvas->donneesModifiees);
}

TEST_F(CanvasSchemaTest, EraserTakesThePressedElementOrTheWholeSelection) {
    DessinerDiviseur();
    Outil(1);
    Cliquer(Pixel(40, 19));
    Cliquer(Pixel(40, 39), Qt::ShiftModifier);
    ASSERT_EQ(schema->NombreElementsSelectionnes(), 2);
    Outil(2);   // leaving Selection empties the selection
    EXPECT_EQ(schema->NombreElementsSelectionnes(), 0);
    Cliquer(Pixel(30, 20));   // a wire
    EXPECT_EQ(Compter(false), 7);
    EXPECT_EQ(Compter(true), 4);
    Outil(1);
    Cliquer(Pixel(40, 19));
    Cliquer(Pixel(40, 39), Qt::ShiftModifier);
    Outil(2);
    // The selection was emptied when leaving the selection tool: only E goes.
    Cliquer(Pixel(20, 19));
    EXPECT_EQ(Compter(true), 3);
}

TEST_F(CanvasSchemaTest, DeleteAndBackspaceBothDeleteTheSelection) {
    DessinerDiviseur();
    Outil(1);
    Cliquer(Pixel(40, 19));
    QTest::keyClick(canvas, Qt::Key_Delete);
    EXPECT_EQ(Compter(true), 3);
    Cliquer(Pixel(40, 39));
    QTest::keyClick(canvas, Qt::Key_Backspace);
    EXPECT_EQ(Compter(true), 2);
}

TEST_F(CanvasSchemaTest, ContactToolJoinsAndSeparatesCrossingWires) {
    TracerFil(10, 10, 20, 10);
    TracerFil(15, 5, 15, 15);
    EXPECT_EQ(Compter(false), 2);
    Outil(21);
    Cliquer(Pixel(15, 10));
    EXPECT_EQ(Compter(false), 4);
    CalculerReseaux();
    EXPECT_TRUE(Relies(CPosition(10, 10), CPosition(15, 5)));
    Cliquer(Pixel(15, 10));
    EXPECT_EQ(Compter(false), 2);
    EXPECT_EQ(bips, 0);
    Cliquer(Pixel(30, 30));   // nothing to join there
    EXPECT_EQ(bips, 1);
    EXPECT_TRUE(canvas->donneesModifiees);
}

TEST_F(CanvasSchemaTest, CancelledOrRefusedNewWireInsertsNothing) {
    // Out of the canvas, then release: one beep, nothing inserted.
    Outil(4);
    QTest::mousePress(canvas, Qt::LeftButton, {}, Pixel(10, 10));
    Deplacer(Pixel(14, 10), Qt::LeftButton);
    Deplacer(QPoint(-5, 120), Qt::LeftButton);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(-5, 120));
    EXPECT_EQ(bips, 1);
    EXPECT_TRUE(schema->SchemaVide());
    // A press and release on the same node: nothing.
    Glisser(Pixel(10, 10), Pixel(10, 10) + QPoint(2, 1), 3);
    EXPECT_TRUE(schema->SchemaVide());
    // A wire whose end would land inside a component is refused: nothing is inserted.
    auto r = Placer(11, 40, 20);
    Outil(4);
    // A wire drawn towards a component stops at the last free node before it.
    Glisser(Pixel(40, 10), Pixel(40, 20));
    ASSERT_EQ(Compter(false), 1);
    auto g = Elements();
    auto s = std::dynamic_pointer_cast<CSegment>(g->ElementNumero(g->Count()));
    ASSERT_NE(s, nullptr);
    EXPECT_LT(std::max(s->GetBorne(1)->j, s->GetBorne(2)->j), r->GetCadre(false)->haut());
}

TEST_F(CanvasSchemaTest, ReTracingTheEndOfTheOnlySelectedWire) {
    TracerFil(10, 10, 20, 10);
    Outil(1);
    Cliquer(Pixel(15, 10));
    ASSERT_EQ(schema->NombreElementsSelectionnes(), 1);
    Glisser(Pixel(20, 10), Pixel(25, 10));
    auto g = Elements();
    ASSERT_EQ(g->Count(), 1);
    auto s = std::dynamic_pointer_cast<CSegment>(g->ElementNumero(1));
    EXPECT_EQ(s->GetBorne(1)->i, 10);
    EXPECT_EQ(s->GetBorne(2)->i, 25);
    // Cancelled re-tracing: the wire is back as it was.
    Cliquer(Pixel(15, 10));
    QTest::mousePress(canvas, Qt::LeftButton, {}, Pixel(25, 10));
    Deplacer(Pixel(30, 10), Qt::LeftButton);
    Deplacer(QPoint(900, 10), Qt::LeftButton);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(900, 10));
    g = Elements();
    ASSERT_EQ(g->Count(), 1);
    s = std::dynamic_pointer_cast<CSegment>(g->ElementNumero(1));
    EXPECT_EQ(s->Longueur(), 15);
}

TEST_F(CanvasSchemaTest, GhostTurnsWithRAndThePlacedComponentFollowsIt) {
    Outil(4);
    Outil(11);
    Entrer(Pixel(30, 30));
    ASSERT_TRUE(canvas->Fantome()->EstInitialise());
    QTest::keyClick(canvas, Qt::Key_R);
    EXPECT_EQ(canvas->Fantome()->GetAngleRotation()->alpha(), 1);
    QTest::keyClick(canvas, Qt::Key_Delete);   // swallowed while the ghost shows
    Deplacer(Pixel(31, 30));
    Cliquer(Pixel(31, 30));
    EXPECT_FALSE(canvas->Fantome()->EstInitialise());
    auto r = Dernier();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetBorne(1)->i, r->GetBorne(2)->i);
    EXPECT_FALSE(r->selectionne());
    EXPECT_EQ(palette->OutilSelectionne(), 4);
    // On an occupied node: a beep, and the palette has gone back all the same.
    Outil(11);
    Entrer(Pixel(31, 30));
    Cliquer(Pixel(31, 30));
    EXPECT_EQ(bips, 1);
    EXPECT_EQ(Compter(true), 1);
    EXPECT_EQ(palette->OutilSelectionne(), 4);
}

TEST_F(CanvasSchemaTest, CopyPasteAtTheLastClickedNodeAndRefusalMessage) {
    circuit_test::PiloteInstalle pilote;
    CPressePapierZandrup::Application()->Effacer();
    auto r = Placer(11, 40, 20);
    Outil(1);
    Cliquer(Pixel(40, 19));
    canvas->setFocus();
    canvas->EditionCopier();
    EXPECT_TRUE(CPressePapierZandrup::Application()->DonneesDisponibles(1));
    Cliquer(Pixel(70, 50));
    canvas->EditionColler();
    ASSERT_EQ(Compter(true), 2);
    auto copie = Dernier();
    auto f = copie->GetCadre(false);
    EXPECT_EQ(f->gauche() + f->largeur() / 2, 70);
    EXPECT_EQ(f->haut() + f->hauteur() / 2, 50);
    // Again at the same node: no room, the message, nothing inserted.
    canvas->EditionColler();
    EXPECT_EQ(Compter(true), 2);
    ASSERT_EQ(pilote.pilote.messages.size(), 1u);
    EXPECT_EQ(pilote.pilote.messages[0],
              "Unable to paste the clipboard content as there's not enough available space around the last "
              "clicked position. You can click another empty position and try to paste again.");
    EXPECT_EQ(pilote.pilote.types[0], 2);
    // Cut: the selection leaves the schema.
    Cliquer(Pixel(40, 19));
    canvas->EditionCouper();
    EXPECT_EQ(Compter(true), 1);
    (void)r;
}

TEST_F(CanvasSchemaTest, ArrowKeysMoveTheSelectionByOneNode) {
    auto r = Placer(11, 40, 20);
    Outil(1);
    Cliquer(Pixel(40, 19));
    const CPosition avant = B(r, 1);
    for (int k = 0; k < 4; ++k) QTest::keyClick(canvas, Qt::Key_Right);
    QTest::keyClick(canvas, Qt::Key_Up);
    EXPECT_EQ(B(r, 1).i, avant.i + 4);
    EXPECT_EQ(B(r, 1).j, avant.j - 1);
    EXPECT_TRUE(r->selectionne());
    // Against another component: refused, still selected, in place.
    Placer(11, 50, 19);
    Outil(1);
    Cliquer(Pixel(44, 18));
    const CPosition ici = B(r, 1);
    QTest::keyClick(canvas, Qt::Key_Right);
    QTest::keyClick(canvas, Qt::Key_Right);
    EXPECT_TRUE(B(r, 1).ConfondueAvec(ici));
    EXPECT_TRUE(r->selectionne());
}

TEST_F(CanvasSchemaTest, PixelToGridRoundsHalvesAwayFromZero) {
    canvas->ScrollHorizontal(24);
    canvas->ScrollVertical(36);
    auto p = canvas->PositionDansSchema(31, 40);
    EXPECT_EQ(p->i, 5);
    EXPECT_EQ(p->j, 6);
    auto q = canvas->PositionDansCanvas(5, 6);
    EXPECT_EQ(q->i, 36);
    EXPECT_EQ(q->j, 36);
    canvas->ScrollHorizontal(0);
    canvas->ScrollVertical(0);
    schema->SetEchelleNumero(1);
    ASSERT_EQ(Pas(), 10);
    EXPECT_EQ(canvas->PositionDansSchema(4, 4)->i, 0);
    EXPECT_EQ(canvas->PositionDansSchema(5, 5)->i, 1);
    EXPECT_EQ(canvas->PositionDansSchema(-5, 15)->i, -1);
    EXPECT_EQ(canvas->PositionDansSchema(-5, 15)->j, 2);
    // Zoom: three steps in from 10 give 16; one more changes nothing.
    for (int k = 0; k < 4; ++k) QTest::mouseClick(palette->GetBouton(5), Qt::LeftButton);
    EXPECT_EQ(Pas(), 16);
    EXPECT_EQ(canvas->LargeurImage(), 1600);
    EXPECT_EQ(canvas->HauteurImage(), 1120);
    EXPECT_EQ(palette->OutilSelectionne(), 1);
}

TEST_F(CanvasSchemaTest, RubberBandLeavesNoMarkOnTheCanvas) {
    auto r = Placer(11, 40, 20);
    Outil(1);
    QApplication::processEvents();
    const QImage avant = canvas->grab().toImage();
    QTest::mousePress(canvas, Qt::LeftButton, {}, Pixel(30, 10));
    Deplacer(Pixel(35, 15), Qt::LeftButton);
    Deplacer(Pixel(50, 30), Qt::LeftButton);
    const QImage pendant = canvas->grab().toImage();
    auto* bande = dynamic_cast<CDragSelectionSchema*>(canvas->GestionnaireDrag());
    ASSERT_NE(bande, nullptr);
    const QPoint coin = Pixel(50, 30);
    EXPECT_EQ(pendant.pixelColor(coin.x() - 5, coin.y()), QColor(0x7E, 0x7E, 0x7E));
    EXPECT_TRUE(r->selectionne());
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, Pixel(50, 30));
    EXPECT_TRUE(r->selectionne());
    schema->ViderSelection();
    QApplication::processEvents();
    const QImage apres = canvas->grab().toImage();
    EXPECT_EQ(apres, avant);
}

TEST_F(CanvasSchemaTest, AnAcSwitchDropsAHiddenCurrentToolAndPlacesOnlyAcParts) {
    Outil(15);   // transistor
    ASSERT_EQ(palette->OutilSelectionne(), 15);
    palette->MAJRegimeFonctionnement(1);
    EXPECT_TRUE(palette->GetBouton(15)->isHidden());
    EXPECT_EQ(palette->OutilSelectionne(), 1);
    EXPECT_EQ(palette->ClassIDOutil(24), "CInductance");
    EXPECT_EQ(palette->ClassIDOutil(13), "CInductance");
    EXPECT_EQ(palette->ClassIDOutil(9), "CSourceTensionSinus");
    palette->MAJRegimeFonctionnement(0);
    EXPECT_FALSE(palette->GetBouton(15)->isHidden());
    EXPECT_EQ(palette->ClassIDOutil(13), "CDiode");
}

TEST_F(CanvasSchemaTest, PaletteReturnsToTheLastStickyToolAfterOneComponent) {
    EXPECT_EQ(palette->OutilSelectionne(), 1);
    Outil(4);
    EXPECT_EQ(palette->OutilSelectionne(), 4);
    Outil(11);
    Outil(13);   // two component tools in a row keep the tool to return to
    Placer(13, 30, 30);
    EXPECT_EQ(palette->OutilSelectionne(), 4);
    EXPECT_TRUE(palette->GetBouton(4)->Value());
    EXPECT_FALSE(palette->GetBouton(13)->Value());
    EXPECT_EQ(palette->ClassIDOutil(4), "");
    EXPECT_FALSE(palette->EstUnOutilBloc(26));
    EXPECT_EQ(palette->GetBouton(7), nullptr);
}

TEST_F(CanvasSchemaTest, BlinkingHighlightShowsFourTimesThenEndsAndTellsTheCanvas) {
    auto r = Placer(11, 40, 20);
    QApplication::processEvents();
    const QImage avant = canvas->grab().toImage();
    auto cadre = r->GetCadre(false);
    canvas->DebutClignotement(*cadre, platform::Color(255, 0, 0));
    CAnimateur2DClignotant* a = canvas->Clignotant();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->Timer(), nullptr);
    EXPECT_EQ(a->Timer()->Period(), 500);
    EXPECT_EQ(a->Timer()->Mode(), 2);
    EXPECT_TRUE(a->EstAffiche());
    const QImage allume = canvas->grab().toImage();
    const QPoint coin(cadre->gauche() * Pas() - 1, cadre->haut() * Pas() - 1);
    EXPECT_EQ(allume.pixelColor(coin + QPoint(3, 0)), QColor(255, 0, 0));
    std::string vu;
    for (int k = 0; k < 8 && canvas->Clignotant(); ++k) {
        canvas->Clignotant()->Timer()->Event_Action();
        vu += canvas->Clignotant() && canvas->Clignotant()->EstAffiche() ? 'X' : '.';
    }
    EXPECT_EQ(vu, ".X.X.X.");   // hidden for the fourth time: over
    EXPECT_EQ(canvas->Clignotant(), nullptr);
    QApplication::processEvents();
    EXPECT_EQ(canvas->grab().toImage(), avant);
    // A highlight wholly outside the visible part shows nothing.
    canvas->DebutClignotement(CRectangle(200, 200, 3, 3), platform::Color(255, 0, 0));
    EXPECT_EQ(canvas->Clignotant(), nullptr);
}

TEST_F(CanvasSchemaTest, HelpLineComesWithTheFirstTenGhostsOfTheRun) {
    CAnimateur2DSchema::nbInitialisations = 0;
    Outil(11);
    for (int k = 1; k <= 11; ++k) {
        Entrer(Pixel(30, 30));
        ASSERT_TRUE(canvas->Fantome()->EstInitialise());
        EXPECT_EQ(canvas->Fantome()->GetMessageAide(), k <= 10 ? "Type r  to rotate the component" : "") << k;
        Sortir();
        EXPECT_EQ(canvas->Fantome()->GetMessageAide(), "");
    }
    // A meter's ghost has two orientations.
    Outil(22);
    Entrer(Pixel(30, 30));
    std::string angles;
    for (int k = 0; k < 4; ++k) {
        QTest::keyClick(canvas, Qt::Key_R);
        angles += std::to_string(canvas->Fantome()->GetAngleRotation()->alpha());
    }
    EXPECT_EQ(angles, "1010");
    Sortir();
}

TEST_F(CanvasSchemaTest, InAnAcCircuitTheToolsPlaceAcComponents) {
    auto ac = std::make_shared<CSchemaAC>();
    Outil(15);
    palette->MAJRegimeFonctionnement(1);
    canvas->NouveauRegime(1, ac);
    schema = ac;
    EXPECT_EQ(palette->OutilSelectionne(), 1);
    auto e = Placer(9, 20, 20);
    auto g = Elements();
    ASSERT_EQ(g->Count(), 1);
    EXPECT_EQ(g->ElementNumero(1)->GetClassID(), "CSourceTensionSinus");
    Placer(24, 40, 20);
    g = Elements();
    ASSERT_EQ(g->Count(), 2);
    EXPECT_EQ(g->ElementNumero(2)->GetClassID(), "CInductance");
    (void)e;
}

TEST_F(CanvasSchemaTest, ArrowsMoveOnlyWithTheSelectionToolDeleteWithAny) {
    auto r = Placer(11, 40, 20);
    Outil(1);
    Cliquer(Pixel(40, 19));
    const CPosition avant = B(r, 1);
    Outil(4);   // leaving Selection empties the selection
    schema->SelectionElement(r->ID(), true);
    QTest::keyClick(canvas, Qt::Key_Right);
    EXPECT_TRUE(B(r, 1).ConfondueAvec(avant));
    QTest::keyClick(canvas, Qt::Key_Delete);
    EXPECT_EQ(Compter(true), 0);
}

TEST_F(CanvasSchemaTest, OptionPressWithTheSelectionToolDragsAPictureOfTheSelection) {
    std::vector<QImage> images;
    canvas->executerDrag = [&](QDrag& d) { images.push_back(qvariant_cast<QImage>(d.mimeData()->imageData())); };
    auto r1 = Placer(11, 40, 20);
    auto r2 = Placer(11, 40, 30);
    Outil(1);
    // Nothing selected: no drag.
    schema->ViderSelection();
    Cliquer(Pixel(40, 19), Qt::AltModifier);
    EXPECT_TRUE(images.empty());
    EXPECT_EQ(schema->NombreElementsSelectionnes(), 0);
    Cliquer(Pixel(40, 19));
    Cliquer(Pixel(40, 29), Qt::ShiftModifier);
    ASSERT_EQ(schema->NombreElementsSelectionnes(), 2);
    const int avant = Compter(true);
    // Option-press anywhere: a picture of the selected elements; the selection is emptied
    // and nothing else is selected, moved or removed.
    Cliquer(Pixel(70, 50), Qt::AltModifier);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_FALSE(images[0].isNull());
    EXPECT_GE(images[0].height(), 10 * Pas());   // both resistors, one above the other
    EXPECT_EQ(schema->NombreElementsSelectionnes(), 0);
    EXPECT_EQ(Compter(true), avant);
    EXPECT_EQ(schema->ElementUniqueALaPosition(CPosition(40, 20)), r1);
    EXPECT_EQ(schema->ElementUniqueALaPosition(CPosition(40, 30)), r2);
    // With another tool the Option key changes nothing: the eraser still erases.
    Outil(2);
    Cliquer(Pixel(40, 29), Qt::AltModifier);
    EXPECT_EQ(images.size(), 1u);
    EXPECT_EQ(Compter(true), avant - 1);
}

// The copy drag starts with Ctrl held at the press (which the desktops leave to the
// application), or with Alt; a plain press and move draws a band and drags nothing.
TEST_F(CanvasSchemaTest, CtrlOrAltPressAndMoveDragsThePictureOfTheSelection) {
    int drags = 0;
    canvas->executerDrag = [&](QDrag& d) {
        EXPECT_FALSE(qvariant_cast<QImage>(d.mimeData()->imageData()).isNull());
        ++drags;
    };
    Placer(11, 40, 20);
    Placer(11, 40, 30);
    Outil(1);
    auto selectionner = [&] {
        Cliquer(Pixel(40, 19));
        Cliquer(Pixel(40, 29), Qt::ShiftModifier);
        ASSERT_EQ(schema->NombreElementsSelectionnes(), 2);
    };
    testsupport::VerifierCopieParModificateurs([&](Qt::KeyboardModifiers m) {
        selectionner();
        const int avant = drags;
        Glisser(Pixel(70, 50), Pixel(90, 60), 4, m);
        // The drag empties the selection.
        if (drags > avant) {
            EXPECT_EQ(schema->NombreElementsSelectionnes(), 0);
        }
        return drags - avant;
    });
    // With the eraser, Ctrl changes nothing: the press erases.
    const int attendus = drags;
    const int avant = Compter(true);
    Outil(2);
    Cliquer(Pixel(40, 29), Qt::ControlModifier);
    EXPECT_EQ(drags, attendus);
    EXPECT_EQ(Compter(true), avant - 1);
}

// The eraser on an unselected voltmeter, and the cut of a selected one, take it out for
// good: the controlled source that named it shows "?" as its control.
TEST_F(CanvasSchemaTest, ErasingOrCuttingAControllingMeterForgetsTheControl) {
    for (bool couper : {false, true}) {
        SCOPED_TRACE(couper ? "cut" : "eraser");
        auto k = std::dynamic_pointer_cast<CSourceTensionCommandee>(Placer(27, 20, 20));
        auto m = Placer(22, 40, 20);
        ASSERT_TRUE(k && m);
        ASSERT_EQ(m->GetClassID(), "CVoltmetre");
        auto champs = platform::Split(k->Nomenclature(), "\t");
        champs.back() = m->GetLitteral()->Notation();
        std::string ligne;
        for (size_t n = 0; n < champs.size(); ++n) ligne += (n ? "\t" : "") + champs[n];
        CElementSchemaPtr rendu;
        bool complet = false;
        ASSERT_TRUE(schema->ChangementProprietesElement(k->ID(), ligne, rendu, complet));
        ASSERT_EQ(k->NotationCommande(), m->GetLitteral()->Notation());
        if (couper) {
            Outil(1);
            Cliquer(Pixel(40, 20));
            ASSERT_TRUE(m->selectionne());
            canvas->setFocus();
            canvas->EditionCouper();
        } else {
            Outil(2);
            Cliquer(Pixel(40, 20));
        }
        EXPECT_FALSE(m->insere());
        EXPECT_TRUE(k->insere());
        EXPECT_EQ(k->NotationCommande(), "?");
        EXPECT_EQ(schema->TestConformite(), "aucune erreur");
        Outil(2);
        Cliquer(Pixel(20, 20));
        ASSERT_FALSE(k->insere());
    }
}

// Four wire ends meet at most on a node (a pad joins four): a new wire that would bring
// a fifth, by its end or by being cut on its path at the node, is refused with a beep and
// nothing changes; a wire that stays within four is drawn.
TEST_F(CanvasSchemaTest, NoWireBringsAFifthWireEndOntoANode) {
    // A pad at (15, 10): four wires of one step meet there.
    TracerFil(14, 10, 15, 10);
    TracerFil(15, 10, 16, 10);
    TracerFil(15, 9, 15, 10);
    TracerFil(15, 10, 15, 11);
    ASSERT_EQ(Compter(false), 4);
    ASSERT_EQ(bips, 0);
    struct Cas {
        int i1, j1, i2, j2;
        bool accepte;
    };
    const Cas cas[] = {
        {14, 10, 15, 10, false},   // its end on the pad, along a wire already there
        {15, 5, 15, 13, false},    // cut at (15, 9) and at the pad: six ends there
        {15, 11, 15, 14, true},    // two ends at (15, 11): drawn
        {16, 10, 16, 13, true},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(std::to_string(k.i1) + "," + std::to_string(k.j1) + " to " + std::to_string(k.i2) + "," +
                     std::to_string(k.j2));
        const std::string avant = circuit_test::EtatPlatine(*schema);
        const int fils = Compter(false);
        const int bipsAvant = bips;
        TracerFil(k.i1, k.j1, k.i2, k.j2);
        EXPECT_EQ(schema->TestConformite(), "aucune erreur");
        if (k.accepte) {
            EXPECT_GT(Compter(false), fils);
            EXPECT_EQ(bips, bipsAvant);
        } else {
            EXPECT_EQ(circuit_test::EtatPlatine(*schema), avant);
            EXPECT_EQ(bips, bipsAvant + 1);
        }
    }
    // The pad still joins its four wires, and the contact tool still undoes it.
    Outil(21);
    Cliquer(Pixel(15, 10));
    EXPECT_EQ(schema->TestConformite(), "aucune erreur");
    CalculerReseaux();
    EXPECT_FALSE(Relies(CPosition(14, 10), CPosition(15, 9)));
}

// A wire end that lands on a crossing cuts both wires there: with the end itself that
// makes five wire ends, so the wire is refused with a beep. A re-traced wire swinging
// about its fixed end can reach such a node (here cut one step before it, at the end of
// the vertical wire); the edited wire comes back as it was.
TEST_F(CanvasSchemaTest, AWireEndOnACrossingWouldMakeFiveEndsAndIsRefused) {
    TracerFil(30, 20, 40, 20);
    TracerFil(35, 19, 35, 25);   // crosses the first at (35, 20)
    TracerFil(35, 16, 36, 16);
    ASSERT_TRUE(schema->GetPlatine(nullptr)->SegmentsCroisesALaPosition(CPosition(35, 20)));
    ASSERT_EQ(bips, 0);
    const std::string avant = circuit_test::EtatPlatineSansOrdre(*schema);
    Outil(1);
    Cliquer(Pixel(36, 16));
    ASSERT_EQ(schema->NombreElementsSelectionnes(), 1);
    Glisser(Pixel(36, 16), Pixel(36, 20));
    EXPECT_EQ(bips, 1);
    EXPECT_EQ(schema->TestConformite(), "aucune erreur");
    EXPECT_EQ(circuit_test::EtatPlatineSansOrdre(*schema), avant);
    EXPECT_EQ(circuit_test::CompterFils(*schema, 35, 16, 36, 16), 1);
}

// A label's text is the inside of a block: placed over another label's anchor it is
// refused with a beep, as any component is, so that no anchor ever lies inside a block
// (the analysis of the circuit relies on it). Beside the anchor it is placed.
TEST_F(CanvasSchemaTest, NoLabelCoversTheAnchorOfAnotherLabel) {
    Placer(20, 20, 20);   // a potential label anchored at (20, 20)
    ASSERT_EQ(Compter(true), 1);
    struct Cas {
        int outil, i, j;
        bool accepte;
    };
    // A label's text lies one node right of its anchor and above it: anchored at
    // (18, 22), its text covers (20, 20).
    const Cas cas[] = {{19, 18, 22, false}, {20, 18, 22, false}, {19, 19, 21, false}, {19, 30, 30, true}};
    for (const Cas& k : cas) {
        SCOPED_TRACE(std::to_string(k.outil) + " at " + std::to_string(k.i) + "," + std::to_string(k.j));
        const int blocs = Compter(true);
        const int bipsAvant = bips;
        Placer(k.outil, k.i, k.j);
        EXPECT_EQ(Compter(true), blocs + (k.accepte ? 1 : 0));
        EXPECT_EQ(bips, bipsAvant + (k.accepte ? 0 : 1));
        EXPECT_EQ(schema->TestConformite(), "aucune erreur");
    }
    // Every anchor is off every block's inside.
    auto g = Elements();
    for (int a = 1; a <= g->Count(); ++a) {
        auto etiquette = std::dynamic_pointer_cast<CBloc>(g->ElementNumero(a));
        if (etiquette == nullptr || etiquette->NombreDeBornes() != 0) continue;
        EXPECT_FALSE(schema->GetPlatine(nullptr)->ContientUneMarqueInterneBlocALaPosition(*etiquette->GetAncrage()));
    }
}

// Moving the selection (arrow key or drag) never brings a fifth wire end onto a node:
// the move is refused and the selection stays where it was, the board consistent.
TEST_F(CanvasSchemaTest, NoMoveBringsAFifthWireEndOntoANode) {
    for (bool touche : {true, false}) {
        SCOPED_TRACE(touche);
        schema = std::make_shared<CSchema>();
        canvas->Event_Open(schema);
        // A pad at (15, 10), and a wire above it on its column.
        TracerFil(14, 10, 15, 10);
        TracerFil(15, 10, 16, 10);
        TracerFil(15, 9, 15, 10);
        TracerFil(15, 10, 15, 11);
        TracerFil(15, 3, 15, 8);
        ASSERT_EQ(Compter(false), 5);
        Outil(1);
        Cliquer(Pixel(15, 5));
        ASSERT_EQ(schema->NombreElementsSelectionnes(), 1);
        // One step down joins the wire above the pad, end to end: allowed.
        if (touche) QTest::keyClick(canvas, Qt::Key_Down);
        else Glisser(Pixel(15, 5), Pixel(15, 6));
        ASSERT_EQ(circuit_test::CompterFils(*schema, 15, 4, 15, 9), 1);
        // One more would cut the moved wire at (15, 9) and leave a piece ending on the
        // pad: a fifth end there. Refused.
        const std::string avant = circuit_test::EtatPlatine(*schema);
        if (touche) {
            QTest::keyClick(canvas, Qt::Key_Down);
        } else {
            Cliquer(Pixel(15, 6));
            Glisser(Pixel(15, 6), Pixel(15, 7));
        }
        EXPECT_EQ(schema->TestConformite(), "aucune erreur");
        EXPECT_EQ(circuit_test::EtatPlatine(*schema), avant);
        EXPECT_EQ(circuit_test::CompterFils(*schema, 15, 4, 15, 9), 1);
    }
}

// A group refused part way, after one of its blocks cut one of its wires into pieces,
// leaves the schema exactly as it was: the pieces go too. (A move refused at its new
// place is then always put back at its old one.)
TEST_F(CanvasSchemaTest, RefusedGroupLeavesNoPieceOfItsCutWires) {
    auto x = circuit_test::BlocDeClasse(*schema, "CResistance", 50, 40);
    ASSERT_TRUE(schema->InsertionElement(x));
    const std::string avant = circuit_test::EtatPlatine(*schema);
    auto groupe = std::make_shared<CGroupe>();
    groupe->Ajouter(circuit_test::Fil(10, 20, 30, 20));
    // A resistor standing upright with its upper terminal on the wire, at (20, 20).
    auto r = circuit_test::BlocDeClasse(*schema, "CResistance", 20, 23);
    CAngle quart(1);
    r->Rotation(quart);
    groupe->Ajouter(r);
    // Last, a resistor on the one already there: the group is refused.
    groupe->Ajouter(circuit_test::BlocDeClasse(*schema, "CResistance", 50, 40));
    EXPECT_FALSE(schema->InsertionGroupe(groupe.get()));
    EXPECT_EQ(circuit_test::EtatPlatine(*schema), avant);
    EXPECT_EQ(schema->TestConformite(), "aucune erreur");
    EXPECT_EQ(Elements()->Count(), 1);
}
