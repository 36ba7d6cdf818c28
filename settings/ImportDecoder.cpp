/*
 * Converts an imported file's bytes to Windows-1252 or UTF-8 piece by piece, keeping half-read
 * characters in members between calls. The encoding is settled first, by ofMark or detect, and
 * given to the constructor. Then decode takes the pieces in file order and finish must come last,
 * since it releases held bytes and reports a cut-off character; readThrough does both for a whole
 * device. The UTF-8 and UTF-16 paths meet in put for good characters and in invalid for bad ones,
 * which share one count of replacements.
 */
#include "settings/ImportDecoder.h"

#include "platform/Codec.h"

#include <algorithm>

namespace vb {

namespace {

constexpr unsigned char kMark[3] = {0xEF, 0xBB, 0xBF};
constexpr qint64 kStep = 64 * 1024;

// A strict UTF-8 check that can be fed in pieces.
class Utf8Check {
public:
    // A failure is final: once m_valid is false, later pieces are ignored. m_char outlives the
    // call, so a character may be split between two pieces.
    void feed(QByteArrayView bytes) {
        const char* p = bytes.data();
        const char* end = p + bytes.size();
        while (p < end && m_valid) {
            // Plain ASCII between characters needs no look.
            if (m_char.need == 0) {
                while (p < end && static_cast<unsigned char>(*p) < 0x80)
                    ++p;
                if (p == end)
                    return;
            }
            const auto c = static_cast<unsigned char>(*p++);
            if (m_char.need > 0) {
                // The value is judged only after the last continuation byte: E0 80 80 gives 0,
                // below the minimum 0x800 for three bytes, and fails.
                m_valid = m_char.next(c) && (m_char.need > 0 || m_char.valid());
            } else {
                m_wide = true;
                m_valid = m_char.lead(c);
            }
        }
    }
    // Plain ASCII reports false, which costs nothing because its bytes are the same in
    // Windows-1252; a character cut off at the end fails too.
    bool isUtf8() const { return m_valid && m_char.need == 0 && m_wide; }

private:
    bool m_valid = true;
    bool m_wide = false;
    ImportDecoder::Sequence m_char;
};

bool startsWithMark(QByteArrayView head) {
    return head.size() >= 3 &&
           QByteArrayView(reinterpret_cast<const char*>(kMark), 3) == head.first(3);
}

} // namespace

// Takes the length and top bits from the lead byte: E2 gives need 2 and cp 2, and after 82 and AC
// cp is 0x20AC. C0 or F5 pass here and are caught by valid().
bool ImportDecoder::Sequence::lead(unsigned char c) {
    if ((c & 0xE0) == 0xC0)
        need = 1, cp = c & 0x1F, min = 0x80;
    else if ((c & 0xF0) == 0xE0)
        need = 2, cp = c & 0x0F, min = 0x800;
    else if ((c & 0xF8) == 0xF0)
        need = 3, cp = c & 0x07, min = 0x10000;
    else
        return false;
    return true;
}

// A refused byte changes nothing, so the caller still has to clear need.
bool ImportDecoder::Sequence::next(unsigned char c) {
    if ((c & 0xC0) != 0x80)
        return false;
    cp = (cp << 6) | (c & 0x3F);
    --need;
    return true;
}

ImportDecoder::Encoding ImportDecoder::ofMark(QByteArrayView head) {
    if (head.startsWith("\xFF\xFE"))
        return Encoding::Utf16Le;
    if (head.startsWith("\xFE\xFF"))
        return Encoding::Utf16Be;
    return startsWithMark(head) ? Encoding::Utf8 : Encoding::Cp1252;
}

ImportDecoder::Encoding ImportDecoder::detect(QByteArrayView bytes) {
    if (const Encoding marked = ofMark(bytes); marked != Encoding::Cp1252)
        return marked;
    Utf8Check check;
    check.feed(bytes);
    return check.isUtf8() ? Encoding::Utf8 : Encoding::Cp1252;
}

ImportDecoder::Encoding ImportDecoder::detect(QIODevice& device) {
    if (const Encoding marked = ofMark(device.peek(3)); marked != Encoding::Cp1252)
        return marked;
    // Bytes read from a sequential device cannot be put back by seeking.
    if (device.isSequential())
        return Encoding::Cp1252;
    const qint64 start = device.pos();
    Utf8Check check;
    while (true) {
        const QByteArray chunk = device.read(kStep);
        if (chunk.isEmpty())
            break;
        check.feed(chunk);
    }
    device.seek(start);
    return check.isUtf8() ? Encoding::Utf8 : Encoding::Cp1252;
}

void ImportDecoder::put(char32_t cp, QByteArray& out) {
    if (m_output == Output::Utf8) {
        // Only UTF-16 gets here: valid characters, surrogates paired.
        if (cp < 0x80) {
            out.append(char(cp));
        } else if (cp < 0x800) {
            out.append(char(0xC0 | (cp >> 6))).append(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.append(char(0xE0 | (cp >> 12)))
                .append(char(0x80 | ((cp >> 6) & 0x3F)))
                .append(char(0x80 | (cp & 0x3F)));
        } else {
            out.append(char(0xF0 | (cp >> 18)))
                .append(char(0x80 | ((cp >> 12) & 0x3F)))
                .append(char(0x80 | ((cp >> 6) & 0x3F)))
                .append(char(0x80 | (cp & 0x3F)));
        }
        return;
    }
    // QChar holds 16 bits, so characters above U+FFFF are replaced without asking the codec.
    std::optional<unsigned char> byte;
    if (cp <= 0xFFFF)
        byte = Codec::encode(QChar(char16_t(cp)));
    if (byte) {
        out.append(char(*byte));
    } else {
        out.append('?');
        ++m_replaced;
    }
}

void ImportDecoder::invalid(QByteArray& out) {
    out.append('?');
    ++m_replaced;
    m_char.need = 0;
}

void ImportDecoder::decode(QByteArrayView bytes, QByteArray& out) {
    if (passesThrough()) {
        out.append(bytes.data(), bytes.size());
        return;
    }
    if (m_encoding != Encoding::Utf8) {
        decodeUtf16(bytes, out);
        return;
    }
    if (!m_headDone) {
        // The mark may come in pieces; it is dropped only at the very start.
        const qsizetype take = std::min<qsizetype>(3 - m_head.size(), bytes.size());
        m_head.append(bytes.first(take));
        bytes = bytes.sliced(take);
        // Fewer than three bytes so far: they wait in m_head for the next call or for finish.
        if (m_head.size() < 3)
            return;
        m_headDone = true;
        if (!startsWithMark(m_head))
            decodeUtf8(m_head, out);
    }
    decodeUtf8(bytes, out);
}

// The bytes E2 41 give '?' and then 'A': the broken character is replaced once and the byte that
// broke it is kept.
void ImportDecoder::decodeUtf8(QByteArrayView bytes, QByteArray& out) {
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (m_char.need > 0) {
            if (m_char.next(c)) {
                if (m_char.need == 0) {
                    if (m_char.valid())
                        put(m_char.cp, out);
                    else
                        invalid(out);
                }
                continue;
            }
            invalid(out); // the unfinished character; this byte starts afresh
        }
        if (c < 0x80)
            out.append(char(c));
        else if (!m_char.lead(c))
            invalid(out);
    }
}

void ImportDecoder::decodeUtf16(QByteArrayView bytes, QByteArray& out) {
    const bool little = m_encoding == Encoding::Utf16Le;
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (m_oddByte < 0) {
            m_oddByte = b;
            continue;
        }
        // AC 20 in little-endian order makes 0x20AC.
        const auto unit = char16_t(little ? (b << 8) | m_oddByte : (m_oddByte << 8) | b);
        m_oddByte = -1;
        if (!m_markSkipped) {
            m_markSkipped = true;
            // Only the first unit can be the mark; a later 0xFEFF is decoded as a character.
            if (unit == 0xFEFF)
                continue;
        }
        if (m_high != 0) {
            const char16_t high = m_high;
            m_high = 0;
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                put(0x10000 + ((char32_t(high) - 0xD800) << 10) + (unit - 0xDC00), out);
                continue;
            }
            invalid(out); // a high surrogate alone; this unit starts afresh
        }
        if (unit >= 0xD800 && unit <= 0xDBFF)
            m_high = unit;
        else if (unit >= 0xDC00 && unit <= 0xDFFF)
            invalid(out);
        else
            put(unit, out);
    }
}

// feed gets a view of a buffer that the next round overwrites, so it must use or copy the bytes
// before it returns. It is called once more at the end, perhaps with nothing.
void ImportDecoder::readThrough(QIODevice& device,
                                const std::function<void(QByteArrayView)>& feed) {
    QByteArray chunk(kStep, Qt::Uninitialized);
    QByteArray decoded;
    qint64 got;
    while ((got = device.read(chunk.data(), kStep)) > 0) {
        const QByteArrayView bytes(chunk.constData(), got);
        if (passesThrough()) {
            feed(bytes);
            continue;
        }
        decoded.resize(0);
        decode(bytes, decoded);
        feed(decoded);
    }
    decoded.resize(0);
    finish(decoded);
    feed(decoded);
}

void ImportDecoder::finish(QByteArray& out) {
    if (passesThrough())
        return;
    // A lone high surrogate followed by an odd byte still gives a single '?'.
    if (m_oddByte >= 0 || m_high != 0) {
        m_oddByte = -1;
        m_high = 0;
        invalid(out);
    }
    // A file of one or two bytes has not been decoded yet and comes out here.
    if (m_encoding == Encoding::Utf8 && !m_headDone) {
        m_headDone = true;
        if (!startsWithMark(m_head))
            decodeUtf8(m_head, out);
    }
    // Comes after the held head, which may itself end inside a character.
    if (m_char.need > 0)
        invalid(out);
}

} // namespace vb
