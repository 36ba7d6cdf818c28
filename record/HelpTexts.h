#pragma once
// The texts of every small help dialog and of the about box. A help dialog is
// found by the id of the control it explains (a right click on it) or by the
// name of a dialog's Help button; all but the calendar's are shown as the
// cyan help popup.

#include <QByteArray>
#include <QByteArrayView>
#include <span>

namespace vb {

// One paragraph, top to bottom. A carriage return inside a text starts a new
// line. A paragraph with a right-hand text is one row of a two-column block.
struct HelpParagraph {
    const char* text;
    const char* right = nullptr;
};

struct HelpText {
    int id;           // control or menu id; 0 for the named ones
    const char* name; // "LIST_HLP", "FILTERS_HLP", "HELP"; nullptr for numbered ones
    const char* caption;
    std::span<const HelpParagraph> paragraphs;
    bool popup; // the cyan look with a shadow; false for the calendar's
    // What a screen reader says about the control: one sentence, worded for
    // the keyboard. The paragraphs stay for the help dialog itself.
    const char* brief = nullptr;
};

class HelpTexts {
public:
    // Names of the help dialogs that are opened by Help buttons.
    static constexpr const char* kListsHelp = "LIST_HLP";
    static constexpr const char* kFiltersHelp = "FILTERS_HLP";
    static constexpr const char* kCalendarHelp = "HELP";
    static constexpr const char* kDuplicatesHelp = "DUPLICATES_HLP";
    // The menu command of the record menu's "Help" opens this one.
    static constexpr int kRecordSummaryHelp = 160;
    // Right clicks on the page backgrounds.
    static constexpr int kTocBackgroundHelp = 134;
    static constexpr int kDetailBackgroundHelp = 133;

    // nullptr when no help dialog has this id or name.
    static const HelpText* find(int id);
    static const HelpText* find(QByteArrayView name);
    // Every help dialog, numbered ones by id, then the named ones.
    static std::span<const HelpText> all();
    // The one sentence a control with this help is described by; empty when
    // no help dialog has this id.
    static QByteArray brief(int id);

    // The help dialog of a detail-page control, where several controls share
    // one (the three dial buttons, the print button): the id to look up, or
    // -1 for a control without help.
    static int detailHelpId(int controlId);

    // The about box: "Vellumark Address/Phone Book - 1.6" and lines under it.
    static QByteArray aboutTitle();
    static std::span<const char* const> aboutLines();
    static constexpr const char* kAboutCaption = "About";
};

} // namespace vb
