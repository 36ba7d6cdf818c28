#pragma once
// Opens the summary window from the table of contents, which waits disabled
// while it is open, and closes it (and its chart) before the frame closes,
// whichever way the program ends.

#include <QObject>
#include <QPointer>

class QWidget;

namespace vb {

class BookFile;
class MessageService;
class SummaryDialog;
class SummaryModel;
struct ReportSettings;

// Print Summary: the table to the printer or into a text file, as the
// report target dialog says, in the default report font.
void printSummary(ReportSettings& settings, MessageService& messages, const SummaryModel& model,
                  QWidget* owner);

class SummaryRunner : public QObject {
    Q_OBJECT
public:
    // page is the table of contents; the runner lives as long as it does.
    SummaryRunner(QWidget& page, const BookFile& book, ReportSettings& settings,
                  MessageService& messages);

    void open();
    SummaryDialog* dialog() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_page;
    const BookFile& m_book;
    ReportSettings& m_settings;
    MessageService& m_messages;
    QPointer<SummaryDialog> m_dialog;
};

} // namespace vb
