// Fuzz target for labels.ini: any bytes give a start label of at least 1,
// and what is read writes back to a file that reads the same.

#include "settings/LabelSettings.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const vb::LabelSettings read = vb::LabelSettings::fromFileBytes(bytes);
    FUZZ_CHECK(read.start >= 1);
    const QByteArray written = read.toFileBytes();
    const vb::LabelSettings back = vb::LabelSettings::fromFileBytes(written);
    FUZZ_CHECK(back.onLabels == read.onLabels && back.start == read.start);
    FUZZ_CHECK(back.toFileBytes() == written);
    return 0;
}
