#include "settings/widgets/ExchangeFileTypes.h"

#include "settings/ExchangeFormat.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>

namespace vb {

void ExchangeFileTypes::prepare(QFileDialog& dialog) {
    auto* note = new QLabel(QString::fromLatin1(ExchangeFormats::kOwnLayout), &dialog);
    note->setObjectName(QLatin1String(kNoteName));
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(note, grid->rowCount(), 0, 1, grid->columnCount());
    const bool saving = dialog.acceptMode() == QFileDialog::AcceptSave;
    const auto chosen = [&dialog, note, saving](const QString& type) {
        note->setVisible(ExchangeFormats::ofType(type) != ExchangeFormat::Text);
        // Opening takes the name as it is: a file without an extension may
        // be a card all the same.
        if (saving)
            dialog.setDefaultSuffix(ExchangeFormats::suffixOf(type));
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, note, chosen);
    chosen(dialog.selectedNameFilter());
}

} // namespace vb
