#pragma once
// The Export and Import commands' questions as dialogs: the options dialog
// and the program's file dialogs, opened over the owner on the book's folder.

#include "settings/TextExchange.h"

#include <QString>

class QWidget;

namespace vb {

class MessageService;

class QtTextExchangeUi : public TextExchangeUi {
public:
    QtTextExchangeUi(QWidget* owner, MessageService& messages, QString folder);

    std::optional<ExchangeSettings> askSettings() override;
    QString chooseFile(FileDialog which, const QString& caption, const QString& mask) override;

private:
    QWidget* m_owner;
    MessageService& m_messages;
    QString m_folder;
};

} // namespace vb
