/*
 * Connects the export and import hooks of the table of contents to TextExchange. Each call builds
 * its own dialog front end over the page's window, and the records, messages and folder come from
 * the shared AppState. After an import the page is shown again through a callback.
 */
#include "settings/widgets/TextExchangeHooks.h"

#include "book/AppState.h"
#include "book/widgets/TocPage.h"
#include "settings/TextExchange.h"
#include "settings/widgets/ExchangeFileDialog.h"
#include "settings/widgets/ExportImportDialog.h"

namespace vb {

namespace {

class QtTextExchangeUi : public TextExchangeUi {
public:
    // Keeps the state rather than a folder, so chooseFile asks for the book's directory each time
    // it opens.
    QtTextExchangeUi(QWidget* owner, AppState& state) : m_owner(owner), m_state(state) {}

    std::optional<ExchangeSettings> askSettings() override {
        ExportImportDialog dialog(m_state.messages(), m_owner);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.settings();
    }

    QString chooseFile(FileDialog which, const QString& caption, const QString& mask) override {
        ExchangeFileDialog dialog(m_owner, which == FileDialog::Save, caption,
                                  m_state.directory().absolutePath(), mask, m_state.messages());
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().front();
    }

private:
    QWidget* m_owner;
    AppState& m_state;
};

} // namespace

void installTextExchangeHooks(TocPage& toc, AppState& state) {
    // The hooks hold toc and state by reference, so both must live as long as the hooks can be
    // called.
    toc.hooks().exportText = [&toc, &state] {
        QtTextExchangeUi ui(toc.window(), state);
        TextExchange(ui, state.messages()).exportRecords(state.book().records());
    };
    toc.hooks().importText = [&toc, &state] {
        QtTextExchangeUi ui(toc.window(), state);
        // Gives the import access to the filter selection of each list kind by reference, so it
        // works on the program's own sets.
        PickListSelections selections(
            [&state](ListKind kind) -> SortedTextSet& { return state.filters().selection(kind); });
        return TextExchange(ui, state.messages())
            .importRecords({state.book().records(), state.sequence(), state.pickLists(),
                            std::move(selections)},
                           [&toc] { toc.showPage(); });
    };
}

} // namespace vb
