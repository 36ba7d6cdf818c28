#include "settings/TextExchange.h"

#include "settings/TextExport.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace vb {

namespace {

QByteArray counted(int n, const char* one, const char* many) {
    return QByteArray::number(n) + ' ' + (n == 1 ? one : many);
}

} // namespace

QString TextExchange::chooseFile(TextExchangeUi::FileDialog dialog, const char* caption) {
    // Settings files are opened by bare name elsewhere: whatever folder the
    // user walks to, the program's own stays current.
    const QString current = QDir::currentPath();
    const QString name =
        m_ui.chooseFile(dialog, QString::fromLatin1(caption), QString::fromLatin1(kMask));
    QDir::setCurrent(current);
    return name;
}

bool TextExchange::exportRecords(const RecordList& records) {
    const std::optional<ExchangeSettings> settings = m_ui.askSettings();
    if (!settings)
        return false;
    const TextExport writer(*settings);
    if (writer.separatorInValues(records)) {
        const QByteArray text = MessageService::lines(
            {"Some values contain the separator character: their columns will shift when the "
             "file is imported.",
             "Do you want to export anyway?"});
        if (m_messages.show(text, "Warning", MsgStyle::YesNo | MsgStyle::IconExclamation,
                            MsgOwner::MainWindow) != MsgResult::Yes)
            return false;
    }
    const QString name = chooseFile(TextExchangeUi::FileDialog::Save, kExportCaption);
    if (name.isEmpty())
        return false;
    if (QFile existing(name); existing.open(QIODevice::ReadOnly)) {
        existing.close();
        if (m_messages.show("File Exists. Overwrite?", "Warning",
                            MsgStyle::YesNo | MsgStyle::IconInformation,
                            MsgOwner::MainWindow) != MsgResult::Yes)
            return false;
    }
    // The old file stays whole until the new one is complete.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) || !writer.write(records, file) || !file.commit()) {
        file.cancelWriting();
        m_messages.show("Could not create a file!", "ERROR", MsgStyle::IconExclamation,
                        MsgOwner::MainWindow);
        return false;
    }
    m_messages.show("Export Completed.", "Information", MsgStyle::IconInformation,
                    MsgOwner::MainWindow);
    return true;
}

QByteArray TextExchange::importedMessage(const TextImport::Counts& counts) {
    QByteArray text = "Import Completed.";
    if (counts.refused > 0)
        text += '\r' + counted(counts.refused, "record was not added", "records were not added") +
                ": the book is full.";
    if (counts.replaced > 0)
        text += '\r' + counted(counts.replaced, "character", "characters") +
                " the program's character set cannot hold became \"?\".";
    return text;
}

bool TextExchange::importRecords(TextImport::Target target, const std::function<void()>& redraw) {
    const std::optional<ExchangeSettings> settings = m_ui.askSettings();
    if (!settings)
        return false;
    const QString name = chooseFile(TextExchangeUi::FileDialog::Open, kImportCaption);
    if (name.isEmpty())
        return false;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        m_messages.show("Import Failed! Text file in the wrong format.", "Error",
                        MsgStyle::IconStop, MsgOwner::MainWindow);
        return false;
    }
    const TextImport::Counts counts = TextImport::read(file, *settings, target);
    if (redraw)
        redraw();
    m_messages.show(importedMessage(counts), "Information", MsgStyle::IconInformation,
                    MsgOwner::MainWindow);
    return true;
}

} // namespace vb
