#include "platform/Cede.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <atomic>
#include <chrono>
#include <thread>

namespace platform {

namespace {

std::atomic<bool> gExcluded{false};

std::function<void()>& Hook() {
    static std::function<void()> h;
    return h;
}
std::thread::id& HookThread() {
    static std::thread::id id;
    return id;
}

bool OnEventThread() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app) return QThread::currentThread() == app->thread();
    return Hook() && std::this_thread::get_id() == HookThread();
}

thread_local int gSuspensions = 0;

} // namespace

SansCede::SansCede() { ++gSuspensions; }

SansCede::~SansCede() { --gSuspensions; }

bool CedeSuspendu() { return gSuspensions > 0; }

void SetUserInputExcluded(bool excluded) { gExcluded = excluded; }

bool UserInputExcluded() { return gExcluded; }

void SetCedeHook(std::function<void()> hook) {
    Hook() = std::move(hook);
    HookThread() = std::this_thread::get_id();
}

void Cede() {
    if (gSuspensions > 0 || !OnEventThread()) return;
    // Only the event thread gets here, so these need no lock.
    static std::chrono::steady_clock::time_point last{};
    static bool inside = false;
    if (inside) return;
    auto now = std::chrono::steady_clock::now();
    if (now - last < std::chrono::milliseconds(kCedeIntervalMs)) return;
    inside = true;
    struct Leave {
        ~Leave() {
            inside = false;
            last = std::chrono::steady_clock::now();
        }
    } leave;
    if (Hook()) {
        Hook()();
    } else if (QCoreApplication::instance()) {
        QCoreApplication::processEvents(gExcluded ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
    }
}

} // namespace platform
