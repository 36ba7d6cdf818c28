#pragma once
// The template choice dialog: "Template Names:" in list order, with Delete,
// OK and Cancel. It is a view over a list of named templates that the caller
// reads again after OK; colour and report templates share it.

#include <QByteArray>
#include <QDialog>
#include <vector>

class QListWidget;

namespace vb {

// What the dialog needs of a template list.
class TemplateChoices {
public:
    virtual ~TemplateChoices() = default;
    virtual std::vector<QByteArray> names() const = 0;
    virtual int selected() const = 0; // -1 for none
    virtual void select(int row) = 0;
    // Asks and deletes; true when the row went away.
    virtual bool deleteSelected() = 0;
};

// The choices of any class with these four members.
template <typename T> class TemplateChoicesOf : public TemplateChoices {
public:
    explicit TemplateChoicesOf(T& model) : m_model(model) {}
    std::vector<QByteArray> names() const override { return m_model.names(); }
    int selected() const override { return m_model.selected(); }
    void select(int row) override { m_model.select(row); }
    bool deleteSelected() override { return m_model.deleteSelected(); }

private:
    T& m_model;
};

class TemplateListDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kName = "RPT_LOAD";
    static constexpr int kDeleteId = 235;

    TemplateListDialog(TemplateChoices& choices, QWidget* owner = nullptr);

    QListWidget* list() const { return m_list; }
    void deleteSelected();

private:
    void refill();

    TemplateChoices& m_choices;
    QListWidget* m_list;
};

} // namespace vb
