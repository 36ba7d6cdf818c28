// Writes the files a new installation starts with: a small sample book
// DATA.dat and the six pick lists LIST1.cmb ... LIST6.cmb holding the values
// the sample uses, into the folder named on the command line.

#include "core/AddressRecord.h"
#include "core/BookFile.h"
#include "core/RecordList.h"
#include "core/SortKey.h"
#include "record/PickLists.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <array>
#include <cstdio>
#include <vector>

namespace {

using Fields = std::vector<QByteArray>;

// Company, first, last, address 1, address 2, city, state, zip, country,
// phone 1, phone 2, cellular, fax, e-mail, type, category 1, category 2,
// date (stored form), notes.
const std::array<Fields, 4> kSample = {{
    {"Alder & Finch Bookbinders", "Maren", "Alder", "14 Quarry Lane", "", "Hollowmere", "NV",
     "89001", "USA", "555-0142", "", "", "555-0143", "maren@alderfinch.example", "Supplier",
     "Printing", "", "2024/03/18", "Hand binding; ask for Maren."},
    {"Brightwater Stationers", "Tobias", "Reyne", "2 Canal Street", "Unit 5", "Kessing", "",
     "KE4 7TT", "United Kingdom", "+44 555 0190", "", "+44 555 0191", "", "", "Customer", "Retail",
     "Paper", "2023/11/02", ""},
    {"Coldharbour Archive Services", "Ines", "Vallo", "88 Northgate", "", "Hollowmere", "NV",
     "89003", "USA", "555-0177", "555-0178", "", "", "archive@coldharbour.example", "Partner",
     "Archiving", "", "2024/01/09", "Storage of old ledgers."},
    {"Dunmore Typefoundry", "", "", "5 Foundry Row", "", "Ashcombe", "", "AS1 2BD",
     "United Kingdom", "+44 555 0111", "", "", "", "", "Supplier", "Printing", "Type", "2022/06/30",
     ""},
}};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QFile::decodeName(argv[1]);

    vb::SequenceCounter sequence;
    const vb::SortKey key = vb::SortKey::byField(0);
    vb::RecordList records(int(kSample.size()), 1, key);
    for (const Fields& fields : kSample) {
        auto rec = std::make_unique<vb::AddressRecord>(sequence.next());
        rec->setTexts(fields);
        records.file(std::move(rec));
    }
    QSaveFile book(folder + QStringLiteral("/DATA.dat"));
    if (!book.open(QIODevice::WriteOnly) || !vb::BookFile::write(book, records, key) ||
        !book.commit()) {
        std::fprintf(stderr, "cannot write DATA.dat\n");
        return 1;
    }

    // The six lists hold "Unknown" and every value the sample uses.
    vb::PickLists lists;
    for (int i = 0; i < vb::kListKindCount; ++i)
        lists.at(i).insert(vb::PickList::kUnknown);
    lists.completeFrom(records);
    if (lists.save(folder) != vb::kListKindCount) {
        std::fprintf(stderr, "cannot write the pick lists\n");
        return 1;
    }
    return 0;
}
