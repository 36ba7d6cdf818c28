/*
 * Holds one Box per word of the options block and moves that state between the settings, the
 * printer and saved templates. Clicks change the boxes, and a change of layout runs
 * applyLayoutRule(), which overrides the boxes that depend on it. Font and orientation changes
 * reach the settings and the printer at once, while the block is stored by accept() after its
 * tests pass. The tests measure on the printer, so its orientation has to be set before they run.
 */
#include "reports/PrintOptionsModel.h"

#include "core/FieldCatalog.h"
#include "reports/StyleCode.h"
#include "reports/TablePrintout.h"

namespace vb {

namespace {

constexpr int kFields = FieldCatalog::kFieldCount;
constexpr int kOtherIds[] = {125, 131, 128, 129, 123, 122}; // words 19-24

} // namespace

// Field words map to 100 + word, the rest through kOtherIds: word 5 gives 105, word 19 gives 125.
// A word outside the block gives 0, which no real word has, so wordOf(0) finds nothing.
int PrintOptionsModel::controlId(int word) {
    if (word >= 0 && word < kFields)
        return 100 + word;
    return word >= kFields && word < OptionsBlock::kWords ? kOtherIds[word - kFields] : 0;
}

int PrintOptionsModel::wordOf(int id) {
    for (int w = 0; w < OptionsBlock::kWords; ++w) {
        if (controlId(w) == id)
            return w;
    }
    return -1;
}

PrintOptionsModel::PrintOptionsModel(ReportSettings& settings, PrinterDevice& printer,
                                     MessageService& messages, bool recordMode,
                                     QString templateFile)
    : m_settings(settings), m_printer(printer), m_messages(messages), m_recordMode(recordMode),
      m_templateFile(std::move(templateFile)) {
    // This changes the caller's settings as soon as the model is built, not at OK.
    m_settings.font.resetToDefault(printer.printerDpiY(), printer.screenDpiY());
    const OptionsBlock& block = m_settings.options.block;
    setFromBlock(block);
    m_boxes[OptionWord::Landscape].enabled = printer.canSetOrientation();
    if (!m_recordMode) {
        m_groupPos = ReportChoices::groupByPosition(m_settings.options.groupBy);
        m_orderPos = ReportChoices::orderByPosition(m_settings.options.orderBy);
    }
    // Must be set before applyLayoutRule(), which checks Notes from it in the row layout.
    m_rememberedNotes = block.isOn(OptionWord::Notes);
    applyLayoutRule(!box(OptionWord::InRows).checked);
}

// Only the check marks are copied; what is greyed stays as it was.
void PrintOptionsModel::setFromBlock(const OptionsBlock& block) {
    for (int w = 0; w < OptionsBlock::kWords; ++w)
        m_boxes[size_t(w)].checked = block.isOn(w);
}

// Greyed boxes count too, with the check mark they show.
OptionsBlock PrintOptionsModel::currentBlock() const {
    OptionsBlock block;
    for (int w = 0; w < OptionsBlock::kWords; ++w)
        block.set(w, m_boxes[size_t(w)].checked);
    return block;
}

// word must lie within the block: box() indexes the array before setChecked() tests the range.
void PrintOptionsModel::toggle(int word) {
    setChecked(word, !box(word).checked);
}

void PrintOptionsModel::setChecked(int word, bool on) {
    if (word < 0 || word > OptionWord::FieldNames || !box(word).enabled)
        return;
    m_boxes[size_t(word)].checked = on;
}

// Landscape is refused while its box is greyed; Portrait is accepted on any printer.
void PrintOptionsModel::choosePortrait(bool portrait) {
    if (!portrait && !box(OptionWord::Landscape).enabled)
        return;
    m_boxes[OptionWord::Portrait].checked = portrait;
    m_boxes[OptionWord::Landscape].checked = !portrait;
    // At once, so that the width test measures the page as it will print.
    m_printer.setOrientation(portrait);
}

void PrintOptionsModel::chooseLayout(bool inColumns) {
    m_boxes[OptionWord::InColumns].checked = inColumns;
    m_boxes[OptionWord::InRows].checked = !inColumns;
    applyLayoutRule(inColumns);
}

// In columns all three boxes are greyed, with Notes off, Field Names on and Separate Pages off. In
// rows Notes returns to its remembered state, but the other two start again from on and off, so a
// caller that wants other values must set them after this call.
void PrintOptionsModel::applyLayoutRule(bool inColumns) {
    Box& notes = m_boxes[OptionWord::Notes];
    Box& names = m_boxes[OptionWord::FieldNames];
    Box& separate = m_boxes[OptionWord::SeparatePages];
    notes = {inColumns ? false : m_rememberedNotes, !inColumns};
    names = {true, !inColumns};
    // One record never asks for pages of its own.
    separate = {false, !inColumns && !m_recordMode};
}

void PrintOptionsModel::allFields() {
    for (int f = 0; f < kFields; ++f)
        m_boxes[size_t(f)].checked = true;
    // In columns Notes stays off, as the layout rule has it; the remembered value set below brings
    // it back checked when the layout changes to rows.
    if (!box(OptionWord::InRows).checked)
        m_boxes[OptionWord::Notes].checked = false;
    m_rememberedNotes = true;
}

void PrintOptionsModel::noFields() {
    for (int f = 0; f < kFields; ++f)
        m_boxes[size_t(f)].checked = false;
    m_rememberedNotes = false;
}

void PrintOptionsModel::warn(const char* text) {
    m_messages.show(text, "Warning", MsgStyle::IconStop | MsgStyle::Ok, MsgOwner::ActiveDialog);
}

bool PrintOptionsModel::accept() {
    // One record's print leaves the book report's grouping as it was.
    if (!m_recordMode) {
        m_settings.options.groupBy = ReportChoices::groupByField(m_groupPos);
        m_settings.options.orderBy = ReportChoices::orderByField(m_orderPos);
    }
    // Comes before the tests, since fontTest() and widthTest() measure the page as it is now
    // turned.
    m_printer.setOrientation(box(OptionWord::Portrait).checked);
    // Columns of an earlier OK must not remain when this one is for rows or is refused.
    m_columns.clear();
    if (box(OptionWord::InRows).checked) {
        bool any = false;
        for (int f = 0; f < kFields; ++f)
            any = any || box(f).checked;
        if (!any) {
            warn("Please, select at least one field.");
            return false;
        }
        if (!fontTest(m_settings.font.description()))
            return false;
    } else if (!fontTest(m_settings.font.description()) || !widthTest()) {
        return false;
    }
    // Reached only when every test has passed, so a refused OK leaves the stored block unchanged.
    m_settings.options.block = currentBlock();
    return true;
}

bool PrintOptionsModel::fontFits(const FontRecord& font) const {
    // The line height has the same floor of 1 as in PrintDocument::setup(), so this test and the
    // printout count alike. A page 3000 high with lines of 1600 holds one line: enough for rows,
    // too few for columns, which need a heading and a row.
    const int lines = PrintDocument::linesFitting(
        std::max(1, m_printer.metrics(font)->lineHeight()), m_printer.printableHeight());
    return lines >= (box(OptionWord::InColumns).checked ? 2 : 1);
}

bool PrintOptionsModel::fontTest(const FontRecord& font) {
    if (fontFits(font))
        return true;
    warn(box(OptionWord::InColumns).checked
             ? "The font is too large for the page: a heading and one row do not fit. Choose a "
               "smaller font, or print in rows."
             : "The font is too large for the page: not one line fits. Choose a smaller font.");
    return false;
}

// The font is tested before it is stored, so a refusal leaves the settings' font alone.
bool PrintOptionsModel::chooseFont(const FontRecord& font) {
    if (!fontTest(font))
        return false;
    m_settings.font.setDescription(font);
    return true;
}

// Builds the columns in field order and measures the whole set after each one, stopping with a
// warning at the first that passes the page's edge. A printer that reports no width skips the
// comparison. m_columns is filled only on success.
bool PrintOptionsModel::widthTest() {
    const auto metrics = m_printer.metrics(m_settings.font.description());
    const int widthOfW = metrics->width("W");
    const int page = m_printer.printableWidth();
    ColumnSet columns;
    for (int f = 0; f < kFields; ++f) {
        if (!box(f).checked)
            continue;
        QByteArray heading = FieldCatalog::shortName(f);
        // The first field's heading carries a style code, and the column is made from the styled
        // text.
        if (f == 0)
            heading = styled(StyleCode::ItalicUnderlined, heading);
        columns.push_back(ReportColumn::make(heading, ReportChoices::columnChars(f), widthOfW));
        // The gaps between the columns print too.
        if (page > 0 && TablePrintout::printedWidth(columns) > page) {
            warn("Report too Wide! Select less columns, choose smaller font, or switch to "
                 "Landscape.");
            return false;
        }
    }
    if (columns.empty()) {
        warn("Please, select at least one field.");
        return false;
    }
    m_columns = std::move(columns);
    return true;
}

bool PrintOptionsModel::saveTemplate(const QByteArray& name) {
    if (name.isEmpty())
        return false;
    ReportTemplateList list = ReportTemplateList::load(m_templateFile);
    ReportTemplate t;
    // The name is cut before the search below, so that a long name finds the template stored under
    // its shortened form.
    t.name = name.left(ReportTemplateList::kMaxNameLength);
    t.block = currentBlock();
    // In record mode both lists are empty, so fixed values are stored instead of positions turned
    // into fields.
    t.groupBy = int16_t(m_recordMode ? -1 : ReportChoices::groupByField(m_groupPos));
    t.orderBy = int16_t(m_recordMode ? 0 : ReportChoices::orderByField(m_orderPos));
    t.font = m_settings.font.description();
    const int old = list.indexOf(t.name);
    if (old >= 0) {
        const int answer = m_messages.show(
            "Report with this name already exists. Do you want to replace it?", "Question",
            MsgStyle::YesNo | MsgStyle::IconQuestion, MsgOwner::ActiveDialog);
        if (answer != MsgResult::Yes)
            return false;
        // This removes the old template from the loaded list only; the file is not touched until
        // save().
        list.removeAt(old);
    }
    list.insert(std::move(t));
    if (!list.save(m_templateFile, m_faults)) {
        m_messages.show("Could not save the report to the disk!", "ERROR",
                        MsgStyle::Ok | MsgStyle::IconInformation, MsgOwner::ActiveDialog);
        return false;
    }
    return true;
}

void PrintOptionsModel::applyTemplate(const ReportTemplate& t) {
    // Kept from before setFromBlock() overwrites them, for a printer that cannot turn.
    const Box portrait = box(OptionWord::Portrait);
    const Box landscape = box(OptionWord::Landscape);
    setFromBlock(t.block);
    if (!m_recordMode) {
        m_groupPos = ReportChoices::groupByPosition(t.groupBy);
        m_orderPos = ReportChoices::orderByPosition(t.orderBy);
    }
    // The template's font is not tested here; accept() does that before the dialog may close.
    m_settings.font.setDescription(t.font);
    if (m_printer.canSetOrientation()) {
        m_printer.setOrientation(!t.block.isOn(OptionWord::Landscape));
    } else {
        // The page stays as it is, and so do its buttons.
        m_boxes[OptionWord::Portrait] = portrait;
        m_boxes[OptionWord::Landscape] = landscape;
    }
    // Both the remembered Notes and the template's check marks must be in place before the layout
    // rule runs.
    m_rememberedNotes = t.block.isOn(OptionWord::Notes);
    applyLayoutRule(!t.block.isOn(OptionWord::InRows));
    // The rule has just reset these two to on and off, so the template's values go in after it: a
    // row template without field names would otherwise show them checked.
    m_boxes[OptionWord::FieldNames].checked = t.block.isOn(OptionWord::FieldNames);
    m_boxes[OptionWord::SeparatePages].checked = t.block.isOn(OptionWord::SeparatePages);
}

} // namespace vb
