/*
 * Runs the six lists as a group, loading and saving them in one directory and growing them from
 * single values or from records. Both completeFrom() forms go through complete(), which reports
 * just the values it really added. isUsed() searches the other way, from a value to the records.
 */
#include "record/PickLists.h"

#include "core/FileLookup.h"

namespace vb {

namespace {

QString pathIn(const QString& directory, const QString& name) {
    return lookUpFile(directory.isEmpty() ? QStringLiteral(".") : directory, name);
}

} // namespace

PickLists::PickLists()
    : m_lists{PickList(ListKind::City),      PickList(ListKind::State),
              PickList(ListKind::Country),   PickList(ListKind::Type),
              PickList(ListKind::Category1), PickList(ListKind::Category2)} {}

void PickLists::load(const QString& directory) {
    for (PickList& l : m_lists)
        l.load(pathIn(directory, l.fileName()));
}

int PickLists::save(const QString& directory, const SaveFaults& faults) const {
    int written = 0;
    // A failure does not end the loop: with one unwritable file out of six the result is 5.
    for (const PickList& l : m_lists) {
        if (l.save(pathIn(directory, l.fileName()), faults))
            ++written;
    }
    return written;
}

bool PickLists::addValue(ListKind kind, const QByteArray& text) {
    return list(kind).insert(text);
}

std::vector<PickListEntry> PickLists::completeFrom(const AddressRecord& rec) {
    std::vector<PickListEntry> added;
    complete(rec, added);
    return added;
}

std::vector<PickListEntry> PickLists::completeFrom(const RecordList& records) {
    std::vector<PickListEntry> added;
    // A value enters its list at once, so three records with the new city "Oslo" give a single
    // entry.
    for (int i = 0; i < records.count(); ++i)
        complete(records.at(i), added);
    return added;
}

void PickLists::complete(const AddressRecord& rec, std::vector<PickListEntry>& added) {
    for (ListKind kind : kListKinds) {
        const QByteArrayView text = rec.field(listField(kind));
        PickList& l = list(kind);
        if (text.isEmpty() || l.items().contains(text))
            continue;
        QByteArray value = text.toByteArray();
        // insert() can still refuse a new text when the list is full, and then nothing is
        // reported.
        if (l.insert(value))
            added.push_back({kind, std::move(value)});
    }
}

bool PickLists::isUsed(const RecordList& records, ListKind kind, QByteArrayView text) {
    // Without this, an empty text would match every record whose field is blank.
    if (text.isEmpty())
        return false;
    const int field = listField(kind);
    for (int i = 0; i < records.count(); ++i) {
        if (records.at(i).field(field) == text)
            return true;
    }
    return false;
}

} // namespace vb
