/*
 * Wires a CallDialogModel to a fake line, clock and timer, so that a test plays a call by
 * delivering answers and firing the timer. The declaration order matters: the link is built from
 * the line, clock, drives and options above it, and the model comes after the parts it uses
 * because its destruction still hangs up the line.
 */
#pragma once
// A call dialog's logic on fake parts: options with the default modem
// strings, prefix.lst in a temporary folder, every status it showed.

#include "DialFakes.h"
#include "dial/CallDialogModel.h"
#include "settings/ProgramOptions.h"
#include "tests/support/ScriptedMessages.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace vb::test {

struct CallRig {
    QTemporaryDir dir;
    DriveMap drives{dir.path(), dir.path() + QStringLiteral("/dosdevices")};
    ProgramOptions options;
    FakeClock clock;
    FakeLine line{clock};
    ModemLink link{line, clock, drives, options};
    FakeTimer timer;
    ScriptedMessages messages;
    std::unique_ptr<CallDialogModel> model;
    QList<QByteArray> statuses;
    int closeReady = 0;

    QString prefixPath() const { return dir.filePath(QStringLiteral("prefix.lst")); }

    CallDialogModel& make(const QByteArray& number = "555-1234", int port = 2) {
        model = std::make_unique<CallDialogModel>(link, timer, messages, options, prefixPath(),
                                                  number, port);
        // The callbacks hold the rig's address, so the rig must stay where it is while the model
        // lives.
        model->onChanged = [this] {
            // A status is kept only when it differs from the last one kept. An empty list counts
            // as a blank status, so a blank at the start is not recorded but a later one is.
            const QByteArray last = statuses.isEmpty() ? QByteArray() : statuses.back();
            if (last != model->status())
                statuses.append(model->status());
        };
        model->onCloseReady = [this] { ++closeReady; };
        return *model;
    }
};

} // namespace vb::test
