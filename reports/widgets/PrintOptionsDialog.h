#pragma once
// "PRINT OPTIONS" (PRINT_OPT): the fields to print, the layout, the page,
// grouping and order, the font, and the report templates. A view over
// PrintOptionsModel: every click goes to the model and the controls are set
// again from it.

#include "platform/MessageService.h"
#include "reports/PrintOptionsModel.h"

#include <QDialog>
#include <array>

class QAbstractButton;
class QComboBox;

namespace vb {

class PrintOptionsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kName = "PRINT_OPT";
    static constexpr int kGroupById = 126;
    static constexpr int kOrderById = 127;
    static constexpr int kAllFieldsId = 132;
    static constexpr int kNoFieldsId = 133;
    static constexpr int kFontsId = 292;
    static constexpr int kSaveId = 293;
    static constexpr int kLoadId = 294;
    static constexpr int kHelpId = 998;

    explicit PrintOptionsDialog(PrintOptionsModel& model, QWidget* owner = nullptr);

    QAbstractButton* button(int word) const { return m_boxes[size_t(word)]; }
    QComboBox* groupBy() const { return m_groupBy; }
    QComboBox* orderBy() const { return m_orderBy; }

    void chooseFont();
    void saveTemplate();
    void loadTemplate();
    void showHelp();
    void done(int result) override;

private:
    void clicked(int word);
    void sync();

    PrintOptionsModel& m_model;
    std::array<QAbstractButton*, OptionsBlock::kWords> m_boxes{};
    QComboBox* m_groupBy;
    QComboBox* m_orderBy;
};

} // namespace vb
