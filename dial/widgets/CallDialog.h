#pragma once
// "CALL": dials one number through the modem, with the named prefixes
// beside it. A thin view over CallDialogModel; the buttons sit in one
// column that further buttons can join (addButton).

#include "dial/CallDialogModel.h"
#include "dial/QtDialTimer.h"

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace vb {

class CallDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kName = "CALL_DLG";
    enum Control : int {
        NumberEdit = 102,
        PrefixBox = 103,
        StatusLine = 104,
        UseButton = 186,
        AddButton = 184,
        DeleteButton = 185,
        DialButton = 187,
        CancelButton = 2,
        OkButton = 1,
    };

    CallDialog(ModemLink& link, MessageService& messages, const ProgramOptions& options,
               const QString& prefixPath, const QByteArray& number, int port,
               QWidget* owner = nullptr);
    ~CallDialog() override;

    CallDialogModel& model() { return *m_model; }
    QPushButton* button(int id) const;
    QLineEdit* numberEdit() const { return m_number; }
    QListWidget* prefixBox() const { return m_prefixes; }
    QLabel* statusLine() const { return m_status; }

    // A further push button in the button column, above Ok; it is disabled
    // with the others while a command runs.
    QPushButton* addButton(const QString& text, int id, std::function<void()> clicked);
    // A further button that cannot be used at all (nothing to hand its work
    // to) stays disabled, also when no command runs.
    void setButtonAvailable(int id, bool available);

    // The Add Prefix dialog, on an entry to edit (empty for a new one);
    // empty when cancelled. Tests answer it themselves.
    using PrefixAsker = std::function<std::optional<PrefixEntry>(const PrefixEntry&)>;
    void setPrefixAsker(PrefixAsker ask) { m_ask = std::move(ask); }

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void refresh();
    void fitSize();
    void edit(int row);

    QtDialTimer m_timer;
    std::unique_ptr<CallDialogModel> m_model;
    PrefixAsker m_ask;
    QLineEdit* m_number = nullptr;
    QListWidget* m_prefixes = nullptr;
    QLabel* m_status = nullptr;
    QVBoxLayout* m_buttonColumn = nullptr;
    std::vector<QPushButton*> m_buttons;
    int m_columnTail = 0; // items below where new buttons go
    std::vector<int> m_unavailable;
    int m_toldStatus = 0;
    bool m_closing = false;
};

} // namespace vb
