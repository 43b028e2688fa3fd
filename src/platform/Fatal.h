#pragma once
// The one reaction to a failed internal check. The application plugs in a handler
// that shows the fatal-error dialog and quits; tests plug in one that throws.
#include <functional>
#include <string>

namespace platform {

using FatalHandler = std::function<void(const std::string& code)>;

// Installs the handler; returns the previous one.
FatalHandler SetFatalHandler(FatalHandler handler);

// Calls the handler with the code. When the handler returns (or none is set), the
// process ends: a failed check never continues.
[[noreturn]] void Fatal(const std::string& code);

} // namespace platform
