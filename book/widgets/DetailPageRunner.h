#pragma once
// Runs the record page for the table of contents: on a position, or on a
// search hit with the hit to select; closes an open page when the program
// is asked to end; and runs the searches of both pages. The page itself
// knows nothing of the program's state or its search: this gives it both.
//
// Wiring into the table of contents page:
//   DetailPageRunner runner(state, help, frame);
//   toc->hooks().openDetail = [&](int pos, const std::optional<SearchMark>& mark) {
//       runner.run(pos, mark);
//   };
//   toc->hooks().closeDetail = [&] { return runner.closeOpenPage(); };
//   toc->hooks().search = [&] {
//       runner.searchFromContents(toc, [&](int pos, const SearchMark& mark) {
//           toc->runSearchHit(pos, mark);
//       });
//   };
// TocPage::runDetail hides the table of contents, calls openDetail, and
// shows and refills it from its first position when the page has closed.

#include "record/DetailPageModel.h"
#include "record/widgets/DetailPage.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace vb {

class AppState;
class HelpService;

class DetailPageRunner {
public:
    // frame is the window the page fills (the book's frame); none gives the
    // page a window of its own.
    DetailPageRunner(AppState& state, HelpService& help, QWidget* frame);

    // What Print, Envelope and the dial buttons of every page hand on.
    DetailHooks& hooks() { return m_hooks; }

    // Runs the page modally on a position (the record count: the blank
    // new-entry page); with a mark, its hit is selected shortly after.
    void run(int position, std::optional<DetailPageModel::SearchMark> mark = std::nullopt);
    DetailPage* openPage() const { return m_page; }
    // Closes an open page through its own checks; false when it refuses.
    bool closeOpenPage();

    // The table of contents' Search: asks for the text, searches from the
    // first record, and on a hit calls openOnHit with the found record's
    // position and the mark to open the page with.
    using HitHandler = std::function<void(int position, const DetailPageModel::SearchMark& mark)>;
    void searchFromContents(QWidget* owner, const HitHandler& openOnHit);

    // A page on the program's state with the search on its buttons and
    // hooks for the others, not yet shown.
    static std::unique_ptr<DetailPage>
    makePage(AppState& state, HelpService& help, int position,
             std::optional<DetailPageModel::SearchMark> mark = std::nullopt,
             QWidget* host = nullptr, DetailHooks hooks = {});

private:
    AppState& m_state;
    HelpService& m_help;
    QPointer<QWidget> m_frame;
    DetailHooks m_hooks;
    QPointer<DetailPage> m_page;
};

// The page on a position in frame, as one call.
void runDetailPage(QWidget* frame, AppState& state, HelpService& help, int position,
                   std::optional<DetailPageModel::SearchMark> mark = std::nullopt);

} // namespace vb
