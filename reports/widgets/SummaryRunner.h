#pragma once
// Opens the summary window from the table of contents, which waits disabled
// while it is open, and closes it (and its chart) before the frame closes,
// whichever way the program ends.
//
//   installSummaryHooks(*toc, state);   // the Summary button

#include <QObject>
#include <QPointer>

class QWidget;

namespace vb {

class AppState;
class SummaryDialog;
class SummaryModel;
class TocPage;

// Print Summary: the table to the printer or into a text file, as the
// report target dialog says, in the default report font.
void printSummary(AppState& state, const SummaryModel& model, QWidget* owner);

class SummaryRunner : public QObject {
    Q_OBJECT
public:
    SummaryRunner(TocPage& toc, AppState& state);

    void open();
    SummaryDialog* dialog() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TocPage& m_toc;
    AppState& m_state;
    QPointer<SummaryDialog> m_dialog;
};

// Sets the page's summary hook; the runner lives as long as the page.
SummaryRunner* installSummaryHooks(TocPage& toc, AppState& state);

} // namespace vb
