#pragma once
// A document the printer prints page by page, or that is written to a text
// file instead. Before printing it is set up with the measure of the report
// font on the printer and the height of the printable area; a page is then a
// list of texts at device positions, which the painting layer draws.

#include "reports/StyleCode.h"
#include "reports/TextMetrics.h"

#include <QByteArray>
#include <QIODevice>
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
        explicit TextSink(QIODevice& out) : m_out(out) { m_buf.reserve(kChunk + 4096); }
        ~TextSink() { flush(); }
        // The characters of text that a file receives (no control
        // characters); answers how many.
        qsizetype appendPrintable(QByteArrayView text);
        void append(char c, qsizetype n = 1) { m_buf.append(n, c); }
        void endLine();

    private:
        static constexpr qsizetype kChunk = 64 * 1024;
        void flush();
        QIODevice& m_out;
        QByteArray m_buf;
    };

private:
    QByteArray m_title;
    int m_lineHeight = 1;
    int m_linesPerPage = 2;
};

} // namespace vb
