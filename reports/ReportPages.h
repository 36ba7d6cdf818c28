#pragma once
// The content of a report before it is printed. Laid out in rows it is a
// list of page lists, each a list of lines, and each page list starts on a
// new printed page. Laid out in columns it is one list of rows of cells; a
// row may have fewer cells than there are columns.

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

namespace vb {

// The lines of one page list, kept back to back in one block: a report of
// a full book has hundreds of thousands of them.
class PageList {
public:
    PageList() = default;
    PageList(std::initializer_list<QByteArrayView> lines) {
        for (QByteArrayView l : lines)
            push_back(l);
    }
    template <typename It> PageList(It first, It last) {
        for (; first != last; ++first)
            push_back(QByteArrayView(*first));
    }

    size_t size() const { return m_ends.size(); }
    bool empty() const { return m_ends.empty(); }
    QByteArrayView operator[](size_t i) const {
        const uint32_t begin = i == 0 ? 0 : m_ends[i - 1];
        return QByteArrayView(m_bytes.constData() + begin, qsizetype(m_ends[i] - begin));
    }
    QByteArrayView back() const { return (*this)[size() - 1]; }
    // Where each line ends in bytes().
    const uint32_t* lineEnds() const { return m_ends.data(); }
    // Every line back to back, in order.
    QByteArrayView bytes() const { return m_bytes; }

    void push_back(QByteArrayView line) { pushIndented(0, line); }
    // n spaces, then text.
    void pushIndented(int n, QByteArrayView text) {
        m_bytes.append(n, ' ').append(text);
        m_ends.push_back(uint32_t(m_bytes.size()));
    }
    void reserve(size_t lines, size_t bytes) {
        m_ends.reserve(lines);
        m_bytes.reserve(qsizetype(bytes));
    }
    // Drops the lines from n on.
    void truncate(size_t n) {
        if (n >= size())
            return;
        m_ends.resize(n);
        m_bytes.truncate(n ? qsizetype(m_ends.back()) : 0);
    }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = QByteArrayView;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = QByteArrayView;
        const_iterator(const PageList* list, size_t i) : m_list(list), m_i(i) {}
        QByteArrayView operator*() const { return (*m_list)[m_i]; }
        const_iterator& operator++() {
            ++m_i;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++m_i;
            return old;
        }
        bool operator==(const const_iterator& o) const { return m_i == o.m_i; }
        bool operator!=(const const_iterator& o) const { return m_i != o.m_i; }

    private:
        const PageList* m_list;
        size_t m_i;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    QByteArray m_bytes;
    std::vector<uint32_t> m_ends;
};

using ReportRow = std::vector<QByteArray>;

struct ReportPages {
    std::vector<PageList> lists{PageList{}};
    std::vector<ReportRow> rows;
    // When set, a page list that is ended goes to it and the next one starts
    // in its place instead of after it: a report written to a file is not
    // kept whole in memory.
    std::function<void(const PageList&)> passOn;

    PageList& currentList() { return lists.back(); }
    // Ends the current page list; the next line starts a new one.
    void startList();
};

} // namespace vb
