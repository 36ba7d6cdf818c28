// Fuzz target for the options reader (quorvan.opt): any bytes must be read
// without a crash, a leak or a hang into texts no longer than their fields,
// and the options written then must read back to the same options.

#include "settings/ProgramOptions.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

QByteArray written(const vb::ProgramOptions& options) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    if (!options.write(out))
        std::abort();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    vb::ProgramOptions options;
    options.read(in);
    for (int line = 0; line < vb::ProgramOptions::kSenderLineCount; ++line) {
        if (options.senderLine(line).size() > vb::ProgramOptions::kSenderLineCapacity)
            std::abort();
    }
    for (const QByteArray& text : {options.initString(), options.hangUpString(),
                                   options.configString(), options.modemName()}) {
        if (text.size() > vb::ProgramOptions::kModemTextCapacity)
            std::abort();
    }

    const QByteArray first = written(options);
    QBuffer again(const_cast<QByteArray*>(&first));
    again.open(QIODevice::ReadOnly);
    vb::ProgramOptions reread;
    if (reread.read(again) != vb::ProgramOptions::ReadResult::Ok || !again.atEnd() ||
        written(reread) != first)
        std::abort();
    return 0;
}
