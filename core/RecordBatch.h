#pragma once
// Records on their way into a list from a file. Each is checked as
// RecordList::file checks it, the records still waiting counting toward the
// limit, and all of them enter the list in one merge when the batch
// finishes: a file in any order then costs what a sorted one does, where
// filing them one by one would move the list once per record.

#include "core/RecordList.h"

#include <memory>
#include <vector>

namespace vb {

class RecordBatch {
public:
    explicit RecordBatch(RecordList& list) : m_list(list) {}
    // A batch left without finish() still files what it holds.
    ~RecordBatch() { finish(); }
    RecordBatch(const RecordBatch&) = delete;
    RecordBatch& operator=(const RecordBatch&) = delete;

    // As RecordList::file: on Filed and Dropped the batch has taken rec (a
    // filed one waits for finish()); on Full rec is untouched.
    RecordList::FileResult file(std::unique_ptr<AddressRecord>& rec);
    RecordList::FileResult file(std::unique_ptr<AddressRecord>&& rec) { return file(rec); }
    // Every waiting record into the list at its sorted place.
    void finish();

private:
    RecordList& m_list;
    std::vector<std::unique_ptr<AddressRecord>> m_waiting;
};

} // namespace vb
