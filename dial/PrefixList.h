#pragma once
// The call dialog's named dialling prefixes, kept in prefix.lst: count,
// capacity and growth step, per entry the type tag 2091 and two counted
// texts (name, number), then the byte for "duplicates allowed", always 0.

#include "core/StoredList.h"

#include <QByteArray>
#include <QString>

namespace vb {

struct PrefixEntry {
    QByteArray name;
    QByteArray number;
    bool operator==(const PrefixEntry&) const = default;
};

// A prefix is picked from a list box by its name as typed, so "Out" and
// "OUT" are two prefixes, the one with capitals first; only an exact twin
// is refused. The file is read as it stands.
class PrefixList : public StoredList<PrefixList, PrefixEntry, Ties::byBytes> {
public:
    static const QString kFileName; // prefix.lst
    static constexpr uint16_t kTypeTag = 2091;
    static constexpr int16_t kNewCapacity = 3;
    static constexpr int kMaxText = 39;

    static QByteArrayView keyOf(const PrefixEntry& e) { return e.name; }
    static bool readItem(StreamReader& in, PrefixEntry& e);
    static void writeItem(StreamWriter& out, const PrefixEntry& e);
};

} // namespace vb
