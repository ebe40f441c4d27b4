#!/usr/bin/env bash
# Private CUPS print server for the tests, on loopback only.
#
#   cups.sh start   starts the server (does nothing when it already runs) and
#                   prints the path of its file of environment variables
#   cups.sh env     prints that file (export lines, for eval or source)
#   cups.sh stop    stops the server and removes its folder
#
# Everything lives in one folder of its own (VKT_CUPS_RAIZ, default
# /tmp/vkt-cups-pruebas): cupsd.conf and cups-files.conf, printer
# configuration, spool, cache, state, temporary and log folders. The server
# listens on 127.0.0.1 only (first free port from VKT_CUPS_PUERTO, default
# 6631) and has raw queues, VKT_CUPS_COLA_NOMBRE (default VKTPRUEBAS) and
# VKT_CUPS_COLAS_EXTRA more (default 24, named <queue>_01, <queue>_02, ...),
# each one's device a file of that folder, so every job ends there byte for
# byte. Tests running side by side each take a queue of their own (see
# tests/comun/Entorno.cpp). The system's CUPS configuration and service are
# not touched.
#
# The file of environment variables holds:
#   CUPS_SERVER=127.0.0.1:<port>   (lp and lpstat talk to this server)
#   VKT_CUPS_COLA=<queue>          VKT_CUPS_SALIDA=<device file>
#   VKT_CUPS_COLAS=<file>          one "<queue> <device file>" line a queue
set -euo pipefail
NOMBRE=cups.sh
# shellcheck source=comun.sh
. "$(dirname "$0")/comun.sh"

RAIZ="${VKT_CUPS_RAIZ:-/tmp/vkt-cups-pruebas}"
MARCA="$RAIZ/.vkt-cups-pruebas"
ENTORNO="$RAIZ/entorno.sh"
PIDFILE="$RAIZ/cupsd.pid"
COLA="${VKT_CUPS_COLA_NOMBRE:-VKTPRUEBAS}"
SALIDA="$RAIZ/salida.prn"
COLAS="$RAIZ/colas.txt"
CUPSD_BIN="$(command -v cupsd || echo /usr/sbin/cupsd)"
PUERTO_INICIAL="${VKT_CUPS_PUERTO:-6631}"

iniciar() {
    if en_marcha && [ -f "$ENTORNO" ]; then
        echo "$ENTORNO"
        return 0
    fi
    [ -x "$CUPSD_BIN" ] || fallo "no existe cupsd (paquete cups)"
    command -v lpstat >/dev/null || fallo "no existe lpstat (paquete cups-client)"
    command -v lp >/dev/null || fallo "no existe lp (paquete cups-client)"
    [[ "$COLA" =~ ^[A-Za-z0-9_]+$ ]] || fallo "nombre de cola no válido: $COLA"

    # A folder left by an earlier run whose server is gone is replaced.
    limpiar_raiz
    mkdir -p "$RAIZ"
    touch "$MARCA"
    mkdir -p "$RAIZ/conf/ppd" "$RAIZ/conf/ssl" "$RAIZ/spool/tmp" "$RAIZ/cache" "$RAIZ/state" \
        "$RAIZ/tmp" "$RAIZ/log"

    local usuario grupo sistema
    if [ "$(id -u)" -eq 0 ]; then
        # cupsd started by root runs its jobs as lp; the device file must be
        # reachable and writable for it.
        usuario=lp
        grupo=lp
        sistema=root
        chmod 755 "$RAIZ"
        chown root:lp "$RAIZ/spool" "$RAIZ/spool/tmp" "$RAIZ/cache" "$RAIZ/state" "$RAIZ/tmp"
        chmod 1770 "$RAIZ/spool/tmp" "$RAIZ/tmp"
        chmod 710 "$RAIZ/spool"
        chmod 770 "$RAIZ/cache" "$RAIZ/state"
    else
        usuario="$(id -un)"
        grupo="$(id -gn)"
        sistema="$grupo"
        chmod 700 "$RAIZ"
    fi

    USUARIO_CUPS="$usuario"
    GRUPO_CUPS="$grupo"
    SISTEMA_CUPS="$sistema"
    arrancar_en_puerto "$PUERTO_INICIAL" 150 "el servidor" "$RAIZ/cupsd.out y $RAIZ/log/error_log"
    local puerto="$PUERTO"

    # The queue takes raw jobs and hands their bytes unchanged to the device
    # file. A queue without any driver would do nothing with a file device
    # (the scheduler starts no program to copy the job), so its description
    # names one pass-through program for raw jobs: gziptoany copies data that
    # is not compressed as it is. PDF jobs (the graphic printouts) pass
    # through the same way, so the device file holds the PDF sent.
    cat > "$RAIZ/bruto.ppd" <<'EOF2'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "VKTBRUTO.PPD"
*Manufacturer: "VKT"
*Product: "(VKT)"
*ModelName: "VKT cola de pruebas"
*ShortNickName: "VKT cola de pruebas"
*NickName: "VKT cola de pruebas"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*cupsFilter: "application/vnd.cups-raw 0 gziptoany"
*cupsFilter: "application/pdf 0 gziptoany"
*OpenUI *PageSize/Media Size: PickOne
*DefaultPageSize: A4
*PageSize A4/A4: ""
*CloseUI: *PageSize
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
EOF2
    local extra="${VKT_CUPS_COLAS_EXTRA:-24}"
    [[ "$extra" =~ ^[0-9]+$ ]] || fallo "VKT_CUPS_COLAS_EXTRA no es un número: $extra"
    : > "$COLAS"
    local i cola salida
    for ((i = 0; i <= extra; i++)); do
        if [ "$i" -eq 0 ]; then
            cola="$COLA"
            salida="$SALIDA"
        else
            cola="$(printf '%s_%02d' "$COLA" "$i")"
            salida="$RAIZ/salida_$(printf '%02d' "$i").prn"
        fi
        : > "$salida"
        [ "$(id -u)" -eq 0 ] && chown lp:lp "$salida"
        if ! CUPS_SERVER="127.0.0.1:$puerto" lpadmin -p "$cola" -E -v "file://$salida" -P "$RAIZ/bruto.ppd" \
            -D "Cola de pruebas" >>"$RAIZ/lpadmin.log" 2>&1; then
            detener
            fallo "no se ha podido crear la cola $cola (ver $RAIZ/lpadmin.log)"
        fi
        echo "$cola $salida" >> "$COLAS"
    done
    CUPS_SERVER="127.0.0.1:$puerto" lpstat -p "$COLA" >/dev/null 2>&1 ||
        { detener; fallo "la cola $COLA no aparece en el servidor"; }
    chmod 644 "$COLAS"

    cat > "$ENTORNO" <<EOF2
export CUPS_SERVER=127.0.0.1:$puerto
export VKT_CUPS_COLA=$COLA
export VKT_CUPS_SALIDA=$SALIDA
export VKT_CUPS_COLAS=$COLAS
EOF2
    chmod 644 "$ENTORNO"
    echo "$ENTORNO"
}

# The server on port $1, in a session of its own so that it outlives this
# script.
arrancar_servidor() {
    local puerto="$1"
    cat > "$RAIZ/cups-files.conf" <<EOF2
ServerRoot $RAIZ/conf
RequestRoot $RAIZ/spool
CacheDir $RAIZ/cache
StateDir $RAIZ/state
TempDir $RAIZ/tmp
AccessLog $RAIZ/log/access_log
ErrorLog $RAIZ/log/error_log
PageLog $RAIZ/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
User $USUARIO_CUPS
Group $GRUPO_CUPS
SystemGroup $SISTEMA_CUPS
FileDevice Yes
Sandboxing Relaxed
EOF2

    cat > "$RAIZ/cupsd.conf" <<EOF2
LogLevel ${VKT_CUPS_LOG:-warn}
Listen 127.0.0.1:$puerto
ServerName 127.0.0.1
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
DefaultAuthType None
PreserveJobHistory Yes
PreserveJobFiles No
<Location />
  Order deny,allow
  Deny from all
  Allow from 127.0.0.1
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
    Deny from all
    Allow from 127.0.0.1
  </Limit>
</Policy>
EOF2

    setsid "$CUPSD_BIN" -f -c "$RAIZ/cupsd.conf" -s "$RAIZ/cups-files.conf" \
        >"$RAIZ/cupsd.out" 2>&1 < /dev/null &
    echo $! > "$PIDFILE"
    PUERTOS_SERVIDOR="$puerto"
}

despachar "$@"
