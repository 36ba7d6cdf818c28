#pragma once
// Windows-1252, the code page every text of the program is kept in.
// Texts stay 8-bit bytes inside the program; they become QString only at the
// widgets. Characters the code page cannot hold are refused, never replaced.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace vb {

class Codec {
public:
    // Every byte decodes: the five bytes Windows-1252 leaves unassigned
    // (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 controls of the same value.
    static QString toUnicode(QByteArrayView bytes);
    static QChar toUnicode(unsigned char byte);

    // Empty when any character has no Windows-1252 byte.
    static std::optional<QByteArray> fromUnicode(const QString& text);
    static bool canEncode(QChar ch);
    static std::optional<unsigned char> encode(QChar ch);
};

} // namespace vb
