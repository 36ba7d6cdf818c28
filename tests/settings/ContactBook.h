/*
 * Derives each test value from the record's number alone, so repeated calls give equal books and a
 * failure can be traced back by index. The raw texts serve as the expected result, while listOf
 * turns the same texts into the RecordList that the writers take. Both keep record order and field
 * order, because the round trips compare by position.
 */
#pragma once
// Fifty varied records for the vCard and CSV round trips, in Windows-1252:
// every field filled in some, empty fields in others, accents and the
// code page's upper half, quotes, commas, semicolons, backslashes, and line
// breaks in Notes (one of them long enough to fold many times).

#include "core/FieldCatalog.h"
#include "core/RecordList.h"

#include <QByteArray>
#include <array>
#include <memory>
#include <vector>

namespace vb::test {

using Texts = std::array<QByteArray, FieldCatalog::kFieldCount>;

inline std::vector<Texts> fiftyContacts() {
    static const char* const companies[] = {
        "Acme, Inc.",     "M\xFCller & S\xF6hne", "\"Quoted\" Ltd",       "Caf\xE9 du Nord; Bar",
        "Back\\slash Co", "\x80uro \x96 Trade",   "\x93Smart\x94 Quotes", "Plain"};
    // The lists have 8, 6, 5 and 4 entries, so names and cities combine differently from record to
    // record instead of repeating in step.
    static const char* const firsts[] = {"Ann",    "J\xFCrgen", "Fran\xE7oise",
                                         "Zo\xEB", "O'Neil",    "Bj\xF6rn"};
    // Some literals are split because a \x escape takes in each hex digit that follows: "\xDFe"
    // would be read as one oversized escape, not as a sharp s and an e.
    static const char* const lasts[] = {"Lee",
                                        "Stra\xDF"
                                        "e",
                                        "Smith, Jr.",
                                        "\x8C"
                                        "dipe",
                                        "Dupont;Durand"};
    static const char* const cities[] = {"Z\xFCrich", "S\xE3o Paulo",
                                         "K\xF8"
                                         "benhavn",
                                         "York"};
    std::vector<Texts> book;
    for (int i = 0; i < 50; ++i) {
        Texts t;
        const QByteArray n = QByteArray::number(i);
        // The parentheses make a QByteArray first; two plain C strings cannot be added. The number
        // keeps names apart: records 0 and 8 become "Acme, Inc. 0" and "Acme, Inc. 8".
        t[FieldId::CompanyName] = companies[i % 8] + (" " + n);
        t[FieldId::FirstName] = firsts[i % 6];
        t[FieldId::LastName] = lasts[i % 5];
        t[FieldId::Address1] = n + " Rue de l'\xC9glise, B\xE2timent \"A\"";
        t[FieldId::Address2] = "Suite " + n + "; Floor 2";
        t[FieldId::City] = cities[i % 4];
        t[FieldId::State] = i % 2 ? "NY"
                                  : "Qu\xE9"
                                    "bec";
        t[FieldId::Zip] = "Z-" + n.rightJustified(5, '0');
        t[FieldId::Country] = i % 3 ? "Espa\xF1"
                                      "a"
                                    : "USA";
        t[FieldId::Phone1] = "+1 (555) 010-" + n.rightJustified(4, '0');
        t[FieldId::Phone2] = "0" + n + "-22 33";
        t[FieldId::Cellular] = "+49 151 " + n;
        t[FieldId::Fax] = "555-99" + n;
        t[FieldId::Email] = "p" + n + "@example.org";
        t[FieldId::Type] = i % 2 ? "Customer" : "Supplier, local";
        t[FieldId::Category1] = "Gr\xFCn;" + n;
        t[FieldId::Category2] = "\xC0 faire";
        // Days stop at 28, so the date exists in each month: record 13 gives 2026/02/14.
        t[FieldId::Date] = "2026/" + QByteArray::number(1 + i % 12).rightJustified(2, '0') + "/" +
                           QByteArray::number(1 + i % 28).rightJustified(2, '0');
        t[FieldId::Notes] = "First line, with \"quotes\"; and more\r\nSecond line \xBD \xB0\r\n"
                            "\r\nafter an empty line \\n is not a break";
        if (i == 7)
            t[FieldId::Notes] = QByteArray("Long \xE9t\xE9 text ").repeated(150) + "\r\nend";
        // Empty fields: a different set in each record; the Company Name
        // stays, because the book files no record without one.
        for (int f = 1; f < FieldCatalog::kFieldCount; ++f)
            if ((i * 7 + f * 3) % 11 == 0 || (i % 10 == 9 && f % 2 == 1))
                t[size_t(f)].clear();
        // Leaves a record with nothing but its Company Name, "Back\slash Co 20".
        if (i == 20)
            for (int f = 1; f < FieldCatalog::kFieldCount; ++f)
                t[size_t(f)].clear();
        // Empties the two fields before Category2, so a format that packs these values into one
        // list has to keep the gap.
        if (i == 21)
            t[FieldId::Type].clear(), t[FieldId::Category1].clear();
        book.push_back(t);
    }
    return book;
}

// Appends empty values as well, since a value's position in the record decides its field;
// numbering starts at 1.
inline std::unique_ptr<RecordList> listOf(const std::vector<Texts>& texts) {
    auto list = std::make_unique<RecordList>();
    int seq = 0;
    for (const Texts& t : texts) {
        auto rec = std::make_unique<AddressRecord>(++seq);
        for (const QByteArray& f : t)
            rec->append(f);
        // The list takes ownership here, and the records must stay in the order of texts for the
        // comparison by index.
        list->appendUnsorted(std::move(rec));
    }
    return list;
}

} // namespace vb::test
