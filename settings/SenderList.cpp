/*
 * Converts one stored sender between memory and its five counted texts, in file order.
 */
#include "settings/SenderList.h"

namespace vb {

const QString SenderList::kFileName = QStringLiteral("sender.lst");

bool SenderList::readItem(StreamReader& in, SenderAddress& a) {
    for (QByteArray& line : a.lines)
        line = in.readCountedText().left(SenderAddress::kMaxLine);
    // Asked once, after all five lines were attempted.
    return in.ok();
}

void SenderList::writeItem(StreamWriter& out, const SenderAddress& a) {
    for (const QByteArray& line : a.lines)
        out.writeCountedText(line);
}

} // namespace vb
