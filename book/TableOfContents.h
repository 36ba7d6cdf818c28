#pragma once
// The rules of the table of contents page without its widgets: which record
// each of the 28 summary buttons shows and with which texts, the column
// headers, the page numbers and paging buttons, the right-click record menu's
// effects, loading another book, and what the page redoes after the Options
// and Colors dialogs. The page widget shows screen() after every call.

#include "book/AppState.h"
#include "book/PageColors.h"
#include "book/SummaryCell.h"
#include "core/TocPaging.h"
#include "settings/OptionsDialogState.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace vb {

struct TocScreen {
    static constexpr int kButtons = TocPaging::kPerScreen;
    // Per button 160 + k: its cells, or nothing for a blank button.
    std::array<std::optional<SummaryCells>, kButtons> cells;
    // What a screen reader says about each button besides its name: its
    // page and its record's place in the book.
    std::array<QByteArray, kButtons> descriptions;
    bool pgUpEnabled = false;
    bool pgDnEnabled = false;
    QByteArray leftPageNumber;  // label 270, right-aligned in 4 characters
    QByteArray rightPageNumber; // label 271
    // Labels 225 … 230 in id order.
    std::array<QByteArray, 6> headers;
    PageColors colors;
};

class TableOfContents {
public:
    static constexpr int kFirstColumnWidth = 132;
    static constexpr int kColumnWidth = 64;
    static constexpr int kTitleMax = 128;
    // The help of every summary button and of the record menu's "Help".
    static constexpr int kSummaryHelp = 160;

    // What the page has to redraw after a command.
    enum class Redisplay {
        None,
        Grid, // the buttons' texts and the page numbers; paging buttons keep their state
        Page, // everything, and the focus goes to the first button
    };

    explicit TableOfContents(AppState& state);

    AppState& state() { return m_state; }
    const TocScreen& screen() const { return m_screen; }
    int first() const { return m_paging.first(); }
    int count() const;

    // When the page window is set up: colours, headers and the first screen.
    void setUp();
    // Fills every button from first, enables the paging buttons and shows the
    // page numbers; a book that shrank under the screen starts over.
    void showPage();
    // The buttons' texts only.
    void fillGrid();
    void updateHeaders();
    // After the colour scheme changed: new colours for the page and buttons.
    void takeColors();

    // The texts of one button for a record.
    SummaryCells cellsFor(const AddressRecord& rec) const;

    Redisplay toFirst();
    Redisplay pageUp();
    Redisplay pageDown();
    Redisplay toLast();

    // A click on a summary button opens the detail page here (count for a
    // blank button: the new-entry page).
    int clickPosition(int buttonId) const;
    // The New button's position.
    int newEntryPosition() const { return count(); }

    // A right click on a summary button: the lines of "Quick Record View"
    // when the button shows a record (which is then remembered), else nothing.
    std::optional<std::vector<QByteArray>> rightClick(int buttonId);
    int rememberedPosition() const { return m_menuPosition; }
    int rememberedButton() const { return m_menuButton; }
    // A field of the remembered record, empty when absent.
    QByteArray rememberedText(int field) const;

    // "Delete Record" on the remembered button, after asking. When the screen
    // steps back because its only record went, the page numbers follow it.
    Redisplay deleteRemembered();
    // "Sort Records By": the options keep the key, the book is re-sorted.
    Redisplay sortBy(int field);
    // After OK in the Options dialog.
    Redisplay optionsAccepted(const OptionsDialogState::Changes& changes);
    Redisplay colorsAccepted();
    // After records left the book elsewhere (merged duplicates): the same
    // screen, or the last one when the book now ends before it.
    Redisplay afterRecordsRemoved();
    // Search hits, new filters and imports land here.
    Redisplay showPosition(int position);
    Redisplay fromStart();

    // Load: held records go back first (true when there were any, and the
    // page is then shown); then the book is saved and the chosen one opened.
    bool restoreHiddenBeforeLoad();
    Redisplay loadBook(const QString& fileName);

    // The frame's title: the page's saved title, " - " and the book's file name.
    static QString title(const QString& savedTitle, const QString& fileName);
    QString title(const QString& savedTitle) const;

private:
    void showPageNumbers();

    AppState& m_state;
    TocPaging m_paging;
    TocScreen m_screen;
    int m_menuPosition = -1;
    int m_menuButton = -1;
};

} // namespace vb
