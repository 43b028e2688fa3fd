// The test block: default geometry, drawing in both orientations, turning, swapping,
// literals in the schema and its record; and the element group on its own.
#include <gtest/gtest.h>

#include "CircuitTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "circuit/CComposant.h"
#include "common/TestSupport.h"
#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "geometry/CRectangle.h"
#include "geometry/CStyleTexte2D.h"
#include "platform/CurveShape.h"
#include "platform/OvalShape.h"
#include "platform/RectShape.h"
#include "platform/StringShape.h"

using namespace circuit_test;

namespace {

// Fixture for the test block cases. gtest builds a fresh fixture for each TEST_F, so elements,
// literals and preferences changed by one case do not reach the next through the schema or
// App::preferences.
class BlocTestTest : public ::testing::Test {
protected:
    // Puts new preferences and a new object factory in place before each test body.
    // NouvelElementSchema and ReadObject are called only after this.
    void SetUp() override { Initialiser(); }
    // Constructed with the fixture, hence before SetUp runs. The blocks it makes stay outside it
    // until InsertionElement is called.
    CSchema schema;
};

} // namespace

// Checks the drawing in list order: box, right lead, left lead, literal text, orientation dot. The
// indexes passed to Item() rely on this order.
TEST_F(BlocTestTest, LyingDrawing) {
    auto b = BlocTest(schema, 10, 10);
    EXPECT_TRUE(b->GetBorne(1)->ConfondueAvec(CPosition(7, 10)));
    EXPECT_TRUE(b->GetBorne(2)->ConfondueAvec(CPosition(13, 10)));
    auto d = b->GetRep2D();
    ASSERT_EQ(d->Count(), 5);
    // Shapes are placed in drawing units, 12 to a grid step, so the anchor (10, 10) falls at (120,
    // 120). X and Y give the centre of the box: with a width of 24 it spans 108 to 132, which is
    // where the two leads start.
    auto boite = std::dynamic_pointer_cast<platform::RectShape>(d->Item(0));
    EXPECT_DOUBLE_EQ(boite->Width, 24);
    EXPECT_DOUBLE_EQ(boite->Height, 12);
    EXPECT_DOUBLE_EQ(boite->X(), 120);
    EXPECT_DOUBLE_EQ(boite->Y(), 120);
    EXPECT_DOUBLE_EQ(boite->Fill, 0);
    auto droite = std::dynamic_pointer_cast<platform::CurveShape>(d->Item(1));
    EXPECT_DOUBLE_EQ(droite->X(), 132);
    // The lead ends on terminal 2: grid column 13 times 12 is 156. The left lead ends on terminal
    // 1 in the same way, 7 times 12 being 84.
    EXPECT_DOUBLE_EQ(droite->X2, 156);
    EXPECT_DOUBLE_EQ(droite->Y2, 120);
    auto gauche = std::dynamic_pointer_cast<platform::CurveShape>(d->Item(2));
    EXPECT_DOUBLE_EQ(gauche->X(), 108);
    EXPECT_DOUBLE_EQ(gauche->X2, 84);
    auto texte = std::dynamic_pointer_cast<platform::StringShape>(d->Item(3));
    EXPECT_EQ(texte->Text, "R1");
    EXPECT_DOUBLE_EQ(texte->X(), 120);
    // One grid step above the anchor, 120 − 12 = 108, which is the text position (0, -1) of a
    // lying block.
    EXPECT_DOUBLE_EQ(texte->Y(), 108);
    auto point = std::dynamic_pointer_cast<platform::OvalShape>(d->Item(4));
    // The dot stands 18 to the left of the centre and 6 above it. This offset shows which way
    // round the block is, since the rest of the drawing is symmetrical.
    EXPECT_DOUBLE_EQ(point->X(), 102);
    EXPECT_DOUBLE_EQ(point->Y(), 114);
    EXPECT_DOUBLE_EQ(point->Width, 4);
    EXPECT_EQ(point->FillColor, CElementSchema::kGris);
    // No terminal dots, whatever the preference.
    App::preferences->SetDessinerBornesComposants(true);
    b->ReconstruireSchema();
    EXPECT_EQ(b->GetRep2D()->Count(), 5);
    // Swapping mirrors the dot to the other side of the centre, from 120 − 18 = 102 to 120 + 18 =
    // 138. The terminals keep their numbers and places, so terminal 1 is still at (7, 10).
    b->Permutation();
    b->ConstruireRep2D(nullptr);
    EXPECT_DOUBLE_EQ(b->GetRep2D()->Item(4)->X(), 138);
    EXPECT_TRUE(b->GetBorne(1)->ConfondueAvec(CPosition(7, 10)));
}

// Replacing the literal redraws only when the notation changes; the first literal of a
// block draws nothing.
TEST_F(BlocTestTest, NewLiteralRedrawsOnlyForAnotherNotation) {
    auto b = BlocTest(schema, 10, 10);
    // The first shape serves as a witness of a redraw: a rebuilt drawing holds new shape objects.
    // Keeping this pointer also keeps the old shape alive, so a new one cannot be given the same
    // address and pass for it.
    auto dessin = b->GetRep2D()->Item(0);
    // Another literal object with the same notation R1: the text to draw is unchanged and the
    // shapes stay.
    b->SetLitteral(std::make_shared<CLitteral>("R1", 5.0, 10, 1));
    EXPECT_EQ(b->GetRep2D()->Item(0), dessin);
    b->SetLitteral(std::make_shared<CLitteral>("R4", 5.0, 10, 1));
    EXPECT_NE(b->GetRep2D()->Item(0), dessin);
    // Made without a schema, so it has neither a literal nor a drawing at the start.
    auto neuf = CElementSchema::Nouveau<CBlocTest>();
    EXPECT_EQ(neuf->GetRep2D()->Count(), 0);
    neuf->SetLitteral(std::make_shared<CLitteral>("R9", 5.0, 10, 1));
    EXPECT_EQ(neuf->GetRep2D()->Count(), 0);
}

// Rotation takes its angle by reference and writes back the turn really made. A block only lies
// (angle 0) or stands (angle 1), so the second quarter turn brings it back to lying instead of
// going on to 2.
TEST_F(BlocTestTest, TurningStandsItUpAndLaysItDown) {
    auto b = BlocTest(schema, 10, 10);
    CAngle zero(0);
    b->Rotation(zero);
    EXPECT_TRUE(b->GetBorne(1)->ConfondueAvec(CPosition(7, 10)));
    CAngle quart(1);
    b->Rotation(quart);
    EXPECT_EQ(quart.alpha(), 1);
    // A quarter turn sends the offset (x, y) from the anchor to (-y, x): terminal 1 goes from (-3,
    // 0) to (0, -3), that is from (7, 10) to (10, 7). The text offset goes from (0, -1) to (1, 0)
    // by the same rule.
    EXPECT_TRUE(b->GetBorne(1)->ConfondueAvec(CPosition(10, 7)));
    EXPECT_TRUE(b->GetBorne(2)->ConfondueAvec(CPosition(10, 13)));
    EXPECT_EQ(b->GetPositionTexteLitteral().i, 1);
    EXPECT_EQ(b->GetPositionTexteLitteral().j, 0);
    EXPECT_EQ(b->GetStyleTexte().alignement, 1);
    b->ConstruireRep2D(nullptr);
    auto boite = std::dynamic_pointer_cast<platform::RectShape>(b->GetRep2D()->Item(0));
    EXPECT_DOUBLE_EQ(boite->Width, 12);
    EXPECT_DOUBLE_EQ(boite->Height, 24);
    auto point = b->GetRep2D()->Item(4);
    // The dot follows the same turn: its offset (-18, -6) becomes (6, -18), hence (126, 102).
    EXPECT_DOUBLE_EQ(point->X(), 126);
    EXPECT_DOUBLE_EQ(point->Y(), 102);
    CAngle encore(1);
    b->Rotation(encore);
    // Going from angle 1 back to 0 is a turn of three quarters, as 1 + 3 = 4 quarters make a full
    // circle. A caller that turns other things along with the block must use this value and not
    // the 1 it asked for.
    EXPECT_EQ(encore.alpha(), 3);
    EXPECT_EQ(b->GetPositionAngulaire().alpha(), 0);
    EXPECT_TRUE(b->GetBorne(1)->ConfondueAvec(CPosition(7, 10)));
    EXPECT_EQ(b->GetStyleTexte().alignement, 0);
    // The frame runs from terminal to terminal, 7 to 13, hence a width of 6.
    auto cadre = b->GetCadre(false);
    EXPECT_EQ(cadre->gauche(), 7);
    EXPECT_EQ(cadre->largeur(), 6);
}

// Turns, swaps and revalues the block first, so that each of these fields differs from what a new
// block would hold and a field lost in the record shows up.
TEST_F(BlocTestTest, RecordKeepsGeometrySwapAndBothLiterals) {
    auto b = BlocTest(schema, 10, 10);
    CAngle quart(1);
    b->Rotation(quart);
    b->Permutation();
    b->GetLitteral()->valeur = 2200;
    const std::string texte = Ecrire(*b);
    CObjectStream s(texte);
    auto lu = std::dynamic_pointer_cast<CBlocTest>(s.ReadObject(""));
    ASSERT_NE(lu, nullptr);
    EXPECT_FALSE(s.AnErrorOccurred());
    // Reading gives the element and its terminals new identifiers, and each terminal must then
    // name the new element as its owner.
    EXPECT_NE(lu->ID(), b->ID());
    EXPECT_NE(lu->GetBorne(1)->IDborne, b->GetBorne(1)->IDborne);
    EXPECT_EQ(lu->GetBorne(1)->IDelement, lu->ID());
    EXPECT_TRUE(lu->GetBorne(1)->ConfondueAvec(*b->GetBorne(1)));
    EXPECT_TRUE(lu->GetBorne(2)->ConfondueAvec(*b->GetBorne(2)));
    EXPECT_TRUE(lu->GetAncrage()->ConfondueAvec(CPosition(10, 10)));
    EXPECT_EQ(lu->GetPositionAngulaire().alpha(), 1);
    EXPECT_TRUE(lu->EstPermute());
    EXPECT_EQ(lu->GetStyleTexte().alignement, 1);
    EXPECT_EQ(lu->GetPositionTexteLitteral().i, 1);
    EXPECT_EQ(lu->GetRectInterne()->gauche(), b->GetRectInterne()->gauche());
    EXPECT_EQ(lu->GetLitteral()->Notation(), "R1");
    EXPECT_EQ(lu->GetLitteral()->grandeur, 10);
    EXPECT_DOUBLE_EQ(lu->GetLitteral()->valeur, 2200);
    EXPECT_EQ(lu->GetNom()->Notation(), "A1");
    EXPECT_EQ(lu->GetNom()->grandeur, 16);
    EXPECT_EQ(lu->GetRep2D()->Count(), 5);
    // Writing the copy gives the same bytes although its identifiers differ, so the record holds
    // no identifier.
    EXPECT_EQ(Ecrire(*lu), texte);
    // The block section: element marker, "/bloc/", anchor, 2 terminals, ... then "/bloc test/".
    EXPECT_NE(texte.find("/bloc/"), std::string::npos);
    EXPECT_NE(texte.find("/bloc test/"), std::string::npos);
}

TEST_F(BlocTestTest, LiteralsEnterTheSchemaAndLeaveIt) {
    auto b = BlocTest(schema, 10, 10);
    // Making a block with the schema chooses its notation but does not enter it in the table; only
    // insertion does.
    EXPECT_FALSE(Litteraux(schema)->Contient(std::string("R1")));
    ASSERT_TRUE(schema.InsertionElement(b));
    EXPECT_EQ(Litteraux(schema)->GetLitteral("A1"), b->GetNom());
    std::vector<std::shared_ptr<CLitteral>> utilises;
    b->TestLitterauxUtilises(utilises);
    // Both the literal R1 and the name A1 count as used, while NotationsUtilisees and the list
    // line give R1 alone.
    EXPECT_EQ(utilises.size(), 2u);
    EXPECT_EQ(b->NotationsUtilisees(), (std::vector<std::string>{"R1"}));
    EXPECT_EQ(b->Nomenclature(), std::to_string(b->ID()) + "\tCBlocTest\tR1");
    EXPECT_EQ(b->couleur, CElementSchema::kNoir);
    schema.ExtractionElement(b);
    // Extraction takes out both literals that insertion entered, leaving the table empty.
    EXPECT_EQ(Litteraux(schema)->Count(), 0);
    // No line in the component list, and a schema's constructor sets the regime.
    EXPECT_EQ(CComposant::regime, CodeRegime::DC);
}

TEST_F(BlocTestTest, GroupRecordAndLookups) {
    CGroupe vide;
    CObjectStream e("");
    vide.EcrireDonnees(e);
    e.Close();
    // An empty group is just its element count, a Long of four zero bytes.
    EXPECT_EQ(testsupport::Hex(e.GetStreamText()), "00 00 00 00");

    CGroupe groupe;
    auto f = Fil(2, 2, 6, 2);
    auto b = BlocTest(schema, 20, 20);
    auto s = Strap(3, 3, 7, 8);
    groupe.Ajouter(f);
    groupe.Ajouter(b);
    // Adding an element already in the group changes nothing, hence a count of 3 after four calls.
    groupe.Ajouter(b);
    groupe.Ajouter(s);
    ASSERT_EQ(groupe.Count(), 3);
    // Elements are numbered from 1 to Count(); a number outside that range gives nullptr.
    EXPECT_EQ(groupe.ElementNumero(0), nullptr);
    EXPECT_EQ(groupe.ElementNumero(4), nullptr);
    EXPECT_EQ(groupe.ElementNumero(2), b);
    EXPECT_EQ(groupe.BlocUtilisantLeLitteral(b->GetLitteral()), b);
    // The lookup compares literal objects, not notations: another literal called R1 is not found.
    EXPECT_EQ(groupe.BlocUtilisantLeLitteral(std::make_shared<CLitteral>("R1", 1.0)), nullptr);
    EXPECT_THROW(groupe.ElementExistant(99999), AssertionEchouee);
    EXPECT_GT(groupe.GetCadre(true)->largeur(), 0);
    // The copy has its own list but shares the elements. Removing the wire from it leaves the
    // original group whole, while moving it by (1, 1) also moves the block seen through the
    // original, from (20, 20) to (21, 21).
    auto copie = groupe.Copie();
    copie->Retirer(f);
    EXPECT_TRUE(groupe.Contient(f));
    copie->DeplacerDe(CPosition(1, 1));
    EXPECT_TRUE(b->GetAncrage()->ConfondueAvec(CPosition(21, 21)));

    CObjectStream ecrit("");
    groupe.EcrireDonnees(ecrit);
    ecrit.Close();
    CGroupe lu;
    // LireDonnees adds to what the group already holds: this wire stays number 1 and the three
    // elements read become 2 to 4, so the block is number 3.
    lu.Ajouter(Fil(40, 40, 41, 40));
    CObjectStream lecture(ecrit.GetStreamText());
    lu.LireDonnees(&lecture);
    EXPECT_FALSE(lecture.AnErrorOccurred());
    ASSERT_EQ(lu.Count(), 4);
    EXPECT_NE(std::dynamic_pointer_cast<CBlocTest>(lu.ElementNumero(3)), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<CStrap>(lu.ElementNumero(4)), nullptr);

    // A count beyond the records: the stream in error, the elements read kept.
    CObjectStream court("");
    court.WriteLong(3);
    court.WriteObject(f.get());
    court.Close();
    CGroupe partiel;
    CObjectStream lectureCourte(court.GetStreamText());
    partiel.LireDonnees(&lectureCourte);
    EXPECT_TRUE(lectureCourte.AnErrorOccurred());
    EXPECT_EQ(partiel.Count(), 1);
    // A literal record is a damaged group record: reading stops with the stream in error.
    CObjectStream avecLitteral("");
    avecLitteral.WriteLong(3);
    avecLitteral.WriteObject(f.get());
    CLitteral l("R9", 1.0);
    avecLitteral.WriteObject(&l);
    avecLitteral.WriteObject(f.get());
    avecLitteral.Close();
    CGroupe arrete;
    CObjectStream lectureLitteral(avecLitteral.GetStreamText());
    arrete.LireDonnees(&lectureLitteral);
    EXPECT_TRUE(lectureLitteral.AnErrorOccurred());
    // Only the wire before the literal is kept; the valid wire record after it is not reached.
    EXPECT_EQ(arrete.Count(), 1);
    EXPECT_THROW(arrete.LireDonnees(nullptr), AssertionEchouee);
}

// One suffix is sought that frees all the imported notations together. R1 clashes with the
// circuit; suffix 1 would give R11, which c2 holds, so suffix 2 is taken. R2 had no clash of its
// own but becomes R22 with the others.
TEST_F(BlocTestTest, ImportedNotationsTakeOneCommonSuffix) {
    CSchema circuit;
    auto c1 = BlocTest(circuit, 10, 10);
    auto c2 = BlocTest(circuit, 30, 10);
    // Neither block is inserted, so the schema gives R1 to both; the second must be renamed by
    // hand.
    c2->GetLitteral()->SetNotation("R11");
    CGroupe utilises;
    utilises.Ajouter(c1);
    utilises.Ajouter(c2);
    CGroupe importe;
    auto i1 = BlocTest(schema, 10, 30);
    auto i2 = BlocTest(schema, 30, 30);
    i2->GetLitteral()->SetNotation("R2");
    importe.Ajouter(i1);
    importe.Ajouter(i2);
    importe.Ajouter(Fil(1, 1, 2, 1));
    importe.ResolutionConflitsNotationsAvec(utilises);
    EXPECT_EQ(i1->GetLitteral()->Notation(), "R12");
    EXPECT_EQ(i2->GetLitteral()->Notation(), "R22");
    CGroupe sansConflit;
    auto i3 = BlocTest(schema, 50, 30);
    i3->GetLitteral()->SetNotation("R7");
    sansConflit.Ajouter(i3);
    sansConflit.ResolutionConflitsNotationsAvec(utilises);
    // Without a clash no suffix is added.
    EXPECT_EQ(i3->GetLitteral()->Notation(), "R7");
    // Now marked as inserted and called r1, which differs from the circuit's R1 only by letter
    // case, the element makes the call assert.
    i3->SetInsere(true);
    i3->GetLitteral()->SetNotation("r1");
    EXPECT_THROW(sansConflit.ResolutionConflitsNotationsAvec(utilises), AssertionEchouee);
}

namespace {

// Record pieces built byte by byte: a big-endian Long, a Text (Long byte count and
// UTF-8 bytes), an object record (class ID Text, Long content length, content).
std::string Long(int32_t v) {
    // Shifting the unsigned value keeps the bit pattern of negative numbers: 10 gives 00 00 00 0A
    // and -1 gives FF FF FF FF. The braces build the string from four chars, so zero bytes are
    // kept.
    const auto u = static_cast<uint32_t>(v);
    return {static_cast<char>(u >> 24), static_cast<char>((u >> 16) & 0xFF), static_cast<char>((u >> 8) & 0xFF),
            static_cast<char>(u & 0xFF)};
}
// The count is in bytes, not letters: an accented letter counts for two.
std::string Texte(const std::string& t) { return Long(static_cast<int32_t>(t.size())) + t; }
// For example, a position takes 4 + 9 bytes for its class name, 4 for the length and 8 for its two
// Longs, 25 in all.
std::string Objet(const std::string& classe, const std::string& contenu) {
    return Texte(classe) + Long(static_cast<int32_t>(contenu.size())) + contenu;
}
std::string Position(int i, int j) { return Objet("CPosition", Long(i) + Long(j)); }
std::string Rectangle(int g, int h, int l, int ht) { return Objet("CRectangle", Long(g) + Long(h) + Long(l) + Long(ht)); }

// The block section of a test block anchored at (10, 10), standing (angle 1) and swapped,
// with `bornes` as its terminal list and `alignement` as its text alignment.
std::string SectionsBloc(const std::string& bornes, int32_t alignement) {
    // The two rectangles are left, top, width and height. The inner one, (8, 8) to (12, 11) when
    // lying, turns into (9, 8) to (12, 12); the frame stretches it to the terminals, rows 7 to 13.
    // The swap flag takes a single byte.
    return Texte("/élement schéma/") + Texte("/bloc/") + Position(10, 10) + bornes + Rectangle(9, 7, 3, 6) +
           Rectangle(9, 8, 3, 4) + Objet("CAngle", Long(1)) + std::string(1, '\1') + Position(1, 0) +
           Long(alignement) + Texte("/bloc test/");
}

} // namespace

// The test block record, field by field: the element section, the block section (anchor,
// terminal count and terminals, frame, inner rectangle, angle, swap flag, text position,
// alignment), then "/bloc test/" and the two literal records.
TEST_F(BlocTestTest, RecordLayoutFieldByField) {
    auto b = BlocTest(schema, 10, 10);
    CAngle quart(1);
    b->Rotation(quart);
    b->Permutation();
    const std::string texte = Ecrire(*b);
    const std::string bornes = Long(2) + Position(10, 7) + Position(10, 13);
    const std::string attendu = SectionsBloc(bornes, 1);
    // The header is 4 + 9 + 4 = 17 bytes: name length, "CBlocTest", content length. The content
    // length therefore equals the total less 17.
    ASSERT_EQ(testsupport::Hex(texte.substr(0, 17)),
              testsupport::Hex(Texte("CBlocTest") + Long(static_cast<int32_t>(texte.size()) - 17)));
    const std::string contenu = texte.substr(17);
    // Needed before the cuts below: substr throws when its start lies beyond the end of the
    // string.
    ASSERT_GE(contenu.size(), attendu.size());
    EXPECT_EQ(testsupport::Hex(contenu.substr(0, attendu.size())), testsupport::Hex(attendu));
    const std::string litteraux = contenu.substr(attendu.size());
    EXPECT_EQ(litteraux.substr(0, 13), Texte("CLitteral"));

    // The same record with no terminal and an alignment code outside 0 to 2: read as given.
    const std::string sansBornes = SectionsBloc(Long(0), 7) + litteraux;
    CObjectStream s(Objet("CBlocTest", sansBornes));
    auto lu = std::dynamic_pointer_cast<CBlocTest>(s.ReadObject(""));
    ASSERT_NE(lu, nullptr);
    EXPECT_FALSE(s.AnErrorOccurred());
    EXPECT_EQ(lu->NombreDeBornes(), 0);
    EXPECT_EQ(lu->GetBorne(1), nullptr);
    EXPECT_EQ(lu->GetStyleTexte().alignement, 7);
    EXPECT_TRUE(lu->EstPermute());
    // An unknown alignment frames the text as a point at the anchor: the frame itself.
    EXPECT_EQ(lu->GetCadre(true)->gauche(), 9);
    EXPECT_EQ(lu->GetCadre(true)->droit(), 12);
}
