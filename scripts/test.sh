#!/usr/bin/env bash
# Installs what is missing, builds, starts the local peers the tests need
# (on loopback only), runs every test and stops the peers.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${VKT_BUILD:-$raiz/build}"
bash "$raiz/scripts/deps.sh"
bash "$raiz/scripts/build.sh"

pares="$(mktemp -d /tmp/vkt-pares.XXXXXX)"
# The print server runs its filters as an unprivileged user, who must reach its folder.
chmod 755 "$pares"
export VKT_FB_RAIZ="$pares/firebird"
export VKT_CUPS_RAIZ="$pares/cups"
parar() {
  bash "$raiz/scripts/peers/firebird.sh" stop || true
  bash "$raiz/scripts/peers/cups.sh" stop || true
  rm -rf "$pares"
}
trap parar EXIT
# shellcheck disable=SC1090
. "$(bash "$raiz/scripts/peers/firebird.sh" start | tail -n 1)"
# shellcheck disable=SC1090
. "$(bash "$raiz/scripts/peers/cups.sh" start | tail -n 1)"

export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"
