// The schema's drawing: fixed layers, grid, zoom, preferences, pictures and frames;
// and the schema's consistency test on a consistent and on broken schemas.
#include <gtest/gtest.h>

#include "CircuitTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "core/CAssertion.h"
#include "geometry/CPastille2D.h"
#include "geometry/CQuadrillage2D.h"
#include "geometry/CRectangle.h"
#include "platform/Picture.h"
#include "platform/RectShape.h"

using namespace circuit_test;

namespace {

// The schema is held by pointer so that SetUp can build it last: the services must be ready and
// the grid preference set, since the constructor reads that preference. It is set for each test
// because the preferences are shared and some tests turn the grid off.
class SchemaDessinTest : public ::testing::Test {
protected:
    void SetUp() override {
        Initialiser();
        App::preferences->SetQuadrillageSchema(true);
        schema = std::make_unique<CSchema>();
    }
    // Looks at every layer and not just at index 1, where the grid belongs, so a second grid drawn
    // elsewhere is counted too.
    int NombreDeGrilles() const {
        auto d = schema->GetSchema2D();
        int n = 0;
        for (int k = 0; k < d->Count(); ++k)
            if (std::dynamic_pointer_cast<CQuadrillage2D>(d->Item(k))) ++n;
        return n;
    }
    std::unique_ptr<CSchema> schema;
};

// A schema whose parts a test takes away, as a damaged schema could have lost them.
class SchemaAmpute : public CSchema {
public:
    // A name that matches no part does nothing. Once a part is gone, the test just asks for
    // TestConformite and destroys the schema, so both must cope with null parts.
    void Retirer(const std::string& partie) {
        if (partie == "elements") elements = nullptr;
        if (partie == "platine") platine = nullptr;
        if (partie == "schema2D") schema2D = nullptr;
        if (partie == "selection") selection = nullptr;
    }
};

// A requester that passes for the schema's canvas. ImageSchema accepts it and throws for a plain
// IDemandeurSchema.
class CanvasEssai : public IDemandeurSchema {
public:
    bool EstUnCanvasSchema() const override { return true; }
};

} // namespace

TEST_F(SchemaDessinTest, LayersBackgroundGridPadsThenElements) {
    auto d = schema->GetSchema2D();
    ASSERT_EQ(d->Count(), 3);
    auto fond = std::dynamic_pointer_cast<platform::RectShape>(d->Item(0));
    ASSERT_NE(fond, nullptr);
    EXPECT_DOUBLE_EQ(fond->Width, 1200);
    EXPECT_DOUBLE_EQ(fond->Height, 840);
    // X is the centre of the shape, not its left edge: 1200 / 2 = 600.
    EXPECT_DOUBLE_EQ(fond->X(), 600);
    EXPECT_EQ(fond->FillColor, platform::Color(255, 255, 255));
    EXPECT_DOUBLE_EQ(fond->Border, 0);
    auto grille = std::dynamic_pointer_cast<CQuadrillage2D>(d->Item(1));
    ASSERT_NE(grille, nullptr);
    // The board is 100 by 70 steps, 1200 by 840 at this zoom, and 172 is 101 + 71, the lines that
    // bound that many steps in the two directions.
    EXPECT_EQ(grille->Count(), 172);
    EXPECT_EQ(d->Item(2), schema->GetPlatine(nullptr)->pastilles2D);
    EXPECT_TRUE(schema->quadrillage());
    App::preferences->SetQuadrillageSchema(false);
    // The preference counts when a schema is built, so a new one is needed to see it: background
    // and pads, with no grid between them.
    CSchema sansGrille;
    EXPECT_EQ(sansGrille.GetSchema2D()->Count(), 2);
    EXPECT_FALSE(sansGrille.quadrillage());
}

TEST_F(SchemaDessinTest, GridIsShownOnceAndHiddenCleanly) {
    // The fixture's schema already shows its grid, so both calls ask for what is there. Neither
    // may add a second one.
    schema->SetQuadrillage(true);
    schema->SetQuadrillage(true);
    EXPECT_EQ(NombreDeGrilles(), 1);
    EXPECT_NE(std::dynamic_pointer_cast<CQuadrillage2D>(schema->GetSchema2D()->Item(1)), nullptr);
    schema->SetQuadrillage(false);
    EXPECT_EQ(NombreDeGrilles(), 0);
    // With the grid gone, the pads have moved down to index 1. Hiding again must not remove
    // whatever lies at that index, which the next line checks.
    schema->SetQuadrillage(false);
    EXPECT_EQ(schema->GetSchema2D()->Item(1), schema->GetPlatine(nullptr)->pastilles2D);
    // The colour preference applied while hidden draws nothing; while shown, rebuilds it.
    App::preferences->SetQuadrillageSchema(false);
    schema->AppliquerPreference("couleurQuadrillageSchema");
    EXPECT_EQ(NombreDeGrilles(), 0);
    App::preferences->SetQuadrillageSchema(true);
    App::preferences->SetCouleurQuadrillageSchema(platform::Color(1, 2, 3));
    // Changing the preferences redraws nothing by itself; this call does. The grid comes back here
    // without SetQuadrillage(true), as its preference is on again.
    schema->AppliquerPreference("couleurQuadrillageSchema");
    ASSERT_EQ(NombreDeGrilles(), 1);
    auto grille = std::dynamic_pointer_cast<CQuadrillage2D>(schema->GetSchema2D()->Item(1));
    EXPECT_EQ(grille->Item(0)->BorderColor, platform::Color(1, 2, 3));
}

TEST_F(SchemaDessinTest, ZoomRescalesBoardDrawingAndElements) {
    auto b = BlocTest(*schema, 20, 20);
    ASSERT_TRUE(schema->InsertionElement(b));
    for (auto f : {Fil(10, 10, 5, 10), Fil(10, 10, 15, 10), Fil(10, 10, 10, 5), Fil(10, 10, 10, 15)})
        ASSERT_TRUE(schema->InsertionElement(f));
    // The pad is taken before the zoom and examined after it, so the test shows that the existing
    // pad was moved and not left behind by a new set.
    auto pad = schema->GetPlatine(nullptr)->pastilles2D->Item(0);
    EXPECT_EQ(schema->GetNumeroEchelle(), 2);
    // 0 and 5 are outside the scale numbers and are ignored without an error; the schema stays at
    // 2.
    schema->SetEchelleNumero(0);
    schema->SetEchelleNumero(5);
    EXPECT_EQ(schema->GetNumeroEchelle(), 2);
    schema->SetEchelleNumero(3);
    EXPECT_EQ(schema->GetPasGrille(), 14);
    EXPECT_EQ(schema->GetNumeroEchelle(), 3);
    auto fond = std::dynamic_pointer_cast<platform::RectShape>(schema->GetSchema2D()->Item(0));
    // The size in steps does not change, just the step: 100 x 14 = 1400 and 70 x 14 = 980.
    EXPECT_DOUBLE_EQ(fond->Width, 1400);
    EXPECT_DOUBLE_EQ(fond->Height, 980);
    EXPECT_DOUBLE_EQ(pad->X(), 141);
    EXPECT_EQ(b->echelle(), 14);
    EXPECT_EQ(NombreDeGrilles(), 1);
    auto grille = std::dynamic_pointer_cast<CQuadrillage2D>(schema->GetSchema2D()->Item(1));
    auto ligne = grille->Item(1);
    EXPECT_DOUBLE_EQ(ligne->X(), 14);
    // A new element takes the schema's step; reset keeps the step.
    auto f = Fil(30, 30, 35, 30);
    ASSERT_TRUE(schema->InsertionElement(f));
    EXPECT_EQ(f->echelle(), 14);
    // Reset empties the elements, the board's nodes and the literal table, but the zoom and the
    // three fixed layers remain.
    schema->Reset();
    EXPECT_EQ(schema->GetNumeroEchelle(), 3);
    EXPECT_TRUE(schema->SchemaVide());
    EXPECT_EQ(schema->GetSchema2D()->Count(), 3);
    EXPECT_EQ(schema->GetPlatine(nullptr)->Count(), 0);
    EXPECT_EQ(Litteraux(*schema)->Count(), 0);
}

TEST_F(SchemaDessinTest, PreferencesReachTheElements) {
    auto f = Fil(5, 5, 9, 5);
    ASSERT_TRUE(schema->InsertionElement(f));
    // Redrawing is detected by a change of the first shape's address. Holding the old shape in
    // avant keeps it alive, so a new one cannot take the same address and pass for it.
    auto avant = f->GetRep2D()->Item(0);
    schema->AppliquerPreference("quelconque");
    EXPECT_EQ(f->GetRep2D()->Item(0), avant);
    schema->AppliquerPreference("dessinerBornesComposants");
    EXPECT_NE(f->GetRep2D()->Item(0), avant);
    avant = f->GetRep2D()->Item(0);
    schema->AppliquerPreference("normeSchema");
    EXPECT_NE(f->GetRep2D()->Item(0), avant);
    // Preference names are texts of the program, compared without regard to case.
    avant = f->GetRep2D()->Item(0);
    schema->AppliquerPreference("NormeSchema");
    EXPECT_NE(f->GetRep2D()->Item(0), avant);
    schema->SetQuadrillage(false);
    App::preferences->SetQuadrillageSchema(true);
    schema->AppliquerPreference("QUADRILLAGESCHEMA");
    EXPECT_TRUE(schema->quadrillage());
}

TEST_F(SchemaDessinTest, PicturesOfTheSchema) {
    CanvasEssai canvas;
    IDemandeurSchema autre;
    auto image = schema->ImageSchema(&canvas);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Depth(), 0);
    EXPECT_EQ(image->Width(), 1200);
    // The canvas picture refers to the live drawing itself, with depth 0, whereas the bitmaps
    // below are rendered at depth 32.
    EXPECT_EQ(image->Objects, schema->GetSchema2D());
    EXPECT_THROW(schema->ImageSchema(&autre), AssertionEchouee);
    auto bitmap = schema->ImageBitMapSchema(true);
    EXPECT_EQ(bitmap->Depth(), 32);
    EXPECT_EQ(bitmap->Height(), 840);
    EXPECT_EQ(bitmap->Transparent, 1);
    // Making a transparent bitmap must leave the background of the live drawing filled.
    EXPECT_DOUBLE_EQ(schema->GetSchema2D()->Item(0)->Fill, 100);
    auto opaque = schema->ImageBitMapSchema(false);
    EXPECT_EQ(opaque->Transparent, 0);
    // The point lies inside a grid cell, between the lines x = 600 and 612 and y = 0 and 12, so it
    // shows the background's colour and not a line's.
    EXPECT_EQ(opaque->Pixel(605, 5), platform::Color(255, 255, 255));
}

TEST_F(SchemaDessinTest, Frames) {
    EXPECT_EQ(schema->CadreSchema(), nullptr);
    auto b = BlocTest(*schema, 20, 20);
    ASSERT_TRUE(schema->InsertionElement(b));
    ASSERT_TRUE(schema->InsertionElement(Fil(30, 5, 30, 9)));
    auto cadre = schema->CadreSchema();
    // Frames are in grid steps, not pixels, and enclose all the elements. The wire from (30, 5) to
    // (30, 9) gives the top and the right, the block gives the left, 17, and the bottom, 21.
    EXPECT_EQ(cadre->gauche(), 17);
    EXPECT_EQ(cadre->haut(), 5);
    EXPECT_EQ(cadre->droit(), 30);
    EXPECT_EQ(cadre->bas(), 21);
    // The block is found by its literal's notation, R1, without regard to case. The notation of
    // its name finds nothing, and neither does an unknown one.
    auto c = schema->CadreElement("r1");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->gauche(), 17);
    EXPECT_EQ(schema->CadreElement(b->GetNom()->Notation()), nullptr);
    EXPECT_EQ(schema->CadreElement("Z9"), nullptr);
}

TEST_F(SchemaDessinTest, ConsistencyTestOnAConsistentAndABrokenSchema) {
    EXPECT_EQ(schema->TestConformite(), "aucune erreur");
    auto b = BlocTest(*schema, 20, 20);
    auto f = Fil(10, 10, 10, 20);
    ASSERT_TRUE(schema->InsertionElement(b));
    ASSERT_TRUE(schema->InsertionElement(f));
    ASSERT_TRUE(schema->InsertionElement(Etiquette(*schema, 40, 40)));
    schema->SelectionElement(f->ID(), true);
    EXPECT_EQ(schema->TestConformite(), "aucune erreur");
    // A wire keeping potential notations of an analysis.
    f->notationsPotentiel.push_back("V1");
    EXPECT_EQ(schema->TestConformite(), "erreur schema 7");
    f->notationsPotentiel.clear();
    // A selected element whose flag was cleared behind the schema's back.
    f->SetSelectionne(false);
    EXPECT_EQ(schema->TestConformite(), "erreur schema 6");
    f->SetSelectionne(true);
    // An element whose inserted flag was cleared.
    b->SetInsere(false);
    EXPECT_EQ(schema->TestConformite(), "erreur schema 4");
    b->SetInsere(true);
    // A literal table that lost an occurrence.
    Litteraux(*schema)->GetLitteral("R1")->nbOccurences = 2;
    EXPECT_EQ(schema->TestConformite(), "erreur liste litteraux 3");
    Litteraux(*schema)->GetLitteral("R1")->nbOccurences = 1;
    // A board node that lost its mark: the node's text, before any element is looked at.
    auto plot = schema->GetPlatine(nullptr)->Plot(10, 15);
    plot->marque.clear();
    // A second fault, which alone would give "erreur schema 4". Getting the node's text instead
    // proves that the board is tested before the elements.
    b->SetInsere(false);
    EXPECT_EQ(schema->TestConformite(), "erreur plot  1");
}

// The schema's own parts are checked first, each with its number (a missing selection is
// 5), before the board, whose failing node text comes before any element check.
TEST_F(SchemaDessinTest, ConsistencyChecksThePartsFirst) {
    struct Cas { std::vector<std::string> parties; const char* texte; };
    // Where two parts are missing, the text must name the one with the lower number: without
    // schema2D (3) and selection (5), the answer is 3. The first case removes just the selection,
    // to set it against the inconsistent board.
    for (const Cas& c : {Cas{{"selection"}, "erreur schema 5"}, Cas{{"schema2D", "selection"}, "erreur schema 3"},
                         Cas{{"platine", "selection"}, "erreur schema 2"}, Cas{{"elements", "platine"}, "erreur schema 1"}}) {
        SchemaAmpute s;
        ASSERT_TRUE(s.InsertionElement(Fil(10, 10, 10, 20)));
        // Done before the parts are removed, while the board can still be reached. The node at
        // (10, 15) lies on the wire from (10, 10) to (10, 20).
        if (auto plot = s.GetPlatine(nullptr)) plot->Plot(10, 15)->marque.clear();   // the board is inconsistent too
        for (const auto& p : c.parties) s.Retirer(p);
        EXPECT_EQ(s.TestConformite(), c.texte) << c.texte;
    }
}
