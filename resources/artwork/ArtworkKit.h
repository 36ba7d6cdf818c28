#pragma once
// What the artwork programs share: the palette, the button faces' background
// (raised, sunken while pressed, the heavy border of the focused face), the
// 24 x 24 icon placed on a 72 x 50 face, and writing the PNGs.

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <functional>

namespace artwork {

constexpr int kFaceW = 72;
constexpr int kFaceH = 50;

inline const QColor kInk(0x1f, 0x3f, 0x7a);
inline const QColor kInkLight(0x4a, 0x7c, 0xd1);
inline const QColor kGreen(0x2e, 0x8b, 0x3e);
inline const QColor kRed(0xc0, 0x39, 0x2b);
inline const QColor kPaper(0xfd, 0xfd, 0xf8);
inline const QColor kOutline(0x33, 0x33, 0x33);
inline const QColor kRule(0x9a, 0xa5, 0xb8);

// Every icon is drawn on a 24 x 24 grid.
using Icon = std::function<void(QPainter&)>;

enum class Face { Normal, Pressed, Focused };

inline void triangle(QPainter& p, QPointF a, QPointF b, QPointF c, const QColor& col) {
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    p.setPen(QPen(col.darker(130), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(col);
    p.drawPath(path);
}

// The face of a w x h button with an edge of that many pixels.
inline void background(QPainter& p, int w, int h, Face kind, int edge) {
    QLinearGradient g(0, 0, 0, h);
    if (kind == Face::Pressed) {
        g.setColorAt(0, QColor(0xc4, 0xc8, 0xce));
        g.setColorAt(1, QColor(0xdc, 0xdf, 0xe3));
    } else {
        g.setColorAt(0, QColor(0xf7, 0xf8, 0xfa));
        g.setColorAt(1, QColor(0xd2, 0xd6, 0xdc));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    // Raised edge, sunken while pressed.
    const QColor lit = kind == Face::Pressed ? QColor(0x80, 0x80, 0x80) : QColor(Qt::white);
    const QColor shade = kind == Face::Pressed ? QColor(Qt::white) : QColor(0x80, 0x80, 0x80);
    for (int i = 1; i <= edge; ++i) {
        p.setPen(lit);
        p.drawLine(i, i, w - 1 - i, i);
        p.drawLine(i, i, i, h - 1 - i);
        p.setPen(shade);
        p.drawLine(i, h - 1 - i, w - 1 - i, h - 1 - i);
        p.drawLine(w - 1 - i, i, w - 1 - i, h - 1 - i);
    }
    // The black border; the focused face has the default button's heavy one.
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, w - 1, h - 1);
    if (kind == Face::Focused)
        p.drawRect(1, 1, w - 3, h - 3);
}

// A tool button face with its icon at the top, moved by a pixel while pressed.
inline QImage face(const Icon& icon, Face kind) {
    QImage img(kFaceW, kFaceH, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    background(p, kFaceW, kFaceH, kind, 2);
    p.setRenderHint(QPainter::Antialiasing);
    const int shift = kind == Face::Pressed ? 1 : 0;
    p.translate((kFaceW - 24) / 2 + shift, 5 + shift);
    icon(p);
    return img;
}

inline bool save(const QImage& img, const QDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    if (!img.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace artwork
