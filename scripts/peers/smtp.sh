#!/usr/bin/env bash
# Private mail server for the tests, on loopback only.
#
#   smtp.sh start   starts the server (does nothing when it already runs) and
#                   prints the path of its file of environment variables
#   smtp.sh env     prints that file (export lines, for eval or source)
#   smtp.sh stop    stops the server and removes its folder
#
# Everything lives in one folder of its own (VKT_SMTP_RAIZ, default
# /tmp/vkt-smtp-pruebas): a test certificate authority and the server's
# certificate for "localhost" and 127.0.0.1, both made with openssl at start,
# and the folder where every message received is written as one file. The
# server (smtp_servidor.py on Debian's python3-aiosmtpd) listens on 127.0.0.1
# (first free port from VKT_SMTP_PUERTO, default 2525), offers STARTTLS and
# accepts one account, only over TLS.
#
# The file of environment variables holds:
#   VKT_SMTP_SERVIDOR=127.0.0.1  VKT_SMTP_PUERTO=<port>
#   VKT_SMTP_USUARIO, VKT_SMTP_CLAVE   the account
#   VKT_SMTP_CA=<CA certificate file>  VKT_SMTP_BUZON=<folder of messages>
set -euo pipefail
NOMBRE=smtp.sh
# shellcheck source=comun.sh
. "$(dirname "$0")/comun.sh"

RAIZ="${VKT_SMTP_RAIZ:-/tmp/vkt-smtp-pruebas}"
MARCA="$RAIZ/.vkt-smtp-pruebas"
ENTORNO="$RAIZ/entorno.sh"
PIDFILE="$RAIZ/smtp.pid"
PUERTO_INICIAL="${VKT_SMTP_PUERTO:-2525}"
PYTHON=/usr/bin/python3
USUARIO=vktpruebas
CLAVE=Clave-de-pruebas-1

iniciar() {
    if en_marcha && [ -f "$ENTORNO" ]; then
        echo "$ENTORNO"
        return 0
    fi
    command -v openssl >/dev/null || fallo "no existe openssl"
    "$PYTHON" -c "import aiosmtpd" 2>/dev/null || fallo "falta python3-aiosmtpd"
    limpiar_raiz
    mkdir -p "$RAIZ/buzon" "$RAIZ/tls"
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

    arrancar_en_puerto "$PUERTO_INICIAL" 150 "el servidor" "$RAIZ/smtp.out"
    local puerto="$PUERTO"

    cat > "$ENTORNO" <<EOF2
export VKT_SMTP_SERVIDOR=127.0.0.1
export VKT_SMTP_PUERTO=$puerto
export VKT_SMTP_USUARIO=$USUARIO
export VKT_SMTP_CLAVE=$CLAVE
export VKT_SMTP_CA=$t/ca.pem
export VKT_SMTP_BUZON=$RAIZ/buzon
EOF2
    chmod 644 "$ENTORNO"
    echo "$ENTORNO"
}

arrancar_servidor() {
    local t="$RAIZ/tls"
    setsid "$PYTHON" "$(dirname "$0")/smtp_servidor.py" "$1" "$t/servidor.pem" "$t/servidor.key" \
        "$USUARIO" "$CLAVE" "$RAIZ/buzon" >"$RAIZ/smtp.out" 2>&1 < /dev/null &
    echo $! > "$PIDFILE"
    PUERTOS_SERVIDOR="$1"
}

despachar "$@"
