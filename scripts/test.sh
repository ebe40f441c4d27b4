#!/usr/bin/env bash
# Installs what is missing, builds, starts the local peers the tests need
# (on loopback only), runs every test and stops the peers.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${VKT_BUILD:-$raiz/build}"
bash "$raiz/scripts/deps.sh"
bash "$raiz/scripts/build.sh"

pares="$(mktemp -d /tmp/vkt-pares.XXXXXX)"
export VKT_FB_RAIZ="$pares/firebird"
parar() {
  bash "$raiz/scripts/peers/firebird.sh" stop || true
  rm -rf "$pares"
}
trap parar EXIT
entorno_fb="$(bash "$raiz/scripts/peers/firebird.sh" start | tail -n 1)"
# shellcheck disable=SC1090
. "$entorno_fb"

export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"
