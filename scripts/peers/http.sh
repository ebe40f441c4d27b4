#!/usr/bin/env bash
# Private web server for the download tests, on loopback only.
#
#   http.sh start   starts the server (does nothing when it already runs) and
#                   prints the path of its file of environment variables
#   http.sh env     prints that file (export lines, for eval or source)
#   http.sh stop    stops the server and removes its folder
#
# Everything lives in one folder of its own (VKT_HTTP_RAIZ, default
# /tmp/vkt-http-pruebas). Python's http.server (Debian's python3) serves its
# subfolder "publico" on 127.0.0.1 (first free port from VKT_HTTP_PUERTO,
# default 8181); a missing file answers 404.
#
# The file of environment variables holds:
#   VKT_HTTP_URL=http://127.0.0.1:<port>   VKT_HTTP_CARPETA=<served folder>
set -euo pipefail
NOMBRE=http.sh
# shellcheck source=comun.sh
. "$(dirname "$0")/comun.sh"

RAIZ="${VKT_HTTP_RAIZ:-/tmp/vkt-http-pruebas}"
MARCA="$RAIZ/.vkt-http-pruebas"
ENTORNO="$RAIZ/entorno.sh"
PIDFILE="$RAIZ/http.pid"
PUERTO_INICIAL="${VKT_HTTP_PUERTO:-8181}"
PYTHON=/usr/bin/python3

iniciar() {
    if en_marcha && [ -f "$ENTORNO" ]; then
        echo "$ENTORNO"
        return 0
    fi
    limpiar_raiz
    mkdir -p "$RAIZ/publico"
    touch "$MARCA"
    chmod 700 "$RAIZ"

    arrancar_en_puerto "$PUERTO_INICIAL" 150 "el servidor" "$RAIZ/http.out"
    local puerto="$PUERTO"

    cat > "$ENTORNO" <<EOF2
export VKT_HTTP_URL=http://127.0.0.1:$puerto
export VKT_HTTP_CARPETA=$RAIZ/publico
EOF2
    chmod 644 "$ENTORNO"
    echo "$ENTORNO"
}

arrancar_servidor() {
    setsid "$PYTHON" -m http.server "$1" --bind 127.0.0.1 --directory "$RAIZ/publico" \
        >"$RAIZ/http.out" 2>&1 < /dev/null &
    echo $! > "$PIDFILE"
    PUERTOS_SERVIDOR="$1"
}

despachar "$@"
