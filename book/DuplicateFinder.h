#pragma once
// The groups of alike records in the book: the connected sets of the
// relation of DuplicateKeys, so that a ~ b by e-mail and b ~ c by telephone
// make one group of three. One pass over the records makes their keys; each
// key is then looked up in a hash table, and the records that share one are
// joined. No two records are ever compared directly. Only the records in the
// list take part: those a filter holds back are not there.

#include "core/RecordList.h"

#include <vector>

namespace vb {

class DuplicateFinder {
public:
    // Groups of two or more positions, each in sort order, the groups in the
    // order of their first record.
    static std::vector<std::vector<int>> find(const RecordList& records);
};

} // namespace vb
