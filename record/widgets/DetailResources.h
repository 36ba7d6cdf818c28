#pragma once

namespace vb {
// Registers the record page's compiled-in bitmaps (its buttons' faces); the
// static library needs this once before they are looked up.
void initDetailResources();
} // namespace vb
