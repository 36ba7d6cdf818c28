// Fuzz target for finding and merging duplicates, over record texts as any
// book or import may bring them: one record a line, fields split by '|'. The
// groups must be exactly the connected sets of the relation checked pair by
// pair, and a merge must keep every value of the records it takes in, the
// Notes within their limit whenever it adds to them.

#include "FuzzCheck.h"
#include "book/DuplicateFinder.h"
#include "book/DuplicateKeys.h"
#include "book/RecordMerge.h"
#include "core/FieldCatalog.h"
#include "core/RecordList.h"

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

using namespace vb;

namespace {

// Every pair of records is compared, so this cap bounds the work: 48 records make at most 1128
// pairs.
constexpr int kMaxRecords = 48;
constexpr int kMaxFields = 22;

// Builds the key in a fresh string, since the finder's helper appends to what it is given; an
// empty result means there is no address to compare.
std::string emailKey(const AddressRecord& r) {
    std::string k;
    DuplicateKeys::appendEmail(r.field(FieldId::Email), k);
    return k;
}

// The plain form of the relation, on two records alone: the same e-mail key, a shared phone tail
// or the same person key. Missing data never matches, so two records without an e-mail are not
// alike for that.
bool alike(const AddressRecord& a, const AddressRecord& b) {
    const std::string ea = emailKey(a);
    if (!ea.empty() && ea == emailKey(b))
        return true;
    // Phone fields are compared crosswise, so a number in one field of a matches the same number
    // in a different field of b. A negative tail matches nothing.
    for (int fa : DuplicateKeys::kPhoneFields) {
        const int ta = DuplicateKeys::phoneTail(a.field(fa));
        for (int fb : DuplicateKeys::kPhoneFields) {
            if (ta >= 0 && ta == DuplicateKeys::phoneTail(b.field(fb)))
                return true;
        }
    }
    std::string pa;
    std::string pb;
    return DuplicateKeys::appendPerson(a, pa) && DuplicateKeys::appendPerson(b, pb) && pa == pb;
}

// Follows parents to the record that is its own parent, which stands for the whole set. It ends
// because only such roots are ever given a new parent, and that parent is a root too.
int root(std::vector<int>& parent, int i) {
    while (parent[size_t(i)] != i)
        i = parent[size_t(i)];
    return i;
}

// True when value survives in its own field or in the Notes. A field past the end of texts can
// only have survived in the Notes.
bool kept(const std::vector<QByteArray>& texts, int field, QByteArrayView value) {
    if (field < int(texts.size()) && texts[size_t(field)] == value)
        return true;
    // The added line ends let the first and last lines of the Notes match as whole lines too, so
    // "12" is not taken as found in a line "123".
    const QByteArray notes = "\r\n" + texts[FieldId::Notes] + "\r\n";
    if (field == FieldId::Notes)
        return notes.contains(value);
    return notes.contains("\r\n" + RecordMerge::line(field, value) + "\r\n");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    SequenceCounter seq;
    RecordList list;
    // Only '\n' ends a record, and lines may hold different numbers of fields, so field counts
    // differ within one list.
    for (const QByteArray& line : input.split('\n').mid(0, kMaxRecords)) {
        auto rec = std::make_unique<AddressRecord>(seq.next());
        for (const QByteArray& text : line.split('|').mid(0, kMaxFields))
            rec->append(text);
        // Records without a Company Name come in only from a book file.
        list.insert(std::move(rec));
    }
    const int n = list.count();

    // Each record starts as its own set, and each alike pair joins two. With 0 like 1 and 1 like
    // 2, all three share a root even if 0 and 2 have nothing in common.
    std::vector<int> parent(static_cast<size_t>(n));
    std::iota(parent.begin(), parent.end(), 0);
    for (int a = 0; a < n; ++a) {
        for (int b = a + 1; b < n; ++b) {
            if (alike(list.at(a), list.at(b)))
                parent[size_t(root(parent, b))] = root(parent, a);
        }
    }

    const std::vector<std::vector<int>> groups = DuplicateFinder::find(list);
    // -1 marks a record in no group yet, which also exposes one listed twice.
    std::vector<int> groupOf(size_t(n), -1);
    int lastFirst = -1;
    for (size_t g = 0; g < groups.size(); ++g) {
        const std::vector<int>& members = groups[g];
        FUZZ_CHECK(members.size() >= 2);
        // Groups come in order of their first member, and members in ascending position.
        FUZZ_CHECK(members.front() > lastFirst);
        lastFirst = members.front();
        for (size_t i = 0; i < members.size(); ++i) {
            const int p = members[i];
            FUZZ_CHECK(p >= 0 && p < n && groupOf[size_t(p)] < 0);
            FUZZ_CHECK(i == 0 || members[i - 1] < p);
            FUZZ_CHECK(root(parent, p) == root(parent, members.front()));
            groupOf[size_t(p)] = int(g);
        }
    }
    // A record left out of every group has nothing alike.
    for (int p = 0; p < n; ++p) {
        if (groupOf[size_t(p)] >= 0)
            continue;
        for (int q = 0; q < n; ++q)
            FUZZ_CHECK(q == p || root(parent, q) != root(parent, p));
    }

    for (const std::vector<int>& members : groups) {
        const AddressRecord& first = list.at(members.front());
        std::vector<const AddressRecord*> others;
        for (size_t i = 1; i < members.size(); ++i)
            others.push_back(&list.at(members[i]));
        const RecordMerge::Result r = RecordMerge::merge(first, others);
        // Each other record is either merged or left out. The numbers in r.merged index others,
        // not the list: 0 is members[1].
        FUZZ_CHECK(r.merged.size() + r.leftOut.size() == others.size());
        FUZZ_CHECK(int(r.texts.size()) ==
                   std::max(first.fieldCount(), int(FieldCatalog::kFieldCount)));
        // The first record's own values win over those of the others. Notes are exempt here
        // because they may grow, but only at the end, as the startsWith check below demands.
        for (int f = 0; f < first.fieldCount(); ++f) {
            const QByteArrayView mine = DuplicateKeys::value(first, f);
            if (!mine.isEmpty() && f != FieldId::Notes)
                FUZZ_CHECK(r.texts[size_t(f)] == mine);
        }
        const QByteArray notes = r.texts[FieldId::Notes];
        FUZZ_CHECK(notes.startsWith(first.field(FieldId::Notes)));
        for (int k : r.merged) {
            const AddressRecord& other = *others[size_t(k)];
            for (int f = 0; f < other.fieldCount(); ++f) {
                const QByteArrayView value = DuplicateKeys::value(other, f);
                FUZZ_CHECK(value.isEmpty() || kept(r.texts, f, value));
            }
        }
        // Notes that grew by lines stay within the limit.
        const QByteArrayView own = first.field(FieldId::Notes);
        // Notes that were already too long and are left unchanged pass.
        if (notes.size() > own.size() && !own.isEmpty())
            FUZZ_CHECK(notes.size() <= FieldCatalog::maxLength(FieldId::Notes));
    }
    return 0;
}
