#pragma once
// Shared test helpers.
#include <functional>
#include <string>

#include "core/CAssertion.h"

class QApplication;

namespace testsupport {

// The application of a test program that runs under the program's own (its event
// dispatch): set before main, by a static initializer of that program. Without it,
// the tests' application, which ends a refused allocation at the dispatch of the event
// it happened in.
extern QApplication* (*fabriqueApplication)(int& argc, char** argv);

// Hex text of bytes, "00 0A FF", for byte-exact expectations.
std::string Hex(const std::string& bytes);
// Bytes from a hex text such as "00 0a ff" (blanks ignored).
std::string Bytes(const std::string& hex);

// The code of a failed internal check of `f`, or "none".
inline std::string CodeEchec(const std::function<void()>& f) {
    try {
        f();
    } catch (const AssertionEchouee& e) {
        return e.Code();
    }
    return "none";
}

} // namespace testsupport
