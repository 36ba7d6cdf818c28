// Fuzz target for the reader of DATA.sync: any bytes are read without a
// crash, a leak or a hang, and what is read writes back to bytes that read
// to the same state.

#include "FuzzCheck.h"
#include "share/SyncState.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    const std::optional<vb::SyncState> state = vb::SyncState::read(in);
    if (!state)
        return 0;
    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    FUZZ_CHECK(state->write(out));
    QBuffer again(&written);
    again.open(QIODevice::ReadOnly);
    const std::optional<vb::SyncState> reread = vb::SyncState::read(again);
    FUZZ_CHECK(reread && *reread == *state);
    return 0;
}
