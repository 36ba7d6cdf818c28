// Draws the program's artwork: the three faces of every tool button (normal,
// pressed, focused), the spine between the pages, the about box's picture
// and the program icon (also at the icon theme's sizes, and as an SVG). The
// files it writes are kept in resources/bitmaps; run it again after changing
// a drawing (it needs qt6-svg-dev):
//   cmake --build <dir> --target vb_artwork && <dir>/resources/vb_artwork resources/bitmaps

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSvgGenerator>
#include <cstdio>
#include <functional>
#include <map>

#include "ArtworkKit.h"

namespace {

using namespace artwork;

// Draws a sheet with a folded top right corner that fills r; Export, Import and New build on it.
// The parts go on from back to front: paper, fold, then the lines of text. It returns with a thin
// grey pen and no brush set, so a caller that draws on must choose its own, as New does for its
// star. r has to be wider and higher than the fold of 5.
void document(QPainter& p, QRectF r) {
    QPainterPath path;
    const qreal fold = 5;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(kOutline, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kPaper);
    p.drawPath(path);
    QPainterPath ear;
    ear.moveTo(r.right() - fold, r.top());
    ear.lineTo(r.right() - fold, r.top() + fold);
    ear.lineTo(r.right(), r.top() + fold);
    // drawPath closes and fills even an open path. With the paper brush still set, the fold's
    // triangle would paint over the inner half of the slanted outline just drawn.
    p.setBrush(Qt::NoBrush);
    p.drawPath(ear);
    p.setPen(QPen(QColor(0x9a, 0xa5, 0xb8), 1.0));
    // The lines start 3 below the fold and stop short of the lower edge by more than 2. Export's
    // sheet runs from y = 2 to 21, so it gets lines at 10, 13 and 16; 19 is no longer below 21 -
    // 2.
    for (qreal y = r.top() + fold + 3; y < r.bottom() - 2; y += 3)
        p.drawLine(QPointF(r.left() + 2.5, y), QPointF(r.right() - 2.5, y));
}

// Draws a thick shaft and a filled head whose tip is exactly at to. The two points must lie apart,
// since the shaft is worked out by dividing by their distance, and by more than 4, or the shaft
// would point backwards.
void arrow(QPainter& p, QPointF from, QPointF to, const QColor& col) {
    p.setPen(QPen(col, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QLineF line(from, to);
    // The shaft stops 4 short of the tip, because its round cap adds half the pen width, 1.3, and
    // would otherwise stick out past the point. Export's arrow from x = 9 to 23 is 14 long, so its
    // shaft ends at 9 + 14 * (1 - 4/14) = 19, inside the head.
    QLineF shaft(from, line.pointAt(1.0 - 4.0 / line.length()));
    p.drawLine(shaft);
    QLineF back(to, from);
    // The head's two rear corners come from the line that runs back from the tip, cut to 6 and
    // turned 35 degrees to either side. This holds for an arrow of any direction. They lie about
    // 4.9 behind the tip and 3.4 off the shaft.
    QLineF l1 = back;
    l1.setLength(6);
    l1.setAngle(back.angle() + 35);
    QLineF l2 = back;
    l2.setLength(6);
    l2.setAngle(back.angle() - 35);
    triangle(p, to, l1.p2(), l2.p2(), col);
}

const std::map<int, Icon>& icons() {
    // The key is the tool's number, from which main() makes the file names; each number may stand
    // here once, as a map keeps only one entry for a key. 244 and 803 must stay unused, because
    // 1000 + id would then name the same file as the about box's picture or the spine. The
    // drawings place their points between 0 and 24 in both directions.
    static const std::map<int, Icon> m = {
        {122, // First
         [](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(kInk);
             p.drawRoundedRect(QRectF(3, 5, 3, 14), 1, 1);
             // The second triangle's tip at x = 14 lies on the first one's base at 15, so the two
             // join without a gap. Last is the mirror image, where the dark triangle is drawn
             // second and covers the light one's tip.
             triangle(p, {7, 12}, {15, 5}, {15, 19}, kInk);
             triangle(p, {14, 12}, {22, 5}, {22, 19}, kInkLight);
         }},
        {111, // PgUp
         [](QPainter& p) {
             triangle(p, {5, 12}, {18, 3}, {18, 21}, kInk);
         }},
        {110, // PgDn
         [](QPainter& p) {
             triangle(p, {19, 12}, {6, 3}, {6, 21}, kInk);
         }},
        {123, // Last
         [](QPainter& p) {
             triangle(p, {10, 12}, {2, 5}, {2, 19}, kInkLight);
             triangle(p, {17, 12}, {9, 5}, {9, 19}, kInk);
             p.setPen(Qt::NoPen);
             p.setBrush(kInk);
             p.drawRoundedRect(QRectF(18, 5, 3, 14), 1, 1);
         }},
        {265, // Export
         [](QPainter& p) {
             // The arrow starts inside the sheet, which ends at x = 15, and leaves it to the
             // right. Import has the sheet on the right, from 9 to 22, and its arrow comes from
             // outside and ends within it.
             document(p, QRectF(2, 2, 13, 19));
             arrow(p, {9, 14}, {23, 14}, kGreen);
         }},
        {266, // Import
         [](QPainter& p) {
             document(p, QRectF(9, 2, 13, 19));
             arrow(p, {1, 14}, {15, 14}, kInkLight);
         }},
        {121, // Help
         [](QPainter& p) {
             // The gradient's centre is up and to the left of the disc's centre (12, 12), which
             // makes the disc look like a ball lit from there. The rim's far side is 5 + 10 = 15
             // away from it, beyond the radius of 14, and simply keeps the end colour.
             QRadialGradient g(QPointF(9, 8), 14);
             g.setColorAt(0, kInkLight.lighter(130));
             g.setColorAt(1, kInk);
             p.setPen(QPen(kInk.darker(140), 1));
             p.setBrush(g);
             p.drawEllipse(QRectF(2, 2, 20, 20));
             p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             QPainterPath q;
             q.moveTo(8.5, 9.5);
             q.cubicTo(8.5, 5, 15.5, 5, 15.5, 9.5);
             q.cubicTo(15.5, 12, 12, 12, 12, 15);
             // The question mark is an open curve that is to be stroked only; the disc's gradient,
             // still set as brush, would fill the area it encloses.
             p.setBrush(Qt::NoBrush);
             p.drawPath(q);
             p.setPen(Qt::NoPen);
             p.setBrush(Qt::white);
             p.drawEllipse(QPointF(12, 18.6), 1.6, 1.6);
         }},
        {119, // About
         [](QPainter& p) {
             QRadialGradient g(QPointF(9, 8), 14);
             g.setColorAt(0, QColor(0x5f, 0xc8, 0xc0));
             g.setColorAt(1, QColor(0x1b, 0x7a, 0x74));
             p.setPen(QPen(QColor(0x14, 0x5c, 0x57), 1));
             p.setBrush(g);
             p.drawEllipse(QRectF(2, 2, 20, 20));
             p.setPen(Qt::NoPen);
             p.setBrush(Qt::white);
             p.drawEllipse(QPointF(12, 7.2), 1.8, 1.8);
             p.drawRoundedRect(QRectF(10.3, 10, 3.4, 8.5), 1, 1);
         }},
        {113, // Search
         [](QPainter& p) {
             p.setPen(QPen(QColor(0x6b, 0x4a, 0x2b), 4, Qt::SolidLine, Qt::RoundCap));
             // The handle goes first, so that the glass, which is filled, covers the round cap at
             // its inner end. The rim passes this diagonal at about 10 + 7 * 0.707 = 14.95, just
             // where the handle starts.
             p.drawLine(QPointF(15, 15), QPointF(21.5, 21.5));
             QRadialGradient g(QPointF(8, 7), 9);
             g.setColorAt(0, QColor(0xe8, 0xf4, 0xff));
             g.setColorAt(1, QColor(0xa9, 0xcf, 0xf0));
             p.setPen(QPen(kOutline, 2));
             p.setBrush(g);
             p.drawEllipse(QPointF(10, 10), 7, 7);
         }},
        {260, // Filters
         [](QPainter& p) {
             QPainterPath f;
             f.moveTo(2, 3);
             f.lineTo(22, 3);
             f.lineTo(14, 12);
             f.lineTo(14, 20);
             f.lineTo(10, 22);
             f.lineTo(10, 12);
             f.closeSubpath();
             QLinearGradient g(2, 0, 22, 0);
             g.setColorAt(0, QColor(0xf6, 0xb9, 0x3b));
             g.setColorAt(1, QColor(0xd9, 0x82, 0x14));
             p.setPen(
                 QPen(QColor(0x80, 0x4a, 0x08), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             p.setBrush(g);
             p.drawPath(f);
         }},
        {264, // Summary
         [](QPainter& p) {
             p.setPen(QPen(kOutline, 1.4));
             p.drawLine(QPointF(2, 2), QPointF(2, 22));
             p.drawLine(QPointF(2, 22), QPointF(23, 22));
             const QColor cols[] = {kInkLight, kGreen, kRed, QColor(0xe6, 0xa1, 0x17)};
             const qreal hs[] = {8, 15, 11, 18};
             // The bars stand on y = 21, one above the axis, and grow upwards by subtracting the
             // height, as y runs downwards. The last one starts at x = 4.5 + 3 * 4.7 = 18.6 and
             // reaches from 21 up to 3. cols and hs must have an entry for each of the four.
             for (int i = 0; i < 4; ++i) {
                 p.setPen(QPen(cols[i].darker(140), 1));
                 p.setBrush(cols[i]);
                 p.drawRect(QRectF(4.5 + i * 4.7, 21 - hs[i], 3.6, hs[i]));
             }
         }},
        {147, // Colors
         [](QPainter& p) {
             QPainterPath pal;
             pal.addEllipse(QRectF(1, 3, 22, 18));
             QPainterPath hole;
             hole.addEllipse(QRectF(13, 13, 5, 4.5));
             p.setPen(QPen(QColor(0x7a, 0x55, 0x2e), 1.2));
             p.setBrush(QColor(0xe9, 0xc8, 0x93));
             // The thumb hole is cut out of the shape and not painted over it, so that whatever
             // lies behind the picture shows through.
             p.drawPath(pal.subtracted(hole));
             const QColor dots[] = {kRed, QColor(0xf4, 0xd0, 0x1e), kGreen, kInkLight,
                                    QColor(0x8e, 0x44, 0xad)};
             const QPointF at[] = {{6, 10}, {10.5, 7}, {16, 7.5}, {19, 11.5}, {6.5, 15.5}};
             p.setPen(Qt::NoPen);
             for (int i = 0; i < 5; ++i) {
                 p.setBrush(dots[i]);
                 p.drawEllipse(at[i], 2.1, 2.1);
             }
         }},
        {117, // Print
         [](QPainter& p) {
             p.setPen(QPen(kOutline, 1.2));
             p.setBrush(kPaper);
             // The order makes the paper seem to pass through the printer: the sheet behind goes
             // first, the body covers its lower end from y = 9, and the printed sheet is laid over
             // the body from y = 15. The outline pen set above serves all three.
             p.drawRect(QRectF(6, 2, 12, 8));
             QLinearGradient g(0, 9, 0, 19);
             g.setColorAt(0, QColor(0xb8, 0xbe, 0xc8));
             g.setColorAt(1, QColor(0x78, 0x80, 0x8e));
             p.setBrush(g);
             p.drawRoundedRect(QRectF(2, 9, 20, 9), 2, 2);
             p.setBrush(kPaper);
             p.drawRect(QRectF(6, 15, 12, 7));
             p.setPen(QPen(QColor(0x9a, 0xa5, 0xb8), 1));
             p.drawLine(QPointF(8, 18), QPointF(16, 18));
             p.drawLine(QPointF(8, 20), QPointF(14, 20));
             p.setPen(Qt::NoPen);
             p.setBrush(kGreen);
             p.drawEllipse(QPointF(18.5, 12), 1.2, 1.2);
         }},
        {267, // Options
         [](QPainter& p) {
             const qreal ys[] = {5, 12, 19};
             const qreal knobs[] = {16, 7, 13};
             // Each slider's line is drawn before its knob, which hides the part beneath it. The
             // knob is 5 by 7 and centred on (knobs[i], ys[i]), so the first covers x from 13.5 to
             // 18.5 and y from 1.5 to 8.5.
             for (int i = 0; i < 3; ++i) {
                 p.setPen(QPen(kOutline, 2, Qt::SolidLine, Qt::RoundCap));
                 p.drawLine(QPointF(2, ys[i]), QPointF(22, ys[i]));
                 p.setPen(QPen(kInk.darker(130), 1));
                 p.setBrush(kInkLight);
                 p.drawRoundedRect(QRectF(knobs[i] - 2.5, ys[i] - 3.5, 5, 7), 1.5, 1.5);
             }
         }},
        {131, // New
         [](QPainter& p) {
             document(p, QRectF(3, 2, 15, 20));
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(0xf4, 0xc4, 0x1e));
             QPainterPath star;
             const QPointF c(17.5, 17.5);
             // Ten corners, 36 degrees apart, lie in turn on an outer circle of 5.6 and an inner
             // one of 2.4, which gives five points. The start at -90 degrees points up because y
             // runs downwards: corner 0 is (17.5, 11.9), corner 1 about (18.9, 15.6).
             for (int i = 0; i < 10; ++i) {
                 const qreal r = i % 2 ? 2.4 : 5.6;
                 const qreal a = -M_PI / 2 + i * M_PI / 5;
                 const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
                 i ? star.lineTo(pt) : star.moveTo(pt);
             }
             star.closeSubpath();
             p.setPen(QPen(QColor(0xa8, 0x7a, 0x05), 0.9));
             p.drawPath(star);
         }},
        {137, // Load
         [](QPainter& p) {
             p.setPen(
                 QPen(QColor(0x8a, 0x63, 0x12), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             p.setBrush(QColor(0xd9, 0xa8, 0x3a));
             QPainterPath back;
             back.moveTo(2, 20);
             back.lineTo(2, 5);
             back.lineTo(8, 5);
             back.lineTo(10, 7);
             back.lineTo(19, 7);
             back.lineTo(19, 10);
             // The back is left open on purpose of its outline: the fill closes it from (19, 10)
             // to (2, 20), but no line is stroked there. The front, drawn next, covers that
             // slanting edge.
             p.drawPath(back);
             QPainterPath front;
             front.moveTo(2, 20);
             front.lineTo(6, 10);
             front.lineTo(23, 10);
             front.lineTo(19, 20);
             front.closeSubpath();
             QLinearGradient g(0, 10, 0, 20);
             g.setColorAt(0, QColor(0xff, 0xd8, 0x6b));
             g.setColorAt(1, QColor(0xe8, 0xb0, 0x30));
             p.setBrush(g);
             p.drawPath(front);
         }},
        {116, // Exit
         [](QPainter& p) {
             p.setPen(QPen(QColor(0x5a, 0x3a, 0x1c), 1.2));
             QLinearGradient g(4, 0, 14, 0);
             g.setColorAt(0, QColor(0xb0, 0x7a, 0x45));
             g.setColorAt(1, QColor(0x7e, 0x50, 0x27));
             p.setBrush(g);
             p.drawRect(QRectF(3, 2, 11, 20));
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(0xf4, 0xd0, 0x6a));
             p.drawEllipse(QPointF(11.5, 12.5), 1.1, 1.1);
             // The arrow comes last, as it has to lie over the door's right edge at x = 14 on its
             // way out.
             arrow(p, {11, 12}, {23, 12}, kRed);
         }},
    };
    return m;
}

QImage spine() {
    constexpr int w = 35;
    constexpr int h = 382;
    // The format has no transparency and a new QImage holds undefined pixels, so the gradient fill
    // below has to cover the whole rectangle before anything else is drawn.
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    // The colours are the same at equal distances from the middle and lightest at 0.5, which makes
    // the flat strip look rounded.
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0.0, QColor(0x2b, 0x1a, 0x0e));
    g.setColorAt(0.25, QColor(0x6b, 0x43, 0x24));
    g.setColorAt(0.5, QColor(0x8a, 0x5a, 0x33));
    g.setColorAt(0.75, QColor(0x6b, 0x43, 0x24));
    g.setColorAt(1.0, QColor(0x2b, 0x1a, 0x0e));
    p.fillRect(img.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    // Stitching along both edges.
    p.setPen(QPen(QColor(0xd8, 0xb8, 0x80), 1, Qt::DashLine));
    p.drawLine(QPointF(4.5, 4), QPointF(4.5, h - 4));
    p.drawLine(QPointF(w - 4.5, 4), QPointF(w - 4.5, h - 4));
    // Binding rings.
    for (int y = 22; y < h - 10; y += 28) {
        // The rings sit 28 apart from y = 22 as long as y is below 372, which gives 13 of them,
        // the last at 358. The gradient is made anew for each, since its ends are fixed picture
        // coordinates, 3 above and below the ring's middle.
        QLinearGradient ring(0, y - 3, 0, y + 3);
        ring.setColorAt(0, QColor(0xf2, 0xf2, 0xf2));
        ring.setColorAt(0.5, QColor(0xa8, 0xa8, 0xa8));
        ring.setColorAt(1, QColor(0x5c, 0x5c, 0x5c));
        p.setPen(QPen(QColor(0x3a, 0x3a, 0x3a), 0.8));
        p.setBrush(ring);
        // Drawn after the stitching, so that each ring runs over both seams; it leaves one pixel
        // free at either side.
        p.drawRoundedRect(QRectF(1, y - 3, w - 2, 6), 3, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1a, 0x10, 0x08));
        p.drawEllipse(QPointF(7.5, y), 1.6, 1.6);
        p.drawEllipse(QPointF(w - 7.5, y), 1.6, 1.6);
    }
    return img;
}

// An open book on a 64 x 64 grid: the about box's picture and the program icon.
void drawBook(QPainter& p) {
    // Cover.
    p.setPen(QPen(QColor(0x3a, 0x20, 0x0c), 1.5));
    p.setBrush(QColor(0x8a, 0x3b, 0x1e));
    p.drawRoundedRect(QRectF(3, 12, 58, 44), 4, 4);
    // Pages.
    for (int side = 0; side < 2; ++side) {
        QPainterPath page;
        const qreal x0 = side == 0 ? 7 : 32;
        const qreal x1 = side == 0 ? 32 : 57;
        page.moveTo(x0, 14);
        page.quadTo((x0 + x1) / 2, side == 0 ? 9 : 13, x1, side == 0 ? 14 : 10);
        page.lineTo(x1, side == 0 ? 52 : 48);
        page.quadTo((x0 + x1) / 2, side == 0 ? 47 : 51, x0, side == 0 ? 52 : 52);
        page.closeSubpath();
        page = QPainterPath();
        // Both pages start at the spine (32, 16), curve up and out to the outer edge, go down it
        // and curve back to (32, 54). Left and right are mirror images about x = 32, so each pair
        // of x values adds up to 64: 24 and 40, 14 and 50, 7 and 57. Keep that sum when changing a
        // point.
        page.moveTo(side == 0 ? 32 : 32, 16);
        page.cubicTo(side == 0 ? 24 : 40, 9, side == 0 ? 14 : 50, 10, side == 0 ? 7 : 57, 13);
        page.lineTo(side == 0 ? 7 : 57, 51);
        page.cubicTo(side == 0 ? 14 : 50, 48, side == 0 ? 24 : 40, 48, 32, 54);
        page.closeSubpath();
        p.setPen(QPen(QColor(0x8c, 0x86, 0x78), 1));
        p.setBrush(QColor(0xfb, 0xf7, 0xea));
        p.drawPath(page);
        p.setPen(QPen(QColor(0x9a, 0xa5, 0xb8), 1.2));
        for (int i = 0; i < 6; ++i) {
            // Six lines from y = 21 to 46. Each falls by 1 towards the spine, on both pages, to
            // follow the bend of the paper.
            const qreal y = 21 + i * 5;
            if (side == 0)
                p.drawLine(QPointF(11, y), QPointF(28, y + 1));
            else
                p.drawLine(QPointF(36, y + 1), QPointF(53, y));
        }
    }
    // Spine ring.
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1.2));
    p.setBrush(QColor(0xc8, 0xc8, 0xc8));
    p.drawRoundedRect(QRectF(29.5, 18, 5, 34), 2.5, 2.5);
}

QImage book(int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; clearing them first leaves everything around the cover
    // transparent.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the 64 unit grid to the wanted size: the factor is 0.75 for 48 pixels and 4 for 256.
    // Dividing by 64.0 matters, as whole numbers would make the factor 0 for 48.
    p.scale(size / 64.0, size / 64.0);
    drawBook(p);
    return img;
}

// The same drawing as the scalable icon of the desktop's icon theme.
bool saveBookSvg(const QDir& dir, const QString& name) {
    QSvgGenerator svg;
    svg.setFileName(dir.filePath(name));
    // With size and view box both 64 x 64, one unit of the drawing is one unit of the file, so
    // drawBook() needs no scaling here. These settings have to be made before the painter begins.
    svg.setSize(QSize(64, 64));
    svg.setViewBox(QRect(0, 0, 64, 64));
    svg.setTitle(QStringLiteral("Vellumark Book"));
    QPainter p;
    if (!p.begin(&svg)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(dir.filePath(name)));
        return false;
    }
    p.setRenderHint(QPainter::Antialiasing);
    drawBook(p);
    return p.end();
}

} // namespace

int main(int argc, char** argv) {
    // Has to come before the application object, whose constructor chooses the platform plugin;
    // this way the program runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    bool ok = true;
    for (const auto& [id, icon] : icons()) {
        // &= evaluates the save even when an earlier one failed, so a single bad file does not
        // keep the others from being written; the exit code 1 still reports it. The three faces
        // differ only in the thousands: tool 122 becomes 1122.png, 3122.png and 5122.png.
        ok &= save(face(icon, Face::Normal), dir, QStringLiteral("%1.png").arg(1000 + id));
        ok &= save(face(icon, Face::Pressed), dir, QStringLiteral("%1.png").arg(3000 + id));
        ok &= save(face(icon, Face::Focused), dir, QStringLiteral("%1.png").arg(5000 + id));
    }
    ok &= save(spine(), dir, QStringLiteral("1803.png"));
    ok &= save(book(64), dir, QStringLiteral("1244.png"));
    ok &= save(book(64), dir, QStringLiteral("icon.png"));
    // The icon theme's sizes, for the package's menu entry.
    ok &= save(book(48), dir, QStringLiteral("icon-48.png"));
    ok &= save(book(256), dir, QStringLiteral("icon-256.png"));
    ok &= saveBookSvg(dir, QStringLiteral("icon.svg"));
    return ok ? 0 : 1;
}
