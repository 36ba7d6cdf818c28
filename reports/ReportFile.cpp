/*
 * Writes a document's text through a temporary file that replaces the target only on commit.
 */
#include "reports/ReportFile.h"

#include <QSaveFile>

namespace vb {

bool writeToFile(const PrintDocument& document, const QString& fileName, MessageService& messages) {
    if (fileName.isEmpty())
        return false;
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly)) {
        document.writeText(file);
        // The commit also fails when an earlier write failed, so writeText needs no result.
        if (file.commit())
            return true;
    }
    messages.show("Could not create a file!", "ERROR", MsgStyle::IconInformation | MsgStyle::Ok,
                  MsgOwner::ActiveDialog);
    return false;
}

} // namespace vb
