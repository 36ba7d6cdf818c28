#pragma once
// The file dialog of Load: lists the "*.dat" books (any letter case) and
// takes a name that does not exist yet, which makes a new book.

#include <QFileDialog>
#include <QString>

namespace vb {

class BookFileDialog : public QFileDialog {
    Q_OBJECT
public:
    static constexpr const char* kMask = "*.dat";

    BookFileDialog(QWidget* owner, const QString& directory);

    // The chosen file, empty on Cancel.
    static QString getBookName(QWidget* owner, const QString& directory);
};

} // namespace vb
