#!/usr/bin/env bash
# Installs what is missing, builds and starts the program.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
bash "$raiz/scripts/deps.sh"
bash "$raiz/scripts/build.sh"
exec "${VKT_BUILD:-$raiz/build}/src/vktges" "$@"
