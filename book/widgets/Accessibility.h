#pragma once
// Makes the program readable by a screen reader on the desktop's
// accessibility bus. Qt names most controls by their own text or by the
// label tied to them (QLabel::setBuddy); this adds what it cannot know:
//
// - the controls that draw themselves (the days of the calendar, the chart
//   window) report their role, states, name and value through interfaces
//   of their own;
// - a control's description is the text of its help dialog (setHelpId);
// - the line of a drop-down box is named after the box's label;
// - F1 opens the help dialog of the focused control, as a right click does,
//   so that help is reachable from the keyboard.
//
// The program holds one for its run; tests make their own.

#include <QAccessible>
#include <QObject>

class QWidget;

namespace vb {

class HelpService;

class Accessibility : public QObject {
    Q_OBJECT
public:
    explicit Accessibility(HelpService* help = nullptr, QObject* parent = nullptr);
    ~Accessibility() override;

    // Tells a screen reader that what a self-drawn control shows changed.
    static void changed(QObject* control, QAccessible::Event what);

    // The text of the label tied to a control, without its mnemonic "&";
    // the control's own accessible name when it has no label.
    static QString labelOf(const QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool helpKey(QWidget* focus);

    HelpService* m_help;
};

} // namespace vb
