// The main of the benchmarks that make widgets: the program's heap policy and a
// QApplication on the offscreen platform unless the caller chose one.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>

#include "platform/Tas.h"

int main(int argc, char** argv) {
    platform::ReglerTas();
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
