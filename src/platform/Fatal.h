#pragma once
// The one reaction to a failed internal check. The application plugs in a handler
// that shows the fatal-error dialog and quits; tests plug in one that throws.
#include <exception>
#include <functional>
#include <string>

namespace platform {

using FatalHandler = std::function<void(const std::string& code)>;

// Installs the handler; returns the previous one.
FatalHandler SetFatalHandler(FatalHandler handler);

// Calls the handler with the code. When the handler returns (or none is set), the
// process ends: a failed check never continues.
[[noreturn]] void Fatal(const std::string& code);

// What Fatal throws on a thread where a FatalThrown lives.
class CheckThrown : public std::exception {
public:
    const char* what() const noexcept override;
};

// While one lives on the calling thread, a failed check there is thrown to that
// thread's own code (CheckThrown), and the handler is not called: the writing of the
// recovery copies at the process's end gives up the document whose writing failed and
// goes on with the others, instead of failing a second time.
class FatalThrown {
public:
    FatalThrown();
    ~FatalThrown();
    FatalThrown(const FatalThrown&) = delete;
    FatalThrown& operator=(const FatalThrown&) = delete;
};

// From now on an exception that nothing caught (std::terminate, on any thread) is a
// failed check with this code (a text that lives as long as the process): the handler
// is called with it, as Fatal calls it (a FatalThrown of that thread notwithstanding:
// a terminate cannot be thrown out of), then the process ends. One that comes while
// the thread handles another, or without a handler, aborts.
void FatalOnTerminate(const char* code);

} // namespace platform
