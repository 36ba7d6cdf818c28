#pragma once
// The Export and Import dialogs answered for tests: the default options, and
// always the same file.

#include "settings/TextExchange.h"

#include <QString>

namespace vb::test {

class ChosenFileUi : public TextExchangeUi {
public:
    explicit ChosenFileUi(QString file) : m_file(std::move(file)) {}
    std::optional<ExchangeSettings> askSettings() override { return ExchangeSettings(); }
    QString chooseFile(FileDialog, const QString&, const QString&) override { return m_file; }

private:
    QString m_file;
};

} // namespace vb::test
