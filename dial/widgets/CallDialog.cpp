/*
 * Shows the state of a CallDialogModel and passes the user's actions on to it. Typing, row changes
 * and button clicks call the model; its onChanged brings control back to refresh(), which copies
 * number, status, prefixes and enabled states into the widgets. The model decides when the dialog
 * may close, since a running command has to unwind first, and m_closing records that this is
 * settled. Widgets are written only where they differ from the model, so that a refresh disturbs
 * neither the cursor nor the selection.
 */
#include "dial/widgets/CallDialog.h"

#include "controls/ControlId.h"
#include "controls/Cp1252Validator.h"
#include "controls/PageFonts.h"
#include "controls/ScreenReader.h"
#include "dial/widgets/AddPrefixDialog.h"
#include "platform/Codec.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vb {

namespace {
Q_LOGGING_CATEGORY(lcCall, "vellbook.call", QtWarningMsg)
} // namespace

// The window flags leave a title bar without a close button. The model takes m_timer by reference,
// so the timer has to stay declared before m_model.
CallDialog::CallDialog(ModemLink& link, MessageService& messages, const ProgramOptions& options,
                       const QString& prefixPath, const QByteArray& number, int port,
                       QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_model(std::make_unique<CallDialogModel>(link, m_timer, messages, options, prefixPath,
                                                number, port)) {
    setObjectName(QString::fromLatin1(kName));
    setWindowTitle(QStringLiteral("CALL"));
    setFont(PageFonts::pageFont());
    m_ask = [this](const PrefixEntry& e) { return AddPrefixDialog::ask(e, this); };

    m_number = new QLineEdit(this);
    setControlId(m_number, NumberEdit);
    m_number->setMaxLength(CallDialogModel::kMaxNumber);
    m_number->setValidator(new Cp1252Validator(m_number));
    m_number->setMinimumWidth(240);
    // textEdited reports the user's typing but not setText(), so refresh() cannot loop back
    // through here. Text that cannot be converted leaves the model's number as it was.
    connect(m_number, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_model->setNumber(Codec::fromUnicode(text).value_or(m_model->number()));
    });
    auto* numberLabel = new QLabel(QStringLiteral("Number:"), this);
    numberLabel->setBuddy(m_number);

    m_prefixes = new QListWidget(this);
    setControlId(m_prefixes, PrefixBox);
    m_prefixes->setMinimumHeight(110);
    connect(m_prefixes, &QListWidget::currentRowChanged, this,
            [this](int row) { m_model->selectRow(row); });
    connect(m_prefixes, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { edit(m_prefixes->row(item)); });
    auto* prefixLabel = new QLabel(QStringLiteral("Prefixes:"), this);
    prefixLabel->setBuddy(m_prefixes);

    m_status = new QLabel(this);
    setControlId(m_status, StatusLine);
    ScreenReader::setLive(m_status);
    m_status->setFrameShape(QFrame::Panel);
    m_status->setFrameShadow(QFrame::Sunken);
    m_status->setMinimumHeight(m_status->fontMetrics().height() + 6);

    m_buttonColumn = new QVBoxLayout;
    const auto make = [this](const char* text, int id, void (CallDialogModel::*act)()) {
        return addButton(QString::fromLatin1(text), id, [this, act] { (m_model.get()->*act)(); });
    };
    make("&Use", UseButton, &CallDialogModel::use);
    addButton(QStringLiteral("&Add"), AddButton, [this] {
        // Checked before asking, so that no prefix dialog opens over a running command. A
        // cancelled question reaches add() as an empty optional.
        if (!m_model->isBusy())
            m_model->add(m_ask({}));
    });
    make("D&elete", DeleteButton, &CallDialogModel::remove);
    make("&Dial", DialButton, &CallDialogModel::dial);
    make("&Cancel", CancelButton, &CallDialogModel::cancel);
    m_buttonColumn->addStretch();
    // Five buttons and the stretch make six items, so Ok goes in at 6 - 1 = 5, above the stretch.
    m_columnTail = 1;
    addButton(QStringLiteral("&Ok"), OkButton, [this] {
        if (m_model->ok()) {
            // Set before accept(), so that a close event or reject() from here on does not ask the
            // model again.
            m_closing = true;
            accept();
        }
    });
    // A later button goes in at 7 - 2 = 5, between Cancel and Ok. The 2 also tells addButton()
    // that the column is complete and that it must refresh and resize by itself; before this point
    // the dialog has no layout for fitSize() to use.
    m_columnTail = 2;

    auto* left = new QVBoxLayout;
    left->addWidget(numberLabel);
    left->addWidget(m_number);
    left->addWidget(prefixLabel);
    left->addWidget(m_prefixes);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(m_buttonColumn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_status);

    // Hooked up only now because refresh() touches every widget built above.
    m_model->onChanged = [this] { refresh(); };
    m_model->onCloseReady = [this] {
        m_closing = true;
        // The base class is called directly: the model has already agreed, so closeNow() need not
        // be asked again.
        QDialog::reject();
    };
    m_number->setText(Codec::toUnicode(m_model->number()));
    refresh();
    fitSize();
}

void CallDialog::fitSize() {
    // The size is fixed for the user but worked out anew after each added button: at least 420
    // wide, and as high as the content needs.
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));
    layout()->activate();
}

CallDialog::~CallDialog() {
    // The model releases the line and keeps the prefixes before the timer goes.
    m_model.reset();
}

QPushButton* CallDialog::addButton(const QString& text, int id, std::function<void()> clicked) {
    auto* b = new QPushButton(text, this);
    setControlId(b, id);
    // Push buttons in a QDialog are auto-default otherwise, and Enter in the number edit would
    // then click one of them.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [clicked = std::move(clicked)] { clicked(); });
    // Above the stretch and Ok once those close the column.
    m_buttonColumn->insertWidget(m_buttonColumn->count() - m_columnTail, b);
    m_buttons.push_back(b);
    if (m_columnTail == 2) {
        // A child of a shown dialog needs showing; hiding one of a dialog
        // not shown yet would keep it hidden when the dialog appears.
        if (isVisible())
            b->show();
        refresh();
        fitSize();
    }
    return b;
}

// The id is erased before it is added, so it is listed at most once however often this is called.
// Dial and Cancel follow the model alone in refresh(), so listing their ids has no effect.
void CallDialog::setButtonAvailable(int id, bool available) {
    std::erase(m_unavailable, id);
    if (!available)
        m_unavailable.push_back(id);
    refresh();
}

QPushButton* CallDialog::button(int id) const {
    for (QPushButton* b : m_buttons) {
        if (controlId(b) == id)
            return b;
    }
    return nullptr;
}

// Brings every widget in line with the model and may be called at any time once the constructor
// has built them.
void CallDialog::refresh() {
    const CallDialogModel& m = *m_model;
    const QString number = Codec::toUnicode(m.number());
    // Setting the same text again would throw the cursor to the end while the user types in the
    // middle.
    if (m_number->text() != number)
        m_number->setText(number);
    m_number->setReadOnly(m.isBusy());
    const QString status = Codec::toUnicode(m.status());
    if (m_status->text() != status) {
        m_status->setText(status);
        // What the status line says, for tracing a call.
        qCDebug(lcCall).noquote() << QStringLiteral("call status \"%1\"").arg(status);
    }
    // A screen reader hears how a call ended; the steps on the way it finds
    // on the status line.
    if (m.statusSerial() != m_toldStatus) {
        // The serial and not the text is compared, so a call that ends with the same words as the
        // last one can still be announced.
        m_toldStatus = m.statusSerial();
        if (m.statusIsNews())
            ScreenReader::announce(m_status);
    }

    QStringList names;
    for (const PrefixEntry& e : m.prefixes().items())
        names.append(Codec::toUnicode(e.name));
    QStringList shown;
    for (int i = 0; i < m_prefixes->count(); ++i)
        shown.append(m_prefixes->item(i)->text());
    if (names != shown) {
        // Clearing and refilling the list moves its current row; unblocked, each move would reach
        // selectRow() and overwrite the model's selection.
        const QSignalBlocker block(m_prefixes);
        m_prefixes->clear();
        m_prefixes->addItems(names);
    }
    // A refill above has lost the row, so the model's selection is put back here, again without an
    // echo.
    if (m_prefixes->currentRow() != m.selectedRow()) {
        const QSignalBlocker block(m_prefixes);
        m_prefixes->setCurrentRow(m.selectedRow());
    }
    m_prefixes->setEnabled(!m.isBusy());

    for (QPushButton* b : m_buttons) {
        switch (controlId(b)) {
        case DialButton:
            b->setEnabled(m.dialEnabled());
            break;
        case CancelButton:
            b->setEnabled(m.cancelEnabled());
            break;
        default:
            // Any other button needs both an idle model and an id that is not listed as
            // unavailable.
            b->setEnabled(!m.isBusy() && std::find(m_unavailable.begin(), m_unavailable.end(),
                                                   controlId(b)) == m_unavailable.end());
        }
    }
}

void CallDialog::edit(int row) {
    // An empty result means there is nothing to edit, and no question is asked. Otherwise
    // endEdit() must follow in every case: it gets the original entry along with the answer, which
    // is empty after a cancel.
    const std::optional<PrefixEntry> removed = m_model->beginEdit(row);
    if (removed)
        m_model->endEdit(*removed, m_ask(*removed));
}

void CallDialog::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // QDialog would close on Escape; here it does the same as the Cancel button.
        m_model->cancel();
        return;
    }
    QDialog::keyPressEvent(e);
}

void CallDialog::reject() {
    // Every way out but Ok: the line is released and the prefixes kept; a
    // running command unwinds first and then closes the dialog.
    if (m_closing || m_model->closeNow()) {
        // When closeNow() says no, the dialog stays open and onCloseReady closes it later.
        m_closing = true;
        QDialog::reject();
    }
}

void CallDialog::closeEvent(QCloseEvent* e) {
    if (m_closing) {
        e->accept();
        return;
    }
    // The event is refused first because reject() decides, and hides the dialog itself once the
    // model agrees.
    e->ignore();
    reject();
}

} // namespace vb
