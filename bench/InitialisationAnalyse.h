#pragma once
// Once per benchmark program: the circuit's and the analyser's classes registered,
// then what the program adds (fonts, formula alphabet, panels).
#include <functional>

#include "analysis/ModuleAnalyse.h"
#include "circuit/CircuitTestSupport.h"

inline void InitialisationAnalyse(const std::function<void()>& suite = {}) {
    static bool fait = false;
    if (fait) return;
    fait = true;
    circuit_test::Initialiser();
    ModuleAnalyse::EnregistrerClasses();
    if (suite) suite();
}
