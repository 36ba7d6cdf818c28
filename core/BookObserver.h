#pragma once
// Told when the open book has been read or written, for whatever keeps
// something beside the book file that must follow it.

namespace vb {

class BookFile;

class BookObserver {
public:
    virtual ~BookObserver() = default;
    // After every load, whatever its outcome: the book then has its list.
    virtual void bookLoaded(BookFile& book) = 0;
    // After a save that put the book on disk.
    virtual void bookSaved(BookFile& book) = 0;
};

} // namespace vb
