#pragma once
// A document written to a text file instead of being printed. The file is
// replaced whole or not at all.

#include "core/SafeSave.h"
#include "platform/MessageService.h"
#include "reports/PrintDocument.h"

#include <QString>

namespace vb {

// Nothing happens for an empty name. A file that cannot be written is
// reported ("Could not create a file!") and keeps what it held; false then.
// Progress sees the layout of a document laid out as it is written; when it
// stops it, the file keeps what it held and nothing is reported.
bool writeToFile(const PrintDocument& document, const QString& fileName, MessageService& messages,
                 WorkProgress* progress = nullptr, const SaveFaults& faults = {});

} // namespace vb
