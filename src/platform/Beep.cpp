/*
 * Sounds a beep through a replaceable hook guarded by a mutex; without a hook, Beep does nothing.
 */
#include "platform/Beep.h"

#include <mutex>

namespace platform {

namespace {
std::mutex& BeepMutex() {
    static std::mutex m;
    return m;
}
std::function<void()>& BeepHook() {
    static std::function<void()> h;
    return h;
}
} // namespace

void Beep() {
    // The hook is copied under the lock and called after its release, so it may itself call
    // SetBeepHook without deadlock.
    std::function<void()> h;
    {
        std::lock_guard<std::mutex> lock(BeepMutex());
        h = BeepHook();
    }
    if (h) h();
}

std::function<void()> SetBeepHook(std::function<void()> hook) {
    std::lock_guard<std::mutex> lock(BeepMutex());
    std::function<void()> old = std::move(BeepHook());
    BeepHook() = std::move(hook);
    return old;
}

} // namespace platform
