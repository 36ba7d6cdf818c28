#include "reports/ReportFile.h"

namespace vb {

bool writeToFile(const PrintDocument& document, const QString& fileName, MessageService& messages,
                 const SaveFaults& faults) {
    if (fileName.isEmpty())
        return false;
    if (SafeSave::save(
            fileName, [&document](QIODevice& out) { return document.writeText(out); }, faults))
        return true;
    messages.show("Could not create a file!", "ERROR", MsgStyle::IconInformation | MsgStyle::Ok,
                  MsgOwner::ActiveDialog);
    return false;
}

} // namespace vb
