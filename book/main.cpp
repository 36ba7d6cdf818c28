// vellbook: the address and telephone book.

#include "core/BookFile.h"
#include "platform/Codec.h"
#include "platform/QtMessageService.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vellbook"));

    QPointer<QMainWindow> frame;
    vb::QtMessageService messages([&frame]() -> QWidget* { return frame.data(); });
    vb::SequenceCounter sequence;
    vb::BookFile book(messages, sequence);
    book.create();
    book.load();

    frame = new QMainWindow;
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setWindowTitle(QStringLiteral("Vellumark Book - ") + book.fileName());
    auto* label = new QLabel(QStringLiteral("%1 records").arg(book.records().count()));
    label->setAlignment(Qt::AlignCenter);
    frame->setCentralWidget(label);
    frame->resize(640, 480);
    frame->move(0, 0);
    frame->show();
    const int rc = app.exec();
    book.save();
    return rc;
}
