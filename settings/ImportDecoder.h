#pragma once
// Turns the bytes of a file to import into Windows-1252. A file that starts
// with a UTF-16 byte-order mark (little- or big-endian) is read as UTF-16; one
// that starts with the UTF-8 mark, or that is valid UTF-8 throughout and
// holds at least one character beyond ASCII, is read as UTF-8. Each character
// becomes its Windows-1252 byte, or "?" when the code page has none (those
// are counted). Any other file is taken to be Windows-1252 already.
//
// The contact readers take UTF-8 themselves: for them a UTF-16 file becomes
// UTF-8 instead, and any other passes unchanged.

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <functional>

namespace vb {

class ImportDecoder {
public:
    enum class Encoding { Cp1252, Utf8, Utf16Le, Utf16Be };
    enum class Output { Cp1252, Utf8 };

    // One UTF-8 character as its bytes come in.
    struct Sequence {
        char32_t cp = 0;
        int need = 0;     // continuation bytes still to come
        char32_t min = 0; // smallest value its length may encode
        // A byte from 0x80 up that should start a character; false when none can.
        bool lead(unsigned char c);
        // False when c is no continuation byte.
        bool next(unsigned char c);
        // Once complete: no overlong form, no surrogate, nothing beyond U+10FFFF.
        bool valid() const { return cp >= min && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF); }
    };

    // The encoding that a byte-order mark at the start of head names;
    // Cp1252 when there is none.
    static Encoding ofMark(QByteArrayView head);
    // Reads a random-access device through in bounded steps and puts it back
    // where it was. A sequential device is judged by its mark alone.
    static Encoding detect(QIODevice& device);
    // The same for bytes in memory.
    static Encoding detect(QByteArrayView bytes);

    explicit ImportDecoder(Encoding encoding, Output output = Output::Cp1252)
        : m_encoding(encoding), m_output(output) {}

    // Appends the output form of the next bytes of the file; a character
    // cut between two calls is completed by the next one.
    void decode(QByteArrayView bytes, QByteArray& out);
    // The end of the file: a character left unfinished becomes "?".
    void finish(QByteArray& out);
    // Reads the device to its end in bounded steps and hands feed the
    // output of each, then that of the end.
    void readThrough(QIODevice& device, const std::function<void(QByteArrayView)>& feed);

    Encoding encoding() const { return m_encoding; }
    // Whether decode() gives the bytes back as they are.
    bool passesThrough() const {
        return m_encoding == Encoding::Cp1252 ||
               (m_encoding == Encoding::Utf8 && m_output == Output::Utf8);
    }
    // Characters that became "?".
    int replaced() const { return m_replaced; }

private:
    void decodeUtf8(QByteArrayView bytes, QByteArray& out);
    void decodeUtf16(QByteArrayView bytes, QByteArray& out);
    void put(char32_t cp, QByteArray& out);
    void invalid(QByteArray& out);

    Encoding m_encoding;
    Output m_output;
    int m_replaced = 0;
    QByteArray m_head; // the first three bytes, until it is known whether they are the mark
    bool m_headDone = false;
    Sequence m_char; // the character being assembled
    // UTF-16: the first byte of a unit, a high surrogate waiting for its low
    // one, and whether the mark has gone by.
    int m_oddByte = -1;
    char16_t m_high = 0;
    bool m_markSkipped = false;
};

} // namespace vb
