// Sharing a book: the first sync of a full book against vdirsyncer uploading
// the same cards from a vdir, on the same Radicale in the same run; and the
// requests a sync makes with nothing changed, and with one change on either
// side, counted by the client itself.
//
// VB_SHARE_CARDS sets the book's size (default: a full book).

#include "BenchReport.h"
#include "BookGenerator.h"
#include "settings/VCardWriter.h"
#include "share/CardDavClient.h"
#include "share/SharedBook.h"
#include "share/SyncRun.h"
#include "tests/share/ShareFixture.h"
#include "tests/support/SecondClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

using namespace vb;

namespace {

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
    // Radicale's own storage spends on each new card time in proportion to
    // the cards already there, the same for both clients: an hour each for a
    // full book. The quick storage keeps the clients' own time in sight.
    test::RadicaleServer server(!qEnvironmentVariableIsSet("VB_SHARE_PLAIN_RADICALE"));
    if (!server.ok() || !server.makeBook(QStringLiteral("ours")) ||
        !server.makeBook(QStringLiteral("theirs"))) {
        std::fprintf(stderr, "Radicale did not start: %s\n", qPrintable(server.log()));
        return 1;
    }

    QTemporaryDir dir;
    test::ScriptedMessages messages;
    messages.setLenient(true);
    SequenceCounter seq;
    BookFile book(messages, seq);
    SharedBook shared(book);
    book.setObserver(&shared);
    const QString bookPath = dir.filePath(QStringLiteral("DATA.dat"));
    ShareSettings settings;
    settings.url = server.book(QStringLiteral("ours")).toString();
    settings.user = QString::fromLatin1(test::RadicaleServer::kUser);
    settings.save(ShareSettings::fileFor(bookPath), {});
    {
        std::unique_ptr<RecordList> generated = bench::BookGenerator().makeBook(seq, cards);
        book.create(bookPath);
        book.load();
        while (!generated->isEmpty())
            book.records().file(generated->takeOut(0));
        book.save();
    }
    // The same cards as files, for vdirsyncer to upload.
    test::SecondClient other(server.book(QStringLiteral("theirs")),
                             QString::fromLatin1(test::RadicaleServer::kUser),
                             QString::fromLatin1(test::RadicaleServer::kPassword));
    const VCardWriter writer;
    for (int p = 0; p < book.records().count(); ++p) {
        QByteArray card;
        writer.appendCard(book.records().at(p), card, QByteArray("uid-") + QByteArray::number(p));
        other.write(QStringLiteral("uid-%1.vcf").arg(p), card);
    }

    bool ok = true;
    QElapsedTimer t;
    t.start();
    const Synced first = syncOnce(shared);
    const double ours = double(t.nsecsElapsed()) / 1e6;
    t.start();
    const bool theirsOk = other.sync();
    const double theirs = double(t.nsecsElapsed()) / 1e6;
    if (!first.result.completed || !theirsOk ||
        server.cards(QStringLiteral("ours")).size() != cards ||
        server.cards(QStringLiteral("theirs")).size() != cards) {
        std::fprintf(stderr, "first sync: %s / vdirsyncer %s\n", qPrintable(first.result.line()),
                     qPrintable(other.log()));
        return 1;
    }
    ok = bench::report("share first sync (vdirsyncer)", ours, theirs, "ms", 0.7) && ok;

    const Synced nothing = syncOnce(shared);
    ok = bench::report("share nothing changed", nothing.requests, 1, "req", 1.0) && ok;

    auto rec = book.records().takeOut(0);
    rec->setTexts(std::vector<QByteArray>{"Zebra Changed Here"});
    book.records().file(std::move(rec));
    const Synced here = syncOnce(shared);
    ok = bench::report("share one change here", here.requests, 4, "req", 1.0) && ok;

    const QMap<QString, QByteArray> onServer = server.cards(QStringLiteral("ours"));
    QByteArray card = onServer.first();
    card.replace("\r\nEND:VCARD", "\r\nNOTE:changed there\r\nEND:VCARD");
    server.put(QStringLiteral("ours"), onServer.firstKey(), card);
    const Synced there = syncOnce(shared);
    ok = bench::report("share one change there", there.requests, 4, "req", 1.0) && ok;
    if (here.result.counts.sent != 1 || there.result.counts.received != 1)
        std::fprintf(stderr, "%s / %s\n", qPrintable(here.result.line()),
                     qPrintable(there.result.line()));
    return ok ? 0 : 1;
}
