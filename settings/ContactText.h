#pragma once
// What the vCard and CSV readers and writers share: the nineteen texts of a
// contact, the conversions between the book's Windows-1252 and the UTF-8 of
// those files, and how a contact read from another program becomes texts the
// book can file.

#include "core/FieldCatalog.h"
#include "core/RecordList.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <array>
#include <functional>

namespace vb {

using ContactTexts = std::array<QByteArray, FieldCatalog::kFieldCount>;
using IncludedFields = std::array<bool, FieldCatalog::kFieldCount>;

class ContactText {
public:
    // Values longer than this are cut while they are read, so that a file
    // without line ends or closing quotes cannot fill memory.
    static constexpr qsizetype kValueLimit = 64 * 1024;

    static IncludedFields allFields();

    // Appends the UTF-8 form of Windows-1252 text.
    static void appendUtf8(QByteArrayView cp1252, QByteArray& out);
    // Writes the UTF-8 form of one byte of the code page's upper half at
    // out; answers the end (two or three bytes on).
    static char* putUtf8(unsigned char high, char* out);
    // The most bytes the UTF-8 form of one Windows-1252 byte takes.
    static constexpr int kUtf8Max = 3;
    // The Windows-1252 form of UTF-8 text: a character the code page cannot
    // hold becomes "?" and is counted in replaced. Text that is not valid
    // UTF-8 was written in Windows-1252 already (older programs do) and is
    // taken as it is.
    static QByteArray fromUtf8(QByteArrayView utf8, int& replaced);
    // The same; plain ASCII comes back as the same shared text, uncopied.
    static QByteArray fromUtf8(const QByteArray& utf8, int& replaced);
    // Every line break (CR LF, LF or CR alone) as CR LF, the form the book
    // keeps in Notes.
    static QByteArray crlf(QByteArrayView text);

    // A text as the book keeps it: control characters dropped, a TAB as a
    // space, line breaks as CR LF in Notes (notes) and as a space elsewhere,
    // and no blanks around it.
    static QByteArray clean(QByteArrayView text, bool notes);
    // The same; a text that needs nothing comes back shared, uncopied.
    static QByteArray clean(const QByteArray& text, bool notes);

    // Whether a text is a tel: link (RFC 3966): a global number ("+" and
    // digits) or a local one, visual separators, then parameters such as
    // ";ext=". The phone-context that local numbers should carry is not
    // asked for: the files of phones leave it out.
    static bool isTelUri(QByteArrayView text);
    // The number of a tel: link as a text: without the scheme, with its
    // escapes ("%23") undone.
    static QByteArray telUriNumber(QByteArrayView uri);

    // A street of several lines: the first is Address 1, the rest Address 2
    // unless that has a text of its own.
    static void placeStreet(ContactTexts& texts, QByteArrayView street, QByteArrayView extended);

    // Writes head, then what append makes of each record of the list in its
    // order, in bounded pieces; false when the device took fewer bytes than
    // it was given.
    using AppendRecord = std::function<void(const AddressRecord& rec, QByteArray& out)>;
    static bool writeRecords(const RecordList& records, QIODevice& device, QByteArrayView head,
                             const AppendRecord& append);

    // Readies the texts of a contact for the book: fields that are not
    // included are emptied, each text is cleaned and cut to what the record
    // page lets the user type, and an empty Company Name is taken from
    // fullName, then from the first and last names, then "Unknown", so that
    // filing does not drop the contact. False when no included field has a
    // text at all (a blank row, an empty card, one of control characters).
    static bool complete(ContactTexts& texts, const IncludedFields& included,
                         QByteArrayView fullName);
};

} // namespace vb
