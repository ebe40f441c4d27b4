#!/usr/bin/env bash
# Mock online shop for the tests of the shop client, on loopback only.
#
#   tienda.sh start   starts the shop (does nothing when it already runs) and
#                     prints the path of its file of environment variables
#   tienda.sh env     prints that file (export lines, for eval or source)
#   tienda.sh stop    stops the shop and removes its folder
#
# Everything lives in one folder of its own (VKT_TIENDA_RAIZ, default
# /tmp/vkt-tienda-pruebas). tienda_servidor.py (Python's standard library)
# answers as the shop's web service with the answers each test programs
# (see that file), over TLS with a certificate for 127.0.0.1 signed by a test
# certificate authority made with openssl at start (first free port from
# VKT_TIENDA_PUERTO, default 8443), and without TLS on the next free port.
#
# The file of environment variables holds:
#   VKT_TIENDA_SERVIDOR=127.0.0.1:<port>        (HTTPS)
#   VKT_TIENDA_SERVIDOR_PLANO=127.0.0.1:<port>  (plain HTTP)
#   VKT_TIENDA_CA=<CA certificate file>
set -euo pipefail
NOMBRE=tienda.sh
# shellcheck source=comun.sh
. "$(dirname "$0")/comun.sh"

RAIZ="${VKT_TIENDA_RAIZ:-/tmp/vkt-tienda-pruebas}"
MARCA="$RAIZ/.vkt-tienda-pruebas"
ENTORNO="$RAIZ/entorno.sh"
PIDFILE="$RAIZ/tienda.pid"
PUERTO_INICIAL="${VKT_TIENDA_PUERTO:-8443}"
PYTHON=/usr/bin/python3

iniciar() {
    if en_marcha && [ -f "$ENTORNO" ]; then
        echo "$ENTORNO"
        return 0
    fi
    command -v openssl >/dev/null || fallo "no existe openssl"
    limpiar_raiz
    mkdir -p "$RAIZ/tls"
    touch "$MARCA"
    chmod 700 "$RAIZ"

    local t="$RAIZ/tls"
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=VKT CA de pruebas de la tienda" \
        -keyout "$t/ca.key" -out "$t/ca.pem" >"$t/openssl.log" 2>&1 || fallo "no se ha creado la CA"
    openssl req -newkey rsa:2048 -nodes -subj "/CN=localhost" \
        -keyout "$t/servidor.key" -out "$t/servidor.csr" >>"$t/openssl.log" 2>&1 || fallo "no se ha creado la clave"
    printf 'subjectAltName=DNS:localhost,IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' \
        > "$t/ext.cnf"
    openssl x509 -req -in "$t/servidor.csr" -CA "$t/ca.pem" -CAkey "$t/ca.key" -CAcreateserial -days 2 \
        -extfile "$t/ext.cnf" -out "$t/servidor.pem" >>"$t/openssl.log" 2>&1 || fallo "no se ha firmado el certificado"

    arrancar_en_puerto "$PUERTO_INICIAL" 150 "la tienda" "$RAIZ/tienda.out"
    local puerto plano
    read -r puerto plano <<<"$PUERTOS_SERVIDOR"

    cat > "$ENTORNO" <<EOF2
export VKT_TIENDA_SERVIDOR=127.0.0.1:$puerto
export VKT_TIENDA_SERVIDOR_PLANO=127.0.0.1:$plano
export VKT_TIENDA_CA=$t/ca.pem
EOF2
    chmod 644 "$ENTORNO"
    echo "$ENTORNO"
}

# The shop on port $1 and, without TLS, on the next free one.
arrancar_servidor() {
    local t="$RAIZ/tls" plano
    plano="$(puerto_libre $(($1 + 1)))"
    setsid "$PYTHON" "$(dirname "$0")/tienda_servidor.py" "$1" "$plano" \
        "$t/servidor.pem" "$t/servidor.key" >"$RAIZ/tienda.out" 2>&1 < /dev/null &
    echo $! > "$PIDFILE"
    PUERTOS_SERVIDOR="$1 $plano"
}

despachar "$@"
