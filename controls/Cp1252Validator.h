#pragma once
// Keeps a one-line field to what the program's code page can hold: a
// character it cannot hold is left out with a beep, whether typed or pasted,
// and the rest of a paste goes in. A TAB or line break that a paste brings
// becomes a space, so no one-line field ever holds one.

#include <QValidator>

namespace vb {

class Cp1252Validator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

} // namespace vb
