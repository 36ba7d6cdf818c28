// The Import file dialog turns away a name that is no file, with its
// message, and stays open; a file, a file through a link and a folder go on
// as in any file dialog.

#include "settings/ExchangeFormat.h"
#include "settings/widgets/ExchangeFileDialog.h"
#include "tests/support/FileNodes.h"
#include "tests/support/ScriptedMessages.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;
using namespace vb::test;

namespace {

// Puts a file, a link, a FIFO, a socket, a device or a folder under a name, selects it in the
// dialog and accepts. On import, what is not a file must bring up this message and leave the
// dialog open, while files and links to files close it with the name selected. A folder is entered
// instead.
const QByteArray kRefused = "This is not a file that can be imported.\r"
                            "Please choose a text, vCard or CSV file.";

} // namespace

class TestExchangeFileDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void importTakesOnlyFiles_data() {
        QTest::addColumn<QString>("make"); // what stands under the name
        QTest::addColumn<bool>("saving");
        QTest::addColumn<bool>("refused");
        QTest::newRow("fifo") << "fifo" << false << true;
        QTest::newRow("socket") << "socket" << false << true;
        QTest::newRow("link to a fifo") << "link to a fifo" << false << true;
        // Where a node of this kind cannot be made, the row is skipped with the reason that
        // makeNode() gives.
        QTest::newRow("device") << "device" << false << true;
        QTest::newRow("file") << "file" << false << false;
        QTest::newRow("link to a file") << "link to a file" << false << false;
        // The export's own save turns it away, with its message.
        QTest::newRow("fifo as export") << "fifo" << true << false;
    }
    void importTakesOnlyFiles() {
        QFETCH(QString, make);
        QFETCH(bool, saving);
        QFETCH(bool, refused);
        QTemporaryDir dir;
        const QString path = dir.filePath("in.txt");
        QString why;
        bool made = true;
        if (make == "fifo")
            made = makeNode(path, FileNode::Fifo, &why);
        else if (make == "socket")
            made = makeNode(path, FileNode::Socket, &why);
        else if (make == "link to a fifo")
            made = makeNode(path, FileNode::LinkToFifo, &why);
        else if (make == "device")
            made = makeNode(path, FileNode::Device, &why);
        else {
            QFile f(dir.filePath("real.txt"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Acme\t\r\n");
            f.close();
            // The link's target is relative and is resolved from the folder of the link, so it
            // finds real.txt beside it.
            QVERIFY(make == "file" ? QFile::rename(f.fileName(), path)
                                   : QFile::link("real.txt", path));
        }
        if (!made)
            QSKIP(qPrintable(why));

        ScriptedMessages messages;
        // Announced only for the refused rows; the export of a FIFO expects none, as the dialog
        // lets that name through.
        if (refused)
            messages.expect(kRefused, "Error");
        ExchangeFileDialog dialog(nullptr, saving, "Import From File", dir.path(),
                                  ExchangeFormats::fileTypes(), messages);
        // open() returns at once, unlike exec(), so the test can select and accept while the
        // dialog is up.
        dialog.open();
        dialog.selectFile(path);
        dialog.accept();
        QCOMPARE(messages.pending(), 0);
        if (refused) {
            QCOMPARE(messages.shown().front().style, int(MsgStyle::IconStop));
            QVERIFY(dialog.isVisible());
            // Rejected is also the result of a dialog not yet finished, so it is the visibility
            // above that shows it stayed open.
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        } else {
            QVERIFY(!dialog.isVisible());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            // For a link this is the name of the link itself, not that of real.txt behind it.
            QCOMPARE(dialog.selectedFiles(), QStringList{path});
        }
    }

    // Accepting a folder must move the dialog into it: no message, still open, and its directory
    // is now "sub".
    void aFolderIsOpened() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        ScriptedMessages messages;
        ExchangeFileDialog dialog(nullptr, false, "Import From File", dir.path(),
                                  ExchangeFormats::fileTypes(), messages);
        dialog.open();
        dialog.selectFile(dir.filePath("sub"));
        dialog.accept();
        QVERIFY(messages.shown().isEmpty());
        QVERIFY(dialog.isVisible());
        // The new directory tells this case from a refusal, which would also leave the dialog
        // open.
        QCOMPARE(dialog.directory().absolutePath(), dir.filePath("sub"));
    }
};

QTEST_MAIN(TestExchangeFileDialog)
#include "tst_ui_exchangefiledialog.moc"
