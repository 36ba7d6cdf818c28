// The whole start-up of the book as a user waits for it, with a full book
// against the same with an empty one: a fresh process that makes the
// application, reads the settings, builds the frame with its table of
// contents (which opens and loads the book and completes the pick lists from
// it) and paints it once. The pick list files hold what the book brings, as
// after any earlier run.

#include "BenchReport.h"
#include "BookGenerator.h"
#include "SilentMessages.h"
#include "book/AppState.h"
#include "book/widgets/BookWindow.h"
#include "book/widgets/Resources.h"
#include "record/widgets/HelpDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstring>
#include <memory>
#include <unistd.h>

using namespace vb;
using namespace vb::bench;

namespace {

struct Running {
    std::unique_ptr<AppState> state;
    std::unique_ptr<HelpDialogs> help;
    std::unique_ptr<BookWindow> window;
    ~Running() { reset(); }
    // The frame goes before what it works on.
    void reset() {
        window.reset();
        help.reset();
        state.reset();
    }
};

// Everything main() does before the event loop takes over, and the first paint.
void startUp(Running& run, MessageService& messages, const QString& dir) {
    run.state = std::make_unique<AppState>(messages, dir);
    run.state->loadColorScheme();
    run.help = std::make_unique<HelpDialogs>();
    run.window = std::make_unique<BookWindow>(*run.state, *run.help);
    run.window->show();
    QCoreApplication::processEvents();
}

} // namespace

// The child: one start-up in the folder given, then gone without tidying up.
int startUpOnly(int argc, char** argv, const char* dir) {
    QApplication app(argc, argv);
    initResources();
    SilentMessages messages;
    Running run;
    startUp(run, messages, QString::fromLocal8Bit(dir));
    std::fflush(stdout);
    ::_exit(0);
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::strcmp(argv[1], "--start-up") == 0)
        return startUpOnly(1, argv, argv[2]);
    QApplication app(argc, argv);
    initResources();
    SilentMessages messages;

    BookFolders folders;
    const QTemporaryDir& fullDir = folders.full;
    const QTemporaryDir& emptyDir = folders.empty;
    // One run each that ends normally, so that every settings file is there.
    for (const QString& dir : {fullDir.path(), emptyDir.path()}) {
        Running run;
        startUp(run, messages, dir);
        run.state->saveAtExit();
    }

    const QString self = QCoreApplication::applicationFilePath();
    const auto startUpIn = [&](const QString& dir) {
        QProcess child;
        child.start(self, {QStringLiteral("--start-up"), dir});
        child.waitForFinished(60000);
    };
    const PairMs startup = medianPairMs(
        15, [&] { startUpIn(fullDir.path()); }, [&] { startUpIn(emptyDir.path()); });
    std::printf("%-28s %15s %15s %9s\n", "figure", "measured", "reference", "ratio");
    return report("start-up, full/empty book", startup, 1.3) ? 0 : 1;
}
