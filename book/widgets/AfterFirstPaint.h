#pragma once
// Runs a step of start-up that the first page does not need once that page
// is on the screen, so that the user sees it sooner; and in any case before
// the program handles the first input of the user (a key, a click, the
// window closed, something dropped), so that whatever the user does first
// finds the step done. The step runs once.

#include <QObject>
#include <functional>

class QWidget;

namespace vb {

class AfterFirstPaint : public QObject {
    Q_OBJECT
public:
    AfterFirstPaint(QWidget* window, std::function<void()> step);
    ~AfterFirstPaint() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void run();

    QWidget* m_window;
    std::function<void()> m_step;
    bool m_painted = false;
    bool m_done = false;
};

} // namespace vb
