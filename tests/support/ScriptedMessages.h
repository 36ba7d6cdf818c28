#pragma once
// A message service for tests: records every message and answers from a
// queue of expected messages. A message nobody expected fails the test.

#include "platform/MessageService.h"

#include <QByteArray>
#include <QList>

namespace vb::test {

struct ShownMessage {
    QByteArray text;
    QByteArray caption;
    int style = 0;
    MsgOwner owner = MsgOwner::None;
    // What a screen reader hears instead of the text; empty when the same.
    QByteArray spoken = {};
    bool operator==(const ShownMessage&) const = default;
};

class ScriptedMessages : public MessageService {
public:
    // The next message must have this text and caption; answer is returned.
    ScriptedMessages& expect(const QByteArray& text, const QByteArray& caption, int answer = 1);
    // Any message is answered with answer and only recorded.
    void setLenient(bool lenient, int answer = 1) {
        m_lenient = lenient;
        m_lenientAnswer = answer;
    }

    int show(const QByteArray& text, const QByteArray& caption, int style, MsgOwner owner) override;
    int showSpoken(const QByteArray& text, const QByteArray& spoken, const QByteArray& caption,
                   int style, MsgOwner owner) override;
    void beep() override { ++m_beeps; }

    const QList<ShownMessage>& shown() const { return m_shown; }
    int beeps() const { return m_beeps; }
    int pending() const { return int(m_queue.size()); }
    void clear();

private:
    struct Expected {
        QByteArray text;
        QByteArray caption;
        int answer;
    };
    QList<Expected> m_queue;
    QList<ShownMessage> m_shown;
    int m_beeps = 0;
    bool m_lenient = false;
    int m_lenientAnswer = 1;
};

} // namespace vb::test

// Printable messages in QCOMPARE failures.
char* toString(const vb::test::ShownMessage& m);
