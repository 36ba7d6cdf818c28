#include "record/ColorTemplateList.h"

#include "core/InputFile.h"
#include "core/ListAllocation.h"
#include "core/SortKey.h"
#include "core/StreamReader.h"
#include "core/StreamWriter.h"

namespace vb {

namespace {

// Template names sort as the book's texts do: ASCII letters folded, bytes
// unsigned, a prefix first.
int compareNames(QByteArrayView a, QByteArrayView b) {
    return SortKey::compareTexts(a, b);
}

} // namespace

int ColorTemplateList::indexOf(QByteArrayView name) const {
    // A file written elsewhere need not be in order, so look at every name.
    for (int i = 0; i < count(); ++i) {
        if (compareNames(m_items[size_t(i)].name, name) == 0)
            return i;
    }
    return -1;
}

void ColorTemplateList::makeRoomFor(int n) {
    m_capacity = grownCapacity(m_capacity, m_delta, n);
}

bool ColorTemplateList::insert(ColorTemplate t) {
    if (indexOf(t.name) >= 0 || count() >= INT16_MAX)
        return false;
    auto it = m_items.begin();
    while (it != m_items.end() && compareNames(it->name, t.name) < 0)
        ++it;
    m_items.insert(it, std::move(t));
    makeRoomFor(count());
    return true;
}

void ColorTemplateList::removeAt(int pos) {
    if (pos >= 0 && pos < count())
        m_items.erase(m_items.begin() + pos);
}

bool ColorTemplateList::read(QIODevice& device) {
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
        ColorTemplate t;
        t.name = in.readCountedText();
        for (int32_t& v : t.indexes)
            v = in.readInt32();
        if (!in.ok())
            return false;
        m_items.push_back(std::move(t));
        makeRoomFor(count());
    }
    in.readByte(); // duplicates flag, always 0
    return in.ok();
}

bool ColorTemplateList::write(QIODevice& device) const {
    StreamWriter out(device);
    out.writeListHeader(
        {int16_t(count()), std::max<int16_t>(m_capacity, int16_t(count())), m_delta});
    for (const ColorTemplate& t : m_items) {
        out.writeWord(kTypeTag);
        out.writeCountedText(t.name);
        for (int32_t v : t.indexes)
            out.writeInt32(v);
    }
    out.writeByte(0);
    return out.flush();
}

ColorTemplateList ColorTemplateList::load(const QString& fileName) {
    ColorTemplateList list;
    InputFile f(fileName, InputFile::kSettingsLimit);
    if (f.isOpen())
        list.read(f);
    return list;
}

bool ColorTemplateList::save(const QString& fileName, const SaveFaults& faults) const {
    return SafeSave::save(
        fileName, [this](QIODevice& d) { return write(d); }, faults);
}

} // namespace vb
