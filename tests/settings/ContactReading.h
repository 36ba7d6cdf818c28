#pragma once
// Reads a vCard or CSV file held in memory with the given reader, fed in
// pieces of step bytes (the whole file at once when step is 0).

#include "settings/ContactText.h"

#include <vector>

namespace vb::test {

template <class Reader>
std::vector<ContactTexts> readContacts(QByteArrayView file, qsizetype step = 0,
                                       int* replaced = nullptr,
                                       const IncludedFields& included = ContactText::allFields()) {
    std::vector<ContactTexts> out;
    Reader reader(included, [&](ContactTexts& t) { out.push_back(t); });
    if (step <= 0)
        step = std::max<qsizetype>(file.size(), 1);
    for (qsizetype i = 0; i < file.size(); i += step)
        reader.feed(file.sliced(i, std::min(step, file.size() - i)));
    reader.finish();
    if (replaced)
        *replaced = reader.replaced();
    return out;
}

} // namespace vb::test
