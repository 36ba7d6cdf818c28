#!/bin/sh
# A desktop of its own for one whole-program test, so that any number of them
# run side by side: a virtual X server on a display number it picks itself
# (Xvfb -displayfd, with a cookie of its own), a private D-Bus session bus,
# and a temporary home with its XDG folders and a runtime folder. The command
# runs in it; when the command ends, however it ends, the bus and the X
# server are stopped by their PIDs and the folder is removed.
#
#   desktop-session.sh COMMAND [ARGS...]
#
# The command's exit status is the script's.
set -eu

[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/vb-desktop.XXXXXXXX")
xserver=
bus=
child=

# stop PID: ends one of our own processes and waits until it has gone.
stop() {
    [ -n "$1" ] || return 0
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}
finish() {
    status=$?
    trap - EXIT HUP INT TERM
    stop "$child"
    stop "$bus"
    stop "$xserver"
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
Xvfb -displayfd 3 -auth "$work/server.auth" -nolisten tcp -screen 0 1024x768x24 \
    3>"$work/display" </dev/null >"$work/xvfb.log" 2>&1 &
xserver=$!
number=
read -r number <"$work/display" || true
if [ -z "$number" ]; then
    echo "desktop-session: the X server did not start" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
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
address=
read -r address <"$work/address" || true
if [ -z "$address" ]; then
    echo "desktop-session: the session bus did not start" >&2
    cat "$work/dbus.log" >&2
    exit 1
fi
export DBUS_SESSION_BUS_ADDRESS="$address"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY XDG_SESSION_TYPE SESSION_MANAGER

# In the background, so that a signal to this script ends the command too.
"$@" &
child=$!
status=0
wait "$child" || status=$?
child=
exit "$status"
