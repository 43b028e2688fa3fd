// Freeing out of the timed part. Whoever drops a solved circuit or a solution pays
// for freeing it (the next switch-on, closing the document), not the next solve; a
// benchmark frees the previous iteration's results first in each iteration, timing
// paused, and reports that time apart ("liberation_ms", per freeing, wall time on the
// benchmark's thread).
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace bench_liberation {

class Liberation {
public:
    explicit Liberation(benchmark::State& state) : state_(state) {}
    Liberation(const Liberation&) = delete;
    Liberation& operator=(const Liberation&) = delete;
    ~Liberation() {
        if (nombre_ > 0) state_.counters["liberation_ms"] = total_ / nombre_;
    }

    // Runs `liberer` (true when it freed something), timed apart; `dansLaBoucle`
    // pauses the benchmark's timing around it (false after the loop, which times
    // nothing any more).
    template <typename F>
    void Liberer(F liberer, bool dansLaBoucle = true) {
        if (dansLaBoucle) state_.PauseTiming();
        const auto debut = std::chrono::steady_clock::now();
        if (liberer()) {
            total_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
            ++nombre_;
        }
        if (dansLaBoucle) state_.ResumeTiming();
    }

private:
    benchmark::State& state_;
    double total_ = 0.0;
    int nombre_ = 0;
};

} // namespace bench_liberation
