#pragma once
// The open book both page templates are laid out on: a column of tool
// buttons, the left page, the spine, the right page, another column, and the
// tool bar across the bottom. The table of contents and the record page share
// it, so one page replaces the other in the same place.

#include "platform/PixelRect.h"

namespace vb::book {

constexpr int kMargin = 8;
constexpr int kButtonW = 72;
constexpr int kButtonH = 50;
constexpr int kPageW = 290;
constexpr int kPageH = 382;
constexpr int kPageTop = kMargin;
constexpr int kSpineW = 35;
constexpr int kLeftColumn = kMargin;
constexpr int kLeftPageX = kLeftColumn + kButtonW + kMargin;
constexpr int kRightPageX = kLeftPageX + kPageW + kSpineW;
constexpr int kRightColumn = kRightPageX + kPageW + kMargin;
constexpr int kToolBarTop = kPageTop + kPageH + kMargin;
constexpr int kToolBarH = 62;
// The page number labels at the foot of each page.
constexpr int kNumberTop = kPageTop + 362;

constexpr PixelRect at(int x, int y, int w, int h) {
    return {x, y, x + w, y + h};
}

} // namespace vb::book
