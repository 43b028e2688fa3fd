/*
 * Runs the installed hook when called on the thread that last called SetCedeHook; elsewhere, or
 * with an empty hook, does nothing.
 */
#include "platform/Cede.h"

#include <thread>

namespace platform {

namespace {
std::function<void()>& Hook() { static std::function<void()> h; return h; }
std::thread::id& HookThread() { static std::thread::id id; return id; }
}

void SetCedeHook(std::function<void()> hook) {
    Hook() = std::move(hook);
    HookThread() = std::this_thread::get_id();
}

void Cede() {
    if (Hook() && std::this_thread::get_id() == HookThread()) Hook()();
}

} // namespace platform
