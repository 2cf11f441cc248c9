#!/usr/bin/env bash
# Installs what building and running need, builds the program (only what changed) and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" run
# The tests and benchmarks need packages that only scripts/test.sh installs: a build folder
# made here builds the program alone; one that scripts/test.sh made keeps its tests.
options=()
if [ ! -f "$root/build/CMakeCache.txt" ]; then
  options=(-DORVIMO_TESTS=OFF -DORVIMO_BENCH=OFF)
fi
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" \
  >/dev/null
cmake --build "$root/build" --target Orvimo2
exec "$root/build/app/Orvimo2" "$@"
