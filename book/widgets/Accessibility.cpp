#include "book/widgets/Accessibility.h"

#include "book/AccessibleText.h"
#include "book/widgets/ComboBoxAccessible.h"
#include "book/widgets/HelpWindow.h"
#include "book/widgets/LineEditAccessible.h"
#include "book/widgets/SummaryColumnAccessible.h"
#include "controls/ControlId.h"
#include "controls/HelpService.h"
#include "controls/ScreenReader.h"
#include "platform/Codec.h"
#include "record/widgets/DayCell.h"
#include "reports/widgets/ChartWindow.h"
#include "reports/widgets/SummaryColumn.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>

namespace vb {

namespace {

// Qt hands its events to one plain function; it reaches the program's one
// Accessibility through this.
Accessibility* g_active = nullptr;

QString stripMnemonic(QString text) {
    // "&&" is a plain ampersand; a single one marks the mnemonic letter.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// The one sentence of the control's help, as its description.
void describe(QWidget* control) {
    control->setAccessibleDescription(
        Codec::toUnicode(AccessibleText::description(helpId(control))));
}

// A day of the calendar: a button that is checked while it is the active
// day, named with its full date. A cell outside the month shows nothing and
// is left out for the reader.
class DayCellAccessible : public QAccessibleWidget {
public:
    explicit DayCellAccessible(DayCell* cell) : QAccessibleWidget(cell, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return QString::fromLatin1(AccessibleText::dayName(cell()->month(), cell()->index()));
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = cell()->isActive();
        if (cell()->month().dayText(cell()->index()).trimmed().isEmpty())
            s.invisible = true;
        return s;
    }

    QStringList actionNames() const override {
        return QStringList{QAccessibleActionInterface::pressAction()} +
               QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == QAccessibleActionInterface::pressAction())
            Q_EMIT cell()->clicked(cell()->index());
        else
            QAccessibleWidget::doAction(action);
    }

private:
    DayCell* cell() const { return static_cast<DayCell*>(widget()); }
};

// The chart window reads as the chart it draws: its title and kind as the
// name, the legend of the page on show as the description.
class ChartAccessible : public QAccessibleWidget {
public:
    explicit ChartAccessible(ChartWindow* w) : QAccessibleWidget(w, QAccessible::Window) {}

    QString text(QAccessible::Text t) const override {
        const Chart* chart = chartWindow()->chart();
        if (!chart)
            return QAccessibleWidget::text(t);
        if (t == QAccessible::Name) {
            return widget()->windowTitle() + QStringLiteral(": ") +
                   Codec::toUnicode(AccessibleText::chartName(chart->title(),
                                                              chart->kind() == Chart::Kind::Pie));
        }
        if (t == QAccessible::Description)
            return Codec::toUnicode(AccessibleText::chartDescription(chart->paint(0)));
        return QAccessibleWidget::text(t);
    }

private:
    ChartWindow* chartWindow() const { return static_cast<ChartWindow*>(widget()); }
};

// A status line: a notification whose name is the status it shows, so that
// a reader speaks it when it is announced.
class LiveAccessible : public QAccessibleWidget {
public:
    explicit LiveAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

// The help window holds, besides its controls, the link of its page that
// Tab reached last.
class HelpWindowAccessible : public QAccessibleWidget {
public:
    explicit HelpWindowAccessible(HelpWindow* w) : QAccessibleWidget(w, QAccessible::Window) {}

    int childCount() const override { return QAccessibleWidget::childCount() + (link() ? 1 : 0); }
    QAccessibleInterface* child(int index) const override {
        const int own = QAccessibleWidget::childCount();
        return index == own ? link() : QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child == link() ? QAccessibleWidget::childCount()
                                        : QAccessibleWidget::indexOfChild(child);
    }

private:
    QAccessibleInterface* link() const {
        const QAccessible::Id id = static_cast<HelpWindow*>(widget())->linkInterface();
        return id ? QAccessible::accessibleInterface(id) : nullptr;
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (className == QLatin1String("vb::DayCell"))
        return new DayCellAccessible(static_cast<DayCell*>(object));
    if (className == QLatin1String("vb::ChartWindow"))
        return new ChartAccessible(static_cast<ChartWindow*>(object));
    if (className == QLatin1String("vb::HelpWindow"))
        return new HelpWindowAccessible(static_cast<HelpWindow*>(object));
    if (className == QLatin1String("vb::SummaryColumn"))
        return new SummaryColumnAccessible(static_cast<SummaryColumn*>(object));
    // The record page groups its fields under its own name, which a reader
    // says as the focus comes into it.
    if (className == QLatin1String("vb::DetailPage"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Pane);
    if (className == QLatin1String("QLabel") && ScreenReader::isLive(object))
        return new LiveAccessible(static_cast<QLabel*>(object));
    if (className == QLatin1String("QComboBox") && !static_cast<QComboBox*>(object)->isEditable())
        return new ComboBoxAccessible(static_cast<QComboBox*>(object));
    // A hidden text (a password) keeps Qt's reading, which hides it.
    if (className == QLatin1String("QLineEdit")) {
        auto* edit = static_cast<QLineEdit*>(object);
        if (edit->echoMode() == QLineEdit::Normal)
            return new LineEditAccessible(edit);
    }
    return nullptr;
}

// The buttons a radio button is exclusive with, itself among them.
QList<QAbstractButton*> radioGroup(QRadioButton* radio) {
    if (QButtonGroup* group = radio->group())
        return group->exclusive() ? group->buttons() : QList<QAbstractButton*>{radio};
    QList<QAbstractButton*> out;
    if (!radio->autoExclusive() || !radio->parentWidget())
        return {radio};
    for (QRadioButton* r :
         radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
        if (r->autoExclusive() && !r->group())
            out << r;
    }
    return out;
}

} // namespace

Accessibility::Accessibility(HelpService* help, QObject* parent) : QObject(parent), m_help(help) {
    // The factory is asked before Qt's own, once per process.
    static const bool installed = (QAccessible::installFactory(&factory), true);
    Q_UNUSED(installed);
    m_previous = QAccessible::installUpdateHandler(&Accessibility::filterUpdate);
    m_outer = g_active;
    g_active = this;
    qApp->installEventFilter(this);
}

Accessibility::~Accessibility() {
    qApp->removeEventFilter(this);
    QAccessible::installUpdateHandler(m_previous);
    g_active = m_outer;
}

QString Accessibility::labelOf(const QWidget* control) {
    if (const QWidget* parent = control->parentWidget()) {
        for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            if (label->buddy() == control)
                return stripMnemonic(label->text());
        }
    }
    return control->accessibleName();
}

bool Accessibility::keeps(QAccessibleEvent* e) {
    QObject* o = e->object();
    switch (e->type()) {
    case QAccessible::Focus: {
        auto* w = qobject_cast<QWidget*>(o);
        // Menus tell of their items themselves, without the focus.
        const bool menu = qobject_cast<QMenu*>(o) || qobject_cast<QMenuBar*>(o);
        if (w && !menu && e->child() < 0 && QApplication::focusWidget() != w)
            return false;
        if (w && e->child() < 0)
            pointAtFocusChild(e, w);
        m_focused = o;
        return true;
    }
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
        // Also a field that is losing the focus (and drops its selection)
        // has no news for the reader.
        return !o || (o == m_focused && (!o->isWidgetType() || QApplication::focusWidget() == o));
    case QAccessible::ObjectShow:
        // A status line shows with its window; only its news are spoken.
        return !ScreenReader::isLive(o) || ScreenReader::isAnnouncing(o);
    default:
        return true;
    }
}

void Accessibility::pointAtFocusChild(QAccessibleEvent* e, QWidget* w) {
    // A list that takes the focus: the reader hears its current entry. Qt
    // 6.4 tells of the entry only when it changes under the focus.
    if (auto* list = qobject_cast<QListView*>(w)) {
        const QModelIndex current = list->currentIndex();
        if (current.isValid() && !list->isRowHidden(current.row()))
            e->setChild(current.row());
        return;
    }
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    QAccessibleInterface* child = iface ? iface->focusChild() : nullptr;
    if (child && child != iface) {
        if (const int index = iface->indexOfChild(child); index >= 0)
            e->setChild(index);
    }
}

void Accessibility::filterUpdate(QAccessibleEvent* e) {
    Accessibility* self = g_active;
    if (!self) {
        QAccessible::installUpdateHandler(nullptr);
        QAccessible::updateAccessibility(e);
        return;
    }
    if (!self->keeps(e))
        return;
    // Sends on as if no filter were there.
    QAccessible::installUpdateHandler(self->m_previous);
    QAccessible::updateAccessibility(e);
    QAccessible::installUpdateHandler(&Accessibility::filterUpdate);
    // A box that cannot be typed in shows another entry under the focus
    // (Up, Down): Qt's event for it says nothing a reader can speak.
    if (e->type() == QAccessible::ValueChanged) {
        auto* box = qobject_cast<QComboBox*>(e->object());
        if (box && !box->isEditable() && !(box->view() && box->view()->isVisible()))
            ScreenReader::refocus(box);
    }
}

bool Accessibility::eventFilter(QObject* watched, QEvent* e) {
    switch (e->type()) {
    case QEvent::DynamicPropertyChange:
        if (static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == kHelpIdProperty &&
            watched->isWidgetType())
            describe(static_cast<QWidget*>(watched));
        break;
    case QEvent::Show:
        // Labels are tied to their controls by now. The line of a drop-down
        // box takes the focus with the box, and a list is named by no one
        // but itself: both take the label's text.
        if (auto* line = qobject_cast<QLineEdit*>(watched)) {
            auto* box = qobject_cast<QComboBox*>(line->parentWidget());
            if (box && line->accessibleName().isEmpty()) {
                line->setAccessibleName(labelOf(box));
                line->setAccessibleDescription(box->accessibleDescription());
            }
        } else if (auto* view = qobject_cast<QAbstractItemView*>(watched)) {
            if (view->accessibleName().isEmpty() && !qobject_cast<QComboBox*>(view->parentWidget()))
                view->setAccessibleName(labelOf(view));
        }
        break;
    case QEvent::FocusOut:
        m_leaving = qobject_cast<QWidget*>(watched);
        break;
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        auto* radio = qobject_cast<QRadioButton*>(watched);
        if (radio && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) &&
            !radio->isChecked()) {
            landOnCheckedRadio(radio, reason);
            return !radio->hasFocus();
        }
        break;
    }
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_F1 && k->modifiers() == Qt::NoModifier &&
            watched == QApplication::focusWidget())
            return helpKey(QApplication::focusWidget());
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, e);
}

void Accessibility::landOnCheckedRadio(QWidget* radio, Qt::FocusReason reason) {
    // The group is entered at its checked button, as other desktops do;
    // Tab then leaves the group, and the arrows walk it.
    const QList<QAbstractButton*> group = radioGroup(static_cast<QRadioButton*>(radio));
    if (group.contains(qobject_cast<QAbstractButton*>(m_leaving.data())))
        return;
    for (QAbstractButton* b : group) {
        if (b != radio && b->isChecked() && b->isEnabled() && b->isVisible() &&
            (b->focusPolicy() & Qt::TabFocus)) {
            b->setFocus(reason);
            return;
        }
    }
}

bool Accessibility::helpKey(QWidget* focus) {
    // The box's line has the focus, the help belongs to the box; a control
    // without help of its own takes its page's.
    for (QWidget* w = focus; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (const int id = helpId(w)) {
            if (m_help)
                m_help->open(id, w->window());
            return true;
        }
    }
    return false;
}

} // namespace vb
