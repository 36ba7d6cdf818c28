/*
 * Builds the form for a book's sharing settings and hands back what was typed. Nothing is stored
 * here: the caller reads settings() and password() after the dialog is accepted, or receives both
 * through the Sync Now callback. Both buttons that use the fields pass through the same check
 * first, and its complaint appears in the status label that also shows the outcome of a sync.
 */
#include "share/widgets/ShareDialog.h"

#include "controls/PageFonts.h"
#include "share/ShareDialogModel.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vb {

ShareDialog::ShareDialog(const ShareSettings& settings, const QString& status, QWidget* owner)
    : QDialog(owner) {
    setObjectName(QString::fromLatin1(kName));
    setWindowTitle(QString::fromLatin1(kName));
    setFont(PageFonts::pageFont());

    m_url = new QLineEdit(settings.url, this);
    m_url->setObjectName(QStringLiteral("url"));
    m_url->setMinimumWidth(360);
    m_url->setPlaceholderText(QStringLiteral("https://dav.example.org/"));
    m_user = new QLineEdit(settings.user, this);
    m_user->setObjectName(QStringLiteral("user"));
    // The field starts empty even when a password is kept; the placeholder says so, and an empty
    // text tells the caller to leave the kept one alone.
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setPlaceholderText(QStringLiteral("(as kept)"));
    m_auto = new QCheckBox(
        QStringLiteral("S&ync when the book is opened and when the program ends"), this);
    m_auto->setObjectName(QStringLiteral("auto"));
    m_auto->setChecked(settings.autoSync);

    auto* form = new QFormLayout;
    auto label = [this](const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        // The buddy makes the label's Alt shortcut move the focus to the field.
        l->setBuddy(buddy);
        return l;
    };
    form->addRow(label("Server or address book &URL:", m_url), m_url);
    form->addRow(label("User &name:", m_user), m_user);
    form->addRow(label("&Password:", m_password), m_password);
    form->addRow(m_auto);

    auto* now = new QPushButton(QStringLiteral("Sync &Now"), this);
    now->setObjectName(QStringLiteral("syncNow"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // this one. Turned off here and on Cancel, it leaves Enter to OK.
    now->setAutoDefault(false);
    m_status = new QLabel(status, this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    // Room for three lines is held from the start, so a longer message does not shift the layout.
    m_status->setMinimumHeight(m_status->fontMetrics().height() * 3);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* syncRow = new QHBoxLayout;
    syncRow->addWidget(now);
    syncRow->addWidget(m_status, 1);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(syncRow);
    layout->addLayout(buttons);

    // The dialog stays open while the fields do not fit, so accepted settings have passed the
    // check.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (fieldsFit())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(now, &QPushButton::clicked, this, [this, now] {
        if (!fieldsFit() || !m_syncNow)
            return;
        // The callback may run an event loop while it syncs, and the dialog then still receives
        // clicks. The disabled button keeps a second sync from starting inside the first.
        now->setEnabled(false);
        m_status->setText(QStringLiteral("Syncing..."));
        m_status->setText(m_syncNow(this->settings(), password()));
        // Sync Now took the password: it is kept as OK would keep it.
        m_password->clear();
        now->setEnabled(true);
    });
}

// Returns true when the model has no complaint. Otherwise the reason replaces the status text, and
// the fields stay as typed.
bool ShareDialog::fieldsFit() {
    const QString why = ShareDialogModel::check(m_url->text(), m_user->text());
    if (!why.isEmpty())
        m_status->setText(why);
    return why.isEmpty();
}

ShareSettings ShareDialog::settings() const {
    return ShareDialogModel::settings(m_url->text(), m_user->text(), m_auto->isChecked());
}

QByteArray ShareDialog::password() const {
    return m_password->text().toUtf8();
}

} // namespace vb
