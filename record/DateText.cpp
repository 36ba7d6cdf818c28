/*
 * Reorders the ten characters of a date through index tables. A table gives the source position
 * for each output place, with -1 for a slash that is written rather than copied. The tables in
 * toStored() are the inverses of those in toDisplay(), so a change to one needs the matching
 * change in the other.
 */
#include "record/DateText.h"

namespace vb {

namespace {

// Builds a ten-character date at out from positions of a ten-character source.
void rearrange(QByteArrayView t, const int (&from)[10], char* out) {
    for (int i = 0; i < DateText::kLength; ++i)
        out[i] = from[i] >= 0 ? t[from[i]] : '/';
}

QByteArray rearrange(QByteArrayView t, const int (&from)[10]) {
    // The bytes start uninitialized; the loop in the other overload writes all ten.
    QByteArray out(DateText::kLength, Qt::Uninitialized);
    rearrange(t, from, out.data());
    return out;
}

} // namespace

QByteArray DateText::toDisplay(QByteArrayView stored, int format) {
    Buffer buffer;
    // The view may point into the local buffer, so its characters are copied before the buffer
    // goes out of scope.
    return toDisplay(stored, format, buffer).toByteArray();
}

QByteArrayView DateText::toDisplay(QByteArrayView stored, int format, Buffer& buffer) {
    if (stored.size() != kLength)
        return stored;
    // Stored YYYY/MM/DD: year 0-3, month 5-6, day 8-9.
    static constexpr int kMonthFirst[10] = {5, 6, -1, 8, 9, -1, 0, 1, 2, 3};
    static constexpr int kDayFirst[10] = {8, 9, -1, 5, 6, -1, 0, 1, 2, 3};
    switch (format) {
    case DateFormat::MmDdYy:
        // 1997/05/02 becomes 05/02/1997: places 5-6, then 8-9, then 0-3.
        rearrange(stored, kMonthFirst, buffer.data());
        return QByteArrayView(buffer.data(), kLength);
    case DateFormat::DdMmYy:
        rearrange(stored, kDayFirst, buffer.data());
        return QByteArrayView(buffer.data(), kLength);
    default:
        return stored;
    }
}

QByteArray DateText::toStored(QByteArrayView display, int format) {
    if (display.size() != kLength)
        return display.toByteArray();
    static constexpr int kFromMonthFirst[10] = {6, 7, 8, 9, -1, 0, 1, -1, 3, 4};
    static constexpr int kFromDayFirst[10] = {6, 7, 8, 9, -1, 3, 4, -1, 0, 1};
    switch (format) {
    case DateFormat::MmDdYy:
        return rearrange(display, kFromMonthFirst);
    case DateFormat::DdMmYy:
        // Day first, 02/05/1997 goes back to 1997/05/02: places 6-9, then 3-4, then 0-1.
        return rearrange(display, kFromDayFirst);
    default:
        return display.toByteArray();
    }
}

QByteArray DateText::picture(int format) {
    if (format == DateFormat::MmDdYy || format == DateFormat::DdMmYy)
        return QByteArrayLiteral("##/##/####");
    return QByteArrayLiteral("####/##/##");
}

QByteArray DateText::storedDate(int year, int month, int day) {
    // Padding gives the fixed ten characters the tables rely on: 2 May 1997 becomes 1997/05/02,
    // not 1997/5/2.
    return QByteArray::number(year).rightJustified(4, '0') + '/' +
           QByteArray::number(month).rightJustified(2, '0') + '/' +
           QByteArray::number(day).rightJustified(2, '0');
}

} // namespace vb
