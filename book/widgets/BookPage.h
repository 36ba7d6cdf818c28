#pragma once
// The page that fills the book's frame: made from the dialog template with
// every control under its id, painted in the page colours (background, page
// panels, tool bar, labels), with the spine between the pages, the frame's
// title, and help on a right click of the background. The table of contents
// builds on it.

#include "book/AppState.h"
#include "book/BookDialog.h"
#include "book/PageColors.h"

#include <QFont>
#include <QString>
#include <QWidget>
#include <vector>

class QLabel;

namespace vb {

class HelpButton;
class HelpService;
class ShadedPanel;
class SpineControl;
class SummaryButton;

class BookPage : public QWidget {
    Q_OBJECT
public:
    BookPage(AppState& state, HelpService& help, QWidget* parent = nullptr);
    ~BookPage() override;

    AppState& state() { return m_state; }
    HelpService& helpService() { return m_help; }

    // When the frame exists: remembers its title, shows the book's name in
    // it and fits the spine into the gap between the pages.
    virtual void setUpWindow();
    void updateTitle();
    const QString& savedTitle() const { return m_savedTitle; }

    void applyColors(const PageColors& colors);
    const PageColors& colors() const { return m_colors; }

    QWidget* control(int id) const;
    HelpButton* toolButton(int id) const;
    QLabel* label(int id) const;
    SpineControl* spine() const { return m_spine; }
    const std::vector<SummaryButton*>& summaryButtons() const { return m_summary; }

    // A button or an accelerator: the handler of that control id.
    virtual void command(int id) = 0;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

    QFont m_smallFont; // belongs to the page; every summary button uses it

private:
    void makeControl(const DialogControl& c);

    AppState& m_state;
    HelpService& m_help;
    PageColors m_colors;
    QString m_savedTitle;
    std::vector<ShadedPanel*> m_panels;
    std::vector<QLabel*> m_labels;
    std::vector<SummaryButton*> m_summary;
    SpineControl* m_spine = nullptr;
};

} // namespace vb
