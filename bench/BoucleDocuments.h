// The loop of a whole-path benchmark: each iteration draws a new document, switches
// it on and checks it; the previous document is freed out of the timed part
// (Liberation.h).
#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include "Liberation.h"
#include "analysis/CSimulateur.h"
#include "circuit/CSchema.h"

namespace bench_liberation {

// A document: its schema and its resolution driver.
struct Document {
    std::shared_ptr<CSchema> schema;
    std::unique_ptr<CSimulateur> simulateur;
};

// `etape` fills a document, switches it on and answers whether it came out right;
// true when every iteration did.
template <typename F>
bool BoucleDocuments(benchmark::State& state, F etape) {
    bool correct = true;
    Document precedent;
    Liberation liberation(state);
    auto liberer = [&precedent] {
        const bool present = precedent.simulateur || precedent.schema;
        precedent.simulateur.reset();
        precedent.schema.reset();
        return present;
    };
    for (auto _ : state) {
        liberation.Liberer(liberer);
        Document d;
        correct = etape(d) && correct;
        precedent = std::move(d);
    }
    liberation.Liberer(liberer, false);
    return correct;
}

} // namespace bench_liberation
