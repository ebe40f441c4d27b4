# Shared by the local peers of the tests: each one lives in a folder of its
# own ($RAIZ, marked by $MARCA), runs one server process ($PIDFILE) and writes
# a file of environment variables ($ENTORNO). The caller sets those variables
# and NOMBRE, defines iniciar, then calls despachar "$@".

fallo() { echo "$NOMBRE: $*" >&2; exit 1; }

puerto_ocupado() {
    # True when something accepts connections on 127.0.0.1:$1.
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# The first port from $1 on which nothing listens (50 tried).
puerto_libre() {
    local puerto="$1"
    while puerto_ocupado "$puerto"; do
        puerto=$((puerto + 1))
        [ "$puerto" -lt $(($1 + 50)) ] || fallo "no hay un puerto libre desde $1"
    done
    echo "$puerto"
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

# Waits until the server just started ($PIDFILE) accepts connections on
# 127.0.0.1:$1, $2 times 0.1 s apart; stops it when it does not. $3 names it in
# the messages ("el servidor"), $4 says where to look when it ends at once.
esperar_puerto() {
    local intentos=0
    until puerto_ocupado "$1"; do
        en_marcha || fallo "$3 ha terminado al arrancar (ver $4)"
        intentos=$((intentos + 1))
        [ "$intentos" -lt "$2" ] || { detener; fallo "$3 no acepta conexiones en el puerto $1"; }
        sleep 0.1
    done
}

detener() {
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
    fi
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
