#include "settings/SenderList.h"

#include "core/InputFile.h"
#include "core/ListAllocation.h"
#include "core/SortKey.h"
#include "core/StreamWriter.h"

#include <algorithm>
#include <cstring>

namespace vb {

const QString SenderList::kFileName = QStringLiteral("sender.lst");

int SenderList::compareKeys(const QByteArray& a, const QByteArray& b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int d = int(SortKey::fold(uchar(a[i]))) - int(SortKey::fold(uchar(b[i])));
        if (d != 0)
            return d;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return std::memcmp(a.constData(), b.constData(), size_t(n));
}

int SenderList::insert(SenderAddress address) {
    const auto place = std::lower_bound(m_items.begin(), m_items.end(), address.key(),
                                        [](const SenderAddress& s, const QByteArray& key) {
                                            return compareKeys(s.key(), key) < 0;
                                        });
    if (place != m_items.end() && place->key() == address.key())
        return -1;
    const int at = int(place - m_items.begin());
    m_items.insert(place, std::move(address));
    m_capacity = grownCapacity(m_capacity, m_delta, count());
    return at;
}

void SenderList::removeAt(int i) {
    if (i >= 0 && i < count())
        m_items.erase(m_items.begin() + i);
}

ListHeader SenderList::header() const {
    return {int16_t(count()), m_capacity, m_delta};
}

SenderList SenderList::read(QIODevice& in) {
    SenderList list;
    StreamReader r(in);
    const ListHeader h = r.readListHeader();
    if (!r.ok())
        return list;
    list.m_capacity = std::max<int16_t>(h.capacity, 0);
    list.m_delta = h.delta;
    for (int i = 0; i < h.count; ++i) {
        if (r.readWord() != kTypeTag || !r.ok())
            break;
        SenderAddress a;
        for (QByteArray& line : a.lines)
            line = r.readCountedText().left(SenderAddress::kMaxLine);
        if (!r.ok())
            break;
        list.insert(std::move(a));
    }
    return list;
}

bool SenderList::write(QIODevice& out) const {
    StreamWriter w(out);
    w.writeListHeader(header());
    for (const SenderAddress& a : m_items) {
        w.writeWord(kTypeTag);
        for (const QByteArray& line : a.lines)
            w.writeCountedText(line);
    }
    w.writeByte(0);
    return w.flush();
}

SenderList SenderList::load(const QString& fileName) {
    InputFile f(fileName, InputFile::kSettingsLimit);
    if (!f.isOpen())
        return {};
    return read(f);
}

bool SenderList::save(const QString& fileName, const SaveFaults& faults) const {
    return SafeSave::save(
        fileName, [this](QIODevice& out) { return write(out); }, faults);
}

} // namespace vb
