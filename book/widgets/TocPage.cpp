/*
 * Runs the table of contents page: it passes clicks, menu choices and tool buttons to the model
 * m_toc and shows the outcome on the controls. The model's methods mostly return how much has to
 * be redrawn, and render() then copies the model's screen to the buttons and labels. Work outside
 * the page, such as the detail page, printing or dialogs, goes through m_hooks, and a hook that is
 * not set makes its command do nothing. Opening a record hides the page until the hook returns.
 */
#include "book/widgets/TocPage.h"

#include "book/RecordMenu.h"
#include "book/widgets/BookFileDialog.h"
#include "book/widgets/HelpWindow.h"
#include "book/widgets/SummaryButton.h"
#include "controls/ControlId.h"
#include "controls/HelpButton.h"
#include "controls/HelpService.h"
#include "controls/ScreenReader.h"
#include "core/FieldCatalog.h"
#include "platform/Codec.h"

#include <QAction>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>

// Debug messages are off unless this category is switched on, and then render() reports what it
// has shown.
Q_LOGGING_CATEGORY(lcToc, "vellbook.toc", QtWarningMsg)

namespace vb {

namespace {

// Used for both the shortcut and the text in the menu, so the two cannot differ.
constexpr QKeyCombination kFindDuplicatesKey = Qt::CTRL | Qt::Key_D;

// Menu texts show an ampersand as it is, not as a mnemonic.
QString menuText(const QByteArray& text) {
    // "Smith & Co" becomes "Smith && Co", which the menu draws with one ampersand. A tab would
    // push the rest of the text into the shortcut column, so it becomes a space.
    QString s = Codec::toUnicode(text);
    s.replace(QLatin1Char('&'), QStringLiteral("&&"));
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return s;
}

} // namespace

TocPage::TocPage(AppState& state, HelpService& help, QWidget* parent)
    : BookPage(state, help, parent), m_toc(state) {
    for (SummaryButton* b : summaryButtons()) {
        // The same buttons show other records after a page turn, so the position is looked up at
        // the click and not stored here.
        connect(b, &SummaryButton::summaryClicked, this,
                [this](int id) { runDetail(m_toc.clickPosition(id)); });
        connect(b, &SummaryButton::recordMenuRequested, this, &TocPage::showRecordMenu);
    }
    buildRecordMenu();
}

TocPage::~TocPage() {
    // The help window is made as a child of the top-level window, so it could outlive this page if
    // it were not deleted here.
    delete m_helpWindow;
}

void TocPage::makeBook() {
    state().openBook();
}

void TocPage::setUpWindow() {
    BookPage::setUpWindow();
    // The model is set up first because the colours and the display are both read from its screen.
    m_toc.setUp();
    applyColors(m_toc.screen().colors);
    render(TableOfContents::Redisplay::Page);
    state().search().setText({});
}

// Builds the menu once; only the Quick View submenu is filled anew at each right click. An action
// carries its command number as data, which is all menuCommand() needs.
void TocPage::buildRecordMenu() {
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("RecordMenu"));
    for (const RecordMenuItem& item : RecordMenu::items()) {
        const QString text = Codec::toUnicode(QByteArray(item.text));
        switch (item.kind) {
        case RecordMenuItem::Command: {
            QAction* a = m_menu->addAction(text);
            a->setData(item.command);
            // The key is the page's (below); the menu only names it.
            if (item.command == RecordMenu::kFindDuplicates)
                a->setText(text + QLatin1Char('\t') +
                           QKeySequence(kFindDuplicatesKey).toString(QKeySequence::NativeText));
            break;
        }
        case RecordMenuItem::QuickView:
            m_quickView = m_menu->addMenu(text);
            m_quickView->setObjectName(QStringLiteral("QuickRecordView"));
            break;
        case RecordMenuItem::SortBy: {
            QMenu* sort = m_menu->addMenu(text);
            sort->setObjectName(QStringLiteral("SortRecordsBy"));
            for (const NamedField& f : FieldCatalog::sortKeys()) {
                QAction* a = sort->addAction(QString::fromLatin1(f.name));
                // menuCommand() subtracts the base again, so base plus 3 comes back as field 3.
                a->setData(RecordMenu::kSortBase + f.field);
            }
            break;
        }
        }
    }
    // Qt reports choices in the submenus here too, so one connection serves them all. Quick View
    // lines have no data, and choosing one does nothing.
    connect(m_menu, &QMenu::triggered, this, [this](QAction* a) {
        if (a->data().isValid())
            menuCommand(a->data().toInt());
    });
    // On the page the key starts at the first group; in the open menu, as
    // the menu's item does, at the group of its record.
    m_findDuplicates = new QAction(this);
    m_findDuplicates->setShortcut(QKeySequence(kFindDuplicatesKey));
    // The key works while the focus is on the page or on one of its children.
    m_findDuplicates->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(m_findDuplicates);
    connect(m_findDuplicates, &QAction::triggered, this, [this] {
        if (!m_menu->isVisible()) {
            findDuplicates();
            return;
        }
        // The shortcut does not close the menu as choosing an item would.
        m_menu->hide();
        menuCommand(RecordMenu::kFindDuplicates);
    });
}

// No lines from the model means no menu. The commands chosen later act on the position the model
// remembers, not on the button.
void TocPage::showRecordMenu(int buttonId, const QPoint& globalPos) {
    const auto lines = m_toc.rightClick(buttonId);
    if (!lines)
        return;
    m_quickView->clear();
    for (const QByteArray& line : *lines)
        m_quickView->addAction(menuText(line));
    // Returns at once; the choice arrives later through the menu's triggered signal.
    m_menu->popup(globalPos);
}

// Sort and call commands are ranges of numbers with a field inside, so they are tested before the
// single commands in the switch.
void TocPage::menuCommand(int command) {
    if (RecordMenu::isSortCommand(command)) {
        render(m_toc.sortBy(command - RecordMenu::kSortBase));
        return;
    }
    // A negative field means this is not a call command. A negative remembered position means
    // there is no record to act on, and the command ends quietly.
    if (const int field = RecordMenu::callField(command); field >= 0) {
        if (m_hooks.call && m_toc.rememberedPosition() >= 0)
            m_hooks.call(m_toc.rememberedText(field));
        return;
    }
    switch (command) {
    case RecordMenu::kPrintEnvelope:
        if (m_hooks.printEnvelope && m_toc.rememberedPosition() >= 0)
            m_hooks.printEnvelope(m_toc.rememberedPosition());
        break;
    case RecordMenu::kDelete:
        render(m_toc.deleteRemembered());
        break;
    case RecordMenu::kHelp:
        helpService().open(TableOfContents::kSummaryHelp, window());
        break;
    case RecordMenu::kFindDuplicates: {
        const int p = m_toc.rememberedPosition();
        // The position is checked against the count before the record is fetched. Without a valid
        // one the start is null, as when the key is used on the page.
        findDuplicates(p >= 0 && p < m_toc.count() ? &state().book().records().at(p) : nullptr);
        break;
    }
    default:
        break;
    }
}

void TocPage::command(int id) {
    switch (id) {
    case BookDialog::kFirst:
        render(m_toc.toFirst());
        break;
    case BookDialog::kPgUp:
        render(m_toc.pageUp());
        break;
    case BookDialog::kPgDn:
        render(m_toc.pageDown());
        break;
    case BookDialog::kLast:
        render(m_toc.toLast());
        break;
    // Queued, so that this handler has returned before the window starts to close.
    case BookDialog::kExit:
        // The frame closes and saves everything, as its own close does.
        QMetaObject::invokeMethod(window(), &QWidget::close, Qt::QueuedConnection);
        break;
    case BookDialog::kLoad:
        loadAnotherBook();
        break;
    case BookDialog::kAbout:
        if (m_hooks.about)
            m_hooks.about(this);
        break;
    case BookDialog::kHelp:
        openHelpWindow();
        break;
    case BookDialog::kNew:
        runDetail(m_toc.newEntryPosition());
        break;
    case BookDialog::kColors:
        openColors();
        break;
    case BookDialog::kOptions:
        openOptions();
        break;
    case BookDialog::kSearch:
        if (m_hooks.search)
            m_hooks.search();
        break;
    // The hook says whether the filters took effect; only then is the list shown again from its
    // start.
    case BookDialog::kFilters:
        if (m_hooks.filters && m_hooks.filters())
            render(m_toc.fromStart());
        break;
    case BookDialog::kSummary:
        if (m_hooks.summary)
            m_hooks.summary();
        break;
    case BookDialog::kPrint:
        if (m_hooks.print)
            m_hooks.print();
        break;
    case BookDialog::kExport:
        if (m_hooks.exportText)
            m_hooks.exportText();
        break;
    case BookDialog::kImport:
        if (m_hooks.importText && m_hooks.importText())
            showPage();
        break;
    default:
        break;
    }
}

// Copies the model's screen to the controls. None changes nothing; Page also sets the paging
// buttons and moves the focus to the first summary button, while other values leave the focus
// where it is.
void TocPage::render(TableOfContents::Redisplay what) {
    if (what == TableOfContents::Redisplay::None)
        return;
    const TocScreen& s = m_toc.screen();
    const auto& buttons = summaryButtons();
    int filled = 0;
    SummaryButton* renamedFocus = nullptr;
    // Buttons, descriptions and cells run in parallel: entry k of each belongs to the same button.
    for (size_t k = 0; k < buttons.size(); ++k) {
        buttons[k]->setColors(s.colors.buttonText, s.colors.buttonBack);
        buttons[k]->setDescription(s.descriptions[k]);
        // setCells() has to stand on the left of the && so that it runs for every button, focused
        // or not.
        if (buttons[k]->setCells(s.cells[k]) && buttons[k]->hasFocus())
            renamedFocus = buttons[k];
        filled += s.cells[k].has_value();
    }
    // In the order of the model's headers, left before right for each of the three.
    const int headerIds[] = {BookDialog::kFirstHeaderLeft,  BookDialog::kFirstHeaderRight,
                             BookDialog::kSecondHeaderLeft, BookDialog::kSecondHeaderRight,
                             BookDialog::kThirdHeaderLeft,  BookDialog::kThirdHeaderRight};
    for (size_t i = 0; i < 6; ++i)
        label(headerIds[i])->setText(Codec::toUnicode(s.headers[i]));
    label(BookDialog::kLeftPageNumber)->setText(Codec::toUnicode(s.leftPageNumber));
    label(BookDialog::kRightPageNumber)->setText(Codec::toUnicode(s.rightPageNumber));
    if (what == TableOfContents::Redisplay::Page) {
        toolButton(BookDialog::kPgUp)->setEnabled(s.pgUpEnabled);
        toolButton(BookDialog::kPgDn)->setEnabled(s.pgDnEnabled);
        // Moving the focus makes the reader speak the first button anyway, so the separate
        // announcement is dropped. If that button already had the focus nothing moves, and a new
        // name is still announced below.
        if (!buttons.empty() && !buttons.front()->hasFocus()) {
            buttons.front()->setFocus(Qt::OtherFocusReason);
            renamedFocus = nullptr;
        }
    }
    // The button under the focus shows another record: a screen reader
    // hears it as if the focus had just come to it.
    ScreenReader::refocus(renamedFocus);
    // What is on screen, read back from the controls, for tracing a session.
    qCDebug(lcToc).noquote() << QStringLiteral("shown first=%1 pages=%2,%3 pgup=%4 pgdn=%5 "
                                               "filled=%6 top=\"%7\"")
                                    .arg(m_toc.first())
                                    .arg(label(BookDialog::kLeftPageNumber)->text().trimmed(),
                                         label(BookDialog::kRightPageNumber)->text().trimmed())
                                    .arg(int(toolButton(BookDialog::kPgUp)->isEnabled()))
                                    .arg(int(toolButton(BookDialog::kPgDn)->isEnabled()))
                                    .arg(filled)
                                    .arg(Codec::toUnicode(buttons.front()->windowText()));
}

// The display is not rendered here, because runDetail() ends with showPage() once the detail page
// is done.
void TocPage::runSearchHit(int position, const DetailPageModel::SearchMark& mark) {
    m_toc.showPosition(position);
    runDetail(position, mark);
}

void TocPage::runDetail(int position, const std::optional<DetailPageModel::SearchMark>& mark) {
    if (!m_hooks.openDetail)
        return;
    // Set for as long as the hook runs, which is how closeDetailFirst() knows there is a detail
    // page to close. The code counts on openDetail returning only when that page is finished.
    m_detailOpen = true;
    // Disabled as well as hidden, so that the page takes no clicks or keys that would open a
    // second detail page.
    setEnabled(false);
    hide();
    m_hooks.openDetail(position, mark);
    show();
    setEnabled(true);
    m_detailOpen = false;
    showPage();
}

// True means the caller may go on: either no detail page is open, or there is no hook to close it.
// Otherwise the hook's answer decides.
bool TocPage::closeDetailFirst() {
    if (!m_detailOpen || !m_hooks.closeDetail)
        return true;
    return m_hooks.closeDetail();
}

void TocPage::saveAtExit(bool sessionEnding) {
    // Runs before the save, so what the hook changes in the state is saved too.
    if (m_hooks.beforeExit)
        m_hooks.beforeExit(sessionEnding);
    state().saveAtExit();
}

// A null start leaves the search to begin at the first group. The page is redrawn only when the
// hook answers true.
void TocPage::findDuplicates(const AddressRecord* start) {
    if (m_hooks.findDuplicates && m_hooks.findDuplicates(start))
        render(m_toc.afterRecordsRemoved());
}

void TocPage::openOptions() {
    if (!m_hooks.options)
        return;
    // The two results are independent: a changed book shows the page from its start, and changed
    // options are applied after that, so they act on the book now open.
    const TocHooks::OptionsResult result = m_hooks.options(this);
    if (result.bookChanged)
        showPageFromStart();
    if (result.changes)
        render(m_toc.optionsAccepted(*result.changes));
}

void TocPage::openColors() {
    if (!m_hooks.colors || !m_hooks.colors(this))
        return;
    // The model takes over the new colours before its screen is read. The redraw it asks for waits
    // until the page itself has been coloured.
    const auto what = m_toc.colorsAccepted();
    applyColors(m_toc.screen().colors);
    render(what);
}

void TocPage::loadAnotherBook() {
    // Happens before the file is chosen, so it stays in effect even when the user cancels the
    // dialog.
    if (m_toc.restoreHiddenBeforeLoad())
        render(TableOfContents::Redisplay::Page);
    const QString name = BookFileDialog::getBookName(this, state().directory().absolutePath());
    if (name.isEmpty())
        return;
    // The new book is shown and named in the title before the hook hears of it. If the hook
    // answers true, the page is shown once more from the start.
    render(m_toc.loadBook(name));
    updateTitle();
    if (m_hooks.bookOpened && m_hooks.bookOpened())
        showPageFromStart();
}

void TocPage::openHelpWindow() {
    // Made at the first request and used again after that.
    if (!m_helpWindow)
        m_helpWindow = new HelpWindow(window());
    m_helpWindow->showContents();
}

} // namespace vb

namespace vb {
// Null until help has been opened from this page.
HelpWindow* TocPage::helpWindow() const {
    return m_helpWindow.data();
}
} // namespace vb
