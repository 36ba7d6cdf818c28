/*
 * Draws made-up address records from a small pseudo-random number generator and, for programs that
 * start from a folder, writes them out as book files. One 32-bit state feeds every draw, so each
 * text depends on how many draws came before it. Records are built as lists of raw field texts,
 * wrapped with a sequence number, filed into a list, and from there either handed to the caller or
 * written to disk.
 */
#pragma once
// A deterministic full book for benchmarks: 16380 records with field lengths
// like those of a real address book; a third of them carry notes of up to 400
// characters. The same seed always gives the same book.

#include "core/BookFile.h"
#include "core/FieldCatalog.h"
#include "core/RecordList.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <cstdint>
#include <memory>

namespace vb::bench {

class BookGenerator {
public:
    explicit BookGenerator(uint32_t seed = 20261222) : m_state(seed) {}

    // The state carries on from call to call, so a second book from the same generator gets other
    // texts than the first. A count of zero or less gives a list with nothing filed.
    std::unique_ptr<RecordList> makeBook(SequenceCounter& seq, int count = RecordList::kMaxCount) {
        auto list = std::make_unique<RecordList>();
        for (int i = 0; i < count; ++i) {
            auto rec = std::make_unique<AddressRecord>(seq.next());
            rec->setTexts(makeFields());
            list->file(std::move(rec));
        }
        return list;
    }

    // Builds one record's texts. Optional fields use up a further draw only when they are filled,
    // so adding, removing or moving any draw changes everything generated after it, and figures
    // measured before and after no longer describe the same book.
    std::vector<QByteArray> makeFields() {
        static constexpr std::array kWords = {"Alpine", "Harbor",   "Summit",    "Crescent",
                                              "Willow", "Granite",  "Northern",  "Liberty",
                                              "Cedar",  "Meridian", "Pioneer",   "Atlas",
                                              "Beacon", "Sterling", "Riverside", "Oak"};
        static constexpr std::array kKinds = {"Bakery",    "Consulting", "Electric", "Dental",
                                              "Logistics", "Printing",   "Motors",   "Foods",
                                              "Insurance", "Design",     "Hardware", "Travel"};
        static constexpr std::array kFirst = {"Anna",  "Peter",  "Maria", "John",   "Elena",
                                              "Tomas", "Sophie", "David", "Claire", "Lukas",
                                              "Ines",  "Robert", "Nora",  "Felix",  "Julia"};
        static constexpr std::array kLast = {"Miller", "Schmidt", "Novak",    "Garcia", "Rossi",
                                             "Dubois", "Jensen",  "Kowalski", "Brown",  "Weber",
                                             "Silva",  "Martin",  "Horvat",   "Larsen", "Moreau"};
        static constexpr std::array kCities = {
            "Bern",   "Lyon",    "Leeds", "Graz",  "Porto",  "Malmo",  "Toledo",  "Austin",
            "Denver", "Halifax", "Ghent", "Turin", "Bremen", "Krakow", "Seville", "Aarhus"};
        static constexpr std::array kStates = {"ON", "BC", "TX", "CO", "NY", "QC", "WA", "CA"};
        static constexpr std::array kCountries = {"Canada", "USA",     "Germany", "France",
                                                  "Italy",  "Denmark", "Spain",   "Austria"};
        static constexpr std::array kTypes = {"Supplier", "Customer", "Partner", "Private"};
        static constexpr std::array kCats = {"Gold", "Silver", "Prospect", "Retired", "Unknown"};

        // One slot per catalogue field; those not assigned below stay empty.
        std::vector<QByteArray> f(FieldCatalog::kFieldCount);
        f[FieldId::CompanyName] =
            QByteArray(pick(kWords)) + ' ' + pick(kKinds) + (next(3) == 0 ? " Ltd." : "");
        f[FieldId::FirstName] = pick(kFirst);
        f[FieldId::LastName] = pick(kLast);
        f[FieldId::Address1] = QByteArray::number(1 + next(999)) + ' ' + pick(kWords) +
                               (next(2) ? " Street" : " Avenue");
        if (next(4) == 0)
            f[FieldId::Address2] = "Suite " + QByteArray::number(100 + next(800));
        f[FieldId::City] = pick(kCities);
        f[FieldId::State] = pick(kStates);
        f[FieldId::Zip] = QByteArray::number(10000 + next(89999));
        f[FieldId::Country] = pick(kCountries);
        f[FieldId::Phone1] = phone();
        if (next(2))
            f[FieldId::Phone2] = phone();
        if (next(3) == 0)
            f[FieldId::Cellular] = phone();
        if (next(4) == 0)
            f[FieldId::Fax] = phone();
        f[FieldId::Email] =
            f[FieldId::FirstName].toLower() + '.' + f[FieldId::LastName].toLower() + "@example.com";
        f[FieldId::Type] = pick(kTypes);
        f[FieldId::Category1] = pick(kCats);
        if (next(2))
            f[FieldId::Category2] = pick(kCats);
        // Years run from 1990 to 2025; days stop at 28 so that the date exists in every month.
        f[FieldId::Date] =
            QByteArray::number(1990 + next(36)) + '/' + two(1 + next(12)) + '/' + two(1 + next(28));
        if (next(3) == 0) {
            QByteArray notes;
            // 20 plus 0 to 380, so 20 to 400 characters.
            const int len = 20 + next(381);
            while (notes.size() < len) {
                notes += pick(kWords);
                notes += next(8) == 0 ? "\r\n" : " ";
            }
            // The loop adds whole words and may overshoot. For a length of 20, "Sterling Riverside
            // " has 19 characters, "Oak " makes it 23, and the cut leaves "Sterling Riverside O".
            notes.truncate(len);
            f[FieldId::Notes] = notes;
        }
        return f;
    }

private:
    // Gives 0 to bound - 1; bound must not be zero. The multiplication wraps at 32 bits by design,
    // and the low 8 bits are dropped because they repeat in short cycles. From state 0 the next
    // state is 1013904223, shifted 3960563, and a bound of 3 gives 2.
    uint32_t next(uint32_t bound) {
        m_state = m_state * 1664525u + 1013904223u;
        return (m_state >> 8) % bound;
    }
    template <typename A> const char* pick(const A& a) { return a[next(uint32_t(a.size()))]; }
    // Pads to two digits, so 7 becomes 07 and 12 stays as it is.
    QByteArray two(uint32_t v) { return (v < 10 ? "0" : "") + QByteArray::number(v); }
    QByteArray phone() {
        return "(" + QByteArray::number(200 + next(799)) + ") " +
               QByteArray::number(200 + next(799)) + "-" + QByteArray::number(1000 + next(8999));
    }

    uint32_t m_state;
};

// Two folders, each with a book file for a program to open: a full book from
// the generator, and a book without records.
struct BookFolders {
    // Both folders are deleted with this object, so it must outlive whatever has a book open in
    // them.
    QTemporaryDir full;
    QTemporaryDir empty;
    BookFolders() {
        SequenceCounter seq;
        BookGenerator gen;
        // The generated list is a temporary that lives until write returns.
        write(full.path(), *gen.makeBook(seq));
        write(empty.path(), RecordList());
    }
    static void write(const QString& dir, const RecordList& records) {
        QFile f(QDir(dir).filePath(BookFile::kDefaultName));
        f.open(QIODevice::WriteOnly);
        BookFile::write(f, records, SortKey{});
    }
};

} // namespace vb::bench
