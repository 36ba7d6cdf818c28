#pragma once
// The stored return addresses of the envelope dialog (sender.lst), sorted by
// their first line: ignoring letter case first, then with it. Two entries
// whose first lines are the same to the letter cannot both be held.
//
// The file: 16-bit count, capacity and growth step, then per entry the type
// tag 2093 and the five lines as counted texts, then a 0 byte (no
// duplicates). A damaged file is read up to the damage.

#include "core/SafeSave.h"
#include "core/StreamReader.h"
#include "settings/SenderAddress.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <vector>

namespace vb {

class SenderList {
public:
    static const QString kFileName; // sender.lst
    static constexpr uint16_t kTypeTag = 2093;

    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    const SenderAddress& at(int i) const { return m_items[size_t(i)]; }
    const std::vector<SenderAddress>& items() const { return m_items; }

    // <0, 0, >0 as a's first line sorts before, with or after b's.
    static int compareKeys(const QByteArray& a, const QByteArray& b);

    // Its sorted place, or -1 (nothing added) when an entry has the same first line.
    int insert(SenderAddress address);
    void removeAt(int i);

    ListHeader header() const;

    static SenderList read(QIODevice& in);
    bool write(QIODevice& out) const;
    // A missing file gives an empty list.
    static SenderList load(const QString& fileName);
    // Through a temporary file: a failed write leaves the old file.
    bool save(const QString& fileName, const SaveFaults& faults = {}) const;

private:
    std::vector<SenderAddress> m_items;
    int16_t m_capacity = 3;
    int16_t m_delta = 1;
};

} // namespace vb
