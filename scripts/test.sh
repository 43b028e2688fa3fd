#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   scripts/test.sh                    the plain build in build/ (what CI runs)
#   scripts/test.sh --sanitize         the same tests built with AddressSanitizer and
#                                      UndefinedBehaviorSanitizer in build-sanitize/; any
#                                      report fails the test that triggered it
#                                      (--sanitize=address is the same)
#   scripts/test.sh --sanitize=thread  the test programs that run threads (the resolution
#                                      thread, the heap's release in the background, the
#                                      tests' own) built with ThreadSanitizer in build-tsan/;
#                                      a data race or any other report fails the program
#                                      that made it
# ZANDRUP_JOBS, when set, caps the compile jobs and the tests run at once (default: the
# number of processors), for a machine that other work shares.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
sanitize=none
for arg in "$@"; do
  case "$arg" in
    --sanitize | --sanitize=address) sanitize=address ;;
    --sanitize=thread) sanitize=thread ;;
    *) echo "usage: $0 [--sanitize | --sanitize=address | --sanitize=thread]" >&2; exit 2 ;;
  esac
done
bash scripts/deps.sh
if [ "$sanitize" = none ]; then
  bash scripts/build.sh
  cd build
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs"
  exit 0
fi
if [ "$sanitize" = thread ]; then
  programs=(test_platform test_algebra test_analysis test_formulas test_graphs test_instruments test_app
            test_app_programme)
  flags="-fsanitize=thread -fno-omit-frame-pointer"
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZANDRUP_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
  cmake --build build-tsan -j "$jobs" --target "${programs[@]}"
  cd build-tsan
  # The suppressions name only the system libraries that are not built with the
  # sanitizer (Qt, GLib, fontconfig): the sanitizer does not see their
  # own synchronisation, and would take the memory they hand between threads for races.
  export TSAN_OPTIONS="suppressions=$PWD/../scripts/tsan.supp:second_deadlock_stack=1"
  pattern="^($(IFS='|'; echo "${programs[*]}"))\$"
  # A program under the sanitizer holds up to about 4 GiB: as many at once as the memory
  # available holds.
  available_kib=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo)
  tests_at_once=$(( available_kib / (4 * 1024 * 1024) ))
  [ "$tests_at_once" -lt 1 ] && tests_at_once=1
  [ "$tests_at_once" -gt "$jobs" ] && tests_at_once=$jobs
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$tests_at_once" -R "$pattern"
  exit 0
fi
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZANDRUP_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build build-sanitize -j "$jobs"
cd build-sanitize
# Leaks are reported too; the suppressions name only the system libraries' own
# allocations that live until exit.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$PWD/../scripts/sanitize.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs"
