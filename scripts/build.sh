#!/usr/bin/env bash
# Configures and builds the program, the tests and the benchmarks in build/.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${VKT_BUILD:-$raiz/build}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j "$(nproc)"
