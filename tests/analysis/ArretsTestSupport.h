// The user's stop at every depth of a switch-on, for the tests of long runs.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuit.h"
#include "analysis/CSolution.h"
#include "platform/Thread.h"

namespace arrets_test {

struct Bilan {
    int arrets = 0;          // the runs that were stopped
    int appelsDUnTour = 0;   // the looks at the stop of the run that ended
};

// The user's stop after a growing number of looks (`facteur` times more at each run),
// until a run ends before its stop: each stopped run reads "Solving stopped", leaves
// the engine free and the circuit off, and `rienNeReste` checks that nothing of it
// stays; `verifier` checks the run that ended.
inline Bilan ArretsAChaqueProfondeur(int facteur, const std::function<void()>& allumer,
                                     const std::function<std::shared_ptr<CCircuit>()>& circuit,
                                     const std::function<void()>& rienNeReste, const std::function<void()>& verifier) {
    Bilan bilan;
    for (int arret = 1;; arret *= facteur) {
        SCOPED_TRACE("stop at poll " + std::to_string(arret));
        int appels = 0;
        platform::SetUserCancelledHook([&appels, arret] { return ++appels >= arret; });
        allumer();
        platform::SetUserCancelledHook(nullptr);
        EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
        if (appels < arret) {  // ended before the stop
            bilan.appelsDUnTour = appels;
            verifier();
            return bilan;
        }
        auto c = circuit();
        EXPECT_EQ(c->MessageErreurResolution(), CSolution::kCalculsInterrompus);
        EXPECT_FALSE(c->EstEnFonctionnement());
        rienNeReste();
        ++bilan.arrets;
    }
}

} // namespace arrets_test
