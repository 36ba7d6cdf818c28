// Finding the duplicates of a full book, beside the search through every field
// of the same book for a word it does not hold (both read every record
// once); and the duplicates dialog opening on that book, from the key to the
// first paint, beside the same dialog on a book without records.

#include "BenchReport.h"
#include "BookGenerator.h"
#include "SilentMessages.h"
#include "book/AppState.h"
#include "book/DuplicateFinder.h"
#include "book/SearchScan.h"
#include "book/widgets/DuplicatesDialog.h"

#include <QApplication>
#include <cstdio>

using namespace vb;
using namespace vb::bench;

namespace {

// The dialog made, shown and painted once.
void openDialog(AppState& state) {
    DuplicatesDialog dialog(state, nullptr);
    dialog.show();
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SilentMessages messages;

    // Two books as the program holds them after start-up: a full one, and
    // one without records (the dialog's own cost).
    const BookFolders folders;
    AppState full(messages, folders.full.path());
    full.openBook();
    AppState empty(messages, folders.empty.path());
    empty.openBook();
    const RecordList& book = full.book().records();

    const auto groups = DuplicateFinder::find(book);
    size_t largest = 0;
    size_t inGroups = 0;
    for (const auto& g : groups) {
        largest = std::max(largest, g.size());
        inGroups += g.size();
    }
    std::printf("full book: %d records, %zu groups holding %zu of them, the largest %zu\n",
                book.count(), groups.size(), inGroups, largest);

    const QByteArray word = "Ellsworthy";
    bool found = false;
    const PairMs find = medianPairMs(
        15, [&] { DuplicateFinder::find(book); },
        [&] {
            SearchPlace place;
            found = SearchScan::searchAll(book, word, place) || found;
        });
    if (found) {
        std::printf("the word was found: the figures mean nothing\n");
        return 1;
    }
    const PairMs open = medianPairMs(
        9, [&] { openDialog(full); }, [&] { openDialog(empty); });
    std::printf("%-28s %15s %15s %9s\n", "figure", "measured", "reference", "ratio");
    const bool findOk = report("find duplicates / search", find, 3.0);
    std::printf("%-28s %12.3f ms %12.3f ms (no records)\n", "dialog opens, full book",
                open.measured, open.reference);
    const bool openOk = report("dialog opens / 200 ms", open.measured, 200.0, "ms", 1.0);
    return findOk && openOk ? 0 : 1;
}
