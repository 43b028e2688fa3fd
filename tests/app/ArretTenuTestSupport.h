// A Stop that a test clicks on the waiting window, served before the run it aims at can
// end. While armed, a run on another thread than the window's waits at its first look
// at the user's stop (one that the condition accepts, when one is given) until the
// click has reached it, its own stop flag set; that look then answers the stop. A click
// served before that look is seen there without a wait. However loaded the machine,
// the run cannot end before the click. A test that sends something else than a click
// lets the run go on with `Liberer` once it has been served.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "platform/Thread.h"

namespace fenetre_test {

class ArretTenu {
public:
    explicit ArretTenu(std::function<bool()> condition = {})
        : condition_(std::move(condition)), filFenetre_(std::this_thread::get_id()) {
        platform::SetUserCancelledHook([this] { return Regard(); });
    }
    ~ArretTenu() { platform::SetUserCancelledHook(nullptr); }
    ArretTenu(const ArretTenu&) = delete;
    ArretTenu& operator=(const ArretTenu&) = delete;

    // Armed, the next runs are held.
    void Armer(bool arme) {
        libere_ = false;
        arme_ = arme;
    }
    // The runs held go on without a click, and the next ones are no longer held.
    void Liberer() { libere_ = true; }

private:
    bool Regard() {
        if (!arme_ || libere_ || std::this_thread::get_id() == filFenetre_) return false;
        if (condition_ && !condition_()) return false;
        // A click that never comes (a broken test) fails the test after a long while
        // rather than hanging it.
        const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (!platform::StopRequested() && !libere_ && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return platform::StopRequested();
    }

    std::function<bool()> condition_;
    std::thread::id filFenetre_;
    std::atomic<bool> arme_{false};
    std::atomic<bool> libere_{false};
};

} // namespace fenetre_test
