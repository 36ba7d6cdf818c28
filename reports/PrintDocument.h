#pragma once
// A document the printer prints page by page, or that is written to a text
// file instead. Before printing it is set up with the measure of the report
// font on the printer and the height of the printable area; a page is then a
// list of texts at device positions, which the painting layer draws.

#include "reports/ReportPages.h"
#include "reports/StyleCode.h"
#include "reports/TextMetrics.h"

#include <QByteArray>
#include <QIODevice>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace vb {

struct DrawnText {
    int x = 0;
    int y = 0; // top of the line
    // The cell a text is cut to; 0 for a text that is not cut.
    int clipWidth = 0;
    int clipHeight = 0;
    StyleCode style = StyleCode::None;
    QByteArray text;
    bool operator==(const DrawnText&) const = default;
};

using PageDrawing = std::vector<DrawnText>;

class PrintDocument {
public:
    explicit PrintDocument(QByteArray title) : m_title(std::move(title)) {}
    virtual ~PrintDocument() = default;

    // The job's name, shown while printing.
    const QByteArray& title() const { return m_title; }

    // Lines per page come from the page height and the font's line height;
    // a page holds at least two lines whatever the font.
    virtual void setup(const TextMetrics& font, int pageHeight);
    int lineHeight() const { return m_lineHeight; }
    int linesPerPage() const { return m_linesPerPage; }

    virtual int pageCount() const = 0;
    // Page p counts from 1.
    virtual PageDrawing page(int p) const = 0;
    // The text a file receives instead of the pages: no page breaks, no
    // style codes, CR LF after every line.
    virtual void writeText(QIODevice& out) const = 0;

protected:
    // Collects a file's text and hands it to the device in large pieces.
    class TextSink {
    public:
        // Finds the control characters of texts that lie back to back in
        // one block, in a single pass over the block however many texts it
        // holds.
        class Controls {
        public:
            explicit Controls(QByteArrayView block)
                : m_end(block.data() + block.size()), m_next(find(block.data(), m_end)) {}
            // The first control character at or after p, or the block's end.
            const char* from(const char* p) {
                if (m_next < p)
                    m_next = find(p, m_end);
                return m_next;
            }
            // The first control character from p on before end, or end.
            static const char* find(const char* p, const char* end);

        private:
            const char* m_end;
            const char* m_next;
        };

        explicit TextSink(QIODevice& out) : m_out(out), m_buf(new char[kChunk]) {}
        ~TextSink() { flush(); }
        TextSink(const TextSink&) = delete;
        TextSink& operator=(const TextSink&) = delete;
        // The characters of text that a file receives (no control
        // characters); answers how many.
        qsizetype appendPrintable(QByteArrayView text) {
            Controls controls(text);
            return appendPrintable(text, controls);
        }
        // The same for a text inside the block of controls, which lies at or
        // after the texts appended with it before.
        qsizetype appendPrintable(QByteArrayView text, Controls& controls) {
            const char* p = text.data();
            const char* const end = p + text.size();
            qsizetype written = 0;
            while (p < end) {
                const char* const stop = std::min(controls.from(p), end);
                appendBytes(p, stop - p);
                written += stop - p;
                if (stop == end)
                    break;
                // Past the control character.
                p = stop + 1;
            }
            return written;
        }
        // Every line of the list, each followed by CR LF.
        void appendLines(const PageList& lines);
        void append(char c, qsizetype n = 1);
        void endLine() {
            if (kChunk - m_used < 2)
                flush();
            m_buf[m_used] = '\r';
            m_buf[m_used + 1] = '\n';
            m_used += 2;
        }

    private:
        static constexpr qsizetype kChunk = 64 * 1024;
        void appendBytes(const char* p, qsizetype n) {
            if (n <= kChunk - m_used) {
                std::memcpy(m_buf.get() + m_used, p, size_t(n));
                m_used += n;
            } else {
                appendLong(p, n);
            }
        }
        void appendLong(const char* p, qsizetype n);
        void flush();
        QIODevice& m_out;
        std::unique_ptr<char[]> m_buf;
        qsizetype m_used = 0;
    };

private:
    QByteArray m_title;
    int m_lineHeight = 1;
    int m_linesPerPage = 2;
};

} // namespace vb
