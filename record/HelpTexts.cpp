/*
 * Holds the program's help as constant data and looks it up. Each array of paragraphs is one
 * explanation, and kHelpTexts ties it to a control number or a name, a title and, for numbered
 * entries, a one-sentence brief. Callers come in by number or by name through the two find()
 * methods; detailHelpId() first maps a control of the record page to the number that explains it,
 * and brief() copies out the short sentence alone. The entries handed out live in constant tables,
 * so their pointers stay valid for the whole run and nobody frees them.
 */
#include "record/HelpTexts.h"

#include <algorithm>
#include <cstring>

namespace vb {

namespace {

// Paragraphs top to bottom; "\r" breaks a line inside a paragraph.
constexpr HelpParagraph k110[] = {
    {"PgDn push button displays the next page of data. Pressing the Alt-D key will accomplish the "
     "same task."},
};
// The number in an array's name is the id of its row in kHelpTexts. No code checks this, so a new
// explanation needs both the array and a row, or find() never reaches the text.
constexpr HelpParagraph k111[] = {
    {"PgUp push button displays the previous page of data. Pressing the Alt-U key will accomplish "
     "the same task."},
};
// Describes the question deleteRecord() asks before it removes the record. The brief of entry 112
// mentions it too, so the two change together.
constexpr HelpParagraph k112[] = {
    {"Delete push button permanently deletes the selected record. A dialog box will be displayed "
     "before the deletion asking the user to confirm the action."},
};
// The choice of scope is told only here; the brief of entry 113 gives just the outcome.
constexpr HelpParagraph k113[] = {
    {"Search push button displays the Search dialog box. You may enter a text for the Search and "
     "choose the search scope there. If the text is found the record containing it is displayed."},
};
constexpr HelpParagraph k115[] = {
    {"Repeats the last Search operation beginning from the last found item."},
};
// The "\r" puts the sentence about saving on its own line without starting a new paragraph, while
// the note on backup files is a paragraph of its own.
constexpr HelpParagraph k116[] = {
    {"Exit push button terminates the application.\rAll data will be automatically saved in a "
     "file."},
    {"The program creates backup files. The extension for backup files is '$$$'."},
};
// Covers printing all the data; a single record's card is explained by k118. Both name the default
// printer, so a change there concerns both.
constexpr HelpParagraph k117[] = {
    {"Print push button sends all data to a printer.\rThe Windows default printer is used."},
};
// Also answers for control 150 of the record page, which has no row of its own: detailHelpId()
// turns 150 into 118.
constexpr HelpParagraph k118[] = {
    {"Print push button sends the selected page to a printer. The Windows default printer is "
     "used."},
};
constexpr HelpParagraph k119[] = {
    {"About push button displays information about the authors of the program."},
};
constexpr HelpParagraph k121[] = {
    {"Help push button displays general information about the Help System."},
};
// The shortcut letter is plain text and is not taken from the button, so a changed key has to be
// changed here by hand. The same holds for the other arrays that name an Alt key.
constexpr HelpParagraph k122[] = {
    {"First push button displays the first page of data. You can use the Alt-I key to accomplish "
     "the same task."},
};
constexpr HelpParagraph k123[] = {
    {"Last push button displays the last page of data. You can use the Alt-A key to accomplish the "
     "same task."},
};
// The record following the last one is what newEntry() shows by moving to recordCount(). With 60
// records that is position 60, which placeText() calls "New record".
constexpr HelpParagraph k131[] = {
    {"New Item push button displays a blank details window (the record following the last record). "
     "After that you can start entering your new data."},
    {"It is the same as clicking on a blank Item Summary button in the Table Of Contents."},
};
// Explains the record page as a whole, not one button. The Tab and Enter keys are told only in the
// brief of entry 133.
constexpr HelpParagraph k133[] = {
    {"Details screen displays all data fields for the selected item. You can modify information "
     "displayed in edit boxes. You can also delete the current record or create a new one."},
    {"PgUp and PgDn buttons let you display details of other records."},
};
// Adjacent string pieces are joined with nothing between them, so each piece but the last of a
// paragraph must end in its own blank, or two words run together.
constexpr HelpParagraph k134[] = {
    {"Welcome to Vellumark Address/Phone Book for Windows. The main screen allows you to quickly "
     "browse through your entire book. All records are sorted by the selected field, so you can "
     "find them easily."},
    {"You can display and modify detail information about each item by clicking on the Item "
     "Summary button."},
};
// Repeats the wording of k110 under another number. The rows stay separate because their briefs
// differ: 110 speaks of a page of the contents, 135 of the next record.
constexpr HelpParagraph k135[] = {
    {"PgDn push button displays the next page of data. Pressing the Alt-D key will accomplish the "
     "same task."},
};
// Stands to k111 as k135 stands to k110. Neither array refers to the other, so a change of wording
// is made in both.
constexpr HelpParagraph k136[] = {
    {"PgUp push button displays the previous page of data. Pressing the Alt-U key will accomplish "
     "the same task."},
};
// The default file name and extension are written out as words, so they have to follow any change
// to the names the program really uses.
constexpr HelpParagraph k137[] = {
    {"Load Book push button opens the Load Data dialog box where you can select another data file. "
     "The default data file name is DATA.DAT and it is loaded automatically at the program "
     "startup."},
    {"If you want to create a new data file select Load function and enter the file name that does "
     "not exist. The new file will be created for you."},
    {"The default extension for files listed in Load dialog box is 'DAT'. It is advisable to "
     "choose the same extension for your new files."},
};
// The Alt-C sentence describes setTodaysDate(), which puts today's date into the field in the
// page's own format. The key is named again in k221 and in the briefs of entries 142 and 221.
constexpr HelpParagraph k142[] = {
    {"Calendar button displays a calendar dialog box. From the calendar you can choose a Date and "
     "send it automatically into the Date edit box."},
    {"Alt-C fills the date edit box with Today's Date."},
};
// The page is saved on the way out: close() stops when guardedSave() refuses, and the page then
// stays open. Of the two texts for entry 144, only the brief mentions the saving.
constexpr HelpParagraph k144[] = {
    {"Table of Contents will be displayed. You can quickly locate your records there."},
};
// The schemes saved and loaded here are the templates that ColorTemplateStore keeps; its own
// question calls them Color Templates.
constexpr HelpParagraph k147[] = {
    {"Color Button displays the Set Colors Dialog box. There you can define new colors of the "
     "program elements. You can load new colors from previously saved color schemes (Load button). "
     "You can save new color schemes (Save Button)."},
};
// One text covers filled and empty buttons, because number 160 alone does not tell which kind was
// asked about. The brief speaks of the filled one.
constexpr HelpParagraph k160[] = {
    {"Record Summary button has a company name, and two selected fields displayed on itself. When "
     "you click on any Record Summary button the corresponding record will be located for you."},
    {"If you click on an empty Record Summary button an empty item page will be displayed ready "
     "for entering data."},
};
// The brief of entry 204 has a second use: companyDescription() appends it to the place of the
// page with its first letter lowered. It should keep starting with an ordinary word, since a name
// or an abbreviation would lose its capital.
constexpr HelpParagraph k204[] = {
    {"Enter or modify the name of the company."},
};
constexpr HelpParagraph k205[] = {
    {"Enter or modify the first name of the contact person."},
};
constexpr HelpParagraph k206[] = {
    {"Enter or modify the last name of the contact person."},
};
constexpr HelpParagraph k207[] = {
    {"Enter or modify the first line of the business address."},
};
constexpr HelpParagraph k208[] = {
    {"Enter or modify the second line of the business address."},
};
// The Lists button is one way to add a city; typing it is another, as addTypedValues() puts an
// unknown text into the pick list when the page is saved.
constexpr HelpParagraph k209[] = {
    {"Click on the Down Arrow button to display the list of all cities. Choose one from the list "
     "by clicking on it with a mouse. If you want to add a new city (or delete an old one) click "
     "on the Lists button."},
};
// The instructions for drop-down fields are repeated in full for each field, not put together from
// parts. A change of wording goes through k209, k210, k212, k218, k219 and k220.
constexpr HelpParagraph k210[] = {
    {"Click on the Down Arrow button to display the list of all states(provinces). Choose one from "
     "the list by clicking on it with a mouse. If you want to add a new one (or delete an old) "
     "click on the Lists button."},
};
constexpr HelpParagraph k211[] = {
    {"Enter the postal code here."},
};
constexpr HelpParagraph k212[] = {
    {"Click on the Down Arrow button to display the list of all countries. Choose one from the "
     "list by clicking on it with a mouse. If you want to add a new country (or delete an old one) "
     "click on the Lists button."},
};
constexpr HelpParagraph k213[] = {
    {"Enter the business phone number here."},
};
constexpr HelpParagraph k214[] = {
    {"Enter the business phone number here."},
};
constexpr HelpParagraph k215[] = {
    {"Enter the cellular phone number here."},
};
constexpr HelpParagraph k216[] = {
    {"Enter the fax number here."},
};
constexpr HelpParagraph k217[] = {
    {"Enter the email address here."},
};
// Consistent entry matters because the pick lists count letter case: "Software" on one page and
// "software" on another become two values.
constexpr HelpParagraph k218[] = {
    {"Enter a category type which is particular for this company. Category type should not be left "
     "empty. Statistics and summary features work well when this field is entered consistently."},
    {"Click on the Down Arrow button to display the list of all categories. Choose one from the "
     "list by clicking on it with a mouse. If you want to add a new category (or delete an old "
     "one) click on the 'Lists' button."},
};
// The last paragraph uses "\r" twice, which gives three lines: the heading and one line for each
// suggestion.
constexpr HelpParagraph k219[] = {
    {"Click on the Down Arrow button to display the list of all elements. Choose one element from "
     "the list by clicking on it with a mouse. If you want to add a new element (or delete an old "
     "one) click on the Lists button."},
    {"This is a custom category. The kind of category depends on your choice."},
    {"Some suggestions:\rACTION STATUS - Print Envelopes,  Call,...\rCURRENT STATE - Active "
     "Contact, Obsolete Entry.."},
};
// Holds the same words as k219, so the two are edited together. The titles CATEGORY 1 and CATEGORY
// 2 tell the fields apart.
constexpr HelpParagraph k220[] = {
    {"Click on the Down Arrow button to display the list of all elements. Choose one element from "
     "the list by clicking on it with a mouse. If you want to add a new element (or delete an old "
     "one) click on the Lists button."},
    {"This is a custom category. The kind of category depends on your choice."},
    {"Some suggestions:\rACTION STATUS - Print Envelopes,  Call,...\rCURRENT STATE - Active "
     "Contact, Obsolete Entry.."},
};
// The format chosen in the options affects only how the date is shown and typed; records keep it
// as YYYY/MM/DD. A date left empty on a page with a Company Name becomes today's when the page is
// saved.
constexpr HelpParagraph k221[] = {
    {"The Date Field may be used as RECORD ENTRY DATE or LAST CHANGE DATE it's up to you. The "
     "default format is YY/MM/DD but you can change it in the Options dialog box."},
    {"You can select the date from the calendar - just click on the Calendar button. If you want "
     "to enter today's date press Alt-C."},
};
constexpr HelpParagraph k222[] = {
    {"Enter or modify your notes here."},
};
// Shared by the dial buttons 230, 231 and 232, which detailHelpId() all sends to 230. That is why
// the shortcuts of all three numbers are listed together.
constexpr HelpParagraph k230[] = {
    {"The CALL dialog box is displayed. If you have a modem the computer can dial the phone number "
     "for you. Set your modem COM Port first (Options dialog box)."},
    {"Shortcuts:\rPress Alt-1 for phone 1\rPress Alt-2 for phone 2\rPress Alt-3 for cellular"},
};
// The six list names appear here in one sentence and again in pairs in kFiltersHlp and kListHlp,
// so a renamed list has to be followed in all three.
constexpr HelpParagraph k234[] = {
    {"Lists button displays a dialog box in which you can add or delete items in City, State, "
     "Country, Type, Category 1, Category 2 lists."},
};
// Only the short answer for the button. The longer text, with the filter types and an example, is
// kFiltersHlp, which is found by name.
constexpr HelpParagraph k260[] = {
    {"Set Filters button displays the Filter dialog box. There you can specify which records "
     "should be filtered out (temporarily hidden) from your file."},
};
constexpr HelpParagraph k264[] = {
    {"Summary button displays a dialog box which summarizes all items in your address book."},
};
// The steps are told in the order the user meets them, options first and file name second. k266
// follows the same order for importing.
constexpr HelpParagraph k265[] = {
    {"This function allows you to Export the contents of the entire Book to a text file. You can "
     "then edit it with a text editor or import to a spreadsheet or a database."},
    {"The first step of Exporting is selecting the fields delimiter and the fields separator in "
     "the Export/Import Options dialog box. The second and the last step is choosing the export "
     "file name in the Export To File dialog box."},
};
// States two conditions for a usable text file: the delimiter and separator must be those it was
// written with, and its fields must come in the order of the Detail Window. The last paragraph
// says that an import adds to the open book.
constexpr HelpParagraph k266[] = {
    {"If you have your your addresses in a spreadsheet or a database you can export them to a text "
     "(ASCII) file. Then you can Import data from the text file to the Book."},
    {"The first step of Importing is selecting the fields delimiter and the fields separator in "
     "the Export/Import Options dialog box. You should use the same options that you have used "
     "when creating the text file."},
    {"The second and the last step is entering the name of the text file in the Import From File "
     "dialog box."},
    {"The fields in the text file must be in the order as they are listed in the Detail Window."},
    {"Records are imported to the currently opened file. If this file has already some records, "
     "new ones will be added to them (merge)."},
};
constexpr HelpParagraph k267[] = {
    {"Option dialog box is displayed where you can select the date format, the way all your data "
     "will be sorted, which field will be displayed on the TOC record buttons."},
};
// The six types are three paragraphs of two strings each, a place first and a business type or
// category second. The other paragraphs hold a single string.
constexpr HelpParagraph kFiltersHlp[] = {
    {"In the Set Filters dialog box you can specify which records should be filtered out "
     "(temporarily hidden) from your file."},
    {"There are 6 types of filters that you can specify:"},
    {"- City;", "- Business Type;"},
    {"- State;", "- User Category 1;"},
    {"- Country;", "- User Category 2;"},
    {"You can select one or several items from each filter type. For example, selecting Software "
     "and Stationary items from the Business Type list will result in displaying only those "
     "records that have either Software or Stationary Business Type."},
};
// Reached by the name "HELP". Entry 121 has HELP as its title but a null name, so a search for
// that name passes it by and ends at this calendar text.
constexpr HelpParagraph kHelp[] = {
    {"SEND button: closes the calendar and sends the active date to the date edit box."},
    {"CANCEL button: closes Calendar."},
    {"'->' button: moves one month forward."},
    {"'<-' button: moves one month backward."},
    {"TODAY button: makes today the active day in the calendar."},
    {"Click on any date with left mouse button to make it the active date."},
};
// Lists its six names in the same pairs and order as kFiltersHlp, and the last paragraph tells
// where else the values are used.
constexpr HelpParagraph kListHlp[] = {
    {"In the Lists dialog box you can Add or Delete items from various lists. There are 6 lists:"},
    {"- City;", "- Business Type;"},
    {"- State;", "- User Category 1;"},
    {"- Country;", "- User Category 2;"},
    {"The above lists are used in Detail window as a source for the Drop Down Lists. The lists "
     "will save you time - instead of retyping the repeating text (e.g. Vancouver as a city name) "
     "you can select it from the list."},
    {"The items from the lists can also be used in Filters, Reports (as Group By), and Summary "
     "Graphs."},
};

// The duplicates dialog.
constexpr HelpParagraph k311[] = {
    {"The records of the group side by side, one column each, all fields by name. Fields whose "
     "values differ are marked."},
};
constexpr HelpParagraph k312[] = {
    {"Chooses the record that stays when the group is merged."},
};
// Gives the normal course of a merge. The exception, a record that stays because its values do not
// fit into the Notes, is told only in kDuplicatesHlp.
constexpr HelpParagraph k313[] = {
    {"Merges the group into the kept record: its empty fields are filled from the others, every "
     "other value goes into its Notes, and the other records are deleted."},
};
// How long the choice lasts is stated here, in the brief of entry 314 and at the end of
// kDuplicatesHlp. If the choice were ever kept between runs, all three would have to change.
constexpr HelpParagraph k314[] = {
    {"Tells that the records of the group are not the same: the group is not offered again "
     "until the program ends."},
};
constexpr HelpParagraph k315[] = {
    {"Shows the previous group."},
};
constexpr HelpParagraph k316[] = {
    {"Shows the next group."},
};
// The numbers of this dialog skip 317, so find(317) gives a null pointer and brief(317) an empty
// text.
constexpr HelpParagraph k318[] = {
    {"Tells how records are found alike and what a merge keeps."},
};
constexpr HelpParagraph k319[] = {
    {"Closes the dialog and shows the table of contents again."},
};
// Spells out the matching and merging rules, so a change to either has to be carried over here. By
// the seven-digit rule, 1-555-0100 and 555-0100 are the same number, as both end in 5550100.
constexpr HelpParagraph kDuplicatesHlp[] = {
    {"Records are alike when they hold the same e-mail address, the same telephone number (its "
     "last 7 digits, in any of Phone 1, Phone 2, Cellular and Fax), or the same person at the same "
     "company. Case, blanks, punctuation and accents do not count."},
    {"Alike records form a group, one group at a time is shown. Records hidden by a filter take "
     "no part."},
    {"Merge keeps the chosen record. Its empty fields are filled from the others, and every other "
     "value that differs from its own is added to its Notes, as a line such as "
     "\"Phone 1: 555-0100\". The other records are then deleted. A record whose values do not fit "
     "into the Notes stays in the book as it is."},
    {"Not Duplicates leaves the group alone for the rest of the run."},
};

// A row holds the control number, the lookup name, the title, the paragraphs, a flag and the
// brief. It is found by number or by name, not by both: numbered rows have a null name, and the
// four at the end have a name and the number 0. Those four leave out the brief, which brief()
// could not reach anyway, since find() turns 0 away. Both searches run from the top and stop at
// the first match, so a second row with the same number would never be seen.
constexpr HelpText kHelpTexts[] = {
    {110, nullptr, "PAGE DOWN", k110, true,
     "Shows the next page of the contents; PageDown does the same."},
    {111, nullptr, "PAGE UP", k111, true,
     "Shows the previous page of the contents; PageUp does the same."},
    {112, nullptr, "DELETE", k112, true, "Deletes this record from the book after asking."},
    {113, nullptr, "SEARCH", k113, true,
     "Finds a text in the book and opens the record that holds it."},
    {115, nullptr, "FIND NEXT", k115, true, "Finds the next place of the text searched for last."},
    {116, nullptr, "EXIT", k116, true, "Saves everything and closes the program."},
    {117, nullptr, "PRINT", k117, true,
     "Prints the shown records, or writes them into a text file."},
    {118, nullptr, "PRINT CARD RECORD", k118, true, "Prints this record as it stands on the page."},
    {119, nullptr, "ABOUT", k119, true, "Shows the program's name and version."},
    {121, nullptr, "HELP", k121, true,
     "Opens the help pages; F1 explains the control that has the focus."},
    {122, nullptr, "FIRST", k122, true, "Goes to the start of the book."},
    {123, nullptr, "LAST", k123, true, "Goes to the end of the book."},
    {131, nullptr, "NEW ENTRY", k131, true, "Opens an empty record page for a new record."},
    {133, nullptr, "DETAILS", k133, true,
     "One record with all its fields; Tab moves from field to field and Enter goes back to the "
     "contents."},
    {134, nullptr, "VELLUMARK ADDRESS/PHONE BOOK", k134, true,
     "The records in sort order; Tab reaches each record and Enter opens it."},
    {135, nullptr, "PAGE DOWN", k135, true, "Shows the next record."},
    {136, nullptr, "PAGE UP", k136, true, "Shows the previous record."},
    {137, nullptr, "LOAD ADDRESS BOOK", k137, true,
     "Opens another book, or makes a new one under a name not used yet."},
    {142, nullptr, "CALENDAR", k142, true,
     "Picks the date from a calendar; Alt+C types today's date."},
    {144, nullptr, "TABLE OF CONTENTS", k144, true,
     "Saves this record and goes back to the contents; Enter does the same."},
    {147, nullptr, "SELECT COLORS", k147, true, "Sets the colours of the pages."},
    {160, nullptr, "RECORD SUMMARY BUTTON", k160, true,
     "Enter opens this record; the menu key shows what else can be done with it."},
    {204, nullptr, "COMPANY NAME", k204, true, "Type the name of the company."},
    {205, nullptr, "FIRST NAME", k205, true, "Type the first name of the contact person."},
    {206, nullptr, "LAST NAME", k206, true, "Type the last name of the contact person."},
    {207, nullptr, "ADDRESS LINE 1", k207, true, "Type the first line of the address."},
    {208, nullptr, "ADDRESS LINE 2", k208, true, "Type the second line of the address."},
    {209, nullptr, "CITY", k209, true, "Type the city, or choose one with the Up and Down keys."},
    {210, nullptr, "STATE / PROVINCE", k210, true,
     "Type the state or province, or choose one with the Up and Down keys."},
    {211, nullptr, "POSTAL CODE", k211, true, "Type the postal code."},
    {212, nullptr, "COUNTRY", k212, true,
     "Type the country, or choose one with the Up and Down keys."},
    {213, nullptr, "PHONE 1", k213, true, "Type the business phone number; Alt+1 dials it."},
    {214, nullptr, "PHONE 2", k214, true, "Type the second phone number; Alt+2 dials it."},
    {215, nullptr, "CELLULAR PHONE", k215, true, "Type the cellular phone number; Alt+3 dials it."},
    {216, nullptr, "FAX", k216, true, "Type the fax number."},
    {217, nullptr, "EMAIL", k217, true, "Type the e-mail address."},
    {218, nullptr, "TYPE", k218, true,
     "Type the kind of business, or choose one with the Up and Down keys."},
    {219, nullptr, "CATEGORY 1", k219, true,
     "Type a category of your own, or choose one with the Up and Down keys."},
    {220, nullptr, "CATEGORY 2", k220, true,
     "Type a category of your own, or choose one with the Up and Down keys."},
    {221, nullptr, "DATE", k221, true,
     "Type the date as the field shows it; Alt+C types today's date."},
    {222, nullptr, "NOTES", k222, true, "Type your notes; Enter starts a new line."},
    {230, nullptr, "CALL", k230, true, "Dials this number through the modem."},
    {234, nullptr, "LISTS", k234, true, "Adds or deletes the values the drop-down fields offer."},
    {260, nullptr, "SET FILTERS", k260, true,
     "Chooses which records are shown, by city, state, country, type or category."},
    {264, nullptr, "SUMMARY", k264, true,
     "Counts the shown records by city, state, country, type or category."},
    {265, nullptr, "Export To ASCII File", k265, true,
     "Writes the shown records into a text, vCard or CSV file."},
    {266, nullptr, "Import From ASCII File", k266, true,
     "Adds the records of a text, vCard or CSV file to the book."},
    {267, nullptr, "OPTIONS", k267, true,
     "Sets the sort order, the columns, the date format and the modem."},
    {311, nullptr, "DUPLICATE RECORDS", k311, true,
     "The group's records side by side; the fields whose values differ are marked."},
    {312, nullptr, "KEEP RECORD", k312, true,
     "Chooses the record that stays when the group is merged."},
    {313, nullptr, "MERGE", k313, true,
     "Merges the group into the kept record, every other value into its Notes."},
    {314, nullptr, "NOT DUPLICATES", k314, true, "Leaves the group alone until the program ends."},
    {315, nullptr, "PREVIOUS GROUP", k315, true, "Shows the previous group."},
    {316, nullptr, "NEXT GROUP", k316, true, "Shows the next group."},
    {318, nullptr, "HELP", k318, true, "Tells how records are found alike and what a merge keeps."},
    {319, nullptr, "CLOSE", k319, true, "Closes the dialog and goes back to the contents."},
    {0, "DUPLICATES_HLP", "DUPLICATES - HELP", kDuplicatesHlp, true},
    {0, "FILTERS_HLP", "SET FILTERS - HELP", kFiltersHlp, true},
    {0, "HELP", "CALENDAR HELP", kHelp, false},
    {0, "LIST_HLP", "LISTS - HELP", kListHlp, true},
};

// aboutLines() takes the length from the array itself, so a line can be added or removed here
// without a count to adjust.
constexpr const char* kAboutLines[] = {
    "An address and telephone book for the desktop",
    "Copyright (c) the Vellumark Book developers",
    "Your book stays on your computer, in plain files you own.",
};

} // namespace

const HelpText* HelpTexts::find(int id) {
    // The named rows all carry the number 0. Without this test find(0) would return the first of
    // them, the duplicates help.
    if (id <= 0)
        return nullptr;
    auto it = std::find_if(std::begin(kHelpTexts), std::end(kHelpTexts),
                           [id](const HelpText& h) { return h.id == id; });
    return it == std::end(kHelpTexts) ? nullptr : &*it;
}

// Gives an empty text both for an unknown number and for an entry without a brief, so callers such
// as companyDescription() need no null check but must cope with an empty answer.
QByteArray HelpTexts::brief(int id) {
    const HelpText* help = find(id);
    return help && help->brief ? QByteArray(help->brief) : QByteArray();
}

// Looks for the lookup name, not the title, and letter case counts: "LIST_HLP" finds the Lists
// help, while "LISTS - HELP" and "list_hlp" give a null pointer.
const HelpText* HelpTexts::find(QByteArrayView name) {
    auto it = std::find_if(std::begin(kHelpTexts), std::end(kHelpTexts), [name](const HelpText& h) {
        // Rows with a null name are passed over first. A view of a null pointer is empty and
        // equals an empty name, so without the test an empty name would match the first numbered
        // row.
        return h.name && QByteArrayView(h.name) == name;
    });
    return it == std::end(kHelpTexts) ? nullptr : &*it;
}

std::span<const HelpText> HelpTexts::all() {
    return kHelpTexts;
}

// Controls with borrowed help are mapped first; the rest keep their own number when the table has
// it. So 150 gives 118, 232 gives 230, 204 stays 204, and 317, which has no row, gives -1. The
// caller must check for -1 before using the result as a number.
int HelpTexts::detailHelpId(int controlId) {
    switch (controlId) {
    case 150: // Print explains the printed card
        return 118;
    case 230: // the three dial buttons share one explanation
    case 231:
    case 232:
        return 230;
    default:
        return find(controlId) ? controlId : -1;
    }
}

QByteArray HelpTexts::aboutTitle() {
    return QByteArrayLiteral("Vellumark Address/Phone Book - 1.6");
}

// The span views the constant array, so it may be kept for the whole run.
std::span<const char* const> HelpTexts::aboutLines() {
    return kAboutLines;
}

} // namespace vb
