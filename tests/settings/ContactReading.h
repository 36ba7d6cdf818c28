#pragma once
// Reads a vCard or CSV file held in memory with the given reader, fed in
// pieces of step bytes (the whole file at once when step is 0); and the
// texts that tests expect, given field by field.

#include "settings/ContactText.h"

#include <QList>
#include <QPair>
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

using Fields = QList<QPair<int, QByteArray>>;

// The texts of a contact: these fields given, the others empty.
inline ContactTexts textsOf(const Fields& fields) {
    ContactTexts texts;
    for (const auto& [f, text] : fields)
        texts[size_t(f)] = text;
    return texts;
}

} // namespace vb::test
