#pragma once
// The table of contents: the book page with 28 record summary buttons, the
// column headers and page numbers, the right-click record menu and the tool
// buttons. The rules live in TableOfContents; this page shows its screen and
// runs the dialogs.
//
// The dialogs of other parts of the program (detail page, search, options,
// colours, about box, filters, summary, printing, text files, dialling,
// envelopes) are reached through hooks(); a button whose hook is empty does
// nothing.

#include "book/TableOfContents.h"
#include "book/widgets/BookPage.h"
#include "record/DetailPageModel.h"
#include "settings/OptionsDialogState.h"

#include <QByteArray>
#include <QPointer>
#include <functional>

class QAction;
class QMenu;

namespace vb {

class HelpWindow;

struct TocHooks {
    // Runs the detail page modally on a position (count: the new-entry page),
    // after a search hit with the mark to select.
    std::function<void(int position, const std::optional<DetailPageModel::SearchMark>& mark)>
        openDetail;
    // Closes an open detail page through its own checks, storing its record
    // into the book first; false when it refuses, and the program stays.
    std::function<bool()> closeDetail;
    // The Search button; a hit runs the detail page on the found record.
    std::function<void()> search;
    // The Options dialog: the changes its OK made to the options (none after
    // Cancel), and whether a sync from its Share... changed the book.
    struct OptionsResult {
        std::optional<OptionsDialogState::Changes> changes;
        bool bookChanged = false;
    };
    std::function<OptionsResult(QWidget* owner)> options;
    // The Colors dialog: true once its OK gave the scheme new colours.
    std::function<bool(QWidget* owner)> colors;
    std::function<void(QWidget* owner)> about;
    // The filters dialog; true after OK (the page then starts over).
    std::function<bool()> filters;
    std::function<void()> summary;
    std::function<void()> print;
    std::function<void()> exportText;
    // True when the import changed the book (the page is shown again).
    std::function<bool()> importText;
    // Call Phone 1 / Phone 2 / Cellular from the record menu: the number.
    std::function<void(const QByteArray& number)> call;
    // Print Envelope from the record menu: the record's position.
    std::function<void(int position)> printEnvelope;
    // The Options dialog's Configure Modem, which the options hook hands on.
    std::function<void(QWidget* owner)> configureModem;
    // The Options dialog's Share..., handed on likewise; true when a sync
    // changed the book.
    std::function<bool(QWidget* owner)> share;
    // Another book was loaded; true when a sync changed it.
    std::function<bool()> bookOpened;
    // The program ends, before anything is saved; sessionEnding when the
    // desktop session ends or a signal came, and nothing may wait.
    std::function<void(bool sessionEnding)> beforeExit;
    // The duplicates dialog, on the group of a record if it is in one (or
    // on the first group); true when merging changed the book.
    std::function<bool(const AddressRecord* start)> findDuplicates;
};

class TocPage : public BookPage {
    Q_OBJECT
public:
    TocPage(AppState& state, HelpService& help, QWidget* parent = nullptr);
    ~TocPage() override;

    // Reads the pick lists, the options and the book, as the page is made.
    void makeBook();
    void setUpWindow() override;

    TableOfContents& contents() { return m_toc; }
    TocHooks& hooks() { return m_hooks; }

    void command(int id) override;
    // A record menu command for the record remembered at the last right click.
    void menuCommand(int command);
    // The record menu of a summary button at a screen point.
    void showRecordMenu(int buttonId, const QPoint& globalPos);
    QMenu* recordMenu() const { return m_menu; }
    QMenu* quickViewMenu() const { return m_quickView; }

    // Shows what the rules now say; Page also puts the focus on button 160.
    void render(TableOfContents::Redisplay what);
    void showPage() { render((m_toc.showPage(), TableOfContents::Redisplay::Page)); }
    void showPageFromStart() { render(m_toc.fromStart()); }

    // Runs the detail page (through its hook) with this page hidden.
    void runDetail(int position, const std::optional<DetailPageModel::SearchMark>& mark = {});
    // A search hit: the screen that holds the record, and the detail page on it.
    void runSearchHit(int position, const DetailPageModel::SearchMark& mark);
    bool isDetailOpen() const { return m_detailOpen; }
    // On the way out: an open detail page closes first; false when it refused.
    bool closeDetailFirst();
    void saveAtExit(bool sessionEnding = false);

    // Ctrl+D, or the record menu's item with its record.
    void findDuplicates(const AddressRecord* start = nullptr);

    void openOptions();
    void openColors();
    void loadAnotherBook();
    void openHelpWindow();
    HelpWindow* helpWindow() const;

private:
    void buildRecordMenu();

    TableOfContents m_toc;
    TocHooks m_hooks;
    QMenu* m_menu = nullptr;
    QMenu* m_quickView = nullptr;
    QAction* m_findDuplicates = nullptr;
    QPointer<HelpWindow> m_helpWindow;
    bool m_detailOpen = false;
};

} // namespace vb
