#pragma once
// One desk of a shared book for tests: a folder with its book, DATA.share
// naming an address book of the test's Radicale, and the sync run on it as
// the program runs it, with an event loop of its own until it ends.

#include "core/BookFile.h"
#include "core/FieldCatalog.h"
#include "share/CardDavClient.h"
#include "share/FieldsHash.h"
#include "share/SharedBook.h"
#include "share/SyncRun.h"
#include "tests/support/RadicaleServer.h"
#include "tests/support/ScriptedMessages.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace vb::test {

using Texts = ContactTexts;

// One sync of a shared book as the program runs it, on an event loop of its
// own until it ends.
inline SyncRun::Result runSync(SharedBook& shared, const QByteArray& password,
                               int* requests = nullptr, int timeoutMs = 60000,
                               const SyncRun::Chooser& chooser = {}) {
    CardDavClient client;
    client.setCredentials(QString::fromLatin1(RadicaleServer::kUser), password);
    client.setTimeout(timeoutMs);
    SyncRun run(shared, client);
    if (chooser)
        run.setChooser(chooser);
    QEventLoop loop;
    QObject::connect(&run, &SyncRun::finished, &loop, &QEventLoop::quit);
    run.start();
    if (run.isRunning())
        loop.exec();
    if (requests)
        *requests = client.requestCount();
    return run.result();
}

// The Company Names of a book file, sorted.
inline QStringList companiesOf(const QString& bookPath) {
    ScriptedMessages quiet;
    quiet.setLenient(true);
    SequenceCounter seq;
    BookFile book(quiet, seq);
    book.create(bookPath);
    book.load();
    QStringList out;
    for (int p = 0; p < book.records().count(); ++p)
        out << QString::fromLatin1(book.records().at(p).text(0));
    out.sort();
    return out;
}

// The Company Names a set of cards gives the book, sorted.
inline QStringList companiesOf(const QMap<QString, QByteArray>& cards) {
    QStringList out;
    for (const QByteArray& card : cards) {
        const std::optional<MappedCard> mc = CardMapping::read(card);
        out << (mc ? QString::fromLatin1(mc->texts[0]) : QStringLiteral("<unreadable>"));
    }
    out.sort();
    return out;
}

// A card as a phone makes it, with nothing but a name, which is also its
// UID and its company.
inline QByteArray namedCard(const char* name) {
    return QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:") + name + "\r\nFN:" + name +
           "\r\nORG:" + name + "\r\nEND:VCARD\r\n";
}

inline Texts texts(std::initializer_list<const char*> list) {
    Texts t;
    size_t k = 0;
    for (const char* s : list)
        t[k++] = QByteArray(s);
    return t;
}

class Desk {
public:
    // A desk sharing the address book at url; the book starts empty (or
    // with what the folder already holds).
    explicit Desk(const QUrl& url, const QString& folder = {}) {
        if (!folder.isEmpty())
            m_path = folder;
        messages.setLenient(true);
        ShareSettings s;
        s.url = url.toString();
        s.user = QString::fromLatin1(RadicaleServer::kUser);
        s.autoSync = true;
        s.save(ShareSettings::fileFor(bookPath()), {});
        open();
    }

    QString path() const { return m_path.isEmpty() ? m_dir.path() : m_path; }
    QString bookPath() const { return QDir(path()).filePath(QStringLiteral("DATA.dat")); }

    // Reads the book again, as the program does at start-up.
    void open() {
        m_book = std::make_unique<BookFile>(messages, sequence);
        m_shared = std::make_unique<SharedBook>(*m_book);
        m_book->setObserver(m_shared.get());
        m_book->create(bookPath());
        m_book->load();
    }
    bool save() { return m_book->save(); }

    BookFile& book() { return *m_book; }
    SharedBook& shared() { return *m_shared; }
    RecordList& records() { return m_book->records(); }

    void add(const Texts& t) {
        auto rec = m_book->newRecord();
        rec->setTexts(std::span<const QByteArray>(t.data(), t.size()));
        records().file(std::move(rec));
    }
    // n records "Company 00000" ... in order, each with a person's name.
    void addNumbered(int n) {
        for (int i = 0; i < n; ++i)
            add(texts(
                {QByteArray("Company " + QByteArray::number(i).rightJustified(5, '0')).constData(),
                 "First", "Last"}));
    }
    // The position of the first record with this Company Name; -1 if none.
    int find(const QByteArray& company) const {
        for (int p = 0; p < m_book->records().count(); ++p)
            if (m_book->records().at(p).text(0) == company)
                return p;
        return -1;
    }
    Texts at(int p) const { return FieldsHash::textsOf(m_book->records().at(p)); }
    void edit(int p, const Texts& t) {
        auto rec = records().takeOut(p);
        rec->setTexts(std::span<const QByteArray>(t.data(), t.size()));
        records().file(std::move(rec));
    }

    SyncRun::Result sync(int* requests = nullptr, int timeoutMs = 60000) {
        return runSync(*m_shared, password, requests, timeoutMs, chooser);
    }

    ScriptedMessages messages;
    SequenceCounter sequence;
    SyncRun::Chooser chooser;
    QByteArray password = RadicaleServer::kPassword;

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<BookFile> m_book;
    std::unique_ptr<SharedBook> m_shared;
};

} // namespace vb::test
