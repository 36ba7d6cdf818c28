#pragma once
// Refuses, as they are typed, characters the code page cannot hold.

#include <QValidator>

namespace vb {

class CodecValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

} // namespace vb
