#pragma once
// The dialog "SHARE": where the book is shared (server or address book URL,
// user name, password), whether it syncs when it is opened and when the
// program ends, and Sync Now with its status line. OK keeps the settings in
// DATA.share and the password in the keyring; a view over ShareDialogModel.

#include "share/ShareSettings.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace vb {

class ShareDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kName = "SHARE";

    // syncNow takes the settings the fields give and the password typed
    // (empty: the one kept), and answers the status line after the sync.
    using SyncNow = std::function<QString(const ShareSettings&, const QByteArray& password)>;

    ShareDialog(const ShareSettings& settings, const QString& status, QWidget* owner = nullptr);
    void setSyncNow(SyncNow syncNow) { m_syncNow = std::move(syncNow); }

    // What OK takes; valid once the dialog was accepted.
    ShareSettings settings() const;
    // The password typed, empty when none was.
    QByteArray password() const;

    QLineEdit* urlEdit() const { return m_url; }
    QLineEdit* userEdit() const { return m_user; }
    QLineEdit* passwordEdit() const { return m_password; }
    QCheckBox* autoBox() const { return m_auto; }
    QLabel* statusLabel() const { return m_status; }

private:
    bool fieldsFit();

    QLineEdit* m_url;
    QLineEdit* m_user;
    QLineEdit* m_password;
    QCheckBox* m_auto;
    QLabel* m_status;
    SyncNow m_syncNow;
};

} // namespace vb
