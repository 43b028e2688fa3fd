/*
 * Checks the version object for its texts, its stage rules and its comparison with a version given
 * as text. Some tests take the running version from App; the others build a CVersionApplication by
 * hand to reach stages and numbers the running one does not have.
 */
#include <gtest/gtest.h>

#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CVersionApplication.h"

TEST(CVersionApplication, RunningVersionTexts) {
    auto v = App::NouvelleVersionZandrup();
    EXPECT_EQ(v->NomApplication(), "Zandrup");
    EXPECT_EQ(v->VersionApplication(), "2.5");
    EXPECT_EQ(v->NomEtVersionApplication(), "Zandrup 2.5");
    EXPECT_TRUE(v->FinalRelease());
    EXPECT_EQ(App::GetNomEtVersionApplication(), "Zandrup 2.5");
}

TEST(CVersionApplication, StageTextsShownOnlyBeforeTheFinalCandidate) {
    struct Cas { int stage, sub; const char* texte; bool finale; };
    for (const Cas& c : {Cas{0, 1, "2.5.dev1", false}, Cas{1, 4, "2.5.a4", false}, Cas{2, 3, "2.5.b3", false},
                         Cas{3, 7, "2.5", false}, Cas{4, 1, "2.5", true}}) {
        // Stage 3 already drops the suffix but is not final yet; only stage 4 gives both "2.5" and
        // true.
        CVersionApplication v("Zandrup", 2, 5, c.stage, c.sub);
        EXPECT_EQ(v.VersionApplication(), c.texte) << c.stage;
        EXPECT_EQ(v.FinalRelease(), c.finale) << c.stage;
    }
    // A negative major and a two-digit sub-stage are accepted and printed as they are.
    EXPECT_EQ(CVersionApplication("X", -1, 0, 2, 10).NomEtVersionApplication(), "X -1.0.b10");
}

TEST(CVersionApplication, StageOutsideItsRangeFailsTheCheck) {
    EXPECT_THROW(CVersionApplication("Zandrup", 2, 5, 5, 1), AssertionEchouee);
    EXPECT_THROW(CVersionApplication("Zandrup", 2, 5, -1, 1), AssertionEchouee);
}

TEST(CVersionApplication, EarlierThanComparesMajorAndMinorAsNumbers) {
    auto v = App::NouvelleVersionZandrup();
    struct Cas { const char* version; bool anterieure; };
    // "2.10" is the case a text comparison would get wrong: 10 is above 5, though "2.10" sorts
    // before "2.5". The stage suffix of "2.5.b3" does not make it differ from 2.5.
    for (const Cas& c : {Cas{"2.5", false}, Cas{"2.6", true}, Cas{"3.0", true}, Cas{"1.9", false},
                         Cas{"2.4", false}, Cas{"2.10", true}, Cas{"2", true}, Cas{"", true}, Cas{"2.5.b3", false},
                         Cas{"x.y", false}, Cas{"2.5x", false}, Cas{"10.0", true}, Cas{"2.6.dev1", true}}) {
        EXPECT_EQ(v->EstAnterieureA(c.version), c.anterieure) << c.version;
    }
}
