#include "book/widgets/Accessibility.h"

#include "book/AccessibleText.h"
#include "book/widgets/ControlId.h"
#include "book/widgets/HelpService.h"
#include "platform/Codec.h"
#include "record/widgets/DayCell.h"
#include "reports/widgets/ChartWindow.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace vb {

namespace {

constexpr const char* kHelpIdProperty = "helpId";

QString stripMnemonic(QString text) {
    // "&&" is a plain ampersand; a single one marks the mnemonic letter.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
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

QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (className == QLatin1String("vb::DayCell"))
        return new DayCellAccessible(static_cast<DayCell*>(object));
    if (className == QLatin1String("vb::ChartWindow"))
        return new ChartAccessible(static_cast<ChartWindow*>(object));
    return nullptr;
}

} // namespace

void setHelpId(QWidget* control, int helpId) {
    control->setProperty(kHelpIdProperty, helpId);
    control->setAccessibleDescription(Codec::toUnicode(AccessibleText::helpDescription(helpId)));
}

int helpId(const QObject* control) {
    const QVariant v = control->property(kHelpIdProperty);
    return v.isValid() ? v.toInt() : 0;
}

Accessibility::Accessibility(HelpService* help, QObject* parent) : QObject(parent), m_help(help) {
    // The factory is asked before Qt's own, once per process.
    static const bool installed = (QAccessible::installFactory(&factory), true);
    Q_UNUSED(installed);
    qApp->installEventFilter(this);
}

Accessibility::~Accessibility() {
    qApp->removeEventFilter(this);
}

void Accessibility::changed(QObject* control, QAccessible::Event what) {
    QAccessibleEvent e(control, what);
    QAccessible::updateAccessibility(&e);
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

bool Accessibility::eventFilter(QObject* watched, QEvent* e) {
    switch (e->type()) {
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
