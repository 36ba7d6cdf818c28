#pragma once
// For timing start-up from outside: when the environment names
// VELLBOOK_REPORT_FIRST_PAINT, the first time a window has been painted and
// its pixels handed to the display, one line goes to standard output:
// "first paint NS WIDTHxHEIGHT", NS being the monotonic clock in
// nanoseconds. Otherwise nothing is watched and nothing is printed.

#include <QObject>

class QWidget;

namespace vb {

class FirstPaintReport : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kVariable = "VELLBOOK_REPORT_FIRST_PAINT";

    explicit FirstPaintReport(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void report();

    QWidget* m_window;
    bool m_painted = false;
};

} // namespace vb
