#!/usr/bin/env bash
# Installs what is missing, builds the application alone (the tests and benchmarks
# are built by scripts/test.sh), and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target zandrup
exec ./build/src/main/zandrup "$@"
