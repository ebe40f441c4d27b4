#!/usr/bin/env bash
# Coverage-guided fuzzing of the readers of outside input (tests/fuzz):
# builds the program with clang, address and undefined-behaviour sanitizers
# in build-fuzz/, then runs every libFuzzer target for the given seconds
# (default 60) from a copy of its seed corpus and reproducers. Findings
# (crash-*, leak-*, timeout-* files) are left in build-fuzz/hallazgos/<target>;
# a finding worth keeping goes to tests/fuzz/reproductores/<target>, where the
# normal build replays it. With 0 seconds every target only replays its seed
# corpus and reproducers once under the sanitizers (what CI runs, so the
# fuzz build cannot rot). Exit status 1 when any target found something.
#   scripts/fuzz.sh [seconds] [target...]
# The build goes through ccache when it is installed; VKT_FUZZ_JOBS (or
# VKT_JOBS, else 8) caps its parallel jobs.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
segundos="${1:-60}"
shift || true
build="${VKT_FUZZ_BUILD:-$raiz/build-fuzz}"
# ccache keys on paths relative to the checkout, so a clone in another folder
# (CI, a second worktree) reuses what an earlier build compiled.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$raiz}"
export CCACHE_NOHASHDIR=1
if ! command -v clang++ >/dev/null 2>&1; then
  echo "Falta clang: ejecute scripts/deps.sh como administrador" >&2
  exit 2
fi
objetivos=("$@")
if [ ${#objetivos[@]} -eq 0 ]; then
  objetivos=(configuracion pagina_codigos expresion_filtro consulta rtf zip modelo hoja_calculo
             libro facturae eancom remesa informes tienda facturae_compra copia_entradas escaner)
fi
sanitizadores="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# Each target links the whole program under the sanitizers: LLVM's linker
# does that several times faster than the system one.
enlazador=""
if command -v ld.lld >/dev/null 2>&1; then enlazador="-fuse-ld=lld"; fi
cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$sanitizadores -fsanitize=fuzzer-no-link" \
  -DCMAKE_CXX_FLAGS="$sanitizadores -fsanitize=fuzzer-no-link" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizadores $enlazador" \
  -DVKT_FUZZ=ON -DVKT_BENCH=OFF >/dev/null
objetivos_cmake=()
for o in "${objetivos[@]}"; do objetivos_cmake+=("fuzz_$o"); done
cmake --build "$build" -j "${VKT_FUZZ_JOBS:-${VKT_JOBS:-8}}" --target "${objetivos_cmake[@]}"

export QT_QPA_PLATFORM=offscreen
# Qt keeps some allocations for the whole run; only real leaks matter.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
hallazgos=0
if [ "$segundos" = 0 ]; then
  # The replays are independent: side by side (VKT_FUZZ_JOBS, else VKT_JOBS,
  # else 8 at once), each with its own log; the results in order after.
  a_la_vez="${VKT_FUZZ_JOBS:-${VKT_JOBS:-8}}"
  pids=()
  for o in "${objetivos[@]}"; do
    semillas=("$raiz/tests/fuzz/corpus/$o")
    [ -d "$raiz/tests/fuzz/reproductores/$o" ] && semillas+=("$raiz/tests/fuzz/reproductores/$o")
    salida="$build/hallazgos/$o"
    mkdir -p "$salida"
    while [ "$(jobs -rp | wc -l)" -ge "$a_la_vez" ]; do sleep 0.2; done
    "$build/tests/fuzz/fuzz_$o" -runs=0 -timeout=30 -rss_limit_mb=4096 -artifact_prefix="$salida/" \
        "${semillas[@]}" >"$salida/registro.txt" 2>&1 &
    pids+=($!)
  done
  for i in "${!objetivos[@]}"; do
    o="${objetivos[$i]}"
    salida="$build/hallazgos/$o"
    if ! wait "${pids[$i]}"; then
      echo "   HALLAZGO en $o: vea $salida" >&2
      tail -n 30 "$salida/registro.txt" >&2
      hallazgos=1
    else
      echo "== $o: corpus sin hallazgos"
    fi
  done
  exit $hallazgos
fi
for o in "${objetivos[@]}"; do
  corpus="$build/corpus/$o"
  salida="$build/hallazgos/$o"
  mkdir -p "$corpus" "$salida"
  cp -n "$raiz/tests/fuzz/corpus/$o"/* "$corpus"/ 2>/dev/null || true
  semillas=("$corpus")
  [ -d "$raiz/tests/fuzz/reproductores/$o" ] && semillas+=("$raiz/tests/fuzz/reproductores/$o")
  echo "== $o: $segundos s"
  if ! "$build/tests/fuzz/fuzz_$o" -max_total_time="$segundos" -timeout=30 -rss_limit_mb=4096 \
      -max_len=65536 -artifact_prefix="$salida/" "${semillas[@]}" >"$salida/registro.txt" 2>&1; then
    echo "   HALLAZGO en $o: vea $salida" >&2
    tail -n 30 "$salida/registro.txt" >&2
    hallazgos=1
  else
    grep -E "^Done|stat::number_of_executed_units" "$salida/registro.txt" | tail -n 1 || true
  fi
done
exit $hallazgos
