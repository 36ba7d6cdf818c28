/*
 * Keeps a vector sorted and free of duplicates, so that a text's place can be found by binary
 * search. The constructor sets up that order; insert and remove preserve it, and all of them
 * depend on less.
 */
#include "record/SortedTextSet.h"

#include <algorithm>

namespace vb {

SortedTextSet::SortedTextSet(std::vector<QByteArray> texts) : m_texts(std::move(texts)) {
    // Lists are mostly stored in order already, or in reverse order.
    if (std::is_sorted(m_texts.rbegin(), m_texts.rend(), less))
        std::reverse(m_texts.begin(), m_texts.end());
    else if (!std::is_sorted(m_texts.begin(), m_texts.end(), less))
        std::sort(m_texts.begin(), m_texts.end(), less);
    // unique drops equal neighbours only, so it must follow the sorting.
    m_texts.erase(std::unique(m_texts.begin(), m_texts.end()), m_texts.end());
}

bool SortedTextSet::less(QByteArrayView a, QByteArrayView b) {
    // QByteArrayView compares bytes as unsigned, so accented capitals sort after z.
    return a.compare(b) < 0;
}

int SortedTextSet::indexOf(QByteArrayView text) const {
    auto it = std::lower_bound(m_texts.begin(), m_texts.end(), text,
                               [](const QByteArray& a, QByteArrayView b) { return less(a, b); });
    // lower_bound stops at the first text not below the wanted one: "Bern" in {"Berlin", "Bonn"}
    // lands on "Bonn", hence the equality test.
    if (it == m_texts.end() || QByteArrayView(*it) != text)
        return -1;
    return int(it - m_texts.begin());
}

bool SortedTextSet::insert(const QByteArray& text) {
    auto it = std::lower_bound(m_texts.begin(), m_texts.end(), text,
                               [](const QByteArray& a, QByteArrayView b) { return less(a, b); });
    if (it != m_texts.end() && *it == text)
        return false;
    // Later texts move up by one, so positions obtained earlier may be stale.
    m_texts.insert(it, text);
    return true;
}

bool SortedTextSet::remove(QByteArrayView text) {
    const int pos = indexOf(text);
    if (pos < 0)
        return false;
    m_texts.erase(m_texts.begin() + pos);
    return true;
}

} // namespace vb
