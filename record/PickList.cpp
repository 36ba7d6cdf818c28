/*
 * Keeps one sorted list of texts and moves it between memory and its file. The items live in a
 * SortedTextSet, with the capacity and growth step carried beside it for the file header. Loading
 * resets the list, reads what it can and then adds the default entry, while saving hands write()
 * to SafeSave as a callback.
 */
#include "record/PickList.h"

#include "core/InputFile.h"
#include "core/ListAllocation.h"
#include "core/StreamReader.h"
#include "core/StreamWriter.h"

namespace vb {

const QByteArray PickList::kUnknown = QByteArrayLiteral("Unknown");

void PickList::makeRoomFor(int n) {
    m_capacity = grownCapacity(m_capacity, m_delta, n);
}

bool PickList::insert(const QByteArray& text) {
    // The limit keeps the count within the signed 16-bit field of the header: at 32767 items a
    // further text is refused.
    if (text.isEmpty() || count() >= INT16_MAX || !m_items.insert(text))
        return false;
    makeRoomFor(count());
    return true;
}

bool PickList::remove(QByteArrayView text) {
    return m_items.remove(text);
}

void PickList::setItems(const SortedTextSet& items) {
    m_items = items;
    // insert() refuses an empty text, so one that arrives inside a whole set is dropped here.
    m_items.remove(QByteArrayView());
    makeRoomFor(count());
}

void PickList::reset() {
    m_items.clear();
    m_capacity = 1;
    m_delta = 1;
}

bool PickList::read(QIODevice& device) {
    reset();
    StreamReader in(device);
    const ListHeader h = in.readListHeader();
    // A negative count must stop here, as the cast for reserve() would turn it into a huge size.
    if (!in.ok() || h.count < 0)
        return false;
    m_capacity = h.capacity;
    m_delta = h.delta;
    // Sorted once at the end: a list stored out of order costs no more.
    std::vector<QByteArray> texts;
    texts.reserve(size_t(h.count));
    bool whole = true;
    for (int i = 0; i < h.count; ++i) {
        QByteArray text = in.readCountedText();
        if (!in.ok()) {
            whole = false;
            break;
        }
        texts.push_back(std::move(text));
    }
    m_items = SortedTextSet(std::move(texts));
    m_items.remove(QByteArrayView());
    makeRoomFor(count());
    if (!whole)
        return false;
    in.readByte(); // duplicates flag, always 0
    return in.ok();
}

bool PickList::write(QIODevice& device) const {
    StreamWriter out(device);
    out.writeListHeader(
        {int16_t(count()), std::max<int16_t>(m_capacity, int16_t(count())), m_delta});
    for (const QByteArray& text : m_items)
        out.writeCountedText(text);
    out.writeByte(0);
    return out.flush();
}

void PickList::load(const QString& path) {
    InputFile f(path.isEmpty() ? fileName() : path, InputFile::kSettingsLimit);
    if (f.isOpen())
        read(f);
    else
        reset();
    // Runs after a failed or partial read too, and changes nothing when the file already held the
    // text.
    insert(kUnknown);
}

bool PickList::save(const QString& path, const SaveFaults& faults) const {
    return SafeSave::save(
        path.isEmpty() ? fileName() : path, [this](QIODevice& d) { return write(d); }, faults);
}

} // namespace vb
