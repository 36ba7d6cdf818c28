/*
 * Reads and writes a template's part of the list file and turns away names outside 1 to 79 bytes
 * on both ways in. The record carries no field names, so readItem and writeItem must keep the same
 * fields in the same order and sizes.
 */
#include "reports/ReportTemplateList.h"

namespace vb {

const QString ReportTemplateList::kFileName = QStringLiteral("data.rpt");

namespace {

bool validName(qsizetype length) {
    return length >= 1 && length <= ReportTemplateList::kMaxNameLength;
}

} // namespace

int ReportTemplateList::insert(ReportTemplate t) {
    if (!validName(t.name.size()))
        return -1;
    return StoredList::insert(std::move(t));
}

// On false, t may be partly filled, since the fields go in as they are read.
bool ReportTemplateList::readItem(StreamReader& in, ReportTemplate& t) {
    const int length = in.readWord();
    // A length of 0 or 80 ends the reading before a byte of the name is taken.
    if (!in.ok() || !validName(length))
        return false;
    QByteArray block;
    QByteArray font;
    if (!in.appendBytes(t.name, length) || !in.appendBytes(block, OptionsBlock::kSize))
        return false;
    t.block = OptionsBlock::fromBytes(block);
    t.groupBy = in.readInt16();
    t.orderBy = in.readInt16();
    if (!in.appendBytes(font, FontRecord::kSize))
        return false;
    t.font = FontRecord::fromBytes(font);
    return true;
}

void ReportTemplateList::writeItem(StreamWriter& out, const ReportTemplate& t) {
    out.writeCountedText(t.name);
    out.writeBytes(t.block.toBytes());
    out.writeInt16(t.groupBy);
    out.writeInt16(t.orderBy);
    out.writeBytes(t.font.toBytes());
}

} // namespace vb
