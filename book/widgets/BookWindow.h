#pragma once
// The book's frame: a fixed-size window at the top-left corner of the
// screen, titled with the book's file name, holding the table of contents.
// Exit, the window's own close, the end of the desktop session and SIGTERM
// all take one way out: an open detail page closes first, every loop still
// running returns, then colours, options, pick lists and the book are saved.

#include <QWidget>

namespace vb {

class AppState;
class HelpService;
class TocPage;

class BookWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Vellumark Book";

    // Makes the page, which reads the book and its settings.
    BookWindow(AppState& state, HelpService& help, QWidget* parent = nullptr);
    ~BookWindow() override;

    TocPage* page() const { return m_page; }
    bool isClosing() const { return m_closing; }
    // The program has been asked to end and waits for its loops to return.
    bool isEnding() const { return m_ending; }
    bool hasSaved() const { return m_saved; }

    // Handles events until the program is asked to end, then saves; the
    // program's exit status.
    int run();
    // The session ends or the program was told to stop: every dialog and
    // message box still up is dismissed as by Cancel, and the program ends.
    // An open detail page is stored as typed once nothing runs over it.
    void endForSession();
    // Saves everything, once; run() does it when the program ends.
    void finish();

protected:
    void closeEvent(QCloseEvent*) override;

private:
    void requestEnd();

    TocPage* m_page;
    bool m_closing = false;
    bool m_ending = false;
    bool m_saved = false;
    bool m_sessionEnding = false;
};

} // namespace vb
