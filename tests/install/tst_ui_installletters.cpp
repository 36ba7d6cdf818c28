// The Alt letters of the installer's windows: "&OK" and "&Cancel" of the
// welcome window, "&Exit Installation" of the first message, each taken by
// its own button and by nothing else of its window.

#include "install/widgets/FirstMessageDialog.h"
#include "install/widgets/InstallerWindow.h"
#include "tests/support/MnemonicCheck.h"

#include <QTest>
#include <memory>

using namespace vb;
using namespace vb::test;

class TestUiInstallLetters : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lettersReachTheirButtons_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("welcome") << "welcome";
        QTest::newRow("first message") << "first message";
    }
    void lettersReachTheirButtons() {
        QFETCH(QString, window);
        std::unique_ptr<QWidget> shown;
        std::vector<Letter> letters;
        if (window == QLatin1String("welcome")) {
            shown = std::make_unique<InstallerWindow>();
            letters = {{"&OK", 1}, {"&Cancel", 2}};
        } else {
            shown = std::make_unique<FirstMessageDialog>();
            letters = {{"&Exit Installation", 2}};
        }
        shown->show();
        shown->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown.get()));
        const QStringList wrong = mnemonicFaults(shown.get(), letters);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestUiInstallLetters)
#include "tst_ui_installletters.moc"
