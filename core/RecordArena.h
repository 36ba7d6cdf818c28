#pragma once
// Memory for the records of a book being read. One block, taken from the
// system in one piece (in huge pages where the system offers them), holds
// every record with its texts back to back; it goes back to the system when
// the arena and the last record placed in it are gone. A full book then
// costs the process a handful of page faults instead of one for every dozen
// records, and no allocation per record.

#include <cstddef>

namespace vb {

class RecordArena {
public:
    struct Block;

    // Room for up to bytes; none at all when the system refuses or bytes is 0.
    explicit RecordArena(size_t bytes);
    // Gives back the room not taken; the block lives on in its records.
    ~RecordArena();
    RecordArena(const RecordArena&) = delete;
    RecordArena& operator=(const RecordArena&) = delete;

    // The free room, to be written before it is taken.
    char* top() const { return m_top; }
    char* end() const { return m_end; }
    // Takes n bytes at top(), rounded up to keep the next object aligned, for
    // an object that stays until it is released; null when they do not fit.
    void* take(size_t n);
    Block* block() const { return m_block; }

    // Drops one object's hold on its block.
    static void release(Block* block);

    // Bytes in blocks that are in use, all arenas together.
    static size_t bytesInUse();

private:
    Block* m_block = nullptr;
    char* m_top = nullptr;
    char* m_end = nullptr;
};

} // namespace vb
