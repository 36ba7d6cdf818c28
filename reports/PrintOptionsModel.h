#pragma once
// The print-options dialog (PRINT_OPT) without its widgets: the state of
// every box, button and list, the layout rule that ties Notes, Print Field
// Names and Records on Separate Pages to the layout, the checks of OK with
// the width test of the column layout, and Save and Load of templates.
// The dialog mirrors this state into its controls after every action.

#include "platform/MessageService.h"
#include "reports/PrinterDevice.h"
#include "reports/ReportColumn.h"
#include "reports/ReportSettings.h"
#include "reports/ReportTemplateList.h"

#include <QString>
#include <array>

namespace vb {

class PrintOptionsModel {
public:
    struct Box {
        bool checked = false;
        bool enabled = true;
    };

    // Opening: the report font goes back to its default, the boxes come
    // from the options block, Landscape is greyed on a printer that cannot
    // turn, and in record mode (one record from the detail page) the two
    // lists and Records on Separate Pages are greyed.
    PrintOptionsModel(ReportSettings& settings, PrinterDevice& printer, MessageService& messages,
                      bool recordMode, QString templateFile = ReportTemplateList::kFileName);

    // The control id of each word of the options block, and the reverse.
    static int controlId(int word);
    static int wordOf(int controlId); // -1 for none

    const Box& box(int word) const { return m_boxes[size_t(word)]; }
    bool recordMode() const { return m_recordMode; }
    bool listsEnabled() const { return !m_recordMode; }
    int groupPosition() const { return m_groupPos; }
    int orderPosition() const { return m_orderPos; }
    void setGroupPosition(int p) { m_groupPos = p; }
    void setOrderPosition(int p) { m_orderPos = p; }
    bool rememberedNotes() const { return m_rememberedNotes; }

    // A click on a check box (fields, Separate Pages, Field Names).
    void toggle(int word);
    void setChecked(int word, bool on);
    void clickPortrait() { choosePortrait(true); }
    void clickLandscape() { choosePortrait(false); }
    void clickInColumns() { chooseLayout(true); }
    void clickInRows() { chooseLayout(false); }
    void allFields();
    void noFields();

    // OK: true when the dialog may close; the options then hold the block,
    // and in the column layout columns() holds the report's columns.
    bool accept();
    OptionsBlock currentBlock() const;
    ColumnSet& columns() { return m_columns; }

    // The font dialog's choice. A font too tall for the page in the chosen
    // layout (not one line in rows, not a heading and a row in columns) is
    // refused with a message and the font stays as it was; OK refuses it
    // too, should the layout or the page have changed since.
    bool chooseFont(const FontRecord& font);
    bool fontFits(const FontRecord& font) const;

    // Save: asks before replacing a template of the same name and reports a
    // file that cannot be written. False when nothing was saved.
    bool saveTemplate(const QByteArray& name);
    // Load's OK: the template's boxes, lists, font and orientation.
    void applyTemplate(const ReportTemplate& t);
    const QString& templateFile() const { return m_templateFile; }
    void setSaveFaults(const SaveFaults& faults) { m_faults = faults; }
    MessageService& messages() { return m_messages; }
    ReportFont& font() { return m_settings.font; }
    PrinterDevice& printer() { return m_printer; }

private:
    void setFromBlock(const OptionsBlock& block);
    void choosePortrait(bool portrait);
    void chooseLayout(bool inColumns);
    void applyLayoutRule(bool inColumns);
    bool widthTest();
    bool fontTest(const FontRecord& font);
    void warn(const char* text);

    ReportSettings& m_settings;
    PrinterDevice& m_printer;
    MessageService& m_messages;
    bool m_recordMode;
    QString m_templateFile;
    SaveFaults m_faults;
    std::array<Box, OptionsBlock::kWords> m_boxes{};
    int m_groupPos = -1; // -1: the list is empty (record mode)
    int m_orderPos = -1;
    bool m_rememberedNotes = true;
    ColumnSet m_columns;
};

} // namespace vb
