// Elements, terminals, wires and straps on their own: IDs, flags and colours, geometry,
// moves, drawing and records.
#include <gtest/gtest.h>

#include "CircuitTestSupport.h"
#include "common/TestSupport.h"
#include "algebra/CLitteral.h"
#include "circuit/CBorneBloc.h"
#include "circuit/CBorneSegment.h"
#include "circuit/CComposant.h"
#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "geometry/CRectangle.h"
#include "geometry/CStyleTexte2D.h"
#include "platform/CurveShape.h"
#include "platform/OvalShape.h"
#include "platform/Texte.h"

using namespace circuit_test;

namespace {

// Each test runs Initialiser through SetUp before its body, so the helpers and the application
// state that a body uses are set up afresh for it.
class ElementsTest : public ::testing::Test {
protected:
    void SetUp() override { Initialiser(); }
};

} // namespace

// The chain of +1 checks holds because no other element is created between the steps. Writing the
// wire takes no ID, and reading it back takes the next one (f + 1) instead of restoring the
// written one. An ID therefore cannot identify an element across a save and a reload.
TEST_F(ElementsTest, ElementIDsFollowOneProcessCounterAndAreNewOnReading) {
    auto a = CElementSchema::Nouveau<CSegment>();
    auto b = CElementSchema::Nouveau<CSegment>();
    EXPECT_EQ(b->ID(), a->ID() + 1);
    auto f = Fil(2, 3, 5, 3);
    EXPECT_EQ(f->ID(), b->ID() + 1);
    CObjectStream s(Ecrire(*f));
    auto lu = s.ReadObjectAs<CSegment>("CSegment");
    ASSERT_NE(lu, nullptr);
    EXPECT_EQ(lu->ID(), f->ID() + 1);
}

TEST_F(ElementsTest, FlagsSetTheColourAndRedrawOnlyOnChange) {
    auto f = Fil(1, 1, 4, 1);
    EXPECT_EQ(f->couleur, CElementSchema::kGris);
    // Redraws are detected by comparing shape pointers. Holding this one keeps the old shape
    // alive, so a shape made by a later redraw cannot reuse its address and pass for the same one.
    auto dessin = f->GetRep2D()->Item(0);
    f->SetSelectionne(false);
    f->SetInsere(false);
    // 12 is the scale the wire already has, so this setter, like the two before it, changes
    // nothing.
    f->SetEchelle(12);
    EXPECT_EQ(f->GetRep2D()->Item(0), dessin);   // nothing redrawn
    f->SetInsere(true);
    EXPECT_EQ(f->couleur, CElementSchema::kNoir);
    EXPECT_NE(f->GetRep2D()->Item(0), dessin);
    f->SetSelectionne(true);
    EXPECT_EQ(f->couleur, CElementSchema::kBleu);
    EXPECT_EQ(f->GetRep2D()->Count(), 3);        // the line and two handles
    f->SetSelectionne(false);
    EXPECT_EQ(f->couleur, CElementSchema::kNoir);
    EXPECT_EQ(f->GetRep2D()->Count(), 1);
    // The colour after deselection depends on the inserted flag: black above while inserted, grey
    // here once the flag is cleared.
    f->SetInsere(false);
    f->SetSelectionne(true);
    f->SetSelectionne(false);
    EXPECT_EQ(f->couleur, CElementSchema::kGris);
}

TEST_F(ElementsTest, BaseElementAnswersEmptyAndCopiesItsDrawing) {
    auto e = CElementSchema::Nouveau<CElementSchema>();
    EXPECT_EQ(e->GetCadre(true), nullptr);
    EXPECT_EQ(e->Nomenclature(), "");
    EXPECT_EQ(e->TexteProprietes(), "");
    CSchema schema;
    // The three flags start at true so that a write by the base class would show; a refused
    // property change must leave them as the caller set them.
    bool a = true, b = true, c = true;
    EXPECT_FALSE(e->ChangementProprietes("x", schema, a, b, c));
    EXPECT_TRUE(a && b && c);

    auto f = Fil(1, 1, 1, 5);
    // Each copy is a distinct group, and making one neither replaces nor alters the group the wire
    // holds.
    auto propre = f->GetRep2D();
    auto c1 = f->CopieRep2D();
    auto c2 = f->CopieRep2D();
    EXPECT_NE(c1, c2);
    EXPECT_EQ(c1->Count(), 1);
    EXPECT_EQ(f->GetRep2D(), propre);
    EXPECT_EQ(propre->Count(), 1);
    // The group is emptied in place, not replaced, so the pointer taken earlier in propre sees the
    // count fall to 0.
    f->ViderRep2D(nullptr);
    EXPECT_EQ(propre->Count(), 0);
}

TEST_F(ElementsTest, TerminalsTakeConsecutiveIDsAndCloneKeepsThem) {
    CBorneBloc a(1, 2, 7);
    CBorneSegment b(3, 4, 8);
    EXPECT_EQ(b.IDborne, a.IDborne + 1);
    // A clone keeps the terminal's ID, element ID and position, so it can still be matched with
    // its source by ID.
    auto c = b.CloneBorne();
    EXPECT_EQ(c->IDborne, b.IDborne);
    EXPECT_EQ(c->IDelement, 8);
    EXPECT_TRUE(c->ConfondueAvec(b));
    EXPECT_NE(std::dynamic_pointer_cast<CBorneSegment>(b.Clone()), nullptr);
    // An ID given as fourth argument is taken as it is, even 0, and does not advance the counter.
    CBorneBloc zero(5, 6, 9, 0);
    EXPECT_EQ(zero.IDborne, 0);
    // The two clones and the terminal with a given ID came in between, yet this one gets b + 1:
    // none of them used up a number.
    CBorneBloc suivante(0, 0, 1);
    EXPECT_EQ(suivante.IDborne, b.IDborne + 1);

    CBorneBloc l(3, 4, 12, 41);
    // The listings are compared whole, so their spacing counts, including the double space after
    // "Borne" in the block and segment forms.
    EXPECT_EQ(l.Listing(), "Borne  de bloc :   IDborne = 41   IDelement = 12   position = 3,4\n");
    CBorneSegment m(-1, 0, 2, 5);
    EXPECT_EQ(m.Listing(), "Borne  de segment :   IDborne = 5   IDelement = 2   position = -1,0\n");
    CBorne n(1, 1, 3);
    n.IDborne = 9;
    EXPECT_EQ(n.Listing(), "Borne :   IDborne = 9   IDelement = 3   position = 1,1\n");
}

TEST_F(ElementsTest, WireGeometry) {
    // The wire runs from right to left on purpose: its unit vector is (-1, 0), while its length
    // stays positive and its frame starts at the smaller column, 2.
    auto f = Fil(5, 3, 2, 3);
    EXPECT_TRUE(f->EstHorizontal());
    EXPECT_FALSE(f->EstVertical());
    auto v = f->VecteurUnitaire();
    EXPECT_EQ(v->i, -1);
    EXPECT_EQ(v->j, 0);
    EXPECT_EQ(f->Longueur(), 3);
    // The interior leaves out both ends. The terminal number is 1 or 2 at an end and 0 elsewhere,
    // so 0 covers interior points such as (4, 3), points past the end such as (6, 3) and points
    // off the row such as (4, 4).
    struct Cas { int x, y; bool interne; int numero; };
    for (const Cas& c : {Cas{4, 3, true, 0}, Cas{3, 3, true, 0}, Cas{5, 3, false, 1}, Cas{2, 3, false, 2},
                         Cas{6, 3, false, 0}, Cas{4, 4, false, 0}}) {
        EXPECT_EQ(f->ContientLaPositionInterne(CPosition(c.x, c.y)), c.interne) << c.x << "," << c.y;
        EXPECT_EQ(f->NumeroBorneDePosition(CPosition(c.x, c.y)), c.numero) << c.x << "," << c.y;
    }
    auto cadre = f->GetCadre(true);
    EXPECT_EQ(cadre->gauche(), 2);
    EXPECT_EQ(cadre->haut(), 3);
    EXPECT_EQ(cadre->largeur(), 3);
    EXPECT_EQ(cadre->hauteur(), 0);
    // Terminals are numbered from 1, so 0 and 3 lie just outside the range and give null instead
    // of a failed assertion.
    EXPECT_EQ(f->GetBorne(0), nullptr);
    EXPECT_EQ(f->GetBorne(3), nullptr);
    // (4, 3) is on the wire but is not an end, so there is no opposite end to return.
    EXPECT_EQ(f->PositionAutreBorne(CPosition(4, 3)), nullptr);
    EXPECT_EQ(f->GetAutreBorne(CPosition(4, 3)), nullptr);
    auto autre = f->GetAutreBorne(CPosition(5, 3));
    EXPECT_EQ(autre->i, 2);
    EXPECT_EQ(autre->IDborne, f->GetBorne(2)->IDborne);
    f->GetBorne(1)->DeplacerDe(10, 10);   // a copy
    EXPECT_EQ(f->GetBorne(1)->i, 5);
    EXPECT_EQ(f->Listing(), "Segment : ID = " + platform::TexteEntier(f->ID()) +
                                "   borne(1) = 5,3   borne(2) = 2,3\n");

    auto vert = Fil(2, 5, 2, 9);
    EXPECT_TRUE(vert->EstVertical());
    EXPECT_TRUE(vert->EstPerpendiculaireA(*f));
    EXPECT_FALSE(vert->EstParalleleA(*f));

    // A wire created without ends is already a valid one, horizontal from column 0 to column 1,
    // and so meets the rule checked below that ends differ and share a row or a column.
    auto defaut = CElementSchema::Nouveau<CSegment>();
    EXPECT_TRUE(defaut->EstHorizontal());
    EXPECT_EQ(defaut->Longueur(), 1);
    EXPECT_EQ(defaut->GetBorne(1)->i, 0);
    EXPECT_EQ(defaut->GetBorne(2)->i, 1);

    EXPECT_THROW(Fil(1, 1, 1, 1), AssertionEchouee);
    EXPECT_THROW(Fil(1, 1, 2, 2), AssertionEchouee);
}

TEST_F(ElementsTest, WireMovesAndStretchesOnlyWhileNotInserted) {
    auto f = Fil(4, 5, 5, 5);
    struct Cas { int x, y, ex, ey; };
    // End 1 stays at (4, 5) and the moved end is brought back to its row or column, along the
    // larger offset. For (7, 9) the offsets are 3 and 4, so the wire turns vertical and ends at
    // (4, 9). For (7, 8) they are equal, 3 and 3, and the row wins: (7, 5). For (1, 4) they are 3
    // and 1, giving (1, 5).
    for (const Cas& c : {Cas{7, 9, 4, 9}, Cas{7, 8, 7, 5}, Cas{1, 4, 1, 5}}) {
        f->DeplacerBorneEn(2, CPosition(c.x, c.y));
        EXPECT_EQ(f->GetBorne(2)->i, c.ex);
        EXPECT_EQ(f->GetBorne(2)->j, c.ey);
    }
    const int id2 = f->GetBorne(2)->IDborne;
    // Accepting this move would give a wire of zero length. It is ignored without an assertion,
    // unlike a bad terminal number, and the end keeps both its position and its ID.
    f->DeplacerBorneEn(2, CPosition(4, 5));   // onto the fixed end: nothing
    EXPECT_EQ(f->GetBorne(2)->i, 1);
    EXPECT_EQ(f->GetBorne(2)->IDborne, id2);
    EXPECT_THROW(f->DeplacerBorneEn(3, CPosition(9, 9)), AssertionEchouee);

    auto g = Fil(2, 3, 5, 3);
    // The position given is that of end 1, and end 2 follows by the same shift: columns +8 (5 to
    // 13), rows +7 (3 to 10).
    g->DeplacerALaPosition(CPosition(10, 10));
    EXPECT_EQ(g->GetBorne(1)->i, 10);
    EXPECT_EQ(g->GetBorne(2)->i, 13);
    EXPECT_EQ(g->GetBorne(2)->j, 10);
    // The drawing has to follow the move. At 12 pixels per grid step, columns 10 and 13 give 120
    // and 156.
    auto ligne = std::dynamic_pointer_cast<platform::CurveShape>(g->GetRep2D()->Item(0));
    EXPECT_DOUBLE_EQ(ligne->X(), 120);
    EXPECT_DOUBLE_EQ(ligne->X2, 156);
    g->SetInsere(true);
    EXPECT_THROW(g->DeplacerDe(CPosition(1, 0)), AssertionEchouee);
    EXPECT_THROW(g->DeplacerBorneEn(1, CPosition(1, 1)), AssertionEchouee);
}

TEST_F(ElementsTest, WireRecordHoldsItsEndsOnly) {
    auto f = Fil(5, 3, 2, 3);
    // This potential notation is added so that the check after reading can show it is not part of
    // the record.
    f->notationsPotentiel.push_back("V1");
    const std::string texte = Ecrire(*f);
    // Class ID "CSegment" (4 + 8 bytes), the length, then 85 bytes of content.
    ASSERT_EQ(texte.size(), 12u + 4u + 85u);
    // Hex 55 is 85, so the length counts the content alone, without the class ID or its own four
    // bytes.
    EXPECT_EQ(testsupport::Hex(texte.substr(12, 4)), "00 00 00 55");
    CObjectStream s(texte);
    auto lu = s.ReadObjectAs<CSegment>("CSegment");
    ASSERT_NE(lu, nullptr);
    EXPECT_FALSE(s.AnErrorOccurred());
    EXPECT_TRUE(lu->GetBorne(1)->ConfondueAvec(CPosition(5, 3)));
    EXPECT_TRUE(lu->GetBorne(2)->ConfondueAvec(CPosition(2, 3)));
    // Terminals are made anew on reading: they take fresh IDs and carry the ID of the element just
    // read, not that of the one written.
    EXPECT_NE(lu->GetBorne(1)->IDborne, f->GetBorne(1)->IDborne);
    EXPECT_EQ(lu->GetBorne(1)->IDelement, lu->ID());
    EXPECT_TRUE(lu->notationsPotentiel.empty());
    EXPECT_EQ(lu->couleur, CElementSchema::kGris);
    EXPECT_EQ(lu->echelle(), 12);
}

TEST_F(ElementsTest, ElementSectionMarkerIsNotCompared) {
    CObjectStream contenu("");
    contenu.WriteText("");
    // This text stands where the other records hold "/segment/". The reader has to consume it to
    // reach the two positions, but accepts whatever it says.
    contenu.WriteText("anything");
    CPosition a(1, 1), b(1, 4);
    contenu.WriteObject(&a);
    contenu.WriteObject(&b);
    contenu.Close();
    CObjectStream record("");
    record.WriteText("CSegment");
    // The header needs the content's length in bytes, so the content is written and closed first
    // and then appended after the header.
    record.WriteLong(static_cast<int32_t>(contenu.GetStreamText().size()));
    record.Close();
    CObjectStream s(record.GetStreamText() + contenu.GetStreamText());
    auto lu = s.ReadObjectAs<CSegment>("CSegment");
    ASSERT_NE(lu, nullptr);
    EXPECT_TRUE(lu->EstVertical());
}

// A record whose ends are equal or off one row and one column is refused: the stream
// is put in error, the reader gets nothing.
TEST_F(ElementsTest, ReadingAWireThatCannotStandPutsTheStreamInError) {
    // Equal ends are refused for both classes. Ends that differ in row and column are refused for
    // a wire but accepted for a strap, as (1, 1) to (4, 3) shows.
    struct Cas { const char* classe; int x1, y1, x2, y2; bool accepte; };
    for (const Cas& c : {Cas{"CSegment", 2, 2, 2, 2, false}, Cas{"CSegment", 2, 2, 5, 4, false},
                         Cas{"CStrap", 3, 3, 3, 3, false}, Cas{"CStrap", 1, 1, 4, 3, true},
                         Cas{"CSegment", 2, 2, 2, 7, true}}) {
        CObjectStream contenu("");
        contenu.WriteText("/élement schéma/");
        contenu.WriteText("/segment/");
        CPosition a(c.x1, c.y1), b(c.x2, c.y2);
        contenu.WriteObject(&a);
        contenu.WriteObject(&b);
        contenu.Close();
        CObjectStream entete("");
        entete.WriteText(c.classe);
        entete.WriteLong(static_cast<int32_t>(contenu.GetStreamText().size()));
        entete.Close();
        CObjectStream s(entete.GetStreamText() + contenu.GetStreamText());
        // The cast to CSegment serves both classes, since a strap is also a segment. A refused
        // record gives null here and must also leave the stream in error.
        auto lu = std::dynamic_pointer_cast<CSegment>(s.ReadObject(""));
        EXPECT_EQ(lu != nullptr, c.accepte) << c.classe << " " << c.x1 << c.y1 << c.x2 << c.y2;
        EXPECT_EQ(s.AnErrorOccurred(), !c.accepte);
    }
}

TEST_F(ElementsTest, StrapDirectionsAndRecord) {
    auto s = Strap(1, 1, 4, 3);
    EXPECT_FALSE(s->EstHorizontal());
    EXPECT_FALSE(s->EstVertical());
    // The strap's direction is (3, 2). The next two have (3, 2) and (-3, -2), so the sense does
    // not matter for parallels. The third has (-2, 3), and 3 * -2 + 2 * 3 = 0 makes it
    // perpendicular.
    EXPECT_TRUE(s->EstParalleleA(*Strap(10, 10, 13, 12)));
    EXPECT_TRUE(s->EstParalleleA(*Strap(7, 5, 4, 3)));
    EXPECT_TRUE(s->EstPerpendiculaireA(*Strap(5, 1, 3, 4)));
    auto h = Strap(1, 1, 4, 1);
    EXPECT_TRUE(h->EstParalleleA(*Fil(2, 2, 9, 2)));
    EXPECT_TRUE(h->EstPerpendiculaireA(*Fil(2, 2, 2, 9)));
    EXPECT_FALSE(s->EstParalleleA(*Fil(2, 2, 9, 2)));
    // The point lies between the ends, on their row, yet a strap does not contain it; a wire with
    // the same ends would.
    EXPECT_FALSE(Strap(1, 1, 5, 1)->ContientLaPositionInterne(CPosition(3, 1)));
    auto cadre = Strap(4, 3, 1, 1)->GetCadre(false);
    EXPECT_EQ(cadre->gauche(), 1);
    EXPECT_EQ(cadre->haut(), 1);
    EXPECT_EQ(cadre->largeur(), 3);
    EXPECT_EQ(cadre->hauteur(), 2);
    // Length and unit vector are refused for this slanting strap, so callers must not ask for them
    // without knowing the direction.
    EXPECT_THROW(s->Longueur(), AssertionEchouee);
    EXPECT_THROW(s->VecteurUnitaire(), AssertionEchouee);
    EXPECT_THROW(Strap(2, 2, 2, 2), AssertionEchouee);
    EXPECT_EQ(s->Listing().rfind("Segment : ID = ", 0), 0u);

    CObjectStream e(Ecrire(*s));
    auto lu = std::dynamic_pointer_cast<CStrap>(e.ReadObject(""));
    ASSERT_NE(lu, nullptr);
    EXPECT_TRUE(lu->GetBorne(2)->ConfondueAvec(CPosition(4, 3)));
}

namespace {

// A block whose geometry a test sets directly.
class BlocEssai : public CBloc {
public:
    // The right edge is given as a column and stored as a width, and the frame always spans rows 8
    // to 12. The inner rectangle is a single point at the anchor's column. The literal is created
    // again on each call, which undoes an earlier SansLitteral.
    void Poser(int ancre, int largeurTexte, int alignement, int gauche, int droite) {
        ancrage = std::make_shared<CPosition>(ancre, 10);
        positionTexteLitteral = std::make_shared<CPosition>(0, 0);
        cadre = std::make_shared<CRectangle>(gauche, 8, droite - gauche, 4);
        rectInterne = std::make_shared<CRectangle>(ancre, 9, 0, 0);
        styleTexte->largeurTexte = largeurTexte;
        styleTexte->alignement = alignement;
        litteral = std::make_shared<CLitteral>("R1", 1.0);
    }
    void AjouterTerminal(int x, int y) { AjouterBorne(x, y); }
    void SansLitteral() { litteral = nullptr; }
};

class ComposantEssai : public CComposant {
public:
    // Gives the model an ID but no component ID, so the test can see Modelisation fill that in.
    std::vector<CDipoleModelePtr> ConstruireModele() override {
        auto m = std::make_shared<CDipoleModele>();
        m->CreerID();
        return {m};
    }
    // Places two terminals, number 1 at (0, 0) and number 2 at (1, 0), the numbers the test
    // expects back.
    void Terminaux() {
        cadre = std::make_shared<CRectangle>(0, 0, 1, 1);
        rectInterne = std::make_shared<CRectangle>(0, 0, 0, 0);
        positionTexteLitteral = std::make_shared<CPosition>(0, 0);
        AjouterBorne(0, 0);
        AjouterBorne(1, 0);
    }
};

} // namespace

TEST_F(ElementsTest, BlockFrameWidensToItsLiteralText) {
    auto b = CElementSchema::Nouveau<BlocEssai>();
    struct Cas { int largeur, alignement, gauche, droite; };
    // Anchor at column 10, scale 12, frame from 7 to 13.
    for (const Cas& c : {Cas{30, 1, 7, 13}, Cas{50, 1, 7, 15}, Cas{24, 0, 7, 13}, Cas{60, 2, 5, 13},
                         Cas{500, 9, 7, 13}}) {
        b->Poser(10, c.largeur, c.alignement, 7, 13);
        auto r = b->GetCadre(true);
        EXPECT_EQ(r->gauche(), c.gauche) << c.largeur << " " << c.alignement;
        EXPECT_EQ(r->droit(), c.droite) << c.largeur << " " << c.alignement;
        EXPECT_EQ(r->haut(), 8);
        EXPECT_EQ(r->hauteur(), 4);
        // With false the text is left out, so the right edge stays at 13 even where the text goes
        // beyond it.
        EXPECT_EQ(b->GetCadre(false)->droit(), 13);
    }
    // Alignment 0 with the frame narrower than the text: 108 to 132 pixels, columns 9 to 11.
    b->Poser(10, 24, 0, 10, 10);
    EXPECT_EQ(b->GetCadre(true)->gauche(), 9);
    EXPECT_EQ(b->GetCadre(true)->droit(), 11);
    b->SansLitteral();
    EXPECT_EQ(b->GetCadre(true)->gauche(), 10);
}

TEST_F(ElementsTest, BlockTerminalsAreHandedOutAsCopies) {
    auto b = CElementSchema::Nouveau<BlocEssai>();
    b->Poser(10, 0, 0, 7, 13);
    EXPECT_EQ(b->GetBorne(1), nullptr);
    b->AjouterTerminal(7, 10);
    b->AjouterTerminal(13, 10);
    // A second terminal at an occupied position is accepted and counted; the search by position
    // below returns the first one, number 1.
    b->AjouterTerminal(7, 10);
    EXPECT_EQ(b->NombreDeBornes(), 3);
    EXPECT_EQ(b->GetBorne(0), nullptr);
    EXPECT_EQ(b->GetBorne(-1), nullptr);
    EXPECT_EQ(b->GetBorne(4), nullptr);
    EXPECT_EQ(b->GetBorneDePosition(CPosition(7, 10))->IDborne, b->GetBorne(1)->IDborne);
    EXPECT_EQ(b->GetBorneDePosition(CPosition(8, 10)), nullptr);
    // The three moves act on copies, so the block's own terminal, anchor and inner rectangle must
    // stay where they are.
    b->GetBorne(2)->DeplacerDe(5, 5);
    b->GetAncrage()->DeplacerDe(5, 5);
    b->GetRectInterne()->DeplacerDe(5, 5);
    EXPECT_EQ(b->GetBorne(2)->i, 13);
    EXPECT_EQ(b->GetAncrage()->i, 10);
    EXPECT_EQ(b->GetRectInterne()->gauche(), 10);
    b->DeplacerDe(CPosition(0, 0));
    EXPECT_EQ(b->GetBorne(2)->i, 13);
    // The anchor goes from (10, 10) to (20, 20) and the terminals follow: 13 becomes 23. The text
    // position does not change, because it is an offset from the anchor.
    b->DeplacerALaPosition(CPosition(20, 20));
    EXPECT_EQ(b->GetBorne(2)->i, 23);
    EXPECT_EQ(b->GetBorne(2)->j, 20);
    EXPECT_EQ(b->GetPositionTexteLitteral().i, 0);
    b->SetInsere(true);
    EXPECT_THROW(b->DeplacerDe(CPosition(1, 0)), AssertionEchouee);
}

TEST_F(ElementsTest, TerminalDotsFollowThePreference) {
    auto b = CElementSchema::Nouveau<BlocEssai>();
    b->Poser(10, 0, 0, 7, 13);
    b->AjouterTerminal(7, 10);
    platform::Group2D g;
    App::preferences->SetDessinerBornesComposants(false);
    b->DessinerBornes2D(g);
    EXPECT_EQ(g.Count(), 0);
    App::preferences->SetDessinerBornesComposants(true);
    b->DessinerBornes2D(g);
    ASSERT_EQ(g.Count(), 1);
    auto o = std::dynamic_pointer_cast<platform::OvalShape>(g.Item(0));
    // Terminal (7, 10) falls on pixel (84, 120) at scale 12; the dot's corner is one pixel further
    // on both axes.
    EXPECT_DOUBLE_EQ(o->X(), 85);
    EXPECT_DOUBLE_EQ(o->Y(), 121);
    EXPECT_DOUBLE_EQ(o->Width, 3);
}

TEST_F(ElementsTest, ComponentModelsAndTheTwoTerminalRule) {
    auto c = CElementSchema::Nouveau<ComposantEssai>();
    c->Terminaux();
    EXPECT_EQ(c->nombreDeModeles(), 0);
    EXPECT_TRUE(c->IDmodele().empty());
    // Called twice to show that a new modelling replaces the earlier models: the count stays 1 and
    // the ID is that of the second call.
    c->Modelisation();
    auto modeles = c->Modelisation();
    ASSERT_EQ(c->nombreDeModeles(), 1);
    EXPECT_EQ(c->IDmodele()[0], modeles[0]->IDmodele);
    EXPECT_EQ(modeles[0]->IDcomposant, c->ID());
    std::vector<int32_t> ids, bouts;
    // The results are appended to both vectors, so the calls for terminal 2 and then 1 give {2,
    // 1}, with the same model ID twice. A terminal ID the component does not have fails an
    // assertion.
    c->IDModeleConnecteEn(c->GetBorne(2)->IDborne, ids, bouts);
    c->IDModeleConnecteEn(c->GetBorne(1)->IDborne, ids, bouts);
    EXPECT_EQ(bouts, (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(ids, (std::vector<int32_t>{modeles[0]->IDmodele, modeles[0]->IDmodele}));
    EXPECT_THROW(c->IDModeleConnecteEn(-5, ids, bouts), AssertionEchouee);
    EXPECT_EQ(c->NombreEtatsPossibles(), 1);
    // The component has a single state, and asking for the text of state 3 gives an empty text,
    // not an assertion.
    EXPECT_EQ(c->TexteEtat(3), "");
}
