#pragma once
// The small cyan help dialog a right click opens: its caption, its texts on a
// cyan panel in black, an OK button, and a grey drop shadow below and to the
// right that follows the dialog when it moves.

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <array>
#include <memory>

namespace vb {

class ShadowWindow;

class HelpPopup : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kClassName = "BlueDlg";

    // What the dialog shows, in the program's code page; a carriage return
    // inside a text starts a new line.
    struct Paragraph {
        QByteArray text;
        QByteArray right; // null: the paragraph spans both columns
    };
    struct Content {
        int id = 0;      // the control it explains; 0 for a named one
        QByteArray name; // "LIST_HLP", …; empty for a numbered one
        QByteArray caption;
        QList<Paragraph> paragraphs; // top to bottom
    };

    // popupLook off gives the ordinary dialog look without shadows.
    HelpPopup(const Content& content, QWidget* owner, bool popupLook = true);
    ~HelpPopup() override;

    int helpId() const;
    // The shadows' places for a dialog at this screen rectangle: one under
    // it, shifted right, one at its right, shifted down; 10 pixels thick.
    static std::array<QRect, 2> shadowRects(const QRect& dialog);
    // The shadows now shown (empty before the dialog is set up).
    std::array<QRect, 2> currentShadows() const;

protected:
    void showEvent(QShowEvent*) override;
    void moveEvent(QMoveEvent*) override;
    void hideEvent(QHideEvent*) override;
    void done(int r) override;

private:
    void makeShadows();
    void disposeShadows();

    bool m_popupLook;
    bool m_tracking = false;
    std::array<std::unique_ptr<ShadowWindow>, 2> m_shadows;
};

} // namespace vb
