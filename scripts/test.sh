#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test three ways: a normal build, a
# build with AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz targets (clang,
# libFuzzer, the same sanitizers) for a bounded time each. Only what changed is rebuilt.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" test

jobs=$(nproc)
fuzz_seconds=${ORVIMO_FUZZ_SECONDS:-60}
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}

step() { printf '\n==== %s ====\n' "$*"; }

step "normal build"
# The folder may have been made by scripts/run.sh, which builds the program alone.
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORVIMO_TESTS=ON -DORVIMO_BENCH=ON >/dev/null
cmake --build "$root/build" -j "$jobs"
(cd "$root/build" && ctest --output-on-failure -j "$jobs")

step "sanitizer build (address, undefined)"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DORVIMO_SANITIZE=ON -DORVIMO_BENCH=OFF >/dev/null
cmake --build "$root/build-asan" -j "$jobs"
(cd "$root/build-asan" && ctest --output-on-failure -j "$jobs")

step "fuzzing, ${fuzz_seconds} s per target"
cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DORVIMO_FUZZ=ON -DORVIMO_SANITIZE=ON \
  -DORVIMO_GUI=OFF -DORVIMO_TESTS=OFF -DORVIMO_BENCH=OFF \
  -DORVIMO_FUZZ_SECONDS="$fuzz_seconds" >/dev/null
cmake --build "$root/build-fuzz" -j "$jobs"
(cd "$root/build-fuzz" && ctest --output-on-failure -j "$jobs")
