#pragma once
// Where the sync's password is kept between runs: the desktop's keyring.
// Never a file: the program writes the password nowhere else.

#include "share/ShareSettings.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace vb {

class PasswordStore {
public:
    virtual ~PasswordStore() = default;
    // done gets the password, or nothing when none is kept or no keyring answers.
    virtual void read(const QString& key, std::function<void(std::optional<QByteArray>)> done) = 0;
    // done gets whether the keyring took it.
    virtual void write(const QString& key, const QByteArray& password,
                       std::function<void(bool)> done) = 0;

    // The keyring's name for the password of a book's user: the user and the
    // server, so that it outlives the address book's URL being found.
    static QString keyFor(const ShareSettings& settings);
};

} // namespace vb
