#pragma once
// The book's frame: a fixed-size window at the top-left corner of the
// screen, titled with the book's file name, holding the table of contents.
// Exit, the window's own close, the end of the desktop session and SIGTERM
// all take one way out: an open detail page closes first, then colours,
// options, pick lists and the book are saved.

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
    bool hasSaved() const { return m_saved; }

    // The session ends or the program was told to stop: open dialogs are
    // dismissed and the frame closes, saving. False when a detail page
    // refused to close.
    bool closeForSession();

Q_SIGNALS:
    // Everything is saved; the program may end.
    void finished();

protected:
    void closeEvent(QCloseEvent*) override;

private:
    TocPage* m_page;
    bool m_closing = false;
    bool m_saved = false;
    bool m_sessionEnding = false;
};

} // namespace vb
