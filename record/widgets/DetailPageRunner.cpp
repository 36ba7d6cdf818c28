/*
 * Runs the record page modally, one at a time, and takes a contents search from its question to
 * the handler that opens the hit. The page lives on the stack of run, and m_page points at it just
 * while exec is running. That pointer turns away a nested run and lets closeOpenPage reach the
 * page from code called inside exec.
 */
#include "record/widgets/DetailPageRunner.h"

#include "book/AppState.h"
#include "book/SearchFlow.h"
#include "book/widgets/SearchDialog.h"

namespace vb {

DetailPageRunner::DetailPageRunner(AppState& state, HelpService& help, QWidget* frame)
    : m_state(state), m_help(help), m_frame(frame) {}

void DetailPageRunner::run(int position, std::optional<DetailPageModel::SearchMark> mark) {
    if (m_page || !m_state.book().hasList())
        return;
    DetailPage page(m_state, m_help, position, std::move(mark), m_frame.data());
    // The hooks go in before exec, since the page's buttons can call them once it runs.
    page.hooks() = m_hooks;
    m_page = &page;
    page.exec();
    m_page = nullptr;
}

// True when no page is left open, so a caller may go on; false when the page refused to close.
bool DetailPageRunner::closeOpenPage() {
    if (!m_page)
        return true;
    return m_page->closePage();
}

void DetailPageRunner::searchFromContents(QWidget* owner, const HitHandler& openOnHit) {
    const std::optional<SearchRequest> request = SearchDialog::ask(m_state.search().text(), owner);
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

void runDetailPage(QWidget* frame, AppState& state, HelpService& help, int position,
                   std::optional<DetailPageModel::SearchMark> mark) {
    DetailPageRunner runner(state, help, frame);
    runner.run(position, std::move(mark));
}

} // namespace vb
