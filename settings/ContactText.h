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

    // Puts a telephone number into the field its kind names (fax, cell, home,
    // or work and anything else); when that field is taken, a voice number
    // goes to the first free one of Phone 1, Phone 2 and Cellular.
    enum class PhoneKind { Work, Home, Cell, Fax };
    static void placePhone(ContactTexts& texts, QByteArray number, PhoneKind kind);
    // The kind that a list of type words names ("work,voice", "Mobile", "HOME FAX").
    static PhoneKind phoneKind(QByteArrayView typeWords);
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
    // included are emptied, each text is cut to what the record page lets
    // the user type, and an empty Company Name is taken from fullName, then
    // from the first and last names, then "Unknown", so that filing does not
    // drop the contact. False when no included field has a text at all
    // (a blank row, an empty card).
    static bool complete(ContactTexts& texts, const IncludedFields& included,
                         QByteArrayView fullName);
};

} // namespace vb
