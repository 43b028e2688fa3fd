// The incremental layout of formula nodes on worked cases: insertion and extraction of
// tall nodes, change reports up the tree, the fraction's centring that drops halves
// toward zero from where a part stood, and brackets that give back their lines.
#include <gtest/gtest.h>

#include "FormulesTestSupport.h"

using namespace formules_test;

class MiseEnPageFormule : public ::testing::Test {
protected:
    void SetUp() override { InitialiserFormules(); }
    static PItemFormule2D Lettre(int32_t largeur) { return std::make_shared<CItemFormule2D>("m", largeur, 1, 0, ""); }
};

TEST_F(MiseEnPageFormule, TallNodesInsertedAndExtracted) {
    CCreateurFormule2D c;
    // A fraction of 3 lines, base line 2, into a row of one line.
    PFormule2D ligne = c.Formule2D("ab");
    PFormule2D fraction = c.Formule2D("x/y");
    PItemFormule2D fr = fraction->ExtraireItem(1);
    ligne->InsererItem(3, fr);
    EXPECT_EQ(ligne->nombreLignes, 3);
    EXPECT_EQ(ligne->numeroLigneDeBase, 2);
    EXPECT_EQ(ligne->GetItem(1)->Haut(), 15);
    EXPECT_EQ(fr->Haut(), 0);
    EXPECT_EQ(ErreurMiseEnPage(*ligne), "");
    // Extracting the one item that reached highest gives the lines back.
    ligne->ExtraireItem(3);
    EXPECT_EQ(ligne->nombreLignes, 1);
    EXPECT_EQ(ligne->numeroLigneDeBase, 1);
    EXPECT_EQ(ligne->GetItem(1)->Haut(), 0);
    EXPECT_EQ(ErreurMiseEnPage(*ligne), "");
    // Out of range: nothing.
    ligne->InsererItem(0, Lettre(5));
    ligne->InsererItem(4, Lettre(5));
    EXPECT_EQ(ligne->NombreItems(), 2);
    EXPECT_EQ(ligne->ExtraireItem(3), nullptr);
}

TEST_F(MiseEnPageFormule, ReportsClimbTheTree) {
    CCreateurFormule2D c;
    // a + F, F's numerator then gets a fraction of its own (the worked walk).
    PFormule2D f = c.Formule2D("a+m/m");
    auto F = std::static_pointer_cast<CFormule2D>(f->GetItem(3));
    auto N = std::static_pointer_cast<CFormule2D>(F->GetItem(1));
    PFormule2D g = c.Formule2D("p/q");
    N->InsererItem(2, g->ExtraireItem(1));
    EXPECT_EQ(N->nombreLignes, 3);
    EXPECT_EQ(N->GetItem(1)->Haut(), 15);
    EXPECT_EQ(F->nombreLignes, 5);
    EXPECT_EQ(F->numeroLigneDeBase, 4);
    EXPECT_EQ(F->GetItem(2)->Haut(), 45);
    EXPECT_EQ(f->nombreLignes, 5);
    EXPECT_EQ(f->numeroLigneDeBase, 4);
    EXPECT_EQ(f->GetItem(1)->Haut(), 45);
    EXPECT_EQ(F->Haut(), 0);
    EXPECT_EQ(ErreurMiseEnPage(*f), "");
}

TEST_F(MiseEnPageFormule, FractionCentringDropsHalvesTowardZero) {
    auto N = std::make_shared<CFormule2D>();
    N->InsererItem(1, Lettre(30));
    N->InsererItem(2, Lettre(10));
    auto D = std::make_shared<CFormule2D>();
    D->InsererItem(1, Lettre(25));
    CFormuleFraction2D F(N, D);
    EXPECT_EQ(F.largeur, 50);
    EXPECT_EQ(N->Gauche(), 5);
    EXPECT_EQ(D->Gauche(), 12);
    // The numerator shrinks to 30: the denominator moves by 7.5 - 12 = -4.5, so -4.
    N->ExtraireItem(2);
    EXPECT_EQ(F.largeur, 40);
    EXPECT_EQ(N->Gauche(), 5);
    EXPECT_EQ(D->Gauche(), 8);
    EXPECT_EQ(F.GetItem(2)->largeur, 40);
    // A letter added to the narrower part that stays narrower changes no width.
    const int32_t w = F.largeur;
    D->InsererItem(2, Lettre(3));
    EXPECT_EQ(F.largeur, w);
    EXPECT_EQ(D->Gauche(), 6);
}

TEST_F(MiseEnPageFormule, BracketsGiveBackTheLinesOfWhatLeftThem) {
    CCreateurFormule2D c;
    PFormule2D f = c.Formule2D("2(m/m)");
    EXPECT_EQ(f->nombreLignes, 3);
    // The fraction goes: the brackets and the row shrink back to one line.
    f->SupprimerItem(3);
    EXPECT_EQ(Structure(*f), "2()");
    EXPECT_EQ(f->nombreLignes, 1);
    EXPECT_EQ(f->GetItem(2)->Hauteur(), 15);
    EXPECT_EQ(f->GetItem(1)->Haut(), 0);
    EXPECT_EQ(ErreurMiseEnPage(*f), "");
    // The same when a bracketed numerator loses its fraction inside a fraction.
    PFormule2D g = c.Formule2D("(2(m/m))/k");
    auto F = std::static_pointer_cast<CFormule2D>(g->GetItem(1));
    auto N = std::static_pointer_cast<CFormule2D>(F->GetItem(1));
    ASSERT_EQ(Structure(*N), "2(F{m|m})");
    N->SupprimerItem(3);
    EXPECT_EQ(N->nombreLignes, 1);
    EXPECT_EQ(F->nombreLignes, 3);
    EXPECT_EQ(g->nombreLignes, 3);
    EXPECT_EQ(ErreurMiseEnPage(*g), "");
}

TEST_F(MiseEnPageFormule, BracketsShrinkWhenWhatTheyEncloseLeavesATallerRow) {
    // The row keeps its 7 lines (the bracketed fraction of fractions): a 3-line
    // fraction taken out of its brackets lets them back to one line.
    CCreateurFormule2D c;
    PFormule2D f = c.Formule2D("((a/b)/(c/d))+(x/y)");
    ASSERT_EQ(Structure(*f), "(F{F{a|b}|F{c|d}})+(F{x|y})");
    ASSERT_EQ(f->GetItem(5)->Hauteur(), 45);
    f->SupprimerItem(6);
    EXPECT_EQ(f->nombreLignes, 7);
    EXPECT_EQ(f->GetItem(5)->Hauteur(), 15);
    EXPECT_EQ(f->GetItem(6)->Hauteur(), 15);
    EXPECT_EQ(f->GetItem(6)->Haut(), 45);
    EXPECT_EQ(ErreurMiseEnPage(*f), "");
}
