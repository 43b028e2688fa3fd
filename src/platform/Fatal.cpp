#include "platform/Fatal.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace platform {

namespace {
std::mutex& HandlerMutex() { static std::mutex m; return m; }
FatalHandler& Handler() { static FatalHandler h; return h; }
}

FatalHandler SetFatalHandler(FatalHandler handler) {
    std::lock_guard<std::mutex> lock(HandlerMutex());
    FatalHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}

void Fatal(const std::string& code) {
    FatalHandler h;
    {
        std::lock_guard<std::mutex> lock(HandlerMutex());
        h = Handler();
    }
    if (h) h(code);
    std::fprintf(stderr, "Fatal error: %s\n", code.c_str());
    // Ended at once, from whatever thread: the program's closing steps would wait for
    // its threads, this one among them.
    std::fflush(nullptr);
    std::_Exit(1);
}

} // namespace platform
