#pragma once
// The settings of the readings' workers while it lives (the workers at most, the least
// size of the work given to them), given back after, the tests' hook before a task
// cleared.
#include <cstdint>

#include "analysis/CLecturesParalleles.h"

struct ReglageLecturesParalleles {
    ReglageLecturesParalleles(int fils, int64_t termes) {
        CLecturesParalleles::filsAuPlus = fils;
        CLecturesParalleles::termesMinimum = termes;
    }
    ~ReglageLecturesParalleles() {
        CLecturesParalleles::filsAuPlus = filsAvant;
        CLecturesParalleles::termesMinimum = termesAvant;
        CLecturesParalleles::avantUneTache = nullptr;
    }
    ReglageLecturesParalleles(const ReglageLecturesParalleles&) = delete;
    ReglageLecturesParalleles& operator=(const ReglageLecturesParalleles&) = delete;
    int filsAvant = CLecturesParalleles::filsAuPlus;
    int64_t termesAvant = CLecturesParalleles::termesMinimum;
};
