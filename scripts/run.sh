#!/usr/bin/env bash
# Installs what is missing, builds the program (only what changed) and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target Orvimo2
exec "$root/build/app/Orvimo2" "$@"
