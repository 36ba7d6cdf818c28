#pragma once
// The Colors dialog: the sixteen screen elements beside the sixteen palette
// colours, drawn as swatches. Picking an element shows its colour; picking a
// colour gives it to the element. Templates are saved and loaded through the
// template dialogs; nothing reaches the scheme before OK.

#include "record/ColorTemplateStore.h"
#include "record/ColorsDialogState.h"

#include <QDialog>
#include <QListWidget>

namespace vb {

// A list box that tells when it has handled a click or a key.
class NotifyingList : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;
Q_SIGNALS:
    void handled();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

class ColorsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kName = "COLORS_DLG";
    static constexpr int kElementList = 101;
    static constexpr int kColorList = 102;
    static constexpr int kLoadButton = 296;
    static constexpr int kSaveButton = 295;
    static constexpr int kRowHeight = 12;

    ColorsDialog(const ColorScheme& scheme, ColorTemplateStore& templates,
                 QWidget* owner = nullptr);

    const ColorsDialogState& state() const { return m_state; }
    // OK: the choices replace the scheme.
    void applyTo(ColorScheme& scheme) const { m_state.accept(scheme); }

    QListWidget* elementList() const { return m_elements; }
    QListWidget* colorList() const { return m_colors; }

    void saveTemplate();
    void loadTemplate();

private:
    void elementHandled();
    void colorHandled();
    void showElement(int element);

    ColorsDialogState m_state;
    ColorTemplateStore& m_templates;
    NotifyingList* m_elements;
    NotifyingList* m_colors;
};

} // namespace vb
