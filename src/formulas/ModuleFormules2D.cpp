#include "formulas/ModuleFormules2D.h"

#include "core/ConstantesApp.h"

namespace ModuleFormules2D {

std::string gAlphabet2DStandard() {
    return std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz\u00DF\u00B5\u03A9"
                       "0123456789+-*/^=<>() .,\"") +
           ConstantesApp::gOmega + ConstantesApp::gPhi + "\u00B0[]" + ConstantesApp::gCaracterePi +
           ConstantesApp::gCaractereFlecheDroite + "\u221E";
}

} // namespace ModuleFormules2D
