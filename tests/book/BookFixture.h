#pragma once
// A freshly started book in a temporary directory, with scripted messages:
// the state as the page has it right after start-up on an empty directory.

#include "book/AppState.h"
#include "core/FieldCatalog.h"
#include "platform/MessageService.h"
#include "tests/support/ScriptedMessages.h"

#include <QTemporaryDir>
#include <QTest>
#include <initializer_list>
#include <memory>

namespace vb::test {

inline QByteArray cannotOpenMessage() {
    return MessageService::lines({"Cannot open the data file!", "A new file will be created."});
}

struct BookFixture {
    QTemporaryDir dir;
    ScriptedMessages messages;
    std::unique_ptr<AppState> state;

    // Starts on the empty directory: one warning about the missing book.
    // The start-up is over, as once the program's window is painted: the
    // records added later are the user's.
    BookFixture() {
        messages.expect(cannotOpenMessage(), "WARNING");
        state = std::make_unique<AppState>(messages, dir.path());
        state->loadColorScheme();
        state->openBook();
        state->completePendingLists();
    }

    // Files a record with these texts, Company Name first.
    void add(std::initializer_list<const char*> texts) {
        auto rec = state->book().newRecord();
        int k = 0;
        for (const char* t : texts) {
            rec->append(QByteArrayView(t));
            ++k;
        }
        for (; k < FieldCatalog::kFieldCount; ++k)
            rec->append({});
        state->book().records().file(std::move(rec));
    }
    // n records "Company 000" … in order.
    void addNumbered(int n) {
        for (int i = 0; i < n; ++i) {
            const QByteArray name = "Company " + QByteArray::number(i).rightJustified(3, '0');
            add({name.constData()});
        }
    }
    int count() const { return state->book().records().count(); }
    QByteArray company(int pos) const { return state->book().records().at(pos).text(0); }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

} // namespace vb::test
