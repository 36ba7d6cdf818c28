#pragma once
// The Export and Import commands of the table of contents: the options
// dialog, the file dialog, the file itself and every message on the way.
// The dialogs come through TextExchangeUi, so the whole flow runs in tests.
// The file formats are TextExport and TextImport, and for vCard and CSV
// files (chosen by the file's type) their writers and ContactImport.

#include "core/RecordList.h"
#include "core/SafeSave.h"
#include "platform/MessageService.h"
#include "settings/ExchangeSettings.h"
#include "settings/TextImport.h"

#include <QString>
#include <functional>
#include <optional>

namespace vb {

class TextExchangeUi {
public:
    enum class FileDialog { Save, Open };

    virtual ~TextExchangeUi() = default;
    // The Export/Import Options dialog; nothing on Cancel.
    virtual std::optional<ExchangeSettings> askSettings() = 0;
    // The file dialog; empty on Cancel. It may change the current directory.
    virtual QString chooseFile(FileDialog dialog, const QString& caption, const QString& mask) = 0;
};

class TextExchange {
public:
    static constexpr const char* kExportCaption = "Export To File";
    static constexpr const char* kImportCaption = "Import From File";

    TextExchange(TextExchangeUi& ui, MessageService& messages) : m_ui(ui), m_messages(messages) {}

    // Writes the listed records; true when the file was written.
    bool exportRecords(const RecordList& records);
    // True when the file was read; redraw then shows the book before the
    // completion message does.
    bool importRecords(TextImport::Target target, const std::function<void()>& redraw = {});

    // The completion message of an import; sayAdded adds how many records
    // were added.
    static QByteArray importedMessage(const TextImport::Counts& counts, bool sayAdded = false);

    // The Import file dialog's check of the chosen name: a FIFO, a device or
    // a socket is refused with a message (a folder is the dialog's to open).
    static bool acceptsImportFile(const QString& name, MessageService& messages);

    void setSaveFaults(const SaveFaults& faults) { m_faults = faults; }

private:
    QString chooseFile(TextExchangeUi::FileDialog dialog, const char* caption);

    TextExchangeUi& m_ui;
    MessageService& m_messages;
    SaveFaults m_faults;
};

} // namespace vb
