// Fuzz target for the options reader (quorvan.opt): any bytes must be read
// without a crash, a leak or a hang into texts no longer than their fields,
// and the options written then must read back to the same options.

#include "RoundTrip.h"
#include "settings/ProgramOptions.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vb::fuzz;
    vb::ProgramOptions options;
    readFrom(options, input(data, size));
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
    vb::ProgramOptions reread;
    bool atEnd = false;
    if (readFrom(reread, first, &atEnd) != vb::ProgramOptions::ReadResult::Ok || !atEnd ||
        written(reread) != first)
        std::abort();
    return 0;
}
