#!/usr/bin/env bash
# Private blob storage emulator (Azurite, blob service only) for the tests,
# on loopback only.
#
#   azurite.sh start   starts the emulator (does nothing when it already runs)
#                      and prints the path of its file of environment variables
#   azurite.sh env     prints that file (export lines, for eval or source)
#   azurite.sh stop    stops the emulator and removes its folder
#
# Everything lives in one folder of its own (VKT_AZURITE_RAIZ, default
# /tmp/vkt-azurite-pruebas): the npm package (installed there with npm when
# missing; npm keeps the downloaded package in VKT_NPM_CACHE, default
# ~/.cache/vkt-npm, so a later run installs it again without the network),
# the emulator's data folder and its log. It listens on 127.0.0.1 only (first
# free port from VKT_AZURITE_PUERTO, default 10000).
#
# The file of environment variables holds the emulator's development account
# (a name and key published with the emulator, valid only there):
#   VKT_AZURITE_ENDPOINT=http://127.0.0.1:<port>/<account>
#   VKT_AZURITE_CUENTA=<account>   VKT_AZURITE_CLAVE=<base64 key>
set -euo pipefail
NOMBRE=azurite.sh
# shellcheck source=comun.sh
. "$(dirname "$0")/comun.sh"

RAIZ="${VKT_AZURITE_RAIZ:-/tmp/vkt-azurite-pruebas}"
MARCA="$RAIZ/.vkt-azurite-pruebas"
ENTORNO="$RAIZ/entorno.sh"
PIDFILE="$RAIZ/azurite.pid"
CACHE_NPM="${VKT_NPM_CACHE:-$HOME/.cache/vkt-npm}"
PUERTO_INICIAL="${VKT_AZURITE_PUERTO:-10000}"
CUENTA=devstoreaccount1
CLAVE='Eby8vdM02xNOcqFlqUwJPLlmEtlCDXJ1OUzFT50uSRZ6IFsuFq2UVErCz4I6tq/K1SZFPTOtr/KBHBeksoGMGw=='

iniciar() {
    if en_marcha && [ -f "$ENTORNO" ]; then
        echo "$ENTORNO"
        return 0
    fi
    command -v node >/dev/null || fallo "no existe node (paquete nodejs)"
    command -v npm >/dev/null || fallo "no existe npm (paquete npm)"

    if [ -e "$RAIZ" ]; then
        [ -f "$MARCA" ] || fallo "$RAIZ existe y no es una carpeta de este script"
        rm -rf -- "$RAIZ/datos" "$RAIZ/azurite.out" "$ENTORNO" "$PIDFILE"
    fi
    mkdir -p "$RAIZ/paquete" "$RAIZ/datos" "$CACHE_NPM"
    touch "$MARCA"
    chmod 700 "$RAIZ"

    local programa="$RAIZ/paquete/node_modules/.bin/azurite-blob"
    if [ ! -x "$programa" ]; then
        (cd "$RAIZ/paquete" &&
            npm install --no-audit --no-fund --no-save --prefer-offline --cache "$CACHE_NPM" azurite \
                >"$RAIZ/npm.log" 2>&1) ||
            fallo "no se ha podido instalar azurite con npm (ver $RAIZ/npm.log)"
        [ -x "$programa" ] || fallo "npm no ha dejado $programa"
    fi

    PROGRAMA="$programa"
    arrancar_en_puerto "$PUERTO_INICIAL" 300 "el emulador" "$RAIZ/azurite.out"
    local puerto="$PUERTO"

    cat > "$ENTORNO" <<EOF2
export VKT_AZURITE_ENDPOINT=http://127.0.0.1:$puerto/$CUENTA
export VKT_AZURITE_CUENTA=$CUENTA
export VKT_AZURITE_CLAVE='$CLAVE'
EOF2
    chmod 600 "$ENTORNO"
    echo "$ENTORNO"
}

# The emulator on port $1, in a session of its own so that it outlives this
# script.
arrancar_servidor() {
    setsid "$PROGRAMA" --blobHost 127.0.0.1 --blobPort "$1" --location "$RAIZ/datos" \
        --skipApiVersionCheck --disableProductStyleUrl --silent \
        >"$RAIZ/azurite.out" 2>&1 < /dev/null &
    echo $! > "$PIDFILE"
    PUERTOS_SERVIDOR="$1"
}

despachar "$@"
