#pragma once
// The record page (DETAIL_DLG): the nineteen fields of one record on two
// facing pages, the buttons that page through the book, make, delete, copy
// and paste records, search, and fill the date. It runs modally in the
// book's frame, in the place of the table of contents, until it is closed
// by "Table of" contents or Enter.
//
// The rules are DetailPageModel's: the page mirrors the model's texts into
// its controls after every action and hands every edit back as it is typed.
// Searching, printing, envelopes and dialling belong to later parts of the
// program, which the page reaches through its hooks.

#include "record/DetailPageModel.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QEventLoop;
class QLabel;
class QMenu;
class QToolButton;

namespace vb {

class ColorScheme;
class DateEdit;
class FieldCombo;
class FieldEdit;
class HelpButton;
class HelpService;
class NotesEdit;
class ShadedPanel;
class SpineControl;
struct DetailControl;

// What the page's Search, Find Next, Print, Envelope and dial buttons hand
// to the parts of the program that search, print and dial. A button whose
// hook is empty does nothing beyond the page's own steps.
struct DetailHooks {
    // Search (113): asks for the text and searches on from the page's place.
    // No search runs when the question is cancelled; after a hit, the focus
    // goes to it.
    struct Search {
        bool ran = false;
        std::optional<SearchFocus> focus;
    };
    std::function<Search(DetailPageModel& page, QWidget* owner)> search;
    // Find Next (F3): the last text on from the last hit.
    std::function<std::optional<SearchFocus>(DetailPageModel& page)> findNext;
    // Shortly after the page opened on a hit of the contents' search: the
    // hit to select.
    std::function<std::optional<SearchFocus>(DetailPageModel& page)> markHit;
    // Print (150): the texts as they stand on the page, the Date as shown;
    // the page itself is not saved.
    std::function<void(const DetailPageModel::Texts& texts, QWidget* owner)> printRecord;
    // Envelope (351), once the page has been saved: the envelopes start at
    // this position.
    std::function<void(int position, QWidget* owner)> printEnvelopes;
    // Dial 1, 2, 3: the number as it stands in the field.
    std::function<void(const QByteArray& number, QWidget* owner)> call;
};

class DetailPage : public QWidget {
    Q_OBJECT
public:
    // With a host the page fills it (the book's frame, over its hidden table
    // of contents); without one it is a window of its own. The context and
    // the colours outlive the page.
    DetailPage(DetailPageModel::Context context, const ColorScheme& colors, HelpService& help,
               int position, std::optional<DetailPageModel::SearchMark> mark = std::nullopt,
               QWidget* host = nullptr);
    ~DetailPage() override;

    DetailPageModel& model() { return *m_model; }
    const DetailPageModel& model() const { return *m_model; }
    DetailHooks& hooks() { return m_hooks; }

    // Shows the page and returns once it has closed, or once the program is
    // told to end: then the page is stored as typed, whatever a question or
    // the date would say.
    int exec();
    bool isClosed() const { return m_closed; }
    // "Table of" contents and Enter; false when the page stays open (the
    // question was answered No, or the date is half-typed).
    bool closePage();

    // A button, by its control id (Enter is 1).
    void command(int id);
    void copyRecord();
    void pasteRecord();

    QWidget* control(int id) const;
    QWidget* fieldControl(int field) const { return m_fields[size_t(field)]; }
    FieldEdit* fieldEdit(int field) const;
    FieldCombo* combo(int field) const;
    DateEdit* dateEdit() const { return m_date; }
    NotesEdit* notesEdit() const { return m_notes; }
    HelpButton* toolButton(int id) const;
    QLabel* label(int id) const;
    QToolButton* recordMenuButton() const { return m_recordButton; }
    QAction* copyAction() const { return m_copy; }
    QAction* pasteAction() const { return m_paste; }
    bool markTimerActive() const { return m_markTimer.isActive(); }

Q_SIGNALS:
    void closed();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void closeEvent(QCloseEvent*) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void runCommand(int id);
    void endForSession();
    void finishClosing();
    // Activates the frame again when nothing of the program is active.
    void takeActivationBack();
    void makeControl(const DetailControl& c);
    void makeField(const DetailControl& c);
    void makeRecordMenu();
    void applyColors();
    // The model's texts, page numbers and button states into the controls.
    void showPage();
    // After a move: the page shown, the focus on the Company Name.
    void showMoved();
    // After an action the page refused or that found nothing.
    void showRefused();
    void focusCompany();
    void applyFocus(const SearchFocus& focus);
    void edited(int field, const QByteArray& text);
    void markTimerFired();
    void search();
    void findNext();
    void openCalendar();
    void openLists();
    void printEnvelopes();
    void dial(int id);

    const ColorScheme& m_colors;
    HelpService& m_help;
    std::unique_ptr<DetailPageModel> m_model;
    DetailHooks m_hooks;

    std::array<QWidget*, 19> m_fields{};
    DateEdit* m_date = nullptr;
    NotesEdit* m_notes = nullptr;
    std::vector<ShadedPanel*> m_panels;
    std::vector<QLabel*> m_labels;
    QLabel* m_lastLabel = nullptr; // ties the next field to its label
    SpineControl* m_spine = nullptr;
    QToolButton* m_recordButton = nullptr;
    QMenu* m_recordMenu = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_paste = nullptr;
    QTimer m_markTimer;

    QEventLoop* m_loop = nullptr;
    bool m_closed = false;
    bool m_closing = false;
};

} // namespace vb
