/*
 * Groups are found once, in the constructor, and from then on only shrink: merge and notDuplicates
 * take a settled group out, or leave in it the records that could not be merged. The book is not
 * searched again. Members point at the book's own records, so texts are read live and a deleted
 * record must leave its group at once. group() and member() index without a check, so they need a
 * group on show; memberCount, kept and canAct ask current() first.
 */
#include "book/DuplicatesModel.h"

#include "book/DuplicateFinder.h"
#include "book/DuplicateKeys.h"
#include "book/RecordMerge.h"
#include "record/DateText.h"

#include <algorithm>

namespace vb {

namespace {

QByteArray records(size_t n) {
    return QByteArray::number(qulonglong(n)) + (n == 1 ? " record" : " records");
}

} // namespace

DuplicatesModel::DuplicatesModel(AppState& state, const AddressRecord* start) : m_state(state) {
    if (!m_state.book().hasList())
        return;
    const RecordList& list = m_state.book().records();
    // The positions hold only until the book is next edited, so each is turned into a record's
    // address and sequence number here.
    for (const std::vector<int>& positions : DuplicateFinder::find(list)) {
        Group g;
        g.members.reserve(positions.size());
        for (int p : positions)
            g.members.push_back({&list.at(p), list.at(p).sequence()});
        // Skipped before it is counted, so a book whose groups were all called so reads as none
        // found, not none left.
        if (m_state.notDuplicates().covers(sequences(g)))
            continue;
        // groupCount() before the push is the index this group is about to get: with two groups
        // already listed, it is 2, shown as "Group 3".
        if (start && std::any_of(g.members.begin(), g.members.end(),
                                 [start](const Member& m) { return m.record == start; }))
            m_current = groupCount();
        m_groups.push_back(std::move(g));
    }
    m_foundAny = !m_groups.empty();
}

QByteArray DuplicatesModel::title() const {
    if (m_groups.empty())
        return m_foundAny ? kNoneLeft : kNoneFound;
    return "Group " + QByteArray::number(m_current + 1) + " of " + QByteArray::number(groupCount());
}

int DuplicatesModel::memberCount() const {
    return current() < 0 ? 0 : int(group().members.size());
}

const AddressRecord& DuplicatesModel::member(int i) const {
    return *group().members[size_t(i)].record;
}

QByteArray DuplicatesModel::memberName(int i) const {
    const AddressRecord& rec = member(i);
    QByteArray name = "Record " + QByteArray::number(i + 1) + ": " + rec.text(FieldId::CompanyName);
    // The trim removes the joining blank when either name is empty; with both empty no comma is
    // added.
    const QByteArray person =
        (rec.text(FieldId::FirstName) + ' ' + rec.text(FieldId::LastName)).trimmed();
    if (!person.isEmpty())
        name += ", " + person;
    return name;
}

int DuplicatesModel::fieldCount() const {
    int n = FieldCatalog::kFieldCount;
    for (int i = 0; i < memberCount(); ++i)
        n = std::max(n, member(i).fieldCount());
    return n;
}

QByteArray DuplicatesModel::shownText(int i, int field) const {
    const QByteArray text = member(i).text(field);
    if (field == FieldId::Date && !text.isEmpty())
        return DateText::toDisplay(text, m_state.options().dateFormatInForce());
    return text;
}

bool DuplicatesModel::differs(int field) const {
    // Equality carries over, so comparing each record with the first is enough. Without a group
    // the loop never reaches member(0).
    for (int i = 1; i < memberCount(); ++i) {
        if (DuplicateKeys::value(member(i), field) != DuplicateKeys::value(member(0), field))
            return true;
    }
    return false;
}

int DuplicatesModel::kept() const {
    return current() < 0 ? -1 : group().kept;
}

void DuplicatesModel::setKept(int i) {
    if (i >= 0 && i < memberCount())
        group().kept = i;
}

void DuplicatesModel::previous() {
    if (!canPrevious())
        return;
    --m_current;
    m_message.clear();
}

void DuplicatesModel::next() {
    if (!canNext())
        return;
    ++m_current;
    m_message.clear();
}

std::vector<int32_t> DuplicatesModel::sequences(const Group& g) const {
    std::vector<int32_t> s;
    s.reserve(g.members.size());
    for (const Member& m : g.members)
        s.push_back(m.sequence);
    return s;
}

void DuplicatesModel::dropGroup() {
    m_groups.erase(m_groups.begin() + m_current);
    // The index now names the group that followed. If the last of three was dropped, 2 becomes 1;
    // when none is left it rests at 0.
    m_current = std::min(m_current, std::max(groupCount() - 1, 0));
}

bool DuplicatesModel::merge() {
    if (!canAct())
        return false;
    Group& g = group();
    // A copy, since g.members is replaced below while kept is still needed.
    const Member kept = g.members[size_t(g.kept)];
    std::vector<const AddressRecord*> others;
    for (size_t i = 0; i < g.members.size(); ++i) {
        if (int(i) != g.kept)
            others.push_back(g.members[i].record);
    }
    // Worked out before the book is touched, so the early returns below leave it as it was.
    RecordMerge::Result result = RecordMerge::merge(*kept.record, others);
    if (result.texts[FieldId::CompanyName].isEmpty()) {
        // Filing would drop the kept record, and every value with it.
        m_message = "No record of the group has a Company Name: they cannot be merged.";
        return false;
    }
    const QByteArray leftOut =
        result.leftOut.empty()
            ? QByteArray()
            : records(result.leftOut.size()) + " not merged: the Notes cannot hold their values (" +
                  QByteArray::number(FieldCatalog::maxLength(FieldId::Notes)) + " characters).";
    if (result.merged.empty()) {
        m_message = leftOut;
        return false;
    }

    RecordList& list = m_state.book().records();
    std::unique_ptr<AddressRecord> rec = list.takeOut(list.indexOf(kept.record));
    if (!rec)
        return false;
    rec->setTexts(result.texts);
    m_state.filters().addValues(m_state.pickLists().completeFrom(*rec));
    // One record out, the same one in: there is room.
    list.file(rec);
    // The index is looked up anew for each record, because every removal can shift the rest.
    for (int k : result.merged)
        list.remove(list.indexOf(others[size_t(k)]));
    // The search's place names a position, and positions have moved.
    m_state.search().reset();
    m_changed = true;

    m_message = records(result.merged.size() + 1) + " merged into one.";
    if (result.leftOut.empty()) {
        // g refers to an erased group after this.
        dropGroup();
        return true;
    }
    m_message += ' ' + leftOut;
    std::vector<Member> stay{kept};
    // k counts in others, which skips the kept record: with member 1 kept, others 0, 1 and 2 are
    // members 0, 2 and 3.
    for (int k : result.leftOut)
        stay.push_back(g.members[size_t(k < g.kept ? k : k + 1)]);
    // The merged texts may have changed where the kept record sorts, so its index is found again
    // afterwards.
    std::sort(stay.begin(), stay.end(), [&list](const Member& a, const Member& b) {
        return list.sortKey().compare(*a.record, *b.record) < 0;
    });
    g.members = std::move(stay);
    g.kept = int(std::find_if(g.members.begin(), g.members.end(),
                              [&kept](const Member& m) { return m.record == kept.record; }) -
                 g.members.begin());
    return true;
}

void DuplicatesModel::notDuplicates() {
    if (!canAct())
        return;
    // The sequences and the message both read the group, so it is dropped last.
    m_state.notDuplicates().add(sequences(group()));
    m_message = records(group().members.size()) +
                " called not duplicates: they are not offered again in this run.";
    dropGroup();
}

} // namespace vb
