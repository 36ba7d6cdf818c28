#pragma once
// The DUPLICATES dialog without its widgets: the groups of alike records
// found when it opens, the one on show ("Group 2 of 7"), the record each
// group keeps, which fields differ, and Merge and Not Duplicates.
//
// A merge works as the record page and the table of contents do: the kept
// record is taken out of the book, given its merged texts and filed again
// (the same record, so it keeps its place in the run's history), its new
// list values join the pick lists and filter selections, and the others are
// deleted from the book. Anything that follows the book's edits sees a merge
// as one edit and some deletions.

#include "book/AppState.h"
#include "core/AddressRecord.h"

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace vb {

class DuplicatesModel {
public:
    // The dialog's own texts.
    static constexpr const char* kCaption = "DUPLICATES";
    static constexpr const char* kNoneFound = "No duplicates found.";
    static constexpr const char* kNoneLeft = "No duplicates left.";

    // Finds the groups among the shown records; the group of start, when it
    // is in one, is shown first, else the first group.
    explicit DuplicatesModel(AppState& state, const AddressRecord* start = nullptr);

    int groupCount() const { return int(m_groups.size()); }
    // 0-based; -1 when no group is left.
    int current() const { return m_groups.empty() ? -1 : m_current; }
    // "Group 2 of 7", or why there is none.
    QByteArray title() const;
    // What the last Merge or Not Duplicates did; empty before, and again once
    // another group is shown.
    const QByteArray& message() const { return m_message; }
    // Whether a merge changed the book.
    bool bookChanged() const { return m_changed; }

    // The group on show: its records in sort order.
    int memberCount() const;
    const AddressRecord& member(int i) const;
    // "Record 2: Acme Ltd, Ann Berg", as the choice of the kept record lists it.
    QByteArray memberName(int i) const;
    // The fields shown: nineteen, more when a record from elsewhere has more.
    int fieldCount() const;
    // The text a cell shows: the Date as the user reads it.
    QByteArray shownText(int member, int field) const;
    // Whether the records hold different values in the field (placeholders
    // counting as empty).
    bool differs(int field) const;
    int kept() const;
    void setKept(int member);

    bool canPrevious() const { return current() > 0; }
    bool canNext() const { return current() >= 0 && m_current + 1 < groupCount(); }
    bool canAct() const { return current() >= 0; }
    void previous();
    void next();

    // Merges the group into its kept record. The group goes when every
    // other record was merged; those whose values do not fit stay in it
    // with the kept one. False when the book did not change.
    bool merge();
    // The group goes for the rest of the run.
    void notDuplicates();

private:
    struct Member {
        const AddressRecord* record;
        int32_t sequence;
    };
    struct Group {
        std::vector<Member> members;
        int kept = 0;
    };

    Group& group() { return m_groups[size_t(m_current)]; }
    const Group& group() const { return m_groups[size_t(m_current)]; }
    std::vector<int32_t> sequences(const Group& g) const;
    // Takes the group out of the list; the next one is shown.
    void dropGroup();

    AppState& m_state;
    std::vector<Group> m_groups;
    int m_current = 0;
    bool m_foundAny = false;
    bool m_changed = false;
    QByteArray m_message;
};

} // namespace vb
