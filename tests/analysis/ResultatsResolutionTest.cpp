// The results record: its heading, state text and formula count, read through the
// base record for both regimes as the solution display reads them.
#include <gtest/gtest.h>

#include <memory>

#include "analysis/CResultatsResolutionAC.h"

namespace {

// Each row needs its own record, since the heading joins two fields. Without a result text the
// error still starts on a new line ("\nE"), and with a solved circuit the error is left out of the
// heading although it stays in the record.
TEST(ResultatsResolution, HeadingTable) {
    struct Cas {
        int resolu;  // -1: never written
        const char* erreur;
        const char* entete;
    };
    const Cas cas[] = {
        {-1, "", ""},
        {-1, "E", "\nE"},
        {1, "E", "Circuit solved"},
        {0, "", "Circuit not solved"},
        {0, "No solution", "Circuit not solved\nNo solution"},
    };
    for (const auto& c : cas) {
        CResultatsResolution r;
        r.erreurResolution = c.erreur;
        // A resolu of -1 skips the setter, so the first two rows read a record whose result was
        // never set.
        if (c.resolu >= 0) r.SetCircuitResolu(c.resolu == 1);
        EXPECT_EQ(r.EnTeteResultats(), c.entete) << c.resolu << c.erreur;
    }
    // The second call replaces both the flag and the text of the first.
    CResultatsResolution r;
    r.SetCircuitResolu(true);
    r.SetCircuitResolu(false);
    EXPECT_EQ(r.resultatResolution, "Circuit not solved");
    EXPECT_FALSE(r.circuitResolu());
}

TEST(ResultatsResolution, StateTextAndCountsThroughTheBase) {
    std::shared_ptr<CResultatsResolution> dc = std::make_shared<CResultatsResolution>();
    dc->SetEtatCircuit("");
    EXPECT_EQ(dc->etatCircuit(), "");
    EXPECT_FALSE(dc->CircuitAPlusieursEtats());
    dc->SetEtatCircuit("D1 on\n");
    EXPECT_EQ(dc->etatCircuit(), "Circuit state\nD1 on\n");
    EXPECT_TRUE(dc->CircuitAPlusieursEtats());
    // The count takes in the "0" formula, hence 3.
    dc->formuleGrandeurMesuree = {"U1 = E", "0", "I1 = E/R"};
    EXPECT_EQ(dc->NombreDeFormules(), 3);

    // Read through the base pointer, the AC record counts its complex formulas, and it reports no
    // multiple states even after a state text was set.
    auto ac = std::make_shared<CResultatsResolutionAC>();
    ac->SetEtatCircuit("D1 on\n");
    ac->formuleGrandeurComplexeMesuree = {"U1 = E", "U2 = 0"};
    std::shared_ptr<CResultatsResolution> base = ac;
    EXPECT_EQ(base->NombreDeFormules(), 2);
    EXPECT_FALSE(base->CircuitAPlusieursEtats());
}

} // namespace
