// The row formats of the component list: one per class of the DC and AC class orders,
// found whatever the letter case, with each cell's type, menu, notation flag and tag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CAssertion.h"
#include "editor/CFormatsRangeesListBox.h"

namespace {

// Gives a braced list the exact vector type of the expected cells, so it compares directly with a
// format's own vectors.
std::vector<int32_t> Entiers(std::initializer_list<int32_t> l) { return l; }

} // namespace

TEST(CFormatsRangeesListBox, HoldsOneFormatPerClassFoundWhateverTheCase) {
    CFormatsRangeesListBox formats;
    // A class shared by the DC and AC orders counts once in this total, so adding a class or
    // storing a shared one twice changes it.
    EXPECT_EQ(formats.Count(), 25);
    // The capacitor is stored under the AC order's spelling and found by its class name.
    const CFormatRangeeListBox* c = formats.FormatClassID("CCondensateur");
    // Stops the test here on a failed lookup, since the lines below dereference the pointer.
    ASSERT_NE(c, nullptr);
    // Compares addresses: each spelling must lead to the same stored format, not to an equal copy.
    EXPECT_EQ(c, formats.FormatClassID("Ccondensateur"));
    EXPECT_EQ(c, formats.FormatClassID("cCONDENSATEUR"));
    EXPECT_EQ(c->tagCellule[3], "Capacitor : value");
    EXPECT_EQ(c->grandeurMenuUnite[4], 26);
    // Classes common to both orders have one format each.
    for (const char* commune : {"CResistance", "CPotentiometre", "CInterrupteur", "CEtiquettePoint"}) {
        int n = 0;
        // Walks the keys by index because a lookup returns a single format and could not reveal a
        // duplicate.
        for (int k = 0; k < formats.Count(); ++k) n += platform::TexteEgal(formats.Key(k), commune) ? 1 : 0;
        EXPECT_EQ(n, 1) << commune;
    }
    // The ground and an empty name have none.
    EXPECT_EQ(formats.FormatClassID("CMasse"), nullptr);
    EXPECT_EQ(formats.FormatClassID(""), nullptr);
    // A lookup reports an unknown class with a null pointer, whereas building its format directly
    // throws.
    EXPECT_THROW(CFormatRangeeListBox("CMasse"), AssertionEchouee);
}

TEST(CFormatRangeeListBox, CellsOfTheRowFormats) {
    CFormatsRangeesListBox formats;
    struct Cas {
        const char* classe;
        // Index of the last cell, not a count: 4 means five cells, 0 to 4.
        int32_t derniere;
        // Both run parallel to the cells. In this table a menu entry differs from -1 exactly where
        // the type is 1: CResistance has type 1 and menu 10 in cell 4.
        std::vector<int32_t> types, menus;
        std::vector<bool> notations;
        // Cannot be deduced from a Sinus suffix: CSourceTensionSinus expects true,
        // CSourceTensionCommandeeSinus false.
        bool complexe;
    };
    const std::vector<Cas> cas = {
        {"CInterrupteur", 2, Entiers({0, 0, 3}), Entiers({-1, -1, -1}), {false, false, true}, false},
        {"CResistance", 4, Entiers({0, 0, 3, 3, 1}), Entiers({-1, -1, -1, -1, 10}), {false, false, true, false, false},
         false},
        {"CTransistor", 8, Entiers({0, 0, 3, 1, 3, 3, 3, 3, 1}), Entiers({-1, -1, -1, -2, -1, -1, -1, -1, 7}),
         {false, false, true, false, true, false, true, false, false}, false},
        {"CSourceTensionCommandeeSinus", 4, Entiers({0, 0, 3, 3, 3}), Entiers({-1, -1, -1, -1, -1}),
         {false, false, true, false, false}, false},
        {"CSourceCourantCommandee", 4, Entiers({0, 0, 3, 3, 3}), Entiers({-1, -1, -1, -1, -1}),
         {false, false, true, false, false}, false},
        {"CSourceTensionSinus", 8, Entiers({0, 0, 3, 0, 3, 1, 0, 0, 0}), Entiers({-1, -1, -1, -1, -1, 33, -1, -1, -1}),
         {false, false, true, true, false, false, true, false, false}, true},
        {"CAmperemetreSinus", 4, Entiers({0, 0, 3, 0, 0}), Entiers({-1, -1, -1, -1, -1}),
         {false, false, true, true, true}, true},
        {"CAmpliLineaire", 8, Entiers({0, 0, 3, 3, 3, 1, 3, 3, 1}), Entiers({-1, -1, -1, -1, -1, 8, -1, -1, 9}),
         {false, false, true, true, false, false, true, false, false}, false},
    };
    for (const Cas& c : cas) {
        const CFormatRangeeListBox* f = formats.FormatClassID(c.classe);
        // A missing format ends the whole test, leaving later rows unchecked; the mismatches below
        // are reported with the class name and the loop goes on.
        ASSERT_NE(f, nullptr) << c.classe;
        EXPECT_EQ(f->indexDerniereCellule, c.derniere) << c.classe;
        EXPECT_EQ(f->typeCellule, c.types) << c.classe;
        EXPECT_EQ(f->grandeurMenuUnite, c.menus) << c.classe;
        EXPECT_EQ(f->celluleContenantUneNotation, c.notations) << c.classe;
        EXPECT_EQ(f->grandeur1Complexe, c.complexe) << c.classe;
        // Cells without a meaning still need a tag, so the size is the last index plus one.
        EXPECT_EQ(f->tagCellule.size(), static_cast<size_t>(c.derniere + 1)) << c.classe;
    }
    // Tags: the caption, " : " and the cell's meaning, blanks kept.
    const CFormatRangeeListBox* k = formats.FormatClassID("CInterrupteur");
    EXPECT_EQ(k->tagCellule[0], "Switch : ");
    EXPECT_EQ(k->tagCellule[1], "Switch : ");
    EXPECT_EQ(k->tagCellule[2], "Switch : name");
    // The two blanks are expected: one ends the separator, the other begins the meaning.
    EXPECT_EQ(formats.FormatClassID("CSourceTensionSinus")->tagCellule[4], "AC voltage source :  rms emf value");
    EXPECT_EQ(formats.FormatClassID("CSourceCourantCommandeeSinus")->tagCellule[0], "Controlled AC current source : ");
    EXPECT_EQ(formats.FormatClassID("CLED")->tagCellule[5], "LED : threshold voltage unit");
}
