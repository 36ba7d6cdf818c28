#pragma once
// A record summary button of the table of contents: a HelpButton whose face
// shows a record's columns. The drawing follows SummaryPainting exactly; the
// mouse handling gives one click per press and release over the button, and
// none once the pointer has left it.

#include "book/SummaryCell.h"
#include "book/SummaryPainting.h"
#include "controls/HelpButton.h"

#include <QFont>
#include <optional>
#include <vector>

namespace vb {

class SummaryButton : public HelpButton {
    Q_OBJECT
public:
    SummaryButton(int id, QWidget* parent = nullptr);

    // Replaces the cells; nothing makes a blank button. True when a screen
    // reader now reads the button by another name.
    bool setCells(std::optional<SummaryCells> cells);
    // What a screen reader says about the button besides its name.
    void setDescription(const QByteArray& description);
    const std::optional<SummaryCells>& cells() const { return m_cells; }
    // The first cell's text, empty for a blank button.
    QByteArray windowText() const;
    // Only cells change what the button shows; a plain text is ignored.
    void setText(const QString&) {}

    // Setting the pair the button already has does not repaint.
    void setColors(uint32_t text, uint32_t back);
    uint32_t textColor() const { return m_textColor; }
    uint32_t backColor() const { return m_backColor; }

    // On: a right click asks the page for its record menu instead of help.
    void setSummaryMode(bool on) { m_summaryMode = on; }
    bool summaryMode() const { return m_summaryMode; }
    void setCentred(bool on);
    // The font a button too low for its own font falls back to.
    void setSmallFont(const QFont& font) { m_small = font; }

    bool isPressed() const { return m_pressed; }
    // The drawing steps for the button as it is now.
    std::vector<SummaryPaintOp> paintOps() const;

Q_SIGNALS:
    // Posted once per press and release over the button.
    void summaryClicked(int id);
    void recordMenuRequested(int id, const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;
    void rightClicked(const QPoint& globalPos) override;

private:
    void setPressed(bool pressed);
    void postClick();

    std::optional<SummaryCells> m_cells;
    QByteArray m_caption; // the button's own text; the page gives it none
    uint32_t m_textColor = 0x000000;
    uint32_t m_backColor = 0xFFFFFF;
    bool m_summaryMode = false;
    bool m_centred = false;
    bool m_pressed = false;
    bool m_captured = false;
    QFont m_small;
};

} // namespace vb
