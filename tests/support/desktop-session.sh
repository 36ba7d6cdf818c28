#!/bin/sh
# A desktop of its own for one whole-program test, so that any number of them
# run side by side: a virtual X server on a display number it picks itself
# (Xvfb -displayfd, with a cookie of its own), a private D-Bus session bus,
# and a temporary home with its XDG folders and a runtime folder. The command
# runs in it; when the command ends, however it ends, the bus and the X
# server are stopped by their PIDs, then whatever else still runs in this
# desktop (the services the bus started, a screen reader a test left), and
# the folder is removed.
#
#   desktop-session.sh COMMAND [ARGS...]
#
# The command's exit status is the script's.
set -eu

[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/vb-desktop.XXXXXXXX")
# Every process started in this desktop carries its folder in this variable,
# also those the bus starts on demand: that is how they are found at the end.
export VB_DESKTOP_SESSION="$work"
xserver=
bus=
child=

# stop PID: ends one of our own processes and waits until it has gone.
stop() {
    [ -n "$1" ] || return 0
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}
# left: the processes still running in this desktop, but the one that asks.
left() {
    env -u VB_DESKTOP_SESSION grep -lzxF "VB_DESKTOP_SESSION=$work" /proc/[0-9]*/environ \
        2>/dev/null | sed 's|^/proc/\([0-9]*\)/environ$|\1|'
}
finish() {
    status=$?
    trap - EXIT HUP INT TERM
    # Whoever read our output may have gone (CTest stopped, Ctrl+C): the
    # messages below are lost then, but the clean-up still runs to its end.
    set +e
    trap '' PIPE
    stop "$child"
    stop "$bus"
    if [ -n "$xserver" ] && ! kill -0 "$xserver" 2>/dev/null; then
        echo "desktop-session: the X server ended before the test did" >&2
        cat "$work/xvfb.log" >&2
    fi
    stop "$xserver"
    if [ "$status" -ne 0 ]; then
        echo "desktop-session: the X server's log:" >&2
        cat "$work/xvfb.log" >&2
    fi
    # What loses its bus or its display ends by itself; a process that has
    # not within five seconds is made to.
    for pid in $(left); do
        timeout 5 tail -s 0.1 --pid="$pid" -f /dev/null || kill -KILL "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
    exit "$status"
}
trap finish EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# The X server reads every cookie of its file whatever display it names;
# clients find theirs under the display number once it is known.
cookie=$(mcookie)
: >"$work/server.auth"
: >"$work/Xauthority"
xauth -q -f "$work/server.auth" add :0 . "$cookie"
# Each server writes one line, its display number or its bus address, once
# it takes connections; reading it is the wait. One that fails closes the
# FIFO, and the read comes back empty.
mkfifo "$work/display" "$work/address"
# ready WHAT FIFO LOG: the line the server just started writes to FIFO;
# without one, WHAT did not start: its LOG is shown and the script fails.
ready() {
    line=
    read -r line <"$2" || true
    if [ -z "$line" ]; then
        echo "desktop-session: the $1 did not start" >&2
        cat "$3" >&2
        return 1
    fi
    printf '%s\n' "$line"
}
# Without -noreset the server starts afresh each time its last client
# leaves, and makes its sockets anew when their file is gone; another server
# starting with -displayfd removes the socket files of the displays it tries
# on its way, and the new sockets then take no connections. Kept as it is,
# the server keeps its abstract socket, which clients try first. -audit 1
# logs any connection the server refuses.
Xvfb -displayfd 3 -auth "$work/server.auth" -nolisten tcp -noreset -audit 1 -screen 0 1024x768x24 \
    3>"$work/display" </dev/null >"$work/xvfb.log" 2>&1 &
xserver=$!
number=$(ready "X server" "$work/display" "$work/xvfb.log")
export DISPLAY=":$number"
export XAUTHORITY="$work/Xauthority"
xauth -q -f "$XAUTHORITY" add "$DISPLAY" . "$cookie"

export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export XDG_CACHE_HOME="$HOME/.cache" XDG_STATE_HOME="$HOME/.local/state"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The bus starts services on demand (the accessibility bus, for one); they
# see this desktop's display and home.
dbus-daemon --session --nofork --nopidfile --print-address=3 \
    3>"$work/address" </dev/null >/dev/null 2>"$work/dbus.log" &
bus=$!
DBUS_SESSION_BUS_ADDRESS=$(ready "session bus" "$work/address" "$work/dbus.log")
export DBUS_SESSION_BUS_ADDRESS
unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME WAYLAND_DISPLAY XDG_SESSION_TYPE SESSION_MANAGER \
    AT_SPI_BUS_ADDRESS

# In the background, so that a signal to this script ends the command too.
"$@" &
child=$!
status=0
wait "$child" || status=$?
child=
exit "$status"
