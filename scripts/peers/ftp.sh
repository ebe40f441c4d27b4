#!/usr/bin/env bash
# Private FTP server for the tests, on loopback only.
#
#   ftp.sh start   starts the server (does nothing when it already runs) and
#                  prints the path of its file of environment variables
#   ftp.sh env     prints that file (export lines, for eval or source)
#   ftp.sh stop    stops the server and removes its folder
#
# Everything lives in one folder of its own (VKT_FTP_RAIZ, default
# /tmp/vkt-ftp-pruebas). The server (ftp_servidor.py on Debian's
# python3-pyftpdlib) listens on 127.0.0.1 (first free port from
# VKT_FTP_PUERTO, default 2121) with one account whose home is the folder
# "inicio" of that folder, holding an empty subfolder "subidas".
#
# The file of environment variables holds:
#   VKT_FTP_SERVIDOR=127.0.0.1:<port>  VKT_FTP_USUARIO, VKT_FTP_CLAVE
#   VKT_FTP_CARPETA=<the account's home folder>
set -euo pipefail
NOMBRE=ftp.sh
# shellcheck source=comun.sh
. "$(dirname "$0")/comun.sh"

RAIZ="${VKT_FTP_RAIZ:-/tmp/vkt-ftp-pruebas}"
MARCA="$RAIZ/.vkt-ftp-pruebas"
ENTORNO="$RAIZ/entorno.sh"
PIDFILE="$RAIZ/ftp.pid"
PUERTO_INICIAL="${VKT_FTP_PUERTO:-2121}"
PYTHON=/usr/bin/python3
USUARIO=vktftp
CLAVE=Clave-ftp-pruebas-1

iniciar() {
    if en_marcha && [ -f "$ENTORNO" ]; then
        echo "$ENTORNO"
        return 0
    fi
    "$PYTHON" -c "import pyftpdlib" 2>/dev/null || fallo "falta python3-pyftpdlib"
    limpiar_raiz
    mkdir -p "$RAIZ/inicio/subidas"
    touch "$MARCA"
    chmod 700 "$RAIZ"

    local puerto
    puerto="$(puerto_libre "$PUERTO_INICIAL")"
    setsid "$PYTHON" "$(dirname "$0")/ftp_servidor.py" "$puerto" "$USUARIO" "$CLAVE" "$RAIZ/inicio" \
        >"$RAIZ/ftp.out" 2>&1 < /dev/null &
    echo $! > "$PIDFILE"

    esperar_puerto "$puerto" 150 "el servidor" "$RAIZ/ftp.out"

    cat > "$ENTORNO" <<EOF2
export VKT_FTP_SERVIDOR=127.0.0.1:$puerto
export VKT_FTP_USUARIO=$USUARIO
export VKT_FTP_CLAVE=$CLAVE
export VKT_FTP_CARPETA=$RAIZ/inicio
EOF2
    chmod 644 "$ENTORNO"
    echo "$ENTORNO"
}

despachar "$@"
