#!/bin/sh
# Builds the book file reader's fuzz target with clang's libFuzzer and runs it
# on the committed corpus for a while (default 60 s); new inputs that widen
# coverage are merged back into the corpus.
set -e
cd "$(dirname "$0")/.."
SECONDS_TO_RUN=${1:-60}
CXX=${CXX:-clang++}
OUT=build-fuzz
mkdir -p "$OUT/new"
# shellcheck disable=SC2046
$CXX -std=c++20 -O1 -g -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -I. $(pkg-config --cflags Qt6Core) \
    core/AddressRecord.cpp core/BookFile.cpp core/FieldCatalog.cpp core/RecordList.cpp \
    core/SafeSave.cpp core/SortKey.cpp core/StreamReader.cpp core/StreamWriter.cpp \
    platform/MessageService.cpp tests/fuzz/fuzz_bookfile.cpp \
    $(pkg-config --libs Qt6Core) -o "$OUT/fuzz_bookfile"
"$OUT/fuzz_bookfile" -max_total_time="$SECONDS_TO_RUN" -max_len=4096 -timeout=5 \
    "$OUT/new" tests/fuzz/corpus/bookfile
"$OUT/fuzz_bookfile" -merge=1 tests/fuzz/corpus/bookfile "$OUT/new"
