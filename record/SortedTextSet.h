#pragma once
// Distinct texts kept in plain byte order (case-sensitive, unsigned bytes):
// "Berlin" < "Unknown" < "berlin". The pick lists and the filter selections
// both keep their values this way.

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

namespace vb {

class SortedTextSet {
public:
    SortedTextSet() = default;
    // Sorts and drops duplicates.
    explicit SortedTextSet(std::vector<QByteArray> texts);

    const std::vector<QByteArray>& texts() const { return m_texts; }
    int count() const { return int(m_texts.size()); }
    bool isEmpty() const { return m_texts.empty(); }
    const QByteArray& at(int pos) const { return m_texts[size_t(pos)]; }
    auto begin() const { return m_texts.begin(); }
    auto end() const { return m_texts.end(); }

    bool contains(QByteArrayView text) const { return indexOf(text) >= 0; }
    int indexOf(QByteArrayView text) const; // -1 when absent
    // False (no change) when the text is already there.
    bool insert(const QByteArray& text);
    // False when the text was not there.
    bool remove(QByteArrayView text);
    void clear() { m_texts.clear(); }

    bool operator==(const SortedTextSet&) const = default;

    static bool less(QByteArrayView a, QByteArrayView b);

private:
    std::vector<QByteArray> m_texts;
};

} // namespace vb
