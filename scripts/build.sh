#!/usr/bin/env bash
# Configures and builds the program, the tests and the benchmarks in build/.
# VKT_JOBS caps the parallel jobs (several builds sharing one machine); ninja
# also holds back new jobs while the machine's load is above its core count.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${VKT_BUILD:-$raiz/build}"
# ccache keys on paths relative to the checkout, so a clone in another folder
# (CI, a second worktree) reuses what an earlier build compiled.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$raiz}"
export CCACHE_NOHASHDIR=1
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j "${VKT_JOBS:-$(nproc)}" -- -l "$(( $(nproc) + 2 ))"
