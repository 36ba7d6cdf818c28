#pragma once
// Converts a date between its stored form YYYY/MM/DD (which sorts as text)
// and the form the user reads and types under a DateFormat.
//
// Characters are moved by position only, without checking digits or ranges.
// A text that is not exactly ten characters long (a half-typed date) is kept
// as it is in both directions, so nothing is read past its end and nothing
// the user typed is lost.

#include "core/DateFormat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <array>

namespace vb {

class DateText {
public:
    static constexpr int kLength = 10;

    using Buffer = std::array<char, kLength>;

    // YYYY/MM/DD -> MM/DD/YYYY or DD/MM/YYYY; unchanged for other formats.
    static QByteArray toDisplay(QByteArrayView stored, int format);
    // The same without allocating: the answer views buffer or stored.
    static QByteArrayView toDisplay(QByteArrayView stored, int format, Buffer& buffer);
    // The reverse of toDisplay.
    static QByteArray toStored(QByteArrayView display, int format);

    // The date field's input picture: "##/##/####" for formats 1 and 2,
    // "####/##/##" for every other value.
    static QByteArray picture(int format);

    // Today (or any date) in stored form, e.g. 1997/05/02.
    static QByteArray storedDate(int year, int month, int day);
};

} // namespace vb
