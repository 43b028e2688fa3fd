// The internal clipboard: one payload at a time, held as text, each paste a new copy.
#include "FenetreTestSupport.h"
#include "circuit/CPressePapierZandrup.h"
#include "circuit/CGroupe.h"

using namespace fenetre_test;

TEST_F(FenetreTest, ClipboardKeepsOnePayloadAsText) {
    CPressePapierZandrup pp;
    for (int t : {0, 1, 2, 3, 4, 5}) EXPECT_FALSE(pp.DonneesDisponibles(t)) << t;
    EXPECT_EQ(pp.RestituerGroupe()->Count(), 0);
    pp.StockerGroupe(nullptr, 12);
    EXPECT_FALSE(pp.DonneesDisponibles(1));

    Remplir();
    pilote->Schema().ToutSelectionner();
    auto selection = pilote->Schema().ElementsSelectionnes();
    ASSERT_EQ(selection->Count(), 4);
    pp.StockerGroupe(selection.get(), 14);
    EXPECT_TRUE(pp.DonneesDisponibles(1));
    EXPECT_TRUE(pp.DonneesDisponibles(2));
    EXPECT_FALSE(pp.DonneesDisponibles(3));
    EXPECT_EQ(pp.EchelleGroupe(), 14);
    // The text is the group's record and nothing else.
    CObjectStream attendu("");
    selection->EcrireDonnees(attendu);
    attendu.Close();
    EXPECT_EQ(pp.ElementsSchema(), attendu.GetStreamText());
    // Each paste gives new elements, as often as asked.
    auto a = pp.RestituerGroupe();
    auto b = pp.RestituerGroupe();
    ASSERT_EQ(a->Count(), 4);
    ASSERT_EQ(b->Count(), 4);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_NE(a->ElementNumero(k), b->ElementNumero(k));
        EXPECT_NE(a->ElementNumero(k), selection->ElementNumero(k));
        EXPECT_EQ(a->ElementNumero(k)->GetClassID(), selection->ElementNumero(k)->GetClassID());
    }
    // Storing another kind clears the group; an empty text changes nothing.
    pp.StockerProprietesComposant("");
    EXPECT_TRUE(pp.DonneesDisponibles(1));
    pp.StockerProprietesComposant("R1 = 1 k\xCE\xA9");
    EXPECT_FALSE(pp.DonneesDisponibles(1));
    EXPECT_EQ(pp.EchelleGroupe(), 0);
    EXPECT_TRUE(pp.DonneesDisponibles(4));
    EXPECT_EQ(pp.RestituerProprietesComposant(), "R1 = 1 k\xCE\xA9");
    EXPECT_EQ(pp.RestituerGroupe()->Count(), 0);
    pp.StockerDonneesGroupeElementsDoc2D("x");
    EXPECT_TRUE(pp.DonneesDisponibles(3));
    EXPECT_FALSE(pp.DonneesDisponibles(4));
    pp.Effacer();
    for (int t : {1, 2, 3, 4}) EXPECT_FALSE(pp.DonneesDisponibles(t)) << t;
}
