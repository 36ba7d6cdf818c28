// The Export and Import file dialogs' types: the note on separator and
// delimiter while vCard or CSV is chosen, and the extension a saved name
// gets.

#include "settings/ExchangeFormat.h"
#include "settings/widgets/ExchangeFileTypes.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace vb;

namespace {

// As the user picks a type: the box shows it and says it was activated.
void choose(QComboBox* types, int index) {
    types->setCurrentIndex(index);
    Q_EMIT types->activated(index);
    Q_EMIT types->textActivated(types->itemText(index));
}

} // namespace

class TestExchangeFileTypes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void noteAndSuffixFollowTheType() {
        for (bool saving : {true, false}) {
            QTemporaryDir dir;
            QFileDialog dialog(nullptr, "Export To File", dir.path(), ExchangeFormats::fileTypes());
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
            ExchangeFileTypes::prepare(dialog);
            auto* note = dialog.findChild<QLabel*>(ExchangeFileTypes::kNoteName);
            auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
            QVERIFY(note && types);
            QCOMPARE(
                note->text(),
                QStringLiteral("Separator and delimiter do not apply to vCard and CSV files."));
            QCOMPARE(types->count(), 3);
            QVERIFY(note->isHidden());
            QCOMPARE(dialog.defaultSuffix(), QString());

            choose(types, 1);
            QVERIFY(!note->isHidden());
            QCOMPARE(dialog.defaultSuffix(), saving ? QStringLiteral("vcf") : QString());
            choose(types, 2);
            QVERIFY(!note->isHidden());
            QCOMPARE(dialog.defaultSuffix(), saving ? QStringLiteral("csv") : QString());
            choose(types, 0);
            QVERIFY(note->isHidden());
            QCOMPARE(dialog.defaultSuffix(), QString());
        }
    }
};

QTEST_MAIN(TestExchangeFileTypes)
#include "tst_ui_exchangefiletypes.moc"
