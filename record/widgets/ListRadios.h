#pragma once
// The "Select List:" group of the Lists and Filters dialogs: a radio button
// per pick list, with the list's control id.

#include "record/ListKind.h"

#include <array>

class QGroupBox;
class QRadioButton;
class QWidget;

namespace vb {

using ListRadioButtons = std::array<QRadioButton*, kListKindCount>;

QGroupBox* makeListRadios(QWidget* parent, ListRadioButtons& radios);

} // namespace vb
