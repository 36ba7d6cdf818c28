#pragma once
// A document the printer prints page by page, or that is written to a text
// file instead. Before printing it is set up with the measure of the report
// font on the printer and the height of the printable area; a page is then a
// list of texts at device positions, which the painting layer draws.

#include "reports/ReportPages.h"
#include "reports/StyleCode.h"
#include "reports/TextMetrics.h"
#include "reports/WorkProgress.h"

#include <QByteArray>
#include <QIODevice>
#include <algorithm>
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

    // Lines per page come from the page height and the font's line height,
    // so that no line reaches past the foot of the page; a font taller than
    // the page leaves none, and the document then has no pages. A document
    // laid out when it prints is laid out here: false when progress stopped
    // it.
    virtual bool setup(const TextMetrics& font, int pageHeight, WorkProgress* progress = nullptr);
    int lineHeight() const { return m_lineHeight; }
    int linesPerPage() const { return m_linesPerPage; }
    // The lines a page must hold for the document to print at all.
    virtual int minimumLines() const { return 1; }
    bool fitsPage() const { return m_linesPerPage >= minimumLines(); }
    static int linesFitting(int lineHeight, int pageHeight) {
        return lineHeight > 0 ? std::max(0, pageHeight / lineHeight) : 0;
    }

    virtual int pageCount() const = 0;
    // Page p counts from 1.
    virtual PageDrawing page(int p) const = 0;
    // The text a file receives instead of the pages: no page breaks, no
    // style codes, CR LF after every line. False when a write failed
    // or progress stopped it.
    virtual bool writeText(QIODevice& out, WorkProgress* progress = nullptr) const = 0;

protected:
    // Collects a file's text and hands it to the device in large pieces;
    // after a failed write the rest is dropped.
    class TextSink {
    public:
        explicit TextSink(QIODevice& out) : m_out(out), m_buf(new char[kChunk]) {}
        ~TextSink() { flush(); }
        TextSink(const TextSink&) = delete;
        TextSink& operator=(const TextSink&) = delete;
        // The characters of text that a file receives (no control
        // characters); answers how many.
        qsizetype appendPrintable(QByteArrayView text);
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
        // Hands over what is left; false once any write failed.
        bool finish() {
            flush();
            return m_ok;
        }

    private:
        static constexpr qsizetype kChunk = 1024 * 1024;
        void appendBytes(const char* p, qsizetype n);
        void flush();
        QIODevice& m_out;
        std::unique_ptr<char[]> m_buf;
        qsizetype m_used = 0;
        bool m_ok = true;
    };

private:
    QByteArray m_title;
    int m_lineHeight = 1;
    int m_linesPerPage = 0;
};

} // namespace vb
