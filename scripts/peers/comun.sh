# Shared by the local peers of the tests: each one lives in a folder of its
# own ($RAIZ, marked by $MARCA), runs one server process ($PIDFILE) and writes
# a file of environment variables ($ENTORNO). The caller sets those variables
# and NOMBRE, defines iniciar, then calls despachar "$@".

fallo() { echo "$NOMBRE: $*" >&2; exit 1; }

puerto_ocupado() {
    # True when something accepts connections on 127.0.0.1:$1.
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# The first port from $1 on which nothing listens (50 tried). Another run
# may choose the same port at the same moment: start the server with
# arrancar_en_puerto, which makes sure the port went to this one.
puerto_libre() {
    local puerto="$1"
    while puerto_ocupado "$puerto"; do
        puerto=$((puerto + 1))
        [ "$puerto" -lt $(($1 + 50)) ] || fallo "no hay un puerto libre desde $1"
    done
    echo "$puerto"
}

# The inode of the socket that listens on TCP port $1 (any address); empty
# when nothing listens there.
inodo_escucha() {
    local hex
    hex="$(printf ':%04X' "$1")"
    awk -v p="$hex" '$4 == "0A" && substr($2, length($2) - 4) == p { print $10; exit }' \
        /proc/net/tcp /proc/net/tcp6 2>/dev/null
}

# The process $1 and all of its descendants, one a line.
arbol_de() {
    echo "$1"
    local hijo
    for hijo in $(cat /proc/"$1"/task/*/children 2>/dev/null); do arbol_de "$hijo"; done
}

# Who listens on port $1: "propio" (the server started, $PIDFILE, or a
# process it started), "nadie" or "ajeno" (another program), from one look.
quien_escucha() {
    local inodo pid p
    inodo="$(inodo_escucha "$1")"
    if [ -z "$inodo" ]; then echo nadie; return; fi
    pid="$(cat "$PIDFILE" 2>/dev/null)"
    if [ -n "$pid" ]; then
        for p in $(arbol_de "$pid"); do
            if ls -l "/proc/$p/fd" 2>/dev/null | grep -q "socket:\[$inodo\]"; then echo propio; return; fi
        done
    fi
    echo ajeno
}

# Starts a server on the first free port from $1 and waits, $2 times 0.1 s
# apart, until it is this server that listens on each of its ports. Two runs
# starting their peers at the same moment can find the same port free; the
# one whose server does not get it stops that server and tries from the next
# port (ten times). The caller defines arrancar_servidor, which takes the
# port, starts the server in the background, writes $PIDFILE and sets
# PUERTOS_SERVIDOR (the ports it listens on, the given one first); $3 names
# the server in the messages ("el servidor"), $4 says where to look when it
# ends at once. Sets PUERTO to the port given to the server that got it.
arrancar_en_puerto() {
    local desde="$1" vuelta intentos p propio ajeno
    for vuelta in 1 2 3 4 5 6 7 8 9 10; do
        PUERTO="$(puerto_libre "$desde")"
        PUERTOS_SERVIDOR=""
        arrancar_servidor "$PUERTO"
        intentos=0
        while :; do
            propio=1
            ajeno=0
            for p in $PUERTOS_SERVIDOR; do
                case "$(quien_escucha "$p")" in
                    propio) ;;
                    nadie) propio=0 ;;
                    *) propio=0; ajeno=1 ;;
                esac
            done
            [ "$propio" = 1 ] && return 0
            # Another process holds one of its ports: this server never gets it.
            [ "$ajeno" = 1 ] && break
            en_marcha || fallo "$3 ha terminado al arrancar (ver $4)"
            intentos=$((intentos + 1))
            [ "$intentos" -lt "$2" ] || { detener; fallo "$3 no acepta conexiones en el puerto $PUERTO"; }
            sleep 0.1
        done
        parar_servidor
        echo "$NOMBRE: el puerto $PUERTO lo ha tomado otro programa; se prueba con el siguiente" >&2
        for p in $PUERTOS_SERVIDOR; do [ "$p" -ge "$desde" ] && desde=$((p + 1)); done
    done
    detener
    fallo "no se ha conseguido un puerto libre desde $1"
}

en_marcha() {
    [ -f "$PIDFILE" ] || return 1
    local pid
    pid="$(cat "$PIDFILE")"
    [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null
}

# Removes what is left of an earlier run in $RAIZ, refusing a folder this
# script did not make.
limpiar_raiz() {
    if [ -e "$RAIZ" ]; then
        [ -f "$MARCA" ] || fallo "$RAIZ existe y no es una carpeta de este script"
        rm -rf -- "$RAIZ"
    fi
}

# Stops the server ($PIDFILE), leaving its folder.
parar_servidor() {
    if [ -f "$PIDFILE" ]; then
        local pid
        pid="$(cat "$PIDFILE")"
        if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            local intentos=0
            while kill -0 "$pid" 2>/dev/null && [ "$intentos" -lt 100 ]; do
                sleep 0.1
                intentos=$((intentos + 1))
            done
            kill -0 "$pid" 2>/dev/null && kill -9 "$pid" 2>/dev/null || true
        fi
        rm -f -- "$PIDFILE"
    fi
}

detener() {
    parar_servidor
    if [ -e "$RAIZ" ]; then
        [ -f "$MARCA" ] || fallo "$RAIZ no es una carpeta de este script; no se borra"
        rm -rf -- "$RAIZ"
    fi
}

despachar() {
    case "${1:-}" in
        start) iniciar ;;
        stop) detener ;;
        env)
            [ -f "$ENTORNO" ] && en_marcha || fallo "el servidor no está en marcha ($NOMBRE start)"
            cat "$ENTORNO"
            ;;
        *) echo "uso: $0 start|stop|env" >&2; exit 2 ;;
    esac
}
