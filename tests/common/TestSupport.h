#pragma once
// Shared test helpers.
#include <string>

#include "core/CAssertion.h"

namespace testsupport {

// Hex text of bytes, "00 0A FF", for byte-exact expectations.
std::string Hex(const std::string& bytes);
// Bytes from a hex text such as "00 0a ff" (blanks ignored).
std::string Bytes(const std::string& hex);

} // namespace testsupport
