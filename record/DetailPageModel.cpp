/*
 * Runs the record page as a cycle: texts are filled from a record, edited, checked, saved into the
 * list and replaced by those of another position. Navigation goes through guardedSave(), which
 * calls dateFits(), then save(), then asks if the save fell short; moveTo() loads other texts only
 * after it agrees. save() takes the bound record out and files it again, so the pair m_bound and
 * m_boundSequence, not m_position, tells which record the page owns. Once storeForSessionEnd() has
 * set m_ended, dateFits() turns the saving actions away.
 */
#include "record/DetailPageModel.h"

#include "platform/MessageService.h"
#include "record/DatePicture.h"
#include "record/DateText.h"
#include "record/HelpTexts.h"

#include <algorithm>

namespace vb {

namespace {

const QByteArray kWarning = QByteArrayLiteral("WARNING");
const QByteArray kConfirm = QByteArrayLiteral("CONFIRM");

// Pads on the left with blanks: 7 becomes three blanks and a 7. A number longer than four digits
// is kept whole.
QByteArray pageNumber(int n) {
    return QByteArray::number(n).rightJustified(4, ' ');
}

} // namespace

// The drop-down lists are copied once, so later changes to the pick lists do not reach an open
// page. showPosition() runs last and brings the position into range.
DetailPageModel::DetailPageModel(Context context, int position, std::optional<SearchMark> mark)
    : m_ctx(std::move(context)), m_position(position), m_mark(std::move(mark)) {
    for (ListKind kind : kListKinds) {
        const SortedTextSet& items = m_ctx.pickLists.list(kind).items();
        m_dropDowns[size_t(listIndex(kind))].assign(items.begin(), items.end());
    }
    showPosition();
}

void DetailPageModel::setText(int field, const QByteArray& text) {
    if (FieldCatalog::isField(field))
        m_texts[size_t(field)] = text;
}

bool DetailPageModel::pageDownEnabled() const {
    return m_position < recordCount() || !m_texts[FieldId::CompanyName].isEmpty();
}

// Each position takes a pair of facing pages: position 3 has 7 on the left and 8 on the right.
QByteArray DetailPageModel::leftPageNumber() const {
    return pageNumber(2 * m_position + 1);
}

QByteArray DetailPageModel::rightPageNumber() const {
    return pageNumber(2 * m_position + 2);
}

// Finds the page's record by address and sequence number together. m_position is tried first,
// which saves the scan when the record has not moved; -1 means the page has no record in the book.
int DetailPageModel::boundIndex() const {
    if (!m_bound)
        return -1;
    // Addresses are only compared, never followed: the record may be gone.
    const RecordList& list = m_ctx.records;
    auto matches = [&](int i) {
        return &list.at(i) == m_bound && list.at(i).sequence() == m_boundSequence;
    };
    if (m_position >= 0 && m_position < list.count() && matches(m_position))
        return m_position;
    for (int i = 0; i < list.count(); ++i) {
        if (matches(i))
            return i;
    }
    return -1;
}

const AddressRecord* DetailPageModel::boundRecord() const {
    const int i = boundIndex();
    return i >= 0 ? &m_ctx.records.at(i) : nullptr;
}

// Keeps a copy of the sequence number, because boundIndex() must be able to compare it without
// following m_bound.
void DetailPageModel::bind(int index) {
    if (index < 0) {
        m_bound = nullptr;
        m_boundSequence = 0;
        return;
    }
    m_bound = &m_ctx.records.at(index);
    m_boundSequence = m_bound->sequence();
}

// A position equal to the count is the blank page: with 3 records, a request for 5 is clamped to 3
// and shows empty texts.
void DetailPageModel::showPosition() {
    const int count = recordCount();
    m_position = std::clamp(m_position, 0, count);
    if (m_position < count) {
        const AddressRecord& rec = m_ctx.records.at(m_position);
        for (int k = 0; k < FieldCatalog::kFieldCount; ++k)
            m_texts[size_t(k)] = rec.text(k);
        // m_texts holds the date in display form from here on; save() turns its own copy back into
        // stored form.
        m_texts[FieldId::Date] = DateText::toDisplay(m_texts[FieldId::Date], m_ctx.dateFormat);
        bind(m_position);
    } else {
        m_texts.fill(QByteArray());
        bind(-1);
    }
    // A mark waits for takeSearchMark(); one whose field is outside the catalog is dropped at
    // once.
    if (m_mark && FieldCatalog::isField(m_mark->field))
        m_markDue = true;
    else
        m_mark.reset();
}

void DetailPageModel::moveTo(int position) {
    m_position = position;
    showPosition();
}

std::optional<DetailPageModel::SearchMark> DetailPageModel::takeSearchMark() {
    m_markDue = false;
    std::optional<SearchMark> mark = std::move(m_mark);
    // Moving from an optional leaves it engaged, so without the reset a second call would return
    // an emptied mark instead of nothing.
    m_mark.reset();
    return mark;
}

QByteArray DetailPageModel::placeText(int position, int count) {
    if (position >= count)
        return "New record";
    return "Record " + QByteArray::number(position + 1) + " of " + QByteArray::number(count);
}

QByteArray DetailPageModel::companyDescription(int position, int count) {
    QByteArray what = HelpTexts::brief(FieldCatalog::controlId(FieldId::CompanyName));
    // The brief continues the line after a semicolon, so its leading ASCII capital is lowered; an
    // empty brief is left alone.
    if (!what.isEmpty() && what[0] >= 'A' && what[0] <= 'Z')
        what[0] = char(what[0] - 'A' + 'a');
    return placeText(position, count) + "; " + what;
}

QByteArray DetailPageModel::todayStored() const {
    const QDate d = m_ctx.today ? m_ctx.today() : QDate::currentDate();
    return DateText::storedDate(d.year(), d.month(), d.day());
}

// save() calls this before anything else, so typed values join the pick lists even when the save
// then fails.
void DetailPageModel::addTypedValues() {
    for (ListKind kind : kListKinds) {
        const QByteArray& text = m_texts[size_t(listField(kind))];
        if (text.isEmpty() || m_ctx.pickLists.list(kind).contains(text))
            continue;
        std::vector<QByteArray>& drop = m_dropDowns[size_t(listIndex(kind))];
        // The Lists dialog may have taken the value out of the pick list while
        // the combo box still offers it.
        if (std::find(drop.begin(), drop.end(), text) == drop.end())
            drop.push_back(text);
        m_ctx.pickLists.addValue(kind, text);
        m_ctx.selections.add(kind, text);
    }
}

DetailPageModel::SaveResult DetailPageModel::save() {
    addTypedValues();
    RecordList& list = m_ctx.records;
    std::unique_ptr<AddressRecord> rec;
    // A page that still has its record reuses it and keeps its sequence number. Otherwise a new
    // number is drawn, even if the save goes on to fail.
    const int own = boundIndex();
    if (own >= 0)
        rec = list.takeOut(own);
    else
        rec = std::make_unique<AddressRecord>(m_ctx.sequence.next());
    // The record is out of the list now, so the page stays unbound on each return below unless
    // filing succeeds.
    bind(-1);

    std::vector<QByteArray> fields(m_texts.begin(), m_texts.end());
    fields[FieldId::Date] = DateText::toStored(fields[FieldId::Date], m_ctx.dateFormat);
    // Three cases: no Company Name but other text fails here; a wholly empty page goes on to
    // file(), where it can be dropped; a named record without a date gets today's.
    if (fields[FieldId::CompanyName].isEmpty()) {
        const bool allEmpty = std::all_of(fields.begin(), fields.end(),
                                          [](const QByteArray& t) { return t.isEmpty(); });
        if (!allEmpty) {
            // Kept until the user agrees to go on without it.
            if (own >= 0)
                m_leftOut = std::move(rec);
            return SaveResult::Failed;
        }
    } else if (fields[FieldId::Date].isEmpty()) {
        fields[FieldId::Date] = todayStored();
    }
    rec->setTexts(fields);
    std::copy(fields.begin(), fields.end(), m_lastSaved.begin());

    // The address is taken before file(), because the list takes over the record and rec cannot be
    // relied on afterwards.
    const AddressRecord* filed = rec.get();
    switch (list.file(rec)) {
    case RecordList::FileResult::Filed:
        m_leftOut.reset();
        m_bound = filed;
        m_boundSequence = filed->sequence();
        return SaveResult::Saved;
    case RecordList::FileResult::Dropped:
        m_leftOut.reset();
        return SaveResult::Saved;
    case RecordList::FileResult::Full:
        // Only a new record can meet a full book; its texts stay on the page.
        return SaveResult::Full;
    }
    return SaveResult::Saved;
}

// Without ask there is only an OK button and the answer is false; with it, Yes lets the caller go
// on and leave the unsaved texts behind.
bool DetailPageModel::reportFull(bool ask) {
    MessageService& msg = m_ctx.messages;
    const QByteArray full = QByteArrayLiteral("The book is full: it holds 16380 records!");
    if (!ask) {
        msg.show(full, kWarning, MsgStyle::Ok | MsgStyle::IconExclamation, MsgOwner::ActiveDialog);
        return false;
    }
    msg.beep();
    const QByteArray text = full + '\r' + QByteArrayLiteral("Do you want to continue anyway?");
    return msg.show(text, kWarning, MsgStyle::YesNo | MsgStyle::IconExclamation,
                    MsgOwner::ActiveDialog) == MsgResult::Yes;
}

// After the session has ended this answers false without a message, which stops each caller before
// it touches the book.
bool DetailPageModel::dateFits() {
    if (m_ended)
        return false;
    return DatePicture::forFormat(m_ctx.dateFormat).check(m_texts[FieldId::Date], m_ctx.messages);
}

bool DetailPageModel::guardedSave() {
    if (!dateFits())
        return false;
    switch (save()) {
    case SaveResult::Saved:
        return true;
    case SaveResult::Full:
        return reportFull(true) && !m_ended;
    case SaveResult::Failed:
        break;
    }
    MessageService& msg = m_ctx.messages;
    msg.beep();
    const QByteArray text = MessageService::lines(
        {"The Company Name, cannot be empty!", "Do you want to continue anyway?"});
    const bool goOn = msg.show(text, kWarning, MsgStyle::YesNo | MsgStyle::IconInformation,
                               MsgOwner::ActiveDialog) == MsgResult::Yes;
    // The session may have ended while the question was up.
    if (m_ended)
        return false;
    // Agreeing gives up the record that save() took out. After a No it waits in m_leftOut until a
    // later save files the page or the session ends.
    if (goOn)
        m_leftOut.reset();
    return goOn;
}

void DetailPageModel::storeForSessionEnd() {
    if (m_ended)
        return;
    // Set before the save, so a second call returns at once and a question still open finds the
    // session ended.
    m_ended = true;
    m_mark.reset();
    m_markDue = false;
    // m_leftOut may come from this save or from an earlier failed one whose question was refused;
    // in both cases it is filed again unchanged.
    if (save() != SaveResult::Failed || !m_leftOut)
        return;
    // No Company Name: the record goes back into the book as it was.
    bind(-1);
    m_ctx.records.file(std::move(m_leftOut));
    m_leftOut.reset();
}

bool DetailPageModel::first() {
    if (!guardedSave())
        return false;
    moveTo(0);
    return true;
}

bool DetailPageModel::pageUp() {
    if (!guardedSave())
        return false;
    moveTo(std::max(m_position - 1, 0));
    return true;
}

bool DetailPageModel::pageDown() {
    if (!guardedSave())
        return false;
    // The count is read after the save. With 3 records, filing a fourth from the blank page at
    // position 3 raises the count to 4, so the page moves on to a fresh blank at 4. If nothing was
    // filed it stays.
    moveTo(m_position < recordCount() ? m_position + 1 : m_position);
    return true;
}

bool DetailPageModel::last() {
    if (recordCount() == 0)
        return false;
    if (!guardedSave())
        return false;
    // If the save left the book empty, this asks for -1, which showPosition() clamps to 0, the
    // blank page.
    moveTo(recordCount() - 1);
    return true;
}

bool DetailPageModel::newEntry() {
    if (!guardedSave())
        return false;
    moveTo(recordCount());
    return true;
}

bool DetailPageModel::close() {
    if (!guardedSave())
        return false;
    addTypedValues();
    return true;
}

bool DetailPageModel::deleteRecord() {
    if (!dateFits())
        return false;
    if (m_ctx.messages.show(QByteArrayLiteral("Are you sure that you want to Delete the item?"),
                            kConfirm, MsgStyle::YesNo | MsgStyle::IconQuestion,
                            MsgOwner::ActiveDialog) != MsgResult::Yes)
        return false;
    // Only the page's own record goes; texts whose record already left the
    // book are simply cleared, as on the blank page.
    const int own = boundIndex();
    if (own >= 0)
        m_ctx.records.remove(own);
    m_texts.fill(QByteArray());
    bind(-1);
    m_leftOut.reset();
    // The position is unchanged, so the record that followed the deleted one now shows, or the
    // blank page at the end.
    showPosition();
    return true;
}

// Saving first makes m_lastSaved hold the texts as filed, with the date in stored form and a
// missing date already filled in.
bool DetailPageModel::copyRecord() {
    if (!dateFits())
        return false;
    switch (save()) {
    case SaveResult::Saved:
        m_ctx.copied.set(m_lastSaved);
        return true;
    case SaveResult::Full:
        reportFull(false);
        return false;
    case SaveResult::Failed:
        return false;
    }
    return false;
}

// Changes the texts only. The page stays bound, so the next save writes the pasted texts into the
// page's own record.
bool DetailPageModel::pasteRecord() {
    if (!m_ctx.copied.isSet())
        return false;
    const QByteArray text = MessageService::lines(
        {"This will overwrite all fields in the current page!", "Do you want to do it?"});
    if (m_ctx.messages.show(text, kConfirm, MsgStyle::YesNo | MsgStyle::IconInformation,
                            MsgOwner::ActiveDialog) != MsgResult::Yes)
        return false;
    m_texts = m_ctx.copied.texts();
    m_texts[FieldId::Date] = DateText::toDisplay(m_texts[FieldId::Date], m_ctx.dateFormat);
    return true;
}

void DetailPageModel::setTodaysDate() {
    setStoredDate(todayStored());
}

void DetailPageModel::setStoredDate(QByteArrayView stored) {
    m_texts[FieldId::Date] = DateText::toDisplay(stored, m_ctx.dateFormat);
}

// Unlike guardedSave(), a failed or refused save here cannot be waved through: the message has
// only an OK button and the answer is false.
bool DetailPageModel::saveForEnvelope() {
    if (!dateFits())
        return false;
    switch (save()) {
    case SaveResult::Saved:
        return true;
    case SaveResult::Full:
        reportFull(false);
        return false;
    case SaveResult::Failed:
        break;
    }
    m_ctx.messages.show(
        MessageService::lines({"The record is empty!", "Print envelope procedure aborted?"}),
        kWarning, MsgStyle::Ok | MsgStyle::IconInformation, MsgOwner::ActiveDialog);
    return false;
}

} // namespace vb
