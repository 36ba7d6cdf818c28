/*
 * Builds a record page on the program's state, runs it modally and remembers it while it is open.
 * makePage() ties the page's search hooks to a SearchFlow over state.search(), the same search
 * state the contents page's search uses. run() keeps m_page set until exec() returns, so
 * closeOpenPage() can reach the page from code running inside that nested event loop.
 */
#include "book/widgets/DetailPageRunner.h"

#include "book/AppState.h"
#include "book/SearchFlow.h"
#include "book/widgets/SearchDialog.h"

namespace vb {

DetailPageRunner::DetailPageRunner(AppState& state, HelpService& help, QWidget* frame)
    : m_state(state), m_help(help), m_frame(frame) {}

std::unique_ptr<DetailPage>
DetailPageRunner::makePage(AppState& state, HelpService& help, int position,
                           std::optional<DetailPageModel::SearchMark> mark, QWidget* host,
                           DetailHooks hooks) {
    FilterSet& filters = state.filters();
    DetailPageModel::Context context{state.book().records(),
                                     state.sequence(),
                                     state.pickLists(),
                                     PickListSelections([&filters](ListKind k) -> SortedTextSet& {
                                         // Hands out the program's own set by reference, so the
                                         // state has to outlive the page.
                                         return filters.selection(k);
                                     }),
                                     state.copied(),
                                     state.messages(),
                                     state.options().dateFormatInForce(),
                                     {}};
    auto page = std::make_unique<DetailPage>(std::move(context), state.colors(), help, position,
                                             std::move(mark), host);
    // These three hooks replace whatever the caller supplied for them; the caller's other hooks
    // pass through unchanged. They capture the state and not a runner, so they also work for a
    // page made without one.
    hooks.search = [&state](DetailPageModel& p, QWidget* owner) -> DetailHooks::Search {
        const std::optional<SearchRequest> request =
            SearchDialog::ask(state.search().text(), owner);
        // Cancel gives an empty result, while a search that was run gives true as its first
        // member, whatever it found.
        if (!request)
            return {};
        return {true, SearchFlow(state.search(), state.messages()).searchOnPage(p, *request)};
    };
    hooks.findNext = [&state](DetailPageModel& p) {
        return SearchFlow(state.search(), state.messages()).findNext(p);
    };
    hooks.markHit = [&state](DetailPageModel& p) {
        return SearchFlow(state.search(), state.messages()).markTimerFired(p);
    };
    page->hooks() = std::move(hooks);
    return page;
}

// Does nothing while a page is already open or when the book has no list.
void DetailPageRunner::run(int position, std::optional<DetailPageModel::SearchMark> mark) {
    if (m_page || !m_state.book().hasList())
        return;
    // The page gets a copy of m_hooks, so a hook set while it is open takes effect from the next
    // page on.
    const std::unique_ptr<DetailPage> page =
        makePage(m_state, m_help, position, std::move(mark), m_frame.data(), m_hooks);
    m_page = page.get();
    page->exec();
    m_page = nullptr;
}

bool DetailPageRunner::closeOpenPage() {
    // With no page open there is nothing to refuse, which counts as closed.
    if (!m_page)
        return true;
    return m_page->closePage();
}

void DetailPageRunner::searchFromContents(QWidget* owner, const HitHandler& openOnHit) {
    const std::optional<SearchRequest> request = SearchDialog::ask(m_state.search().text(), owner);
    // Cancel, a book without a list and a search without a hit all return before openOnHit is
    // called.
    if (!request || !m_state.book().hasList())
        return;
    SearchFlow flow(m_state.search(), m_state.messages());
    const std::optional<SearchFlow::Hit> hit =
        flow.searchFromContents(m_state.book().records(), *request);
    if (!hit)
        return;
    if (openOnHit)
        openOnHit(hit->record, hit->mark);
}

// The runner lives only for this call and has no hooks set, so the page gets the search hooks
// alone.
void runDetailPage(QWidget* frame, AppState& state, HelpService& help, int position,
                   std::optional<DetailPageModel::SearchMark> mark) {
    DetailPageRunner runner(state, help, frame);
    runner.run(position, std::move(mark));
}

} // namespace vb
