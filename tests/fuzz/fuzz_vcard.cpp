// Fuzz target for the vCard reader: see ContactFuzz.h for what it checks.

#include "ContactFuzz.h"
#include "settings/VCardReader.h"
#include "settings/VCardWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vb::fuzz::checkContacts<vb::VCardReader>(
        data, size, [](const std::vector<vb::ContactTexts>& contacts, QByteArray& file) {
            const vb::VCardWriter writer;
            for (const vb::ContactTexts& t : contacts)
                writer.appendCard(vb::fuzz::recordOf(t), file);
        });
    return 0;
}
