#pragma once
// The name dialog of a template save: "Enter Template Name:" and an edit of
// up to 79 characters. Colour and report templates share it.

#include <QByteArray>
#include <QDialog>

class QLineEdit;

namespace vb {

class TemplateNameDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kName = "RPT_SAVE";
    static constexpr int kMaxName = 79;

    explicit TemplateNameDialog(QWidget* owner = nullptr);

    QByteArray name() const;
    QLineEdit* edit() const { return m_edit; }

private:
    QLineEdit* m_edit;
};

} // namespace vb
