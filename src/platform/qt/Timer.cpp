// The timer over QTimer: it runs on the event loop of the thread that made it.
#include "platform/Timer.h"

#include <QObject>
#include <QTimer>

namespace platform {

struct Timer::Impl {
    QTimer* timer = nullptr;
    // Set by a firing that is still running its Action: the timer's owner may
    // destroy it from there, and the QTimer is then released by its event loop.
    bool firing = false;
    bool* destroyed = nullptr;
};

Timer::Timer() : impl_(std::make_unique<Impl>()) {
    impl_->timer = new QTimer();
    impl_->timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(impl_->timer, &QTimer::timeout, [this]() { Fire(); });
}

Timer::~Timer() {
    if (impl_->destroyed) *impl_->destroyed = true;
    impl_->timer->stop();
    QObject::disconnect(impl_->timer, nullptr, nullptr, nullptr);
    if (impl_->firing)
        impl_->timer->deleteLater();
    else
        delete impl_->timer;
}

void Timer::SetMode(int mode) {
    mode_ = (mode == ModeSingle || mode == ModeMultiple) ? mode : ModeOff;
    Restart();
}

void Timer::SetPeriod(int milliseconds) {
    period_ = milliseconds < 0 ? 0 : milliseconds;
    if (mode_ != ModeOff) Restart();
}

void Timer::Reset() { Restart(); }

void Timer::Restart() {
    impl_->timer->stop();
    if (mode_ == ModeOff) return;
    impl_->timer->setSingleShot(mode_ == ModeSingle);
    impl_->timer->start(period_);
}

void Timer::Fire() {
    if (mode_ == ModeSingle) mode_ = ModeOff;  // a single shot is over before its action runs
    if (!Action) return;
    bool destroyed = false;
    // The firing's marks are put back however the action ends, an exception included
    // (a refused allocation leaves it for the dispatch of the event), unless the action
    // destroyed the timer.
    struct Marques {
        Impl* impl;
        const bool& destroyed;
        bool wasFiring;
        bool* outer;
        ~Marques() {
            if (destroyed) {
                if (outer) *outer = true;
                return;
            }
            impl->firing = wasFiring;
            impl->destroyed = outer;
        }
    } marques{impl_.get(), destroyed, impl_->firing, impl_->destroyed};
    impl_->firing = true;
    impl_->destroyed = &destroyed;
    std::function<void()> action = Action;  // the action may replace itself
    action();
}

} // namespace platform
