/*
 * Shows the state of an InstallSession and passes it the user's input and the timer's ticks. The
 * first showing calls prepare() and, if the session is searching, a delayed search(). Continue
 * sends the directory text to the session, whose outcome keeps the dialog open, moves to the next
 * section, closes the dialog or starts the timer. Each tick then advances the copy until the
 * session is done and the dialog is accepted.
 */
#include "install/widgets/InstallDialog.h"

#include "install/InstallSession.h"
#include "install/widgets/CodecValidator.h"
#include "install/widgets/CyanLook.h"
#include "platform/Codec.h"
#include "ui_InstallDialog.h"

#include <QLayout>

namespace vb {

InstallDialog::InstallDialog(InstallSession& session, QWidget* parent, int tickMs)
    : QDialog(parent), m_session(session), m_ui(std::make_unique<Ui::InstallDialog>()) {
    m_ui->setupUi(this);
    applyCyanLook(this);
    // The scale under the bar reads 0% at its left end and 100% at its right:
    // the bar is as wide as the scale, and both stand centred.
    m_ui->progress->setFixedWidth(m_ui->scale->sizeHint().width());
    if (QLayout* box = m_ui->progress->parentWidget()->layout()) {
        box->setAlignment(m_ui->progress, Qt::AlignHCenter);
        box->setAlignment(m_ui->scale, Qt::AlignHCenter);
    }
    m_ui->directory->setValidator(new CodecValidator(m_ui->directory));
    m_timer.setInterval(tickMs);
    connect(&m_timer, &QTimer::timeout, this, &InstallDialog::onTick);
    connect(m_ui->continueButton, &QPushButton::clicked, this, &InstallDialog::onContinue);
    connect(m_ui->exitButton, &QPushButton::clicked, this, &InstallDialog::reject);
}

InstallDialog::~InstallDialog() = default;

void InstallDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog can be shown more than once, but the session is prepared only the first time.
    if (m_started)
        return;
    m_started = true;
    m_session.prepare();
    refresh();
    m_ui->directory->setFocus();
    if (m_session.searching())
        searchSoon();
}

void InstallDialog::searchSoon() {
    // The wait caption is painted before the search holds the program up.
    m_ui->continueButton->setEnabled(false);
    // With this as context, the call is dropped if the dialog is destroyed before the 50 ms are
    // over.
    QTimer::singleShot(50, this, [this] {
        m_session.search();
        m_ui->continueButton->setEnabled(true);
        refresh();
        m_ui->directory->setFocus();
        m_ui->directory->selectAll();
    });
}

void InstallDialog::refresh() {
    setWindowTitle(Codec::toUnicode(m_session.caption()));
    m_ui->explanation->setText(Codec::toUnicode(m_session.explanation()));
    // While copying, the field keeps the text the user confirmed.
    if (!m_session.copying())
        m_ui->directory->setText(Codec::toUnicode(m_session.directory()));
    m_ui->progress->setPercent(m_session.progress());
}

void InstallDialog::onContinue() {
    if (m_session.searching() || m_session.copying())
        return;
    const QByteArray text = Codec::fromUnicode(m_ui->directory->text()).value_or(QByteArray());
    switch (m_session.continuePressed(text)) {
    case InstallSession::Outcome::Stay:
        m_ui->directory->setFocus();
        break;
    case InstallSession::Outcome::NextSection:
        refresh();
        searchSoon();
        break;
    case InstallSession::Outcome::Failed:
        done(QDialog::Rejected);
        break;
    case InstallSession::Outcome::Copying:
        // Disabling Exit is not enough: Esc and the window's close do not go through the button,
        // so reject() refuses as well.
        m_ui->continueButton->setEnabled(false);
        m_ui->exitButton->setEnabled(false);
        m_ui->directory->setReadOnly(true);
        refresh();
        m_timer.start();
        break;
    }
}

void InstallDialog::onTick() {
    m_session.tick();
    refresh();
    if (m_session.done()) {
        // Stopped before closing so that no further tick reaches a finished session.
        m_timer.stop();
        done(QDialog::Accepted);
    }
}

void InstallDialog::reject() {
    if (m_session.copying())
        return;
    QDialog::reject();
}

} // namespace vb
