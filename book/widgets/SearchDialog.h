#pragma once
// The search dialog (SEARCH_DLG): the text to find and where to look. It
// opens with the last search text and "All Fields"; OK hands over a request,
// the search itself is SearchFlow's.

#include "book/SearchFlow.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QRadioButton;

namespace vb {

class SearchDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kName = "SEARCH_DLG";
    static constexpr int kText = 100;
    static constexpr int kAllFields = 101;
    static constexpr int kCompanyName = 102;
    static constexpr int kNotes = 103;

    SearchDialog(const QByteArray& lastText, QWidget* parent = nullptr);

    // The text and scope as the dialog now stands.
    SearchRequest request() const;
    QLineEdit* textEdit() const { return m_text; }
    QRadioButton* scopeButton(int id) const;

    // Runs the dialog; nothing when it is cancelled.
    static std::optional<SearchRequest> ask(const QByteArray& lastText, QWidget* parent);

private:
    QLineEdit* m_text;
    QRadioButton* m_all;
    QRadioButton* m_company;
    QRadioButton* m_notes;
};

} // namespace vb
