#pragma once
// Makes the program readable by a screen reader on the desktop's
// accessibility bus. Qt names most controls by their own text or by the
// label tied to them (QLabel::setBuddy); this adds what it cannot know, and
// mends what Qt 6.4's bridge tells a reader wrongly:
//
// - the controls that draw themselves (the days of the calendar, the chart
//   window, the rows of the summary) report their role, states, name and
//   value through interfaces of their own; every one-line text field is
//   read by LineEditAccessible;
// - a control's description is the one sentence of its help, given as its
//   help id is set (setHelpId);
// - the line of a drop-down box is named after the box's label;
// - a caret or selection move of a field is kept from the reader until the
//   field's focus event has gone out (the reader would take the field as
//   focused silently, and drop the focus event as old), a focus event for a
//   control that has lost the focus again is dropped, and a list that takes
//   the focus hands it on to its current entry;
// - a drop-down list that cannot be typed in is read with its entry
//   (ComboBoxAccessible), also when Up or Down change it;
// - Tab into a group of radio buttons lands on the checked one;
// - a status line made live (ScreenReader::setLive) is spoken only when
//   it is announced;
// - F1 opens the help dialog of the focused control, as a right click does,
//   so that help is reachable from the keyboard.
//
// The program makes one before its first window and holds it for its run;
// tests make their own.

#include <QAccessible>
#include <QObject>
#include <QPointer>

class QWidget;

namespace vb {

class HelpService;

class Accessibility : public QObject {
    Q_OBJECT
public:
    explicit Accessibility(HelpService* help = nullptr, QObject* parent = nullptr);
    ~Accessibility() override;

    // The text of the label tied to a control, without its mnemonic "&";
    // the control's own accessible name when it has no label.
    static QString labelOf(const QWidget* control);

    // Whether an event Qt is about to send goes out as it is (see above).
    // A list's focus event is first pointed at its current entry.
    bool keeps(QAccessibleEvent* e);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    static void filterUpdate(QAccessibleEvent* e);
    static void pointAtFocusChild(QAccessibleEvent* e, QWidget* w);
    bool helpKey(QWidget* focus);
    void landOnCheckedRadio(QWidget* radio, Qt::FocusReason reason);

    HelpService* m_help;
    QAccessible::UpdateHandler m_previous = nullptr;
    // The one made before this one, in charge again once this one goes.
    Accessibility* m_outer = nullptr;
    // The control the last focus event went out for.
    QPointer<QObject> m_focused;
    // The control that lost the focus last.
    QPointer<QWidget> m_leaving;
};

} // namespace vb
