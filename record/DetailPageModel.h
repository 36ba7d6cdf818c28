#pragma once
// The record page without its widgets: the nineteen texts on the page, the
// position in the record list it stands at, and every action that saves the
// page back into the book or moves it elsewhere. The dialog mirrors texts()
// into its controls and forwards what the user types through setText().
//
// The page remembers which record object its texts came from. A save replaces
// that record wherever it now stands, and makes a new record when the page no
// longer has one in the book (its record was dropped by a failed save, or the
// page is the blank new-entry page). So a page that keeps its texts after a
// save, a refused close, a fruitless search or Copy Record never overwrites or
// removes any other record of the book.

#include "core/AddressRecord.h"
#include "core/FieldCatalog.h"
#include "core/RecordList.h"
#include "core/SortKey.h"
#include "record/CopiedRecord.h"
#include "record/ListKind.h"
#include "record/PickListSelections.h"
#include "record/PickLists.h"

#include <QByteArray>
#include <QDate>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vb {

class MessageService;

// Where the focus goes after a search hit, and which characters of that
// field's text are selected (none for the drop-down fields, or when the text
// is not there).
struct SearchFocus {
    int field = 0;
    int selectionStart = -1; // -1: no selection
    int selectionLength = 0;
    bool operator==(const SearchFocus&) const = default;
};

class DetailPageModel {
public:
    using Texts = std::array<QByteArray, FieldCatalog::kFieldCount>;

    // What the page works on; all of it outlives the page.
    struct Context {
        RecordList& records;
        SequenceCounter& sequence;
        PickLists& pickLists;
        PickListSelections selections;
        CopiedRecord& copied;
        MessageService& messages;
        int dateFormat = 0;
        std::function<QDate()> today; // the system date when empty
    };

    // A search hit the page opens on: its field is selected once, shortly
    // after the first display.
    struct SearchMark {
        int field = -1;
        QByteArray text;
    };

    enum class SaveResult {
        Saved,  // filed, or dropped because the page was entirely empty
        Failed, // no Company Name on a page with other texts: the record is gone
        Full,   // a new record and no room left in the book
    };

    DetailPageModel(Context context, int position, std::optional<SearchMark> mark = std::nullopt);

    int position() const { return m_position; }
    int recordCount() const { return m_ctx.records.count(); }
    const RecordList& records() const { return m_ctx.records; }
    const Context& context() const { return m_ctx; }
    int dateFormat() const { return m_ctx.dateFormat; }
    // What a screen reader hears of the place of a page: "Record 2 of 60";
    // "New record" for the blank page after the last record. The Company
    // Name's description adds what to do there: "Record 2 of 60; type the
    // name of the company."
    static QByteArray placeText(int position, int count);
    static QByteArray companyDescription(int position, int count);

    // Display texts: the date as the user reads it.
    const Texts& texts() const { return m_texts; }
    const QByteArray& text(int field) const { return m_texts[size_t(field)]; }
    void setText(int field, const QByteArray& text);

    // The drop-down list of a combo box: its pick list as the page opened,
    // then the values typed on this page.
    const std::vector<QByteArray>& dropDown(ListKind kind) const {
        return m_dropDowns[size_t(listIndex(kind))];
    }

    bool pageUpEnabled() const { return m_position > 0; }
    // Also on the blank page as soon as a Company Name is typed.
    bool pageDownEnabled() const;
    bool pasteEnabled() const { return m_ctx.copied.isSet(); }
    // Right-aligned in four characters: "   1" and "   2" at position 0.
    QByteArray leftPageNumber() const;
    QByteArray rightPageNumber() const;

    // Whether the texts belong to a record in the book, and which.
    bool isBound() const { return boundIndex() >= 0; }
    const AddressRecord* boundRecord() const;

    // Fills the page from the record at the position (blank at the end).
    void showPosition();
    // Moves to a position (clamped into the book) and shows it.
    void moveTo(int position);

    // Non-empty combo texts missing from their pick list join it and its
    // filter selection; letter case counts.
    void addTypedValues();
    SaveResult save();
    // A failed save asks whether to go on; false when the action must stop.
    // A half-typed date stops it first, with nothing saved.
    bool guardedSave();
    // Shows the date's message when the Date field is half-typed or does not
    // fit its picture; every action that leaves or saves the record asks.
    bool dateFits();
    // The session is ending: the page is stored as typed, whatever its date,
    // and nothing is asked. A page that cannot be filed (no Company Name, a
    // full book) leaves the book's record as it was before the page took it
    // out. Every later action does nothing.
    void storeForSessionEnd();
    bool hasEnded() const { return m_ended; }

    // Navigation: false when the save was refused (nothing moved).
    bool first();
    bool pageUp();
    bool pageDown();
    bool last();
    bool newEntry();
    // "Table of" contents and Enter: false keeps the page open.
    bool close();

    // After the question; false when the user said No.
    bool deleteRecord();
    bool copyRecord();
    bool pasteRecord();
    // Alt-C.
    void setTodaysDate();
    // A date the calendar sends, in stored form.
    void setStoredDate(QByteArrayView stored);
    // The save before printing envelopes; false stops the printing.
    bool saveForEnvelope();

    // The texts of the last successful save, the date in stored form.
    const Texts& lastSaved() const { return m_lastSaved; }

    // After a display with a search mark the dialog starts its 200 ms timer.
    bool markTimerDue() const { return m_markDue; }
    // The timer fired: the mark, once.
    std::optional<SearchMark> takeSearchMark();

    QByteArray todayStored() const;

private:
    int boundIndex() const;
    void bind(int index);
    // Tells that the book is full; with ask, whether to go on without the record.
    bool reportFull(bool ask);

    Context m_ctx;
    int m_position = 0;
    Texts m_texts;
    Texts m_lastSaved;
    std::array<std::vector<QByteArray>, kListKindCount> m_dropDowns;
    // The record the texts came from; its sequence number guards against a
    // recycled address.
    const AddressRecord* m_bound = nullptr;
    int32_t m_boundSequence = 0;
    std::optional<SearchMark> m_mark;
    bool m_markDue = false;
    // The book's record that a failed save took out while the user was asked
    // whether to go on; gone once the page is stored or the user agrees.
    std::unique_ptr<AddressRecord> m_leftOut;
    bool m_ended = false;
};

} // namespace vb
