#pragma once
// The password in the desktop's keyring (the Secret Service or KWallet),
// through QtKeychain. QtKeychain's fallback to a plain file is never turned
// on: where no keyring answers, nothing is stored.

#include "share/PasswordStore.h"

namespace vb {

class KeyringPasswords : public PasswordStore {
public:
    static constexpr const char* kService = "vellbook";

    void read(const QString& key, std::function<void(std::optional<QByteArray>)> done) override;
    void write(const QString& key, const QByteArray& password,
               std::function<void(bool)> done) override;
};

} // namespace vb
