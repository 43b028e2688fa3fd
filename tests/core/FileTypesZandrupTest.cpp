/*
 * Checks the table of document types and the functions that go from a path to a type and back to a
 * file name or dialog filter. Types are compared by address, so the table, the accessors and
 * TypeDuFichier must all hand out the same objects.
 */
#include <gtest/gtest.h>

#include "core/FileTypesZandrup.h"

using namespace FileTypesZandrup;

TEST(FileTypesZandrup, FourDeclaredTypesInOrder) {
    const auto& t = TypesDeclares();
    // ASSERT, because the loop below indexes four entries and must not run on a shorter table.
    ASSERT_EQ(t.size(), 4u);
    struct Attendu { const char* nom; const char* ext; const char* type; };
    const Attendu attendus[] = {{"Circuit Zandrup", "zqn", "zqnM"},
                                {"Exercice Zandrup", "zqv", "zqvM"},
                                {"Document Prof Zandrup", "zqr", "zqrP"},
                                {"Rapport Zandrup", "zqk", "zqkM"}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(t[i]->Name, attendus[i].nom);
        EXPECT_EQ(t[i]->Extensions, attendus[i].ext);
        EXPECT_EQ(t[i]->MacType, attendus[i].type);
        EXPECT_EQ(t[i]->MacCreator, "Zqpw");
    }
    EXPECT_EQ(&CircuitZandrup(), t[0]);
    EXPECT_EQ(&RapportZandrup(), t[3]);
    EXPECT_EQ(&CircuitZandrup(), &CircuitZandrup());
}

TEST(FileTypesZandrup, KindOfAFileByItsExtension) {
    EXPECT_EQ(TypeDuFichier("/home/u/a circuit.zqn"), &CircuitZandrup());
    EXPECT_EQ(TypeDuFichier("/home/u/REPORT.ZQK"), &RapportZandrup());
    // Exercises and teacher documents are neither circuits nor reports.
    for (const char* chemin : {"/x/ex.zqv", "/x/prof.zqr"}) {
        const platform::FileType* t = TypeDuFichier(chemin);
        // A null pointer would pass both EXPECT_NE below, so it is ruled out first.
        ASSERT_NE(t, nullptr);
        EXPECT_NE(t, &CircuitZandrup());
        EXPECT_NE(t, &RapportZandrup());
    }
    EXPECT_EQ(TypeDuFichier("/x/notes.txt"), nullptr);
    EXPECT_EQ(TypeDuFichier("/x/zqn"), nullptr);
    // Only the last component of the path counts: the dot here belongs to the directory.
    EXPECT_EQ(TypeDuFichier("/dir.zqn/file"), nullptr);
    EXPECT_EQ(TypeDuFichier(""), nullptr);
}

TEST(FileTypesZandrup, DialogFilterAndExtension) {
    EXPECT_EQ(FiltreDialogue(CircuitZandrup()), "Circuit Zandrup (*.zqn)");
    EXPECT_EQ(AvecExtension("/x/a", CircuitZandrup()), "/x/a.zqn");
    EXPECT_EQ(AvecExtension("/x/a.ZQN", CircuitZandrup()), "/x/a.ZQN");
    // The extension of another type is not replaced: the new one is added after it. Only the
    // type's own extension, in either case, leaves the path as it was.
    EXPECT_EQ(AvecExtension("/x/a.zqn", RapportZandrup()), "/x/a.zqn.zqk");
}
