#pragma once
// Reads contacts from vCard files of versions 2.1, 3.0 and 4.0, fed in
// pieces of any size. Memory stays bounded whatever the file holds: a
// content line keeps at most kLineLimit bytes.
//
// Folded lines are unfolded; in 2.1, quoted-printable values continue over
// soft line breaks and CHARSET names their code page (UTF-8 when absent, or
// Windows-1252 when the bytes are not UTF-8). Groups ("item1.TEL") are
// dropped from names, nested cards and binary values are skipped, and
// properties the book has no field for are ignored. VCardWriter describes
// which property fills which field; a card without ORG takes its Company
// Name from FN (then from N), so that the book does not drop it. Of several
// addresses, numbers and e-mail addresses ContactChoice picks the ones kept.
//
// A TEL value loses its "tel:" only when it is a link: declared one
// (VALUE=uri), or, without a VALUE, written as one (RFC 3966). A text
// (VALUE=text, as VCardWriter marks a number typed like a link) is read as
// written.

#include "settings/ContactChoice.h"
#include "settings/ContactText.h"

#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <vector>

namespace vb {

class VCardReader {
public:
    static constexpr qsizetype kLineLimit = 1024 * 1024;
    // Called with the texts of every card, completed for the book.
    using Sink = std::function<void(ContactTexts& texts)>;

    // A card as it was written, for a writer that sends it back changed only
    // where the book's texts changed.
    struct CardSource {
        // Every content line from BEGIN to END, unfolded, as in the file.
        std::vector<QByteArray> lines;
        // For the fields that one of several properties fills (the address
        // fields, the numbers, the e-mail address): the line it came from;
        // -1 for the others.
        ContactChoice::Origins origins;
        // A line was longer than the line limit and is cut.
        bool cut = false;
    };
    using SourceSink = std::function<void(ContactTexts& texts, CardSource& source)>;

    VCardReader(const IncludedFields& included, Sink sink);
    // Every card with its lines.
    VCardReader(const IncludedFields& included, SourceSink sink, qsizetype lineLimit)
        : m_included(included), m_sourceSink(std::move(sink)), m_lineLimit(lineLimit) {}

    void feed(QByteArrayView bytes);
    // The end of the file: a card without its END line still counts.
    void finish();

    // Characters the code page cannot hold, read as "?".
    int replaced() const { return m_replaced; }

    // The file was UTF-16, turned into UTF-8 before it was fed: a CHARSET
    // no longer says what the bytes of a value are, except where they are
    // quoted-printable.
    void setUnicodeFile(bool unicode) { m_unicodeFile = unicode; }

private:
    struct Card {
        ContactTexts texts;
        QByteArray fullName; // unescaped, in the file's own code page until needed
        bool fullNameUtf8 = true;
        std::vector<QByteArray> categories;
        bool haveName = false;
        ContactChoice choice;
        int lineCount = 0;
        std::vector<QByteArray> lines; // kept for a source sink only
    };
    struct Params {
        enum class Value { Unset, Uri, Text };
        QByteArray types; // every TYPE word, comma-separated
        int pref = ContactChoice::kNoPref;
        Value value = Value::Unset;
        bool quotedPrintable = false;
        bool binary = false;
        bool utf8 = true;
    };

    void physicalLine(QByteArrayView line);
    void flushLogical();
    void contentLine(QByteArrayView line);
    void property(QByteArrayView name, const Params& params, QByteArrayView value);
    void endCard();
    QByteArray text(QByteArrayView raw, const Params& params);
    static ContactChoice::Text choiceText(QByteArrayView raw, const Params& params);
    static QByteArray telNumber(QByteArray value, const Params& params);
    void appendCapped(QByteArray& to, QByteArrayView bytes);
    void keepLine(QByteArrayView line);

    IncludedFields m_included;
    Sink m_sink;
    SourceSink m_sourceSink;
    qsizetype m_lineLimit = kLineLimit;
    bool m_truncated = false; // a line of the card was cut
    int m_replaced = 0;
    bool m_unicodeFile = false;
    bool m_atStart = true; // a byte-order mark is looked for

    QByteArray m_physical; // the physical line being read
    QByteArray m_logical;  // the content line being unfolded
    bool m_pending = false;
    bool m_pendingQp = false;

    int m_depth = 0; // cards open (a card may hold another)
    Card m_card;
};

} // namespace vb
