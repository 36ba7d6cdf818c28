#pragma once
// The text and background colours of the record page's field controls.

#include <QColor>
#include <QWidget>

namespace vb {

// Gives w these colours in every state (the field keeps them while disabled).
void applyFieldColors(QWidget* w, const QColor& text, const QColor& background);

} // namespace vb
