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
// - a control's description is the one sentence of its help (setHelpId);
// - the line of a drop-down box is named after the box's label;
// - a caret or selection move of a field is kept from the reader until the
//   field's focus event has gone out (the reader would take the field as
//   focused silently, and drop the focus event as old), a focus event for a
//   control that has lost the focus again is dropped, and a list that takes
//   the focus hands it on to its current entry;
// - a drop-down list that cannot be typed in is read with its entry
//   (ComboBoxAccessible), also when Up or Down change it;
// - Tab into a group of radio buttons lands on the checked one;
// - a status line made live (setLive) is spoken when announce() is called;
// - refocus() makes a reader hear the focused control anew, where Qt's
//   name-change event says nothing it can speak;
// - F1 opens the help dialog of the focused control, as a right click does,
//   so that help is reachable from the keyboard.
//
// The program holds one for its run; tests make their own.

#include <QAccessible>
#include <QObject>
#include <QPointer>

class QLabel;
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

    // The focused control now stands for something else (a record button
    // after paging, the Company Name of the next record): the reader takes
    // it as a new object that has just received the focus, and reads it
    // whole. Does nothing for a control without the focus.
    static void refocus(QWidget* control);

    // A status line whose news a reader speaks as they come (a notification
    // on the bus); announce() after each text worth hearing.
    static void setLive(QLabel* status);
    static void announce(QLabel* status);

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
    bool m_announcing = false;
};

} // namespace vb
