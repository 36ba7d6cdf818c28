#pragma once
// Refuses, as it is typed, any character the program's code page cannot
// hold, so that no text is ever changed behind the user's back.

#include <QValidator>

namespace vb {

class Cp1252Validator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

} // namespace vb
