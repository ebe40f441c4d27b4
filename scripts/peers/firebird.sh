#!/usr/bin/env bash
# Private Firebird 3 server for the tests, on loopback only.
#
#   firebird.sh start   starts the server (does nothing when it already runs) and
#                       prints the path of its file of environment variables
#   firebird.sh env     prints that file (export lines, for eval or source)
#   firebird.sh stop    stops the server and removes its folder
#
# Everything lives in one folder of its own (VKT_FB_RAIZ, default
# /tmp/vkt-firebird-pruebas): configuration, security database with a SYSDBA
# account whose password is generated at each start, lock folder, log and the
# folder where the tests create their databases. The system's Firebird
# configuration and the Debian service are not touched.
#
# The file of environment variables (mode 600) holds:
#   VKT_FB_SERVIDOR=127.0.0.1/<port>  VKT_FB_USUARIO=SYSDBA
#   VKT_FB_CLAVE=<password>           VKT_FB_CARPETA=<databases folder>
set -euo pipefail
NOMBRE=firebird.sh
# shellcheck source=comun.sh
. "$(dirname "$0")/comun.sh"

RAIZ="${VKT_FB_RAIZ:-/tmp/vkt-firebird-pruebas}"
MARCA="$RAIZ/.vkt-firebird-pruebas"
ENTORNO="$RAIZ/entorno.sh"
PIDFILE="$RAIZ/firebird.pid"
SISTEMA="/usr/lib/x86_64-linux-gnu/firebird/3.0"
SERVIDOR_BIN="/usr/sbin/firebird"
ISQL="$(command -v isql-fb || command -v isql || true)"
PUERTO_INICIAL="${VKT_FB_PUERTO:-3051}"

entorno_servidor() {
    # Runs a command with the private configuration of the server.
    FIREBIRD="$RAIZ" FIREBIRD_LOCK="$RAIZ/lock" FIREBIRD_TMP="$RAIZ/tmp" ISC_USER=SYSDBA "$@"
}

iniciar() {
    if en_marcha && [ -f "$ENTORNO" ]; then
        echo "$ENTORNO"
        return 0
    fi
    [ -x "$SERVIDOR_BIN" ] || fallo "no existe $SERVIDOR_BIN (paquete firebird3.0-server)"
    [ -n "$ISQL" ] || fallo "no existe isql-fb (paquete firebird3.0-utils)"
    [ -d "$SISTEMA/plugins" ] || fallo "no existe $SISTEMA/plugins"

    # A folder left by an earlier run whose server is gone is replaced.
    limpiar_raiz
    mkdir -p "$RAIZ"
    chmod 700 "$RAIZ"
    touch "$MARCA"
    mkdir -p "$RAIZ/lock" "$RAIZ/tmp" "$RAIZ/datos"
    for f in plugins intl UDF firebird.msg plugins.conf fbtrace.conf; do
        [ -e "$SISTEMA/$f" ] && ln -s "$SISTEMA/$f" "$RAIZ/$f"
    done
    : > "$RAIZ/databases.conf"
    # The embedded engine that makes the security database reads it too.
    configurar "$PUERTO_INICIAL"

    # Security database with its SYSDBA account, created with the embedded
    # engine; the password reaches isql through its standard input only.
    local clave
    clave="$(head -c 48 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 24)"
    [ ${#clave} -ge 16 ] || fallo "no se ha podido generar la clave"
    printf "create database '%s' default character set UTF8;\n" "$RAIZ/security3.fdb" |
        entorno_servidor "$ISQL" -q >"$RAIZ/isql.log" 2>&1 || fallo "no se ha podido crear la base de seguridad (ver $RAIZ/isql.log)"
    printf "create user SYSDBA password '%s' using plugin Srp;\ncommit;\n" "$clave" |
        entorno_servidor "$ISQL" -q "$RAIZ/security3.fdb" >>"$RAIZ/isql.log" 2>&1 || fallo "no se ha podido crear el usuario SYSDBA (ver $RAIZ/isql.log)"

    arrancar_en_puerto "$PUERTO_INICIAL" 150 "el servidor" "$RAIZ/firebird.out"
    local puerto="$PUERTO"

    umask 077
    cat > "$ENTORNO" <<EOF
export VKT_FB_SERVIDOR=127.0.0.1/$puerto
export VKT_FB_USUARIO=SYSDBA
export VKT_FB_CLAVE=$clave
export VKT_FB_CARPETA=$RAIZ/datos
EOF
    chmod 600 "$ENTORNO"
    echo "$ENTORNO"
}

# The server's configuration for port $1.
configurar() {
    local puerto="$1"
    cat > "$RAIZ/firebird.conf" <<EOF
RemoteBindAddress = 127.0.0.1
RemoteServicePort = $puerto
ServerMode = Super
SecurityDatabase = $RAIZ/security3.fdb
DatabaseAccess = Restrict $RAIZ/datos
AuthServer = Srp256, Srp
AuthClient = Srp256, Srp
UserManager = Srp
WireCrypt = Enabled
UdfAccess = None
ExternalFileAccess = None
IpcName = VKT_FB_$puerto
EOF
}

# The server on port $1, in a session of its own so that it outlives this
# script.
arrancar_servidor() {
    local puerto="$1"
    configurar "$puerto"
    FIREBIRD="$RAIZ" FIREBIRD_LOCK="$RAIZ/lock" FIREBIRD_TMP="$RAIZ/tmp" \
        setsid "$SERVIDOR_BIN" >"$RAIZ/firebird.out" 2>&1 < /dev/null &
    echo $! > "$PIDFILE"
    PUERTOS_SERVIDOR="$puerto"
}

despachar "$@"
