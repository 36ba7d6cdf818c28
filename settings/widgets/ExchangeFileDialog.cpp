/*
 * Builds one file dialog for saving or opening, and holds back an opened name until it passes a
 * check. The constructor sets the accept mode before ExchangeFileTypes::prepare reads it. When
 * opening, accept lets TextExchange judge the first chosen name and returns early on a refusal, so
 * the dialog stays open.
 */
#include "settings/widgets/ExchangeFileDialog.h"

#include "settings/TextExchange.h"
#include "settings/widgets/ExchangeFileTypes.h"

namespace vb {

ExchangeFileDialog::ExchangeFileDialog(QWidget* owner, bool saving, const QString& caption,
                                       const QString& directory, const QString& mask,
                                       MessageService& messages)
    : QFileDialog(owner, caption, directory, mask), m_messages(messages) {
    setObjectName(saving ? QStringLiteral("ExportDialog") : QStringLiteral("ImportDialog"));
    // The export asks about an existing file itself.
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::DontConfirmOverwrite);
    setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Comes last because prepare reads the accept mode once and keeps it for later type changes.
    ExchangeFileTypes::prepare(*this);
}

void ExchangeFileDialog::accept() {
    // A folder is still the dialog's to open.
    const QStringList chosen = selectedFiles();
    if (acceptMode() == QFileDialog::AcceptOpen && !chosen.isEmpty() &&
        !TextExchange::acceptsImportFile(chosen.front(), m_messages))
        return;
    QFileDialog::accept();
}

} // namespace vb
