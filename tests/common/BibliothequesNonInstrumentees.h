#pragma once
// Under ThreadSanitizer, the requests that the system libraries that are not built with
// the sanitizer (Qt and its plugins, GLib, fontconfig) make of the tests' own operator
// new and delete (NouveauRefusableOperateurs.h) are made unseen, as the sanitizer makes
// theirs when its own operator new serves them (scripts/tsan.supp, called_from_lib). It
// does not see those libraries' locks, and would take a block that they hand from one
// thread to another (an event posted to the window's thread, a task of Qt's thread
// pool) for a race; every access of the program's own code is still checked.
#include "platform/Sanitizers.h"

#if defined(ZANDRUP_SANITIZER_THREAD)
#include <dlfcn.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();

namespace bibliotheques_non_instrumentees {

inline bool Bibliotheque(const char* chemin) {
    if (chemin == nullptr) return false;
    for (const char* nom : {"libQt6", "/qt6/plugins/", "libglib-2.0", "libfontconfig"})
        if (std::strstr(chemin, nom) != nullptr) return true;
    return false;
}

// Whether the code at `pc` belongs to one of those libraries: asked of the dynamic
// linker once per call site, the answers kept in a table of call sites.
inline bool Appelant(void* pc) {
    struct Case {
        std::atomic<std::uintptr_t> pc{0};
        std::atomic<bool> bibliotheque{false};
    };
    constexpr std::size_t kCases = 8192;
    static Case cases[kCases];
    const auto adresse = reinterpret_cast<std::uintptr_t>(pc);
    Case& c = cases[(adresse >> 2) % kCases];
    if (c.pc.load(std::memory_order_acquire) == adresse) return c.bibliotheque.load(std::memory_order_relaxed);
    Dl_info info{};
    const bool bibliotheque = dladdr(pc, &info) != 0 && Bibliotheque(info.dli_fname);
    c.bibliotheque.store(bibliotheque, std::memory_order_relaxed);
    c.pc.store(adresse, std::memory_order_release);
    return bibliotheque;
}

// While it lives, the calling thread's accesses go unseen when `pc` is such a library's.
class Invisible {
public:
    explicit Invisible(void* pc) : actif_(Appelant(pc)) {
        if (actif_) __tsan_ignore_thread_begin();
    }
    ~Invisible() {
        if (actif_) __tsan_ignore_thread_end();
    }
    Invisible(const Invisible&) = delete;
    Invisible& operator=(const Invisible&) = delete;

private:
    bool actif_;
};

} // namespace bibliotheques_non_instrumentees
#endif
