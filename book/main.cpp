// vellbook: the address and telephone book.

#include "book/AppState.h"
#include "book/CommandLine.h"
#include "book/SingleInstance.h"
#include "book/TerminationSignals.h"
#include "book/widgets/Accessibility.h"
#include "book/widgets/AfterFirstPaint.h"
#include "book/widgets/BookWindow.h"
#include "book/widgets/DetailPageRunner.h"
#include "book/widgets/DialogHooks.h"
#include "book/widgets/FirstPaintReport.h"
#include "book/widgets/TocPage.h"
#include "controls/Resources.h"
#include "dial/widgets/Dialing.h"
#include "platform/widgets/QtMessageService.h"
#include "record/widgets/HelpDialogs.h"
#include "share/SharedBook.h"
#include "share/SyncCommand.h"
#include "share/widgets/KeyringPasswords.h"
#include "share/widgets/ShareUi.h"

#include <QApplication>
#include <QPointer>
#include <QSessionManager>
#include <QTimer>

#include <cstdio>

namespace {

// vellbook --sync needs no display: no QApplication is made for it.
int syncWithoutWindow(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vellbook"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    vb::KeyringPasswords keyring;
    return vb::SyncCommand::run(QCoreApplication::arguments(), keyring, out, err);
}

} // namespace

int main(int argc, char** argv) {
    QStringList given;
    for (int i = 0; i < argc; ++i)
        given << QString::fromLocal8Bit(argv[i]);
    // --help and --version are answered before Qt looks for a display.
    if (const QString text = vb::CommandLine::parse(given).answer(); !text.isEmpty()) {
        std::fputs(text.toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (vb::SyncCommand::asked(argc, argv))
        return syncWithoutWindow(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vellbook"));
    // The window belongs to the menu's entry (its icon in the desktop's dock).
    QGuiApplication::setDesktopFileName(QStringLiteral(VB_DESKTOP_ID));
    // The frame ends the program itself, once everything is saved.
    QApplication::setQuitOnLastWindowClosed(false);
    vb::initResources();

    QPointer<vb::BookWindow> frame;
    vb::QtMessageService messages([&frame]() -> QWidget* { return frame.data(); });

    const vb::CommandLine line = vb::CommandLine::parse(QCoreApplication::arguments());
    if (line.action() == vb::CommandLine::Action::Wrong) {
        std::fprintf(stderr, "vellbook: %s\nTry 'vellbook --help'.\n",
                     line.error().toLocal8Bit().constData());
        return 2;
    }
    if (line.homeFolder()) {
        const QString why = vb::CommandLine::enterHomeFolder(qEnvironmentVariable("HOME"));
        if (!why.isEmpty()) {
            std::fprintf(stderr, "vellbook: %s\n", why.toLocal8Bit().constData());
            // Started from the menu, nobody reads standard error. The box
            // shows what Latin-1 holds of the folder's name.
            QString box = why + QLatin1Char('.');
            box[0] = box[0].toUpper();
            messages.show(box.toLatin1(), "ERROR", vb::MsgStyle::IconStop, vb::MsgOwner::None);
            return 1;
        }
    }

    vb::SingleInstance instance;
    if (!instance.acquireOrReport(messages))
        return 0;

    vb::AppState state(messages);
    state.setStarterDirectory(
        vb::AppState::starterDirectoryOf(QCoreApplication::applicationDirPath()));
    // A shared book keeps its cards' state beside itself, through every load and save.
    vb::SharedBook shared(state.book());
    state.book().setObserver(&shared);
    state.loadColorScheme();
    vb::HelpDialogs help;
    vb::Accessibility accessibility(&help);

    vb::BookWindow window(state, help);
    frame = &window;

    // The detail page opens in the frame over the table of contents: from a
    // summary button, New, and a search hit; closing the frame closes it first.
    vb::TocPage* toc = window.page();
    vb::DetailPageRunner detail(state, help, &window);
    using Mark = vb::DetailPageModel::SearchMark;
    toc->hooks().openDetail = [&detail](int position, const std::optional<Mark>& mark) {
        detail.run(position, mark);
    };
    toc->hooks().closeDetail = [&detail] { return detail.closeOpenPage(); };
    vb::installReportHooks(*toc, detail, state);
    toc->hooks().search = [&detail, toc] {
        detail.searchFromContents(
            toc, [toc](int position, const Mark& mark) { toc->runSearchHit(position, mark); });
    };
    vb::installEnvelopeHooks(*toc, detail, state);

    vb::installSettingsHooks(*toc, state);
    vb::installSummaryHooks(*toc, state);
    const auto dialing = vb::installDialing(*toc, detail, state);

    vb::installFilterHooks(*toc, state, help);
    vb::installDuplicatesHooks(*toc, state, help);
    vb::installTextExchangeHooks(*toc, state);
    vb::KeyringPasswords keyring;
    vb::ShareUi share(state, shared, keyring);
    vb::installShareHooks(*toc, share);

    // Logging out and SIGTERM/SIGHUP take the program's own way out, so the
    // book is saved. No question a dialog or the detail page would ask may
    // keep the program from ending: they are dismissed, and an open detail
    // page is stored as typed.
    // A sync still running is cancelled first, keeping what it did.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&window, &share](QSessionManager&) {
                         share.cancel();
                         window.endForSession();
                     });
    vb::TerminationSignals signals;
    signals.install();
    QObject::connect(&signals, &vb::TerminationSignals::terminationRequested, &window,
                     [&window, &share](int) {
                         share.cancel();
                         window.endForSession();
                     });

    // Made before the report of the first paint, whose filter then sees that
    // paint first: the report tells when the page was on the screen.
    const vb::AfterFirstPaint completeLists(&window, [&state] { state.completePendingLists(); });
    const vb::FirstPaintReport firstPaint(&window);
    window.show();
    // A book set to sync when it is opened does so once its window is up.
    QTimer::singleShot(0, &window, [&share, &window, toc] {
        if (share.bookOpened(&window))
            toc->showPageFromStart();
    });
    return window.run();
}
