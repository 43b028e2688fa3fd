#pragma once
// A timer on the GUI thread's event loop. Mode 0 is off, 1 fires once (and then
// turns itself off), 2 fires every Period milliseconds. Action runs on the thread
// that made the timer (the GUI thread), from its event loop, never inside a call
// of this class. A timer must be made, used and destroyed on that thread.
#include <functional>
#include <memory>

namespace platform {

class Timer {
public:
    enum { ModeOff = 0, ModeSingle = 1, ModeMultiple = 2 };

    Timer();
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // What the timer does when it fires. It may change or destroy the timer.
    std::function<void()> Action;

    int Mode() const { return mode_; }
    // Setting 1 or 2 starts counting a period from now; 0 stops the timer.
    void SetMode(int mode);
    int Period() const { return period_; }
    // A new period takes effect at once for a running timer (counted from now).
    void SetPeriod(int milliseconds);
    // Starts counting the period again from now, when the timer is on.
    void Reset();

private:
    struct Impl;
    void Fire();
    void Restart();

    int mode_ = ModeOff;
    int period_ = 1000;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
