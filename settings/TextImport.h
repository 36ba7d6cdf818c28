#pragma once
// Adds the records of a text file to a book: reads the device in bounded
// steps, turns UTF-8 into Windows-1252, and files every record read. Values
// the pick lists lack join them and their filter selections, as the values
// of an opened book do.

#include "core/RecordBatch.h"
#include "core/RecordList.h"
#include "core/SortKey.h"
#include "record/PickListSelections.h"
#include "record/PickLists.h"
#include "settings/ExchangeSettings.h"

#include <QIODevice>
#include <span>

namespace vb {

class TextImport {
public:
    struct Target {
        RecordList& records;
        SequenceCounter& sequence;
        PickLists& pickLists;
        PickListSelections selections;
    };
    struct Counts {
        int added = 0;
        int refused = 0;  // the book was full
        int replaced = 0; // characters Windows-1252 cannot hold, read as "?"
        bool cut = false; // the file was read only up to the import limit
    };

    static Counts read(QIODevice& device, const ExchangeSettings& settings, Target& target);
    // Files one record of nineteen texts read from a file into the batch
    // of the file, counting it; its list values join the pick lists.
    static void file(std::span<const QByteArray> texts, Target& target, RecordBatch& batch,
                     Counts& counts);
};

} // namespace vb
