#pragma once
// How a book is shared: the address book's URL (or, until the address book
// has been found, the server's or the account's), the user name, and whether
// the book syncs when it is opened and when the program ends. Kept beside the
// book as DATA.share, an INI file:
//
//   [share]
//   url=https://dav.example.org/addressbooks/alice/office/
//   user=alice
//   auto=true
//
// The password is never part of it.

#include <QByteArrayView>
#include <QIODevice>
#include <QString>

namespace vb {

struct SaveFaults;

class ShareSettings {
public:
    static constexpr const char* kExtension = "share";

    QString url;
    QString user;
    bool autoSync = false;

    // Set up for sharing: there is somewhere to sync with.
    bool isShared() const { return !url.isEmpty(); }
    bool operator==(const ShareSettings&) const = default;

    // DATA.share beside the book.
    static QString fileFor(const QString& bookFile);

    // Reads the [share] section: unknown keys and sections are passed over,
    // a value with a control character in it is refused as a whole, and a
    // file without a url reads as not shared.
    static ShareSettings parse(QByteArrayView text);
    // A missing or unreadable file: not shared.
    static ShareSettings load(const QString& file);
    QByteArray text() const;
    bool save(const QString& file, const SaveFaults& faults) const;
};

} // namespace vb
