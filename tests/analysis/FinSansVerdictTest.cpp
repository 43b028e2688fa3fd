// A switch-on whose run could not record its own end (the memory it lacked was also
// what the record needed): the driver ends it as one the memory cannot hold, its data
// cleared, on the resolution thread's path and on the caller's, so that the next
// switch-on solves instead of finding the data of a run that never ended.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RechercheEtatsTestSupport.h"
#include "analysis/CSolveur.h"

using namespace recherche_etats_test;

namespace {

// A run that begins (its data no longer clear) and records nothing more, or records a
// failure without its message.
struct SolveurSansFin : CSolveur {
    bool echecSansMessage = false;
    void Resolution(const std::shared_ptr<CStructure>&, const std::shared_ptr<CSolution>& s, CCircuit*) override {
        s->resetDonneesEffectue = false;
        if (!echecSansMessage) return;
        s->calculee = true;
        s->correcte = false;
    }
};

class FinSansVerdict : public RechercheEtats {};

} // namespace

TEST_F(FinSansVerdict, TheDriverEndsARunWithoutItsVerdictAsTooLargeAndTheNextSwitchOnSolves) {
    // Three stages take the resolution thread, one stage the caller's.
    for (int etages : {3, 1}) {
        for (bool sansMessage : {false, true}) {
            SCOPED_TRACE(std::to_string(etages) + " stages" + (sansMessage ? ", a failure without its message" : ""));
            Cascade c;
            c.rin.assign(static_cast<size_t>(etages), 1000);
            c.rf.assign(static_cast<size_t>(etages), 2000);
            c.e8 = 4;
            Dessiner(c);
            const auto solveur = simulateur->solveur;
            auto sansFin = std::make_shared<SolveurSansFin>();
            sansFin->echecSansMessage = sansMessage;
            simulateur->solveur = sansFin;
            simulateur->ResolutionCircuit();
            const auto& s = *simulateur->solution;
            EXPECT_TRUE(s.calculee);
            EXPECT_FALSE(s.correcte);
            EXPECT_TRUE(s.resetDonneesEffectue);
            EXPECT_EQ(s.erreurResolution, CSolveur::kMemoireInsuffisante);
            // The driver's next switch-on, as the window makes it: the failed solution
            // reset, then solved.
            simulateur->solveur = solveur;
            simulateur->solution->Reset();
            simulateur->ResolutionCircuit();
            Comparer(c.Oracle());
        }
    }
}
