#include "core/RecordArena.h"

#include <atomic>
#include <cstdint>
#include <new>
#include <sys/mman.h>

namespace vb {

namespace {

constexpr size_t kHugePage = size_t(2) << 20;
constexpr size_t kPage = 4096;
// Huge pages only pay for a block that fills a few of them.
constexpr size_t kHugeFrom = 4 * kHugePage;
constexpr size_t kAlign = 16;

std::atomic<size_t> g_bytesInUse{0};

size_t roundUp(size_t n, size_t to) {
    return (n + to - 1) / to * to;
}

} // namespace

struct RecordArena::Block {
    std::atomic<size_t> holds{1}; // the arena's own, then one per object
    size_t length = 0;            // of the mapping, which starts at the block
    size_t page = kPage;          // the unit it is given back in
};

RecordArena::RecordArena(size_t bytes) {
    if (bytes == 0)
        return;
    const size_t page = bytes >= kHugeFrom ? kHugePage : kPage;
    const size_t length = roundUp(sizeof(Block) + kAlign + bytes, page);
    // Mapped a page larger than asked, then cut to start on a page boundary,
    // where the system can back a large block with huge pages.
    const size_t slack = page - kPage;
    void* mapped = ::mmap(nullptr, length + slack, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED)
        return;
    auto* raw = static_cast<char*>(mapped);
    char* base = reinterpret_cast<char*>(roundUp(reinterpret_cast<uintptr_t>(raw), page));
    if (base > raw)
        ::munmap(raw, size_t(base - raw));
    if (base + length < raw + length + slack)
        ::munmap(base + length, size_t(raw + length + slack - (base + length)));
#ifdef MADV_HUGEPAGE
    if (page == kHugePage)
        ::madvise(base, length, MADV_HUGEPAGE); // a hint; without it the pages are ordinary ones
#endif
    m_block = new (base) Block;
    m_block->length = length;
    m_block->page = page;
    g_bytesInUse += length;
    m_top = base + roundUp(sizeof(Block), kAlign);
    m_end = base + length;
}

RecordArena::~RecordArena() {
    if (!m_block)
        return;
    char* base = reinterpret_cast<char*>(m_block);
    // What was never touched goes back at once, down to the page the last
    // object ends in.
    const size_t used = roundUp(size_t(m_top - base), m_block->page);
    if (used < m_block->length) {
        ::munmap(base + used, m_block->length - used);
        g_bytesInUse -= m_block->length - used;
        m_block->length = used;
    }
    release(m_block);
}

void* RecordArena::take(size_t n) {
    n = roundUp(n, kAlign);
    if (!m_block || size_t(m_end - m_top) < n)
        return nullptr;
    char* at = m_top;
    m_top += n;
    m_block->holds.fetch_add(1, std::memory_order_relaxed);
    return at;
}

void RecordArena::release(Block* block) {
    if (block->holds.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    const size_t length = block->length;
    block->~Block();
    ::munmap(block, length);
    g_bytesInUse -= length;
}

size_t RecordArena::bytesInUse() {
    return g_bytesInUse.load(std::memory_order_relaxed);
}

} // namespace vb
