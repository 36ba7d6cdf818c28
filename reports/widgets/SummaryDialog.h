#pragma once
// The summary window (SUMMARY_DLG): the values of one pick-list field among
// the shown records, with their counts and percentages in three columns that
// scroll together, the field to summarise, the chart's order, Display
// Graphs and Print Summary. It is modeless; OK or closing it closes its
// chart first.

#include "reports/SummaryModel.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QLabel;

namespace vb {

class ChartWindow;
class SummaryColumn;

class SummaryDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kName = "SUMMARY_DLG";
    static constexpr const char* kCaption = "SUMMARY";
    static constexpr int kValues = 280;
    static constexpr int kCounts = 281;
    static constexpr int kTotal = 282;
    static constexpr int kPercents = 283;
    static constexpr int kPercentTotal = 286;
    static constexpr int kByName = 202;
    static constexpr int kByValue = 204;
    static constexpr int kDisplayGraphs = 298;
    static constexpr int kPrintSummary = 279;

    // records: the shown records of the book (nullptr: none); chartOwner:
    // the window the chart belongs to.
    SummaryDialog(const RecordList* records, QWidget* chartOwner, QWidget* parent = nullptr);
    ~SummaryDialog() override;

    const SummaryModel& model() const { return m_model; }
    QRadioButton* radio(int id) const;
    QPlainTextEdit* box(int id) const;
    QLabel* total(int id) const;
    QPushButton* button(int id) const;
    ChartWindow* chartWindow() const;

    // What Print Summary does with the table; the button is off without it.
    using PrintHandler = std::function<void(const SummaryModel&, QWidget* owner)>;
    void setPrintHandler(PrintHandler handler);

    void chooseField(int radioId);
    void displayGraphs();
    void printSummary();

    void done(int result) override;

private:
    void display();
    void followPercents();
    void markRow(int row);
    void chartGone();

    SummaryModel m_model;
    QWidget* m_chartOwner;
    QPointer<ChartWindow> m_chart;
    PrintHandler m_print;
    SummaryColumn* m_values;
    QPlainTextEdit* m_counts;
    QPlainTextEdit* m_percents;
    QLabel* m_total;
    QLabel* m_percentTotal;
    QRadioButton* m_byValue;
    QPushButton* m_printButton;
    bool m_busy = false;
    bool m_closing = false;
};

} // namespace vb
