#pragma once
// The Export/Import Options dialog (EXP_IMP_DLG): the separator, the
// delimiter and the fields of one export or import. It opens with TABs,
// Nothing and every field ticked; OK refuses choices no file could be
// written or read with, saying why.

#include "settings/ExchangeSettings.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace vb {

class MessageService;

class ExportImportDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kName = "EXP_IMP_DLG";
    static constexpr int kTabs = 130;
    static constexpr int kOtherSeparator = 131;
    static constexpr int kSeparatorEdit = 132;
    static constexpr int kCommas = 133;
    static constexpr int kNothing = 134;
    static constexpr int kQuotes = 135;
    static constexpr int kOtherDelimiter = 136;
    static constexpr int kDelimiterEdit = 137;
    static constexpr int kFirstField = 100; // check boxes 100 … 118 in field order
    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;

    explicit ExportImportDialog(MessageService& messages, QWidget* parent = nullptr);

    // The controls' state as OK takes it.
    ExchangeSettings settings() const;

    QRadioButton* radio(int id) const;
    QLineEdit* edit(int id) const;
    QCheckBox* fieldBox(int field) const { return m_fields[size_t(field)]; }

private:
    void tryAccept();

    MessageService& m_messages;
    std::array<QCheckBox*, FieldCatalog::kFieldCount> m_fields{};
};

} // namespace vb
