/*
 * Repairs the field's text in place instead of rejecting it, so the result is Acceptable whatever
 * was typed.
 */
#include "controls/Cp1252Validator.h"

#include "platform/Codec.h"

#include <QApplication>

namespace vb {

QValidator::State Cp1252Validator::validate(QString& input, int& pos) const {
    bool dropped = false;
    QString kept;
    kept.reserve(input.size());
    int keptPos = pos;
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar ch = input[i];
        if (ch == QLatin1Char('\t') || ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            kept.append(QLatin1Char(' '));
        } else if (Codec::canEncode(ch)) {
            kept.append(ch);
        } else {
            dropped = true;
            // Only characters dropped before the cursor pull it back: with the cursor at 3 and one
            // of the first two dropped, it lands at 2.
            if (i < pos)
                --keptPos;
        }
    }
    if (kept != input) {
        input = kept;
        pos = keptPos;
    }
    if (dropped)
        QApplication::beep();
    return Acceptable;
}

} // namespace vb
