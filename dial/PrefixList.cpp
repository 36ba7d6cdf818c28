/*
 * Reads and writes a single prefix entry as two counted texts, name first and then number, in both
 * directions.
 */
#include "dial/PrefixList.h"

namespace vb {

const QString PrefixList::kFileName = QStringLiteral("prefix.lst");

bool PrefixList::readItem(StreamReader& in, PrefixEntry& e) {
    e.name = in.readCountedText();
    e.number = in.readCountedText();
    return in.ok();
}

void PrefixList::writeItem(StreamWriter& out, const PrefixEntry& e) {
    out.writeCountedText(e.name);
    out.writeCountedText(e.number);
}

} // namespace vb
