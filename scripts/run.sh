#!/usr/bin/env bash
# Installs what is missing, builds and starts the program. On a machine
# without an installation the program itself writes the default one (drive
# C: is the folder "C" of the user's data folder unless VKT_DISCOS says
# otherwise) with a demonstration company on embedded Firebird.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
bash "$raiz/scripts/deps.sh"
bash "$raiz/scripts/build.sh"
exec "${VKT_BUILD:-$raiz/build}/src/vktges" "$@"
