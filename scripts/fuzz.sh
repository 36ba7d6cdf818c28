#!/bin/sh
# Builds the fuzz targets of tests/fuzz with clang's libFuzzer and runs each on
# its committed corpus for a while (default 60 s); new inputs that widen
# coverage are merged back into the corpus. A target's fuzz_<name>.libs, if
# there, names the libraries it needs beyond Qt Core: a pkg-config package or
# an -l flag a line.
#
#   fuzz.sh [SECONDS [NAME ...]]    NAME: bookfile, ... (default: every target)
set -e
cd "$(dirname "$0")/.."
SECONDS_TO_RUN=${1:-60}
[ $# -gt 0 ] && shift
NAMES=$*
if [ -z "$NAMES" ]; then
    for f in tests/fuzz/fuzz_*.cpp; do
        n=${f##*/fuzz_}
        NAMES="$NAMES ${n%.cpp}"
    done
fi
CXX=${CXX:-clang++}
OUT=build-fuzz
for name in $NAMES; do
    target=tests/fuzz/fuzz_$name
    sources=""
    [ -f "$target.sources" ] && sources=$(cat "$target.sources")
    libs=""
    if [ -f "$target.libs" ]; then
        while read -r lib; do
            case $lib in
                "") ;;
                -*) libs="$libs $lib" ;;
                *) libs="$libs $(pkg-config --cflags --libs "$lib")" ;;
            esac
        done <"$target.libs"
    fi
    mkdir -p "$OUT/new-$name" "tests/fuzz/corpus/$name"
    # shellcheck disable=SC2046,SC2086
    $CXX -std=c++20 -DQT_NO_KEYWORDS -O1 -g -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
        -I. $(pkg-config --cflags Qt6Core) $sources "$target.cpp" \
        $(pkg-config --libs Qt6Core) $libs -o "$OUT/fuzz_$name"
    "$OUT/fuzz_$name" -max_total_time="$SECONDS_TO_RUN" -max_len=4096 -timeout=5 \
        "$OUT/new-$name" "tests/fuzz/corpus/$name"
    "$OUT/fuzz_$name" -merge=1 "tests/fuzz/corpus/$name" "$OUT/new-$name"
done
