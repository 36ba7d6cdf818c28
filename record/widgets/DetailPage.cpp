#include "record/widgets/DetailPage.h"

#include "controls/ControlId.h"
#include "controls/HelpButton.h"
#include "controls/HelpService.h"
#include "controls/MenuButton.h"
#include "controls/PageFonts.h"
#include "controls/ScreenReader.h"
#include "controls/ShadedPanel.h"
#include "controls/SpineControl.h"
#include "core/FieldCatalog.h"
#include "platform/Codec.h"
#include "record/ColorScheme.h"
#include "record/HelpTexts.h"
#include "record/widgets/CalendarDialog.h"
#include "record/widgets/DateEdit.h"
#include "record/widgets/DetailDialog.h"
#include "record/widgets/DetailResources.h"
#include "record/widgets/DialButton.h"
#include "record/widgets/FieldCombo.h"
#include "record/widgets/FieldEdit.h"
#include "record/widgets/ListsDialog.h"
#include "record/widgets/NotesEdit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QToolButton>

namespace vb {

Q_LOGGING_CATEGORY(lcDetail, "vellbook.detail", QtWarningMsg)

namespace {

constexpr int kMarkDelayMs = 200;
// What a screen reader calls the page as a whole.
constexpr const char* kAccessibleName = "Details";

QRect qrect(const PixelRect& r) {
    return QRect(r.left, r.top, r.width(), r.height());
}

// fromRgb() ignores the alpha byte, so a scheme colour comes out opaque.
QColor color(const ColorScheme& scheme, int element) {
    return QColor::fromRgb(QRgb(scheme.color(element).rgb()));
}

QString catalogueName(int field) {
    for (const NamedField& f : FieldCatalog::sortKeys()) {
        if (f.field == field)
            return QString::fromLatin1(f.name);
    }
    return QString::fromLatin1(FieldCatalog::shortName(field));
}

// The reverse of the table's numbering: with 204 as the first id, control 207 is field 3. An id
// outside the fields gives -1.
int fieldOfControl(int id) {
    const int field = id - FieldCatalog::kFirstControlId;
    return FieldCatalog::isField(field) ? field : -1;
}

} // namespace

DetailPage::DetailPage(DetailPageModel::Context context, const ColorScheme& colors,
                       HelpService& help, int position,
                       std::optional<DetailPageModel::SearchMark> mark, QWidget* host)
    : QWidget(host), m_colors(colors), m_help(help),
      m_model(std::make_unique<DetailPageModel>(std::move(context), position, std::move(mark))) {
    initDetailResources();
    setObjectName(QString::fromLatin1(DetailDialog::kName));
    setFont(PageFonts::pageFont());
    setFixedSize(DetailDialog::kWidth, DetailDialog::kHeight);
    // F1 on a control without help of its own explains the page.
    setHelpId(this, HelpTexts::kDetailBackgroundHelp);
    setAccessibleName(QString::fromLatin1(kAccessibleName));
    if (!host)
        setWindowTitle(QStringLiteral("Vellumark Book"));

    // Panels first, so that everything on them lies above.
    for (const DetailControl& c : DetailDialog::controls()) {
        if (c.kind == DetailControl::Panel)
            makeControl(c);
    }
    for (const DetailControl& c : DetailDialog::controls()) {
        if (c.kind != DetailControl::Panel)
            makeControl(c);
    }
    makeRecordMenu();
    if (m_spine) {
        const PixelRect s = DetailDialog::spineRect();
        m_spine->move(s.left, s.top);
        m_spine->setSpineSize(QSize(s.width(), s.height()));
    }

    // Alt-C belongs to a button nobody sees.
    auto* today = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_C), this);
    connect(today, &QShortcut::activated, this, [this] { command(DetailDialog::kToday); });

    m_markTimer.setSingleShot(true);
    m_markTimer.setInterval(kMarkDelayMs);
    connect(&m_markTimer, &QTimer::timeout, this, &DetailPage::markTimerFired);

    // Coming back to the program puts the focus into the Company Name.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s == Qt::ApplicationActive && isVisible() && !m_closed)
            focusCompany();
    });

    applyColors();
    showPage();
}

DetailPage::~DetailPage() = default;

void DetailPage::makeControl(const DetailControl& c) {
    const QRect r = qrect(c.rect);
    const QString text = QString::fromLatin1(c.text);
    switch (c.kind) {
    case DetailControl::Panel: {
        auto* panel = new ShadedPanel(c.id, this);
        panel->setGeometry(r);
        m_panels.push_back(panel);
        break;
    }
    case DetailControl::Spine:
        m_spine = new SpineControl(c.id, this);
        m_spine->setGeometry(r);
        break;
    case DetailControl::Label: {
        auto* label = new QLabel(text, this);
        if (c.id != DetailDialog::kNoId)
            setControlId(label, c.id);
        label->setGeometry(r);
        label->setTextFormat(Qt::PlainText);
        label->setAutoFillBackground(true);
        label->setAlignment(Qt::AlignVCenter | (c.alignRight ? Qt::AlignRight : Qt::AlignLeft));
        m_labels.push_back(label);
        m_lastLabel = label;
        break;
    }
    case DetailControl::Field:
        makeField(c);
        break;
    case DetailControl::ToolButton:
    case DetailControl::DialButton:
    case DetailControl::HiddenButton: {
        HelpButton* b = c.kind == DetailControl::DialButton ? new DialButton(c.id, text, this)
                                                            : new HelpButton(c.id, text, this);
        b->setGeometry(r);
        b->setHelpResource(DetailDialog::helpFor(c.id));
        b->setHelpService(&m_help);
        if (c.kind == DetailControl::HiddenButton)
            b->hide();
        // A dial button shows a digit; it is read as what it does.
        if (const int field = DetailDialog::dialField(c.id); field >= 0) {
            QString number = QString::fromLatin1(DetailDialog::label(field));
            number.chop(1);
            b->setAccessibleName(QStringLiteral("Dial ") + number);
        }
        // The button's caption is cut short to fit its face.
        if (c.id == DetailDialog::kTableOfContents)
            b->setAccessibleName(QStringLiteral("Table of Contents"));
        const int id = c.id;
        connect(b, &QPushButton::clicked, this, [this, id] { command(id); });
        break;
    }
    }
}

void DetailPage::makeField(const DetailControl& c) {
    const int field = fieldOfControl(c.id);
    const int length = FieldCatalog::maxLength(field);
    const int help = DetailDialog::helpFor(c.id);
    QWidget* w = nullptr;
    switch (FieldCatalog::control(field)) {
    case FieldControl::Edit: {
        auto* e = new FieldEdit(c.id, length, this);
        e->setHelp(help, &m_help);
        e->installEventFilter(this);
        connect(e, &FieldEdit::edited, this,
                [this, field](const QByteArray& t) { edited(field, t); });
        w = e;
        break;
    }
    case FieldControl::DateEdit: {
        m_date = new DateEdit(c.id, m_model->dateFormat(), m_model->context().messages, this);
        m_date->setHelp(help, &m_help);
        m_date->installEventFilter(this);
        connect(m_date, &FieldEdit::edited, this,
                [this, field](const QByteArray& t) { edited(field, t); });
        w = m_date;
        break;
    }
    case FieldControl::DropDown: {
        auto* box = new FieldCombo(c.id, length, this);
        box->setHelp(help, &m_help);
        box->lineEdit()->installEventFilter(this);
        // The list as the pick list stood when the page opened.
        box->appendNew(m_model->dropDown(*listOfField(field)));
        connect(box, &FieldCombo::edited, this,
                [this, field](const QByteArray& t) { edited(field, t); });
        w = box;
        break;
    }
    case FieldControl::MultiLine: {
        m_notes = new NotesEdit(c.id, length, this);
        m_notes->setHelp(help, &m_help);
        connect(m_notes, &NotesEdit::edited, this,
                [this, field](const QByteArray& t) { edited(field, t); });
        w = m_notes;
        break;
    }
    }
    w->setGeometry(qrect(c.rect));
    m_fields[size_t(field)] = w;
    // The label before a field in the template is its name; the second
    // field of a shared label is named from the catalogue.
    if (m_lastLabel && !m_lastLabel->buddy())
        m_lastLabel->setBuddy(w);
    else
        w->setAccessibleName(catalogueName(field));
}

void DetailPage::makeRecordMenu() {
    // The page has no window menu of its own inside the frame: Copy Record
    // and Paste Record sit on a menu button of the tool bar (Alt-R).
    m_recordMenu = new QMenu(this);
    m_recordMenu->setObjectName(QStringLiteral("RecordWindowMenu"));
    m_copy = m_recordMenu->addAction(QStringLiteral("Copy Record"));
    m_copy->setData(DetailDialog::kCopyRecord);
    m_paste = m_recordMenu->addAction(QStringLiteral("Paste Record"));
    m_paste->setData(DetailDialog::kPasteRecord);
    connect(m_copy, &QAction::triggered, this, [this] { command(DetailDialog::kCopyRecord); });
    connect(m_paste, &QAction::triggered, this, [this] { command(DetailDialog::kPasteRecord); });

    m_recordButton = new MenuButton(this);
    m_recordButton->setObjectName(QStringLiteral("RecordMenuButton"));
    m_recordButton->setText(QStringLiteral("&Record"));
    m_recordButton->setMenu(m_recordMenu);
    m_recordButton->setFocusPolicy(Qt::StrongFocus);
    const PixelRect bar = DetailDialog::find(DetailDialog::kSearch)->rect;
    // Centred on the height of the Search button, so the two stay in line when the tool bar moves.
    m_recordButton->setGeometry(24, bar.top + (bar.height() - 26) / 2, 84, 26);
}

void DetailPage::applyColors() {
    const ColorScheme& scheme = m_colors;
    for (ShadedPanel* p : m_panels) {
        const int element =
            (controlId(p) == DetailDialog::kLeftPage || controlId(p) == DetailDialog::kRightPage)
                ? ColorElement::DwPages
                : ColorElement::DwToolBar;
        const QColor c = color(scheme, element);
        p->setColorQuery([c](int) { return std::optional<QColor>(c); });
    }
    for (QLabel* label : m_labels) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::Window, color(scheme, ColorElement::DwLabelsBackground));
        pal.setColor(QPalette::WindowText, color(scheme, ColorElement::DwLabelsText));
        label->setPalette(pal);
    }
    for (int k = 0; k < FieldCatalog::kFieldCount; ++k) {
        const QColor text = color(scheme, DetailDialog::textElement(k));
        const QColor back = color(scheme, DetailDialog::backgroundElement(k));
        QWidget* w = m_fields[size_t(k)];
        if (auto* e = qobject_cast<FieldEdit*>(w))
            e->setColors(text, back);
        else if (auto* box = qobject_cast<FieldCombo*>(w))
            box->setColors(text, back);
        else if (auto* n = qobject_cast<NotesEdit*>(w))
            n->setColors(text, back);
    }
    update();
}

void DetailPage::showPage() {
    const DetailPageModel& m = *m_model;
    for (int k = 0; k < FieldCatalog::kFieldCount; ++k) {
        QWidget* w = m_fields[size_t(k)];
        const QByteArray& text = m.text(k);
        if (auto* e = qobject_cast<FieldEdit*>(w)) {
            e->showBytes(text);
        } else if (auto* box = qobject_cast<FieldCombo*>(w)) {
            box->appendNew(m.dropDown(*listOfField(k)));
            box->showBytes(text);
        } else if (auto* n = qobject_cast<NotesEdit*>(w)) {
            n->showBytes(text);
        }
    }
    // Where the record stands is read with its Company Name, where the
    // focus lands after every move.
    m_fields[FieldId::CompanyName]->setAccessibleDescription(
        Codec::toUnicode(DetailPageModel::companyDescription(m.position(), m.recordCount())));
    label(DetailDialog::kLeftPageNumber)->setText(Codec::toUnicode(m.leftPageNumber()));
    label(DetailDialog::kRightPageNumber)->setText(Codec::toUnicode(m.rightPageNumber()));
    toolButton(DetailDialog::kPgUp)->setEnabled(m.pageUpEnabled());
    toolButton(DetailDialog::kPgDn)->setEnabled(m.pageDownEnabled());
    m_paste->setEnabled(m.pasteEnabled());
    if (m.markTimerDue() && !m_markTimer.isActive())
        m_markTimer.start();
    // What is on screen, for tracing a session.
    qCDebug(lcDetail).noquote() << QStringLiteral("shown detail position=%1 company=\"%2\"")
                                       .arg(m.position())
                                       .arg(Codec::toUnicode(m.text(FieldId::CompanyName)));
}

void DetailPage::showMoved() {
    showPage();
    // Already there, the Company Name now holds another record's name.
    QWidget* company = m_fields[FieldId::CompanyName];
    if (company->hasFocus())
        ScreenReader::refocus(company);
    else
        focusCompany();
}

// Refreshes the page without sending the focus to the Company Name. Besides refused moves it
// serves copying and searching, where the user should stay in place unless the date is half-typed.
void DetailPage::showRefused() {
    showPage();
    // A date the page refused to leave keeps the focus for its mending.
    if (!m_date->isComplete())
        m_date->setFocus(Qt::OtherFocusReason);
}

void DetailPage::focusCompany() {
    m_fields[FieldId::CompanyName]->setFocus(Qt::OtherFocusReason);
}

// Runs at each change in a field. Only the one button is refreshed, since showPage() would rewrite
// the very field being typed in.
void DetailPage::edited(int field, const QByteArray& text) {
    m_model->setText(field, text);
    // The blank page may be left forward as soon as it has a Company Name.
    toolButton(DetailDialog::kPgDn)->setEnabled(m_model->pageDownEnabled());
}

// Puts the focus where a search hit lies. A negative start means focus without a selection; a
// start of 4 with a length of 3 is passed on as that range. Drop-down boxes take only the focus,
// with no range selected.
void DetailPage::applyFocus(const SearchFocus& focus) {
    if (!FieldCatalog::isField(focus.field))
        return;
    QWidget* w = m_fields[size_t(focus.field)];
    if (focus.selectionStart < 0) {
        w->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (auto* e = qobject_cast<FieldEdit*>(w))
        e->focusAndSelect(focus.selectionStart, focus.selectionLength);
    else if (auto* n = qobject_cast<NotesEdit*>(w))
        n->focusAndSelect(focus.selectionStart, focus.selectionLength);
    else
        w->setFocus(Qt::OtherFocusReason);
}

void DetailPage::markTimerFired() {
    if (!m_hooks.markHit)
        return;
    if (const std::optional<SearchFocus> focus = m_hooks.markHit(*m_model))
        applyFocus(*focus);
}

int DetailPage::exec() {
    if (parentWidget())
        move(0, 0);
    show();
    raise();
    // The search that found the record, or its message, may have closed
    // without handing the activation back to the frame.
    takeActivationBack();
    focusCompany();
    if (m_closed)
        return 0;
    QEventLoop loop;
    m_loop = &loop;
    loop.exec(QEventLoop::DialogExec);
    m_loop = nullptr;
    // The loop ends without a close only when the program is told to end;
    // every question and dialog over the page has returned by now, so the
    // page is stored as typed at rest.
    if (!m_closed)
        endForSession();
    hide();
    return 0;
}

// Leaves the page if the model agrees. The result is true when the page is closed, also when it
// already was, and false when the model refuses, in which case the page stays up with its texts.
bool DetailPage::closePage() {
    if (m_closed)
        return true;
    // A question asked by the close may let another close request in.
    if (m_closing)
        return false;
    // Set around the model's close(), so that a second request arriving meanwhile gets false
    // instead of starting the close again.
    m_closing = true;
    const bool ok = m_model->close();
    m_closing = false;
    if (!ok) {
        showRefused();
        return false;
    }
    showPage();
    finishClosing();
    return true;
}

// Closes without asking the model for leave: it stores what it can and the page ends whatever came
// of it.
void DetailPage::endForSession() {
    if (m_closed)
        return;
    m_model->storeForSessionEnd();
    finishClosing();
}

// m_closed is set first, so whoever hears closed() already sees a closed page. exit() only tells
// the loop to stop: when closed() goes out, exec() has not returned and still has to hide the
// page. A receiver must therefore not delete the page on the spot.
void DetailPage::finishClosing() {
    m_closed = true;
    m_markTimer.stop();
    if (m_loop)
        m_loop->exit(0);
    Q_EMIT closed();
}

// The single entry for buttons, menu, shortcut and Enter. After the page has closed, a late click
// or key does nothing.
void DetailPage::command(int id) {
    if (m_closed)
        return;
    runCommand(id);
    // A dialog or message box of the action may have closed without
    // handing the activation back (a desktop without a window manager
    // does not): the page had it when the user acted, so it takes it back.
    takeActivationBack();
}

void DetailPage::takeActivationBack() {
    // Steps in only when no window of the program is active and no modal one is open, so it does
    // not take the activation from another window.
    if (!m_closed && isVisible() && !QApplication::activeWindow() &&
        !QApplication::activeModalWidget())
        window()->activateWindow();
}

// The model's moves return whether they went through: true shows the new page with the focus in
// the Company Name, false shows the old one again. An unknown id is ignored.
void DetailPage::runCommand(int id) {
    DetailPageModel& m = *m_model;
    switch (id) {
    case DetailDialog::kFirst:
        m.first() ? showMoved() : showRefused();
        break;
    case DetailDialog::kPgUp:
        m.pageUp() ? showMoved() : showRefused();
        break;
    case DetailDialog::kPgDn:
        // The button is greyed where the page cannot go on; a keyboard
        // shortcut must not get past that.
        if (!m.pageDownEnabled())
            break;
        m.pageDown() ? showMoved() : showRefused();
        break;
    case DetailDialog::kLast:
        m.last() ? showMoved() : showRefused();
        break;
    case DetailDialog::kNew:
        m.newEntry() ? showMoved() : showRefused();
        break;
    case DetailDialog::kOk:
    case DetailDialog::kTableOfContents:
        closePage();
        break;
    case DetailDialog::kDelete:
        m.deleteRecord() ? showMoved() : showRefused();
        break;
    case DetailDialog::kSearch:
        search();
        break;
    case DetailDialog::kFindNext:
        findNext();
        break;
    case DetailDialog::kToday:
        m.setTodaysDate();
        showPage();
        break;
    case DetailDialog::kCalendar:
        openCalendar();
        break;
    case DetailDialog::kLists:
        openLists();
        break;
    case DetailDialog::kPrint:
        if (!m.dateFits()) {
            showRefused();
            break;
        }
        // The hooks are optional, and without one the command does nothing. Printing takes the
        // model's texts as they stand, with no save before it, unlike printEnvelopes().
        if (m_hooks.printRecord)
            m_hooks.printRecord(m.texts(), this);
        break;
    case DetailDialog::kEnvelope:
        printEnvelopes();
        break;
    case DetailDialog::kDialPhone1:
    case DetailDialog::kDialPhone2:
    case DetailDialog::kDialCellular:
        dial(id);
        break;
    case DetailDialog::kCopyRecord:
        copyRecord();
        break;
    case DetailDialog::kPasteRecord:
        pasteRecord();
        break;
    default:
        break;
    }
}

void DetailPage::copyRecord() {
    m_model->copyRecord();
    // The refresh also brings the Paste Record action up to date with what the model now allows.
    showRefused();
}

void DetailPage::pasteRecord() {
    if (m_model->pasteRecord())
        showPage();
}

void DetailPage::search() {
    if (!m_hooks.search)
        return;
    const DetailHooks::Search search = m_hooks.search(*m_model, this);
    if (!search.ran)
        return;
    showRefused();
    if (search.focus)
        applyFocus(*search.focus);
}

void DetailPage::findNext() {
    if (!m_hooks.findNext)
        return;
    const std::optional<SearchFocus> focus = m_hooks.findNext(*m_model);
    showRefused();
    if (focus)
        applyFocus(*focus);
}

void DetailPage::openCalendar() {
    CalendarDialog calendar(&m_help, this);
    calendar.exec();
    // Without a sent date the field is left alone, but the focus goes to the Company Name either
    // way.
    if (const auto& sent = calendar.sentDate()) {
        m_model->setStoredDate(*sent);
        showPage();
    }
    focusCompany();
}

void DetailPage::openLists() {
    // The page's own drop-down lists stay as they are; the next page shows
    // the edited lists.
    const DetailPageModel::Context& c = m_model->context();
    ListsDialog lists(c.pickLists, c.selections, c.records, c.messages, &m_help, this);
    lists.exec();
}

void DetailPage::printEnvelopes() {
    // A page that cannot be saved keeps its texts on show, so that a record
    // whose Company Name was cleared by mistake can still be saved.
    if (!m_model->saveForEnvelope()) {
        showRefused();
        return;
    }
    // The hook is given a position instead of texts, which is why the page had to be saved first.
    if (m_hooks.printEnvelopes)
        m_hooks.printEnvelopes(m_model->position(), this);
    m_model->showPosition();
    showPage();
}

void DetailPage::dial(int id) {
    const int field = DetailDialog::dialField(id);
    const QByteArray number = m_model->text(field).left(FieldCatalog::maxLength(field));
    if (m_hooks.call)
        m_hooks.call(number, this);
}

QWidget* DetailPage::control(int id) const {
    return findControl<QWidget>(this, id);
}

// Gives nullptr when the field has another kind of widget. The field number itself is not checked
// and must be valid.
FieldEdit* DetailPage::fieldEdit(int field) const {
    return qobject_cast<FieldEdit*>(m_fields[size_t(field)]);
}

FieldCombo* DetailPage::combo(int field) const {
    return qobject_cast<FieldCombo*>(m_fields[size_t(field)]);
}

// Looks the button up by control id. showPage() and edited() use the result unchecked, so PgUp and
// PgDn must stay in the table.
HelpButton* DetailPage::toolButton(int id) const {
    return findControl<HelpButton>(this, id);
}

QLabel* DetailPage::label(int id) const {
    return findControl<QLabel>(this, id);
}

void DetailPage::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), color(m_colors, ColorElement::DwWindowBackground));
}

// Qt passes a click up to the parent when a child ignores it, so this help also answers for
// children that do not handle the right button.
void DetailPage::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) {
        m_help.open(HelpTexts::kDetailBackgroundHelp, window());
        e->accept();
        return;
    }
    QWidget::mousePressEvent(e);
}

// Reached when the widget with the focus leaves the key unhandled. Esc is accepted rather than
// ignored, so that it does not travel on to the host.
void DetailPage::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Escape:
        // Esc does not leave the page: only "Table of" contents and Enter do.
        e->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        e->accept();
        command(DetailDialog::kOk);
        return;
    default:
        QWidget::keyPressEvent(e);
    }
}

bool DetailPage::eventFilter(QObject* watched, QEvent* e) {
    // Enter in a one-line field is the dialog's OK; the drop-down boxes and
    // the date field would keep it for themselves.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Shift+Enter and the keypad's Enter count as OK as well; with Ctrl or Alt the key goes on
        // to the field. Returning true keeps the field from seeing it.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            command(DetailDialog::kOk);
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

// A refused close keeps the window open. That includes a request that arrives while an earlier
// close is still being decided, since closePage() answers false then.
void DetailPage::closeEvent(QCloseEvent* e) {
    // A page in a window of its own closes through its checks.
    if (m_closed || closePage())
        e->accept();
    else
        e->ignore();
}

} // namespace vb
