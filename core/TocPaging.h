#pragma once
// The position arithmetic of the two-page table of contents: one screen of
// 28 consecutive records, remembered by the position on its first button.

namespace vb {

class TocPaging {
public:
    static constexpr int kPerScreen = 28;
    static constexpr int kPerPage = 14;

    int first() const { return m_first; }
    void reset() { m_first = 0; }

    bool isFirstScreen() const { return m_first == 0; }
    bool isLastScreen(int count) const { return m_first + kPerScreen >= count; }
    bool canPageUp() const { return m_first > 0; }
    bool canPageDown(int count) const { return !isLastScreen(count); }

    void toFirst() { m_first = 0; }
    void toLast(int count);
    void pageUp();
    void pageDown(int count);
    // Shows the screen that holds position p.
    void showPosition(int p) { m_first = p < 0 ? 0 : p - p % kPerScreen; }
    // Before the record at p is deleted from a book of count records.
    void beforeDelete(int p, int count);
    // A redisplay after the book shrank under the screen starts over.
    void normalize(int count) {
        if (m_first > count)
            m_first = 0;
    }

    // The record shown on button k (0..27), or -1 for a blank button.
    int recordOnButton(int k, int count) const;
    // Where a click on button k opens the detail page: a blank button opens
    // the new-entry page at count.
    int clickPosition(int k, int count) const;

    int leftPageNumber() const { return (m_first / kPerScreen) * 2 + 1; }
    int rightPageNumber() const { return leftPageNumber() + 1; }

private:
    int m_first = 0;
};

} // namespace vb
