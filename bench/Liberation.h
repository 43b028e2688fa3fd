// The documents of a whole-path benchmark are freed out of the timed part: freeing a
// solved circuit's formulas belongs to the next switch-on or to closing the document,
// not to this one. The time it takes is reported apart ("liberation_ms", per
// document, wall time on the benchmark's thread).
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <utility>

#include "analysis/CSimulateur.h"
#include "circuit/CSchema.h"

namespace bench_liberation {

class Documents {
public:
    explicit Documents(benchmark::State& state) : state_(state) {}
    Documents(const Documents&) = delete;
    Documents& operator=(const Documents&) = delete;
    // After the benchmark's loop, which times nothing any more.
    ~Documents() {
        Liberer();
        if (nombre_ > 0) state_.counters["liberation_ms"] = total_ / nombre_;
    }

    // Frees the previous document, timing paused; call first in the iteration.
    void Suivant() {
        state_.PauseTiming();
        Liberer();
        state_.ResumeTiming();
    }
    // Keeps the iteration's document until the next one.
    void Garder(std::shared_ptr<CSchema> schema, std::unique_ptr<CSimulateur> simulateur) {
        schema_ = std::move(schema);
        simulateur_ = std::move(simulateur);
    }

private:
    void Liberer() {
        if (!simulateur_ && !schema_) return;
        const auto debut = std::chrono::steady_clock::now();
        simulateur_.reset();
        schema_.reset();
        total_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
        ++nombre_;
    }

    benchmark::State& state_;
    std::shared_ptr<CSchema> schema_;
    std::unique_ptr<CSimulateur> simulateur_;
    double total_ = 0.0;
    int nombre_ = 0;
};

} // namespace bench_liberation
