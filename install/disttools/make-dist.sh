#!/bin/sh
# Builds the distribution folder the way the program's disk was laid out:
# the installer, its script FILES.DAT and the application's files compressed
# in SZDD form, each under its name with the last character replaced by "_"
# and that character recorded in the file, so the installer can restore it.
#
#   make-dist.sh BUILD_DIR DIST_DIR
set -eu

BUILD=$(cd "$1" && pwd)
DIST=$2
SRC=$(cd "$(dirname "$0")/../.." && pwd)

for tool in "$BUILD/bin/vellbook" "$BUILD/bin/install" "$BUILD/disttools/vb_diststarter"; do
    [ -x "$tool" ] || { echo "make-dist: $tool is not built" >&2; exit 1; }
done
for tool in mscompress msexpand strip; do
    command -v $tool >/dev/null || { echo "make-dist: $tool is missing" >&2; exit 1; }
done

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir "$stage/main" "$stage/help" "$stage/dist"

# Programs go onto the disk without their debugging information.
strip -o "$stage/main/vellbook" "$BUILD/bin/vellbook"
"$BUILD/disttools/vb_diststarter" "$stage/main"
cp "$SRC/install/resources/dist/modems.inf" "$stage/main/modems.inf"
# The menu shows each item with the picture installed beside its program
# under the program's name.
cp "$SRC/resources/bitmaps/icon.png" "$stage/main/vellbook.png"
# The help pages go into one folder; two pages of one name cannot.
find "$SRC/resources/help" -type f | LC_ALL=C sort | while read -r page; do
    name=$(basename "$page")
    if [ -e "$stage/help/$name" ]; then
        echo "make-dist: two help files named $name" >&2
        exit 1
    fi
    cp "$page" "$stage/help/$name"
done

# compress SECTION_FOLDER NAME: prints the name the file has on the disk.
compress() {
    dir=$1
    name=$2
    last=$(printf '%s' "$name" | tail -c 1)
    packed="${name%?}_"
    # mscompress mangles files shorter than 16 bytes; those, and any file
    # that does not come back whole, go onto the disk as they are (the
    # installer copies such files unchanged).
    if [ "$(stat -c %s "$dir/$name")" -lt 16 ]; then
        cp "$dir/$name" "$dir/${name}_"
        packed=$name
    else
        (cd "$dir" && mscompress "$name" >/dev/null)
        if ! msexpand <"$dir/${name}_" 2>/dev/null | cmp -s - "$dir/$name"; then
            cp "$dir/$name" "$dir/${name}_"
            packed=$name
        fi
    fi
    if [ -e "$stage/dist/$packed" ]; then
        echo "make-dist: $name and another file both become $packed" >&2
        exit 1
    fi
    mv "$dir/${name}_" "$stage/dist/$packed"
    if [ "$packed" != "$name" ]; then
        # Offset 9 of the header holds the character "_" stands for.
        printf '%s' "$last" | dd of="$stage/dist/$packed" bs=1 seek=9 count=1 conv=notrunc status=none
    fi
    printf '%s\n' "$packed"
}

# section FOLDER: prints the size line and the file lines of one section.
section() {
    dir=$1
    size=0
    count=0
    for f in $(cd "$dir" && LC_ALL=C ls); do
        size=$((size + $(stat -c %s "$dir/$f")))
        count=$((count + 1))
    done
    if [ "$count" -gt 25 ]; then
        echo "make-dist: $dir holds more than 25 files" >&2
        exit 1
    fi
    echo "$size"
    for f in $(cd "$dir" && LC_ALL=C ls); do
        compress "$dir" "$f"
    done
}

main_files=$(section "$stage/main")
# The help section's program file is what an upgrade searches the disks for,
# so it carries a name of its own: a copy of the contents page.
help_program=vbhelp.html
cp "$stage/help/index.html" "$stage/help/$help_program"
cp "$SRC/resources/bitmaps/icon.png" "$stage/help/vbhelp.png"
help_files=$(section "$stage/help")

# The script is a DOS text: CR LF line ends.
{
    printf '%s\n' 'V1.6S'
    printf '%s\n' 'C:\VELLBOOK\'
    printf '%s\n' 'Vellumark Book'
    printf '%s\n' 'Vellumark Book'
    printf '%s\n' ''
    printf '%s\n' 'vellbook'
    printf '%s\n' "$main_files"
    printf '%s\n' '>>'
    printf '%s\n' 'Vellumark Book'
    printf '%s\n' 'Vellumark Book Help'
    printf '%s\n' 'HELP\'
    printf '%s\n' "$help_program"
    printf '%s\n' "$help_files"
    printf '%s\n' '<<'
} | sed 's/$/\r/' >"$stage/dist/FILES.DAT"

strip -o "$stage/dist/install" "$BUILD/bin/install"

rm -rf "$DIST"
mkdir -p "$(dirname "$DIST")"
cp -r "$stage/dist" "$DIST"
echo "make-dist: $(cd "$DIST" && pwd)"
