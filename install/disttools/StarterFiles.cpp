// Writes the files a new installation starts with: a small sample book
// DATA.dat and the six pick lists LIST1.cmb ... LIST6.cmb holding the values
// the sample uses, into the folder named on the command line.

#include "core/AddressRecord.h"
#include "core/BookFile.h"
#include "core/RecordList.h"
#include "core/SortKey.h"
#include "core/StreamWriter.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>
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

// Pick-list fields in list order: City, State, Country, Type, Category 1, Category 2.
constexpr std::array<int, 6> kListFields = {5, 6, 8, 14, 15, 16};

bool writeList(const QString& path, const std::set<QByteArray>& values) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    vb::StreamWriter out(f);
    const auto count = static_cast<int16_t>(values.size());
    out.writeListHeader({count, count, 1});
    for (const QByteArray& v : values)
        out.writeCountedText(v);
    out.writeByte(0);
    return out.flush() && f.commit();
}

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

    for (size_t i = 0; i < kListFields.size(); ++i) {
        // Byte order, as the lists keep their items; "Unknown" is always one.
        std::set<QByteArray> values{"Unknown"};
        for (const Fields& fields : kSample) {
            if (!fields[size_t(kListFields[i])].isEmpty())
                values.insert(fields[size_t(kListFields[i])]);
        }
        const QString name = QStringLiteral("/LIST%1.cmb").arg(i + 1);
        if (!writeList(folder + name, values)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    return 0;
}
