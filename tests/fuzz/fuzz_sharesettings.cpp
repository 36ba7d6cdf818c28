// Fuzz target for the reader of DATA.share: any bytes are read without a
// crash or a hang, into values without control characters, and the settings
// written then read back the same.

#include "FuzzCheck.h"
#include "share/ShareSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const vb::ShareSettings s = vb::ShareSettings::parse(
        QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    for (const QString& v : {s.url, s.user})
        for (QChar c : v)
            FUZZ_CHECK(c.unicode() >= 0x20 && c.unicode() != 0x7F);
    const vb::ShareSettings again = vb::ShareSettings::parse(s.text());
    // Blanks around a value are not kept, and invalid UTF-8 is read as
    // replacement characters, which then stay.
    FUZZ_CHECK(again.url == s.url.trimmed() && again.user == s.user.trimmed() &&
               again.autoSync == s.autoSync);
    return 0;
}
