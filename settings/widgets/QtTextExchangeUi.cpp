/*
 * Runs the two dialogs of a text exchange, each built for one question and gone after the answer.
 * Cancel comes back as an empty optional from askSettings and as an empty name from chooseFile, so
 * the exchange can stop without knowing about dialogs.
 */
#include "settings/widgets/QtTextExchangeUi.h"

#include "settings/widgets/ExchangeFileDialog.h"
#include "settings/widgets/ExportImportDialog.h"

namespace vb {

QtTextExchangeUi::QtTextExchangeUi(QWidget* owner, MessageService& messages, QString folder)
    : m_owner(owner), m_messages(messages), m_folder(std::move(folder)) {}

std::optional<ExchangeSettings> QtTextExchangeUi::askSettings() {
    ExportImportDialog dialog(m_messages, m_owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.settings();
}

QString QtTextExchangeUi::chooseFile(FileDialog which, const QString& caption,
                                     const QString& mask) {
    ExchangeFileDialog dialog(m_owner, which == FileDialog::Save, caption, m_folder, mask,
                              m_messages);
    // The list is tested too, since front must not be called on an empty one.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

} // namespace vb
