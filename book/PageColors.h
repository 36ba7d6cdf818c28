#pragma once
// The colours the table of contents page paints with, taken from the colour
// scheme when the page is made and again after the Colors dialog.

#include "record/ColorScheme.h"

#include <cstdint>

namespace vb {

struct PageColors {
    uint32_t buttonText = 0; // summary buttons
    uint32_t buttonBack = 0;
    uint32_t labelText = 0; // static texts, on an opaque background
    uint32_t labelBack = 0;
    uint32_t pages = 0;   // the two page panels
    uint32_t toolBar = 0; // every other shaded panel
    uint32_t window = 0;  // the page's own background

    static PageColors of(const ColorScheme& scheme);
    // The colour a shaded panel asks for: the page colour for the two pages,
    // the tool bar colour for the others.
    uint32_t panel(int controlId) const;

    bool operator==(const PageColors&) const = default;
};

} // namespace vb
