#include "platform/Fatal.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace platform {

namespace {
std::mutex& HandlerMutex() { static std::mutex m; return m; }
FatalHandler& Handler() { static FatalHandler h; return h; }

FatalHandler CurrentHandler() {
    std::lock_guard<std::mutex> lock(HandlerMutex());
    return Handler();
}

// The FatalThrown alive on this thread.
thread_local int tThrown = 0;

// The code of an exception that nothing caught, and the terminate under way on this
// thread.
std::atomic<const char*> gTerminateCode{nullptr};
thread_local bool tInTerminate = false;

[[noreturn]] void End(const std::string& code) {
    std::fprintf(stderr, "Fatal error: %s\n", code.c_str());
    // Ended at once, from whatever thread: the program's closing steps would wait for
    // its threads, this one among them.
    std::fflush(nullptr);
    std::_Exit(1);
}

[[noreturn]] void OnTerminate() {
    const char* code = gTerminateCode.load();
    if (tInTerminate || code == nullptr) std::abort();
    tInTerminate = true;
    FatalHandler h;
    try {
        h = CurrentHandler();
    } catch (...) {
    }
    // A handler that throws (the tests') leaves the terminate, which aborts.
    if (!h) std::abort();
    h(code);
    End(code);
}
} // namespace

FatalHandler SetFatalHandler(FatalHandler handler) {
    std::lock_guard<std::mutex> lock(HandlerMutex());
    FatalHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}

void Fatal(const std::string& code) {
    if (tThrown > 0) throw CheckThrown();
    FatalHandler h = CurrentHandler();
    if (h) h(code);
    End(code);
}

const char* CheckThrown::what() const noexcept { return "failed check"; }

FatalThrown::FatalThrown() { ++tThrown; }

FatalThrown::~FatalThrown() { --tThrown; }

void FatalOnTerminate(const char* code) {
    gTerminateCode = code;
    std::set_terminate(&OnTerminate);
}

} // namespace platform
