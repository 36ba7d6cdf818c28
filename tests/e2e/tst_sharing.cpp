// vellbook --sync, as cron runs it: no display, the password from a file of
// the user's alone, the one-copy lock; with Radicale as the server and
// vdirsyncer and khard as the other desk, in place of a phone.

#include "Cron.h"
#include "tests/share/ShareFixture.h"
#include "tests/support/FaultProxy.h"
#include "tests/support/SecondClient.h"

#include <QLockFile>
#include <csignal>

using namespace vb;
using namespace vb::test;

class TestSharing : public QObject {
    Q_OBJECT
    std::unique_ptr<RadicaleServer> m_server;
    int m_books = 0;

    QString newBook() {
        const QString name = QStringLiteral("book%1").arg(++m_books);
        m_server->makeBook(name);
        return name;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(!qEnvironmentVariableIsEmpty("VELLBOOK"));
        m_server = std::make_unique<RadicaleServer>();
        QVERIFY2(m_server->ok(), qPrintable(m_server->log()));
    }
    void cleanupTestCase() { m_server.reset(); }

    void withoutADisplay() {
        // A server of its own, with one address book.
        RadicaleServer server;
        QVERIFY(server.ok() && server.makeBook(QStringLiteral("only")));
        Desk desk(server.root());
        desk.add(texts({"Acme"}));
        desk.add(texts({"Brick"}));
        QVERIFY(desk.save());
        Cron cron(desk.path());
        // The server's root: the one address book is found, and DATA.share
        // keeps its own URL.
        QCOMPARE(cron.run(), 0);
        QCOMPARE(cron.out,
                 QString("sent 2, received 0, deleted here 0, deleted there 0, conflicts 0\n"));
        QCOMPARE(cron.err, QString());
        QCOMPARE(ShareSettings::load(ShareSettings::fileFor(desk.bookPath())).url,
                 server.book(QStringLiteral("only")).toString());
        QCOMPARE(cron.run(), 0);
        QCOMPARE(cron.out,
                 QString("sent 0, received 0, deleted here 0, deleted there 0, conflicts 0\n"));
        QCOMPARE(companiesOf(server.cards(QStringLiteral("only"))), QStringList({"Acme", "Brick"}));

        // With several there, the server's root is not enough.
        QVERIFY(server.makeBook(QStringLiteral("second")));
        Desk other(server.root());
        Cron cron2(other.path());
        QCOMPARE(cron2.run(), 1);
        QVERIFY2(cron2.err.contains("The server offers several address books; choose one with "
                                    "Share... in the Options"),
                 qPrintable(cron2.err));
    }

    void refusals_data() {
        QTest::addColumn<int>("what");
        QTest::addColumn<QString>("message");
        QTest::newRow("a password file others may read")
            << 0 << "may be read by others: it must be yours and readable by you alone";
        QTest::newRow("no keyring and no password file") << 1 << "No password for alice@";
        QTest::newRow("while the program runs") << 2 << "Program is already running";
        QTest::newRow("a book that is not shared") << 3 << "is not shared";
        QTest::newRow("a wrong argument") << 4 << "usage: vellbook --sync";
    }
    void refusals() {
        QFETCH(int, what);
        QFETCH(QString, message);
        Desk desk(m_server->book(newBook()));
        desk.add(texts({"Acme"}));
        QVERIFY(desk.save());
        Cron cron(desk.path());
        QStringList args{QStringLiteral("--password-file"), cron.passwordFile()};
        QLockFile running(QDir(cron.runtime()).filePath(QStringLiteral("vellbook.lock")));
        switch (what) {
        case 0:
            QFile::setPermissions(cron.passwordFile(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
            break;
        case 1:
            args = QStringList{QStringLiteral("--book"), desk.bookPath()};
            break;
        case 2:
            QVERIFY(running.tryLock());
            break;
        case 3:
            QFile::remove(ShareSettings::fileFor(desk.bookPath()));
            break;
        case 4:
            args << QStringLiteral("--verbose");
            break;
        }
        QVERIFY(cron.run(args) != 0);
        QVERIFY2(cron.err.contains(message), qPrintable(cron.err));
        QCOMPARE(cron.out, QString());
    }

    // The other desk: khard changes a card, vdirsyncer sends it; the book
    // has it after --sync. The book changes the record, and khard has it
    // after vdirsyncer's next sync, with the photo and the second e-mail
    // address that were added on its side.
    void withKhardOnTheOtherSide() {
        const QString name = newBook();
        Desk desk(m_server->book(name));
        desk.add(texts({"Acme", "Jane", "Doe"}));
        QVERIFY(desk.save());
        Cron cron(desk.path());
        QCOMPARE(cron.run(), 0);
        SecondClient phone(m_server->book(name), RadicaleServer::kUser, RadicaleServer::kPassword);
        QVERIFY2(phone.ok(), qPrintable(phone.log()));
        QVERIFY2(phone.sync(), qPrintable(phone.log()));
        const QStringList listed = phone.list();
        QCOMPARE(listed.size(), 1);
        const QByteArray uid = listed.front().section('\t', 0, 0).toUtf8();
        // khard: another company, a second e-mail; the phone's own photo.
        QVERIFY2(phone.edit(uid,
                            [](QByteArray& yaml) {
                                yaml.replace("  -   - Acme", "  -   - Acme There");
                                // The template's empty home e-mail gets its address.
                                const qsizetype home =
                                    yaml.indexOf("home:", yaml.indexOf("Email:"));
                                yaml.insert(home + 5, " jane@home.example");
                            }),
                 qPrintable(phone.log()));
        const QString file = phone.cards().firstKey();
        QByteArray card = phone.cards().first();
        card.replace("END:VCARD", "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQ==\r\nEND:VCARD");
        QVERIFY(phone.write(file, card));
        QVERIFY2(phone.sync(), qPrintable(phone.log()));

        QCOMPARE(cron.run(), 0);
        QCOMPARE(cron.out,
                 QString("sent 0, received 1, deleted here 0, deleted there 0, conflicts 0\n"));
        QCOMPARE(companiesOf(desk.bookPath()), QStringList{"Acme There"});

        // The book changes the record, as the program does.
        desk.open();
        const int p = desk.find("Acme There");
        Texts t = desk.at(p);
        t[FieldId::CompanyName] = "Acme Here";
        t[FieldId::Phone1] = "0207 946 0000";
        desk.edit(p, t);
        QVERIFY(desk.save());
        QCOMPARE(cron.run(), 0);
        QCOMPARE(cron.out,
                 QString("sent 1, received 0, deleted here 0, deleted there 0, conflicts 0\n"));
        QVERIFY2(phone.sync(), qPrintable(phone.log()));
        QVERIFY2(phone.list().front().contains("Jane Doe"), qPrintable(phone.list().join('|')));
        const QByteArray after = phone.cards().first();
        QVERIFY2(after.contains("ORG:Acme Here"), after.constData());
        QVERIFY(after.contains("0207 946 0000"));
        QVERIFY(after.contains("PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQ=="));
        QVERIFY(after.contains("jane@home.example"));
    }

    // Two books in two folders, one server: each edits the same record, and
    // both versions end up in both books and on the server.
    void twoBooksOneServer() {
        const QString name = newBook();
        Desk a(m_server->book(name));
        a.add(texts({"Acme", "Jane"}));
        a.add(texts({"Brick"}));
        QVERIFY(a.save());
        Cron cronA(a.path());
        QCOMPARE(cronA.run(), 0);
        Desk b(m_server->book(name));
        Cron cronB(b.path());
        QCOMPARE(cronB.run(), 0);
        QCOMPARE(cronB.out,
                 QString("sent 0, received 2, deleted here 0, deleted there 0, conflicts 0\n"));
        a.open();
        b.open();
        a.edit(a.find("Acme"), texts({"Acme A", "Jane"}));
        b.edit(b.find("Acme"), texts({"Acme B", "Jane"}));
        QVERIFY(a.save());
        QVERIFY(b.save());
        QCOMPARE(cronA.run(), 0);
        QCOMPARE(cronB.run(), 0);
        QCOMPARE(cronB.out,
                 QString("sent 1, received 1, deleted here 0, deleted there 0, conflicts 1\n"));
        QCOMPARE(cronA.run(), 0);
        QCOMPARE(cronA.out,
                 QString("sent 0, received 1, deleted here 0, deleted there 0, conflicts 0\n"));
        const QStringList all{"Acme A", "Acme B", "Brick"};
        QCOMPARE(companiesOf(a.bookPath()), all);
        QCOMPARE(companiesOf(b.bookPath()), all);
        QCOMPARE(companiesOf(m_server->cards(name)), all);
    }

    // Killed (kill -9) partway through a first sync, or with its server
    // stopped under it: the next --sync completes, with each record's card
    // there once.
    void interrupted_data() {
        QTest::addColumn<bool>("kill");
        QTest::newRow("vellbook killed") << true;
        QTest::newRow("Radicale stopped") << false;
    }
    void interrupted() {
        QFETCH(bool, kill);
        const QString name = newBook();
        FaultProxy proxy(m_server->port());
        Desk desk(proxy.through(m_server->book(name)));
        desk.addNumbered(300);
        QVERIFY(desk.save());
        Cron cron(desk.path());
        // Slow enough to be caught in the middle.
        proxy.setFault(FaultProxy::Fault::Delay, 3, 0, 20);
        QProcess p;
        cron.start(p, {QStringLiteral("--password-file"), cron.passwordFile()});
        QVERIFY(QTest::qWaitFor([&] { return m_server->cards(name).size() >= 40; }, 60000));
        if (kill) {
            ::kill(pid_t(p.processId()), SIGKILL);
        } else {
            m_server->stop();
        }
        QVERIFY(QTest::qWaitFor([&p] { return p.state() == QProcess::NotRunning; }, 60000));
        if (!kill) {
            QCOMPARE(p.exitCode(), 1);
            const QString err = QString::fromUtf8(p.readAllStandardError());
            QVERIFY2(err.contains("127.0.0.1"), qPrintable(err));
            QVERIFY(m_server->start());
        }
        const int before = m_server->cards(name).size();
        QVERIFY(before < 300);
        proxy.setFault(FaultProxy::Fault::None);
        QCOMPARE(cron.run(), 0);
        QCOMPARE(m_server->cards(name).size(), 300);
        QCOMPARE(companiesOf(m_server->cards(name)), companiesOf(desk.bookPath()));
        QCOMPARE(companiesOf(desk.bookPath()).size(), 300);
    }
};

QTEST_GUILESS_MAIN(TestSharing)
#include "tst_sharing.moc"
