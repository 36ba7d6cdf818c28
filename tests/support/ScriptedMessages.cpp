/*
 * Answers messages from a first-in, first-out queue: expect() appends, show() takes from the
 * front. Each message is recorded before it is checked, so shown() also holds unexpected ones.
 */
#include "tests/support/ScriptedMessages.h"

#include <QTest>

namespace vb::test {

ScriptedMessages& ScriptedMessages::expect(const QByteArray& text, const QByteArray& caption,
                                           int answer) {
    m_queue.append({text, caption, answer});
    return *this;
}

int ScriptedMessages::show(const QByteArray& text, const QByteArray& caption, int style,
                           MsgOwner owner) {
    m_shown.append({text, caption, style, owner});
    // Lenient mode leaves the queue untouched, so pending() does not go down.
    if (m_lenient)
        return m_lenientAnswer;
    if (m_queue.isEmpty()) {
        // qFail() marks the test as failed but returns, so the caller still needs an answer.
        QTest::qFail(("unexpected message: [" + caption + "] " + text).constData(), __FILE__,
                     __LINE__);
        return MsgResult::Cancel;
    }
    const Expected next = m_queue.takeFirst();
    // A mismatch still uses up the entry and returns its answer.
    if (next.text != text || next.caption != caption) {
        QTest::qFail(("expected [" + next.caption + "] " + next.text + "\n   but got [" + caption +
                      "] " + text)
                         .constData(),
                     __FILE__, __LINE__);
    }
    return next.answer;
}

int ScriptedMessages::showSpoken(const QByteArray& text, const QByteArray& spoken,
                                 const QByteArray& caption, int style, MsgOwner owner) {
    const int answer = show(text, caption, style, owner);
    // show() has just appended this message, so it is the last one.
    m_shown.back().spoken = spoken;
    return answer;
}

// The lenient setting survives.
void ScriptedMessages::clear() {
    m_queue.clear();
    m_shown.clear();
    m_beeps = 0;
}

} // namespace vb::test

char* toString(const vb::test::ShownMessage& m) {
    return QTest::toString(QByteArray("[" + m.caption + "] " + m.text + " style=0x" +
                                      QByteArray::number(m.style, 16) +
                                      " owner=" + QByteArray::number(int(m.owner))));
}
