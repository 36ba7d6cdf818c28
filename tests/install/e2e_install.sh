#!/bin/sh
# The setup program as a user meets it: `make dist`, then `install` run from
# the distribution folder on the test's desktop, driven by keys through a
# first-time installation and an upgrade over a changed book, with a
# temporary home. Checks the installed files and the desktop's menu entries.
#
#   e2e_install.sh SOURCE_DIR BUILD_DIR
#
# It runs in a desktop session of its own (tests/support/desktop-session.sh);
# VB_DRIVE names the program that drives the installer's windows.
set -eu

SRC=$(cd "$1" && pwd)
BUILD=$(cd "$2" && pwd)
# The suite may run under make; the inner make has a job server of its own.
unset MAKEFLAGS MFLAGS MAKELEVEL

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/install.log" ] && sed 's/^/  install: /' "$work/install.log" >&2
    exit 1
}

make -C "$SRC" --no-print-directory dist BUILD="$BUILD" DIST="$work/dist" >"$work/make.log" 2>&1 ||
    { cat "$work/make.log" >&2; fail "make dist"; }
for f in FILES.DAT install vellboo_ DATA.da_ LIST1.cm_ LIST6.cm_ modems.in_; do
    [ -e "$work/dist/$f" ] || fail "dist/$f missing"
done

export HOME="$work/home"
export XDG_DATA_HOME="$HOME/.local/share" XDG_CONFIG_HOME="$HOME/.config"
export XDG_RUNTIME_DIR="$work/run"
export VB_INSTALL_TICK_MS=100
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# Distribution folders that try to make the installer hang, fill the disk
# or copy a file of the user's: FILES.DAT as a FIFO, as a link to /dev/zero
# and as a link out of the folder; then a good script listing such files.
hostile=$work/hostile
printf 'a key of the user'"'"'s\n' >"$HOME/secret.key"
script='V1.6\r\nC:\\HOSTILE\\\r\nHostile\r\nHostile\r\n\r\nreadme.txt\r\n100\r\n'
for kind in fifo zero outward files; do
    mkdir -p "$hostile/$kind"
    cp "$work/dist/install" "$hostile/$kind/"
done
mkfifo "$hostile/fifo/FILES.DAT"
ln -s /dev/zero "$hostile/zero/FILES.DAT"
printf "$script"'readme.txt\r\n<<\r\n' >"$HOME/FILES.DAT"
ln -s "$HOME/FILES.DAT" "$hostile/outward/FILES.DAT"
printf "$script"'pipe\r\nzero\r\nkey\r\nreadme.txt\r\n<<\r\n' >"$hostile/files/FILES.DAT"
mkfifo "$hostile/files/pipe"
ln -s /dev/zero "$hostile/files/zero"
ln -s "$HOME/secret.key" "$hostile/files/key"
echo 'stored as it is' >"$hostile/files/readme.txt"
unset QT_QPA_PLATFORM

# run NAME DIST TITLE KEYS...: one run of the installer of DIST, window by
# window: the title pattern of each and the keys pressed in it.
run() {
    name=$1
    from=$2
    shift 2
    "$VB_DRIVE" "$from/install" "$@" >>"$work/install.log" 2>&1 || fail "$name"
}
# timed NAME DIST TITLE KEYS...: as run, and no longer than 15 seconds.
timed() {
    start=$(date +%s)
    run "$@"
    took=$(($(date +%s) - start))
    [ "$took" -le 15 ] || fail "$1: took $took s"
}

run first-time "$work/dist" \
    "^Installation Program$" Return \
    "^Installer - Message 1$" Return \
    "^Installer for Windows$" Return \
    "^INFORMATION$" Return

book=$HOME/VELLBOOK
[ -f "$book/DATA.dat" ] || fail "first-time: no book installed"
# The user's book and lists change; the old program is told apart.
printf 'records added by the user' >>"$book/DATA.dat"
printf 'a city typed by the user' >>"$book/LIST1.cmb"
cp "$book/DATA.dat" "$book/LIST1.cmb" "$HOME/"
printf '#!/bin/sh\necho old program\n' >"$book/vellbook"

run upgrade "$work/dist" \
    "^Installation Program$" Return \
    "^Installer - Message 1$" "Tab Return" \
    "^UPGRADE installation:  Vellumark Book$" Return \
    "^UPGRADE installation:  Vellumark Book Help$" Return \
    "^INFORMATION$" Return

# Hostile disks: each installer ends within seconds, whatever its script or
# files are.
for kind in fifo zero outward; do
    timed "script $kind" "$hostile/$kind" "^Installation Program$" Return "^ERROR$" Return
done
timed "listed files" "$hostile/files" \
    "^Installation Program$" Return \
    "^Installer for Windows$" Return \
    "^ERROR$" Return

book=$HOME/VELLBOOK
strip -o "$work/vellbook" "$BUILD/bin/vellbook"
cmp -s "$book/vellbook" "$work/vellbook" || fail "vellbook is not the built program"
[ -x "$book/vellbook" ] || fail "vellbook is not executable"
grep -q "echo old program" "$book/vellbook.ex\$" || fail "old program not kept as vellbook.ex\$"
cmp -s "$book/DATA.dat" "$HOME/DATA.dat" || fail "the user's book was replaced"
cmp -s "$book/LIST1.cmb" "$HOME/LIST1.cmb" || fail "the user's pick list was replaced"
"$BUILD/disttools/vb_diststarter" "$work" || fail "starter files"
for n in 2 3 4 5 6; do
    cmp -s "$book/LIST$n.cmb" "$work/LIST$n.cmb" || fail "LIST$n.cmb differs from the starter list"
done
cmp -s "$book/modems.inf" "$SRC/install/resources/dist/modems.inf" || fail "modems.inf differs"
for page in "$SRC"/resources/help/*; do
    [ -f "$page" ] || continue
    cmp -s "$book/HELP/$(basename "$page")" "$page" || fail "help page $(basename "$page") differs"
done
[ -f "$book/HELP/vbhelp.ex\$" ] || fail "old help contents not kept as vbhelp.ex\$"
cmp -s "$book/HELP/vbhelp.html" "$SRC/resources/help/index.html" || fail "help contents differ"

apps=$XDG_DATA_HOME/applications
set -- "$apps"/vellbook-vellumark-book-*.desktop
[ $# -eq 2 ] || fail "expected 2 desktop entries, found $#: $*"
grep -qx "Exec=\"$book/vellbook\"" "$apps/vellbook-vellumark-book-vellumark-book.desktop" ||
    fail "program entry does not run the installed program"
grep -qx "Path=$book" "$apps/vellbook-vellumark-book-vellumark-book.desktop" ||
    fail "program entry does not start in the installed directory"
[ -f "$XDG_DATA_HOME/desktop-directories/vellbook-vellumark-book.directory" ] || fail "no .directory"
[ -f "$XDG_CONFIG_HOME/menus/applications-merged/vellbook-vellumark-book.menu" ] || fail "no .menu"
grep -qx "Icon=$book/vellbook.png" "$apps/vellbook-vellumark-book-vellumark-book.desktop" ||
    fail "program entry has not the installed icon"
grep -qx "Icon=$book/HELP/vbhelp.png" "$apps/vellbook-vellumark-book-vellumark-book-help.desktop" ||
    fail "help entry has not the installed icon"
cmp -s "$book/vellbook.png" "$SRC/resources/bitmaps/icon.png" || fail "icon not installed"
for entry in "$apps"/*.desktop; do
    grep -q "^Categories=Office;ContactManagement;" "$entry" || fail "no main category in $entry"
done
# Not a word from the validator, not even a hint.
desktop-file-validate "$apps"/*.desktop "$XDG_DATA_HOME"/desktop-directories/*.directory \
    >"$work/validate.log" 2>&1 || { cat "$work/validate.log" >&2; fail "desktop-file-validate"; }
if [ -s "$work/validate.log" ]; then
    cat "$work/validate.log" >&2
    fail "desktop-file-validate complains"
fi

# The hostile disks installed nothing but their one good file.
[ "$(ls -A "$HOME/HOSTILE")" = "readme.txt" ] ||
    fail "hostile disk installed: $(ls -A "$HOME/HOSTILE" | tr '\n' ' ')"
echo "install e2e: ok"
