// Drawing steps of a record summary button: frame, cells and their clip edge,
// raised and pressed edges, focus dots, and the small-font fallback.

#include "book/SummaryPainting.h"

#include <QTest>
#include <algorithm>

using namespace vb;

namespace {

// A font whose every character is 7 pixels wide.
class FixedFont : public TextMeasure {
public:
    FixedFont(int height, int charWidth) : m_height(height), m_char(charWidth) {}
    int height() const override { return m_height; }
    int width(QByteArrayView t) const override { return int(t.size()) * m_char; }

private:
    int m_height;
    int m_char;
};

const FixedFont kFont(14, 7);
const FixedFont kSmall(8, 5);

std::vector<SummaryPaintOp> ofKind(const std::vector<SummaryPaintOp>& ops,
                                   SummaryPaintOp::Kind kind) {
    std::vector<SummaryPaintOp> out;
    std::copy_if(ops.begin(), ops.end(), std::back_inserter(out),
                 [kind](const SummaryPaintOp& op) { return op.kind == kind; });
    return out;
}

SummaryFace face(int w, int h, const SummaryCells* cells) {
    SummaryFace f;
    f.width = w;
    f.height = h;
    f.cells = cells;
    f.textColor = 0x000000;
    f.backColor = 0x008080;
    return f;
}

const SummaryCells kThreeColumns = {
    SummaryCell("Acme Hardware", 132, true, 0x112233),
    SummaryCell("John", 64),
    SummaryCell("Smith", 64),
};

} // namespace

Q_DECLARE_METATYPE(vb::PixelRect)

class TestSummaryPainting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void backgroundAndFrame() {
        const auto ops = SummaryPainting::paint(face(270, 20, nullptr), kFont, kSmall);
        QVERIFY(ops.size() >= 2);
        QCOMPARE(ops[0].kind, SummaryPaintOp::Fill);
        QCOMPARE(ops[0].rect, (PixelRect{0, 0, 270, 20}));
        QCOMPARE(ops[0].color, 0x008080u);
        QCOMPARE(ops[1].kind, SummaryPaintOp::Frame);
        QCOMPARE(ops[1].rect, (PixelRect{0, 0, 270, 20}));
        QCOMPARE(ops[1].color, SummaryPainting::kBlack);
        // A blank button draws no text and no second frame.
        QVERIFY(ofKind(ops, SummaryPaintOp::Text).empty());
        QCOMPARE(ofKind(ops, SummaryPaintOp::Frame).size(), size_t(1));
    }

    void cellsAndClipEdge() {
        const auto texts =
            ofKind(SummaryPainting::paint(face(270, 20, &kThreeColumns), kFont, kSmall),
                   SummaryPaintOp::Text);
        QCOMPARE(texts.size(), size_t(3));
        // Inner height 18, text 14: (18 - 14) / 2 + 1 = 3, the text one below.
        for (const auto& t : texts)
            QCOMPARE(t.y, 4);
        // Text starts 6 in and then each column's width + 1 further.
        QCOMPARE(texts[0].x, 6);
        QCOMPARE(texts[1].x, 6 + 133);
        QCOMPARE(texts[2].x, 6 + 133 + 65);
        // Rectangles from the inner left edge, 1 apart, the last cut at 263.
        QCOMPARE(texts[0].rect, (PixelRect{1, 1, 133, 19}));
        QCOMPARE(texts[1].rect, (PixelRect{134, 1, 198, 19}));
        QCOMPARE(texts[2].rect, (PixelRect{199, 1, 263, 19}));
        QCOMPARE(SummaryPainting::clipEdge(270), 263);
        // A cell colour stays in force for the cells after it.
        QCOMPARE(texts[0].color, 0x112233u);
        QCOMPARE(texts[1].color, 0x112233u);
        QVERIFY(!texts[0].smallFont);
    }

    void narrowButtonClipsEveryCell() {
        const auto texts =
            ofKind(SummaryPainting::paint(face(150, 20, &kThreeColumns), kFont, kSmall),
                   SummaryPaintOp::Text);
        QCOMPARE(texts.size(), size_t(3));
        QCOMPARE(texts[0].rect, (PixelRect{1, 1, 133, 19}));
        QCOMPARE(texts[1].rect.right, 143); // 150 - 1 - 6
        // The third column starts past the clip edge: nothing of it shows.
        QVERIFY(texts[2].rect.isEmpty());
    }

    void rightAlignedCell() {
        const SummaryCells cells = {SummaryCell("12", 64, false)};
        const auto texts = ofKind(SummaryPainting::paint(face(270, 20, &cells), kFont, kSmall),
                                  SummaryPaintOp::Text);
        QCOMPARE(texts.size(), size_t(1));
        // 6 + 64 (rectangle) - 14 (text) - 6.
        QCOMPARE(texts[0].x, 6 + 64 - 14 - 6);
    }

    void smallFontWhenTooLow_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("small");
        QTest::addColumn<int>("textY");
        // Inner height 16 = 14 + 2 is not larger: the small font, (16 - 8) / 2 + 1.
        QTest::newRow("too low") << 18 << true << 5;
        QTest::newRow("just high enough") << 19 << false << 3;
        QTest::newRow("tall") << 40 << false << 14;
    }
    void smallFontWhenTooLow() {
        QFETCH(int, height);
        QFETCH(bool, small);
        QFETCH(int, textY);
        const auto ops = SummaryPainting::paint(face(270, height, &kThreeColumns), kFont, kSmall);
        const auto texts = ofKind(ops, SummaryPaintOp::Text);
        QCOMPARE(texts.front().smallFont, small);
        QCOMPARE(texts.front().y, textY);
        // The small font draws the frame again over the cells.
        const auto frames = ofKind(ops, SummaryPaintOp::Frame);
        QCOMPARE(frames.size(), size_t(small ? 2 : 1));
        if (small) {
            const auto lastFrame = std::find(ops.rbegin(), ops.rend(), frames[1]);
            const auto lastText = std::find(ops.rbegin(), ops.rend(), texts.back());
            QVERIFY(lastFrame < lastText); // drawn after the cells
        }
    }

    void edges_data() {
        QTest::addColumn<bool>("pressed");
        QTest::newRow("raised") << false;
        QTest::newRow("pressed") << true;
    }
    void edges() {
        QFETCH(bool, pressed);
        SummaryFace f = face(100, 20, nullptr);
        f.pressed = pressed;
        const auto fills = ofKind(SummaryPainting::paint(f, kFont, kSmall), SummaryPaintOp::Fill);
        // Background, then left, top, right, bottom just inside the frame.
        QCOMPARE(fills.size(), size_t(5));
        const uint32_t lit = pressed ? SummaryPainting::kGrey : SummaryPainting::kWhite;
        const uint32_t shade = pressed ? SummaryPainting::kWhite : SummaryPainting::kGrey;
        QCOMPARE(fills[1].rect, (PixelRect{1, 1, 2, 19}));
        QCOMPARE(fills[1].color, lit);
        QCOMPARE(fills[2].rect, (PixelRect{1, 1, 98, 2}));
        QCOMPARE(fills[2].color, lit);
        QCOMPARE(fills[3].rect, (PixelRect{98, 1, 99, 19}));
        QCOMPARE(fills[3].color, shade);
        QCOMPARE(fills[4].rect, (PixelRect{2, 18, 99, 19}));
        QCOMPARE(fills[4].color, shade);
    }

    void focusDots_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<PixelRect>("dots");
        // Inner 268 x 18 with an empty caption: b = 4, c = 3.
        QTest::newRow("summary button") << 270 << 20 << PixelRect{4, 3, 264, 16};
        // Inner 4 x 18: not wider than 0 + 4, so b = 2.
        QTest::newRow("narrow") << 6 << 20 << PixelRect{2, 3, 2, 16};
        // Inner height 16 is not above the small font's 8 + 2? It is: c = 3.
        QTest::newRow("low") << 270 << 18 << PixelRect{4, 3, 264, 14};
        // Inner height 9 = small font 8 + 1: c = 2.
        QTest::newRow("very low") << 270 << 11 << PixelRect{4, 2, 264, 8};
    }
    void focusDots() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(PixelRect, dots);
        SummaryFace f = face(width, height, nullptr);
        QVERIFY(
            ofKind(SummaryPainting::paint(f, kFont, kSmall), SummaryPaintOp::FocusDots).empty());
        f.focused = true;
        const auto ops =
            ofKind(SummaryPainting::paint(f, kFont, kSmall), SummaryPaintOp::FocusDots);
        QCOMPARE(ops.size(), size_t(1));
        QCOMPARE(ops[0].rect, dots);
    }

    void cellTextsKeepFiftyCharacters() {
        const QByteArray longText(80, 'x');
        QCOMPARE(SummaryCell(longText, 132).text, QByteArray(50, 'x'));
        QCOMPARE(SummaryCell("short", 132).text, QByteArray("short"));
    }
};

QTEST_APPLESS_MAIN(TestSummaryPainting)
#include "tst_summarypainting.moc"
