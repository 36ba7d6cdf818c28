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
#include <cstring>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace vb {

// memcpy for the short texts of report lines, without a call for most.
inline void copyBytes(char* to, const char* from, size_t n) {
    if (n > 16) {
        std::memcpy(to, from, n);
    } else if (n >= 8) {
        // Two words that overlap for fewer than 16 bytes.
        uint64_t a;
        uint64_t b;
        std::memcpy(&a, from, 8);
        std::memcpy(&b, from + n - 8, 8);
        std::memcpy(to, &a, 8);
        std::memcpy(to + n - 8, &b, 8);
    } else if (n >= 4) {
        uint32_t a;
        uint32_t b;
        std::memcpy(&a, from, 4);
        std::memcpy(&b, from + n - 4, 4);
        std::memcpy(to, &a, 4);
        std::memcpy(to + n - 4, &b, 4);
    } else if (n > 0) {
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
}

// The lines of one page list, kept back to back in one block: a report of
// a full book has hundreds of thousands of them.
class PageList {
public:
    // Bytes that may be read past the end of any line (they hold nothing of
    // the list).
    static constexpr size_t kReadPast = 16;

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
        return QByteArrayView(m_bytes.data() + begin, qsizetype(m_ends[i] - begin));
    }
    QByteArrayView back() const { return (*this)[size() - 1]; }
    // Where each line ends in bytes().
    const uint32_t* lineEnds() const { return m_ends.data(); }
    // Every line back to back, in order.
    QByteArrayView bytes() const {
        return QByteArrayView(m_bytes.data(), qsizetype(m_bytes.size()));
    }

    Q_ALWAYS_INLINE void push_back(QByteArrayView line) { pushIndented(0, line); }
    // n spaces, then text.
    Q_ALWAYS_INLINE void pushIndented(int n, QByteArrayView text) {
        const size_t length = size_t(n) + size_t(text.size());
        char* at = m_bytes.grow(length);
        // The block keeps room past its end for the eight spaces.
        if (n <= 8)
            std::memcpy(at, "        ", 8);
        else
            std::memset(at, ' ', size_t(n));
        copyBytes(at + n, text.data(), size_t(text.size()));
        m_ends.push_back(uint32_t(m_bytes.size()));
    }
    void reserve(size_t lines, size_t bytes) {
        m_ends.reserve(lines);
        m_bytes.reserve(bytes);
    }
    // Drops the lines from n on.
    void truncate(size_t n) {
        if (n >= size())
            return;
        m_ends.resize(n);
        m_bytes.shrink(n ? m_ends.back() : 0);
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
    // Bytes that grow without being cleared first: every byte added is
    // written at once.
    class Block {
    public:
        Block() = default;
        Block(const Block& o) { *this = o; }
        Block(Block&& o) noexcept { *this = std::move(o); }
        Block& operator=(const Block& o) {
            if (this != &o) {
                m_size = 0;
                reserve(o.m_size);
                if (o.m_size)
                    std::memcpy(m_data.get(), o.m_data.get(), o.m_size);
                m_size = o.m_size;
            }
            return *this;
        }
        Block& operator=(Block&& o) noexcept {
            m_data = std::move(o.m_data);
            m_size = std::exchange(o.m_size, 0);
            m_capacity = std::exchange(o.m_capacity, 0);
            return *this;
        }

        const char* data() const { return m_data.get(); }
        size_t size() const { return m_size; }
        // Room for n more bytes at the end, which the caller fills; it may
        // write up to kSlack bytes past them, and read as many.
        char* grow(size_t n) {
            if (m_size + n + kSlack > m_capacity)
                reserve(std::max(m_size + n, 2 * m_capacity));
            char* at = m_data.get() + m_size;
            m_size += n;
            return at;
        }
        void shrink(size_t n) { m_size = std::min(m_size, n); }
        void reserve(size_t n);

    private:
        static constexpr size_t kSlack = kReadPast;
        std::unique_ptr<char[]> m_data;
        size_t m_size = 0;
        size_t m_capacity = 0;
    };

    Block m_bytes;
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
