/*
 * Copies the widget's palette and replaces only Text and Base in the three colour groups, so other
 * roles stay as they were.
 */
#include "record/widgets/FieldColors.h"

#include <QPalette>

namespace vb {

void applyFieldColors(QWidget* w, const QColor& text, const QColor& background) {
    QPalette pal = w->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(g, QPalette::Text, text);
        pal.setColor(g, QPalette::Base, background);
    }
    w->setPalette(pal);
    w->update();
}

} // namespace vb
