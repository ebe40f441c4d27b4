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
# python3-pyftpdlib and python3-openssl) listens on 127.0.0.1 (first free
# port from VKT_FTP_PUERTO, default 2121) with TLS required, under a test
# certificate authority and a certificate for "localhost" and 127.0.0.1 made
# with openssl at start; the same account is served without TLS on a second
# port, as a server that does not offer it. The account's home is the folder
# "inicio" of that folder, holding an empty subfolder "subidas".
#
# The file of environment variables holds:
#   VKT_FTP_SERVIDOR=127.0.0.1:<port>  VKT_FTP_USUARIO, VKT_FTP_CLAVE
#   VKT_FTP_SERVIDOR_PLANO=127.0.0.1:<port without TLS>
#   VKT_FTP_CA=<CA certificate file>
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
    command -v openssl >/dev/null || fallo "no existe openssl"
    "$PYTHON" -c "import pyftpdlib" 2>/dev/null || fallo "falta python3-pyftpdlib"
    "$PYTHON" -c "import OpenSSL" 2>/dev/null || fallo "falta python3-openssl"
    limpiar_raiz
    mkdir -p "$RAIZ/inicio/subidas" "$RAIZ/tls"
    touch "$MARCA"
    chmod 700 "$RAIZ"

    local t="$RAIZ/tls"
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=VKT CA de pruebas" \
        -keyout "$t/ca.key" -out "$t/ca.pem" >"$t/openssl.log" 2>&1 || fallo "no se ha creado la CA"
    openssl req -newkey rsa:2048 -nodes -subj "/CN=localhost" \
        -keyout "$t/servidor.key" -out "$t/servidor.csr" >>"$t/openssl.log" 2>&1 || fallo "no se ha creado la clave"
    printf 'subjectAltName=DNS:localhost,IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' \
        > "$t/ext.cnf"
    openssl x509 -req -in "$t/servidor.csr" -CA "$t/ca.pem" -CAkey "$t/ca.key" -CAcreateserial -days 2 \
        -extfile "$t/ext.cnf" -out "$t/servidor.pem" >>"$t/openssl.log" 2>&1 || fallo "no se ha firmado el certificado"

    arrancar_en_puerto "$PUERTO_INICIAL" 150 "el servidor" "$RAIZ/ftp.out"
    local puerto plano
    read -r puerto plano <<<"$PUERTOS_SERVIDOR"

    cat > "$ENTORNO" <<EOF2
export VKT_FTP_SERVIDOR=127.0.0.1:$puerto
export VKT_FTP_USUARIO=$USUARIO
export VKT_FTP_CLAVE=$CLAVE
export VKT_FTP_SERVIDOR_PLANO=127.0.0.1:$plano
export VKT_FTP_CA=$t/ca.pem
export VKT_FTP_CARPETA=$RAIZ/inicio
EOF2
    chmod 644 "$ENTORNO"
    echo "$ENTORNO"
}

# The server on port $1 and, without TLS, on the next free one.
arrancar_servidor() {
    local t="$RAIZ/tls" plano
    plano="$(puerto_libre $(($1 + 1)))"
    setsid "$PYTHON" "$(dirname "$0")/ftp_servidor.py" "$1" "$USUARIO" "$CLAVE" "$RAIZ/inicio" \
        "$t/servidor.pem" "$t/servidor.key" "$plano" >"$RAIZ/ftp.out" 2>&1 < /dev/null &
    echo $! > "$PIDFILE"
    PUERTOS_SERVIDOR="$1 $plano"
}

despachar "$@"
