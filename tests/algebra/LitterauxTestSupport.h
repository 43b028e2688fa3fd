#pragma once
// What the tests of literals and literal tables share: the special characters, the
// algebra tables and default preferences, set up once per test program.
#include <memory>
#include <string>
#include <vector>

#include "algebra/ModuleExpAlg.h"
#include "core/App.h"
#include "common/PiloteEspion.h"
#include "core/CPilote.h"
#include "core/CPreferencesZandrup.h"
#include "core/ConstantesApp.h"

namespace litteraux_test {

inline void InitialiserAlgebre() {
    ConstantesApp::InitialisationCaracteresSpeciaux(true);
    ModuleExpAlg::InitialisationModuleExpAlg();
    App::preferences = std::make_shared<CPreferencesZandrup>();
}

using testsupport::PiloteEspion;
using testsupport::PiloteInstalle;

} // namespace litteraux_test
