#pragma once
// The waiting window of a switch-on that runs on the resolution thread, as the
// program shows it: its Stop pressed at a given moment (on the thread that waits, as
// the window's button would), then the wait goes on to the end.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "analysis/ModuleCalculSimulateur.h"

namespace bench_attente {

class FenetreAttente : public ModuleCalculSimulateur::IFenetreAttente {
public:
    using Horloge = std::chrono::steady_clock;
    explicit FenetreAttente(Horloge::time_point arret) : arret_(arret) {}
    void Preparer(std::function<void()> arret) override { stop_ = std::move(arret); }
    void SignalerFin() override {
        std::lock_guard<std::mutex> verrou(m_);
        fin_ = true;
        cv_.notify_all();
    }
    void Attendre() override {
        std::unique_lock<std::mutex> verrou(m_);
        if (!cv_.wait_until(verrou, arret_, [this] { return fin_; })) {
            verrou.unlock();
            if (stop_) stop_();
            verrou.lock();
            cv_.wait(verrou, [this] { return fin_; });
        }
    }

private:
    Horloge::time_point arret_;
    std::function<void()> stop_;
    std::mutex m_;
    std::condition_variable cv_;
    bool fin_ = false;
};

} // namespace bench_attente
