#pragma once
// Shared test helpers.
#include <functional>
#include <string>

#include "core/CAssertion.h"

namespace testsupport {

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
