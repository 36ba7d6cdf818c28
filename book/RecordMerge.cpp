/*
 * Folds a group of records into one set of field texts without changing the records themselves.
 * Each other record is tried on a copy of the result so far, and the copy replaces the result
 * unless its added lines take the Notes past their limit, so a record goes in whole or not at all.
 * Later records are compared with what earlier ones filled in. A differing value becomes a
 * labelled line, added only if the Notes do not hold it yet.
 */
#include "book/RecordMerge.h"

#include "book/DuplicateKeys.h"
#include "core/FieldCatalog.h"

#include <algorithm>

namespace vb {

namespace {

const QByteArray kLineBreak = QByteArrayLiteral("\r\n");

// Whether notes hold text as one of their lines (a line may itself run over
// several, as another record's Notes do).
bool holdsLine(const QByteArray& notes, const QByteArray& text) {
    // Steps on by one byte, not by the length of the text, because a match inside a line may
    // overlap one that begins a line.
    for (qsizetype at = notes.indexOf(text); at >= 0; at = notes.indexOf(text, at + 1)) {
        const qsizetype end = at + text.size();
        const bool starts = at == 0 || notes[at - 1] == '\n';
        // The end test keeps a longer value apart: "City: Rome" is not found in the line "City:
        // Romeo".
        const bool ends = end == notes.size() || notes.sliced(end).startsWith(kLineBreak);
        if (starts && ends)
            return true;
    }
    return false;
}

} // namespace

QByteArray RecordMerge::fieldName(int field) {
    if (FieldCatalog::isField(field))
        return FieldCatalog::name(field);
    // Fields count from 0 but the label from 1, so field 19 reads "Field 20".
    return "Field " + QByteArray::number(field + 1);
}

QByteArray RecordMerge::line(int field, QByteArrayView value) {
    return fieldName(field) + ": " + value.toByteArray();
}

RecordMerge::Result RecordMerge::merge(const AddressRecord& kept,
                                       std::span<const AddressRecord* const> others) {
    // Extra fields of the kept record stay; those of another record that the
    // kept one does not have can only go into its Notes.
    const int fields = std::max(kept.fieldCount(), int(FieldCatalog::kFieldCount));
    const int limit = FieldCatalog::maxLength(FieldId::Notes);
    Result r;
    // Covers at least the catalog's fields, so that a kept record with fewer of them can still
    // take values there.
    r.texts.resize(size_t(fields));
    for (int f = 0; f < fields; ++f)
        r.texts[size_t(f)] = kept.text(f);

    for (int k = 0; k < int(others.size()); ++k) {
        const AddressRecord& other = *others[size_t(k)];
        // Fields filled in here are dropped with the copy if the record is refused further down.
        std::vector<QByteArray> trial = r.texts;
        QByteArray& notes = trial[FieldId::Notes];
        QByteArray lines;
        const auto addLine = [&](int f, QByteArrayView value) {
            const QByteArray text = line(f, value);
            if (holdsLine(notes, text) || holdsLine(lines, text))
                return;
            if (!lines.isEmpty())
                lines += kLineBreak;
            lines += text;
        };
        // Notes last: a value filled in before is no line of its own.
        for (int f = 0; f < other.fieldCount(); ++f) {
            if (f == FieldId::Notes)
                continue;
            const QByteArrayView value = DuplicateKeys::value(other, f);
            if (value.isEmpty())
                continue;
            if (f >= fields) {
                addLine(f, value);
                continue;
            }
            QByteArray& mine = trial[size_t(f)];
            // A placeholder counts as empty: it is overwritten and leaves no line in the Notes.
            if (mine.isEmpty() || DuplicateKeys::isPlaceholder(f, mine))
                mine = value.toByteArray();
            else if (mine != value)
                addLine(f, value);
        }
        const QByteArrayView otherNotes = other.field(FieldId::Notes);
        // Empty Notes take the other text as it stands, without a label; the lines collected above
        // then follow it.
        if (!otherNotes.isEmpty() && notes.isEmpty())
            notes = otherNotes.toByteArray();
        else if (!otherNotes.isEmpty() && notes != otherNotes)
            addLine(FieldId::Notes, otherNotes);

        if (!lines.isEmpty()) {
            if (!notes.isEmpty())
                notes += kLineBreak;
            notes += lines;
            // The size includes the line breaks, and Notes of exactly the limit still pass. After
            // a refusal the loop goes on, as a later record with shorter lines may fit.
            if (notes.size() > limit) {
                r.leftOut.push_back(k);
                continue;
            }
        }
        r.texts = std::move(trial);
        r.merged.push_back(k);
    }
    return r;
}

} // namespace vb
