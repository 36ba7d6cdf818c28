#pragma once
// The book's sharing as the program's window runs it: the Options dialog's
// Share... with its dialog, the sync when a book is opened and when the
// program ends (when the book is set to), a progress dialog with Cancel, the
// choice among several address books, and the password: from the keyring,
// or, where no keyring answers, asked once a run and kept in memory.
//
// Wiring (book/main.cpp, through the frame's DialogHooks):
//   ShareUi share(state, shared, keyring);
//   installShareHooks(*toc, share);
//   ... after the frame is shown: share.bookOpened(frame);

#include "share/PasswordStore.h"
#include "share/SharedBook.h"
#include "share/SyncRun.h"

#include <QPointer>
#include <optional>

class QWidget;

namespace vb {

class AppState;

class ShareUi {
public:
    ShareUi(AppState& state, SharedBook& shared, PasswordStore& keyring);

    // Share... in the Options: the SHARE dialog. True when a sync changed the book.
    bool openDialog(QWidget* owner);
    // A book was opened: it syncs when it is set to. True when it ran.
    bool bookOpened(QWidget* owner);
    // The program ends, before it saves: the book syncs when it is set to,
    // and the exit saves it. Not when the session ends: nothing may wait then.
    void beforeExit(QWidget* owner, bool sessionEnding);
    // Ends a sync that runs, keeping what it did.
    void cancel();

    // One sync with its progress dialog. atExit: the exit saves the book.
    SyncRun::Result sync(QWidget* owner, bool atExit);

private:
    std::optional<QByteArray> password(QWidget* owner, bool refused);
    void keep(const ShareSettings& settings, const QByteArray& typed);

    AppState& m_state;
    SharedBook& m_shared;
    PasswordStore& m_keyring;
    std::optional<QByteArray> m_password; // for this run, where no keyring answers
    QString m_passwordKey;
    QPointer<SyncRun> m_run;
};

} // namespace vb
