#pragma once
// The Alt letters of a shown, active window, for widget tests of both
// programs: each control written with an "&" shows that text and takes its
// letter, and no two controls of the window take one letter (it would then
// only move the focus between them). Each letter's key is caught at its
// control before the control acts on it.

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QShortcut>
#include <QShortcutEvent>
#include <QTest>
#include <vector>

namespace vb::test {

// A control's text as the window writes it, and the control's id.
struct Letter {
    const char* text;
    int id;
};

namespace mnemonics {

class Catcher : public QObject {
public:
    int caught = 0;
    bool ambiguous = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::Shortcut)
            return false;
        ++caught;
        ambiguous = static_cast<QShortcutEvent*>(e)->isAmbiguous();
        return true;
    }
};

inline QString textOf(const QObject* o) {
    if (const auto* b = qobject_cast<const QAbstractButton*>(o))
        return b->text();
    if (const auto* l = qobject_cast<const QLabel*>(o))
        return l->text();
    if (const auto* g = qobject_cast<const QGroupBox*>(o))
        return g->title();
    return {};
}

// The shown control of that id showing the text; else a shortcut of the
// window on that letter, for a control nobody sees.
inline QObject* target(QWidget* window, const Letter& l) {
    const QString text = QString::fromLatin1(l.text);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->property("ctlId").toInt() == l.id && textOf(w) == text && w->isVisibleTo(window))
            return w;
    }
    for (QShortcut* s : window->findChildren<QShortcut*>()) {
        if (s->key() == QKeySequence::mnemonic(text))
            return s;
    }
    return nullptr;
}

} // namespace mnemonics

// What is wrong with the window's letters; empty when nothing is.
inline QStringList mnemonicFaults(QWidget* window, const std::vector<Letter>& letters) {
    using namespace mnemonics;
    QStringList wrong;
    QMap<int, QStringList> taken;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const QKeySequence key = QKeySequence::mnemonic(textOf(w));
        if (!key.isEmpty() && w->isVisibleTo(window))
            taken[key[0].toCombined()] << textOf(w);
    }
    for (QShortcut* s : window->findChildren<QShortcut*>())
        taken[s->key()[0].toCombined()] << s->key().toString();
    for (auto it = taken.begin(); it != taken.end(); ++it) {
        if (it.value().size() > 1)
            wrong << QStringLiteral("one letter for ") + it.value().join(QStringLiteral(", "));
    }
    for (const Letter& l : letters) {
        const QString text = QString::fromLatin1(l.text);
        QObject* control = target(window, l);
        if (!control) {
            wrong << QStringLiteral("no control %1 shows %2").arg(l.id).arg(text);
            continue;
        }
        // A control the window greys until it is of use answers its letter
        // once it is enabled.
        if (auto* w = qobject_cast<QWidget*>(control))
            w->setEnabled(true);
        Catcher catcher;
        control->installEventFilter(&catcher);
        const QKeyCombination key = QKeySequence::mnemonic(text)[0];
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == window ? focus : window, key.key(),
                        Qt::AltModifier);
        control->removeEventFilter(&catcher);
        if (catcher.caught != 1 || catcher.ambiguous)
            wrong << QStringLiteral("%1 (%2): %3")
                         .arg(text)
                         .arg(l.id)
                         .arg(catcher.caught ? QStringLiteral("shared with another control")
                                             : QStringLiteral("not reached"));
    }
    return wrong;
}

} // namespace vb::test
