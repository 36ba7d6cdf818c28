#include "reports/ReportTemplateList.h"

#include "core/InputFile.h"
#include "core/ListAllocation.h"
#include "core/SortKey.h"
#include "core/StreamReader.h"
#include "core/StreamWriter.h"

namespace vb {

const QString ReportTemplateList::kFileName = QStringLiteral("data.rpt");

namespace {

// Template names sort as the book's texts do: ASCII letters folded, bytes
// unsigned, a prefix first.
int compareNames(QByteArrayView a, QByteArrayView b) {
    return SortKey::compareTexts(a, b);
}

bool validName(QByteArrayView name) {
    return !name.isEmpty() && name.size() <= ReportTemplateList::kMaxNameLength;
}

} // namespace

int ReportTemplateList::indexOf(QByteArrayView name) const {
    for (int i = 0; i < count(); ++i) {
        if (compareNames(m_items[size_t(i)].name, name) == 0)
            return i;
    }
    return -1;
}

bool ReportTemplateList::insert(ReportTemplate t) {
    if (!validName(t.name) || indexOf(t.name) >= 0 || count() >= INT16_MAX)
        return false;
    auto it = m_items.begin();
    while (it != m_items.end() && compareNames(it->name, t.name) < 0)
        ++it;
    m_items.insert(it, std::move(t));
    m_capacity = grownCapacity(m_capacity, m_delta, count());
    return true;
}

void ReportTemplateList::removeAt(int pos) {
    if (pos >= 0 && pos < count())
        m_items.erase(m_items.begin() + pos);
}

bool ReportTemplateList::read(QIODevice& device) {
    m_items.clear();
    m_capacity = 1;
    m_delta = 1;
    StreamReader in(device);
    const ListHeader h = in.readListHeader();
    if (!in.ok() || h.count < 0)
        return false;
    m_capacity = h.capacity;
    m_delta = h.delta;
    for (int i = 0; i < h.count; ++i) {
        if (in.readWord() != kTypeTag || !in.ok())
            return false;
        const int length = in.readWord();
        if (!in.ok() || length < 1 || length > kMaxNameLength)
            return false;
        ReportTemplate t;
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
        m_items.push_back(std::move(t));
        m_capacity = grownCapacity(m_capacity, m_delta, count());
    }
    in.readByte(); // duplicates allowed: always 0
    return in.ok();
}

bool ReportTemplateList::write(QIODevice& device) const {
    StreamWriter out(device);
    out.writeListHeader(
        {int16_t(count()), std::max<int16_t>(m_capacity, int16_t(count())), m_delta});
    for (const ReportTemplate& t : m_items) {
        out.writeWord(kTypeTag);
        out.writeCountedText(t.name);
        out.writeBytes(t.block.toBytes());
        out.writeInt16(t.groupBy);
        out.writeInt16(t.orderBy);
        out.writeBytes(t.font.toBytes());
    }
    out.writeByte(0);
    return out.flush();
}

ReportTemplateList ReportTemplateList::load(const QString& fileName) {
    ReportTemplateList list;
    InputFile f(fileName, InputFile::kSettingsLimit);
    if (f.isOpen())
        list.read(f);
    return list;
}

bool ReportTemplateList::save(const QString& fileName, const SaveFaults& faults) const {
    return SafeSave::save(
        fileName, [this](QIODevice& d) { return write(d); }, faults);
}

} // namespace vb
