/*
 * Runs an export or import from start to end: options, file name, questions or refusals, the data
 * itself, then a closing message. A cancelled or failed step returns false and leaves the later
 * ones undone. The file's format decides which writer or reader handles the records; an export
 * judges it by the name alone, an import by the name and the opened file.
 */
#include "settings/TextExchange.h"

#include "core/InputFile.h"
#include "settings/ContactImport.h"
#include "settings/CsvWriter.h"
#include "settings/TextExport.h"
#include "settings/VCardWriter.h"

#include <QDir>

namespace vb {

namespace {

// Only exactly 1 takes the singular: 0 gives "0 records were added.", 1 gives "1 record was
// added."
QByteArray counted(int n, const char* one, const char* many) {
    return QByteArray::number(n) + ' ' + (n == 1 ? one : many);
}

} // namespace

QString TextExchange::chooseFile(TextExchangeUi::FileDialog dialog, const char* caption) {
    // Settings files are opened by bare name elsewhere: whatever folder the
    // user walks to, the program's own stays current.
    const QString current = QDir::currentPath();
    const QString name =
        m_ui.chooseFile(dialog, QString::fromLatin1(caption), ExchangeFormats::fileTypes());
    // Runs on Cancel as well, since the callers look at the name only afterwards. A relative name
    // is resolved against this restored folder.
    QDir::setCurrent(current);
    return name;
}

bool TextExchange::exportRecords(const RecordList& records) {
    const std::optional<ExchangeSettings> settings = m_ui.askSettings();
    if (!settings)
        return false;
    // Which file it is says what the options apply to: the separator and
    // the delimiter only to a text file.
    const QString name = chooseFile(TextExchangeUi::FileDialog::Save, kExportCaption);
    if (name.isEmpty())
        return false;
    const ExchangeFormat format = ExchangeFormats::ofName(name);
    const TextExport writer(*settings);
    // With a delimiter set, separatorInValues() returns false at once, so the question can come up
    // only for a text file written without one.
    if (format == ExchangeFormat::Text && writer.separatorInValues(records)) {
        const QByteArray text = MessageService::lines(
            {"Some values contain the separator character: their columns will shift when the "
             "file is imported.",
             "Do you want to export anyway?"});
        if (m_messages.show(text, "Warning", MsgStyle::YesNo | MsgStyle::IconExclamation,
                            MsgOwner::MainWindow) != MsgResult::Yes)
            return false;
    }
    // A FIFO or a device under the name is no file to overwrite; the save
    // below then refuses it.
    if (InputFile(name, 0).isOpen()) {
        if (m_messages.show("File Exists. Overwrite?", "Warning",
                            MsgStyle::YesNo | MsgStyle::IconInformation,
                            MsgOwner::MainWindow) != MsgResult::Yes)
            return false;
    }
    const auto writeAll = [&](QIODevice& device) {
        switch (format) {
        case ExchangeFormat::VCard:
            return VCardWriter(settings->included).write(records, device);
        case ExchangeFormat::Csv:
            return CsvWriter(settings->included).write(records, device);
        // Leaves the switch for the writer built above, which the separator check needed already.
        case ExchangeFormat::Text:
            break;
        }
        return writer.write(records, device);
    };
    // The old file stays whole until the new one is complete.
    if (!SafeSave::save(name, writeAll, m_faults)) {
        m_messages.show("Could not create a file!", "ERROR", MsgStyle::IconExclamation,
                        MsgOwner::MainWindow);
        return false;
    }
    m_messages.show("Export Completed.", "Information", MsgStyle::IconInformation,
                    MsgOwner::MainWindow);
    return true;
}

// Each optional line is put in front with a carriage return. With sayAdded, added 2, refused 1 and
// the rest 0, the lines are "Import Completed.", "2 records were added." and "1 record was not
// added: the book is full."
QByteArray TextExchange::importedMessage(const TextImport::Counts& counts, bool sayAdded) {
    QByteArray text = "Import Completed.";
    if (sayAdded)
        text += '\r' + counted(counts.added, "record was added.", "records were added.");
    if (counts.refused > 0)
        text += '\r' + counted(counts.refused, "record was not added", "records were not added") +
                ": the book is full.";
    if (counts.replaced > 0)
        text += '\r' + counted(counts.replaced, "character", "characters") +
                " the program's character set cannot hold became \"?\".";
    // The shift by 20 turns bytes into whole MB, so a limit that is no multiple of 1048576 would
    // be shown rounded down.
    if (counts.cut)
        text += "\rThe file is longer than " + QByteArray::number(InputFile::kImportLimit >> 20) +
                " MB: only that much of it was read.";
    return text;
}

bool TextExchange::acceptsImportFile(const QString& name, MessageService& messages) {
    const InputFile::Kind kind = InputFile::kindOf(name);
    // Other kinds pass here even if the file cannot be opened; importRecords() reports that later.
    if (kind != InputFile::Kind::Other)
        return true;
    messages.show(MessageService::lines({"This is not a file that can be imported.",
                                         "Please choose a text, vCard or CSV file."}),
                  "Error", MsgStyle::IconStop, MsgOwner::ActiveDialog);
    return false;
}

// The target comes by value, but its records, sequence and pickLists are references, so the import
// changes the caller's objects.
bool TextExchange::importRecords(TextImport::Target target, const std::function<void()>& redraw) {
    const std::optional<ExchangeSettings> settings = m_ui.askSettings();
    if (!settings)
        return false;
    const QString name = chooseFile(TextExchangeUi::FileDialog::Open, kImportCaption);
    if (name.isEmpty())
        return false;
    InputFile file(name, InputFile::kImportLimit);
    if (!file.isOpen()) {
        m_messages.show("Import Failed! Text file in the wrong format.", "Error",
                        MsgStyle::IconStop, MsgOwner::MainWindow);
        return false;
    }
    const ExchangeFormat format = ExchangeFormats::ofFile(name, file);
    TextImport::Counts counts = format == ExchangeFormat::Text
                                    ? TextImport::read(file, *settings, target)
                                    : ContactImport::read(file, format, settings->included, target);
    // TextImport::read() leaves cut at false, so it is filled in here from the file before the
    // message is built.
    counts.cut = file.isCut();
    // The default redraw is an empty function, and calling that would throw.
    if (redraw)
        redraw();
    // A contact file comes from another program: how many of its contacts
    // arrived is news.
    m_messages.show(importedMessage(counts, format != ExchangeFormat::Text), "Information",
                    MsgStyle::IconInformation, MsgOwner::MainWindow);
    // True even when every record was refused: the counts in the message tell the user.
    return true;
}

} // namespace vb
