#!/usr/bin/env bash
# Runs one command on an X server of its own. Xvfb chooses a free display
# itself (-displayfd), so journeys running side by side never share one or
# race for a number. VKT_XVFB_PANTALLA sets the screen (default 1366x768x24).
# A window manager (openbox) starts on it first, so windows get the title
# bar and frame a desktop gives them and the window area is a desktop's;
# VKT_XVFB_GESTOR=0 leaves the server bare.
set -euo pipefail
pantalla="${VKT_XVFB_PANTALLA:-1366x768x24}"
carpeta="$(mktemp -d)"
Xvfb -displayfd 3 -screen 0 "$pantalla" -nolisten tcp 3>"$carpeta/pantalla" >"$carpeta/xvfb.log" 2>&1 &
servidor=$!
terminar() {
    kill "$servidor" 2>/dev/null || true
    wait "$servidor" 2>/dev/null || true
    rm -rf -- "$carpeta"
}
trap terminar EXIT
numero=""
for _ in $(seq 1 200); do
    numero="$(tr -dc '0-9' < "$carpeta/pantalla" || true)"
    if [ -n "$numero" ] && grep -q $'\n' "$carpeta/pantalla"; then break; fi
    kill -0 "$servidor" 2>/dev/null || { cat "$carpeta/xvfb.log" >&2; echo "xvfb.sh: Xvfb ha terminado al arrancar" >&2; exit 1; }
    numero=""
    sleep 0.05
done
[ -n "$numero" ] || { cat "$carpeta/xvfb.log" >&2; echo "xvfb.sh: Xvfb no ha dado su pantalla" >&2; exit 1; }
export DISPLAY=":$numero"
export QT_QPA_PLATFORM=xcb
if [ "${VKT_XVFB_GESTOR:-1}" = 1 ]; then
    gestor=""
    terminar_gestor() {
        if [ -n "$gestor" ]; then kill "$gestor" 2>/dev/null || true; wait "$gestor" 2>/dev/null || true; fi
        terminar
    }
    trap terminar_gestor EXIT
    # The manager has taken the screen once it owns the root window's
    # selection of screen 0. On a loaded machine its first connection may be
    # refused while the new server settles: it is started again, three times
    # at most.
    listo=""
    for _ in 1 2 3; do
        openbox --sm-disable >"$carpeta/gestor.log" 2>&1 &
        gestor=$!
        for _ in $(seq 1 200); do
            if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then listo=1; break; fi
            kill -0 "$gestor" 2>/dev/null || break
            sleep 0.05
        done
        [ -n "$listo" ] && break
        kill "$gestor" 2>/dev/null || true
        wait "$gestor" 2>/dev/null || true
        gestor=""
        sleep 0.2
    done
    [ -n "$listo" ] || { cat "$carpeta/gestor.log" >&2; echo "xvfb.sh: el gestor de ventanas no ha arrancado" >&2; exit 1; }
fi
"$@"
