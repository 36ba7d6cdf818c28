/*
 * Copies seven colours out of the scheme into plain numbers, so painting does not go back to the
 * scheme. A later change to the scheme shows only once of() is called again and its result
 * replaces the old copy.
 */
#include "book/PageColors.h"

#include "book/BookDialog.h"

namespace vb {

PageColors PageColors::of(const ColorScheme& scheme) {
    PageColors c;
    c.buttonText = scheme.color(ColorElement::TocButtonText).rgb();
    c.buttonBack = scheme.color(ColorElement::TocButtonBackground).rgb();
    c.labelText = scheme.color(ColorElement::TocLabelsText).rgb();
    c.labelBack = scheme.color(ColorElement::TocLabelsBackground).rgb();
    c.pages = scheme.color(ColorElement::TocPages).rgb();
    c.toolBar = scheme.color(ColorElement::TocToolBar).rgb();
    c.window = scheme.color(ColorElement::TocWindowBackground).rgb();
    return c;
}

uint32_t PageColors::panel(int controlId) const {
    // Only the id is compared; an id that is no panel at all also gets the tool bar colour.
    return controlId == BookDialog::kLeftPage || controlId == BookDialog::kRightPage ? pages
                                                                                     : toolBar;
}

} // namespace vb
