/*
 * Edits a multi-line text that is Unicode in the editor and code-page bytes in its stored form,
 * keeping the stored length within m_maxLength. Printable keys and pasted text are measured
 * against room() before they reach the document. onChanged() then measures the result again and
 * either puts back m_lastGood or remembers the new text and emits edited(). m_showing mutes
 * onChanged() while the class itself replaces the text. A selection asked for by focusAndSelect()
 * waits in m_pendingStart and m_pendingLength until focusInEvent() applies it.
 */
#include "record/widgets/NotesEdit.h"

#include "controls/ControlId.h"
#include "controls/HelpService.h"
#include "platform/Codec.h"
#include "record/widgets/FieldColors.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>

namespace vb {

namespace {

// Raw document text and selected text separate blocks with U+2029 instead of LF, so both
// separators have to count as line breaks.
const QChar kParagraph(QChar::ParagraphSeparator);
const QChar kLine(QChar::LineSeparator);

bool isLineBreak(QChar c) {
    return c == kParagraph || c == kLine || c == QLatin1Char('\n');
}

// The bytes a text takes in a record: a line break takes two.
std::optional<int> storedLength(const QString& text) {
    // "ab", a break and "c" give 1 + 1 + 2 + 1 = 5, the size of "ab\r\nc".
    int n = 0;
    for (QChar c : text) {
        if (isLineBreak(c)) {
            n += 2;
        } else if (c == QLatin1Char('\r')) {
            // part of a pasted CR LF: the LF that follows counts for both
        } else if (Codec::canEncode(c)) {
            ++n;
        } else {
            return std::nullopt;
        }
    }
    return n;
}

} // namespace

NotesEdit::NotesEdit(int id, int maxLength, QWidget* parent)
    : QPlainTextEdit(parent), m_maxLength(maxLength) {
    setControlId(this, id);
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // With this policy the right button arrives in mousePressEvent(), which uses it for help.
    setContextMenuPolicy(Qt::PreventContextMenu);
    connect(this, &QPlainTextEdit::textChanged, this, &NotesEdit::onChanged);
}

int NotesEdit::id() const {
    return controlId(this);
}

void NotesEdit::setColors(const QColor& text, const QColor& background) {
    if (text == m_text && background == m_background)
        return;
    m_text = text;
    m_background = background;
    applyFieldColors(this, text, background);
    viewport()->update();
}

// The service is kept as a plain pointer and not deleted here, so it must outlive its use by this
// field. A null service or a zero helpId leaves the right click without help.
void NotesEdit::setHelp(int helpId, HelpService* service) {
    m_helpId = helpId;
    setHelpId(this, helpId);
    m_service = service;
}

// A CR takes a directly following LF with it, so CR LF and a lone CR both become one '\n': the 4
// bytes "a\r\nb" come out as 3 characters.
QString NotesEdit::toControl(QByteArrayView stored) {
    QString out;
    out.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const char c = stored[i];
        if (c == '\r') {
            if (i + 1 < stored.size() && stored[i + 1] == '\n')
                ++i;
            out.append(QLatin1Char('\n'));
        } else {
            // char may be signed; the cast keeps bytes from 0x80 up from turning negative.
            out.append(Codec::toUnicode(uchar(c)));
        }
    }
    return out;
}

// Writes each kind of break as CR LF and drops a character that has no code. onChanged() therefore
// calls it only after storedLength() has accepted the text.
QByteArray NotesEdit::fromControl(const QString& shown) {
    QByteArray out;
    // A break adds one byte to its single character, so this covers sixteen breaks; with more the
    // array simply grows.
    out.reserve(shown.size() + 16);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QChar c = shown[i];
        if (c == QLatin1Char('\r') && i + 1 < shown.size() && isLineBreak(shown[i + 1]))
            continue; // CR LF typed in as one break
        if (isLineBreak(c) || c == QLatin1Char('\r')) {
            out.append("\r\n");
        } else if (const auto b = Codec::encode(c)) {
            out.append(char(*b));
        }
    }
    return out;
}

// In "ab\r\ncd" offset 4, the "c", gives 3, because the CR is not counted. Offset 3, between CR
// and LF, gives 2, the place before the break. Offsets past the end are cut to the end.
int NotesEdit::controlPosition(QByteArrayView stored, int offset) {
    int pos = 0;
    const qsizetype end = std::min<qsizetype>(offset, stored.size());
    for (qsizetype i = 0; i < end; ++i) {
        // The CR of a CR LF pair and its LF make one character here.
        if (stored[i] == '\r' && i + 1 < stored.size() && stored[i + 1] == '\n')
            continue;
        ++pos;
    }
    return pos;
}

// Raw text keeps no-break spaces, which toPlainText() would turn into ordinary ones.
QByteArray NotesEdit::bytes() const {
    return fromControl(document()->toRawText());
}

void NotesEdit::showBytes(const QByteArray& text) {
    // Returning here also spares the caret and the undo history, which setPlainText() resets.
    if (bytes() == text)
        return;
    m_showing = true;
    setPlainText(toControl(text));
    m_showing = false;
    // Without this, the next refused change would bring back the text from before this call.
    m_lastGood = document()->toRawText();
    m_lastCursor = 0;
}

void NotesEdit::focusAndSelect(int start, int length) {
    const QByteArray kept = bytes();
    // Both values are set before setFocus(), since focusInEvent() can run inside that call and
    // would otherwise put the caret at 0.
    m_pendingStart = controlPosition(kept, start);
    // The end is converted on its own because the range may hold breaks: in "a\r\nb" start 0 and
    // length 3 select 2 characters.
    m_pendingLength = controlPosition(kept, start + length) - m_pendingStart;
    QTextCursor c = textCursor();
    c.setPosition(m_pendingStart);
    c.setPosition(m_pendingStart + m_pendingLength, QTextCursor::KeepAnchor);
    setTextCursor(c);
    if (hasFocus()) {
        // The selection is already made; a start left here would be applied again at the next
        // focus.
        m_pendingStart = -1;
        return;
    }
    // Kept for the focus, which may come only when the window is active again.
    setFocus(Qt::OtherFocusReason);
}

// The selection counts as free because typing or pasting replaces it: with a limit of 10, 8 bytes
// held and 3 of them selected, the room is 5.
int NotesEdit::room() const {
    const QString selected = textCursor().selectedText();
    return m_maxLength - int(bytes().size()) + storedLength(selected).value_or(0);
}

bool NotesEdit::event(QEvent* e) {
    // Paging keys belong to this field while it has the focus, not to the
    // frame's accelerators.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_PageUp || k->key() == Qt::Key_PageDown) &&
            k->modifiers() == Qt::NoModifier) {
            // An accepted override makes Qt deliver the key as an ordinary key press instead of
            // triggering a shortcut.
            e->accept();
            return true;
        }
    }
    return QPlainTextEdit::event(e);
}

void NotesEdit::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // A line break never replaces the selection: it goes after it.
        QTextCursor c = textCursor();
        if (c.hasSelection()) {
            // Dropping the selection before room() is asked matters: its bytes stay, so they must
            // not count as free.
            c.setPosition(c.selectionEnd());
            setTextCursor(c);
        }
        if (room() < 2) {
            QApplication::beep();
            return;
        }
        c = textCursor();
        c.insertBlock();
        setTextCursor(c);
        ensureCursorVisible();
        return;
    }
    const QString typed = e->text();
    // Alt with a letter is a button's key; it never types the letter.
    if ((e->modifiers() & Qt::AltModifier) && !typed.isEmpty() && typed.at(0).isPrint()) {
        e->ignore();
        return;
    }
    // Backspace and other control characters, and keys with Ctrl, go on unmeasured; text pasted by
    // such a key is measured in insertFromMimeData().
    if (!typed.isEmpty() && typed.at(0).isPrint() &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const auto need = storedLength(typed);
        if (!need || *need > room()) {
            QApplication::beep();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(e);
}

bool NotesEdit::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasText();
}

void NotesEdit::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText())
        return;
    // What the code page holds goes in, as far as there is room; the rest is
    // left out with a beep.
    const QString text = source->text();
    QString fitting;
    int left = room();
    bool short_ = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r'))
            continue;
        if (!isLineBreak(c) && !Codec::canEncode(c)) {
            short_ = true;
            continue;
        }
        const int cost = isLineBreak(c) ? 2 : 1;
        // With 3 left, "a\r\nbc" puts in "a" and the break (1 + 2), then stops at "b". Stopping,
        // rather than skipping, keeps later characters from closing up over a gap.
        if (cost > left) {
            short_ = true;
            break;
        }
        left -= cost;
        fitting.append(isLineBreak(c) ? QChar(QLatin1Char('\n')) : c);
    }
    if (short_)
        QApplication::beep();
    insertPlainText(fitting);
}

void NotesEdit::onChanged() {
    if (m_showing)
        return;
    const QString now = document()->toRawText();
    const auto length = storedLength(now);
    if (!length || *length > m_maxLength) {
        // Whatever got past the keys and the clipboard (an input method, say)
        // is taken back.
        m_showing = true;
        setPlainText(m_lastGood);
        QTextCursor c = textCursor();
        c.setPosition(std::min(m_lastCursor, int(m_lastGood.size())));
        setTextCursor(c);
        m_showing = false;
        QApplication::beep();
        return;
    }
    // Both are stored before the signal, so a receiver that calls showBytes() has its own text
    // remembered and not overwritten afterwards.
    m_lastGood = now;
    m_lastCursor = textCursor().position();
    Q_EMIT edited(fromControl(now));
}

void NotesEdit::focusInEvent(QFocusEvent* e) {
    QPlainTextEdit::focusInEvent(e);
    QTextCursor c = textCursor();
    // A start of -1 means that no selection is waiting; the caret then goes to the front.
    if (m_pendingStart >= 0) {
        c.setPosition(m_pendingStart);
        c.setPosition(m_pendingStart + m_pendingLength, QTextCursor::KeepAnchor);
        m_pendingStart = -1;
    } else {
        c.setPosition(0);
    }
    setTextCursor(c);
}

void NotesEdit::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) {
        if (m_helpId != 0 && m_service)
            m_service->open(m_helpId, window());
        // Accepted with or without help, and kept from the base class, so a right click leaves
        // caret and selection alone.
        e->accept();
        return;
    }
    QPlainTextEdit::mousePressEvent(e);
}

} // namespace vb
