// The Export/Import Options dialog: how it opens, what OK takes from it, and
// the choices it refuses.

#include "controls/ControlId.h"
#include "settings/widgets/ExportImportDialog.h"
#include "tests/support/ScriptedMessages.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace vb;
using D = ExportImportDialog;

class TestExportImportDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensWithTabsNothingAndEveryField() {
        test::ScriptedMessages messages;
        D d(messages);
        QCOMPARE(d.windowTitle(), QStringLiteral("Export/Import Options"));
        const std::pair<int, const char*> radios[] = {
            {D::kTabs, "T&ABs"},       {D::kCommas, "Co&mmas"}, {D::kOtherSeparator, "O&ther :"},
            {D::kNothing, "&Nothing"}, {D::kQuotes, "&Quotes"}, {D::kOtherDelimiter, "Ot&her :"}};
        for (const auto& [id, text] : radios)
            QCOMPARE(d.radio(id)->text(), QString::fromLatin1(text));
        QVERIFY(d.radio(D::kTabs)->isChecked());
        QVERIFY(d.radio(D::kNothing)->isChecked());
        QCOMPARE(d.edit(D::kSeparatorEdit)->maxLength(), 1);
        QCOMPARE(d.edit(D::kDelimiterEdit)->maxLength(), 1);
        // The boxes' control ids run on from kFirstField in field order, so box k and field k
        // share one number. Renumbering either side alone breaks this.
        for (int k = 0; k < FieldCatalog::kFieldCount; ++k) {
            QCOMPARE(controlId(d.fieldBox(k)), D::kFirstField + k);
            QVERIFY(d.fieldBox(k)->isChecked());
        }
        QCOMPARE(d.fieldBox(FieldId::Zip)->text(), QStringLiteral("ZIP"));
        QCOMPARE(d.fieldBox(FieldId::CompanyName)->text(), QStringLiteral("Company"));
    }

    void typingAnOtherCharacterChoosesIt() {
        test::ScriptedMessages messages;
        D d(messages);
        // No radio button is clicked here, and the dialog opens on tabs and nothing, so only the
        // typing can have changed the choice. The edit holds one character: of ";x" the ';' stays.
        QTest::keyClicks(d.edit(D::kSeparatorEdit), ";x");
        QTest::keyClicks(d.edit(D::kDelimiterEdit), "'");
        d.fieldBox(FieldId::Notes)->setChecked(false);
        const ExchangeSettings s = d.settings();
        QCOMPARE(s.separator(), ';');
        QCOMPARE(s.delimiter(), std::optional<char>('\''));
        QVERIFY(!s.included[FieldId::Notes]);
        QVERIFY(s.included[FieldId::Date]);
    }

    void refusedChoices_data() {
        QTest::addColumn<int>("separatorButton");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<int>("delimiterButton");
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<bool>("noFields");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("other separator left empty")
            << D::kOtherSeparator << "" << D::kNothing << "" << false
            << QByteArray(ExchangeSettings::kNoSeparator);
        // The clash is between a typed character and a fixed one: the quote in the edit equals the
        // one that kQuotes stands for. The next row turns this round, with the comma fixed as
        // separator and typed as delimiter.
        QTest::newRow("same character") << D::kOtherSeparator << "\"" << D::kQuotes << "" << false
                                        << QByteArray(ExchangeSettings::kSameCharacters);
        QTest::newRow("comma both") << D::kCommas << "" << D::kOtherDelimiter << "," << false
                                    << QByteArray(ExchangeSettings::kSameCharacters);
        QTest::newRow("no field") << D::kTabs << "" << D::kNothing << "" << true
                                  << QByteArray(ExchangeSettings::kNoField);
    }
    void refusedChoices() {
        QFETCH(int, separatorButton);
        QFETCH(QString, separator);
        QFETCH(int, delimiterButton);
        QFETCH(QString, delimiter);
        QFETCH(bool, noFields);
        QFETCH(QByteArray, message);
        test::ScriptedMessages messages;
        D d(messages);
        d.radio(separatorButton)->setChecked(true);
        d.edit(D::kSeparatorEdit)->setText(separator);
        d.radio(delimiterButton)->setChecked(true);
        d.edit(D::kDelimiterEdit)->setText(delimiter);
        // The flag sits in the loop condition, so rows with noFields false skip the loop and keep
        // every box checked.
        for (int k = 0; noFields && k < FieldCatalog::kFieldCount; ++k)
            d.fieldBox(k)->setChecked(false);
        // Shown first, or the isVisible() check below could not tell a dialog that stayed open
        // from one never opened.
        d.show();
        // The expectation has to stand before the click, because click() runs the connected slots
        // before it returns.
        messages.expect(message, "Warning");
        findControl<QPushButton>(&d, D::kOk)->click();
        QCOMPARE(messages.pending(), 0);
        QVERIFY(d.isVisible());
        // 0 is also the result of a dialog not yet closed, so this only rules out acceptance; the
        // visibility check shows that it stayed open.
        QCOMPARE(d.result(), 0);
    }
};

QTEST_MAIN(TestExportImportDialog)
#include "tst_ui_exportimportdialog.moc"
