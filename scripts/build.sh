#!/usr/bin/env bash
# Configures and builds everything (application, tests, benchmarks) in build/.
# ZANDRUP_JOBS, when set, caps the compile jobs (default: the number of processors).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
