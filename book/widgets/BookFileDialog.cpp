#include "book/widgets/BookFileDialog.h"

namespace vb {

BookFileDialog::BookFileDialog(QWidget* owner, const QString& directory)
    : QFileDialog(owner, QStringLiteral("Load Data"), directory) {
    setObjectName(QStringLiteral("LoadDialog"));
    // Our own dialog: its file list can be told to ignore letter case.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::AnyFile);
    setNameFilter(QString::fromLatin1(kMask));
    // Books named DATA.DAT or Data.Dat are books too.
    setFilter(filter() & ~QDir::CaseSensitive);
}

QString BookFileDialog::getBookName(QWidget* owner, const QString& directory) {
    BookFileDialog dialog(owner, directory);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.front();
}

} // namespace vb
