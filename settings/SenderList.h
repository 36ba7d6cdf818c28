#pragma once
// The stored return addresses of the envelope dialog (sender.lst): count,
// capacity and growth step, per entry the type tag 2093 and the five lines
// as counted texts, then the byte for "duplicates allowed", always 0.

#include "core/StoredList.h"
#include "settings/SenderAddress.h"

#include <QString>

namespace vb {

// Keyed by the first line. The envelope dialog shows the senders in a list
// box by that line as typed, so lines that differ only in letter case are
// two senders, the one with capitals first; an exact twin is ignored. Each
// entry read from the file is filed at its place, so the list box is in
// order whoever wrote the file.
class SenderList : public StoredList<SenderList, SenderAddress, Ties::byBytes, Reading::sorted> {
public:
    static const QString kFileName; // sender.lst
    static constexpr uint16_t kTypeTag = 2093;
    static constexpr int16_t kNewCapacity = 3;

    static QByteArrayView keyOf(const SenderAddress& a) { return a.key(); }
    // Lines longer than the dialog's edits take are cut.
    static bool readItem(StreamReader& in, SenderAddress& a);
    static void writeItem(StreamWriter& out, const SenderAddress& a);
};

} // namespace vb
