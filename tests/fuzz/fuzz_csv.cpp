// Fuzz target for the CSV reader: see ContactFuzz.h for what it checks.

#include "ContactFuzz.h"
#include "settings/CsvReader.h"
#include "settings/CsvWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vb::fuzz::checkContacts<vb::CsvReader>(
        data, size, [](const std::vector<vb::ContactTexts>& contacts, QByteArray& file) {
            const vb::CsvWriter writer;
            writer.appendHeader(file);
            for (const vb::ContactTexts& t : contacts)
                writer.appendRow(vb::fuzz::recordOf(t), file);
        });
    return 0;
}
