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
# Every peer script of scripts/peers/ (but the shared functions) follows one
# pattern: "start" prints the path of a file of export lines, "stop" stops it.
# Each one keeps its files in VKT_<NAME>_RAIZ under the folder of this run.
export VKT_FB_RAIZ="$pares/firebird"
# The tests' own temporary folders live in memory when the machine has it:
# the database engines sync every commit, which a disk makes slow.
temporales=""
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  temporales="$(mktemp -d /dev/shm/vkt-pruebas.XXXXXX)"
  export TMPDIR="$temporales"
fi
# The embedded engine's shared lock files of this run, apart from those of
# the programs running on the machine (and of other runs): a test that kills
# a program in the middle of its start can leave a lock of that folder held.
export FIREBIRD_LOCK="$pares/fb-lock"
mkdir -p "$FIREBIRD_LOCK"
pares_en_marcha=()
parar() {
  local p
  for p in "${pares_en_marcha[@]}"; do
    bash "$raiz/scripts/peers/$p.sh" stop || true
  done
  rm -rf "$pares"
  if [ -n "$temporales" ]; then rm -rf "$temporales"; fi
}
trap parar EXIT
for script in "$raiz"/scripts/peers/*.sh; do
  p="$(basename "$script" .sh)"
  [ "$p" = comun ] && continue
  variable="VKT_$(echo "$p" | tr '[:lower:]' '[:upper:]')_RAIZ"
  [ "$p" = firebird ] || export "$variable=$pares/$p"
  pares_en_marcha+=("$p")
  # shellcheck disable=SC1090
  . "$(bash "$script" start | tail -n 1)"
done

export QT_QPA_PLATFORM=offscreen
cd "$build"
# Every case has a time limit of its own (tests/CMakeLists.txt); --timeout
# is the limit of one that has none.
ctest --output-on-failure --timeout 300 -j "$(nproc)" "$@"
