#include "dial/PrefixList.h"

#include "core/InputFile.h"
#include "core/ListAllocation.h"
#include "core/SortKey.h"
#include "core/StreamReader.h"
#include "core/StreamWriter.h"

namespace vb {

const QString PrefixList::kFileName = QStringLiteral("prefix.lst");

int PrefixList::compareNames(QByteArrayView a, QByteArrayView b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char ca = SortKey::fold(static_cast<unsigned char>(a[i]));
        const unsigned char cb = SortKey::fold(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char ca = static_cast<unsigned char>(a[i]);
        const unsigned char cb = static_cast<unsigned char>(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return 0;
}

bool PrefixList::insert(PrefixEntry entry) {
    if (count() >= INT16_MAX)
        return false;
    // A list read from a file need not be in order, so look at every name.
    for (const PrefixEntry& e : m_items) {
        if (e.name == entry.name)
            return false;
    }
    auto it = m_items.begin();
    while (it != m_items.end()) {
        if (compareNames(it->name, entry.name) > 0)
            break;
        ++it;
    }
    m_items.insert(it, std::move(entry));
    m_capacity = grownCapacity(m_capacity, m_delta, count());
    return true;
}

void PrefixList::removeAt(int pos) {
    if (pos >= 0 && pos < count())
        m_items.erase(m_items.begin() + pos);
}

bool PrefixList::read(QIODevice& device) {
    m_items.clear();
    m_capacity = 3;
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
        PrefixEntry e;
        e.name = in.readCountedText();
        e.number = in.readCountedText();
        if (!in.ok())
            return false;
        m_items.push_back(std::move(e));
        m_capacity = grownCapacity(m_capacity, m_delta, count());
    }
    in.readByte(); // duplicates allowed, always 0
    return in.ok();
}

bool PrefixList::write(QIODevice& device) const {
    StreamWriter out(device);
    out.writeListHeader(
        {int16_t(count()), std::max<int16_t>(m_capacity, int16_t(count())), m_delta});
    for (const PrefixEntry& e : m_items) {
        out.writeWord(kTypeTag);
        out.writeCountedText(e.name);
        out.writeCountedText(e.number);
    }
    out.writeByte(0);
    return out.flush();
}

PrefixList PrefixList::load(const QString& path) {
    PrefixList list;
    InputFile f(path, InputFile::kSettingsLimit);
    if (f.isOpen())
        list.read(f);
    return list;
}

bool PrefixList::save(const QString& path, const SaveFaults& faults) const {
    return SafeSave::save(
        path, [this](QIODevice& d) { return write(d); }, faults);
}

} // namespace vb
