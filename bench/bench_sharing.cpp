// Sharing a book: the first sync of a full book, `vellbook --sync` in the
// book's folder against vdirsyncer uploading the same cards from a vdir,
// each to a fresh address book of the same Radicale, in turns; beside them
// the processor time the server and each client spent on a card. Then the
// requests a sync makes with nothing changed, and with one change on either
// side, counted by the client itself.
//
// Radicale is one Python process that writes one card at a time under its
// storage's lock; only the password check and the reading of a request
// overlap another's. So no client's first sync takes much less than the
// server's own time for its cards one after another: the "server alone" line
// sets that time, for vdirsyncer's cards, against vdirsyncer's; "server busy"
// above 1 says the server was never left waiting for us.
//
// VB_SHARE_CARDS sets the book's size (default: a full book), VB_SHARE_ROUNDS
// the number of turns (default 3); the figures are the median turn's.

#include "BenchReport.h"
#include "BookGenerator.h"
#include "share/CardMerge.h"
#include "share/FieldsHash.h"
#include "share/SharedBook.h"
#include "share/SyncRun.h"
#include "tests/share/ShareFixture.h"
#include "tests/support/SecondClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <sys/resource.h>

using namespace vb;

namespace {

constexpr int kTimeoutMs = 1800000;

// The processor time of the children waited for so far, in ms.
double childrenCpuMs() {
    rusage u{};
    ::getrusage(RUSAGE_CHILDREN, &u);
    return (double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3) +
           (double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3);
}

bool writeFile(const QString& path, const QByteArray& bytes,
               QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.setPermissions(mode);
}

// What one client's first sync cost: its wall time, the server's processor
// time and its own.
struct Cost {
    double wallMs = -1;
    double serverMs = 0;
    double ownMs = 0;
};

Cost measure(test::RadicaleServer& server, const std::function<bool()>& run) {
    const double server0 = server.cpuMs();
    const double own0 = childrenCpuMs();
    QElapsedTimer t;
    t.start();
    const bool ok = run();
    Cost c;
    c.wallMs = ok ? double(t.nsecsElapsed()) / 1e6 : -1;
    c.serverMs = server.cpuMs() - server0;
    c.ownMs = childrenCpuMs() - own0;
    return c;
}

// One turn: a fresh address book for each client, the same cards.
struct Turn {
    Cost ours;
    Cost theirs;
    double ratio() const { return ours.wallMs / theirs.wallMs; }
};

class FirstSync {
public:
    FirstSync(test::RadicaleServer& server, const QString& bookFile, int cards)
        : m_server(server), m_bookFile(bookFile), m_cards(cards) {
        QDir(m_work.path()).mkpath(QStringLiteral("run"));
        QFile::setPermissions(m_work.filePath(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_passwordFile = m_work.filePath(QStringLiteral("password"));
        writeFile(m_passwordFile, QByteArray(test::RadicaleServer::kPassword) + '\n');
    }

    // The folder of the last turn's book, synced.
    QString lastFolder() const { return m_lastFolder; }

    std::optional<Turn> turn(int n) {
        const QString ours = QStringLiteral("ours%1").arg(n);
        const QString theirs = QStringLiteral("theirs%1").arg(n);
        if (!m_server.makeBook(ours) || !m_server.makeBook(theirs))
            return std::nullopt;
        const QString folder = m_work.filePath(ours);
        QDir().mkpath(folder);
        const QString bookPath = QDir(folder).filePath(QStringLiteral("DATA.dat"));
        ShareSettings settings;
        settings.url = m_server.book(ours).toString();
        settings.user = QString::fromLatin1(test::RadicaleServer::kUser);
        if (!QFile::copy(m_bookFile, bookPath) ||
            !settings.save(ShareSettings::fileFor(bookPath), {}))
            return std::nullopt;
        // The cards the sync will make, as files, with UIDs of the same kind.
        test::SecondClient other(m_server.book(theirs),
                                 QString::fromLatin1(test::RadicaleServer::kUser),
                                 QString::fromLatin1(test::RadicaleServer::kPassword));
        if (!other.ok())
            return std::nullopt;
        for (const ContactTexts& texts : textsOfBook()) {
            const QByteArray uid = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
            if (!other.write(QString::fromLatin1(uid) + QStringLiteral(".vcf"),
                             CardMerge::fresh(texts, "urn:uuid:" + uid)))
                return std::nullopt;
        }

        Turn t;
        auto runOurs = [&] { t.ours = measure(m_server, [&] { return sync(folder); }); };
        auto runTheirs = [&] { t.theirs = measure(m_server, [&] { return other.sync(); }); };
        // Which goes first alternates, so that neither always meets a warm server.
        if (n % 2 == 0) {
            runOurs();
            runTheirs();
        } else {
            runTheirs();
            runOurs();
        }
        if (t.ours.wallMs < 0 || t.theirs.wallMs < 0 || m_server.cards(ours).size() != m_cards ||
            m_server.cards(theirs).size() != m_cards) {
            std::fprintf(stderr, "turn %d: %s / vdirsyncer %s\n", n, qPrintable(m_err),
                         qPrintable(other.log()));
            return std::nullopt;
        }
        m_lastFolder = folder;
        return t;
    }

private:
    // The texts of each record of the book, which make its card.
    const std::vector<ContactTexts>& textsOfBook() {
        if (m_records.empty()) {
            test::ScriptedMessages quiet;
            quiet.setLenient(true);
            SequenceCounter seq;
            BookFile book(quiet, seq);
            book.create(m_bookFile);
            book.load();
            for (int p = 0; p < book.records().count(); ++p)
                m_records.push_back(FieldsHash::textsOf(book.records().at(p)));
        }
        return m_records;
    }

    bool sync(const QString& folder) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_work.filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(folder);
        p.start(QStringLiteral(VB_VELLBOOK),
                {QStringLiteral("--sync"), QStringLiteral("--password-file"), m_passwordFile});
        const bool ended = p.waitForFinished(kTimeoutMs);
        m_err = QString::fromUtf8(p.readAllStandardError());
        return ended && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    test::RadicaleServer& m_server;
    QString m_bookFile;
    int m_cards;
    QTemporaryDir m_work;
    QString m_passwordFile;
    QString m_lastFolder;
    QString m_err;
    std::vector<ContactTexts> m_records;
};

struct Synced {
    SyncRun::Result result;
    int requests = 0;
};

Synced syncOnce(SharedBook& shared) {
    Synced s;
    s.result = test::runSync(shared, test::RadicaleServer::kPassword, &s.requests);
    return s;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int cards = qEnvironmentVariableIsSet("VB_SHARE_CARDS")
                          ? qEnvironmentVariableIntValue("VB_SHARE_CARDS")
                          : RecordList::kMaxCount;
    const int rounds = qEnvironmentVariableIsSet("VB_SHARE_ROUNDS")
                           ? std::max(1, qEnvironmentVariableIntValue("VB_SHARE_ROUNDS"))
                           : 3;
    // Radicale's own storage spends on each new card time in proportion to
    // the cards already there, the same for both clients: an hour each for a
    // full book. The quick storage keeps the clients' own time in sight.
    test::RadicaleServer server(!qEnvironmentVariableIsSet("VB_SHARE_PLAIN_RADICALE"));
    if (!server.ok()) {
        std::fprintf(stderr, "Radicale did not start: %s\n", qPrintable(server.log()));
        return 1;
    }

    QTemporaryDir dir;
    const QString bookFile = dir.filePath(QStringLiteral("DATA.dat"));
    {
        test::ScriptedMessages messages;
        messages.setLenient(true);
        SequenceCounter seq;
        BookFile book(messages, seq);
        std::unique_ptr<RecordList> generated = bench::BookGenerator().makeBook(seq, cards);
        book.create(bookFile);
        book.load();
        while (!generated->isEmpty())
            book.records().file(generated->takeOut(0));
        book.save();
    }

    FirstSync first(server, bookFile, cards);
    std::vector<Turn> turns;
    for (int n = 0; n < rounds; ++n) {
        const std::optional<Turn> t = first.turn(n);
        if (!t)
            return 1;
        turns.push_back(*t);
    }
    std::sort(turns.begin(), turns.end(),
              [](const Turn& a, const Turn& b) { return a.ratio() < b.ratio(); });
    const Turn& mid = turns[turns.size() / 2];
    bool ok = bench::report("share first sync (vdirsyncer)", mid.ours.wallMs, mid.theirs.wallMs,
                            "ms", 0.7);
    const double n = double(cards);
    bench::inform("share server per card", mid.ours.serverMs / n, mid.theirs.serverMs / n, "ms");
    bench::inform("share client per card", mid.ours.ownMs / n, mid.theirs.ownMs / n, "ms");
    // The server busy with our cards for the whole sync, and the least any
    // client could take: the server's time for vdirsyncer's cards, one at a time.
    bench::inform("share server busy (ours)", mid.ours.serverMs, mid.ours.wallMs, "ms");
    bench::inform("share server alone", mid.theirs.serverMs, mid.theirs.wallMs, "ms");

    SequenceCounter seq;
    test::ScriptedMessages messages;
    messages.setLenient(true);
    BookFile book(messages, seq);
    SharedBook shared(book);
    book.setObserver(&shared);
    book.create(QDir(first.lastFolder()).filePath(QStringLiteral("DATA.dat")));
    book.load();
    const Synced nothing = syncOnce(shared);
    ok = bench::report("share nothing changed", nothing.requests, 1, "req", 1.0) && ok;

    auto rec = book.records().takeOut(0);
    rec->setTexts(std::vector<QByteArray>{"Zebra Changed Here"});
    book.records().file(std::move(rec));
    const Synced here = syncOnce(shared);
    ok = bench::report("share one change here", here.requests, 4, "req", 1.0) && ok;

    const QString ours = QFileInfo(first.lastFolder()).fileName();
    const QMap<QString, QByteArray> onServer = server.cards(ours);
    QByteArray card = onServer.first();
    card.replace("\r\nEND:VCARD", "\r\nNOTE:changed there\r\nEND:VCARD");
    server.put(ours, onServer.firstKey(), card);
    const Synced there = syncOnce(shared);
    ok = bench::report("share one change there", there.requests, 4, "req", 1.0) && ok;
    if (here.result.counts.sent != 1 || there.result.counts.received != 1)
        std::fprintf(stderr, "%s / %s\n", qPrintable(here.result.line()),
                     qPrintable(there.result.line()));
    return ok ? 0 : 1;
}
