// Draws the faces of the record page's own buttons (normal, pressed and
// focused, numbered 1000, 3000 and 5000 plus the button's id) in the look of
// the table of contents' buttons. The PNGs it writes are kept in
// resources/detail/bitmaps; run it again after changing a drawing:
//   cmake --build <dir> --target vb_detail_artwork &&
//   QT_QPA_PLATFORM=offscreen <dir>/resources/vb_detail_artwork resources/detail/bitmaps

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "../artwork/ArtworkKit.h"

namespace {

using namespace artwork;

// The handset in dialFace takes up about 12 by 14 units from (3, 4), so some ten of these 26
// pixels stay free on the right for the digit.
constexpr int kDialW = 26;
constexpr int kDialH = 22;

// A record card with a few lines of text.
void card(QPainter& p, QRectF r) {
    p.setPen(QPen(kOutline, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kPaper);
    p.drawRoundedRect(r, 1.5, 1.5);
    p.setPen(QPen(kRule, 1.0));
    // The first rule lies 4 below the top edge, the others 3 apart, and they stop short of the
    // last 2 units. The Delete card, from 4 to 20, gets rules at 8, 11, 14 and 17; the printer's
    // card, from 14 to 23, gets one at 18.
    for (qreal y = r.top() + 4; y < r.bottom() - 2; y += 3)
        p.drawLine(QPointF(r.left() + 2.5, y), QPointF(r.right() - 2.5, y));
}

void magnifier(QPainter& p, QPointF centre, qreal radius) {
    p.setPen(QPen(QColor(0x6b, 0x4a, 0x2b), 3.2, Qt::SolidLine, Qt::RoundCap));
    // With radius 6 about (9, 9) the handle runs from 13.5 to 18.6 on both axes. It starts just
    // outside the circle and is drawn before the glass, so that the rim covers its rounded end.
    const QPointF handle = centre + QPointF(radius * 0.75, radius * 0.75);
    p.drawLine(handle, handle + QPointF(radius * 0.85, radius * 0.85));
    // The light spot sits 2 units up and to the left of the centre. The gradient's radius is 2
    // larger to make up for that, so the darker blue is reached near the far rim.
    QRadialGradient g(centre - QPointF(2, 2), radius + 2);
    g.setColorAt(0, QColor(0xe8, 0xf4, 0xff));
    g.setColorAt(1, QColor(0xa9, 0xcf, 0xf0));
    p.setPen(QPen(kOutline, 1.8));
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
}

// The key is the button's id, to which main adds the number of each state. The map is built on the
// first call and then shared. The drawings use coordinates between 1 and 23 in both directions; a
// new one should keep to the same range to match the others in size.
const std::map<int, Icon>& icons() {
    static const std::map<int, Icon> m = {
        {136, // PgUp: the previous record
         [](QPainter& p) {
             // The tip is the first point and the upright base lies at x = 18, so the arrow points
             // left.
             triangle(p, {5, 12}, {18, 3}, {18, 21}, kInk);
         }},
        {135, // PgDn: the next record
         [](QPainter& p) {
             // The previous-record arrow mirrored about x = 12: 5 becomes 19 and 18 becomes 6.
             triangle(p, {19, 12}, {6, 3}, {6, 21}, kInk);
         }},
        {112, // Delete: a card crossed out
         [](QPainter& p) {
             card(p, QRectF(2, 4, 16, 16));
             p.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap));
             // The cross is centred at (16.5, 16.5), over the card's lower right corner, so that
             // most of the card's text lines stay visible.
             p.drawLine(QPointF(11, 11), QPointF(22, 22));
             p.drawLine(QPointF(22, 11), QPointF(11, 22));
         }},
        {150, // Print: a printer with a card coming out
         [](QPainter& p) {
             p.setPen(QPen(kOutline, 1.2));
             p.setBrush(kPaper);
             p.drawRect(QRectF(6, 2, 12, 8));
             QLinearGradient g(0, 9, 0, 19);
             g.setColorAt(0, QColor(0xb8, 0xbe, 0xc8));
             g.setColorAt(1, QColor(0x78, 0x80, 0x8e));
             p.setBrush(g);
             // The body is painted over the last unit of the upper sheet, which ends at 10, so the
             // sheet seems to stand in the printer.
             p.drawRoundedRect(QRectF(2, 9, 20, 9), 2, 2);
             // This card has to come after the body: it begins at 14 while the body goes down to
             // 18, and drawn earlier its upper part would be hidden.
             card(p, QRectF(7, 14, 10, 9));
             p.setPen(Qt::NoPen);
             p.setBrush(kGreen);
             p.drawEllipse(QPointF(18.5, 12), 1.2, 1.2);
         }},
        {115, // Find Next: the magnifier with an arrow on
         [](QPainter& p) {
             magnifier(p, {9, 9}, 6);
             // Drawn last, because the arrow's base at x = 16 lies over the end of the handle,
             // which reaches 18.6.
             triangle(p, {23, 17}, {16, 12}, {16, 22}, kGreen);
         }},
        {351, // Envelope
         [](QPainter& p) {
             p.setPen(QPen(kOutline, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             p.setBrush(kPaper);
             p.drawRect(QRectF(1.5, 5, 21, 14));
             QPainterPath flap;
             flap.moveTo(1.5, 5);
             flap.lineTo(12, 13);
             flap.lineTo(22.5, 5);
             p.setBrush(Qt::NoBrush);
             p.drawPath(flap);
             p.setPen(Qt::NoPen);
             p.setBrush(kRed);
             p.drawRect(QRectF(17, 7, 4, 4));
         }},
        {234, // Lists: a list with bullets
         [](QPainter& p) {
             p.setPen(QPen(kOutline, 1.2));
             p.setBrush(kPaper);
             p.drawRoundedRect(QRectF(2, 2, 20, 20), 2, 2);
             for (int i = 0; i < 4; ++i) {
                 // The four rows lie at 6.5, 10.5, 14.5 and 18.5, inside the frame that ends at
                 // 22. Even rows get the light ink bullet, odd ones the green.
                 const qreal y = 6.5 + i * 4;
                 p.setPen(Qt::NoPen);
                 p.setBrush(i % 2 ? kGreen : kInkLight);
                 p.drawEllipse(QPointF(6, y), 1.5, 1.5);
                 p.setPen(QPen(kOutline, 1.4, Qt::SolidLine, Qt::RoundCap));
                 p.drawLine(QPointF(9.5, y), QPointF(18.5, y));
             }
         }},
        {144, // Table of contents: the open book
         [](QPainter& p) {
             // Both pages come from one outline. Each x of the right page is the left one mirrored
             // about the spine at 12: 1 and 23, 4 and 20, 8 and 16.
             for (int side = 0; side < 2; ++side) {
                 QPainterPath page;
                 const qreal outer = side == 0 ? 1 : 23;
                 page.moveTo(12, 6);
                 page.cubicTo(side == 0 ? 8 : 16, 3, side == 0 ? 4 : 20, 3, outer, 5);
                 page.lineTo(outer, 20);
                 page.cubicTo(side == 0 ? 4 : 20, 18, side == 0 ? 8 : 16, 18, 12, 21);
                 page.closeSubpath();
                 p.setPen(QPen(kOutline, 1.1));
                 p.setBrush(kPaper);
                 p.drawPath(page);
                 p.setPen(QPen(kRule, 1.0));
                 for (int i = 0; i < 4; ++i) {
                     const qreal y = 8.5 + i * 3;
                     // The end of each rule nearer the spine is half a unit lower on both pages,
                     // so the lines dip towards the fold.
                     if (side == 0)
                         p.drawLine(QPointF(3.5, y), QPointF(10, y + 0.5));
                     else
                         p.drawLine(QPointF(14, y + 0.5), QPointF(20.5, y));
                 }
             }
             // The spine goes on after both pages, since it covers the edges where they meet at x
             // = 12.
             p.setPen(QPen(QColor(0x8a, 0x3b, 0x1e), 2));
             p.drawLine(QPointF(12, 6), QPointF(12, 21));
         }},
        {142, // Calendar: a leaf with a red heading
         [](QPainter& p) {
             p.setPen(QPen(kOutline, 1.2));
             p.setBrush(kPaper);
             p.drawRoundedRect(QRectF(2, 3, 20, 19), 2, 2);
             p.setPen(Qt::NoPen);
             p.setBrush(kRed);
             // The heading is set in by 0.6, half the width of the 1.2 pen, so that it does not
             // paint over the frame's outline.
             p.drawRect(QRectF(2.6, 3.6, 18.8, 5));
             p.setBrush(kOutline);
             // Twelve days in three rows of four. The last column ends at 20.1 and the last row at
             // 20.4, inside the frame that ends at 22.
             for (int r = 0; r < 3; ++r) {
                 for (int c = 0; c < 4; ++c)
                     p.drawRect(QRectF(4.5 + c * 4.4, 11 + r * 3.6, 2.4, 2.2));
             }
             // Repaints the day in the second row and third column (r = 1, c = 2) in yellow. The
             // position repeats the loop's formula, so the two must be changed together.
             p.setBrush(QColor(0xf4, 0xc4, 0x1e));
             p.drawRect(QRectF(4.5 + 2 * 4.4, 11 + 3.6, 2.4, 2.2));
         }},
    };
    return m;
}

// A dial button: a telephone handset on the left; the page writes the digit
// beside it.
QImage dialFace(Face kind) {
    QImage img(kDialW, kDialH, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so whatever the background leaves unpainted would show
    // rubbish without this.
    img.fill(Qt::transparent);
    QPainter p(&img);
    background(p, kDialW, kDialH, kind, 1);
    p.setRenderHint(QPainter::Antialiasing);
    // The pressed handset moves one pixel right and down, from (3, 4) to (4, 5), as if it went in
    // with the button.
    const int shift = kind == Face::Pressed ? 1 : 0;
    p.translate(3 + shift, 4 + shift);
    QPainterPath handset;
    handset.moveTo(1, 3);
    handset.cubicTo(1, 0, 4, 0, 5, 1);
    handset.lineTo(6, 4);
    handset.lineTo(4.5, 5.5);
    handset.cubicTo(5, 8, 6, 9, 7.5, 10);
    handset.lineTo(9, 8.5);
    handset.lineTo(11.5, 10);
    handset.cubicTo(12, 12.5, 10, 14, 8, 13.5);
    handset.cubicTo(4, 12.5, 1, 8, 1, 3);
    handset.closeSubpath();
    p.setPen(QPen(kInk.darker(140), 0.8));
    p.setBrush(kInk);
    p.drawPath(handset);
    return img;
}

bool save(const QImage& img, const QDir& dir, int number) {
    // The namespace has to be written out: this function hides the kit's save of the same name.
    // Number 1136 becomes 1136.png.
    return artwork::save(img, dir, QStringLiteral("%1.png").arg(number));
}

} // namespace

int main(int argc, char** argv) {
    // Qt takes the options it knows, such as -platform, out of argc and argv here, so the check
    // below counts only what is left.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    // mkpath also makes missing parent directories.
    if (!dir.exists() && !QDir().mkpath(dir.path()))
        return 1;
    // The &= below does not short-circuit: after a failed write the remaining faces are still
    // drawn and saved, and the failure shows in the exit code.
    bool ok = true;
    for (const auto& [id, icon] : icons()) {
        // Id 136, for example, gives 1136, 3136 and 5136.
        ok &= save(face(icon, Face::Normal), dir, 1000 + id);
        ok &= save(face(icon, Face::Pressed), dir, 3000 + id);
        ok &= save(face(icon, Face::Focused), dir, 5000 + id);
    }
    // The three dial buttons share one drawing, saved under each id, because the digit is not part
    // of the picture.
    for (int id = 230; id <= 232; ++id) {
        ok &= save(dialFace(Face::Normal), dir, 1000 + id);
        ok &= save(dialFace(Face::Pressed), dir, 3000 + id);
        ok &= save(dialFace(Face::Focused), dir, 5000 + id);
    }
    return ok ? 0 : 1;
}
